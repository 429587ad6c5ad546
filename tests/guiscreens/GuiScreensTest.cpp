// The catalogue's operations and the screens whose content depends on the game's state.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "KSInput.h"
#include "KSUtils.h"
#include "game/KSProfiles.h"
#include "gui/KSBasicGuiFrame.h"
#include "gui/KSButton.h"
#include "gui/KSCheckBox.h"
#include "gui/KSEdit.h"
#include "gui/KSForm.h"
#include "gui/KSGuiText.h"
#include "game/KSHighScoreEntry.h"
#include "gui/KSImage.h"
#include "gui/KSLabel.h"
#include "gui/KSListBox.h"
#include "gui/KSProfilePanel.h"
#include "gui/KSMemo.h"
#include "gui/KSTrackBar.h"
#include "kit/KitDevice.h"
#include "sound/KSSoundEngine.h"

namespace {

// Needs a game with a current profile. EXPECT_NE only records a failure and lets the function run
// on; ASSERT_NE cannot stand in a function that returns a value.
TProfile& Current(TGuiGame& game) {
  TProfile* profile = CurrentProfile(game.Engine());
  EXPECT_NE(profile, nullptr);
  return *profile;
}

// Fills the table from row 0 with the names P0, P1 and so on. Nothing is sorted here, so callers
// pass the points in falling order and no more of them than the table has rows.
void SetTable(TKSProfiles& profiles, const std::vector<int>& points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    profiles.HighScores[i].Name = "P" + std::to_string(i);
    profiles.HighScores[i].Points = points[i];
  }
}

// Reads all HighScoreCount rows, so comparing the result with six numbers checks the table's
// length as well as its order.
std::vector<int> TablePoints(const TKSProfiles& profiles) {
  std::vector<int> points;
  for (int i = 0; i < HighScoreCount; ++i) points.push_back(profiles.HighScores[static_cast<std::size_t>(i)].Points);
  return points;
}

// Indices of the memo lines drawn in the hover colour.
std::vector<int> HighlightedLines(const TKSMemo& memo, const TKSColorPair& hover) {
  std::vector<int> lines;
  for (int i = 0; i < memo.LineCount; ++i) {
    // The new entry is known by its colour alone. Line indices match table rows, so index 2 is the
    // line that begins with "3.".
    if (memo.Line(i)->Color == hover) lines.push_back(i);
  }
  return lines;
}

// Takes the hide operation as a member pointer and then waits FrameDelay frames, so that a later
// Find by name cannot meet the controls of the closed screen.
void HideAndRelease(TGuiGame& game, void (TKSGuiScreens::*hide)()) {
  (game.GUI().*hide)();
  game.RunFrames(game.GUI().FrameDelay);
}

}  // namespace

// --- hiding and enabling -------------------------------------------------------------

TEST(GuiCatalogue, HidingOrEnablingAScreenThatDoesNotExistChangesNothing) {
  TGuiGame game;
  // Taken once the game is built: a sprite that one of the calls below adds or releases shifts the
  // count compared at the end.
  const int sprites = game.Engine().SpriteEngine->SpriteCount();
  game.GUI().HideScreen("GuiNoSuchScreen");
  game.GUI().EnableScreen("GuiNoSuchScreen", true);
  game.GUI().EnableScreen("GuiNoSuchScreen", false);
  game.GUI().HideGuiExit();  // never shown
  game.GUI().EnableGuiExit(true);
  game.RunFrames(2);
  EXPECT_EQ(game.Engine().SpriteEngine->SpriteCount(), sprites);
}

TEST(GuiCatalogue, HidingAScreenTwiceOrAfterItsReleaseIsHarmless) {
  TGuiGame game;
  game.GUI().ShowGuiExit();
  game.SettleIn();
  game.GUI().HideGuiExit();
  // Five frames are fewer than the FrameDelay of 24 that the test game sets when it makes the GUI,
  // so the second hide meets a screen that is still closing.
  game.RunFrames(5);
  game.GUI().HideGuiExit();  // while closing: the count goes on, no second release
  game.RunFrames(game.GUI().FrameDelay);
  EXPECT_EQ(game.Sprite("GuiExit"), nullptr);
  game.GUI().HideGuiExit();
  game.RunFrames(1);
  // Looks for a control, where the check above looked for the frame: both must be gone, and the
  // third hide must not bring either back.
  EXPECT_EQ(game.Sprite("GuiExit_ExitNO"), nullptr);
}

TEST(GuiCatalogue, HiddenControlsShrinkAndStopTakingClicksAtOnce) {
  TGuiGame game;
  game.GUI().ShowGuiCredits();
  game.SettleIn();
  auto* ok = game.Find<TKSButton>("GuiCredits_CreditsOK");
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(ok->Enabled);
  game.GUI().HideGuiCredits();
  // Checked before any frame runs, so the hide call itself has to disable the button. Fading and
  // shrinking are left to the next frame's move step.
  EXPECT_FALSE(ok->Enabled);
  game.RunFrames(1);
  EXPECT_LT(ok->Alpha, 255);
  EXPECT_LT(ok->ScaleX, 1.0f);
  // An empty rectangle means the mouse has nothing to hit, though the button is still partly
  // visible. The pointer may still be used here because only one frame of the closing has passed.
  EXPECT_EQ(ok->HitRect(), TSpriteRect{});
}

