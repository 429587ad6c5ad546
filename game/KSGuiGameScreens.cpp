// Builders of the screens around play: stories, tutorials, the progress bar, the
// in-game menu and dialogs, the bars after a level, the hints and the trophy notice.
#include <array>
#include <string>
#include <vector>

#include "KSCommandIds.h"
#include "KSEngine.h"
#include "KSUtils.h"
#include "game/KSProfiles.h"
#include "game/KSGuiScreens.h"
#include "gui/KSCheckBox.h"
#include "gui/KSGuiBuild.h"
#include "gui/KSGuiText.h"
#include "gui/KSLabel.h"
#include "gui/KSMemo.h"
#include "kit/KitImages.h"

using namespace KSGuiBuild;

namespace {

// One picture of a hint; its name is not stored, because ShowHint derives it from the position in
// the list.
struct THintPicture {
  std::string Image;
  float X;
  float Y;
  int Z;
};

// The hints fill this by position, so the order of the fields matters: number, form Z, pictures,
// button Z, command. The Z values rise from form to pictures to button, or pictures and button
// share one, as in hints 1 and 2.
struct THintLayout {
  int Number;                           // n of "GuiHint<n>"
  int FormZ;
  std::vector<THintPicture> Pictures;   // named "GuiHint<n>_GuiHint<n>Image<k>", k from 1
  int ButtonZ;
  int Command;
};

// A hint: the hint form with its body lines, the pictures and the OK button.
void ShowHint(const THintLayout& hint, std::initializer_list<std::string> lines) {
  const std::string screen = "GuiHint" + std::to_string(hint.Number);
  // The screen name appears twice in each control name: hint 3 gives "GuiHint3_GuiHint3", followed
  // by "Form", "Image1" or "Button".
  const std::string part = screen + "_" + screen;
  auto& frame = Frame(screen);
  HintForm(frame, part + "Form", Tr("GUI_Hint1 Hint"), hint.FormZ, lines);
  int index = 1;
  // An empty list simply creates no picture, which hint 7 relies on.
  for (const THintPicture& picture : hint.Pictures) {
    Picture(frame, part + "Image" + std::to_string(index++), picture.Image, picture.X, picture.Y, picture.Z);
  }
  // The OK caption comes from hint 1's text key for all hints, as does the form title above. The
  // pointer is placed on the button once it exists.
  PlacePointer(Button(frame, part + "Button", Tr("GUI_Hint1 OK"), CenterX, HintButtonY, hint.ButtonZ, hint.Command));
}

// Both tutorials show the same texts; only the control names and the two commands differ. The OK
// button and the check box report separately, so ticking the box does not by itself send the OK
// command.
void ShowTutorialScreen(const std::string& screen, int okCommand, int checkCommand) {
  auto& frame = Frame(screen);
  Form(frame, screen + "_TutorialPanel", Tr("GUI_Tutorial Tutorial"), "GUI_panel.engine", CenterX, 450.0f, 100,
       {Tr("GUI_Tutorial Text1"), Tr("GUI_Tutorial Text2")});
  auto& ok = Button(frame, screen + "_TutorialOK", Tr("GUI_Tutorial OK"), NoX, BottomBarY, 101, okCommand);
  auto& check = Control<TKSCheckBox>(frame, screen + "_TutorialCheck", YesX, BottomBarY, 101);
  check.Caption = Tr("GUI_Tutorial Don't Show Again");
  check.CaptionRaise = 4;
  check.CaptionShift = 10;
  check.SetChecked(false);
  // The command field is narrowed to eight bits, so the id must lie in 0..255; 300 would turn into
  // 44.
  check.Command = static_cast<std::uint8_t>(checkCommand);
  PlacePointer(ok);
}

// Shared by the lose, game over, win and game end screens, which show nothing here but a bottom
// bar with one button. The pointer goes to that button.
void ShowBarScreen(const std::string& screen, const std::string& panelName, const std::string& buttonName,
                   const std::string& caption, int command) {
  auto& frame = Frame(screen);
  PlacePointer(BottomBar(frame, panelName, buttonName, caption, command));
}

// The notice's two body lines of trophy 1..8; both empty for any other number.
std::array<std::string, 2> TrophyLines(int trophy) {
  // The space at the end of each key is part of the key. Trimming it would ask for a different
  // text.
  switch (trophy) {
    case 1: return {Tr("GUI_Trophy1 Text1 "), Tr("GUI_Trophy1 Text2 ")};
    case 2: return {Tr("GUI_Trophy2 Text1 "), Tr("GUI_Trophy2 Text2 ")};
    case 3: return {Tr("GUI_Trophy3 Text1 "), Tr("GUI_Trophy3 Text2 ")};
    case 4: return {Tr("GUI_Trophy4 Text1 "), Tr("GUI_Trophy4 Text2 ")};
    case 5: return {Tr("GUI_Trophy5 Text1 "), Tr("GUI_Trophy5 Text2 ")};
    case 6: return {Tr("GUI_Trophy6 Text1 "), Tr("GUI_Trophy6 Text2 ")};
    case 7: return {Tr("GUI_Trophy7 Text1 "), Tr("GUI_Trophy7 Text2 ")};
    case 8: return {Tr("GUI_Trophy8 Text1 "), Tr("GUI_Trophy8 Text2 ")};
    default: return {};
  }
}

}  // namespace

