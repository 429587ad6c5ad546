#pragma once
// The catalogue of every GUI screen: one builder (Show), closer (Hide) and enabler
// (Enable) per screen, the keyboard routing into the two name edits and the callbacks
// the screens connect to sliders and the profile list.
//
// Nothing is kept here but the style: the state of a screen lives in its sprites, which
// are looked up by name whenever they are needed (a missing one is skipped).
#include <initializer_list>
#include <string>
#include <string_view>

#include "KSEngine.h"
#include "gui/KSBasicGUI.h"

class TKSBasicGuiFrame;
class TKSMemo;

class TKSGuiScreens : public TKSBasicGUI {
 public:
  TKSGuiScreens() = default;

  // Window character and key events, passed on to the enabled name edits.
  void KeyPress(char32_t ch) override;
  void KeyDown(int key, TKSShiftState shift) override;

  // Callbacks connected by the builders.
  void PlaySoundTest();
  void MusicVolumeDrag();          // the slider of "GuiOptions" or "GuiGameplayMenu"
  void SoundVolumeDrag();
  void ProfileListUp();
  void ProfileListDown();
  void ProfileListSelect();
  void ProfileThumbDrag();
  void ProfileThumbRelease();

  // --- menu, options and profile screens ---
  void ShowGuiMenu();
  void HideGuiMenu();
  void EnableGuiMenu(bool enabled);
  void ShowGuiProfiles();
  void HideGuiProfiles();
  void EnableGuiProfiles(bool enabled);
  void ShowGuiExit();
  void HideGuiExit();
  void EnableGuiExit(bool enabled);
  void ShowGuiOptions();
  void HideGuiOptions();
  void EnableGuiOptions(bool enabled);
  void ShowGuiRestart();
  void HideGuiRestart();
  void EnableGuiRestart(bool enabled);
  void ShowGuiOptionsCredits();
  void HideGuiOptionsCredits();
  void EnableGuiOptionsCredits(bool enabled);
  void ShowGuiCredits();
  void HideGuiCredits();
  // okCommand 38 shows the table as it is; any other also enters the current
  // profile's score when it beats an entry.
  void ShowGuiHighScores(int okCommand);
  void HideGuiHighScores();
  void EnableGuiHighScores(bool enabled);
  void ShowGuiMyProfiles();
  void HideGuiMyProfiles();
  void EnableGuiMyProfiles(bool enabled);
  void ShowGuiNewProfileEdit();
  void HideGuiNewProfileEdit();
  void EnableGuiNewProfileEdit(bool enabled);
  void ShowGuiStartProfileEdit();
  void HideGuiStartProfileEdit();
  void EnableGuiStartProfileEdit(bool enabled);
  void ShowGuiNewProfileWrongName();
  void HideGuiNewProfileWrongName();
  void EnableGuiNewProfileWrongName(bool enabled);
  void ShowGuiDeleteProfile();
  void HideGuiDeleteProfile();
  void EnableGuiDeleteProfile(bool enabled);
  void ShowGuiPlay();
  void HideGuiPlay();
  void EnableGuiPlay(bool enabled);
  void ShowGuiNewGame();
  void HideGuiNewGame();
  void EnableGuiNewGame(bool enabled);

  // --- in-game, story and hint screens ---
  void ShowGuiGameStory();
  void HideGuiGameStory();
  void EnableGuiGameStory(bool enabled);
  void ShowGuiGameStory2();
  void HideGuiGameStory2();
  void EnableGuiGameStory2(bool enabled);
  void ShowGuiTutorial();
  void HideGuiTutorial();
  void EnableGuiTutorial(bool enabled);
  void ShowGuiTutorialBonus();
  void HideGuiTutorialBonus();
  void EnableGuiTutorialBonus(bool enabled);
  void ShowGuiGameProgress();
  void HideGuiGameProgress();
  void EnableGuiGameProgress(bool enabled);
  void ShowGuiGameplay();
  void HideGuiGameplay();
  void EnableGuiGameplay(bool enabled);
  void ShowGuiGameplayReady();
  void HideGuiGameplayReady();
  void EnableGuiGameplayReady(bool enabled);
  void ShowGuiGameplayMenu();
  void HideGuiGameplayMenu();
  void EnableGuiGameplayMenu(bool enabled);
  void ShowGuiBackToMainMenu();
  void HideGuiBackToMainMenu();
  void EnableGuiBackToMainMenu(bool enabled);
  void ShowGuiLose();
  void HideGuiLose();
  void EnableGuiLose(bool enabled);
  void ShowGuiGameOver();
  void HideGuiGameOver();
  void EnableGuiGameOver(bool enabled);
  void ShowGuiWin();
  void HideGuiWin();
  void EnableGuiWin(bool enabled);
  void ShowGuiGameEnd();
  void HideGuiGameEnd();
  void EnableGuiGameEnd(bool enabled);
  void ShowGuiHint1();
  void HideGuiHint1();
  void EnableGuiHint1(bool enabled);
  void ShowGuiHint2();
  void HideGuiHint2();
  void EnableGuiHint2(bool enabled);
  void ShowGuiHint3();
  void HideGuiHint3();
  void EnableGuiHint3(bool enabled);
  void ShowGuiHint4();
  void HideGuiHint4();
  void EnableGuiHint4(bool enabled);
  void ShowGuiHint5();
  void HideGuiHint5();
  void EnableGuiHint5(bool enabled);
  void ShowGuiHint6();
  void HideGuiHint6();
  void EnableGuiHint6(bool enabled);
  void ShowGuiHint7();
  void HideGuiHint7();
  void EnableGuiHint7(bool enabled);
  void ShowGuiHint8();
  void HideGuiHint8();
  void EnableGuiHint8(bool enabled);
  // trophy 1..8; any other number gives a notice with empty body lines.
  void ShowGuiTrophy(int trophy);
  void HideGuiTrophy();

 private:
  // The credits dialog of the options and of the game's end: same screen, other names.
  void ShowCreditsScreen(const std::string& screen, const std::string& okCaption, int okCommand);
  void AddCreditLines(TKSMemo& memo) const;
  // The profile name dialog: panel, edit with the example name selected, Done button.
  void ShowNameEntry(const std::string& screen, const std::string& part, const std::string& caption, int z,
                     int okCommand);
  // A story page: the Next bar and the memo of nine translated lines, the profile's
  // name after the first.
  void ShowStoryScreen(const std::string& screen, const std::string& part, int nextCommand,
                       std::initializer_list<std::string> lines);
  // The two volume sliders of the options and of the in-game menu.
  void AddVolumeSliders(TKSBasicGuiFrame& frame, const std::string& prefix);
};

// The engine's GUI as the game's screen catalogue (the game installs it at start-up).
TKSGuiScreens& Screens(const TKSEngine& engine);
// Makes the catalogue the engine owns as its GUI.
TKSOwned<TKSBasicGUI> MakeGuiScreens();
