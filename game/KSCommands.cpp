// The command table: every screen change is a command that acts at fixed tick counts
// from its start (sound first, curtains, fades, new scene, curtains opening). The engine
// counts the ticks; this table says what each command does on them.
#include "game/KSCommands.h"

#include <algorithm>
#include <array>
#include <string>

#include "KSCursor.h"
#include "KSEngine.h"
#include "KSFullscreen.h"
#include "KSGameFrame.h"
#include "KSGameScreen.h"
#include "KSLoading.h"
#include "KSLogo.h"
#include "KSSplash.h"
#include "KSUnit1.h"
#include "KSUtils.h"
#include "game/KSAutoplay.h"
#include "game/KSBall.h"
#include "game/KSBonusStatistics.h"
#include "game/KSEffectParts.h"
#include "game/KSGameBonus.h"
#include "game/KSGameEnd.h"
#include "game/KSGameMenu.h"
#include "game/KSGameOver.h"
#include "game/KSGameProgress.h"
#include "game/KSGameStory.h"
#include "game/KSGameStory2.h"
#include "game/KSGameTutorial.h"
#include "game/KSGameTutorialBonus.h"
#include "game/KSGameplay.h"
#include "game/KSJourney.h"
#include "game/KSLevelTypes.h"
#include "game/KSMyPlayer.h"
#include "game/KSStatistics.h"
#include "game/KSProfiles.h"
#include "game/KSGuiScreens.h"
#include "gui/KSCheckBox.h"
#include "gui/KSEdit.h"
#include "gui/KSListBox.h"
#include "gui/KSProfilePanel.h"
#include "kit/KitDevice.h"
#include "kit/KitFonts.h"
#include "kit/Sprites.h"
#include "particles/KSEmitterPresets.h"
#include "particles/KSParticleFireworks.h"
#include "particles/KSParticleLabel.h"
#include "particles/KSParticlePathdust.h"
#include "sound/KSSoundEngine.h"