// Builds a page from any number of lines. The first is joined with the player's name, the last is
// set apart by a blank line, and those between are added as they are. The nine lines of a story
// become eleven in the memo, counting the two blanks.
void TKSGuiScreens::ShowStoryScreen(const std::string& screen, const std::string& part, int nextCommand,
                                  std::initializer_list<std::string> lines) {
  auto& frame = Frame(screen);
  auto& next = BottomBar(frame, screen + "_" + part + "NextPanel", screen + "_" + part + "Next",
                         Tr("GUI_GameStory Next"), nextCommand);
  // A plain page: lines from x 100, all the same colour, no growing in.
  auto& memo = Control<TKSMemo>(frame, screen + "_" + part + "Memo", 100.0f, 250.0f, 100);
  memo.LineSpacing = 0;
  memo.ViewHeight = 500;
  memo.Scrolling = false;
  memo.CenterLines = false;
  memo.PopIn = false;
  const TProfile* profile = CurrentProfile(*Engine);
  // With no current profile the name stays empty, and the page is still built.
  const std::string name = profile ? profile->Name : std::string();
  const int font = Engine->SmallFont;
  int index = 0;
  for (const std::string& line : lines) {
    // The first line is tested before the last, so a list of one line takes this branch and gets
    // no second blank line before a closing line.
    if (index == 0) {
      memo.AddLine(line + " " + name + "!", NormalColor, font);
      memo.AddLine("", NormalColor, font);
    } else if (index == static_cast<int>(lines.size()) - 1) {
      memo.AddLine("", NormalColor, font);
      memo.AddLine(line, NormalColor, font);
    } else {
      memo.AddLine(line, NormalColor, font);
    }
    ++index;
  }
  // Called after the options are set and all lines are added, so that the layout covers the whole
  // text.
  memo.Layout();
  PlacePointer(next);
}

void TKSGuiScreens::ShowGuiGameStory() {
  ShowStoryScreen("GuiGameStory", "GameStory", CmdCloseStory,
                  {Tr("GameStory Text1"), Tr("GameStory Text2"), Tr("GameStory Text3"), Tr("GameStory Text4"),
                   Tr("GameStory Text5"), Tr("GameStory Text6"), Tr("GameStory Text7"), Tr("GameStory Text8"),
                   Tr("GameStory Text9")});
}

void TKSGuiScreens::ShowGuiGameStory2() {
  ShowStoryScreen("GuiGameStory2", "GameStory2", CmdCloseStory2,
                  {Tr("GameStory2 Text1"), Tr("GameStory2 Text2"), Tr("GameStory2 Text3"), Tr("GameStory2 Text4"),
                   Tr("GameStory2 Text5"), Tr("GameStory2 Text6"), Tr("GameStory2 Text7"), Tr("GameStory2 Text8"),
                   Tr("GameStory2 Text9")});
}