TEST(GuiCatalogue, ReEnablingWaitsForTheFrameDelayButDisablingIsImmediate) {
  TGuiGame game;
  game.GUI().ShowGuiMenu();
  game.SettleIn();
  auto* play = game.Find<TKSButton>("GuiMenu_MenuPlay");
  ASSERT_NE(play, nullptr);
  game.GUI().EnableGuiMenu(false);
  EXPECT_FALSE(play->Enabled);
  game.GUI().EnableGuiMenu(true);
  // Pins the exact frame of waking: with a FrameDelay of 24 the button still sleeps after 23
  // frames and is awake after the 24th.
  game.RunFrames(game.GUI().FrameDelay - 1);
  EXPECT_FALSE(play->Enabled);
  game.RunFrames(1);
  EXPECT_TRUE(play->Enabled);
}

// --- keyboard routing ----------------------------------------------------------------

TEST(GuiKeyboard, CharactersAndKeysReachTheEnabledNameEdit) {
  TGuiGame game;
  game.GUI().ShowGuiNewProfileEdit();
  game.SettleIn();
  auto* edit = game.Find<TKSEdit>("GuiNewProfileEdit_NewProfileEditEdit");
  ASSERT_NE(edit, nullptr);
  // Compared with the translated text and not a literal, so the check holds in whatever language
  // the game runs.
  EXPECT_EQ(edit->Text, Tr("GUI_NewProfile Example name"));
  // The example is selected: the first character replaces it.
  game.GUI().KeyPress(U'Z');
  game.GUI().KeyPress(U'e');
  EXPECT_EQ(edit->Text, "Ze");
  game.GUI().KeyDown(VK_Left, {});
  // Typing "Ze" leaves the caret at 2 and Left takes it to 1, so the next letter lands between the
  // two and not at the end.
  EXPECT_EQ(edit->CaretPos, 1);
  game.GUI().KeyPress(U'\u00e4');  // a letter beyond ASCII arrives as one code point
  EXPECT_EQ(edit->Text, "Z\u00e4e");
  // Code 8 is Backspace. It takes away the letter before the caret, the one just put in; in UTF-8
  // that letter is two bytes long, and both must go to give "Ze" again.
  game.GUI().KeyPress(8);
  EXPECT_EQ(edit->Text, "Ze");
}

TEST(GuiKeyboard, AltHeldRoutesNoKeys) {
  TGuiGame game;
  game.GUI().ShowGuiNewProfileEdit();
  game.SettleIn();
  auto* edit = game.Find<TKSEdit>("GuiNewProfileEdit_NewProfileEditEdit");
  ASSERT_NE(edit, nullptr);
  edit->SetText("abc");
  // Caret and anchor together mean that nothing is selected. From 3, the end of "abc", a Left that
  // got through would show as 2.
  edit->CaretPos = edit->Anchor = 3;
  TKSShiftState alt;
  alt.Alt = true;
  game.GUI().KeyDown(VK_Left, alt);
  EXPECT_EQ(edit->CaretPos, 3);
  game.GUI().KeyDown(VK_Delete, alt);
  EXPECT_EQ(edit->Text, "abc");
  TKSShiftState shift;
  shift.Shift = true;
  game.GUI().KeyDown(VK_Left, shift);  // Shift alone is text editing
  EXPECT_EQ(edit->CaretPos, 2);
  // The anchor stays at 3 while the caret goes to 2, so Shift+Left has selected the "c".
  EXPECT_EQ(edit->Anchor, 3);
}

TEST(GuiKeyboard, DisabledOrMissingEditsGetNothingAndBothEditsAreServed) {
  TGuiGame game;
  // With no edit on screen both calls have nobody to serve; getting past them without a crash is
  // the whole check.
  game.GUI().KeyPress(U'x');  // no edit at all
  game.GUI().KeyDown(VK_Left, {});
  game.GUI().ShowGuiNewProfileEdit();
  // Two name edits are open together here, which lets one key press show whether it reaches each
  // enabled edit or just the first one found.
  game.GUI().ShowGuiStartProfileEdit();
  game.SettleIn();
  auto* fresh = game.Find<TKSEdit>("GuiNewProfileEdit_NewProfileEditEdit");
  auto* start = game.Find<TKSEdit>("GuiStartProfileEdit_StartProfileEditEdit");
  ASSERT_NE(fresh, nullptr);
  ASSERT_NE(start, nullptr);
  game.GUI().KeyPress(U'q');
  EXPECT_EQ(fresh->Text, "q");
  EXPECT_EQ(start->Text, "q");
  // Disabling works at once, so no frame is needed before the next key: "r" goes to the
  // new-profile edit and the other one keeps its "q".
  game.GUI().EnableGuiStartProfileEdit(false);
  game.GUI().KeyPress(U'r');
  EXPECT_EQ(start->Text, "q");
  EXPECT_EQ(fresh->Text, "qr");
}

