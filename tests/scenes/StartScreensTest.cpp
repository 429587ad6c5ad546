// Splash, logo and loading screen.
#include <gtest/gtest.h>

#include <ostream>

#include "KSLoading.h"
#include "KSLogo.h"
#include "KSSplash.h"
#include "KSUnit1.h"
#include "SceneTestGame.h"
#include "kit/KitArchive.h"
#include "kit/KitImages.h"

namespace {

// The picture goes into Images before the splash is built on it. The new sprite is handed to the
// sprite engine as its parent and no test deletes it, so the reference may be read only while the
// splash is still running; after command 68 the tests count by class name instead.
TKSSplash& MakeSplash(TSceneGame& game, std::vector<TSplashes> items, int fadeSpeed) {
  TKSEngine& engine = game.Engine();
  engine.Images->LoadFromArchive(*engine.ImageArchive, "splash1.splash");
  return *new TKSSplash(engine.SpriteEngine.get(), std::move(items), fadeSpeed);
}

// FadeTicks is 255 alpha steps divided by the speed: 255 / 1 = 255 and 255 / 5 = 51.
struct SplashFadeCase {
  int FadeSpeed;
  int FadeTicks;

  // Lets gtest print a failing case as its speed instead of raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const SplashFadeCase& c) {
    return out << "fade speed " << c.FadeSpeed;
  }
};

class SplashFade : public ::testing::TestWithParam<SplashFadeCase> {};

TEST_P(SplashFade, FadeInLastsAsManyDrawsAsTheSpeedGives) {
  TSceneGame game;
  // The time of 400 runs during the fade-in too, so it has to exceed the slowest fade of 255 ticks
  // or the splash would leave before it is fully shown.
  TKSSplash& splash = MakeSplash(game, {{"splash1.splash", true, 0, 0, 400}}, GetParam().FadeSpeed);
  int shownAt = -1;
  // One frame at a time, so that FadeTicks is read on the very frame the phase changes. If that
  // never happens, shownAt stays -1 and the check below fails.
  for (int frame = 0; frame < 400 && shownAt < 0; ++frame) {
    game.RunFrames(1);
    if (splash.Phase == TKSSplash::PhaseShown) shownAt = splash.FadeTicks;
  }
  EXPECT_EQ(shownAt, GetParam().FadeTicks);
  EXPECT_EQ(splash.Alpha, 255);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SplashFade, ::testing::Values(SplashFadeCase{1, 255}, SplashFadeCase{5, 51}),
                         [](const auto& caseInfo) { return "Speed" + std::to_string(caseInfo.param.FadeSpeed); });

TEST(Scenes, SplashCentresItsPictureAndFadesOutFromFullAlphaAtItsTime) {
  TSceneGame game;
  // Time 10 is shorter than the 51-tick fade-in.
  TKSSplash& splash = MakeSplash(game, {{"splash1.splash", true, 0, 0, 10}}, 5);
  game.RunFrames(1);
  EXPECT_TRUE(splash.Visible);
  EXPECT_EQ(splash.X, 0.0f);  // 800 x 600 picture, centred
  game.RunFrames(10);
  ASSERT_EQ(splash.Phase, TKSSplash::PhaseFadingOut);
  game.RunFrames(1);
  // After about 11 ticks at speed 5 the fade-in has only come to an alpha near 55. A first
  // fade-out value of 250 shows that the fade-out starts from 255 and not from there.
  EXPECT_EQ(splash.Alpha, 255 - 5);
}

TEST(Scenes, SplashWithAMissingPictureKeepsThePreviousOneAndEndsWithTheLogo) {
  TSceneGame game;
  // The first item is not centred and so sits at its own 12, 34. The second asks for centring but
  // has no picture, so name and position must both stay as they were.
  TKSSplash& splash = MakeSplash(game,
                                 {{"splash1.splash", false, 12, 34, 5}, {"no_such.splash", true, 0, 0, 5}}, 5);
  game.RunFrames(1);
  EXPECT_EQ(splash.X, 12.0f);
  EXPECT_EQ(splash.Y, 34.0f);
  ASSERT_TRUE(game.RunUntil([&] { return splash.Current == 1; }, 200));
  EXPECT_EQ(splash.ImageName, "splash1.splash");
  EXPECT_EQ(splash.X, 12.0f);
  ASSERT_TRUE(game.RunUntil([&] { return game.Engine().Command == 68; }, 200));
  EXPECT_EQ(game.CountClass("TKSSplash"), 0);
  EXPECT_EQ(game.Engine().Images->Find("splash1.splash"), nullptr);
  // Command 68 is only set at this point; its first tick, one frame later, creates the logo.
  game.RunFrames(1);
  EXPECT_EQ(game.CountClass("TKSLogo"), 1);
}

// A damaged configuration's fade speed 0 and negative time would hold the start on the
// splash for ever; it fades at the slowest speed and moves on at once instead.
TEST(Scenes, SplashWithNoFadeSpeedAndANegativeTimeStillEndsWithTheLogo) {
  TSceneGame game;
  TKSSplash& splash = MakeSplash(game, {{"splash1.splash", true, 0, 0, -5}, {"splash1.splash", true, 0, 0, 3}}, 0);
  // At one alpha step a frame a full fade takes 255 frames, hence the wide limits here and below.
  ASSERT_TRUE(game.RunUntil([&] { return splash.Current == 1; }, 600));
  ASSERT_TRUE(game.RunUntil([&] { return game.Engine().Command == 68; }, 1200));
  EXPECT_EQ(game.CountClass("TKSSplash"), 0);
}

