#include "gui/KSBasicGUI.h"

#include "KSEngine.h"
#include "KSUtils.h"
#include "game/KSProfiles.h"
#include "gui/KSEdit.h"
#include "gui/KSGuiBuild.h"
#include "gui/KSListBox.h"
#include "gui/KSTrackBar.h"
#include "sound/KSSoundEngine.h"

using KSGuiBuild::Find;

namespace {

// The two name edits that take the keyboard, in the order they get it.
constexpr std::string_view NameEdits[] = {"GuiStartProfileEdit_StartProfileEditEdit",
                                          "GuiNewProfileEdit_NewProfileEditEdit"};

constexpr std::string_view ProfileList = "GuiMyProfiles_MyProfilesListBox";

template <typename Action>
void ForEachEnabledNameEdit(Action action) {
  for (std::string_view name : NameEdits) {
    TKSEdit* edit = Find<TKSEdit>(name);
    if (edit && edit->Enabled) action(*edit);
  }
}

// The slider of whichever volume screen is up: the options or the in-game menu.
TKSTrackBar* VolumeSlider(std::string_view optionsName, std::string_view gameplayName) {
  if (TKSTrackBar* slider = Find<TKSTrackBar>(optionsName)) return slider;
  return Find<TKSTrackBar>(gameplayName);
}

}  // namespace

void TKSBasicGUI::HideScreen(std::string_view name) {
  TKSBasicGuiFrame* frame = Find<TKSBasicGuiFrame>(name);
  if (!frame) return;
  frame->FadeOutChildren(1);
  frame->Closing = 1;
}

void TKSBasicGUI::EnableScreen(std::string_view name, bool enabled) {
  TKSBasicGuiFrame* frame = Find<TKSBasicGuiFrame>(name);
  if (!frame) return;
  if (enabled) {
    frame->EnablePending = 1;
  } else {
    frame->SetChildrenEnabled(false);
  }
}

void TKSBasicGUI::KeyPress(char32_t ch) {
  ForEachEnabledNameEdit([ch](TKSEdit& edit) { edit.InputChar(ch); });
}

void TKSBasicGUI::KeyDown(int key, TKSShiftState shift) {
  // Alt combinations belong to the window (menus, switching), not to the text.
  if (shift.Alt) return;
  ForEachEnabledNameEdit([key, shift](TKSEdit& edit) { edit.InputKey(key, shift); });
}

void TKSBasicGUI::PlaySoundTest() { GuiPlaySound("gui_soundtest.wav"); }

void TKSBasicGUI::MusicVolumeDrag() {
  TKSTrackBar* slider =
      VolumeSlider("GuiOptions_OptionsTrackBarMusic", "GuiGameplayMenu_GameplayMenuTrackBarMusic");
  if (slider && Engine->SoundEngine) Engine->SoundEngine->SetMusicVolume(slider->GetPosition());
}

void TKSBasicGUI::SoundVolumeDrag() {
  TKSTrackBar* slider =
      VolumeSlider("GuiOptions_OptionsTrackBarSound", "GuiGameplayMenu_GameplayMenuTrackBarSound");
  if (slider && Engine->SoundEngine) Engine->SoundEngine->SetFxVolume(slider->GetPosition());
}

void TKSBasicGUI::ProfileListUp() {
  if (TKSListBox* list = Find<TKSListBox>(ProfileList)) list->ScrollUp();
  PlaySoundTest();
}

void TKSBasicGUI::ProfileListDown() {
  if (TKSListBox* list = Find<TKSListBox>(ProfileList)) list->ScrollDown();
  PlaySoundTest();
}

void TKSBasicGUI::ProfileListSelect() {
  TKSListBox* list = Find<TKSListBox>(ProfileList);
  if (list && Engine->Profiles) Engine->Profiles->ActualProfile = list->ItemIndex;
}

void TKSBasicGUI::ProfileThumbDrag() {
  if (TKSListBox* list = Find<TKSListBox>(ProfileList)) list->ThumbDragged();
}

void TKSBasicGUI::ProfileThumbRelease() {
  if (TKSListBox* list = Find<TKSListBox>(ProfileList)) list->UpdateThumb();
  PlaySoundTest();
}