// --- menu screens --------------------------------------------------------------------

TEST(GuiMenuScreens, PlayWithAGameInProgressOffersContinue) {
  TGuiGame game;
  // Set before the screen is shown, because the button's Active is checked straight after the
  // show, with no frame in between.
  Current(game).Continue = true;
  game.GUI().ShowGuiPlay();
  auto* resume = game.Find<TKSButton>("GuiPlay_PlayContinue");
  ASSERT_NE(resume, nullptr);
  EXPECT_TRUE(resume->Active);
  EXPECT_EQ(game.Engine().PanelCursor, KSCursorHand);
  game.SettleIn();
  // The click goes by position, through the sprite engine's dispatch, so it also proves that the
  // button lies at this place and takes the mouse.
  game.ClickAt(400, 330);
  EXPECT_EQ(game.Engine().Command, 20);
  // ClickAt runs no frame, so the command just started is still waiting to be carried out and
  // CommandDone is false.
  EXPECT_FALSE(game.Engine().CommandDone);
}

TEST(GuiMenuScreens, PlayWithoutAGameInProgressIgnoresContinue) {
  TGuiGame game;
  Current(game).Continue = false;
  game.GUI().ShowGuiPlay();
  game.SettleIn();
  auto* resume = game.Find<TKSButton>("GuiPlay_PlayContinue");
  ASSERT_NE(resume, nullptr);
  EXPECT_FALSE(resume->Active);
  EXPECT_EQ(resume->ImageName, resume->ImageDisabled);
  // The button is still drawn, with its disabled picture, but its empty hit rectangle keeps the
  // mouse from finding it.
  EXPECT_EQ(resume->HitRect(), TSpriteRect{});
  game.ClickAt(400, 330);
  // The test game starts with CommandDone true, so it stays true as long as no click starts a
  // command.
  EXPECT_TRUE(game.Engine().CommandDone);
  // This click has to work, or the silence after the one before could just as well come from a
  // mouse that reaches nothing.
  game.ClickAt(400, 400);  // New Game works
  EXPECT_EQ(game.Engine().Command, 21);
  EXPECT_FALSE(game.Engine().CommandDone);
}

namespace {

// Living top-level sprites of that name.
int CountNamed(const TGuiGame& game, const std::string& name) {
  const TSpriteEngine& sprites = *game.Engine().SpriteEngine;
  int count = 0;
  for (int i = 0; i < sprites.Count(); ++i) {
    // A dead sprite can stay in the list until the engine's sweep; counting it would report a
    // second copy that is already released.
    if (sprites.Items(i)->Name == name && !sprites.Items(i)->IsDead()) ++count;
  }
  return count;
}

}  // namespace

// The main menu's enable still counts down when Play disables it: the menu's buttons
// must stay asleep under the play dialog, and wake only when enabled again.
TEST(GuiMenuScreens, DisablingAScreenCancelsAnEnableStillCountingDown) {
  TGuiGame game;
  game.GUI().ShowGuiMenu();
  game.GUI().EnableGuiMenu(true);
  // Five frames leave the enable's countdown unfinished, so the disable that follows has something
  // to cancel.
  game.RunFrames(5);
  game.GUI().EnableGuiMenu(false);
  // SettleIn lasts longer than the countdown: at the end of this test the same wait is enough to
  // wake the button. An enable left running would therefore show here.
  game.SettleIn();
  auto& play = game.Control<TKSButton>("GuiMenu_MenuPlay");
  EXPECT_FALSE(play.Enabled) << "an enable from before the disable woke the menu";
  game.GUI().EnableGuiMenu(true);
  game.SettleIn();
  EXPECT_TRUE(play.Enabled);
}

// A screen shown again (Play twice, or Options again while the last copy fades out)
// replaces the one there: one frame and one control of each name, so hiding it hides
// everything and the controls found by name are the ones on screen.
TEST(GuiMenuScreens, AScreenShownAgainReplacesTheOneThere) {
  TGuiGame game;
  // Both passes use the same game, so the second one also needs the first to have left nothing
  // behind.
  for (const bool closingFirst : {false, true}) {
    SCOPED_TRACE(closingFirst ? "the first copy fading out" : "the first copy open");
    game.GUI().ShowGuiPlay();
    game.SettleIn();
    if (closingFirst) game.GUI().HideGuiPlay();
    // Two frames are too few for a closing screen to be released, so the next show still meets the
    // old copy.
    game.RunFrames(2);
    game.GUI().ShowGuiPlay();
    EXPECT_EQ(CountNamed(game, "GuiPlay"), 1);
    // The names come from the frame now on screen, so each control it has is checked. No frame has
    // run since the show: the old copy must be dead by the time the show returns.
    for (const std::string& control : game.ChildrenOf("GuiPlay")) EXPECT_EQ(CountNamed(game, control), 1) << control;
    game.SettleIn();
    game.GUI().HideGuiPlay();
    game.SettleIn();
    // A hide that reached just one of two copies would leave the other to be counted here.
    EXPECT_EQ(CountNamed(game, "GuiPlay"), 0);
    EXPECT_EQ(CountNamed(game, "GuiPlay_PlayNewGame"), 0);
  }
}

