/*
 * Routes keyboard input and control events to the controls of whichever screen is up, and closes
 * or enables screens by name. A builder connects a slider or list button to a callback here; when
 * it fires, the callback finds its control again by name, reads it and passes the value to the
 * sound engine or the profiles. Because the link between builder and callback is only a string,
 * the names used here must match those given by the builders. The last two functions create the
 * catalogue and give typed access to it through the engine.
 */
#include "game/KSGuiScreens.h"

#include "KSEngine.h"
#include "KSUtils.h"
#include "game/KSProfiles.h"
#include "gui/KSBasicGuiFrame.h"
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

// Shared by the five profile list callbacks below, which all reach the list through this name.
constexpr std::string_view ProfileList = "GuiMyProfiles_MyProfilesListBox";

// Runs the action on each name edit that exists and is enabled. The enabled test keeps keys away
// from a dialog that is closed but still fading out. The edits do not exclude each other: if both
// were enabled, both would get the key.
template <typename Action>
void ForEachEnabledNameEdit(Action action) {
  for (std::string_view name : NameEdits) {
    TKSEdit* edit = Find<TKSEdit>(name);
    if (edit && edit->Enabled) action(*edit);
  }
}

// The slider of whichever volume screen is up: the options or the in-game menu.
TKSTrackBar* VolumeSlider(std::string_view optionsName, std::string_view gameplayName) {
  // The options slider is preferred, and the in-game one is looked up only when the first is
  // absent. The result is null when neither screen is up, so callers must test it.
  if (TKSTrackBar* slider = Find<TKSTrackBar>(optionsName)) return slider;
  return Find<TKSTrackBar>(gameplayName);
}

}  // namespace

// Text arrives here as characters, while KeyDown gets key codes. No shift state comes with a
// character, so the Alt test exists only in KeyDown.
void TKSGuiScreens::KeyPress(char32_t ch) {
  ForEachEnabledNameEdit([ch](TKSEdit& edit) { edit.InputChar(ch); });
}

void TKSGuiScreens::KeyDown(int key, TKSShiftState shift) {
  // Alt combinations belong to the window (menus, switching), not to the text.
  if (shift.Alt) return;
  ForEachEnabledNameEdit([key, shift](TKSEdit& edit) { edit.InputKey(key, shift); });
}

// Gives the volume sliders something to be heard by, and doubles as the click of the profile
// list's arrows and thumb.
void TKSGuiScreens::PlaySoundTest() { GuiPlaySound("gui_soundtest.wav"); }

// The slider position is handed over unscaled, and AddVolumeSliders uses the stored volume
// unscaled as the starting position. Both directions must keep the same scale, or the slider would
// jump when the screen is next opened.
void TKSGuiScreens::MusicVolumeDrag() {
  TKSTrackBar* slider =
      VolumeSlider("GuiOptions_OptionsTrackBarMusic", "GuiGameplayMenu_GameplayMenuTrackBarMusic");
  // The sound engine may be absent; the slider then still moves but sets nothing.
  if (slider && Engine->SoundEngine) Engine->SoundEngine->SetMusicVolume(slider->GetPosition());
}

// Works like MusicVolumeDrag, but for the effects volume, which is separate from the music.
void TKSGuiScreens::SoundVolumeDrag() {
  TKSTrackBar* slider =
      VolumeSlider("GuiOptions_OptionsTrackBarSound", "GuiGameplayMenu_GameplayMenuTrackBarSound");
  if (slider && Engine->SoundEngine) Engine->SoundEngine->SetFxVolume(slider->GetPosition());
}

// The click is heard even if the list is not found, since the sound does not depend on the lookup.
void TKSGuiScreens::ProfileListUp() {
  if (TKSListBox* list = Find<TKSListBox>(ProfileList)) list->ScrollUp();
  PlaySoundTest();
}

void TKSGuiScreens::ProfileListDown() {
  if (TKSListBox* list = Find<TKSListBox>(ProfileList)) list->ScrollDown();
  PlaySoundTest();
}