void TKSBasicGUI::AddVolumeSliders(TKSBasicGuiFrame& frame, const std::string& prefix) {
  const TKSSoundEngine* sound = Engine->SoundEngine.get();
  KSGuiBuild::VolumeSlider(frame, prefix + "TrackBarMusic", Tr("GUI_Options Music:"), 195.0f,
                           sound ? sound->MusicVolume : 0, [this] { MusicVolumeDrag(); }, [this] { PlaySoundTest(); });
  KSGuiBuild::VolumeSlider(frame, prefix + "TrackBarSound", Tr("GUI_Options Sound:"), 245.0f,
                           sound ? sound->FxVolume : 0, [this] { SoundVolumeDrag(); }, [this] { PlaySoundTest(); });
}

// Closers and enablers: every screen fades out and is disabled at once the same way.
void TKSBasicGUI::CloseScreen(std::string_view name) {
  HideScreen(name);
  EnableScreen(name, false);
}

void TKSBasicGUI::HideGuiMenu() { CloseScreen("GuiMenu"); }
void TKSBasicGUI::EnableGuiMenu(bool enabled) { EnableScreen("GuiMenu", enabled); }
void TKSBasicGUI::HideGuiProfiles() { CloseScreen("GuiProfiles"); }
void TKSBasicGUI::EnableGuiProfiles(bool enabled) { EnableScreen("GuiProfiles", enabled); }
void TKSBasicGUI::HideGuiExit() { CloseScreen("GuiExit"); }
void TKSBasicGUI::EnableGuiExit(bool enabled) { EnableScreen("GuiExit", enabled); }
void TKSBasicGUI::HideGuiOptions() { CloseScreen("GuiOptions"); }
void TKSBasicGUI::EnableGuiOptions(bool enabled) { EnableScreen("GuiOptions", enabled); }
void TKSBasicGUI::HideGuiRestart() { CloseScreen("GuiRestart"); }
void TKSBasicGUI::EnableGuiRestart(bool enabled) { EnableScreen("GuiRestart", enabled); }
void TKSBasicGUI::HideGuiOptionsCredits() { CloseScreen("GuiOptionsCredits"); }
void TKSBasicGUI::EnableGuiOptionsCredits(bool enabled) { EnableScreen("GuiOptionsCredits", enabled); }
void TKSBasicGUI::HideGuiCredits() { CloseScreen("GuiCredits"); }
void TKSBasicGUI::HideGuiHighScores() { CloseScreen("GuiHighScores"); }
void TKSBasicGUI::EnableGuiHighScores(bool enabled) { EnableScreen("GuiHighScores", enabled); }
void TKSBasicGUI::HideGuiMyProfiles() { CloseScreen("GuiMyProfiles"); }
void TKSBasicGUI::EnableGuiMyProfiles(bool enabled) { EnableScreen("GuiMyProfiles", enabled); }
void TKSBasicGUI::HideGuiNewProfileEdit() { CloseScreen("GuiNewProfileEdit"); }
void TKSBasicGUI::EnableGuiNewProfileEdit(bool enabled) { EnableScreen("GuiNewProfileEdit", enabled); }
void TKSBasicGUI::HideGuiStartProfileEdit() { CloseScreen("GuiStartProfileEdit"); }
void TKSBasicGUI::EnableGuiStartProfileEdit(bool enabled) { EnableScreen("GuiStartProfileEdit", enabled); }
void TKSBasicGUI::HideGuiNewProfileWrongName() { CloseScreen("GuiNewProfileWrongName"); }
void TKSBasicGUI::EnableGuiNewProfileWrongName(bool enabled) { EnableScreen("GuiNewProfileWrongName", enabled); }
void TKSBasicGUI::HideGuiDeleteProfile() { CloseScreen("GuiDeleteProfile"); }
void TKSBasicGUI::EnableGuiDeleteProfile(bool enabled) { EnableScreen("GuiDeleteProfile", enabled); }
void TKSBasicGUI::HideGuiPlay() { CloseScreen("GuiPlay"); }
void TKSBasicGUI::EnableGuiPlay(bool enabled) { EnableScreen("GuiPlay", enabled); }
void TKSBasicGUI::HideGuiNewGame() { CloseScreen("GuiNewGame"); }
void TKSBasicGUI::EnableGuiNewGame(bool enabled) { EnableScreen("GuiNewGame", enabled); }
void TKSBasicGUI::HideGuiGameStory() { CloseScreen("GuiGameStory"); }
void TKSBasicGUI::EnableGuiGameStory(bool enabled) { EnableScreen("GuiGameStory", enabled); }
void TKSBasicGUI::HideGuiGameStory2() { CloseScreen("GuiGameStory2"); }
void TKSBasicGUI::EnableGuiGameStory2(bool enabled) { EnableScreen("GuiGameStory2", enabled); }
void TKSBasicGUI::HideGuiTutorial() { CloseScreen("GuiTutorial"); }
void TKSBasicGUI::EnableGuiTutorial(bool enabled) { EnableScreen("GuiTutorial", enabled); }
void TKSBasicGUI::HideGuiTutorialBonus() { CloseScreen("GuiTutorialBonus"); }
void TKSBasicGUI::EnableGuiTutorialBonus(bool enabled) { EnableScreen("GuiTutorialBonus", enabled); }
void TKSBasicGUI::HideGuiGameProgress() { CloseScreen("GuiGameProgress"); }
void TKSBasicGUI::EnableGuiGameProgress(bool enabled) { EnableScreen("GuiGameProgress", enabled); }
void TKSBasicGUI::HideGuiGameplay() { CloseScreen("GuiGameplay"); }
void TKSBasicGUI::EnableGuiGameplay(bool enabled) { EnableScreen("GuiGameplay", enabled); }
void TKSBasicGUI::HideGuiGameplayReady() { CloseScreen("GuiGameplayReady"); }
void TKSBasicGUI::EnableGuiGameplayReady(bool enabled) { EnableScreen("GuiGameplayReady", enabled); }
void TKSBasicGUI::HideGuiGameplayMenu() { CloseScreen("GuiGameplayMenu"); }
void TKSBasicGUI::EnableGuiGameplayMenu(bool enabled) { EnableScreen("GuiGameplayMenu", enabled); }
void TKSBasicGUI::HideGuiBackToMainMenu() { CloseScreen("GuiBackToMainMenu"); }
void TKSBasicGUI::EnableGuiBackToMainMenu(bool enabled) { EnableScreen("GuiBackToMainMenu", enabled); }
void TKSBasicGUI::HideGuiLose() { CloseScreen("GuiLose"); }
void TKSBasicGUI::EnableGuiLose(bool enabled) { EnableScreen("GuiLose", enabled); }
void TKSBasicGUI::HideGuiGameOver() { CloseScreen("GuiGameOver"); }
void TKSBasicGUI::EnableGuiGameOver(bool enabled) { EnableScreen("GuiGameOver", enabled); }
void TKSBasicGUI::HideGuiWin() { CloseScreen("GuiWin"); }
void TKSBasicGUI::EnableGuiWin(bool enabled) { EnableScreen("GuiWin", enabled); }
void TKSBasicGUI::HideGuiGameEnd() { CloseScreen("GuiGameEnd"); }
void TKSBasicGUI::EnableGuiGameEnd(bool enabled) { EnableScreen("GuiGameEnd", enabled); }
void TKSBasicGUI::HideGuiHint1() { CloseScreen("GuiHint1"); }
void TKSBasicGUI::EnableGuiHint1(bool enabled) { EnableScreen("GuiHint1", enabled); }
void TKSBasicGUI::HideGuiHint2() { CloseScreen("GuiHint2"); }
void TKSBasicGUI::EnableGuiHint2(bool enabled) { EnableScreen("GuiHint2", enabled); }
void TKSBasicGUI::HideGuiHint3() { CloseScreen("GuiHint3"); }
void TKSBasicGUI::EnableGuiHint3(bool enabled) { EnableScreen("GuiHint3", enabled); }
void TKSBasicGUI::HideGuiHint4() { CloseScreen("GuiHint4"); }
void TKSBasicGUI::EnableGuiHint4(bool enabled) { EnableScreen("GuiHint4", enabled); }
void TKSBasicGUI::HideGuiHint5() { CloseScreen("GuiHint5"); }
void TKSBasicGUI::EnableGuiHint5(bool enabled) { EnableScreen("GuiHint5", enabled); }
void TKSBasicGUI::HideGuiHint6() { CloseScreen("GuiHint6"); }
void TKSBasicGUI::EnableGuiHint6(bool enabled) { EnableScreen("GuiHint6", enabled); }
void TKSBasicGUI::HideGuiHint7() { CloseScreen("GuiHint7"); }
void TKSBasicGUI::EnableGuiHint7(bool enabled) { EnableScreen("GuiHint7", enabled); }
void TKSBasicGUI::HideGuiHint8() { CloseScreen("GuiHint8"); }
void TKSBasicGUI::EnableGuiHint8(bool enabled) { EnableScreen("GuiHint8", enabled); }
void TKSBasicGUI::HideGuiTrophy() { CloseScreen("GuiTrophy"); }