// Play reached twice on a new profile (the menu's button woke under the dialog), then
// New Game: the journey starts, and the click after it finds no second play dialog left
// behind to ask about "the game in progress" that New Game has just begun.
TEST(GuiMenuScreens, NewGameOnANewProfileAfterPlayTwiceStartsTheJourney) {
  TGuiGame game;
  TKSEngine& engine = game.Engine();
  // The story needs a profile without a journey; with one in progress, New Game would have reason
  // to ask first.
  ASSERT_FALSE(Current(game).Continue);
  engine.SetCommand(0);
  game.RunFrames(5);
  // The second Play comes five frames after the first, while the first dialog is still growing in.
  engine.SetCommand(0);
  game.SettleIn();
  game.ClickAt(400, 400);  // New Game
  // ClickAt only starts the command. These frames let the engine carry it out, which sets the
  // profile's Continue.
  game.RunFrames(10);
  EXPECT_EQ(engine.Command, 21);
  EXPECT_TRUE(Current(game).Continue) << "New Game begins a journey";
  // A second play dialog left under the first would take this click. As Continue is true by now,
  // it would open GuiNewGame, the question looked for below.
  game.ClickAt(400, 400);  // where New Game was
  game.RunFrames(30);
  EXPECT_EQ(engine.Command, 21);
  EXPECT_EQ(game.Find<TSprite>("GuiNewGame"), nullptr) << "asked about a game in progress on a new profile";
  EXPECT_EQ(CountNamed(game, "GuiPlay"), 0);
}

TEST(GuiMenuScreens, VersionLabelSitsTwentyFivePixelsFromTheLeftEdge) {
  TGuiGame game;
  game.GUI().ShowGuiMenu();
  auto* version = game.Find<TKSLabel>("GuiMenu_Version");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->Caption, "1.2");
  EXPECT_TRUE(version->Centered);
  // X is the middle of a centred label, so half the text's width is added to the margin. A text 30
  // pixels wide has X at 40 and its left edge at 40 - 15 = 25.
  EXPECT_FLOAT_EQ(version->X, GuiTextWidth(game.Engine().SmallFont, "1.2", 1.0f) / 2.0f + 25.0f);
  EXPECT_FLOAT_EQ(version->Y, 25.0f);
  auto* exitPanel = game.Find<TKSForm>("GuiMenu_MenuExitPanel");
  ASSERT_NE(exitPanel, nullptr);
  EXPECT_EQ(exitPanel->ImageName, "GUI_smallpanel.engine");
  EXPECT_EQ(exitPanel->Z, 38);
  // One above the panel's 38, so the button is drawn over its panel and not hidden by it.
  EXPECT_EQ(game.Sprite("GuiMenu_MenuExit")->Z, 39);
}

TEST(GuiMenuScreens, GreetingNamesTheCurrentProfile) {
  TGuiGame game("Zoe");
  game.GUI().ShowGuiProfiles();
  game.GUI().ShowGuiDeleteProfile();
  auto* panel = game.Find<TKSProfilePanel>("GuiProfiles_ProfilesPanel");
  ASSERT_NE(panel, nullptr);
  // The caption is put together when the screen is built: the translated greeting, a space, the
  // name and an exclamation mark. No frame has to run before it is read.
  EXPECT_EQ(panel->Caption, Tr("GUI_Menu Welcome") + " Zoe!");
  EXPECT_EQ(panel->Command, 8);
  auto* question = game.Find<TKSForm>("GuiDeleteProfile_DeleteProfilePanel");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->Line1, Tr("GUI_DeleteProfile This will permanently remove 'Name'") + " 'Zoe'");
}