void TKSGuiScreens::ProfileListSelect() {
  TKSListBox* list = Find<TKSListBox>(ProfileList);
  TKSProfiles* profiles = Engine ? GameProfiles(*Engine) : nullptr;
  // The choice takes effect as soon as a row is picked, not when the dialog is closed with its
  // Done button.
  if (list && profiles) profiles->ActualProfile = list->ItemIndex;
}

// This stays silent because a drag can report many times; the sound is left to
// ProfileThumbRelease.
void TKSGuiScreens::ProfileThumbDrag() {
  if (TKSListBox* list = Find<TKSListBox>(ProfileList)) list->ThumbDragged();
}

// While dragging, the list is told about the thumb; on release the direction turns round and the
// list updates the thumb.
void TKSGuiScreens::ProfileThumbRelease() {
  if (TKSListBox* list = Find<TKSListBox>(ProfileList)) list->UpdateThumb();
  PlaySoundTest();
}

// The prefix must be one that the drag callbacks know: "GuiOptions_Options" or
// "GuiGameplayMenu_GameplayMenu". They look for exactly that text followed by "TrackBarMusic" or
// "TrackBarSound".
void TKSGuiScreens::AddVolumeSliders(TKSBasicGuiFrame& frame, const std::string& prefix) {
  // A borrowed pointer, used only to read the starting volumes; the engine keeps ownership. It is
  // not captured by the handlers, which ask the engine again on each drag. Without a sound engine
  // both sliders start at 0.
  const TKSSoundEngine* sound = Engine->SoundEngine.get();
  // The namespace is spelled out because the VolumeSlider in this file is a different function: it
  // finds an existing slider, while this one builds a new one.
  KSGuiBuild::VolumeSlider(frame, prefix + "TrackBarMusic", Tr("GUI_Options Music:"), 195.0f,
                           sound ? sound->MusicVolume : 0, [this] { MusicVolumeDrag(); }, [this] { PlaySoundTest(); });
  KSGuiBuild::VolumeSlider(frame, prefix + "TrackBarSound", Tr("GUI_Options Sound:"), 245.0f,
                           sound ? sound->FxVolume : 0, [this] { SoundVolumeDrag(); }, [this] { PlaySoundTest(); });
}

// Closers and enablers: every screen fades out and is disabled at once the same way.

