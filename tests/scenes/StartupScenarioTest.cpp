// The start-up chains as a player meets them: splash, logo, loading screen, then the
// first-profile screen or the main menu. Each stage leaves a screenshot in the test's
// working folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "KSCursor.h"
#include "KSGameFrame.h"
#include "KSGameScreen.h"
#include "SceneTestGame.h"
#include "game/KSGameMenu.h"
#include "game/KSProfiles.h"
#include "gui/KSEdit.h"
#include "kit/KitDevice.h"
#include "kit/KitImages.h"

namespace {

// Checks both the device's answer and the file on disk, since a reported success alone would not
// prove that a picture was written. Relative names end up in the working folder.
void Screenshot(TSceneGame& game, const std::string& file) {
  EXPECT_TRUE(game.Engine().Device->SaveScreenshot(file)) << file;
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

bool CommandIs(TSceneGame& game, int command) { return game.Engine().Command == command; }

// Expects the menu, its title and the named butterflies exactly once. Counting instead of merely
// finding them also catches duplicates left by an earlier visit to the menu.
void ExpectOneMenu(TSceneGame& game) {
  EXPECT_EQ(game.Count("GameMenu"), 1);
  EXPECT_EQ(game.Count(TKSGameMenu::TitleSprite), 1);
  for (const char* name : TKSGameMenu::ButterflyNames) EXPECT_EQ(game.Count(name), 1) << name;
}

TEST(ScenesStartup, FreshInstallRunsSplashLogoLoadingThenTheFirstProfileScreenAndTheMenu) {
  // Keeping the start command lets command 67 run by itself, so the chain below is driven by the
  // game and not by calls to Start.
  TSceneGame game(/*keepStartCommand=*/true);
  TKSEngine& engine = game.Engine();
  ASSERT_EQ(engine.SplashCount, 1);
  ASSERT_EQ(engine.Command, 67);

  game.RunFrames(60);
  EXPECT_EQ(game.CountClass("TKSSplash"), 1);
  Screenshot(game, "startup_1_splash.png");

  ASSERT_TRUE(game.RunUntil([&] { return CommandIs(game, 68); }, 400));
  // Command 68 has only just been set here; the extra frames let the logo appear and fade in
  // before the screenshot.
  game.RunFrames(80);
  EXPECT_NE(game.Sprite("GameLogo"), nullptr);
  Screenshot(game, "startup_2_logo.png");

  ASSERT_TRUE(game.RunUntil([&] { return CommandIs(game, 69); }, 400));
  game.RunFrames(30);
  EXPECT_NE(game.Sprite("GameLoading"), nullptr);
  Screenshot(game, "startup_3_loading.png");

  ASSERT_TRUE(game.RunUntil([&] { return CommandIs(game, 70); }, 400));
  game.RunFrames(60);
  EXPECT_TRUE(engine.CommandDone);
  EXPECT_NE(game.Sprite("GuiStartProfileEdit"), nullptr);
  EXPECT_NE(game.Sprite("GameCurtainL"), nullptr);  // closed over the empty stage
  EXPECT_TRUE(game.AskedFor("start.ogg"));
  EXPECT_TRUE(game.AskedFor("gamestart.ogg"));
  EXPECT_EQ(game.Find<TKSFadeScreen>("GameFader")->AmbientKind, 1);
  // The shipped configuration asks for the game's own cursor.
  EXPECT_EQ(engine.Cursor->DrawCursor, engine.Profiles->Settings.CustomCursors);
  // The line above would also hold if both values were false. This one makes sure that the setting
  // is on, and so that the cursor is really drawn.
  EXPECT_TRUE(engine.Profiles->Settings.CustomCursors);
  Screenshot(game, "startup_4_first_profile.png");

  // The dialog's Done button.
  auto* edit = game.Find<TKSEdit>("GuiStartProfileEdit_StartProfileEditEdit");
  ASSERT_NE(edit, nullptr);
  edit->SetText("Rowan");
  // Empties the record so that the magic sound checked below must come from command 13 and not
  // from an earlier stage.
  game.ClearSounds();
  // Stands in for pressing the button. The name typed into the edit box must be set first, because
  // this command creates the profile from it.
  game.Start(13);
  game.RunFrames(30);
  EXPECT_TRUE(game.AskedFor("magic.ogg"));
  EXPECT_EQ(game.CountClass("TKSParticlePathdust"), 3);
  ASSERT_EQ(GameProfiles(engine)->ProfilesCount, 1);
  EXPECT_EQ(CurrentProfile(engine)->Name, "Rowan");
  // The profile screen leads to the menu by itself; the test does not start command 71.
  ASSERT_TRUE(game.RunUntil([&] { return CommandIs(game, 71); }, 200));
  game.RunFrames(80);
  EXPECT_TRUE(engine.CommandDone);
  ExpectOneMenu(game);
  EXPECT_EQ(game.Sprite("GameCurtainL"), nullptr);  // opened and gone
  EXPECT_EQ(game.Find<TKSFadeScreen>("GameFader")->AmbientKind, 0);
  EXPECT_NE(game.Sprite("GuiMenu"), nullptr);
  Screenshot(game, "startup_5_menu.png");
}

TEST(ScenesStartup, WithAProfileTheLoadingScreenLeadsStraightToTheMenu) {
  // The process id keeps test processes that run at the same time out of each other's folders, and
  // clearing the folder first removes profiles left by a run that had the same id.
  const auto saves = std::filesystem::temp_directory_path() / ("sentinel-scenes-" + std::to_string(getpid()));
  std::filesystem::remove_all(saves);
  std::filesystem::create_directories(saves);
  {
    // This game lives in its own block, so it is gone before the second one opens the same folder.
    // The profile can then reach the second game only through the saved files.
    TSceneGame first(false, saves.string());
    first.AddProfile("Ada");
    ASSERT_TRUE(GameProfiles(first.Engine())->Save());
  }
  {
    TSceneGame game(false, saves.string());
    ASSERT_EQ(GameProfiles(game.Engine())->ProfilesCount, 1);
    game.Start(69);
    ASSERT_TRUE(game.RunUntil([&] { return CommandIs(game, 70); }, 400));
    game.RunFrames(3);
    // With a profile present, command 70 moves on to 71 within three frames, and neither the name
    // box nor the curtain is created.
    EXPECT_EQ(game.Engine().Command, 71);
    EXPECT_EQ(game.Sprite("GuiStartProfileEdit"), nullptr);
    EXPECT_EQ(game.Sprite("GameCurtainL"), nullptr);
    game.RunFrames(60);
    ExpectOneMenu(game);
    EXPECT_TRUE(game.AskedFor("maintheme.ogg"));
    Screenshot(game, "startup_6_menu_with_profile.png");
  }
  std::filesystem::remove_all(saves);
}

TEST(ScenesStartup, LeavingAndEnteringTheMenuAgainKeepsOneTitleAndThreeButterflies) {
  TSceneGame game;
  // The test jumps straight to the menu without the loading screen, so the pictures that screen
  // would have loaded are brought in by hand.
  game.LoadScreenPictures();
  game.AddProfile("Ada");
  game.Start(71);
  game.RunFrames(60);
  ExpectOneMenu(game);
  // The menu fades out towards the high scores and the menu again (command 65).
  game.Find<TKSGameFrame>("GameMenu")->StartTransition(TKSGameFrame::ModeFadeOut, 65);
  ASSERT_TRUE(game.RunUntil([&] { return CommandIs(game, 65); }, 100));
  // Gives the new menu time to build itself. The old one must have removed its title and
  // butterflies by now, or the counts below would be two.
  game.RunFrames(60);
  ExpectOneMenu(game);
  EXPECT_NE(game.Engine().Images->Find("game_title_en.image"), nullptr);
  // Command 66 leaves the menu without bringing it back, so after the fade its sprites and its
  // title picture must all be gone.
  game.Find<TKSGameFrame>("GameMenu")->StartTransition(TKSGameFrame::ModeFadeOut, 66);
  game.RunFrames(60);
  EXPECT_EQ(game.Count("GameMenu"), 0);
  EXPECT_EQ(game.Count(TKSGameMenu::TitleSprite), 0);
  for (const char* name : TKSGameMenu::ButterflyNames) EXPECT_EQ(game.Count(name), 0) << name;
  EXPECT_EQ(game.Engine().Images->Find("game_title_en.image"), nullptr);
}

TEST(ScenesStartup, AMenuInALanguageWithoutItsOwnTitleShowsTheEnglishOne) {
  TSceneGame game;
  game.LoadScreenPictures();
  game.AddProfile("Ada");
  // No title picture exists for this language code, so the menu has to fall back to the English
  // one.
  game.Engine().Language = "xx";
  game.Start(71);
  game.RunFrames(5);
  auto* title = game.Find<TSprite>(TKSGameMenu::TitleSprite);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->ImageName, "game_title_en.image");
}

}  // namespace
