// Game frames, the dimmer and the curtains on a real headless game.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "KSGameFrame.h"
#include "KSGameScreen.h"
#include "SceneTestGame.h"
#include "kit/KitImages.h"

namespace {

// Frames run until the sprite is gone; -1 when it is still there after limit frames.
int FramesUntilGone(TSceneGame& game, std::string_view name, int limit) {
  // The game runs before each look, so the count starts at 1, also for a sprite that was missing
  // from the start.
  for (int frame = 1; frame <= limit; ++frame) {
    game.RunFrames(1);
    if (!game.Sprite(name)) return frame;
  }
  return -1;
}

// The frame is made for the game's sprite engine and not deleted here. Once it may have been
// released, look it up by name instead of using the reference.
TKSGameFrame& MakeFrame(TSceneGame& game, const char* name) {
  auto* frame = new TKSGameFrame(game.Engine().SpriteEngine.get());
  frame->SetName(name);
  return *frame;
}

struct FrameTimingCase {
  const char* Label;
  std::uint8_t Mode;
  int FramesToDone;  // moves until TransitionDone

  // GoogleTest prints a failing case with this, so the label shows instead of raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const FrameTimingCase& c) { return out << c.Label; }
};

class FrameTiming : public ::testing::TestWithParam<FrameTimingCase> {};

// At speed 2 a fade is 50 moves plus the fader's 3 finishing moves; a wait is 255 div 2.
TEST_P(FrameTiming, EndsAndReleasesOneTickLaterWithItsNextCommand) {
  const FrameTimingCase& c = GetParam();
  TSceneGame game;
  TKSGameFrame& frame = MakeFrame(game, "TestFrame");
  frame.SetAlpha(255);
  frame.StartTransition(c.Mode, 66);
  // Stopping one move short pins the exact end: a fade-out is not done after 52 moves and is done
  // after the 53rd.
  game.RunFrames(c.FramesToDone - 1);
  ASSERT_FALSE(frame.TransitionDone);
  game.RunFrames(1);
  ASSERT_TRUE(frame.TransitionDone);
  EXPECT_TRUE(game.Engine().CommandDone);  // no command started yet
  EXPECT_NE(game.Sprite("TestFrame"), nullptr);
  // The frame is released in this tick, so the reference must not be used after it.
  game.RunFrames(1);
  EXPECT_EQ(game.Sprite("TestFrame"), nullptr);
  EXPECT_EQ(game.Engine().Command, 66);
}

// FadeOut takes 50 + 3 = 53 moves, Wait 255 div 2 = 127. The label becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, FrameTiming,
                         ::testing::Values(FrameTimingCase{"FadeOut", TKSGameFrame::ModeFadeOut, 53},
                                           FrameTimingCase{"Wait", TKSGameFrame::ModeWait, 127}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.Label); });

TEST(Scenes, FadeInEndsTheTransitionAndTheFrameStays) {
  TSceneGame game;
  TKSGameFrame& frame = MakeFrame(game, "TestFrame");
  // Already true before the fade-in starts; the end of the fade is what clears it.
  EXPECT_TRUE(game.Engine().InTransition);
  frame.StartTransition(TKSGameFrame::ModeFadeIn, 66);
  // The same 50 + 3 moves as a fade-out: still running after 52, over after one more.
  game.RunFrames(52);
  EXPECT_TRUE(game.Engine().InTransition);
  game.RunFrames(1);
  EXPECT_FALSE(game.Engine().InTransition);
  EXPECT_EQ(frame.Alpha, 255);
  // Far beyond the one tick after which a finished fade-out or wait releases its frame.
  game.RunFrames(300);
  EXPECT_NE(game.Sprite("TestFrame"), nullptr);
}

TEST(Scenes, ALaterTransitionReplacesTheRunningOne) {
  TSceneGame game;
  TKSGameFrame& frame = MakeFrame(game, "TestFrame");
  frame.StartTransition(TKSGameFrame::ModeFadeIn, 66);
  game.RunFrames(10);
  frame.StartTransition(TKSGameFrame::ModeWait, 66);
  EXPECT_EQ(frame.WaitLength, 127);
  // Counted from the second call: 127 moves of waiting and one tick for the release. The 10 moves
  // of the replaced fade-in do not shorten it.
  EXPECT_EQ(FramesUntilGone(game, "TestFrame", 200), 128);
}

// ---------------------------------------------------------------- curtains

struct Curtains {
  TKSGameCurtain* Left;
  TKSGameCurtain* Right;
  TKSGameCenterCurtain* Centre;
};

