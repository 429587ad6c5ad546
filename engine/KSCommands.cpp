// The command sequencer: every screen change is a numbered command that acts at fixed
// tick counts from its start (sound first, curtains, fades, new scene, curtains opening).
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
#include "game/KSGameEnd.h"
#include "game/KSGameMenu.h"
#include "game/KSGameOver.h"
#include "game/KSGameProgress.h"
#include "game/KSGameStory.h"
#include "game/KSGameStory2.h"
#include "game/KSGameTutorial.h"
#include "game/KSGameTutorialBonus.h"
#include "game/KSProfiles.h"
#include "gui/KSBasicGUI.h"
#include "gui/KSCheckBox.h"
#include "gui/KSEdit.h"
#include "gui/KSListBox.h"
#include "gui/KSProfilePanel.h"
#include "kit/KitDevice.h"
#include "kit/KitFonts.h"
#include "kit/Sprites.h"
#include "particles/KSParticleFireworks.h"
#include "particles/KSParticleLabel.h"
#include "particles/KSParticlePathdust.h"
#include "sound/KSSoundEngine.h"

namespace {

// The tick counter stops here. The latest tick a command tests for is 150, so a command that never
// finishes can rest at 200 without overflowing the counter or meeting one of its steps again.
constexpr int kTickCap = 200;
// Passed as the follow-up of a scene's fade-in; command 66 does nothing but finish.
constexpr std::uint8_t kSceneStarted = 66;

// The game ends after step 98; the first part after step 49.
constexpr int kFinalProgress = 99;
// Closing the game-end screen at this step leads back to the progress map; at another step it
// leads to the second story.
constexpr int kHalfwayProgress = 50;

// The GUI controls are looked up by these sprite names, so they must match the names given where
// the controls are created.
constexpr const char* kNewProfileEdit = "GuiNewProfileEdit_NewProfileEditEdit";
constexpr const char* kStartProfileEdit = "GuiStartProfileEdit_StartProfileEditEdit";
constexpr const char* kProfileList = "GuiMyProfiles_MyProfilesListBox";

// ---- the terms of the command table

TSpriteEngine* Sprites() { return Engine->SpriteEngine.get(); }
// These accessors dereference without a test. ProcessCommand checks the pointers before it runs
// the table, and code reached by another path must do the same.
TKSBasicGUI& Gui() { return *Engine->GUI; }
TKSGameScreen& Screen() { return *Engine->GameScreen; }
TKSProfiles& Store() { return *Engine->Profiles; }

void Click() { PlayGameSound("gui_button.wav"); }
void Music(const std::string& name) { Engine->SoundEngine->PlayMusic(name); }
void FadeMusicOut() { Engine->SoundEngine->FadeMusicOut(); }

void CloseCurtains() {
  Screen().CloseCurtains();
  PlayGameSound("curtain_close.wav");
}

void OpenCurtains() {
  Screen().OpenCurtains();
  PlayGameSound("curtain_open.wav");
}

// F -> (mode, next): a missing frame skips the step.
bool Transition(const char* frame, std::uint8_t mode, std::uint8_t next) {
  // Null when no sprite has this name or it is not a game frame. The result lets a caller try
  // another scene, as command 49 does with the two kinds of level.
  TKSGameFrame* scene = FindSpriteAs<TKSGameFrame>(Sprites(), frame);
  if (!scene) return false;
  scene->StartTransition(mode, next);
  return true;
}

// Creates the scene in the sprite engine and starts its fade-in. The name matters later:
// Transition finds the scene by it when a command wants it to fade out.
template <typename TFrame>
void Scene(const char* name) {
  auto* scene = new TFrame(Sprites());
  scene->SetName(name);
  scene->StartTransition(TKSGameFrame::ModeFadeIn, kSceneStarted);
}

// A missing box counts as unchecked. The tutorial commands store the negated answer, so without
// the box the tutorial stays switched on.
bool CheckBoxChecked(const char* name) {
  const TKSCheckBox* box = FindSpriteAs<TKSCheckBox>(Sprites(), name);
  return box && box->Checked;
}

// A missing edit reads as an empty name, which the profile commands treat as nothing entered.
std::string EditText(const char* name) {
  const TKSEdit* edit = FindSpriteAs<TKSEdit>(Sprites(), name);
  return edit ? edit->Text : std::string();
}

// Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10. For "é", bytes C3
// A9, the first counts and the second does not, giving 1.
int CodePoints(const std::string& text) {
  int count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// The menu's way out: the story before the first step, else the progress map.
void LeaveMenu(const TProfile* profile) {
  // Progress is read here, so a caller that starts a new game must reset it first. Without a
  // profile the way leads to the map.
  Transition("GameMenu", TKSGameFrame::ModeFadeOut, profile && profile->Progress == 1 ? 72 : 77);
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
  // The text is measured at scale 1. Without a font both sizes stay 0 and the label is placed at
  // 400, 575 itself.
  if (TKitFont* font = Engine->Fonts ? Engine->Fonts->Font(Engine->BigFont) : nullptr) {
    font->Scale = 1.0f;
    width = font->TextWidth(label->Text);
    height = font->TextHeight(label->Text);
  }
  // Moves the label back by half its size to center it on 400, 575: a width of 120 gives X 340.
  label->SetX(400.0f - width / 2.0f);
  label->SetY(575.0f - height / 2.0f);
  label->SetZ(205);
}

// The level music of an ordinary level; empty when the step keeps the current music.
std::string LevelMusic(int progress) {
  // Between them the four lists name each step from 1 to 98 that LevelKind calls ordinary, and
  // none of them twice. A step moved to another kind must be moved here as well, or its level
  // starts without a change of music.
  static constexpr int kTrack1[] = {1, 8, 15, 22, 29, 36, 43, 50, 57, 64, 71, 78, 85, 92, 98};
  static constexpr int kTrack2[] = {3, 10, 17, 24, 31, 38, 45, 52, 59, 66, 73, 80, 87, 94};
  static constexpr int kTrack3[] = {5, 19, 33, 47, 61, 75, 89};
  static constexpr int kTrack4[] = {12, 26, 40, 54, 68, 82, 96};
  // A generic lambda, because the lists differ in length and so in array type.
  auto in = [progress](const auto& steps) {
    for (int step : steps) {
      if (step == progress) return true;
    }
    return false;
  };
  if (in(kTrack1)) return "GamePlay1.ogg";
  if (in(kTrack2)) return "GamePlay2.ogg";
  if (in(kTrack3)) return "GamePlay3.ogg";
  if (in(kTrack4)) return "GamePlay4.ogg";
  return {};
}

// The lowest trophy due and not yet won; 0 when none.
int DueTrophy(const TProfile& profile) {
  for (int i = 1; i <= TTrophies::Count; ++i) {
    // Trophies count from 1 and thresholds from 0, hence the i - 1. Points must exceed the
    // threshold; reaching it exactly is not enough. When several are due, the lowest comes first
    // and the next has to wait for a later visit to the map.
    if (profile.Points > TKSEngine::TrophyThresholds[i - 1] && !profile.Trophy[i]) return i;
  }
  return 0;
}

// The hint shown by the ready dialog's OK at the first visit of a step; 0 for none.
int HintOfStep(int progress) {
  // Hint numbers do not follow the steps: step 2 gives hint 6 and step 7 gives hint 2. Hint 7 is
  // absent because command 7 shows it after the credits.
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

void ShowHint(int hint) {
  TKSBasicGUI& gui = Gui();
  switch (hint) {
    case 1: gui.ShowGuiHint1(); break;
    case 2: gui.ShowGuiHint2(); break;
    case 3: gui.ShowGuiHint3(); break;
    case 4: gui.ShowGuiHint4(); break;
    case 5: gui.ShowGuiHint5(); break;
    case 6: gui.ShowGuiHint6(); break;
    case 8: gui.ShowGuiHint8(); break;
    default: break;
  }
}

// Must cover the same numbers as ShowHint; a hint missing here would stay on the screen after its
// OK.
void HideHint(int hint) {
  TKSBasicGUI& gui = Gui();
  switch (hint) {
    case 1: gui.HideGuiHint1(); break;
    case 2: gui.HideGuiHint2(); break;
    case 3: gui.HideGuiHint3(); break;
    case 4: gui.HideGuiHint4(); break;
    case 5: gui.HideGuiHint5(); break;
    case 6: gui.HideGuiHint6(); break;
    case 8: gui.HideGuiHint8(); break;
    default: break;
  }
}

// The level's HUD, disabled under the ready dialog, over a dimmed screen.
void ShowReadyDialog() {
  Gui().ShowGuiGameplay();
  // The HUD is visible but takes no input until the ready dialog's OK, or the OK of the hint that
  // follows it, enables it again.
  Gui().EnableGuiGameplay(false);
  Gui().ShowGuiGameplayReady();
  Screen().Dim();
}

// A hint's OK: back to the level.
void ResumeFromHint(int hint) {
  // Undoes what ShowReadyDialog set up and then lets the level run. Command 46 does the same
  // itself when the step has no hint.
  Click();
  HideHint(hint);
  Gui().EnableGuiGameplay(true);
  Screen().Undim();
  Engine->Paused = false;
}

// The original command line, from the kernel's copy of it (bounded).
std::vector<std::string> OwnArguments() {
  // The kernel separates the arguments with zero bytes, so "game", zero, "-x", zero reads as two
  // entries. An empty argument between two zeros is kept, which leaves the positions of the others
  // unchanged.
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  std::string current;
  constexpr std::size_t kMaxBytes = 1u << 20;
  std::size_t total = 0;
  for (char c; total < kMaxBytes && in.get(c); ++total) {
    if (c == '\0') {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  // Keeps a last argument that has no closing zero, as when the size limit cuts the text.
  if (!current.empty()) args.push_back(current);
  return args;
}

std::string OwnExecutable() {
  char path[PATH_MAX];
  // readlink does not end the text with a zero, so the string is built from the returned length.
  // On failure the result is empty, and the restart then starts no successor.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return {};
  return std::string(path, static_cast<std::size_t>(length));
}

}  // namespace

// ---------------------------------------------------------------- interface

void TKSEngine::SetCommand(std::uint8_t command) {
  // The tick goes to 0 and ProcessCommand raises it before running, so the new command's first
  // step is tick 1 of the next call. This also holds when a command calls it from inside the
  // table; such a branch must not call done() afterwards, or the new command would end before it
  // began.
  CommandTick = 0;
  Command = command;
  CommandDone = false;
}

// The time argument is ignored: ticks are calls, so the commands' timing follows the rate at which
// this is called.
void TKSEngine::ProcessCommand(float /*delta*/) {
  if (CommandTick < kTickCap) ++CommandTick;
  // A finished command stays selected but does nothing more until SetCommand replaces it.
  if (CommandDone) return;
  // Every command needs the screen services; without them (a half-built engine) nothing runs.
  if (!SpriteEngine || !SoundEngine || !GameScreen || !GUI || !Profiles) return;
  RunCommand();
}

// Returns 2 for a bonus level, 1 for a catapult stage and 0 for an ordinary level, including steps
// outside the lists. Bonus levels fall on each seventh step up to 91, except that 48 stands in for
// 49: step 48 gives 2, 49 gives 1 and 50 gives 0.
int TKSEngine::LevelKind(int step) {
  static constexpr int kBonus[] = {7, 14, 21, 28, 35, 42, 48, 56, 63, 70, 77, 84, 91};
  static constexpr int kCatapult[] = {2,  4,  6,  9,  11, 13, 16, 18, 20, 23, 25, 27, 30, 32,
                                      34, 37, 39, 41, 44, 46, 49, 51, 53, 55, 58, 60, 62, 65,
                                      67, 69, 72, 74, 76, 79, 81, 83, 86, 88, 90, 93, 95, 97};
  for (int s : kBonus) {
    if (s == step) return 2;
  }
  for (int s : kCatapult) {
    if (s == step) return 1;
  }
  return 0;
}

int TKSEngine::CountLevels() const {
  const TProfile* profile = CurrentProfile();
  // The :: reaches the free function; without it the name would find this member, which takes no
  // argument.
  return profile ? ::CountLevels(profile->Progress) : 0;
}

void TKSEngine::ApplyCursorMode() {
  // Keeps the system cursor and the drawn one from showing together. With no profile store the
  // system cursor is used.
  const bool custom = Profiles && Profiles->CustomCursors;
  Form.ShowSystemCursor(!custom);
  if (!custom) Form.SetSystemCursor(0);
  if (Cursor) Cursor->DrawCursor = custom;
}

void TKSEngine::SpawnMagicDust() {
  // Three emitters share one circle of radius 205 around 400, 300. The first has its own image,
  // blending, speed and depth; the other two are set up alike and lie one layer higher.
  for (int i = 0; i < 3; ++i) {
    const bool first = i == 0;
    const std::string image = first ? "dust.particle" : "points.particle";
    auto* dust = new TKSParticlePathdust(SpriteEngine.get());
    dust->SetDustImage(image);
    dust->SetImageName(image);
    dust->BlendingEffect = first ? 1 : 5;
    dust->Life = 40;
    dust->LifeRange = 20;
    dust->FadeSpeed = 20;
    dust->FadeRange = 5;
    dust->Speed = first ? 0.9f : 0.59f;
    dust->SpeedRange = 0.1f;
    dust->Direction = 63;
    dust->DirectionRange = 255;
    dust->Gravity = 0.01f;
    dust->Spin = first ? 0.01f : 0.0f;
    dust->SpinRange = 0.5f;
    dust->EmitChance = 1;
    dust->Red = dust->Green = dust->Blue = 255;
    dust->RedRange = dust->GreenRange = dust->BlueRange = 63;
    dust->SetZ(first ? 205 : 206);
    dust->PathSpeed = 0.15f;
    dust->SetCircle(TKitPoint{400.0f, 300.0f}, 205.0f);
  }
}

void TKSEngine::SpawnTrophyFireworks() {
  auto* fireworks = new TKSParticleFireworks(SpriteEngine.get());
  fireworks->SetImage("firework.particle");
  fireworks->BlendingEffect = 1;
  fireworks->Count = 20;
  fireworks->Life = 15;
  fireworks->LifeRange = 1;
  fireworks->FadeSpeed = 10;
  fireworks->FadeRange = 10;
  fireworks->Speed = 5.0f;
  fireworks->SpeedRange = 0.1f;
  fireworks->Gravity = 0.01f;
  fireworks->Spin = 0.0f;
  fireworks->SpinRange = 0.1f;
  fireworks->Flat = 0;
  fireworks->Red = fireworks->Green = fireworks->Blue = 255;
  fireworks->RedRange = fireworks->GreenRange = fireworks->BlueRange = 10;
  // The burst comes last, after the fields describing its particles have been set.
  fireworks->Burst(400.0f, 300.0f, 200.0f);
}

// ---------------------------------------------------------------- the table

void TKSEngine::RunCommand() {
  // A copy, because SetCommand sets CommandTick to 0 in the middle of a step while the rest of
  // that step must still see the old tick. Most steps compare with ==, so each runs once per
  // command.
  const int t = CommandTick;
  TKSBasicGUI& gui = Gui();
  TKSGameScreen& screen = Screen();
  TKSProfiles& store = Store();
  // Null when there is no current profile, so every use below tests it first.
  TProfile* p = CurrentProfile();
  auto done = [this] { CommandDone = true; };
  // The closing rhythms every dialog shares.
  auto dialogOpen = [&] {
    if (t == 2) screen.Dim();
    if (t == 3) done();
  };
  auto dialogClose = [&] {
    if (t == 2) screen.Undim();
    if (t == 3) done();
  };
  auto sceneRhythm = [&] {
    if (t == 4) OpenCurtains();
    if (t == 5) done();
  };
  // For steps that swap one dialog for another or change no dimming: the screen keeps the state it
  // has, and the command ends at tick 2.
  auto shortRhythm = [&] {
    if (t == 2) done();
  };
  // A scene command: its music and GUI screen at T1, its scene at T2, the scene rhythm.
  auto sceneCommand = [&](const char* music, auto showScreen, auto createScene) {
    if (t == 1) {
      Music(music);
      showScreen();
    }
    if (t == 2) createScene();
    sceneRhythm();
  };

  switch (Command) {
    case 0:
      if (t == 1) {
        Click();
        // The menu stays visible behind the dialog, so it is disabled to keep its buttons from
        // starting a second command; command 10, 11 or 14 enables it again, depending on the
        // dialog.
        gui.EnableGuiMenu(false);
        gui.HideGuiProfiles();
        store.GameType = 1;
        gui.ShowGuiPlay();
      }
      dialogOpen();
      break;
    case 1:
      if (t == 1) {
        Click();
        gui.EnableGuiMenu(false);
        gui.HideGuiProfiles();
        gui.ShowGuiOptions();
      }
      dialogOpen();
      break;
    case 3:
      if (t == 1) {
        Click();
        gui.HideGuiOptions();
        gui.ShowGuiOptionsCredits();
      }
      shortRhythm();
      break;
    case 4:
      if (t == 1) {
        Click();
        gui.HideGuiProfiles();
        gui.EnableGuiMenu(false);
        gui.ShowGuiExit();
      }
      dialogOpen();
      break;
    case 5:
      if (t == 1) {
        Click();
        gui.HideGuiHighScores();
        gui.ShowGuiCredits();
      }
      shortRhythm();
      break;
    case 6:
      if (t == 1) {
        Click();
        gui.HideGuiOptionsCredits();
        gui.ShowGuiOptions();
      }
      shortRhythm();
      break;
    case 7:
      if (t == 1) {
        Click();
        gui.HideGuiCredits();
        gui.ShowGuiHint7();
      }
      shortRhythm();
      break;
    case 8:
      if (t == 1) {
        Click();
        gui.EnableGuiMenu(false);
        gui.HideGuiProfiles();
        gui.ShowGuiMyProfiles();
      }
      dialogOpen();
      break;
    case 9:
      if (t == 1) {
        done();
        // The window's normal close: the shutdown saves the profiles.
        Form.Close();
      }
      break;
    case 10:
      if (t == 1) {
        Click();
        gui.HideGuiExit();
        gui.EnableGuiMenu(true);
        gui.ShowGuiProfiles();
      }
      dialogClose();
      break;
    case 11:
      if (t == 1) {
        // Display options need a restart only if they differ from the display in use. Started in a
        // window with fullscreen now ticked, Active() is false and the option true, so the restart
        // dialog appears. In the DirectX9 mode commands 28 and 30 have already applied the change,
        // and the dialog simply closes.
        Click();
        const bool displayAsStarted =
            FullScreen && FullScreen->Active() == store.Fullscreen && StartWidescreen == store.Widescreen;
        if (store.DirectX9 || displayAsStarted) {
          if (!store.DirectX9) store.Options = false;
          gui.HideGuiOptions();
          gui.ShowGuiProfiles();
          gui.EnableGuiMenu(true);
          // Brightened here and not through dialogClose, because the other branch puts the restart
          // dialog on the same dimmed screen.
          screen.Undim();
        } else {
          gui.HideGuiOptions();
          gui.ShowGuiRestart();
        }
      }
      shortRhythm();
      break;
    case 12:
      if (t == 1) {
        const std::string name = EditText(kNewProfileEdit);
        // An empty name does nothing, and the dialog stays open for the player to type one.
        if (!name.empty()) {
          if (store.CreateProfile(name)) {
            Click();
            gui.ShowGuiMyProfiles();
            if (auto* list = FindSpriteAs<TKSListBox>(Sprites(), kProfileList)) {
              // The list is reloaded before the selection, since the new name is not in it until
              // then.
              list->LoadProfiles();
              list->SelectItem(name);
            }
            gui.HideGuiNewProfileEdit();
          } else {
            Click();
            gui.HideGuiNewProfileEdit();
            gui.ShowGuiNewProfileWrongName();
          }
        }
      }
      shortRhythm();
      break;
    case 13:
      if (t == 1) {
        const std::string name = EditText(kStartProfileEdit);
        if (name.empty() || !store.CreateProfile(name)) {
          // No profile: the first-profile dialog stays for another try (going on to the
          // menu would leave a game without a profile under a dialog still open).
          done();
          break;
        }
        Click();
        gui.HideGuiStartProfileEdit();
        SpawnLoadingLabel();
      }
      // The label is up from tick 1, the dust and its sound follow at 30, and the menu takes over
      // at 150.
      if (t == 30) {
        SpawnMagicDust();
        PlayGameSound("magic.ogg");
      }
      if (t == 150) {
        // The curtains are opened by this command, so command 71 leaves them alone once a profile
        // exists. SetCommand stands in for done() here; the remaining calls still belong to tick
        // 150.
        screen.OpenCurtains();
        screen.Undim();
        screen.StopAmbient();
        SetCommand(71);
        PlayGameSound("curtain_open.wav");
        FadeMusicOut();
      }
      break;
    case 14:
      if (t == 1) {
        Click();
        gui.HideGuiMyProfiles();
        // With no profile left the player is led to the new-profile dialog instead of the menu,
        // and the screen stays dimmed under it.
        if (store.ProfilesCount < 1) {
          gui.ShowGuiNewProfileEdit();
        } else {
          gui.ShowGuiProfiles();
          gui.EnableGuiMenu(true);
          auto* panel = FindSpriteAs<TKSProfilePanel>(Sprites(), "GuiProfiles_ProfilesPanel");
          if (panel && p) panel->Caption = Tr("GUI_Menu Welcome") + " " + p->Name + "!";
          screen.Undim();
        }
      }
      if (t == 3) done();
      break;
    case 15:
      if (t == 1) {
        const auto* list = FindSpriteAs<TKSListBox>(Sprites(), kProfileList);
        // Without a list or a selection the index is -1 and the click is ignored. The upper bound
        // guards against an index left over from a longer list.
        const int selected = list ? list->ItemIndex : -1;
        if (selected >= 0 && selected < store.ProfilesCount) {
          Click();
          gui.HideGuiMyProfiles();
          gui.ShowGuiDeleteProfile();
        }
      }
      shortRhythm();
      break;
    case 16:
      if (t == 1) {
        Click();
        gui.HideGuiMyProfiles();
        gui.ShowGuiNewProfileEdit();
      }
      shortRhythm();
      break;
    case 17:
      if (t == 1) {
        Click();
        gui.ShowGuiNewProfileEdit();
        if (auto* edit = FindSpriteAs<TKSEdit>(Sprites(), kNewProfileEdit)) {
          // The caret counts characters and not bytes: "Zoé" has 4 bytes, but its end is position
          // 3. With the anchor at the same place nothing is selected.
          edit->CaretPos = CodePoints(edit->Text);
          edit->Anchor = edit->CaretPos;
        }
        gui.HideGuiNewProfileWrongName();
      }
      shortRhythm();
      break;
    case 18:
      if (t == 1) {
        Click();
        gui.HideGuiDeleteProfile();
        gui.ShowGuiMyProfiles();
        store.DeleteProfile(store.ActualProfile);
        auto* list = FindSpriteAs<TKSListBox>(Sprites(), kProfileList);
        if (list) list->LoadProfiles();
        // After a deletion the first remaining profile becomes the current one, or -1 stands for
        // none. The list is reloaded first so that this index refers to its new contents.
        const int selection = store.ProfilesCount < 1 ? -1 : 0;
        if (list) list->ItemIndex = selection;
        store.SelectProfile(selection);
      }
      shortRhythm();
      break;
    case 19:
      if (t == 1) {
        Click();
        gui.HideGuiDeleteProfile();
        gui.ShowGuiMyProfiles();
      }
      shortRhythm();
      break;
    case 20:
      if (t == 1) {
        CloseCurtains();
        Click();
        gui.HideGuiProfiles();
        gui.HideGuiPlay();
        gui.HideGuiMenu();
        LeaveMenu(p);
        FadeMusicOut();
      }
      dialogClose();
      break;
    case 21:
      if (t == 1) {
        // A journey already under way would be lost, so the player is asked first and command 22
        // does the reset. Otherwise the new game starts at once.
        if (p && p->Continue) {
          Click();
          gui.HideGuiPlay();
          gui.ShowGuiNewGame();
        } else {
          CloseCurtains();
          Click();
          // Comes before LeaveMenu, which reads Progress to choose between the story and the map.
          // Continue is set after the reset, so the next new game asks first.
          store.ResetProgress();
          gui.HideGuiProfiles();
          gui.HideGuiPlay();
          gui.HideGuiMenu();
          if (p) p->Continue = true;
          LeaveMenu(p);
          FadeMusicOut();
          screen.Undim();
        }
      }
      shortRhythm();
      break;
    case 22:
      if (t == 1) {
        CloseCurtains();
        Click();
        store.ResetProgress();
        gui.HideGuiProfiles();
        gui.HideGuiNewGame();
        gui.HideGuiMenu();
        if (p) p->Continue = true;
        LeaveMenu(p);
        FadeMusicOut();
      }
      dialogClose();
      break;
    case 23:
      if (t == 1) {
        Click();
        gui.HideGuiNewGame();
        gui.ShowGuiPlay();
      }
      shortRhythm();
      break;
    case 24:
      if (t == 1) {
        Click();
        // A ticked box means not to show the tutorial again, hence the negation. The setting is
        // read while the tutorial screen is still up, before it is hidden.
        if (p) p->Tutorial = !CheckBoxChecked("GuiTutorial_TutorialCheck");
        gui.HideGuiTutorial();
        Transition("GameTutorial", TKSGameFrame::ModeFadeOut, 78);
        FadeMusicOut();
        CloseCurtains();
      }
      shortRhythm();
      break;
    case 25:
      if (t == 1) {
        Click();
        if (p) p->TutorialBonus = !CheckBoxChecked("GuiTutorialBonus_TutorialCheck");
        gui.HideGuiTutorialBonus();
        Transition("GameTutorialBonus", TKSGameFrame::ModeFadeOut, 79);
        FadeMusicOut();
        CloseCurtains();
      }
      shortRhythm();
      break;
    case 26:
    case 27:
      // The box's state is not stored here; commands 24 and 25 read it when the tutorial closes.
      if (t == 1) Click();
      shortRhythm();
      break;
    case 28:
    case 30:
      if (t == 1) {
        Click();
        if (Command == 28) {
          store.Fullscreen = CheckBoxChecked("GuiOptions_OptionsFullscreen");
        } else {
          store.Widescreen = CheckBoxChecked("GuiOptions_OptionsWidescreen");
        }
        // In this mode the change is applied at once. Otherwise it is just stored, and command 11
        // compares it with the running display when the options close.
        if (store.DirectX9) {
          ApplyDisplayMode();
          if (Device) Device->Reset();
        }
      }
      shortRhythm();
      break;
    case 32:
      if (t == 1) {
        Click();
        store.CustomCursors = CheckBoxChecked("GuiOptions_OptionsCustomCursors");
        ApplyCursorMode();
      }
      shortRhythm();
      break;
    case 33:
      if (t == 1) {
        // Puts both options back to the display in use before the options dialog returns at tick
        // 2. Command 11 then finds nothing changed and closes without asking again.
        store.Fullscreen = FullScreen && FullScreen->Active();
        store.Widescreen = StartWidescreen;
      }
      if (t == 2) {
        Click();
        gui.HideGuiRestart();
        gui.ShowGuiOptions();
      }
      if (t == 3) done();
      break;
    case 34:
      if (t == 1) {
        Click();
        // Set before the restart, because RestartExecutable saves the profiles and the successor
        // reads the flag from that save. Command 11 clears it again.
        store.Options = true;
        RestartExecutable();
        Form.Close();
      }
      shortRhythm();
      break;
    case 35:
      if (t == 1) {
        Click();
        gui.HideGuiGameProgress();
        FadeMusicOut();
        if (p) {
          const bool catapult = LevelKind(p->Progress) == 1;
          const bool tutorial = catapult ? p->TutorialBonus : p->Tutorial;
          // Step 2 is a catapult stage: with its tutorial on it leads to 76, otherwise to 79.
          // Ordinary and bonus levels share the other tutorial and lead to 75 or 78.
          const std::uint8_t next = catapult ? (tutorial ? 76 : 79) : (tutorial ? 75 : 78);
          Transition("GameProgress", TKSGameFrame::ModeFadeOut, next);
          if (!tutorial) FadeMusicOut();
        }
      }
      if (t == 2) CloseCurtains();
      if (t == 3) done();
      break;
    case 36:
      if (t == 1) {
        Click();
        gui.HideGuiGameProgress();
        FadeMusicOut();
      }
      if (t == 2) Transition("GameProgress", TKSGameFrame::ModeFadeOut, 65);
      if (t == 3) CloseCurtains();
      if (t == 4) done();
      break;
    case 37:
      if (t == 1) {
        Click();
        gui.EnableGuiGameProgress(false);
        // The argument is the number of the command that leaves the scores: 38 returns to the map,
        // 64 to the menu, and 5 goes on to the credits.
        gui.ShowGuiHighScores(38);
      }
      dialogOpen();
      break;
    case 38:
      if (t == 1) {
        Click();
        gui.HideGuiHighScores();
        gui.EnableGuiGameProgress(true);
      }
      dialogClose();
      break;
    case 39:
    case 40: {
      // The two stories differ in what follows: the first leads to the progress map, the second to
      // the menu after the journey.
      const bool first = Command == 39;
      if (t == 1) {
        CloseCurtains();
        FadeMusicOut();
        Click();
        if (first) {
          gui.HideGuiGameStory();
        } else {
          gui.HideGuiGameStory2();
        }
      }
      if (t == 2) Transition(first ? "GameStory" : "GameStory2", TKSGameFrame::ModeFadeOut, first ? 77 : 53);
      if (t == 3) done();
      break;
    }
    case 45:
      if (t == 1) {
        Click();
        Paused = true;
        gui.EnableGuiGameplay(false);
        gui.ShowGuiGameplayMenu();
      }
      dialogOpen();
      break;
    case 46:
      if (t == 1) {
        Click();
        gui.HideGuiGameplayReady();
        // Without a profile no hint is due and the level starts directly.
        const int hint = p ? HintOfStep(p->Progress) : 0;
        if (hint != 0) {
          // The level stays paused under the hint; its OK (56-63) resumes it.
          ShowHint(hint);
        } else {
          gui.EnableGuiGameplay(true);
          screen.Undim();
          Paused = false;
        }
      }
      shortRhythm();
      break;
    case 47:
      if (t == 1) {
        Click();
        gui.HideGuiGameplayMenu();
        gui.ShowGuiBackToMainMenu();
      }
      shortRhythm();
      break;
    case 48:
      if (t == 1) {
        Click();
        gui.HideGuiGameplayMenu();
        gui.EnableGuiGameplay(true);
        Paused = false;
      }
      dialogClose();
      break;
    case 49:
      if (t == 1) {
        Click();
        gui.HideGuiGameplay();
        gui.HideGuiBackToMainMenu();
        // The level is either an ordinary scene or a catapult stage; the second name is tried when
        // the first is not there.
        if (!Transition("GamePlay", TKSGameFrame::ModeFadeOut, 65)) {
          Transition("GameBonus", TKSGameFrame::ModeFadeOut, 65);
        }
        FadeMusicOut();
        screen.Undim();
      }
      if (t == 2) CloseCurtains();
      if (t == 3) {
        // With no level scene to fade out, nothing would ever start the menu: the player
        // would sit behind closed curtains. Go to the menu directly instead.
        if (!FindSpriteAs<TSprite>(Sprites(), "GamePlay") && !FindSpriteAs<TSprite>(Sprites(), "GameBonus")) {
          SetCommand(65);
        } else {
          done();
        }
      }
      break;
    case 50:
      if (t == 1) {
        Click();
        gui.HideGuiBackToMainMenu();
        gui.ShowGuiGameplayMenu();
      }
      shortRhythm();
      break;
    case 51:
      if (t == 1) {
        Click();
        if (p) {
          // The hero's LivesCollected is added here once the hero (TKSMyPlayer) exists.
          p->Lifes -= 1;
        }
        // Saved at once, so quitting after a lost level does not bring the life back.
        store.Save();
      }
      if (t == 2) {
        gui.HideGuiLose();
        // A count of 0 still allows another try. With Lifes at 1, a loss gives 0 and the level
        // starts again; the next loss gives -1 and the game is over. Continue is cleared then, so
        // a new game starts without the question.
        if (p && p->Lifes < 0) {
          p->Continue = false;
          Transition("GamePlay", TKSGameFrame::ModeWait, 81);
        } else {
          Transition("GamePlay", TKSGameFrame::ModeWait, 78);
        }
        FadeMusicOut();
        CloseCurtains();
      }
      if (t == 3) done();
      break;
    case 52:
      if (t == 1) {
        // Ends the ambient effect that command 81 started with the game-over scene.
        screen.StopAmbient();
        Click();
      }
      if (t == 2) {
        gui.HideGuiGameOver();
        Transition("GameOver", TKSGameFrame::ModeFadeOut, 53);
        FadeMusicOut();
        CloseCurtains();
      }
      if (t == 3) done();
      break;
    case 53:
      if (t == 1) {
        Music("MainTheme.ogg");
        // Selects the current profile anew and uses the returned pointer from here on instead of
        // the one read at the top.
        p = store.SelectProfile(store.ActualProfile);
        // Progress is tested and the scores are shown before ResetProgress below, which must come
        // after both. The save comes last so that it holds UnKey and the reset journey.
        if (p && p->Progress >= kFinalProgress) {
          // The whole journey is done: keyboard control unlocked, the credits follow.
          gui.ShowGuiHighScores(5);
          p->UnKey = true;
        } else {
          gui.ShowGuiHighScores(64);
        }
        screen.Dim();
        store.ResetProgress();
        store.Save();
      }
      if (t == 2) Scene<TKSGameMenu>("GameMenu");
      sceneRhythm();
      break;
    case 54:
      CommandLevelWon();
      break;
    case 55:
      if (t == 1) {
        Click();
        gui.HideGuiGameEnd();
        // The game-end screen serves both halves: at step 50 the journey goes on with the map,
        // otherwise the second story follows.
        Transition("GameEnd", TKSGameFrame::ModeFadeOut, p && p->Progress == kHalfwayProgress ? 77 : 73);
        FadeMusicOut();
      }
      if (t == 2) CloseCurtains();
      if (t == 3) done();
      break;
    case 56:
    case 57:
    case 58:
    case 59:
    case 60:
    case 61:
      // Commands 56 to 61 map to hints 1 to 6: 58 - 55 gives 3. Hint 8 has its own case, because
      // 62 closes the credits' hint.
      if (t == 1) ResumeFromHint(Command - 55);
      shortRhythm();
      break;
    case 62:
    case 64:
      if (t == 1) {
        Click();
        if (Command == 62) {
          gui.HideGuiHint7();
        } else {
          gui.HideGuiHighScores();
        }
        gui.ShowGuiProfiles();
        gui.ShowGuiMenu();
      }
      dialogClose();
      break;
    case 63:
      if (t == 1) ResumeFromHint(8);
      shortRhythm();
      break;
    case 65:
      if (t == 1) {
        Music("MainTheme.ogg");
        gui.ShowGuiHighScores(64);
        screen.Dim();
      }
      if (t == 2) Scene<TKSGameMenu>("GameMenu");
      sceneRhythm();
      break;
    case 66:
      if (t == 1) done();
      break;
    case 67:
      // The splash, like the logo and the loading screen below, is created without the name and
      // fade-in that Scene would give it.
      if (t == 1) new TKSSplash(SpriteEngine.get());
      shortRhythm();
      break;
    case 68:
      if (t == 1) new TKSLogo(SpriteEngine.get());
      shortRhythm();
      break;
    case 69:
      if (t == 1) new TKSLoading(SpriteEngine.get());
      shortRhythm();
      break;
    case 70:
      if (t == 1) {
        // A first start takes place before closed curtains, which command 13 opens once a profile
        // has been made.
        if (store.ProfilesCount < 1) screen.CreateClosedCurtains();
        ApplyCursorMode();
      }
      if (t == 2) {
        if (store.ProfilesCount > 0) {
          // With a profile at hand the menu follows directly; the break skips the first-profile
          // dialog.
          SetCommand(71);
          break;
        }
        gui.ShowGuiStartProfileEdit();
        screen.Dim();
        screen.SetAmbient(1, 202);
        PlayGameSound("start.ogg");
        Music("GameStart.ogg");
      }
      if (t == 3) done();
      break;
    case 71:
      if (t == 1) {
        Music("MainTheme.ogg");
        gui.ShowGuiMenu();
        gui.ShowGuiProfiles();
      }
      if (t == 2) Scene<TKSGameMenu>("GameMenu");
      // Opened here just for the case without a profile; with one, the curtains were opened by
      // command 13 or not closed by command 70.
      if (t == 4 && store.ProfilesCount < 1) OpenCurtains();
      if (t == 5) done();
      break;
    case 72:
      sceneCommand("GameTutorial.ogg", [&] { gui.ShowGuiGameStory(); }, [] { Scene<TKSGameStory>("GameStory"); });
      break;
    case 73:
      sceneCommand("GameTutorial.ogg", [&] { gui.ShowGuiGameStory2(); }, [] { Scene<TKSGameStory2>("GameStory2"); });
      break;
    case 74:
      if (t == 1) {
        gui.HideGuiTrophy();
        Click();
      }
      if (t == 2) {
        gui.ShowGuiGameProgress();
        screen.Undim();
      }
      if (t == 30) {
        PlayGameSound("trophy.ogg");
        // TrophyIndex was stored by CommandProgressMap and is checked against the range before it
        // is used as an index. Once the flag is set, DueTrophy passes over this trophy.
        if (p && TrophyIndex >= 1 && TrophyIndex <= TTrophies::Count) p->Trophy[TrophyIndex] = true;
      }
      if (t == 31) done();
      break;
    case 75:
      sceneCommand("GameTutorial.ogg", [&] { gui.ShowGuiTutorial(); },
                   [] { Scene<TKSGameTutorial>("GameTutorial"); });
      break;
    case 76:
      sceneCommand("GameTutorial.ogg", [&] { gui.ShowGuiTutorialBonus(); },
                   [] { Scene<TKSGameTutorialBonus>("GameTutorialBonus"); });
      break;
    case 77:
      CommandProgressMap();
      break;
    case 78:
      CommandStartLevel();
      break;
    case 79:
      // Repeated at each tick until the command ends at tick 5, so the stage cannot start running
      // under the ready dialog. Command 46 or a hint's OK releases it.
      Paused = true;
      if (t == 1) {
        Music("CatapultStage.ogg");
        ShowReadyDialog();
      }
      // T2: the scene "GameBonus" (TKSGameBonus), once the catapult stage unit exists.
      sceneRhythm();
      break;
    case 80:
    case 82:
      // The HUD goes one tick before the result dialog appears.
      if (t == 1) gui.HideGuiGameplay();
      if (t == 2) {
        if (Command == 80) {
          gui.ShowGuiLose();
        } else {
          gui.ShowGuiWin();
        }
      }
      if (t == 3) done();
      break;
    case 81:
      if (t == 1) {
        Music("GameOver.ogg");
        gui.ShowGuiGameOver();
      }
      if (t == 2) Scene<TKSGameOver>("GameOver");
      // Written out instead of using sceneRhythm, because the ambient effect has to start together
      // with the opening curtains.
      if (t == 4) {
        OpenCurtains();
        screen.SetAmbient(3, 1);
      }
      if (t == 5) done();
      break;
    case 83:
      sceneCommand("GameEnd.ogg", [&] { gui.ShowGuiGameEnd(); }, [] { Scene<TKSGameEnd>("GameEnd"); });
      break;
    default:
      // Numbers without an entry do nothing and never finish.
      break;
  }
}

void TKSEngine::CommandLevelWon() {
  // Both variants need their scene: the gameplay frame "GamePlay" (TKSGameplay) with its
  // tally "GameplayStatistics" and hero, and the catapult stage "GameBonus"
  // (TKSGameBonus) with "GameBonusStatistics". Until those units exist there is neither,
  // and the command, as without a scene, never finishes.
}

void TKSEngine::CommandProgressMap() {
  const int t = CommandTick;
  TProfile* p = CurrentProfile();
  // Worked out anew at each tick, but stable while the command runs: the trophy is marked as won
  // by command 74, after this one, so the branch taken at tick 1 is also taken at the end.
  const int trophy = p ? DueTrophy(*p) : 0;
  if (trophy != 0) TrophyIndex = trophy;
  if (t == 1) {
    Music("MainTheme.ogg");
    if (trophy != 0) {
      // The trophy dialog takes the place of the progress GUI, which command 74 shows once the
      // dialog is closed.
      GUI->ShowGuiTrophy(trophy);
      GameScreen->Dim();
      SpawnTrophyFireworks();
    } else {
      GUI->ShowGuiGameProgress();
    }
  }
  if (t == 2) {
    auto* map = new TKSGameProgress(SpriteEngine.get());
    map->SetName("GameProgress");
    map->StartTransition(TKSGameFrame::ModeFadeIn, kSceneStarted);
    if (p && LevelKind(p->Progress) == 2) map->SetBonusTitle(true);
  }
  if (t == 4) OpenCurtains();
  // A due trophy adds its sound at tick 5 and ends the command at tick 6; without one it ends at
  // tick 5.
  if (trophy != 0) {
    if (t == 5) PlayGameSound("magic.ogg");
    if (t == 6) CommandDone = true;
  } else if (t == 5) {
    CommandDone = true;
  }
}

void TKSEngine::CommandStartLevel() {
  const int t = CommandTick;
  // Set at each tick, as for the catapult stage, so that nothing moves before the player confirms
  // the ready dialog.
  Paused = true;
  const TProfile* p = CurrentProfile();
  const int progress = p ? p->Progress : 1;
  const int kind = LevelKind(progress);
  if (t == 1) {
    // Step 7 is a bonus level and plays Bonus.ogg, step 2 a catapult stage with CatapultStage.ogg,
    // and step 3 takes GamePlay2.ogg from the lists. An empty name leaves the current music
    // playing.
    const std::string music = kind == 2 ? "Bonus.ogg" : kind == 1 ? "CatapultStage.ogg" : LevelMusic(progress);
    if (!music.empty()) Music(music);
    ShowReadyDialog();
  }
  // T2: the scene "GamePlay" (TKSGameplay, RainMode on at kind 2), once the gameplay frame unit exists.
  if (t == 4) OpenCurtains();
  if (t == 5) CommandDone = true;
}

void TKSEngine::RestartExecutable() {
  // The new instance reads the save at once: it must already hold the Options flag.
  Profiles->Save();
  if (Form.Headless()) return;  // tests and scripted runs end without a successor
  const std::string executable = OwnExecutable();
  std::vector<std::string> args = OwnArguments();
  if (executable.empty()) return;
  // A program expects its own name as the first argument, so one is supplied if the command line
  // could not be read.
  if (args.empty()) args.push_back(executable);
  const std::string folder = ExecutableDir();
  // Everything the child needs is built before the fork: after it, only exec.
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // The pointers lead into the strings of args, so args must not change from here until the exec.
  // The null pointer added next ends the list, as execv requires.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const long maxDescriptors = sysconf(_SC_OPEN_MAX);
  // With no usable limit, or one of 65536 and more, the descriptors below 1024 are closed instead,
  // which keeps the loop in the child short.
  const int lastDescriptor = maxDescriptors > 0 && maxDescriptors < 65536 ? static_cast<int>(maxDescriptors) : 1024;
  const pid_t child = fork();
  if (child == 0) {
    // The audio device, the window and the save must not stay open in the successor.
    for (int fd = 3; fd < lastDescriptor; ++fd) close(fd);
    if (chdir(folder.c_str()) != 0) _exit(127);
    // Returns only on failure. The child then leaves through _exit, which skips the exit handlers
    // and buffered output copied from the parent.
    execv(executable.c_str(), argv.data());
    _exit(127);
  }
  // A failed fork is only reported; the caller goes on to close the window either way.
  if (child < 0) std::perror("sentinel: restart");
}