void TKSGuiScreens::ShowGuiTutorial() { ShowTutorialScreen("GuiTutorial", CmdCloseTutorial, CmdTutorialCheck); }

void TKSGuiScreens::ShowGuiTutorialBonus() { ShowTutorialScreen("GuiTutorialBonus", CmdCloseTutorialBonus, CmdTutorialBonusCheck); }

void TKSGuiScreens::ShowGuiGameProgress() {
  auto& frame = Frame("GuiGameProgress");
  // The three cells are centred on the middle one: 143 and 657 both lie 257 pixels from 400. The
  // pointer goes to Continue, the middle cell, which is why only that one is kept in a variable.
  MenuBarCell(frame, "GuiGameProgress_GameProgressMainMenuPanel", "GuiGameProgress_GameProgressMainMenu",
              Tr("GUI_GameProgress Back To Main Menu"), 143.0f, CmdLeaveMapToMenu);
  auto& next = MenuBarCell(frame, "GuiGameProgress_GameProgressPanel", "GuiGameProgress_GameProgressContinue",
                           Tr("GUI_GameProgress Continue"), 400.0f, CmdLeaveMapToStep);
  MenuBarCell(frame, "GuiGameProgress_GameProgressHighScoresPanel", "GuiGameProgress_GameProgressHighScores",
              Tr("GUI_GameProgress HighScores"), 657.0f, CmdShowMapHighScores);
  // The journey has two halves: out to step 49, back from step 50.
  const TProfile* profile = CurrentProfile(*Engine);
  // Progress 49 still gives "1/2" and 50 gives "2/2". With no profile the first half is shown.
  const bool secondHalf = profile && profile->Progress >= 50;
  auto& label = Control<TKSLabel>(frame, "GuiGameProgress_GameProgressLabel", 0.0f, 460.0f, 39);
  label.Caption = Tr("GameProgress Path:") + (secondHalf ? " 2/2" : " 1/2");
  label.Centered = false;
  // Keeps the right edge of the text at X 775 whatever the translation's length: a text 120 wide
  // starts at 655. The caption must be set before it is measured, and centring must be off for X
  // to be the left edge.
  label.SetX(775.0f - GuiTextWidth(label.FontIndex, label.Caption, 1.0f));
  PlacePointer(next);
}

void TKSGuiScreens::ShowGuiGameplay() {
  auto& frame = Frame("GuiGameplay");
  auto& menu = Button(frame, "GuiGameplay_GameplayButtonMenu", Tr("GUI_Gameplay Menu"), 667.0f, 42.0f, 100, CmdPause);
  // All four button states get the same picture, so the button does not change its image when
  // hovered, pressed or disabled. The sprite's own image is then set to match, as it is separate
  // from these fields.
  menu.ImageNormal = menu.ImageDisabled = menu.ImagePressed = menu.ImageHover = "GUI_gameplaybutton.engine";
  menu.SetImageName("GUI_gameplaybutton.engine");
  menu.FontIndex = Engine->SmallFont;
}

// The pause text shown with a Go button, whose command is CmdReady. The form uses the small form
// picture and has five body lines.
void TKSGuiScreens::ShowGuiGameplayReady() {
  auto& frame = Frame("GuiGameplayReady");
  DialogForm(frame, "GuiGameplayReady_GameplayReadyForm", Tr("GUI_GameplayReady Pause"), "GUI_smallform.engine",
             {Tr("GUI_GameplayReady Pause Text1"), Tr("GUI_GameplayReady Pause Text2"),
              Tr("GUI_GameplayReady Pause Text3"), Tr("GUI_GameplayReady Pause Text4"),
              Tr("GUI_GameplayReady Pause Text5")});
  PlacePointer(Button(frame, "GuiGameplayReady_GameplayReadyButton", Tr("GUI_GameplayReady Go"), CenterX,
                      HintButtonY, 101, CmdReady));
}