// The pointers are borrowed from the game, and a curtain that is not there is expected as null, so
// the tests check all three before use. After a release they are stale and must be fetched again.
Curtains Find(TSceneGame& game) {
  return {game.Find<TKSGameCurtain>("GameCurtainL"), game.Find<TKSGameCurtain>("GameCurtainR"),
          game.Find<TKSGameCenterCurtain>("GameCurtainC")};
}

TEST(Scenes, CurtainsCloseOverTheScreenAndStay) {
  TSceneGame game;
  game.Engine().GameScreen->CloseCurtains();
  Curtains c = Find(game);
  ASSERT_TRUE(c.Left && c.Right && c.Centre);
  const float width = static_cast<float>(c.Left->Width);
  // Both sides start just outside the 800 pixel wide screen: the left one ends at 0 and the right
  // one begins at 800.
  EXPECT_EQ(c.Left->X, -width);
  EXPECT_EQ(c.Right->X, 800.0f);
  EXPECT_EQ(game.CountClass("TKSParticleStardust"), 8);  // the closing dust
  // After 45 ticks the scale is 1.5 - 0.45 = 1.05, so the sound is not due yet. It reaches 1 after
  // 50, and the 52 run in all leave a little room.
  game.RunFrames(45);
  EXPECT_FALSE(game.AskedFor("curtain_center.wav"));
  game.RunFrames(7);  // the valance has shrunk from 1.5 to 1 by 0.01 a tick
  EXPECT_TRUE(game.AskedFor("curtain_center.wav"));
  game.RunFrames(150);
  c = Find(game);
  ASSERT_TRUE(c.Left && c.Right && c.Centre);
  EXPECT_EQ(c.Left->X, 0.0f);
  EXPECT_EQ(c.Right->X, 800.0f - static_cast<float>(c.Right->Width));
  EXPECT_EQ(c.Centre->ScaleX, 1.0f);
  EXPECT_EQ(c.Left->Alpha, 255);
  EXPECT_EQ(c.Centre->Alpha, 255);
  // The 150 ticks at rest must not play the sound again, so it is counted and not just looked for.
  EXPECT_EQ(std::count(game.Sounds().begin(), game.Sounds().end(), "curtain_center.wav"), 1);
}

TEST(Scenes, CurtainsOpenAndReleaseThemselves) {
  TSceneGame game;
  TKSGameScreen& screen = *game.Engine().GameScreen;
  screen.CreateClosedCurtains();
  Curtains c = Find(game);
  ASSERT_TRUE(c.Left && c.Right && c.Centre);
  EXPECT_EQ(c.Left->X, 0.0f);
  EXPECT_EQ(c.Right->X, 800.0f - static_cast<float>(c.Right->Width));
  game.RunFrames(60);
  // Drops what was asked for so far, so the check below can only be met by OpenCurtains.
  game.ClearSounds();
  screen.OpenCurtains();
  EXPECT_TRUE(game.AskedFor("curtain_center.wav"));
  EXPECT_EQ(game.CountClass("TKSParticleStardust"), 10);  // opening and closing dust
  EXPECT_GE(game.CountClass("TKSParticleSimple"), 30);    // the dust ring
  game.RunFrames(10);
  // Ten ticks at 10 pixels each, with the right curtain going the same distance the other way.
  EXPECT_EQ(c.Left->X, -100.0f);
  EXPECT_EQ(c.Right->X, 800.0f - static_cast<float>(c.Right->Width) + 100.0f);
  // The curtains release themselves during these ticks, so c is stale from here and they are
  // looked up by name.
  game.RunFrames(50);
  EXPECT_EQ(game.Sprite("GameCurtainL"), nullptr);
  EXPECT_EQ(game.Sprite("GameCurtainR"), nullptr);
  EXPECT_EQ(game.Sprite("GameCurtainC"), nullptr);
}

TEST(Scenes, ClosingAgainWhileOpeningMovesTheSameCurtainsBack) {
  TSceneGame game;
  TKSGameScreen& screen = *game.Engine().GameScreen;
  screen.OpenCurtains();  // none there: made closed at full alpha, then opened
  Curtains c = Find(game);
  ASSERT_TRUE(c.Left && c.Right && c.Centre);
  game.RunFrames(10);
  EXPECT_EQ(c.Left->X, -100.0f);
  screen.CloseCurtains();
  game.RunFrames(1);
  // The same object as before: the moving curtain was turned round, not replaced by a new one.
  EXPECT_EQ(Find(game).Left, c.Left);
  // One tick back at 10 pixels, from -100 to -90. Nine more would bring it to 0, well within the
  // 100 run below.
  EXPECT_EQ(c.Left->X, -90.0f);
  EXPECT_LT(c.Left->Alpha, 255);  // the fade-in starts again from 0
  game.RunFrames(100);
  EXPECT_EQ(c.Left->X, 0.0f);
  EXPECT_EQ(game.Count("GameCurtainL"), 1);
  EXPECT_EQ(game.Count("GameCurtainR"), 1);
  EXPECT_EQ(game.Count("GameCurtainC"), 1);
}

