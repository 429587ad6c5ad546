// Every screen of the catalogue on a real game: built with the controls it must have,
// disabled at once, enabled after the frame delay, and gone after hiding.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/KSBasicGuiControl.h"
#include "gui/KSBasicGuiFrame.h"

namespace {

// Runs the screens of a table through one life cycle: show, settle, disable, enable, hide,
// release. AllScreens pairs each screen's name and operations with the names and classes of its
// controls, and small helpers build the lists that several screens share. The single test walks
// that table on one game and compares it with the live sprites. Because the game is shared, each
// screen must bring the sprite count back to where it started, or the checks for the next one
// fail. Controls are found by name, so the names in the table have to match the built sprites
// exactly.
struct TControlSpec {
  std::string Name;
  std::string Class;
};

// One row of the table. The operations take the screens object as an argument, so a row holds no
// reference to a game and can be built before or without one.
struct TScreenSpec {
  std::string Name;
  std::function<void(TKSGuiScreens&)> Show;
  std::function<void(TKSGuiScreens&)> Hide;
  // When this is empty the test falls back to EnableScreen with the screen's name, as happens for
  // GuiCredits and GuiTrophy.
  std::function<void(TKSGuiScreens&, bool)> Enable;  // empty: the screen has none of its own
  // The order counts: the test compares these names as a whole list with the children the frame
  // reports, so a swapped pair fails just like a missing control.
  std::vector<TControlSpec> Controls;
};

// Expands to three lambdas separated by commas, which fill Show, Hide and Enable of a TScreenSpec
// in that order; reordering those fields breaks each use. SCREEN_OPS(GuiExit) calls ShowGuiExit(),
// HideGuiExit() and EnableGuiExit(e). It suits only screens whose Show takes no argument and that
// have an Enable of their own, so GuiHighScores, GuiTrophy and GuiCredits write their lambdas out.
#define SCREEN_OPS(N) \
  [](TKSGuiScreens& g) { g.Show##N(); }, [](TKSGuiScreens& g) { g.Hide##N(); }, \
      [](TKSGuiScreens& g, bool e) { g.Enable##N(e); }

// These strings are compared with what ClassName() returns for the live sprite, so they must match
// it letter for letter.
const char* const Button = "TKSButton";
const char* const Form = "TKSForm";
const char* const Image = "TKSImage";
const char* const Memo = "TKSMemo";

// Builds the controls of a hint screen in the order form, pictures, button. The screen's name
// appears twice in each control name: Hint(1, 3) gives GuiHint1_GuiHint1Form, then
// GuiHint1_GuiHint1Image1 to Image3, then GuiHint1_GuiHint1Button. With pictures at 0, as for hint
// 7, the loop adds nothing and just the form and the button remain.
std::vector<TControlSpec> Hint(int n, int pictures) {
  const std::string p = "GuiHint" + std::to_string(n) + "_GuiHint" + std::to_string(n);
  std::vector<TControlSpec> controls{{p + "Form", Form}};
  for (int k = 1; k <= pictures; ++k) controls.push_back({p + "Image" + std::to_string(k), Image});
  controls.push_back({p + "Button", Button});
  return controls;
}

// Shared by the two credits screens, which differ in the prefix alone: GuiOptionsCredits and
// GuiCredits.
std::vector<TControlSpec> Credits(const std::string& s) {
  return {{s + "_CreditsForm", Form}, {s + "_CreditsOK", Button}, {s + "_Image1", Image}, {s + "_CreditsMemo", Memo}};
}

// Builds a question with a panel and two answers. YesNo("GuiExit", "Exit") gives
// GuiExit_ExitPanel, GuiExit_ExitYES and GuiExit_ExitNO.
std::vector<TControlSpec> YesNo(const std::string& s, const std::string& part) {
  return {{s + "_" + part + "Panel", Form}, {s + "_" + part + "YES", Button}, {s + "_" + part + "NO", Button}};
}

// Takes complete names because these screens follow no common pattern: GuiLose has
// LoseContinuePanel with LoseContinue, while GuiGameOver has GameOverPanel with
// GameOverBackToMenu.
std::vector<TControlSpec> Bar(const std::string& panel, const std::string& button) {
  return {{panel, Form}, {button, Button}};
}

// The expected catalogue. A screen that gains, loses or reorders a control needs the same change
// here. Where a slider has a knob, the knob is listed before the track, and a list box comes after
// its arrows and thumb.
std::vector<TScreenSpec> AllScreens() {
  return {
      {"GuiMenu", SCREEN_OPS(GuiMenu),
       {{"GuiMenu_Version", "TKSLabel"},
        {"GuiMenu_MenuExitPanel", Form},
        {"GuiMenu_MenuExit", Button},
        {"GuiMenu_MenuPlayPanel", Form},
        {"GuiMenu_MenuPlay", Button},
        {"GuiMenu_MenuOptionsPanel", Form},
        {"GuiMenu_MenuOptions", Button}}},
      {"GuiProfiles", SCREEN_OPS(GuiProfiles), {{"GuiProfiles_ProfilesPanel", "TKSProfilePanel"}}},
      {"GuiExit", SCREEN_OPS(GuiExit), YesNo("GuiExit", "Exit")},
      {"GuiOptions", SCREEN_OPS(GuiOptions),
       {{"GuiOptions_OptionsForm", Form},
        {"GuiOptions_OptionsDone", Button},
        {"GuiOptions_OptionsTrackBarMusic_Button", "TKSTrackBarButton"},
        {"GuiOptions_OptionsTrackBarMusic", "TKSTrackBar"},
        {"GuiOptions_OptionsTrackBarSound_Button", "TKSTrackBarButton"},
        {"GuiOptions_OptionsTrackBarSound", "TKSTrackBar"},
        {"GuiOptions_OptionsFullscreen", "TKSCheckBox"},
        {"GuiOptions_OptionsWidescreen", "TKSCheckBox"},
        {"GuiOptions_OptionsCustomCursors", "TKSCheckBox"},
        {"GuiOptions_OptionsCredits", Button}}},
      {"GuiRestart", SCREEN_OPS(GuiRestart), YesNo("GuiRestart", "Restart")},
      {"GuiOptionsCredits", SCREEN_OPS(GuiOptionsCredits), Credits("GuiOptionsCredits")},
      {"GuiCredits", [](TKSGuiScreens& g) { g.ShowGuiCredits(); }, [](TKSGuiScreens& g) { g.HideGuiCredits(); }, {},
       Credits("GuiCredits")},
      {"GuiHighScores", [](TKSGuiScreens& g) { g.ShowGuiHighScores(64); },
       [](TKSGuiScreens& g) { g.HideGuiHighScores(); }, [](TKSGuiScreens& g, bool e) { g.EnableGuiHighScores(e); },
       {{"GuiHighScores_HighScoresForm", Form},
        {"GuiHighScores_HighScoresOK", Button},
        {"GuiHighScores_HighScoresMemo", Memo}}},
      {"GuiMyProfiles", SCREEN_OPS(GuiMyProfiles),
       {{"GuiMyProfiles_MyProfilesForm", Form},
        {"GuiMyProfiles_MyProfilesOK", Button},
        {"GuiMyProfiles_MyProfilesDelete", Button},
        {"GuiMyProfiles_MyProfilesCreate", Button},
        {"GuiMyProfiles_MyProfilesListBox_ButtonUp", "TKSUpDownButton"},
        {"GuiMyProfiles_MyProfilesListBox_ButtonDown", "TKSUpDownButton"},
        {"GuiMyProfiles_MyProfilesListBox_TrackBarButton", "TKSTrackButton"},
        {"GuiMyProfiles_MyProfilesListBox", "TKSListBox"}}},
      {"GuiNewProfileEdit", SCREEN_OPS(GuiNewProfileEdit),
       {{"GuiNewProfileEdit_NewProfileEditPanel", Form},
        {"GuiNewProfileEdit_NewProfileEditEdit", "TKSEdit"},
        {"GuiNewProfileEdit_NewProfileEditOK", Button}}},
      {"GuiStartProfileEdit", SCREEN_OPS(GuiStartProfileEdit),
       {{"GuiStartProfileEdit_StartProfileEditPanel", Form},
        {"GuiStartProfileEdit_StartProfileEditEdit", "TKSEdit"},
        {"GuiStartProfileEdit_StartProfileEditOK", Button}}},
      {"GuiNewProfileWrongName", SCREEN_OPS(GuiNewProfileWrongName),
       {{"GuiNewProfileWrongName_NewProfileWrongNamePanel", Form},
        {"GuiNewProfileWrongName_NewProfileWrongNameOK", Button}}},
      {"GuiDeleteProfile", SCREEN_OPS(GuiDeleteProfile), YesNo("GuiDeleteProfile", "DeleteProfile")},
      {"GuiPlay", SCREEN_OPS(GuiPlay),
       {{"GuiPlay_PlayPanel", Form}, {"GuiPlay_PlayContinue", Button}, {"GuiPlay_PlayNewGame", Button}}},
      {"GuiNewGame", SCREEN_OPS(GuiNewGame), YesNo("GuiNewGame", "NewGame")},
      {"GuiGameStory", SCREEN_OPS(GuiGameStory),
       {{"GuiGameStory_GameStoryNextPanel", Form},
        {"GuiGameStory_GameStoryNext", Button},
        {"GuiGameStory_GameStoryMemo", Memo}}},
      {"GuiGameStory2", SCREEN_OPS(GuiGameStory2),
       {{"GuiGameStory2_GameStory2NextPanel", Form},
        {"GuiGameStory2_GameStory2Next", Button},
        {"GuiGameStory2_GameStory2Memo", Memo}}},
      {"GuiTutorial", SCREEN_OPS(GuiTutorial),
       {{"GuiTutorial_TutorialPanel", Form},
        {"GuiTutorial_TutorialOK", Button},
        {"GuiTutorial_TutorialCheck", "TKSCheckBox"}}},
      {"GuiTutorialBonus", SCREEN_OPS(GuiTutorialBonus),
       {{"GuiTutorialBonus_TutorialPanel", Form},
        {"GuiTutorialBonus_TutorialOK", Button},
        {"GuiTutorialBonus_TutorialCheck", "TKSCheckBox"}}},
      {"GuiGameProgress", SCREEN_OPS(GuiGameProgress),
       {{"GuiGameProgress_GameProgressMainMenuPanel", Form},
        {"GuiGameProgress_GameProgressMainMenu", Button},
        {"GuiGameProgress_GameProgressPanel", Form},
        {"GuiGameProgress_GameProgressContinue", Button},
        {"GuiGameProgress_GameProgressHighScoresPanel", Form},
        {"GuiGameProgress_GameProgressHighScores", Button},
        {"GuiGameProgress_GameProgressLabel", "TKSLabel"}}},
      {"GuiGameplay", SCREEN_OPS(GuiGameplay), {{"GuiGameplay_GameplayButtonMenu", Button}}},
      {"GuiGameplayReady", SCREEN_OPS(GuiGameplayReady),
       {{"GuiGameplayReady_GameplayReadyForm", Form}, {"GuiGameplayReady_GameplayReadyButton", Button}}},
      {"GuiGameplayMenu", SCREEN_OPS(GuiGameplayMenu),
       {{"GuiGameplayMenu_GameplayMenuForm", Form},
        {"GuiGameplayMenu_GameplayMenuTrackBarMusic_Button", "TKSTrackBarButton"},
        {"GuiGameplayMenu_GameplayMenuTrackBarMusic", "TKSTrackBar"},
        {"GuiGameplayMenu_GameplayMenuTrackBarSound_Button", "TKSTrackBarButton"},
        {"GuiGameplayMenu_GameplayMenuTrackBarSound", "TKSTrackBar"},
        {"GuiGameplayMenu_GameplayMenuBackToMenu", Button},
        {"GuiGameplayMenu_GameplayMenuBackToGame", Button},
        {"GuiGameplayMenu_GameplayMenuMemo", Memo}}},
      {"GuiBackToMainMenu", SCREEN_OPS(GuiBackToMainMenu), YesNo("GuiBackToMainMenu", "BackToMainMenu")},
      {"GuiLose", SCREEN_OPS(GuiLose), Bar("GuiLose_LoseContinuePanel", "GuiLose_LoseContinue")},
      {"GuiGameOver", SCREEN_OPS(GuiGameOver), Bar("GuiGameOver_GameOverPanel", "GuiGameOver_GameOverBackToMenu")},
      {"GuiWin", SCREEN_OPS(GuiWin), Bar("GuiWin_WinPanel", "GuiWin_WinContinue")},
      {"GuiGameEnd", SCREEN_OPS(GuiGameEnd), Bar("GuiGameEnd_GameEndPanel", "GuiGameEnd_GameEndContinue")},
      {"GuiHint1", SCREEN_OPS(GuiHint1), Hint(1, 3)},
      {"GuiHint2", SCREEN_OPS(GuiHint2), Hint(2, 1)},
      {"GuiHint3", SCREEN_OPS(GuiHint3), Hint(3, 1)},
      {"GuiHint4", SCREEN_OPS(GuiHint4), Hint(4, 3)},
      {"GuiHint5", SCREEN_OPS(GuiHint5), Hint(5, 1)},
      {"GuiHint6", SCREEN_OPS(GuiHint6), Hint(6, 4)},
      {"GuiHint7", SCREEN_OPS(GuiHint7), Hint(7, 0)},
      {"GuiHint8", SCREEN_OPS(GuiHint8), Hint(8, 1)},
      {"GuiTrophy", [](TKSGuiScreens& g) { g.ShowGuiTrophy(3); }, [](TKSGuiScreens& g) { g.HideGuiTrophy(); }, {},
       {{"GuiTrophy_GuiTrophyForm", Form},
        {"GuiTrophy_GuiTrophyImage1", Image},
        {"GuiTrophy_GuiTrophyImage2", Image},
        {"GuiTrophy_GuiTrophyButton", Button}}},
  };
}

#undef SCREEN_OPS

// Looks the controls up again on each call, so no pointer is kept across a release. A name that is
// not found stays in the result as a null pointer instead of being dropped; callers that
// dereference the result rely on the null check the test makes after settling in.
std::vector<TKSBasicGuiControl*> ControlsOf(const TGuiGame& game, const TScreenSpec& screen) {
  std::vector<TKSBasicGuiControl*> controls;
  for (const TControlSpec& control : screen.Controls) controls.push_back(game.Find<TKSBasicGuiControl>(control.Name));
  return controls;
}

}  // namespace

// All screens run one after another on the same game, and SCOPED_TRACE adds the screen's name to
// each failure message.
TEST(GuiCatalogueScenario, EveryScreenIsBuiltEnabledDisabledAndHidden) {
  TGuiGame game;
  TKSEngine& engine = game.Engine();
  const int frameDelay = game.GUI().FrameDelay;
  // The frame counts below come from frameDelay, so a changed delay would stretch them silently.
  // This assertion pins the value itself.
  ASSERT_EQ(frameDelay, 24);
  // Taken before the first screen and never updated, so a sprite leaked by one screen shows up in
  // the count of that screen and of the later ones.
  const int spritesBefore = engine.SpriteEngine->SpriteCount();

  for (const TScreenSpec& screen : AllScreens()) {
    SCOPED_TRACE(screen.Name);
    // Showing the previous screen may have left the hand cursor. Without the reset, a screen that
    // fails to set the cursor would still pass.
    engine.SetPanelCursor(KSCursorDefault);
    screen.Show(game.GUI());
    // The pointer goes onto the default control, which every screen but these has.
    const bool hasDefault = screen.Name != "GuiMenu" && screen.Name != "GuiProfiles" && screen.Name != "GuiGameplay";
    // The hand appears as soon as the screen is shown, before a frame has run, so this check has
    // to come ahead of SettleIn.
    EXPECT_EQ(engine.PanelCursor, hasDefault ? KSCursorHand : KSCursorDefault);
    ASSERT_NE(game.Find<TKSBasicGuiFrame>(screen.Name), nullptr);

    // The frame lists exactly the controls of the screen, each a sprite of its class.
    std::vector<std::string> expected;
    for (const TControlSpec& control : screen.Controls) expected.push_back(control.Name);
    // Comparing whole vectors catches extra and missing children as well as a wrong order.
    EXPECT_EQ(game.ChildrenOf(screen.Name), expected);
    for (const TControlSpec& control : screen.Controls) {
      // Asserted because the next line reads the class through this pointer.
      TSprite* sprite = game.Sprite(control.Name);
      ASSERT_NE(sprite, nullptr) << control.Name;
      EXPECT_EQ(std::string(sprite->ClassName()), control.Class) << control.Name;
    }
    // The extra one is the frame itself. GuiExit with its three controls therefore adds four
    // sprites.
    EXPECT_EQ(engine.SpriteEngine->SpriteCount(), spritesBefore + 1 + static_cast<int>(screen.Controls.size()));

    game.SettleIn();  // every frame drawn and moved meanwhile
    for (TKSBasicGuiControl* control : ControlsOf(game, screen)) {
      // This is the null check that the later loops depend on, since they dereference the same
      // controls without testing them.
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->Alpha, 255) << control->Name;
      EXPECT_TRUE(control->Enabled) << control->Name;
    }

    // Disabling acts at once, enabling after the frame delay.
    auto enable = [&](bool on) {
      // An empty std::function converts to false. Calling it instead would throw
      // std::bad_function_call.
      if (screen.Enable) {
        screen.Enable(game.GUI(), on);
      } else {
        game.GUI().EnableScreen(screen.Name, on);
      }
    };
    enable(false);
    for (TKSBasicGuiControl* control : ControlsOf(game, screen)) EXPECT_FALSE(control->Enabled) << control->Name;
    enable(true);
    // With a delay of 24 the controls must still be disabled after 23 frames and be enabled by the
    // 24th. Checking both sides catches a count that is off by one in either direction.
    game.RunFrames(frameDelay - 1);
    for (TKSBasicGuiControl* control : ControlsOf(game, screen)) EXPECT_FALSE(control->Enabled) << control->Name;
    game.RunFrames(1);
    for (TKSBasicGuiControl* control : ControlsOf(game, screen)) EXPECT_TRUE(control->Enabled) << control->Name;

    // Hiding disables and fades at once and releases everything after the delay.
    screen.Hide(game.GUI());
    // The controls are still there right after the hide, which is why they can be looked up and
    // read here. They disappear when the delay has run out.
    for (TKSBasicGuiControl* control : ControlsOf(game, screen)) {
      EXPECT_FALSE(control->Enabled) << control->Name;
      EXPECT_TRUE(control->FadeActive) << control->Name;
    }
    game.RunFrames(frameDelay);
    EXPECT_EQ(game.Sprite(screen.Name), nullptr);
    for (const TControlSpec& control : screen.Controls) EXPECT_EQ(game.Sprite(control.Name), nullptr) << control.Name;
    // Counts the frame and the controls together, and also catches sprites that the table does not
    // name.
    EXPECT_EQ(engine.SpriteEngine->SpriteCount(), spritesBefore);
  }
}