TEST(GuiMenuScreens, OptionsShowTheCurrentVolumesAndSettings) {
  TGuiGame game;
  TKSEngine& engine = game.Engine();
  // The two volumes differ, so bars wired to the wrong one are noticed; in the same way Fullscreen
  // and Widescreen get opposite values.
  engine.SoundEngine->SetMusicVolume(40);
  engine.SoundEngine->SetFxVolume(70);
  engine.Profiles->Settings.Fullscreen = false;
  engine.Profiles->Settings.Widescreen = true;
  engine.Profiles->Settings.CustomCursors = false;
  game.GUI().ShowGuiOptions();
  game.SettleIn();
  auto* music = game.Find<TKSTrackBar>("GuiOptions_OptionsTrackBarMusic");
  auto* sound = game.Find<TKSTrackBar>("GuiOptions_OptionsTrackBarSound");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(music->Max, 100);
  EXPECT_EQ(music->TrackWidth, music->Width);
  EXPECT_EQ(music->GetPosition(), 40);
  EXPECT_EQ(sound->GetPosition(), 70);
  EXPECT_FALSE(game.Control<TKSCheckBox>("GuiOptions_OptionsFullscreen").Checked);
  EXPECT_TRUE(game.Control<TKSCheckBox>("GuiOptions_OptionsWidescreen").Checked);
  EXPECT_EQ(game.Control<TKSCheckBox>("GuiOptions_OptionsWidescreen").Command, 30);

  // Dragging the knobs sets the volumes through the handlers.
  auto* knob = game.Find<TKSTrackBarButton>("GuiOptions_OptionsTrackBarMusic_Button");
  ASSERT_NE(knob, nullptr);
  knob->SetX(music->X + static_cast<float>(music->TrackWidth));  // beyond the end
  game.RunFrames(1);
  game.GUI().MusicVolumeDrag();
  // The knob was put at the bar's X plus the whole track width, yet the volume must stop at 100,
  // the bar's Max.
  EXPECT_EQ(engine.SoundEngine->MusicVolume, 100);
  game.Control<TKSTrackBarButton>("GuiOptions_OptionsTrackBarSound_Button").SetX(sound->X - 1000.0f);
  game.RunFrames(1);
  game.GUI().SoundVolumeDrag();
  // The same at the other end: a knob 1000 pixels to the left gives 0 and not a negative volume.
  EXPECT_EQ(engine.SoundEngine->FxVolume, 0);
}

TEST(GuiMenuScreens, ProfileListSelectsTheCurrentProfileAndScrolls) {
  TGuiGame game("P1");
  TKSProfiles& profiles = *GameProfiles(game.Engine());
  for (const char* name : {"P2", "P3", "P4", "P5", "P6"}) ASSERT_TRUE(profiles.CreateProfile(name));
  // CreateProfile makes the new profile the current one, so after P1 and five more the current
  // index is 5, the last of six.
  ASSERT_EQ(profiles.ActualProfile, 5);
  game.GUI().ShowGuiMyProfiles();
  auto* list = game.Find<TKSListBox>("GuiMyProfiles_MyProfilesListBox");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ItemCount, 6);
  EXPECT_EQ(list->VisibleRows, 4);
  EXPECT_EQ(list->Width, 210);
  EXPECT_EQ(list->ItemIndex, 5);
  // The list opens scrolled to its selection: with 4 rows visible of 6, rows 2 to 5 are shown and
  // row 5 is the bottom one.
  EXPECT_EQ(list->TopIndex, 2);

  // The scroll column: arrows and thumb at the list's right edge.
  auto* up = game.Find<TKSUpDownButton>("GuiMyProfiles_MyProfilesListBox_ButtonUp");
  auto* down = game.Find<TKSUpDownButton>("GuiMyProfiles_MyProfilesListBox_ButtonDown");
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  // X is the button's middle, which puts its right edge 3 pixels inside the list's edge at 505. A
  // button 20 wide has X at 492 and ends at 502.
  EXPECT_FLOAT_EQ(up->X, 505.0f - static_cast<float>(up->Width) / 2.0f - 3.0f);
  EXPECT_FLOAT_EQ(up->Y, static_cast<float>(up->Height) / 2.0f + 154.0f);
  EXPECT_TRUE(down->MirrorY);
  const float row = GuiTextHeight(game.Engine().SmallFont, " ", 1.0f);
  // Each row takes the font's height and one pixel more, and the list starts at 150. With a font
  // 19 high the four rows end at 4 * 20 + 150 = 230, and the arrow's lower edge lies 2 above that.
  EXPECT_FLOAT_EQ(down->Y, (row + 1.0f) * 4.0f + 150.0f - static_cast<float>(down->Height) / 2.0f - 2.0f);

  game.SettleIn();
  game.GUI().ProfileListUp();
  EXPECT_EQ(list->TopIndex, 1);
  // From 1 the first step down gives 2 and the second must change nothing, as 6 items less 4
  // visible rows leave 2 as the highest TopIndex.
  game.GUI().ProfileListDown();
  game.GUI().ProfileListDown();
  EXPECT_EQ(list->TopIndex, 2);  // the last page
  // Picks a row without the mouse; the select handler then makes that row's index the current
  // profile.
  list->ItemIndex = 1;
  game.GUI().ProfileListSelect();
  EXPECT_EQ(profiles.ActualProfile, 1);
}

TEST(GuiMenuScreens, ProfileListWithoutProfilesSelectsNothing) {
  // An empty name makes the test game skip CreateProfile, so the list has no items and its
  // ItemIndex of -1 means no selection.
  TGuiGame game("");
  game.GUI().ShowGuiMyProfiles();
  auto* list = game.Find<TKSListBox>("GuiMyProfiles_MyProfilesListBox");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ItemCount, 0);
  EXPECT_EQ(list->ItemIndex, -1);
  game.SettleIn();  // draws and moves without any item
  game.GUI().ProfileListDown();
  game.GUI().ProfileThumbRelease();
  // No items less 4 visible rows would give -4, so both handlers have to keep TopIndex at 0.
  EXPECT_EQ(list->TopIndex, 0);
}