// Combines the volume sliders, the way to the main menu and the way back into the game. Leaving
// only asks first, through CmdAskBackToMenu; the pointer starts on the button that resumes play.
void TKSGuiScreens::ShowGuiGameplayMenu() {
  auto& frame = Frame("GuiGameplayMenu");
  DialogForm(frame, "GuiGameplayMenu_GameplayMenuForm", Tr("GUI_Gameplay Menu"));
  AddVolumeSliders(frame, "GuiGameplayMenu_GameplayMenu");
  Button(frame, "GuiGameplayMenu_GameplayMenuBackToMenu", Tr("GUI_GameplayMenu Back To Main Menu"), CenterX, 380.0f,
         101, CmdAskBackToMenu);
  auto& back = Button(frame, "GuiGameplayMenu_GameplayMenuBackToGame", Tr("GUI_GameplayMenu Back To Game"), CenterX,
                      OkY, 101, CmdResume);
  // Its Z of 202 is well above the buttons' 101. The two text lines are followed by a blank one,
  // so the layout counts three lines.
  auto& memo = Control<TKSMemo>(frame, "GuiGameplayMenu_GameplayMenuMemo", CenterX, CenterY, 202);
  memo.LineSpacing = 0;
  memo.ViewHeight = 250;
  memo.Scrolling = false;
  memo.AddLine(Tr("GUI_GameplayMenu Memo1"), NormalColor, Engine->SmallFont);
  memo.AddLine(Tr("GUI_GameplayMenu Memo2"), NormalColor, Engine->SmallFont);
  memo.AddLine("", NormalColor, Engine->SmallFont);
  memo.Layout();
  PlacePointer(back);
}

// The question behind CmdAskBackToMenu's button. The dialog itself is built by ConfirmDialog,
// which receives both captions and both commands.
void TKSGuiScreens::ShowGuiBackToMainMenu() {
  ConfirmDialog("GuiBackToMainMenu", Tr("GUI_BackToMainMenu BackToMainMenu"),
                {Tr("GUI_BackToMainMenu Text1"), Tr("GUI_BackToMainMenu Text2")}, Tr("GUI_BackToMainMenu Yes"), 49,
                Tr("GUI_BackToMainMenu No"), CmdCancelBackToMenu);
}

void TKSGuiScreens::ShowGuiLose() {
  ShowBarScreen("GuiLose", "GuiLose_LoseContinuePanel", "GuiLose_LoseContinue", Tr("GUI_Lose Continue"), CmdLevelLost);
}

void TKSGuiScreens::ShowGuiGameOver() {
  ShowBarScreen("GuiGameOver", "GuiGameOver_GameOverPanel", "GuiGameOver_GameOverBackToMenu",
                Tr("GUI_GameOver Back To Menu"), CmdLeaveGameOver);
}

void TKSGuiScreens::ShowGuiWin() {
  ShowBarScreen("GuiWin", "GuiWin_WinPanel", "GuiWin_WinContinue", Tr("GUI_Win Continue"), CmdLevelWon);
}

void TKSGuiScreens::ShowGuiGameEnd() {
  ShowBarScreen("GuiGameEnd", "GuiGameEnd_GameEndPanel", "GuiGameEnd_GameEndContinue", Tr("GUI_GameEnd Continue"),
                55);
}

void TKSGuiScreens::ShowGuiHint1() {
  // The three pictures form a small triangle: one at the top in the middle, and two 20 pixels
  // lower, 30 to each side.
  ShowHint({1, 100,
            {{"kamien.level", 400.0f, 310.0f, 101}, {"kamien.level", 370.0f, 330.0f, 101},
             {"kamien.level", 430.0f, 330.0f, 101}},
            101, CmdCloseHint1},
           {Tr("GUI_Hint1 Text1"), Tr("GUI_Hint1 Text2"), Tr("GUI_Hint1 Text3")});
}