namespace {

// Sprites are found by name at run time, so these strings must match the names the GUI screens
// give their controls. A name that matches nothing raises no error: the lookups below then fall
// back to an empty text or skip the step.
constexpr const char* kNewProfileEdit = "GuiNewProfileEdit_NewProfileEditEdit";
constexpr const char* kStartProfileEdit = "GuiStartProfileEdit_StartProfileEditEdit";
constexpr const char* kProfileList = "GuiMyProfiles_MyProfilesListBox";

// ---------------------------------------------------------------- the terms of the table

TSpriteEngine* Sprites() { return Engine->SpriteEngine.get(); }

void Click() { PlayGameSound("gui_button.wav"); }
void Music(const std::string& name) { Engine->SoundEngine->PlayMusic(name); }
void FadeMusicOut() { Engine->SoundEngine->FadeMusicOut(); }

void CloseCurtains() {
  Engine->GameScreen->CloseCurtains();
  PlayGameSound("curtain_close.wav");
}

void OpenCurtains() {
  Engine->GameScreen->OpenCurtains();
  PlayGameSound("curtain_open.wav");
}

// F -> (mode, next): a missing frame skips the step.
bool Transition(const char* frame, std::uint8_t mode, std::uint8_t next) {
  // The scene is looked up afresh on each call and no pointer is kept between ticks. LeaveLevel
  // uses the false result to try the other level scene.
  TKSGameFrame* scene = FindSpriteAs<TKSGameFrame>(Sprites(), frame);
  if (!scene) return false;
  scene->StartTransition(mode, next);
  return true;
}

bool Exists(const char* name) { return FindSpriteAs<TSprite>(Sprites(), name) != nullptr; }

// The scene goes (mode) towards next under closing curtains, its music fading out.
void LeaveScene(const char* frame, std::uint8_t mode, std::uint8_t next) {
  // The result is ignored on purpose of the flow: with the scene gone, the music still fades and
  // the curtains still close, but nothing leads on to next.
  Transition(frame, mode, next);
  FadeMusicOut();
  CloseCurtains();
}

// Scene N of class C: made, named and faded in.
template <typename TFrame>
void Scene(const char* name) {
  // The pointer is not kept; later commands find the scene again through the name given here, so
  // it must equal the one used in Transition or LeaveScene.
  auto* scene = new TFrame(Sprites());
  scene->SetName(name);
  scene->StartTransition(TKSGameFrame::ModeFadeIn, CmdSceneStarted);
}

// A missing box reads as unchecked. CloseTutorial negates the answer, so there a missing box means
// the tutorial is shown again.
bool CheckBoxChecked(const char* name) {
  const TKSCheckBox* box = FindSpriteAs<TKSCheckBox>(Sprites(), name);
  return box && box->Checked;
}

std::string EditText(const char* name) {
  const TKSEdit* edit = FindSpriteAs<TKSEdit>(Sprites(), name);
  return edit ? edit->Text : std::string();
}

// Counts UTF-8 characters, not bytes, by skipping continuation bytes (those of the form 10xxxxxx).
// The bytes 5A 6F C3 AB give 3: the first three count and AB does not.
int CodePoints(const std::string& text) {
  int count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// The menu's way out: the story before the first step, else the progress map.
void LeaveMenu(const TProfile* profile) {
  // Progress is read at the moment of the call, so a reset for a new journey must come before it.
  // Without a profile the way leads to the progress map.
  Transition("GameMenu", TKSGameFrame::ModeFadeOut, profile && profile->Progress == 1 ? CmdStory : CmdProgressMap);
}

// The "Loading..." text under the curtains while the first profile is made.
void SpawnLoadingLabel() {
  auto* label = new TKSParticleLabel(Sprites());
  label->Hold = 150;
  label->FadeSpeed = 10;
  label->Speed = 0.0f;
  label->Direction = 192;
  label->Gravity = 0.0f;
  label->Text = Tr("Loading...");
  label->FontIndex = Engine->BigFont;
  label->Colors = KSColorPair(KitWhite, KitWhite);
  float width = 0.0f;
  float height = 0.0f;
  if (TKitFont* font = Engine->Fonts ? Engine->Fonts->Font(Engine->BigFont) : nullptr) {
    font->Scale = 1.0f;
    width = font->TextWidth(label->Text);
    height = font->TextHeight(label->Text);
  }
  // Half the text size is taken off, so the text is centred on (400, 575); a width of 200 puts its
  // left edge at 300. Without a font both sizes stay 0 and the label starts at the centre point
  // itself.
  label->SetX(400.0f - width / 2.0f);
  label->SetY(575.0f - height / 2.0f);
  label->SetZ(205);
}

// The level music of an ordinary level; empty when the step keeps the current music.
std::string LevelMusic(int progress) {
  // The tracks follow a cycle of seven steps: track 1 at 1, 8, 15 and so on (but 98 at the end,
  // not 99), track 2 two steps later, and tracks 3 and 4 taking turns at 5, 12, 19, 26. No step is
  // in two lists, so the order of the tests does not matter.
  static constexpr int kTrack1[] = {1, 8, 15, 22, 29, 36, 43, 50, 57, 64, 71, 78, 85, 92, 98};
  static constexpr int kTrack2[] = {3, 10, 17, 24, 31, 38, 45, 52, 59, 66, 73, 80, 87, 94};
  static constexpr int kTrack3[] = {5, 19, 33, 47, 61, 75, 89};
  static constexpr int kTrack4[] = {12, 26, 40, 54, 68, 82, 96};
  auto in = [progress](const auto& steps) { return std::ranges::find(steps, progress) != std::end(steps); };
  if (in(kTrack1)) return "GamePlay1.ogg";
  if (in(kTrack2)) return "GamePlay2.ogg";
  if (in(kTrack3)) return "GamePlay3.ogg";
  if (in(kTrack4)) return "GamePlay4.ogg";
  // Step 6, for example, is in no list. StartLevel checks for the empty name and then makes no
  // call to Music.
  return {};
}

// The lowest trophy due and not yet won; 0 when none.
int DueTrophy(const TProfile& profile) {
  // Trophies are numbered from 1 but their thresholds from 0, hence i - 1. The comparison is
  // strict, so points equal to a threshold do not earn the trophy yet. If trophies 2 and 3 are
  // both due, 2 is returned; 3 comes up on a later map visit, once RecordTrophy has marked 2 as
  // won.
  for (int i = 1; i <= TTrophies::Count; ++i) {
    if (profile.Points > TrophyThresholds[i - 1] && !profile.Trophy[i]) return i;
  }
  return 0;
}

// The hint shown by the ready dialog's OK at the first visit of a step; 0 for none.
int HintOfStep(int progress) {
  // Only the progress number decides, so pressing OK at the same step again shows its hint again.
  // Each number returned must have a filled entry in kHints; 7 has none and is never returned.
  switch (progress) {
    case 1: return 1;
    case 2: return 6;
    case 5: return 3;
    case 7: return 2;
    case 10: return 4;
    case 17: return 5;
    case 24: return 8;
    default: return 0;
  }
}

using TGuiCall = void (TKSGuiScreens::*)();

// A pair of calls on the GUI screens: Ready uses Show, ResumeFromHint uses Hide. Neither tests for
// null, so the empty entries 0 and 7 must not be reached.
struct THintScreen {
  TGuiCall Show;
  TGuiCall Hide;
};

// Hints 1..8 by number (7, the credits' hint, is shown from the credits, not a level).
constexpr std::array<THintScreen, 9> kHints = {{
    {nullptr, nullptr},
    {&TKSGuiScreens::ShowGuiHint1, &TKSGuiScreens::HideGuiHint1},
    {&TKSGuiScreens::ShowGuiHint2, &TKSGuiScreens::HideGuiHint2},
    {&TKSGuiScreens::ShowGuiHint3, &TKSGuiScreens::HideGuiHint3},
    {&TKSGuiScreens::ShowGuiHint4, &TKSGuiScreens::HideGuiHint4},
    {&TKSGuiScreens::ShowGuiHint5, &TKSGuiScreens::HideGuiHint5},
    {&TKSGuiScreens::ShowGuiHint6, &TKSGuiScreens::HideGuiHint6},
    {nullptr, nullptr},
    {&TKSGuiScreens::ShowGuiHint8, &TKSGuiScreens::HideGuiHint8},
}};

// ---------------------------------------------------------------- one tick of a command

struct TStep {
  // A TStep is built anew for each tick, so nothing stored in it lasts until the next one. What a
  // command must remember between ticks goes into the engine, as LevelWonBooks and TrophyIndex do.
  TKSEngine& E;
  TKSCommand Command;
  // The first tick is 1; the steps of a command are tied to these numbers, and a higher number
  // runs later.
  int T;
  TKSGuiScreens& Gui;
  TKSGameScreen& Screen;
  TKSProfiles& Store;
  // The current profile, or null if there is none, so it is tested before use. It is looked up
  // before the action runs; an action that creates, deletes or selects profiles should not rely on
  // it afterwards.
  TProfile* P;

  // The test is for equality, so a step runs on one tick only and is not made up for later if its
  // tick is missed.
  bool At(int tick) const { return T == tick; }
  // Only sets a flag: the rest of the action still runs in this tick. A command that hands over
  // with SetCommand does not call it on that path.
  void Done() const { E.CommandDone = true; }

  // The rhythms every command of a kind shares after its first tick.
  void DialogOpen() const {
    // The rhythms leave tick 1 to the command's own work, and are called on every tick, outside
    // the command's At(1) block. Putting the call inside that block would mean the command never
    // finishes.
    if (At(2)) Screen.Dim();
    if (At(3)) Done();
  }
  void DialogClose() const {
    if (At(2)) Screen.Undim();
    if (At(3)) Done();
  }
  void SceneRhythm() const {
    // The scene is created at T2, so the curtains open two ticks later, over a scene that already
    // exists. Commands with this rhythm must create their scene before T4.
    if (At(4)) OpenCurtains();
    if (At(5)) Done();
  }
  void ShortRhythm() const {
    if (At(2)) Done();
  }
  // A scene command: its music and GUI screen at T1, its scene at T2, the scene rhythm.
  template <typename TFrame>
  void SceneCommand(const char* music, TGuiCall showScreen, const char* scene) const {
    if (At(1)) {
      // Music and GUI screen come one tick before the scene. Commands that need more than one call
      // at T1 or T2, such as GameOver or MenuWithHighScores, spell the steps out instead.
      Music(music);
      (Gui.*showScreen)();
    }
    if (At(2)) Scene<TFrame>(scene);
    SceneRhythm();
  }
};

// The level's HUD, disabled under the ready dialog, over a dimmed screen.
void ShowReadyDialog(const TStep& s) {
  // The HUD is shown first and then disabled, and stays so until Ready, or the OK of a hint,
  // enables it again. The callers keep the engine paused meanwhile.
  s.Gui.ShowGuiGameplay();
  s.Gui.EnableGuiGameplay(false);
  s.Gui.ShowGuiGameplayReady();
  s.Screen.Dim();
}

// A hint's OK: back to the level.
void ResumeFromHint(const TStep& s, int hint) {
  // The hint must be 1 to 6 or 8, the entries of kHints that hold a Hide call; calling through a
  // null member pointer is undefined behaviour. All four steps undo what ShowReadyDialog and the
  // start command set up, with Ready having left that work to the hint.
  Click();
  (s.Gui.*kHints[hint].Hide)();
  s.Gui.EnableGuiGameplay(true);
  s.Screen.Undim();
  s.E.Paused = false;
}

// ---------------------------------------------------------------- dialog swaps

enum class TMenu : std::uint8_t { Keep, Disable, Enable };
// Each value stands for the TStep method of the same name plus Rhythm or not, chosen in RunSwap. A
// new value needs a case there, or its commands never finish.
enum class TRhythm : std::uint8_t { Short, DialogOpen, DialogClose };

// The commands that only click and swap screens: T1 click, the hides, the menu's
// enabled state, the shows; then the rhythm.
struct TSwap {
  TKSCommand Command;
  // Slots not filled in a table row are null and RunSwap skips them, so a row names one or two
  // calls without padding.
  std::array<TGuiCall, 2> Hide;
  TMenu Menu;
  std::array<TGuiCall, 2> Show;
  TRhythm Rhythm;
};

using G = TKSGuiScreens;
// This table is searched before kTable, so a command listed in both would run only its swap. A
// command fits here if its work at T1 is nothing but click, hide, menu state and show; one that
// also changes the store or depends on a condition needs its own function in kTable.
constexpr TSwap kSwaps[] = {
    {CmdShowOptions, {&G::HideGuiProfiles}, TMenu::Disable, {&G::ShowGuiOptions}, TRhythm::DialogOpen},
    {CmdShowOptionsCredits, {&G::HideGuiOptions}, TMenu::Keep, {&G::ShowGuiOptionsCredits}, TRhythm::Short},
    {CmdShowExit, {&G::HideGuiProfiles}, TMenu::Disable, {&G::ShowGuiExit}, TRhythm::DialogOpen},
    {CmdShowCredits, {&G::HideGuiHighScores}, TMenu::Keep, {&G::ShowGuiCredits}, TRhythm::Short},
    {CmdCloseOptionsCredits, {&G::HideGuiOptionsCredits}, TMenu::Keep, {&G::ShowGuiOptions}, TRhythm::Short},
    {CmdShowCreditsHint, {&G::HideGuiCredits}, TMenu::Keep, {&G::ShowGuiHint7}, TRhythm::Short},
    {CmdShowMyProfiles, {&G::HideGuiProfiles}, TMenu::Disable, {&G::ShowGuiMyProfiles}, TRhythm::DialogOpen},
    {CmdCancelExit, {&G::HideGuiExit}, TMenu::Enable, {&G::ShowGuiProfiles}, TRhythm::DialogClose},
    {CmdShowNewProfile, {&G::HideGuiMyProfiles}, TMenu::Keep, {&G::ShowGuiNewProfileEdit}, TRhythm::Short},
    {CmdCancelDeleteProfile, {&G::HideGuiDeleteProfile}, TMenu::Keep, {&G::ShowGuiMyProfiles}, TRhythm::Short},
    {CmdCancelNewGame, {&G::HideGuiNewGame}, TMenu::Keep, {&G::ShowGuiPlay}, TRhythm::Short},
    {CmdAskBackToMenu, {&G::HideGuiGameplayMenu}, TMenu::Keep, {&G::ShowGuiBackToMainMenu}, TRhythm::Short},
    {CmdCancelBackToMenu, {&G::HideGuiBackToMainMenu}, TMenu::Keep, {&G::ShowGuiGameplayMenu}, TRhythm::Short},
    {CmdCloseCreditsHint, {&G::HideGuiHint7}, TMenu::Keep, {&G::ShowGuiProfiles, &G::ShowGuiMenu},
     TRhythm::DialogClose},
    {CmdCloseHighScores, {&G::HideGuiHighScores}, TMenu::Keep, {&G::ShowGuiProfiles, &G::ShowGuiMenu},
     TRhythm::DialogClose},
};

// Null means that the command is no plain swap, and Run goes on to kTable. The pointer refers to
// the constant table and stays valid.
const TSwap* FindSwap(TKSCommand command) {
  for (const TSwap& swap : kSwaps) {
    if (swap.Command == command) return &swap;
  }
  return nullptr;
}

void RunSwap(const TStep& s, const TSwap& swap) {
  // Old screens go before new ones come, and the menu's state is set in between. The screen work
  // is done once at T1, while the rhythm below has to be asked on every tick.
  if (s.At(1)) {
    Click();
    for (TGuiCall hide : swap.Hide) {
      if (hide) (s.Gui.*hide)();
    }
    if (swap.Menu != TMenu::Keep) s.Gui.EnableGuiMenu(swap.Menu == TMenu::Enable);
    for (TGuiCall show : swap.Show) {
      if (show) (s.Gui.*show)();
    }
  }
  switch (swap.Rhythm) {
    case TRhythm::Short: s.ShortRhythm(); break;
    case TRhythm::DialogOpen: s.DialogOpen(); break;
    case TRhythm::DialogClose: s.DialogClose(); break;
  }
}

// ---------------------------------------------------------------- main menu and options

void ShowPlay(TStep& s) {
  // Nearly a plain swap, but it also sets the store's GameType before the play dialog is shown,
  // which a kSwaps row cannot express.
  if (s.At(1)) {
    Click();
    s.Gui.EnableGuiMenu(false);
    s.Gui.HideGuiProfiles();
    s.Store.GameType = 1;
    s.Gui.ShowGuiPlay();
  }
  s.DialogOpen();
}

void Quit(TStep& s) {
  if (s.At(1)) {
    // The command is marked finished before the window is asked to close, so it is not left
    // pending while the close runs.
    s.Done();
    // The window's normal close: the shutdown saves the profiles.
    s.E.Form.Close();
  }
}

void CloseOptions(TStep& s) {
  if (s.At(1)) {
    Click();
    const TKSEngine& e = s.E;
    // True if the running display matches both settings. Started without widescreen and with that
    // box now ticked, it is false, and the restart dialog follows. It is also false while there is
    // no FullScreen object.
    const bool displayAsStarted =
        e.FullScreen && e.FullScreen->Active() == s.Store.Settings.Fullscreen && e.StartWidescreen == s.Store.Settings.Widescreen;
    // With DirectX9 set, ToggleDisplaySetting has already applied each change, so no restart is
    // needed whatever the comparison says. Otherwise only an unchanged display may go straight
    // back to the menu.
    if (s.Store.Settings.DirectX9 || displayAsStarted) {
      // Takes back the flag that Restart saves before the program is started anew.
      if (!s.Store.Settings.DirectX9) s.Store.Settings.Options = false;
      s.Gui.HideGuiOptions();
      s.Gui.ShowGuiProfiles();
      s.Gui.EnableGuiMenu(true);
      s.Screen.Undim();
    } else {
      // The screen stays dimmed and the menu disabled, since the restart dialog takes the place of
      // the options.
      s.Gui.HideGuiOptions();
      s.Gui.ShowGuiRestart();
    }
  }
  s.ShortRhythm();
}

// 28, 30: a display setting follows its check box.
void ToggleDisplaySetting(TStep& s) {
  if (s.At(1)) {
    Click();
    // One action serves two table rows; the command number tells which box was clicked.
    if (s.Command == CmdToggleFullscreen) {
      s.Store.Settings.Fullscreen = CheckBoxChecked("GuiOptions_OptionsFullscreen");
    } else {
      s.Store.Settings.Widescreen = CheckBoxChecked("GuiOptions_OptionsWidescreen");
    }
    // Only with DirectX9 does the change take effect at once. In the other case just the setting
    // changes, and CloseOptions later finds the difference and offers the restart.
    if (s.Store.Settings.DirectX9) {
      s.E.ApplyDisplayMode();
      if (s.E.Device) s.E.Device->Reset();
    }
  }
  s.ShortRhythm();
}

void ToggleCustomCursors(TStep& s) {
  if (s.At(1)) {
    Click();
    s.Store.Settings.CustomCursors = CheckBoxChecked("GuiOptions_OptionsCustomCursors");
    // Cursors need no restart in either display mode, so the change is applied here and
    // CloseOptions does not compare it.
    s.E.ApplyCursorMode(s.Store.Settings.CustomCursors);
  }
  s.ShortRhythm();
}

void CancelRestart(TStep& s) {
  if (s.At(1)) {
    // Sets both settings back to what the program is really running with. This comes a tick before
    // the options are shown again, and closing them then finds no difference, so the restart
    // question does not come back by itself.
    s.Store.Settings.Fullscreen = s.E.FullScreen && s.E.FullScreen->Active();
    s.Store.Settings.Widescreen = s.E.StartWidescreen;
  }
  if (s.At(2)) {
    Click();
    s.Gui.HideGuiRestart();
    s.Gui.ShowGuiOptions();
  }
  if (s.At(3)) s.Done();
}

void Restart(TStep& s) {
  if (s.At(1)) {
    Click();
    s.Store.Settings.Options = true;
    // The new instance reads the save at once: it must already hold the Options flag.
    s.Store.Save();
    s.E.RestartExecutable();
    s.E.Form.Close();
  }
  s.ShortRhythm();
}

// Serves the check boxes of the tutorials. Their state is not stored here; CloseTutorial reads it
// when the tutorial is closed.
void ClickOnly(TStep& s) {
  if (s.At(1)) Click();
  s.ShortRhythm();
}

// ---------------------------------------------------------------- profiles

void CreateProfile(TStep& s) {
  if (s.At(1)) {
    const std::string name = EditText(kNewProfileEdit);
    // An empty name does nothing at all: no click, no message, and the dialog stays open. The
    // command still ends at T2, so the player can try again.
    if (!name.empty()) {
      Click();
      if (s.Store.CreateProfile(name)) {
        s.Gui.ShowGuiMyProfiles();
        if (auto* list = FindSpriteAs<TKSListBox>(Sprites(), kProfileList)) {
          // The profile screen is shown before its list is looked up, and the names are loaded
          // before one is selected, because the new name is not in the list until then.
          list->LoadNames(s.Store.Names());
          list->SelectItem(name);
        }
        s.Gui.HideGuiNewProfileEdit();
      } else {
        // The refused name leads to a message whose OK, RetryNewProfile, brings the edit back with
        // the caret at the end of its text.
        s.Gui.HideGuiNewProfileEdit();
        s.Gui.ShowGuiNewProfileWrongName();
      }
    }
  }
  s.ShortRhythm();
}

void CreateFirstProfile(TStep& s) {
  if (s.At(1)) {
    const std::string name = EditText(kStartProfileEdit);
    if (name.empty() || !s.Store.CreateProfile(name)) {
      // No profile: the first-profile dialog stays for another try (going on to the
      // menu would leave a game without a profile under a dialog still open).
      s.Done();
      return;
    }
    Click();
    s.Gui.HideGuiStartProfileEdit();
    SpawnLoadingLabel();
  }
  // From here the command runs on its own clock: nothing finishes it between T1 and T150, so the
  // loading text and the dust have that time behind closed curtains.
  if (s.At(30)) {
    SpawnMagicDust();
    PlayGameSound("magic.ogg");
  }
  if (s.At(150)) {
    // The curtains have to open here: MainMenu opens them only if there is no profile, and by now
    // one exists.
    s.Screen.OpenCurtains();
    s.Screen.Undim();
    s.Screen.StopAmbient();
    // Hands over to the main menu instead of calling Done. MainMenu starts its own music at its
    // first tick.
    s.E.SetCommand(CmdMainMenu);
    PlayGameSound("curtain_open.wav");
    FadeMusicOut();
  }
}

void CloseMyProfiles(TStep& s) {
  if (s.At(1)) {
    Click();
    s.Gui.HideGuiMyProfiles();
    // With every profile deleted the way leads to entering a new one, and the menu stays disabled
    // under the dimmed screen. The game is thus not returned to the menu without a profile.
    if (s.Store.ProfilesCount < 1) {
      s.Gui.ShowGuiNewProfileEdit();
    } else {
      s.Gui.ShowGuiProfiles();
      s.Gui.EnableGuiMenu(true);
      auto* panel = FindSpriteAs<TKSProfilePanel>(Sprites(), "GuiProfiles_ProfilesPanel");
      // The current profile may have changed in the dialog just closed, so the greeting is written
      // again with its name.
      if (panel && s.P) panel->Caption = Tr("GUI_Menu Welcome") + " " + s.P->Name + "!";
      s.Screen.Undim();
    }
  }
  if (s.At(3)) s.Done();
}

void AskDeleteProfile(TStep& s) {
  if (s.At(1)) {
    const auto* list = FindSpriteAs<TKSListBox>(Sprites(), kProfileList);
    // -1 stands for a missing list and is refused below just as an index past the last profile is.
    // In that case there is no click and the dialog stays. The index is only a check:
    // DeleteProfile goes by the store's ActualProfile.
    const int selected = list ? list->ItemIndex : -1;
    if (selected >= 0 && selected < s.Store.ProfilesCount) {
      Click();
      s.Gui.HideGuiMyProfiles();
      s.Gui.ShowGuiDeleteProfile();
    }
  }
  s.ShortRhythm();
}

void RetryNewProfile(TStep& s) {
  if (s.At(1)) {
    Click();
    s.Gui.ShowGuiNewProfileEdit();
    if (auto* edit = FindSpriteAs<TKSEdit>(Sprites(), kNewProfileEdit)) {
      // The caret counts characters, not bytes: a text of 4 bytes with one two-byte letter puts it
      // at 3. Setting the anchor to the same place leaves nothing selected.
      edit->CaretPos = CodePoints(edit->Text);
      edit->Anchor = edit->CaretPos;
    }
    s.Gui.HideGuiNewProfileWrongName();
  }
  s.ShortRhythm();
}

void DeleteProfile(TStep& s) {
  if (s.At(1)) {
    Click();
    s.Gui.HideGuiDeleteProfile();
    s.Gui.ShowGuiMyProfiles();
    // The profile goes before the names are read, or the list would still show it. The list itself
    // is looked up only after its screen has been shown.
    s.Store.DeleteProfile(s.Store.ActualProfile);
    auto* list = FindSpriteAs<TKSListBox>(Sprites(), kProfileList);
    if (list) list->LoadNames(s.Store.Names());
    // After a deletion the first profile is chosen, or -1 if none is left. List and store get the
    // same value so that they agree on the current profile.
    const int selection = s.Store.ProfilesCount < 1 ? -1 : 0;
    if (list) list->ItemIndex = selection;
    s.Store.SelectProfile(selection);
  }
  s.ShortRhythm();
}

// ---------------------------------------------------------------- into the journey

// Curtains, click, the menu's screens away, and the menu fades towards the journey.
void LeaveMenuForJourney(const TStep& s, TGuiCall hideDialog, bool newJourney) {
  CloseCurtains();
  Click();
  // Must come before LeaveMenu, which reads Progress to choose between the story and the map.
  if (newJourney) s.Store.ResetProgress();
  s.Gui.HideGuiProfiles();
  (s.Gui.*hideDialog)();
  s.Gui.HideGuiMenu();
  // From now on NewGame asks before it resets this journey. LevelLost clears the flag when the
  // game is over.
  if (newJourney && s.P) s.P->Continue = true;
  LeaveMenu(s.P);
  FadeMusicOut();
}

void ContinueJourney(TStep& s) {
  if (s.At(1)) LeaveMenuForJourney(s, &G::HideGuiPlay, false);
  s.DialogClose();
}

void NewGame(TStep& s) {
  if (s.At(1)) {
    // Both ways share this command. The question keeps the screen dimmed for the next dialog,
    // while the direct start undims it at once because ShortRhythm does not.
    if (s.P && s.P->Continue) {
      // A journey is under way: ask before it is reset.
      Click();
      s.Gui.HideGuiPlay();
      s.Gui.ShowGuiNewGame();
    } else {
      LeaveMenuForJourney(s, &G::HideGuiPlay, true);
      s.Screen.Undim();
    }
  }
  s.ShortRhythm();
}

void ConfirmNewGame(TStep& s) {
  if (s.At(1)) LeaveMenuForJourney(s, &G::HideGuiNewGame, true);
  s.DialogClose();
}

// 24, 25: a tutorial's OK, remembering whether to show it again.
void CloseTutorial(TStep& s) {
  if (s.At(1)) {
    const bool bonus = s.Command == CmdCloseTutorialBonus;
    Click();
    // A ticked box means "do not show again", so the stored flag is the opposite of the box.
    const bool again = !CheckBoxChecked(bonus ? "GuiTutorialBonus_TutorialCheck" : "GuiTutorial_TutorialCheck");
    // The conditional picks the flag itself, not a copy, so the assignment changes the profile.
    // LeaveMapToStep reads the same flag to decide whether the tutorial comes before the level.
    if (s.P) (bonus ? s.P->TutorialBonus : s.P->Tutorial) = again;
    if (bonus) {
      s.Gui.HideGuiTutorialBonus();
      LeaveScene("GameTutorialBonus", TKSGameFrame::ModeFadeOut, CmdStartCatapult);
    } else {
      s.Gui.HideGuiTutorial();
      LeaveScene("GameTutorial", TKSGameFrame::ModeFadeOut, CmdStartLevel);
    }
  }
  s.ShortRhythm();
}

// ---------------------------------------------------------------- progress map and stories

void LeaveMapToStep(TStep& s) {
  if (s.At(1)) {
    Click();
    s.Gui.HideGuiGameProgress();
    FadeMusicOut();
    if (s.P) {
      const bool catapult = LevelKind(s.P->Progress) == StepCatapult;
      const bool tutorial = catapult ? s.P->TutorialBonus : s.P->Tutorial;
      // Two questions give four ways: a catapult step with its tutorial flag set goes to
      // CmdTutorialBonus, with it cleared to CmdStartCatapult; other steps go to CmdTutorial or
      // CmdStartLevel in the same manner.
      const TKSCommand next =
          catapult ? (tutorial ? CmdTutorialBonus : CmdStartCatapult) : (tutorial ? CmdTutorial : CmdStartLevel);
      Transition("GameProgress", TKSGameFrame::ModeFadeOut, next);
      if (!tutorial) FadeMusicOut();
    }
  }
  if (s.At(2)) CloseCurtains();
  if (s.At(3)) s.Done();
}

void LeaveMapToMenu(TStep& s) {
  if (s.At(1)) {
    Click();
    s.Gui.HideGuiGameProgress();
    FadeMusicOut();
  }
  if (s.At(2)) Transition("GameProgress", TKSGameFrame::ModeFadeOut, CmdMenuWithHighScores);
  if (s.At(3)) CloseCurtains();
  if (s.At(4)) s.Done();
}

void ShowMapHighScores(TStep& s) {
  if (s.At(1)) {
    Click();
    s.Gui.EnableGuiGameProgress(false);
    // The argument is the command that closes the screen. The map passes its own, so that closing
    // returns to the map; the menu's version would show the menu screens instead.
    s.Gui.ShowGuiHighScores(CmdCloseMapHighScores);
  }
  s.DialogOpen();
}

void CloseMapHighScores(TStep& s) {
  if (s.At(1)) {
    Click();
    s.Gui.HideGuiHighScores();
    s.Gui.EnableGuiGameProgress(true);
  }
  s.DialogClose();
}

// 39, 40: a story's last page; the first leads to the map, the ending to the menu.
void CloseStory(TStep& s) {
  const bool first = s.Command == CmdCloseStory;
  if (s.At(1)) {
    CloseCurtains();
    FadeMusicOut();
    Click();
    if (first) {
      s.Gui.HideGuiGameStory();
    } else {
      s.Gui.HideGuiGameStory2();
    }
  }
  if (s.At(2)) {
    // The scene starts to leave a tick after the curtains begin to close. The two endings differ
    // only in scene name and next command, so one action serves both.
    Transition(first ? "GameStory" : "GameStory2", TKSGameFrame::ModeFadeOut,
               first ? CmdProgressMap : CmdMenuAfterJourney);
  }
  if (s.At(3)) s.Done();
}

void RecordTrophy(TStep& s) {
  if (s.At(1)) {
    s.Gui.HideGuiTrophy();
    Click();
  }
  if (s.At(2)) {
    // ProgressMap shows the trophy dialog in place of the map's own screen, so that screen appears
    // only here, after the dialog's OK.
    s.Gui.ShowGuiGameProgress();
    s.Screen.Undim();
  }
  if (s.At(30)) {
    PlayGameSound("trophy.ogg");
    const int trophy = s.E.TrophyIndex;
    // The index was left in the engine by ProgressMap. It is checked before use because it
    // addresses an array; once the flag is set, DueTrophy no longer returns this trophy.
    if (s.P && trophy >= 1 && trophy <= TTrophies::Count) s.P->Trophy[trophy] = true;
  }
  if (s.At(31)) s.Done();
}

void ProgressMap(TStep& s) {
  // Worked out again on every tick, as a TStep keeps nothing. The answer stays the same during the
  // command, since nothing in it changes points or trophies; both the screen at T1 and the ending
  // below depend on that.
  const int trophy = s.P ? DueTrophy(*s.P) : 0;
  if (trophy != 0) s.E.TrophyIndex = trophy;
  if (s.At(1)) {
    Music("MainTheme.ogg");
    if (trophy != 0) {
      s.Gui.ShowGuiTrophy(trophy);
      s.Screen.Dim();
      SpawnTrophyFireworks();
    } else {
      s.Gui.ShowGuiGameProgress();
    }
  }
  if (s.At(2)) {
    auto* map = new TKSGameProgress(Sprites());
    map->SetName("GameProgress");
    map->StartTransition(TKSGameFrame::ModeFadeIn, CmdSceneStarted);
    // The map announces a bonus step in its title; this looks at the step about to be played.
    if (s.P && LevelKind(s.P->Progress) == StepBonus) map->SetBonusTitle(true);
  }
  if (s.At(4)) OpenCurtains();
  // With a trophy the sound takes tick 5 and the command ends one tick later than it otherwise
  // does.
  if (trophy != 0) {
    if (s.At(5)) PlayGameSound("magic.ogg");
    if (s.At(6)) s.Done();
  } else if (s.At(5)) {
    s.Done();
  }
}

void Story(TStep& s) { s.SceneCommand<TKSGameStory>("GameTutorial.ogg", &G::ShowGuiGameStory, "GameStory"); }
void Story2(TStep& s) { s.SceneCommand<TKSGameStory2>("GameTutorial.ogg", &G::ShowGuiGameStory2, "GameStory2"); }
void Tutorial(TStep& s) {
  s.SceneCommand<TKSGameTutorial>("GameTutorial.ogg", &G::ShowGuiTutorial, "GameTutorial");
}
void TutorialBonus(TStep& s) {
  s.SceneCommand<TKSGameTutorialBonus>("GameTutorial.ogg", &G::ShowGuiTutorialBonus, "GameTutorialBonus");
}

// ---------------------------------------------------------------- in a level

void Pause(TStep& s) {
  if (s.At(1)) {
    Click();
    s.E.Paused = true;
    s.Gui.EnableGuiGameplay(false);
    s.Gui.ShowGuiGameplayMenu();
  }
  s.DialogOpen();
}

void Ready(TStep& s) {
  if (s.At(1)) {
    Click();
    s.Gui.HideGuiGameplayReady();
    // Without a profile, as at a step without a hint, the level starts right away. These three
    // calls in the else branch are the ones ResumeFromHint makes later when there is a hint.
    const int hint = s.P ? HintOfStep(s.P->Progress) : 0;
    if (hint != 0) {
      // The level stays paused under the hint; its OK (56-63) resumes it.
      (s.Gui.*kHints[hint].Show)();
    } else {
      s.Gui.EnableGuiGameplay(true);
      s.Screen.Undim();
      s.E.Paused = false;
    }
  }
  s.ShortRhythm();
}

void Resume(TStep& s) {
  if (s.At(1)) {
    Click();
    s.Gui.HideGuiGameplayMenu();
    s.Gui.EnableGuiGameplay(true);
    // The game runs on from this tick; the screen is undimmed by DialogClose at the next.
    s.E.Paused = false;
  }
  s.DialogClose();
}

void LeaveLevel(TStep& s) {
  if (s.At(1)) {
    Click();
    s.Gui.HideGuiGameplay();
    s.Gui.HideGuiBackToMainMenu();
    // Only one of the two level scenes is expected, so the catapult stage is tried if there is no
    // ordinary level.
    if (!Transition("GamePlay", TKSGameFrame::ModeFadeOut, CmdMenuWithHighScores)) {
      Transition("GameBonus", TKSGameFrame::ModeFadeOut, CmdMenuWithHighScores);
    }
    FadeMusicOut();
    s.Screen.Undim();
  }
  if (s.At(2)) CloseCurtains();
  if (s.At(3)) {
    // With no level scene to fade out, nothing would ever start the menu: the player
    // would sit behind closed curtains. Go to the menu directly instead.
    if (!Exists("GamePlay") && !Exists("GameBonus")) {
      s.E.SetCommand(CmdMenuWithHighScores);
    } else {
      s.Done();
    }
  }
}

void LevelLost(TStep& s) {
  if (s.At(1)) {
    Click();
    if (s.P) {
      const TKSMyPlayer* hero = FindPlayer();
      // The loss is booked at T1 because CommandAfterLoss at T2 needs the lives as they are
      // afterwards. Without a hero no collected lives are counted.
      BookLostLevel(*s.P, hero ? hero->LivesCollected : 0);
    }
    s.Store.Save();
  }
  if (s.At(2)) {
    s.Gui.HideGuiLose();
    // No profile counts as 0 lives. The next command is decided first, since it also tells whether
    // the journey can still be continued.
    const std::uint8_t next = CommandAfterLoss(s.P ? s.P->Lifes : 0);
    if (s.P && next == CmdGameOver) s.P->Continue = false;
    LeaveScene(GameplayFrameName, TKSGameFrame::ModeWait, next);
  }
  if (s.At(3)) s.Done();
}

// 54 while the tally still counts: the first click shows its final numbers (skip), the
// second finishes it.
template <typename TTally>
void FinishTally(const TStep& s, TTally* tally, bool TTally::*skip) {
  if (s.At(1) && tally) tally->*skip = true;
  if (s.At(2)) {
    if (tally) tally->Finished = true;
    s.Done();
  }
}

// 54 once the level is booked: curtains, the win dialog away, the scene waits towards next.
void LeaveWonLevel(const TStep& s, TKSGameFrame& scene, std::uint8_t next) {
  // Tick 1 belongs to the booking in both callers. The work starts at T2, when next has been
  // worked out from the booked progress.
  if (s.At(2)) {
    CloseCurtains();
    s.Gui.HideGuiWin();
    scene.StartTransition(TKSGameFrame::ModeWait, next);
    FadeMusicOut();
  }
  if (s.At(3)) s.Done();
}

// The "GamePlay" variant of 54.
void LevelWonGameplay(TStep& s, TKSGameplay* frame) {
  auto* tally = FindSpriteAs<TStatistics>(s.E.SpriteEngine.get(), GameplayStatisticsName);
  // While the tally is not finished the command only shortens it, and the return keeps the booking
  // below from running.
  if (!tally || !tally->Finished) {
    FinishTally(s, tally, &TStatistics::SkipCounting);
    return;
  }
  if (s.At(1)) {
    Click();
    const TKSMyPlayer* hero = FindPlayer();
    // A result is booked only if there is both a profile to take it and a hero to read it from.
    // The scene still leaves without them.
    if (s.P && hero) {
      BookWonLevel(*s.P, TLevelResult{hero->Score, hero->Energy, hero->LivesCollected, hero->StonesCollected,
                                      s.P->LevelFlag == LevelFlagMounted, frame->RainMode});
    }
    s.Store.Save();
  }
  LeaveWonLevel(s, *frame, CommandAfterWin(s.P ? s.P->Progress : 0));
}

// The "GameBonus" variant of 54: the catapult stage.
void LevelWonStage(TStep& s, TKSGameBonus* stage) {
  auto* tally = FindSpriteAs<TBonusStatistics>(Sprites(), "GameBonusStatistics");
  // The branch is taken at T1 and kept: a tally that finishes counting between T1 and
  // T2 must not lead the stage out unbooked.
  if (s.At(1)) s.E.LevelWonBooks = tally && tally->Finished;
  if (!s.E.LevelWonBooks) {
    FinishTally(s, tally, &TBonusStatistics::Skipped);
    return;
  }
  if (s.At(1)) {
    Click();
    if (s.P) {
      // The stage is still alive here, so its score and remaining stones can be read. Three stones
      // left add three times PointsPerStone to the score.
      s.P->Points = stage->Score + s.P->Points + stage->StonesLeft() * TKSBall::PointsPerStone;
      s.P->Lifes += stage->LivesGained;
      s.P->BonusAddons = 0;
      s.P->Progress += 1;
      s.P->Level += 1;
    }
    s.Store.Save();
  }
  // Progress was raised at T1, so at T2 CommandAfterWin gets the new step: after winning step 20
  // it is called with 21.
  LeaveWonLevel(s, *stage, CommandAfterWin(s.P ? s.P->Progress : 0));
}

// 54: the scene that exists decides; without either the command never finishes.
void LevelWon(TStep& s) {
  if (auto* frame = FindSpriteAs<TKSGameplay>(s.E.SpriteEngine.get(), GameplayFrameName)) {
    LevelWonGameplay(s, frame);
  } else if (auto* stage = FindSpriteAs<TKSGameBonus>(Sprites(), "GameBonus")) {
    LevelWonStage(s, stage);
  }
}

// 56..61 and 63: a hint's OK.
void CloseHint(TStep& s) {
  // The first hints have consecutive command numbers, so the third one gives 2 + 1 = 3. Hint 8 is
  // named separately because the command numbers and the table rows skip 7 here.
  if (s.At(1)) ResumeFromHint(s, s.Command == CmdCloseHint8 ? 8 : s.Command - CmdCloseHint1 + 1);
  s.ShortRhythm();
}

void StartLevel(TStep& s) {
  // Set on every tick of the command, so the level stands still while it is built and revealed.
  // Ready, or the OK of its hint, lets it run.
  s.E.Paused = true;
  const int progress = s.P ? s.P->Progress : 1;
  const TKSStepKind kind = LevelKind(progress);
  if (s.At(1)) {
    const std::string music = kind == StepBonus      ? "Bonus.ogg"
                              : kind == StepCatapult ? "CatapultStage.ogg"
                                                     : LevelMusic(progress);
    // An empty name means no change of music, so it must not reach the sound engine.
    if (!music.empty()) Music(music);
    ShowReadyDialog(s);
  }
  // This command builds only ordinary and bonus levels; the catapult scene is made by
  // StartCatapult.
  if (s.At(2) && kind != StepCatapult) {
    auto* level = new TKSGameplay(s.E.SpriteEngine.get());
    level->SetName(GameplayFrameName);
    if (!level->LevelLoaded()) {
      // A level that cannot be built (its message is on standard error) sends the
      // player back to the map instead of leaving him before an empty stage.
      level->Kill();
      // Takes back what T1 set up: the ready dialog, the HUD, the dimming and the pause. The
      // return then keeps the steps below from touching the killed level.
      s.Gui.HideGuiGameplayReady();
      s.Gui.HideGuiGameplay();
      s.Screen.Undim();
      s.E.Paused = false;
      s.E.SetCommand(CmdProgressMap);
      return;
    }
    level->StartTransition(TKSGameFrame::ModeFadeIn, CmdSceneStarted);
    // A bonus step uses the same scene class as an ordinary level, only with rain mode switched
    // on. LevelWonGameplay later passes that mode on to the booking.
    if (kind == StepBonus) level->SetRainMode(true);
  }
  if (s.At(4)) OpenCurtains();
  if (s.At(5)) s.Done();
}

void StartCatapult(TStep& s) {
  s.E.Paused = true;
  if (s.At(1)) {
    Music("CatapultStage.ogg");
    ShowReadyDialog(s);
  }
  if (s.At(2)) Scene<TKSGameBonus>("GameBonus");
  s.SceneRhythm();
}

// 80, 82: the level's HUD gives way to the lose or the win dialog.
void ShowLevelEnd(TStep& s) {
  if (s.At(1)) s.Gui.HideGuiGameplay();
  if (s.At(2)) {
    // The HUD is gone since T1, so the dialog does not share the screen with it. Every command but
    // CmdShowLose gets the win dialog, which matters if another row is pointed at this action.
    if (s.Command == CmdShowLose) {
      s.Gui.ShowGuiLose();
    } else {
      s.Gui.ShowGuiWin();
    }
  }
  if (s.At(3)) s.Done();
}

// ---------------------------------------------------------------- the journey's ends

void GameOver(TStep& s) {
  if (s.At(1)) {
    Music("GameOver.ogg");
    s.Gui.ShowGuiGameOver();
  }
  if (s.At(2)) Scene<TKSGameOver>("GameOver");
  if (s.At(4)) {
    OpenCurtains();
    // The ambience started here lasts until LeaveGameOver stops it. This extra call at T4 is why
    // the scene does not use SceneCommand.
    s.Screen.SetAmbient(3, 1);
  }
  if (s.At(5)) s.Done();
}

void LeaveGameOver(TStep& s) {
  if (s.At(1)) {
    s.Screen.StopAmbient();
    Click();
  }
  if (s.At(2)) {
    s.Gui.HideGuiGameOver();
    LeaveScene("GameOver", TKSGameFrame::ModeFadeOut, CmdMenuAfterJourney);
  }
  if (s.At(3)) s.Done();
}

void MenuAfterJourney(TStep& s) {
  if (s.At(1)) {
    Music("MainTheme.ogg");
    // Selecting the profile again returns a pointer to work with here; it may be null, which
    // counts as an unfinished journey.
    TProfile* p = s.Store.SelectProfile(s.Store.ActualProfile);
    // Must be asked before ResetProgress below, which starts the journey over. The high scores are
    // opened before the reset too. The command passed to them decides whether closing leads to the
    // credits or to the menu.
    if (p && p->Progress >= FinalProgress) {
      // The whole journey is done: keyboard control unlocked, the credits follow.
      s.Gui.ShowGuiHighScores(CmdShowCredits);
      p->UnKey = true;
    } else {
      s.Gui.ShowGuiHighScores(CmdCloseHighScores);
    }
    s.Screen.Dim();
    s.Store.ResetProgress();
    // Saved last, so that the unlocked key control and the reset journey are both in the file.
    s.Store.Save();
  }
  if (s.At(2)) Scene<TKSGameMenu>("GameMenu");
  s.SceneRhythm();
}

void CloseGameEnd(TStep& s) {
  if (s.At(1)) {
    Click();
    s.Gui.HideGuiGameEnd();
    Transition("GameEnd", TKSGameFrame::ModeFadeOut,
               s.P && s.P->Progress == HalfwayProgress ? CmdProgressMap : CmdStory2);
    FadeMusicOut();
  }
  if (s.At(2)) CloseCurtains();
  if (s.At(3)) s.Done();
}

void MenuWithHighScores(TStep& s) {
  if (s.At(1)) {
    Music("MainTheme.ogg");
    s.Gui.ShowGuiHighScores(CmdCloseHighScores);
    // The menu scene appears behind dimmed high scores; CmdCloseHighScores undims it and shows the
    // menu's screens, which are not shown here.
    s.Screen.Dim();
  }
  if (s.At(2)) Scene<TKSGameMenu>("GameMenu");
  s.SceneRhythm();
}

void GameEnd(TStep& s) { s.SceneCommand<TKSGameEnd>("GameEnd.ogg", &G::ShowGuiGameEnd, "GameEnd"); }

// ---------------------------------------------------------------- start-up

void SceneStarted(TStep& s) {
  // The command that scenes name as the one after their fade-in. It has nothing to do but finish.
  if (s.At(1)) s.Done();
}

template <typename TScreen>
void StartScreen(TStep& s) {
  if (s.At(1)) new TScreen(Sprites());
  s.ShortRhythm();
}

void FirstStart(TStep& s) {
  if (s.At(1)) {
    // Closed curtains are needed only for the first-profile dialog. With a profile none are
    // created, and MainMenu accordingly opens none.
    if (s.Store.ProfilesCount < 1) s.Screen.CreateClosedCurtains();
    s.E.ApplyCursorMode(s.Store.Settings.CustomCursors);
  }
  if (s.At(2)) {
    if (s.Store.ProfilesCount > 0) {
      s.E.SetCommand(CmdMainMenu);
      // The main menu takes over, so the first-profile dialog and its music must not start.
      return;
    }
    s.Gui.ShowGuiStartProfileEdit();
    s.Screen.Dim();
    s.Screen.SetAmbient(1, 202);
    PlayGameSound("start.ogg");
    Music("GameStart.ogg");
  }
  if (s.At(3)) s.Done();
}

void MainMenu(TStep& s) {
  if (s.At(1)) {
    Music("MainTheme.ogg");
    s.Gui.ShowGuiMenu();
    s.Gui.ShowGuiProfiles();
  }
  if (s.At(2)) Scene<TKSGameMenu>("GameMenu");
  // Curtains are opened here only without a profile. With one, they were either never closed by
  // FirstStart or already opened by CreateFirstProfile.
  if (s.At(4) && s.Store.ProfilesCount < 1) OpenCurtains();
  if (s.At(5)) s.Done();
}

// ---------------------------------------------------------------- the table

using TAction = void (*)(TStep&);

struct TRow {
  TKSCommand Command;
  TAction Run;
};

// Searched from the top, and the first match runs, so a second row for the same command has no
// effect. Where two commands share an action, the action tells them apart by s.Command. The casts
// fill in the hint commands that follow CmdCloseHint1.
constexpr TRow kTable[] = {
    {CmdShowPlay, ShowPlay},
    {CmdQuit, Quit},
    {CmdCloseOptions, CloseOptions},
    {CmdCreateProfile, CreateProfile},
    {CmdCreateFirstProfile, CreateFirstProfile},
    {CmdCloseMyProfiles, CloseMyProfiles},
    {CmdAskDeleteProfile, AskDeleteProfile},
    {CmdRetryNewProfile, RetryNewProfile},
    {CmdDeleteProfile, DeleteProfile},
    {CmdContinueJourney, ContinueJourney},
    {CmdNewGame, NewGame},
    {CmdConfirmNewGame, ConfirmNewGame},
    {CmdCloseTutorial, CloseTutorial},
    {CmdCloseTutorialBonus, CloseTutorial},
    {CmdTutorialCheck, ClickOnly},
    {CmdTutorialBonusCheck, ClickOnly},
    {CmdToggleFullscreen, ToggleDisplaySetting},
    {CmdToggleWidescreen, ToggleDisplaySetting},
    {CmdToggleCustomCursors, ToggleCustomCursors},
    {CmdCancelRestart, CancelRestart},
    {CmdRestart, Restart},
    {CmdLeaveMapToStep, LeaveMapToStep},
    {CmdLeaveMapToMenu, LeaveMapToMenu},
    {CmdShowMapHighScores, ShowMapHighScores},
    {CmdCloseMapHighScores, CloseMapHighScores},
    {CmdCloseStory, CloseStory},
    {CmdCloseStory2, CloseStory},
    {CmdPause, Pause},
    {CmdReady, Ready},
    {CmdResume, Resume},
    {CmdLeaveLevel, LeaveLevel},
    {CmdLevelLost, LevelLost},
    {CmdLeaveGameOver, LeaveGameOver},
    {CmdMenuAfterJourney, MenuAfterJourney},
    {CmdLevelWon, LevelWon},
    {CmdCloseGameEnd, CloseGameEnd},
    {CmdCloseHint1, CloseHint},
    {static_cast<TKSCommand>(CmdCloseHint1 + 1), CloseHint},
    {static_cast<TKSCommand>(CmdCloseHint1 + 2), CloseHint},
    {static_cast<TKSCommand>(CmdCloseHint1 + 3), CloseHint},
    {static_cast<TKSCommand>(CmdCloseHint1 + 4), CloseHint},
    {CmdCloseHint6, CloseHint},
    {CmdCloseHint8, CloseHint},
    {CmdMenuWithHighScores, MenuWithHighScores},
    {CmdSceneStarted, SceneStarted},
    {CmdSplash, StartScreen<TKSSplash>},
    {CmdLogo, StartScreen<TKSLogo>},
    {CmdLoading, StartScreen<TKSLoading>},
    {CmdFirstStart, FirstStart},
    {CmdMainMenu, MainMenu},
    {CmdStory, Story},
    {CmdStory2, Story2},
    {CmdRecordTrophy, RecordTrophy},
    {CmdTutorial, Tutorial},
    {CmdTutorialBonus, TutorialBonus},
    {CmdProgressMap, ProgressMap},
    {CmdStartLevel, StartLevel},
    {CmdStartCatapult, StartCatapult},
    {CmdShowLose, ShowLevelEnd},
    {CmdGameOver, GameOver},
    {CmdShowWin, ShowLevelEnd},
    {CmdGameEnd, GameEnd},
};

class TGameCommands final : public TKSCommandTable {
 public:
  explicit TGameCommands(TKSEngine& engine) : EngineRef(engine) {}

  void Run() override {
    // The step works on this engine, while helpers such as Sprites, Music and the curtains use the
    // global Engine, so the two must be the same object.
    TKSEngine& e = EngineRef;
    // Screen and profile store are dereferenced without a test: both must exist before the first
    // command runs. The profile alone may be missing.
    TStep step{e, static_cast<TKSCommand>(e.Command), e.CommandTick, Screens(e), *e.GameScreen, *GameProfiles(e),
               CurrentProfile(e)};
    if (const TSwap* swap = FindSwap(step.Command)) {
      RunSwap(step, *swap);
      return;
    }
    for (const TRow& row : kTable) {
      if (row.Command == step.Command) {
        row.Run(step);
        return;
      }
    }
    // Numbers without an entry do nothing and never finish.
  }

 private:
  // Held by reference, so the engine must outlive the table. The constructor does nothing else
  // with it, which lets InstallGame build the table early.
  TKSEngine& EngineRef;
};

}  // namespace

std::unique_ptr<TKSCommandTable> MakeGameCommands(TKSEngine& engine) {
  return std::make_unique<TGameCommands>(engine);
}

void InstallGame(TKSEngine& engine) {
  // Store and screens are handed over as functions to create them, the command table as a finished
  // object.
  engine.InstallProfileStore(MakeEngineProfiles);
  engine.InstallScreens(MakeGuiScreens);
  engine.InstallCommands(MakeGameCommands(engine));
  // Autoplay replaces the window's source of input, so the game below it runs the same commands as
  // with a player.
  if (engine.Options.Autoplay) engine.Form.SetInputSource(MakeAutoplayer(engine));
}

void SpawnMagicDust() {
  // Three emitters on the same circle: one of dust, and two alike that glitter one layer above it
  // (206 over 205).
  for (int i = 0; i < 3; ++i) {
    const bool first = i == 0;
    const std::string image = first ? "dust.particle" : "points.particle";
    auto* dust = new TKSParticlePathdust(Sprites());
    dust->SetDustImage(image);
    dust->SetImageName(image);
    dust->BlendingEffect = first ? 1 : 5;
    // The preset comes first, because the values set after it are meant to override it. Called
    // later, it could overwrite speed, spin and direction.
    dust->UseSettings(KSEmitterPreset::MagicDust);
    // The glitter behind the first dust is slower and does not turn.
    if (!first) {
      dust->Speed = 0.59f;
      dust->Spin = 0.0f;
    }
    dust->Direction = 63;
    dust->DirectionRange = 255;
    dust->EmitChance = 1;
    dust->SetZ(first ? 205 : 206);
    dust->PathSpeed = 0.15f;
    // The path is a circle around (400, 300) with a radius of 205, so it runs from 195 to 605
    // across and from 95 to 505 down.
    dust->SetCircle(TKitPoint{400.0f, 300.0f}, 205.0f);
  }
}

void SpawnTrophyFireworks() {
  SpawnBurst<TKSParticleFireworks>(Sprites(), KSBurstLook::Trophy, 400.0f, 300.0f, 200.0f);
}
