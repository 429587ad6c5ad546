/*
 * Drives a whole headless engine through TKSTestGame and checks what a frame does to pixels, mouse
 * state, dumps and output files. Input goes in through the engine's mouse calls or the game's key
 * call, and results are read back from the sprite engine, the probe sprites, the window's closed
 * state or captured stderr. The two sprite classes here stand in for game objects: one counts
 * mouse events, the other throws once. Mouse tests clear InTransition first, because the engine
 * ignores the pointer and the buttons while it is set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "KSCursor.h"
#include "KSEngine.h"
#include "KSEngineReport.h"
#include "KSTestGame.h"
#include "kit/KitDevice.h"
#include "kit/Sprites.h"

namespace {

// Records the mouse events that reach it.
class TMouseProbe : public TSpriteEx {
 public:
  // The rectangle covers the whole 800 x 600 panel, so a zero count cannot come from a press that
  // missed the sprite.
  explicit TMouseProbe(TSprite* parent) : TSpriteEx(parent) { SetMouseRect(0, 0, 800, 600); }
  void OnMouseDown() override { ++Downs; }
  void OnMouseUp() override { ++Ups; }
  int Downs = 0;
  int Ups = 0;
};

}  // namespace

TEST(EngineFrame, HeadlessScreenShowsTheClearColour) {
  TKSTestGame game;
  TKSEngine& engine = game.Engine();
  engine.BackColor = {12, 34, 56};
  game.RunFrames(2);
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(engine.Device->ReadScreen(pixels));
  // Fatal on a mismatch, because the first and last pixels are indexed below.
  ASSERT_EQ(pixels.size(), 800u * 600u);
  // The command sequencer has drawn nothing yet at this point of start-up.
  const std::uint32_t expected = 0xFF000000u | (12u << 16) | (34u << 8) | 56u;
  // A pixel is packed as alpha, red, green, blue from the top byte down, so {12, 34, 56} becomes
  // 0xFF0C2238. The two pixels checked are opposite corners of the screen.
  EXPECT_EQ(pixels[0], expected);
  EXPECT_EQ(pixels[800 * 600 - 1], expected);
}

TEST(EngineFrame, MouseOutsideThePanelKeepsThatAxis) {
  TKSTestGame game;
  TKSEngine& engine = game.Engine();
  engine.InTransition = false;
  engine.MouseMove(100, 200);
  EXPECT_EQ(engine.SpriteEngine->MouseX, 100);
  EXPECT_EQ(engine.SpriteEngine->MouseY, 200);
  engine.MouseMove(-1, 250);  // x outside: only y changes
  EXPECT_EQ(engine.SpriteEngine->MouseX, 100);
  EXPECT_EQ(engine.SpriteEngine->MouseY, 250);
  engine.MouseMove(300, 601);  // y beyond the panel
  EXPECT_EQ(engine.SpriteEngine->MouseX, 300);
  EXPECT_EQ(engine.SpriteEngine->MouseY, 250);
  engine.MouseMove(800, 600);  // the far edges still count
  EXPECT_EQ(engine.SpriteEngine->MouseX, 800);
  EXPECT_EQ(engine.SpriteEngine->MouseY, 600);
}

TEST(EngineFrame, OnlyTheLeftButtonOutsideTransitionsReachesSprites) {
  TKSTestGame game;
  TKSEngine& engine = game.Engine();
  auto* probe = new TMouseProbe(engine.SpriteEngine.get());
  engine.InTransition = false;
  engine.MouseMove(10, 10);
  engine.MouseDown(static_cast<int>(TKSMouseButton::Right));
  engine.MouseDown(static_cast<int>(TKSMouseButton::Middle));
  EXPECT_EQ(probe->Downs, 0);
  engine.MouseDown(static_cast<int>(TKSMouseButton::Left));
  engine.MouseUp(static_cast<int>(TKSMouseButton::Left));
  EXPECT_EQ(probe->Downs, 1);
  EXPECT_EQ(probe->Ups, 1);
  engine.InTransition = true;  // a frame fading in ignores the mouse
  engine.MouseDown(static_cast<int>(TKSMouseButton::Left));
  // This move is dropped too: MouseX keeps the 10 from the move made before the transition.
  engine.MouseMove(50, 60);
  EXPECT_EQ(probe->Downs, 1);
  EXPECT_EQ(engine.SpriteEngine->MouseX, 10);
}

TEST(EngineFrame, AClickRightAfterAPointerMoveSeesTheNewPosition) {
  TKSTestGame game;
  TKSEngine& engine = game.Engine();
  game.RunFrames(1);
  ASSERT_NE(engine.Cursor, nullptr);
  engine.InTransition = false;
  // Starts at a position no move here produces, so a callback that never runs fails the test as
  // well.
  TKitPoint seen{-1.0f, -1.0f};
  engine.OnLevelMouseDown = [&] { seen = engine.Cursor->GetPosition(); };
  // Move and press within one frame: no cursor update runs in between.
  engine.MouseMove(640, 420);
  engine.MouseDown(static_cast<int>(TKSMouseButton::Left));
  // The lambda holds a reference to the local seen, which is destroyed before game. Clearing it
  // keeps a later press from writing to a dead variable.
  engine.OnLevelMouseDown = nullptr;
  EXPECT_EQ(seen.X, 640.0f);
  EXPECT_EQ(seen.Y, 420.0f);
}

TEST(EngineFrame, DumpListsTopLevelSpritesInDrawOrder) {
  TKSTestGame game;
  TKSEngine& engine = game.Engine();
  // The sprite with the higher Z is created first, so a dump in order of creation would fail the
  // comparison below.
  auto* high = new TSpriteEx(engine.SpriteEngine.get());
  high->Name = "ProbeHigh";
  high->SetZ(9);
  auto* low = new TSpriteEx(engine.SpriteEngine.get());
  low->Name = "ProbeLow";
  low->SetZ(-3);
  low->Alpha = 17;
  low->X = 0.0f;
  low->Y = 0.0f;
  const std::string dump = EngineDump(engine);
  const auto lowAt = dump.find("sprite ProbeLow TSpriteEx");
  const auto highAt = dump.find("sprite ProbeHigh TSpriteEx");
  // Both must be found before they are compared: npos is the largest value, so a missing ProbeHigh
  // would pass the less-than check.
  ASSERT_NE(lowAt, std::string::npos) << dump;
  ASSERT_NE(highAt, std::string::npos) << dump;
  EXPECT_LT(lowAt, highAt);
  // The numbers begin with X, Y and Z and end with Alpha, here 17.
  EXPECT_NE(dump.find("sprite ProbeLow TSpriteEx 0.00 0.00 -3 1 17"), std::string::npos) << dump;
  EXPECT_NE(dump.find("frame "), std::string::npos);
}

TEST(EngineFrame, RunsAFixedNumberOfFramesAndWritesOutputs) {
  const auto dir = std::filesystem::temp_directory_path() / "sentinel-engine-outputs";
  std::filesystem::create_directories(dir);
  TKSRunOptions options = TKSTestGame::DefaultOptions();
  options.Frames = 12;
  // Both outputs are due on frame 10, before the limit of 12 closes the loop.
  options.Screenshots.push_back({(dir / "shot.png").string(), 10});
  options.Dumps.push_back({(dir / "state.txt").string(), 10});
  TKSTestGame game(options);
  EXPECT_EQ(game.RunFrames(100), 11);  // the 12th frame closes the loop
  EXPECT_TRUE(game.Closed());
  EXPECT_EQ(game.Engine().FrameCount, 12);
  std::ifstream state(dir / "state.txt");
  std::stringstream text;
  text << state.rdbuf();
  // Searching backwards from position 0 can match only there, so this tests that the dump starts
  // with its frame number.
  EXPECT_EQ(text.str().rfind("frame 10\n", 0), 0u) << text.str();
  EXPECT_GT(std::filesystem::file_size(dir / "shot.png"), 100u);
  std::filesystem::remove_all(dir);
}

namespace {

// Throws from its move step once, as a faulty game object would.
class TThrowingSprite : public TSprite {
 public:
  explicit TThrowingSprite(TSprite* parent) : TSprite(parent) {}
  // The flag is set before the throw, so the next call takes the normal path. MovesAfter therefore
  // counts only the moves that follow the failure.
  void DoMove(float) override {
    if (!Thrown) {
      Thrown = true;
      throw std::runtime_error("a faulty sprite");
    }
    ++MovesAfter;
  }
  bool Thrown = false;
  int MovesAfter = 0;
};

}  // namespace

TEST(EngineFrame, AnExceptionInAFrameIsReportedAndTheGameGoesOn) {
  TKSTestGame game;
  auto* sprite = new TThrowingSprite(game.Engine().SpriteEngine.get());
  // The count is compared as a difference, so frames already run during start-up do not matter.
  const auto before = game.Engine().FrameCount;
  testing::internal::CaptureStderr();
  // The frame that throws still counts: three are asked for and three are reported, and FrameCount
  // grows by three.
  EXPECT_EQ(game.RunFrames(3), 3);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("a faulty sprite"), std::string::npos) << err;
  EXPECT_TRUE(sprite->Thrown);
  EXPECT_GE(sprite->MovesAfter, 1);
  EXPECT_EQ(game.Engine().FrameCount, before + 3);
}

TEST(EngineFrame, EscClosesTheWindowOnlyInDeveloperMode) {
  {
    // Each game has its own block, so the first is destroyed before the second is built.
    TKSTestGame game;
    game.Engine().UserMode = true;
    game.Key("Escape");
    EXPECT_FALSE(game.Closed());
  }
  {
    TKSTestGame game;
    game.Engine().UserMode = false;
    game.Key("Escape");
    EXPECT_TRUE(game.Closed());
  }
}

// Each of the configuration's defaults lands in the setting of its own name.
TEST(EngineFrame, TheConfigurationDefaultsAreTheStartingSettings) {
  TKSTestGame game;
  TKSEngine& engine = game.Engine();
  engine.DefaultFullscreen = false;
  engine.DefaultVSync = false;
  engine.DefaultWidescreen = true;
  engine.DefaultCustomCursors = true;
  // The two volumes differ, so swapping music and sound would show up in the results.
  engine.DefaultMusicVolume = 61;
  engine.DefaultSoundVolume = 17;
  const TKSSettings settings = engine.DefaultSettings();
  EXPECT_FALSE(settings.Fullscreen);
  EXPECT_FALSE(settings.VSync);
  EXPECT_TRUE(settings.Widescreen);
  EXPECT_TRUE(settings.CustomCursors);
  EXPECT_EQ(settings.MusicVol, 61);
  EXPECT_EQ(settings.FxVol, 17);
  // No default was set above for these last three; they are expected to start off, and the window
  // place unknown.
  EXPECT_FALSE(settings.DirectX9);
  EXPECT_FALSE(settings.Options);
  EXPECT_FALSE(settings.WindowPlace.Known());
}