void TKSGuiScreens::HideGuiMenu() { CloseScreen("GuiMenu"); }
// In all these pairs the string must be the one the builder gave to its frame, so a screen is
// renamed in its builder, closer and enabler together.
void TKSGuiScreens::EnableGuiMenu(bool enabled) { EnableScreen("GuiMenu", enabled); }
void TKSGuiScreens::HideGuiProfiles() { CloseScreen("GuiProfiles"); }
void TKSGuiScreens::EnableGuiProfiles(bool enabled) { EnableScreen("GuiProfiles", enabled); }
void TKSGuiScreens::HideGuiExit() { CloseScreen("GuiExit"); }
void TKSGuiScreens::EnableGuiExit(bool enabled) { EnableScreen("GuiExit", enabled); }
void TKSGuiScreens::HideGuiOptions() { CloseScreen("GuiOptions"); }
void TKSGuiScreens::EnableGuiOptions(bool enabled) { EnableScreen("GuiOptions", enabled); }
void TKSGuiScreens::HideGuiRestart() { CloseScreen("GuiRestart"); }
void TKSGuiScreens::EnableGuiRestart(bool enabled) { EnableScreen("GuiRestart", enabled); }
void TKSGuiScreens::HideGuiOptionsCredits() { CloseScreen("GuiOptionsCredits"); }
void TKSGuiScreens::EnableGuiOptionsCredits(bool enabled) { EnableScreen("GuiOptionsCredits", enabled); }
// The credits shown outside the options have a closer but no enabler.
void TKSGuiScreens::HideGuiCredits() { CloseScreen("GuiCredits"); }
void TKSGuiScreens::HideGuiHighScores() { CloseScreen("GuiHighScores"); }
void TKSGuiScreens::EnableGuiHighScores(bool enabled) { EnableScreen("GuiHighScores", enabled); }
void TKSGuiScreens::HideGuiMyProfiles() { CloseScreen("GuiMyProfiles"); }
void TKSGuiScreens::EnableGuiMyProfiles(bool enabled) { EnableScreen("GuiMyProfiles", enabled); }
void TKSGuiScreens::HideGuiNewProfileEdit() { CloseScreen("GuiNewProfileEdit"); }
// For the two name dialogs the enabled state also matters to the keyboard, because
// ForEachEnabledNameEdit skips an edit that is not enabled.
void TKSGuiScreens::EnableGuiNewProfileEdit(bool enabled) { EnableScreen("GuiNewProfileEdit", enabled); }
void TKSGuiScreens::HideGuiStartProfileEdit() { CloseScreen("GuiStartProfileEdit"); }
void TKSGuiScreens::EnableGuiStartProfileEdit(bool enabled) { EnableScreen("GuiStartProfileEdit", enabled); }
void TKSGuiScreens::HideGuiNewProfileWrongName() { CloseScreen("GuiNewProfileWrongName"); }
void TKSGuiScreens::EnableGuiNewProfileWrongName(bool enabled) { EnableScreen("GuiNewProfileWrongName", enabled); }
void TKSGuiScreens::HideGuiDeleteProfile() { CloseScreen("GuiDeleteProfile"); }
void TKSGuiScreens::EnableGuiDeleteProfile(bool enabled) { EnableScreen("GuiDeleteProfile", enabled); }
void TKSGuiScreens::HideGuiPlay() { CloseScreen("GuiPlay"); }
void TKSGuiScreens::EnableGuiPlay(bool enabled) { EnableScreen("GuiPlay", enabled); }
void TKSGuiScreens::HideGuiNewGame() { CloseScreen("GuiNewGame"); }
void TKSGuiScreens::EnableGuiNewGame(bool enabled) { EnableScreen("GuiNewGame", enabled); }
void TKSGuiScreens::HideGuiGameStory() { CloseScreen("GuiGameStory"); }
void TKSGuiScreens::EnableGuiGameStory(bool enabled) { EnableScreen("GuiGameStory", enabled); }
void TKSGuiScreens::HideGuiGameStory2() { CloseScreen("GuiGameStory2"); }
void TKSGuiScreens::EnableGuiGameStory2(bool enabled) { EnableScreen("GuiGameStory2", enabled); }
void TKSGuiScreens::HideGuiTutorial() { CloseScreen("GuiTutorial"); }
void TKSGuiScreens::EnableGuiTutorial(bool enabled) { EnableScreen("GuiTutorial", enabled); }
void TKSGuiScreens::HideGuiTutorialBonus() { CloseScreen("GuiTutorialBonus"); }
void TKSGuiScreens::EnableGuiTutorialBonus(bool enabled) { EnableScreen("GuiTutorialBonus", enabled); }
void TKSGuiScreens::HideGuiGameProgress() { CloseScreen("GuiGameProgress"); }
void TKSGuiScreens::EnableGuiGameProgress(bool enabled) { EnableScreen("GuiGameProgress", enabled); }
void TKSGuiScreens::HideGuiGameplay() { CloseScreen("GuiGameplay"); }
void TKSGuiScreens::EnableGuiGameplay(bool enabled) { EnableScreen("GuiGameplay", enabled); }
void TKSGuiScreens::HideGuiGameplayReady() { CloseScreen("GuiGameplayReady"); }
void TKSGuiScreens::EnableGuiGameplayReady(bool enabled) { EnableScreen("GuiGameplayReady", enabled); }
// This screen name is also the start of the in-game slider names in MusicVolumeDrag and
// SoundVolumeDrag; renaming it means changing those strings too.
void TKSGuiScreens::HideGuiGameplayMenu() { CloseScreen("GuiGameplayMenu"); }
void TKSGuiScreens::EnableGuiGameplayMenu(bool enabled) { EnableScreen("GuiGameplayMenu", enabled); }
void TKSGuiScreens::HideGuiBackToMainMenu() { CloseScreen("GuiBackToMainMenu"); }
void TKSGuiScreens::EnableGuiBackToMainMenu(bool enabled) { EnableScreen("GuiBackToMainMenu", enabled); }
void TKSGuiScreens::HideGuiLose() { CloseScreen("GuiLose"); }
void TKSGuiScreens::EnableGuiLose(bool enabled) { EnableScreen("GuiLose", enabled); }
void TKSGuiScreens::HideGuiGameOver() { CloseScreen("GuiGameOver"); }
void TKSGuiScreens::EnableGuiGameOver(bool enabled) { EnableScreen("GuiGameOver", enabled); }
void TKSGuiScreens::HideGuiWin() { CloseScreen("GuiWin"); }
void TKSGuiScreens::EnableGuiWin(bool enabled) { EnableScreen("GuiWin", enabled); }
void TKSGuiScreens::HideGuiGameEnd() { CloseScreen("GuiGameEnd"); }
void TKSGuiScreens::EnableGuiGameEnd(bool enabled) { EnableScreen("GuiGameEnd", enabled); }
void TKSGuiScreens::HideGuiHint1() { CloseScreen("GuiHint1"); }
void TKSGuiScreens::EnableGuiHint1(bool enabled) { EnableScreen("GuiHint1", enabled); }
void TKSGuiScreens::HideGuiHint2() { CloseScreen("GuiHint2"); }
void TKSGuiScreens::EnableGuiHint2(bool enabled) { EnableScreen("GuiHint2", enabled); }
void TKSGuiScreens::HideGuiHint3() { CloseScreen("GuiHint3"); }
void TKSGuiScreens::EnableGuiHint3(bool enabled) { EnableScreen("GuiHint3", enabled); }
void TKSGuiScreens::HideGuiHint4() { CloseScreen("GuiHint4"); }
void TKSGuiScreens::EnableGuiHint4(bool enabled) { EnableScreen("GuiHint4", enabled); }
void TKSGuiScreens::HideGuiHint5() { CloseScreen("GuiHint5"); }
void TKSGuiScreens::EnableGuiHint5(bool enabled) { EnableScreen("GuiHint5", enabled); }
void TKSGuiScreens::HideGuiHint6() { CloseScreen("GuiHint6"); }
void TKSGuiScreens::EnableGuiHint6(bool enabled) { EnableScreen("GuiHint6", enabled); }
void TKSGuiScreens::HideGuiHint7() { CloseScreen("GuiHint7"); }
void TKSGuiScreens::EnableGuiHint7(bool enabled) { EnableScreen("GuiHint7", enabled); }
void TKSGuiScreens::HideGuiHint8() { CloseScreen("GuiHint8"); }
void TKSGuiScreens::EnableGuiHint8(bool enabled) { EnableScreen("GuiHint8", enabled); }
// One name serves every trophy number given to ShowGuiTrophy, so closing needs no number. This
// screen has no enabler.
void TKSGuiScreens::HideGuiTrophy() { CloseScreen("GuiTrophy"); }

// The cast is not checked at run time: engine.GUI must already be set and must hold the object
// made by MakeGuiScreens, as any other GUI type here would be undefined behaviour. A const engine
// still gives a modifiable catalogue.
TKSGuiScreens& Screens(const TKSEngine& engine) { return static_cast<TKSGuiScreens&>(*engine.GUI); }

// Builds the derived catalogue but returns it as an owner of the base type, which is what Screens
// relies on when it casts back. Ownership passes to the caller.
TKSOwned<TKSBasicGUI> MakeGuiScreens() { return MakeOwnedAs<TKSBasicGUI, TKSGuiScreens>(); }