TEST(GuiMenuScreens, StartProfileEditIsDrawnAboveEverything) {
  TGuiGame game("");
  game.GUI().ShowGuiStartProfileEdit();
  // Far above the other levels checked in these tests, such as 38 for a menu panel or 103 for a
  // hint's button. The edit lies one higher, to be seen on its panel.
  EXPECT_EQ(game.Sprite("GuiStartProfileEdit_StartProfileEditPanel")->Z, 210);
  EXPECT_EQ(game.Sprite("GuiStartProfileEdit_StartProfileEditEdit")->Z, 211);
  EXPECT_EQ(game.Control<TKSButton>("GuiStartProfileEdit_StartProfileEditOK").Command, 13);
}

// --- high scores ---------------------------------------------------------------------

TEST(GuiHighScores, FromTheProgressMapTheTableIsOnlyShown) {
  TGuiGame game;
  TKSProfiles& profiles = *GameProfiles(game.Engine());
  SetTable(profiles, {900, 800, 700, 600, 500, 400});
  // These points would head the table if they entered, so an unchanged table shows that opening it
  // with 38 adds nothing.
  Current(game).Points = 99999;
  game.GUI().ShowGuiHighScores(38);
  EXPECT_EQ(TablePoints(profiles), (std::vector<int>{900, 800, 700, 600, 500, 400}));
  auto* memo = game.Find<TKSMemo>("GuiHighScores_HighScoresMemo");
  ASSERT_NE(memo, nullptr);
  ASSERT_EQ(memo->LineCount, 6);
  EXPECT_EQ(memo->Line(0)->Text, "1. P0   900");
  EXPECT_TRUE(HighlightedLines(*memo, game.GUI().HoverColor).empty());
  // The number given to ShowGuiHighScores has two uses: it decides whether the score may enter,
  // and it becomes the command of the OK button.
  EXPECT_EQ(game.Control<TKSButton>("GuiHighScores_HighScoresOK").Command, 38);
}

TEST(GuiHighScores, OtherwiseTheScoreEntersAndIsHighlighted) {
  TGuiGame game("Ada");
  TKSProfiles& profiles = *GameProfiles(game.Engine());
  SetTable(profiles, {900, 800, 700, 600, 500, 400});
  Current(game).Points = 750;
  game.GUI().ShowGuiHighScores(5);
  // 750 belongs between 800 and 700, so it takes row 2. The rows below move down by one and the
  // 400 drops off the end.
  EXPECT_EQ(TablePoints(profiles), (std::vector<int>{900, 800, 750, 700, 600, 500}));
  auto* memo = game.Find<TKSMemo>("GuiHighScores_HighScoresMemo");
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->Line(2)->Text, "3. Ada   750");
  EXPECT_EQ(HighlightedLines(*memo, game.GUI().HoverColor), std::vector<int>{2});
  EXPECT_EQ(memo->Line(0)->Color, game.GUI().DimColor);
  EXPECT_EQ(game.Control<TKSButton>("GuiHighScores_HighScoresOK").Command, 5);

  // Opened again, the same score enters again.
  HideAndRelease(game, &TKSGuiScreens::HideGuiHighScores);
  // The screen is opened with another number, 64, and the score enters just as it did with 5.
  game.GUI().ShowGuiHighScores(64);
  // Among equal points the newcomer goes below the one already there: the second 750 takes row 3,
  // and the 500 drops off.
  EXPECT_EQ(TablePoints(profiles), (std::vector<int>{900, 800, 750, 750, 700, 600}));
  // Looked up afresh, because the old pointer belongs to the screen that was released.
  memo = game.Find<TKSMemo>("GuiHighScores_HighScoresMemo");
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(HighlightedLines(*memo, game.GUI().HoverColor), std::vector<int>{3});
}

TEST(GuiHighScores, AZeroScoreNeverEntersAFullTable) {
  TGuiGame game;
  TKSProfiles& profiles = *GameProfiles(game.Engine());
  SetTable(profiles, {60, 50, 40, 30, 20, 10});
  // Opened with 5, the number that let a score in above, so what keeps this one out is its size: 0
  // is below the last row's 10.
  Current(game).Points = 0;
  game.GUI().ShowGuiHighScores(5);
  EXPECT_EQ(TablePoints(profiles), (std::vector<int>{60, 50, 40, 30, 20, 10}));
  EXPECT_TRUE(HighlightedLines(game.Control<TKSMemo>("GuiHighScores_HighScoresMemo"), game.GUI().HoverColor).empty());
}

// --- in-game screens -----------------------------------------------------------------