TEST(Scenes, ClosingWhenOnlySomeCurtainsAreLeftMakesNoSecondOfAny) {
  TSceneGame game;
  TKSGameScreen& screen = *game.Engine().GameScreen;
  screen.CreateClosedCurtains();
  game.Find<TKSGameCurtain>("GameCurtainL")->Kill();
  // Gives the game a frame to drop the killed curtain, so closing meets a set with only the left
  // one missing. A count of 1 for each then catches a curtain not made again as well as one made
  // twice.
  game.RunFrames(1);
  screen.CloseCurtains();
  EXPECT_EQ(game.Count("GameCurtainL"), 1);
  EXPECT_EQ(game.Count("GameCurtainR"), 1);
  EXPECT_EQ(game.Count("GameCurtainC"), 1);
}

// ---------------------------------------------------------------- dimmer

TEST(Scenes, DimmerDimsAndUndims) {
  TSceneGame game;
  TKSGameScreen& screen = *game.Engine().GameScreen;
  auto* fader = game.Find<TKSFadeScreen>("GameFader");
  ASSERT_NE(fader, nullptr);
  game.RunFrames(1);
  EXPECT_FALSE(fader->Visible);
  screen.Dim();
  // At this rate a full fade takes 25 moves, so 30 leave a margin.
  game.RunFrames(30);  // 4 % a move
  EXPECT_EQ(fader->Alpha, 255);
  EXPECT_TRUE(fader->Visible);
  screen.Undim();
  game.RunFrames(30);
  EXPECT_EQ(fader->Alpha, 0);
  EXPECT_FALSE(fader->Visible);
}

TEST(Scenes, TimedDimUndimsItselfUnlessDimmedAgain) {
  TSceneGame game;
  TKSGameScreen& screen = *game.Engine().GameScreen;
  auto* fader = game.Find<TKSFadeScreen>("GameFader");
  ASSERT_NE(fader, nullptr);
  screen.DimFor(40);
  // The fade is over after 25 moves and the undim is not due before 40, so frame 39 is still fully
  // dark. The 30 frames after it cover the 25 moves back to 0.
  game.RunFrames(39);
  EXPECT_EQ(fader->Alpha, 255);
  game.RunFrames(30);
  EXPECT_EQ(fader->Alpha, 0);

  screen.DimFor(40);
  game.RunFrames(10);
  screen.Dim();  // cancels the pending undim and keeps the running fade
  EXPECT_EQ(fader->UndimPending, 0);
  // Long past the 40 ticks of the second DimFor; a pending undim would have cleared the screen by
  // now.
  game.RunFrames(100);
  EXPECT_EQ(fader->Alpha, 255);
}

struct AmbientCase {
  int Kind;
  int PerTick;

  friend std::ostream& operator<<(std::ostream& out, const AmbientCase& c) { return out << "kind " << c.Kind; }
};

class Ambient : public ::testing::TestWithParam<AmbientCase> {};

TEST_P(Ambient, EmitsItsParticlesEveryTickAtItsZ) {
  TSceneGame game;
  game.RunFrames(1);
  // The scene may hold simple particles of its own, so only the increase is compared.
  const int before = game.CountClass("TKSParticleSimple");
  game.Engine().GameScreen->SetAmbient(GetParam().Kind, 202);
  game.RunFrames(3);
  // Kind 3 must add 3 * 4 = 12. The sum works only while no particle dies within these three
  // frames.
  EXPECT_EQ(game.CountClass("TKSParticleSimple") - before, 3 * GetParam().PerTick);
  game.Engine().GameScreen->StopAmbient();
  const int stopped = game.CountClass("TKSParticleSimple");
  // One frame more shows that stopping takes effect at once; a later look could mix in particles
  // that have died.
  game.RunFrames(1);
  EXPECT_EQ(game.CountClass("TKSParticleSimple"), stopped);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Ambient, ::testing::Values(AmbientCase{1, 2}, AmbientCase{2, 2}, AmbientCase{3, 4}),
                         [](const auto& caseInfo) { return "Kind" + std::to_string(caseInfo.param.Kind); });

}  // namespace