TEST(Scenes, LogoStaysTwoHundredAndOneTicksThenFadesOutToTheLoadingScreen) {
  TSceneGame game;
  game.Start(68);
  game.RunFrames(1);
  auto* logo = game.Find<TKSLogo>("GameLogo");
  ASSERT_NE(logo, nullptr);
  EXPECT_NE(game.Engine().Images->Find("logo.image"), nullptr);
  game.RunFrames(53);
  EXPECT_FALSE(game.Engine().InTransition);  // the fade-in ended the transition
  // Brings the count to 200 frames after the one that created the logo; the next frame is the
  // 201st.
  game.RunFrames(200 - 53);
  EXPECT_TRUE(logo->LogoRunning);
  game.RunFrames(1);
  EXPECT_FALSE(logo->LogoRunning);
  EXPECT_EQ(logo->TransitionMode, TKSGameFrame::ModeFadeOut);
  EXPECT_EQ(logo->NextCommand, 69);
  // The command changes only once the fade-out is over, and the logo is gone by then, so its
  // pointer must not be used below.
  game.RunFrames(54);
  EXPECT_EQ(game.CountClass("TKSLogo"), 0);
  EXPECT_EQ(game.Engine().Images->Find("logo.image"), nullptr);
  EXPECT_EQ(game.Engine().Command, 69);
  EXPECT_NE(game.Sprite("GameLoading"), nullptr);
}

TEST(Scenes, LoadingScreenLoadsThePicturesFillsTheBarAndStartsCommand70) {
  TSceneGame game;
  TKSEngine& engine = game.Engine();
  ASSERT_EQ(engine.Images->Find("game_menu.menu"), nullptr);
  game.Start(69);
  game.RunFrames(1);
  auto* loading = game.Find<TKSLoading>("GameLoading");
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->BarWidth, 698);  // panel as wide as the virtual screen
  EXPECT_FALSE(engine.Form.LoadingBar.Visible);
  EXPECT_EQ(engine.Form.LoadingBar.Width, 0);
  EXPECT_EQ(engine.Form.LoadingBar.Top, 572);
  EXPECT_EQ(engine.Form.LoadingBar.Height, 4);
  // Half of the 698 wide bar left of the screen's middle at 400, which gives 51.
  EXPECT_EQ(engine.Form.LoadingBar.Left, 400 - 349);
  EXPECT_TRUE(game.Sprite("GameBorder")->Visible);
  // The bar is seen filling: shown on frame after frame, wider each time, full at the end.
  ASSERT_TRUE(game.RunUntil([&] { return engine.Form.LoadingBar.Visible; }, 100));
  int framesShown = 0;
  int lastWidth = 0;
  // The count also bounds the loop, so a bar that never hides fails the test instead of hanging
  // it.
  while (engine.Form.LoadingBar.Visible && framesShown < 100) {
    // Wider each frame until full (the last records' share only tops it up).
    EXPECT_TRUE(engine.Form.LoadingBar.Width > lastWidth || engine.Form.LoadingBar.Width == loading->BarWidth)
        << engine.Form.LoadingBar.Width;
    EXPECT_LE(engine.Form.LoadingBar.Width, loading->BarWidth);
    // Taken before the next frame runs, so after the loop it holds the width of the last frame on
    // which the bar was visible.
    lastWidth = engine.Form.LoadingBar.Width;
    ++framesShown;
    game.RunFrames(1);
  }
  EXPECT_GE(framesShown, TKSLoading::LoadSteps / 2);
  EXPECT_LE(framesShown, TKSLoading::LoadSteps + 1);
  EXPECT_EQ(lastWidth, loading->BarWidth);
  // Every kind the screen loads, and nothing else.
  TKitArchive& archive = *engine.ImageArchive;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    const std::string key = archive.RecordKey(i);
    if (archive.RecordKind(i) != 1 || !TKSLoading::IsLoadedKind(key)) continue;
    EXPECT_NE(engine.Images->Find(key), nullptr) << key;
  }
  // This game started at command 69 and never showed the logo, so the picture could only have come
  // from the loading screen.
  EXPECT_EQ(engine.Images->Find("logo.image"), nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return engine.Command == 70; }, 100));
  EXPECT_FALSE(engine.InTransition);
  EXPECT_EQ(game.Sprite("GameLoading"), nullptr);
  EXPECT_FALSE(engine.Form.LoadingBar.Visible);
}

TEST(Scenes, LoadingScreenKinds) {
  // An upper-case ending counts as well.
  EXPECT_TRUE(TKSLoading::IsLoadedKind("velmor_walk.PLAYER"));
  EXPECT_TRUE(TKSLoading::IsLoadedKind("hud_bar.hud"));
  EXPECT_TRUE(TKSLoading::IsLoadedKind("trophy1.trophy"));
  EXPECT_FALSE(TKSLoading::IsLoadedKind("logo.image"));
  EXPECT_FALSE(TKSLoading::IsLoadedKind("dust.particle"));
}

}  // namespace