TEST(GuiGameScreens, ProgressLabelTurnsToTheSecondHalfAtStepFifty) {
  TGuiGame game;
  struct TCase {
    int Progress;
    const char* Suffix;
  };
  // 49 and 50 lie on the two sides of the change, so a limit that is off by one fails here.
  for (const TCase& c : {TCase{1, " 1/2"}, TCase{49, " 1/2"}, TCase{50, " 2/2"}, TCase{98, " 2/2"}}) {
    SCOPED_TRACE(c.Progress);
    Current(game).Progress = c.Progress;
    game.GUI().ShowGuiGameProgress();
    auto* label = game.Find<TKSLabel>("GuiGameProgress_GameProgressLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption, Tr("GameProgress Path:") + c.Suffix);
    EXPECT_FALSE(label->Centered);
    // The label is not centred, so X is its left edge and the text must end at 775 however long
    // the translation is: a caption 120 wide starts at 655.
    EXPECT_FLOAT_EQ(label->X + GuiTextWidth(label->FontIndex, label->Caption, 1.0f), 775.0f);
    EXPECT_FLOAT_EQ(label->Y, 460.0f);
    // Without the release, the next turn's Find could return this label with the caption of the
    // last step.
    HideAndRelease(game, &TKSGuiScreens::HideGuiGameProgress);
  }
}

TEST(GuiGameScreens, TrophyNoticeOfAnUnknownNumberHasEmptyLines) {
  TGuiGame game;
  for (int trophy : {0, 9, -1}) {
    SCOPED_TRACE(trophy);
    game.GUI().ShowGuiTrophy(trophy);
    auto* form = game.Find<TKSForm>("GuiTrophy_GuiTrophyForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption, Tr("GUI_Trophy Hint"));
    EXPECT_EQ(form->Line1, "");
    EXPECT_EQ(form->Line2, "");
    // An unknown trophy still gets its notice, title included, with nil.engine in place of a coin
    // picture.
    EXPECT_EQ(game.Sprite("GuiTrophy_GuiTrophyImage2")->ImageName, "nil.engine");
    game.SettleIn();
    HideAndRelease(game, &TKSGuiScreens::HideGuiTrophy);
  }
  game.GUI().ShowGuiTrophy(5);
  auto* form = game.Find<TKSForm>("GuiTrophy_GuiTrophyForm");
  ASSERT_NE(form, nullptr);
  // The space at the end belongs to the translation key, so it has to stay for the text to be
  // found.
  EXPECT_EQ(form->Line1, Tr("GUI_Trophy5 Text1 "));
  EXPECT_EQ(form->Line2, Tr("GUI_Trophy5 Text2 "));
  EXPECT_EQ(game.Sprite("GuiTrophy_GuiTrophyImage1")->ImageName, "coinback.trophy");
  EXPECT_EQ(game.Sprite("GuiTrophy_GuiTrophyImage2")->ImageName, "coin5.trophy");
  EXPECT_EQ(game.Sprite("GuiTrophy_GuiTrophyImage2")->Z, 103);
  EXPECT_EQ(game.Control<TKSButton>("GuiTrophy_GuiTrophyButton").Command, 74);
}

TEST(GuiGameScreens, StoryPageNamesTheProfileAndDoesNotGrowIn) {
  TGuiGame game("Bea");
  game.GUI().ShowGuiGameStory();
  auto* memo = game.Find<TKSMemo>("GuiGameStory_GameStoryMemo");
  ASSERT_NE(memo, nullptr);
  ASSERT_EQ(memo->LineCount, 11);
  EXPECT_EQ(memo->Line(0)->Text, Tr("GameStory Text1") + " Bea!");
  EXPECT_EQ(memo->Line(1)->Text, "");
  EXPECT_EQ(memo->Line(2)->Text, Tr("GameStory Text2"));
  EXPECT_EQ(memo->Line(8)->Text, Tr("GameStory Text8"));
  EXPECT_EQ(memo->Line(9)->Text, "");
  EXPECT_EQ(memo->Line(10)->Text, Tr("GameStory Text9"));
  EXPECT_FALSE(memo->CenterLines);
  EXPECT_FLOAT_EQ(memo->X, 100.0f);
  for (int i = 0; i < memo->LineCount; ++i) EXPECT_EQ(memo->Line(i)->Color, game.GUI().NormalColor);
  game.RunFrames(3);
  // Three frames leave the fade unfinished, which is when a page that grew in would still have a
  // scale below 1.
  EXPECT_LT(memo->Alpha, 255);  // still fading in ...
  EXPECT_FLOAT_EQ(memo->ScaleX, 1.0f);  // ... at full size
  EXPECT_FLOAT_EQ(memo->ScaleY, 1.0f);
  EXPECT_EQ(game.Control<TKSButton>("GuiGameStory_GameStoryNext").Command, 39);
}

TEST(GuiGameScreens, HintsUseTheSharedTitleAndButtonText) {
  TGuiGame game;
  game.GUI().ShowGuiHint6();
  auto* form = game.Find<TKSForm>("GuiHint6_GuiHint6Form");
  ASSERT_NE(form, nullptr);
  // The title and the button's text use the keys of Hint1 even on the sixth hint, while the lines
  // between them have keys of their own.
  EXPECT_EQ(form->Caption, Tr("GUI_Hint1 Hint"));
  EXPECT_EQ(form->ImageName, "GUI_smallform.engine");
  EXPECT_EQ(form->Line2, Tr("GUI_Hint6 Text2"));
  EXPECT_EQ(form->Z, 101);
  EXPECT_EQ(game.Sprite("GuiHint6_GuiHint6Image3")->ImageName, "moneta2.level");
  auto* button = game.Find<TKSButton>("GuiHint6_GuiHint6Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Caption, Tr("GUI_Hint1 OK"));
  EXPECT_EQ(button->Z, 103);
  EXPECT_EQ(button->Command, 61);
  EXPECT_FLOAT_EQ(button->Y, 400.0f);
}

// --- screenshots ---------------------------------------------------------------------

TEST(GuiScreenshots, ScreensAreDrawn) {
  TGuiGame game;
  struct TShot {
    const char* File;
    // Lists and not single operations, because some pictures show two screens together, such as
    // the menu with the profile panel. Hide must name each screen that Show opens, or it stays for
    // the next shots.
    std::vector<void (TKSGuiScreens::*)()> Show;
    std::vector<void (TKSGuiScreens::*)()> Hide;
  };
  const std::vector<TShot> shots = {
      {"gui_mainmenu.png", {&TKSGuiScreens::ShowGuiMenu, &TKSGuiScreens::ShowGuiProfiles},
       {&TKSGuiScreens::HideGuiMenu, &TKSGuiScreens::HideGuiProfiles}},
      {"gui_options.png", {&TKSGuiScreens::ShowGuiOptions}, {&TKSGuiScreens::HideGuiOptions}},
      {"gui_profiles.png", {&TKSGuiScreens::ShowGuiMyProfiles}, {&TKSGuiScreens::HideGuiMyProfiles}},
      {"gui_newprofile.png", {&TKSGuiScreens::ShowGuiNewProfileEdit}, {&TKSGuiScreens::HideGuiNewProfileEdit}},
      {"gui_credits.png", {&TKSGuiScreens::ShowGuiCredits}, {&TKSGuiScreens::HideGuiCredits}},
      {"gui_exit.png", {&TKSGuiScreens::ShowGuiExit}, {&TKSGuiScreens::HideGuiExit}},
      {"gui_play.png", {&TKSGuiScreens::ShowGuiPlay}, {&TKSGuiScreens::HideGuiPlay}},
      {"gui_gameplaymenu.png", {&TKSGuiScreens::ShowGuiGameplay, &TKSGuiScreens::ShowGuiGameplayMenu},
       {&TKSGuiScreens::HideGuiGameplay, &TKSGuiScreens::HideGuiGameplayMenu}},
      {"gui_tutorial.png", {&TKSGuiScreens::ShowGuiTutorial}, {&TKSGuiScreens::HideGuiTutorial}},
      {"gui_hint6.png", {&TKSGuiScreens::ShowGuiHint6}, {&TKSGuiScreens::HideGuiHint6}},
      {"gui_story.png", {&TKSGuiScreens::ShowGuiGameStory}, {&TKSGuiScreens::HideGuiGameStory}},
      {"gui_progress.png", {&TKSGuiScreens::ShowGuiGameProgress}, {&TKSGuiScreens::HideGuiGameProgress}},
  };
  TKSProfiles& profiles = *GameProfiles(game.Engine());
  // Gives the profile list more rows to show than the one profile the game starts with.
  for (const char* name : {"Bert", "Cleo", "Dana", "Emil"}) profiles.CreateProfile(name);
  for (const TShot& shot : shots) {
    SCOPED_TRACE(shot.File);
    for (auto show : shot.Show) (game.GUI().*show)();
    game.RunFrames(40);  // the credits scroll in a little
    // Removes the picture of an earlier run, so the size check below can only pass on a file
    // written now.
    std::filesystem::remove(shot.File);
    ASSERT_TRUE(game.Engine().Device->SaveScreenshot(shot.File));
    // Only catches an empty or cut-off file. What the picture shows is not compared with anything.
    EXPECT_GT(std::filesystem::file_size(shot.File), 1000u);
    for (auto hide : shot.Hide) (game.GUI().*hide)();
    // Lets the hidden screens go before the next shot, so that they do not appear in its picture.
    game.RunFrames(game.GUI().FrameDelay);
  }
  // Set before the show, since opening the table with 64 enters the current score; the picture
  // then has a highlighted line.
  Current(game).Points = 4321;
  game.GUI().ShowGuiHighScores(64);
  game.RunFrames(40);
  ASSERT_TRUE(game.Engine().Device->SaveScreenshot("gui_highscores.png"));
  game.GUI().HideGuiHighScores();
  // Shown while the high scores are still closing. The 40 frames before the picture are longer
  // than the test game's FrameDelay of 24, so they are gone by then.
  game.GUI().ShowGuiTrophy(4);
  game.RunFrames(40);
  ASSERT_TRUE(game.Engine().Device->SaveScreenshot("gui_trophy.png"));
}