void TKSGuiScreens::ShowGuiHint2() {
  // Hints 2 to 5 count their commands from CmdCloseHint1, so hint n uses CmdCloseHint1 + n - 1.
  // Those ids must stay consecutive; inserting another id between them would shift what these
  // buttons send.
  ShowHint({2, 100, {{"stone.level", 400.0f, 300.0f, 101}}, 101, CmdCloseHint1 + 1}, {Tr("GUI_Hint2 Text1")});
}

void TKSGuiScreens::ShowGuiHint3() {
  ShowHint({3, 101, {{"hint3.level", 400.0f, 330.0f, 102}}, 103, CmdCloseHint1 + 2},
           {Tr("GUI_Hint3 Text1"), Tr("GUI_Hint3 Text2"), Tr("GUI_Hint3 Text3"), Tr("GUI_Hint3 Text4")});
}

void TKSGuiScreens::ShowGuiHint4() {
  ShowHint({4, 101,
            {{"toadstool.level", 400.0f, 280.0f, 102}, {"toadstool.level", 360.0f, 310.0f, 102},
             {"toadstool.level", 440.0f, 310.0f, 102}},
            103, CmdCloseHint1 + 3},
           {Tr("GUI_Hint4 Text1")});
}

void TKSGuiScreens::ShowGuiHint5() {
  ShowHint({5, 101, {{"pitch.level", 400.0f, 300.0f, 102}}, 103, CmdCloseHint1 + 4}, {Tr("GUI_Hint5 Text1")});
}

void TKSGuiScreens::ShowGuiHint6() {
  ShowHint({6, 101,
            {{"kamien.level", 400.0f, 280.0f, 102}, {"moneta.level", 360.0f, 290.0f, 102},
             {"moneta2.level", 440.0f, 290.0f, 102}, {"kufer.level", 400.0f, 330.0f, 102}},
            103, CmdCloseHint6},
           {Tr("GUI_Hint6 Text1"), Tr("GUI_Hint6 Text2")});
}

void TKSGuiScreens::ShowGuiHint7() {
  // A hint of text alone. It closes with its own command instead of one counted from hint 1.
  ShowHint({7, 101, {}, 103, CmdCloseCreditsHint},
           {Tr("GUI_Hint7 Text1"), Tr("GUI_Hint7 Text2"), Tr("GUI_Hint7 Text3"), Tr("GUI_Hint7 Text4")});
}

void TKSGuiScreens::ShowGuiHint8() {
  ShowHint({8, 101, {{"horseshoe.level", 400.0f, 320.0f, 102}}, 103, CmdCloseHint8},
           {Tr("GUI_Hint8 Text1"), Tr("GUI_Hint8 Text2"), Tr("GUI_Hint8 Text3")});
}

void TKSGuiScreens::ShowGuiTrophy(int trophy) {
  auto& frame = Frame("GuiTrophy");
  const auto lines = TrophyLines(trophy);
  // The form always gets two body lines; for a number outside 1..8 both are empty strings.
  HintForm(frame, "GuiTrophy_GuiTrophyForm", Tr("GUI_Trophy Hint"), 101, {lines[0], lines[1]});
  Picture(frame, "GuiTrophy_GuiTrophyImage1", "coinback.trophy", CenterX, 310.0f, 102);
  // Only trophies 1..8 have a coin; another number shows the empty back alone.
  const std::string coin = "coin" + std::to_string(trophy) + ".trophy";
  // Asks the image list itself instead of checking the number, so a missing coin picture or a
  // missing image list also leads to "nil.engine".
  const bool hasCoin = Engine->Images && Engine->Images->Find(coin);
  // The second picture is created either way, one Z above the back, so the screen always has the
  // same controls.
  Picture(frame, "GuiTrophy_GuiTrophyImage2", hasCoin ? coin : "nil.engine", CenterX, 310.0f, 103);
  PlacePointer(Button(frame, "GuiTrophy_GuiTrophyButton", Tr("GUI_Hint1 OK"), CenterX, HintButtonY, 103, CmdRecordTrophy));
}
