// The command table, case by case: a command started on a game in a given state, run
// for some ticks, and what a player would find afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "KSCommandIds.h"
#include "KSCursor.h"
#include "KSGameFrame.h"
#include "KSGameScreen.h"
#include "KSUnit1.h"
#include "KSUtils.h"
#include "SceneTestGame.h"
#include "game/KSGameProgress.h"
#include "game/KSProfiles.h"
#include "game/KSGuiScreens.h"
#include "gui/KSButton.h"
#include "gui/KSCheckBox.h"
#include "gui/KSEdit.h"
#include "gui/KSListBox.h"
#include "kit/KitUtf8.h"
#include "gui/KSProfilePanel.h"
#include "particles/KSParticleFireworks.h"

namespace {

// The current profile before the command; absent: no profile at all.
struct ProfileState {
  // A case that names no profile gets these defaults: step 1, four lives and both tutorials still
  // to be shown. Naming one field keeps the others, so ProfileState{.Progress = 2} still has
  // TutorialBonus set and leaves the map for the catapult tutorial.
  int Progress = 1;
  // May go below zero: losing a level at 1 leaves 0 and one more try, losing it at 0 leaves -1 and
  // the game is over.
  int Lifes = 4;
  int Points = 0;
  // Decides whether CmdNewGame asks first: with true it shows GuiNewGame and leaves the menu frame
  // alone, with false it starts at once and sets the flag itself. Losing the last life clears it.
  bool Continue = false;
  bool Tutorial = true;
  bool TutorialBonus = true;
  // Indexes into TProfile::Trophy, not flags: {1, 2} marks trophies 1 and 2 as already won and
  // leaves 3 as the lowest still open. Each entry has to be a valid index of that array.
  std::vector<int> Trophies;
};

// A scene frame standing by name, and the transition it must have been given.
struct FrameTransition {
  // Has to name a TKSGameFrame that exists after the ticks, either one listed in Frames or one the
  // command builds itself, as the map scene does.
  std::string Frame;
  // Compared with the frame's TransitionMode. The cases expect 1 where a scene is left, 2 where a
  // lost level is left, and 0 where the frame is still fading in.
  int Mode;
  // Only the number stored in the frame is compared; the case doesn't wait for that next command
  // to run.
  int Next;
};

// Any skips the check, so a case that says nothing about the dimmer can't fail on it. On and Off
// look at where the fade is heading, not at how far it has come.
enum class Dim { Any, On, Off };

// One row of the table. The rows use designated initializers, which C++ accepts only in the order
// of declaration, so moving a field here breaks each row that names it out of the new order. A
// field left out keeps its default, and for the expectations that means unchecked.
struct CommandCase {
  // Becomes part of the GoogleTest name, so it may hold only letters, digits and underscores and
  // must be unique within its suite.
  std::string Label;
  // A plain number, so that numbers without an entry in the table, such as 2 and 84, can be
  // started too.
  int Command;
  // Set to std::nullopt for a game with no profile at all. Such a case must not call Profile(),
  // which dereferences the current one.
  std::optional<ProfileState> Profile = ProfileState{};
  // Five frames do for most commands. Cases that wait for something ask for more: 31 for the
  // recorded trophy, 30 where a hidden dialog has to be gone, 20 to show that a command stays
  // unfinished.
  int Ticks = 5;
  std::vector<std::string> Frames;    // plain frames present before the command
  // Sounds beyond these don't fail a case. One that wants silence has to check that Sounds() is
  // empty in its Check.
  std::vector<std::string> Sounds;    // asked for (lower case), any order
  std::vector<std::string> Present;   // sprites there afterwards
  std::vector<std::string> Absent;
  std::vector<FrameTransition> Transitions;
  std::optional<int> CommandAfter;    // the engine's command number afterwards
  // Empty means unchecked; false is a real expectation, used for commands that must still be
  // running after their ticks.
  std::optional<bool> Done;
  std::optional<bool> Paused;
  Dim Dimmer = Dim::Any;
  // Runs when the profile and the frames already exist, and before the sounds are cleared, so
  // opening a screen here doesn't count as a sound of the command.
  std::function<void(TSceneGame&)> Arrange;  // more state before the command
  // Runs last. An ASSERT inside it leaves only the function itself, which is enough because
  // nothing follows it.
  std::function<void(TSceneGame&)> Check;    // more checks afterwards
  // Pictures the scene of the command is built from: without them in the built data
  // the scene cannot be made and the case is skipped (and says why).
  std::vector<std::string> NeedsImages;

  // GoogleTest finds this operator when it prints the parameter of a test; without it the report
  // would show the raw bytes of the struct instead of the label.
  friend std::ostream& operator<<(std::ostream& out, const CommandCase& c) { return out << c.Label; }
};

// Needs a current profile, since the pointer is dereferenced unchecked. It looks the profile up
// anew on each call, so a Check sees the one that is current after the command.
TProfile& Profile(TSceneGame& game) { return *CurrentProfile(game.Engine()); }
// The whole store: the profiles, the index of the current one, the settings and the game type.
TKSProfiles& Store(TSceneGame& game) { return *GameProfiles(game.Engine()); }

// Reads the fader's target instead of its present alpha, so a case needn't run until the fade has
// ended.
void ExpectDimmer(TSceneGame& game, Dim dim) {
  if (dim == Dim::Any) return;
  auto* fader = game.Find<TKSFadeScreen>("GameFader");
  // The ASSERT returns from this helper only. The test body goes on and still runs the Check of
  // the case.
  ASSERT_NE(fader, nullptr);
  // A fader that was never set going fails here even if its target alpha is already 0, so Off
  // proves that a fade was started.
  EXPECT_TRUE(fader->FadeActive);
  EXPECT_EQ(fader->FadeEnd.A, dim == Dim::On ? 255 : 0);
}

// Opens the dialog first, because the edit can be found only once its screen exists, and then
// fills in the text as if the player had typed it. Another screen name opens nothing, and the edit
// must then be there already.
void SetEdit(TSceneGame& game, const char* screen, const char* edit, const std::string& text) {
  TKSGuiScreens& gui = Screens(game.Engine());
  if (std::string(screen) == "GuiNewProfileEdit") gui.ShowGuiNewProfileEdit();
  if (std::string(screen) == "GuiStartProfileEdit") gui.ShowGuiStartProfileEdit();
  auto* control = game.Find<TKSEdit>(edit);
  ASSERT_NE(control, nullptr);
  control->SetText(text);
}

// The trophy's burst: twenty sparks from the middle of the screen (the map has fireworks of its own).
int TrophyBursts(TSceneGame& game) {
  const TSpriteEngine& sprites = *game.Engine().SpriteEngine;
  int count = 0;
  for (int i = 0; i < sprites.Count(); ++i) {
    // The engine's list mixes sprites of many classes; the cast gives null for those that aren't
    // fireworks, and they are passed over.
    const auto* burst = dynamic_cast<const TKSParticleFireworks*>(sprites.Items(i));
    // The spark count and the position together tell this burst from the map's own. Comparing the
    // floats exactly works because 400 and 300 have exact float values. A burst that is dead but
    // still listed is left out.
    if (burst && !burst->IsDead() && burst->Count == 20 && burst->X == 400.0f && burst->Y == 300.0f) ++count;
  }
  return count;
}

// One high score screen serves several places, and the command on its OK button tells them apart:
// 64 goes to the menu, 38 closes it on the map, and 5 leads to the credits after a completed
// journey. A missing button gives -1, so the comparison fails instead of dereferencing null.
int OkCommandOfHighScores(TSceneGame& game) {
  auto* ok = game.Find<TKSButton>("GuiHighScores_HighScoresOK");
  return ok ? ok->Command : -1;
}

// The fixture is empty on purpose: each test builds its own TSceneGame in the body, so no case
// sees the profiles, sprites or sounds of another.
class CommandTable : public ::testing::TestWithParam<CommandCase> {};

// The order matters: skip check, profile, frames, Arrange, clearing the sounds, the command, the
// ticks, and then the checks. Arrange may rely on all that comes before it, and Check sees the
// state after the last tick.
TEST_P(CommandTable, HasItsEffects) {
  const CommandCase& c = GetParam();
  TSceneGame game;
  for (const std::string& image : c.NeedsImages) {
    // GTEST_SKIP returns from the test body, so the first missing picture ends the case before any
    // state is set up.
    if (!game.HasImageRecord(image)) GTEST_SKIP() << "the built data has no " << image << " yet";
  }
  game.LoadScreenPictures();
  if (c.Profile) {
    // Cases rely on this name: "ADA" must be refused as taken, the welcome must end in "Ada!", and
    // Ada must remain when Bea is deleted.
    TProfile& p = game.AddProfile("Ada");
    p.Progress = c.Profile->Progress;
    p.Lifes = c.Profile->Lifes;
    p.Points = c.Profile->Points;
    p.Continue = c.Profile->Continue;
    p.Tutorial = c.Profile->Tutorial;
    p.TutorialBonus = c.Profile->TutorialBonus;
    // Only the listed entries are touched; the others stay as AddProfile left them.
    for (int trophy : c.Profile->Trophies) p.Trophy[trophy] = true;
  }
  for (const std::string& name : c.Frames) {
    // Nothing here deletes the frame: it is made on the game's sprite engine and is found there by
    // its name later.
    auto* frame = new TKSGameFrame(game.Engine().SpriteEngine.get());
    frame->SetName(name);
    // Gives each frame a known start, a fade-in that leads to command 66. A frame the command
    // leaves alone still shows these values, which is what C21_ContinueAsksFirst expects, and a
    // changed one can be told from it.
    frame->StartTransition(TKSGameFrame::ModeFadeIn, 66);
  }
  if (c.Arrange) c.Arrange(game);
  // Drops the sounds made while setting up. C15_NoSelectionOnlyFinishes opens a whole screen in
  // its Arrange and still expects an empty list.
  game.ClearSounds();
  game.Start(c.Command);
  game.RunFrames(c.Ticks);

  for (const std::string& sound : c.Sounds) EXPECT_TRUE(game.AskedFor(sound)) << sound;
  for (const std::string& name : c.Present) EXPECT_NE(game.Sprite(name), nullptr) << name;
  for (const std::string& name : c.Absent) EXPECT_EQ(game.Sprite(name), nullptr) << name;
  for (const FrameTransition& t : c.Transitions) {
    auto* frame = game.Find<TKSGameFrame>(t.Frame);
    // Ends the whole test when the frame is missing, because the next lines dereference it; the
    // later checks of the case are then not run.
    ASSERT_NE(frame, nullptr) << t.Frame;
    EXPECT_EQ(frame->TransitionMode, t.Mode) << t.Frame;
    EXPECT_EQ(frame->NextCommand, t.Next) << t.Frame;
  }
  if (c.CommandAfter) {
    EXPECT_EQ(game.Engine().Command, *c.CommandAfter);
  }
  // Asks whether an expectation was given, not whether it is true: with .Done = false the body
  // runs and demands false.
  if (c.Done) {
    EXPECT_EQ(game.Engine().CommandDone, *c.Done);
  }
  // As with Done, a given false is checked too; the resume cases depend on it.
  if (c.Paused) {
    EXPECT_EQ(game.Engine().Paused, *c.Paused);
  }
  ExpectDimmer(game, c.Dimmer);
  if (c.Check) c.Check(game);
}

// The sound names are in lower case because that is the form in which a case's sounds are
// compared.
constexpr const char* kClick = "gui_button.wav";
// Expected in cases where a scene is left; its counterpart below is expected where a new one
// appears.
constexpr const char* kClose = "curtain_close.wav";
constexpr const char* kOpen = "curtain_open.wav";

// Each label starts with C and the command's number, and words after it tell several cases of one
// command apart. The rows cover the main menu, its dialogs, the profiles and the options.
std::vector<CommandCase> MenuCases() {
  return {
      {.Label = "C0_PlayDialog", .Command = CmdShowPlay, .Sounds = {kClick}, .Present = {"GuiPlay"}, .Done = true,
       .Dimmer = Dim::On, .Check = [](TSceneGame& g) { EXPECT_EQ(Store(g).GameType, 1); }},
      {.Label = "C1_Options", .Command = CmdShowOptions, .Present = {"GuiOptions"}, .Done = true, .Dimmer = Dim::On},
      {.Label = "C3_OptionsCredits", .Command = CmdShowOptionsCredits, .Present = {"GuiOptionsCredits"}, .Done = true},
      {.Label = "C4_Exit", .Command = CmdShowExit, .Present = {"GuiExit"}, .Dimmer = Dim::On},
      {.Label = "C5_Credits", .Command = CmdShowCredits, .Present = {"GuiCredits"}},
      {.Label = "C6_BackToOptions", .Command = CmdCloseOptionsCredits, .Present = {"GuiOptions"}},
      {.Label = "C7_Hint7", .Command = CmdShowCreditsHint, .Present = {"GuiHint7"}},
      {.Label = "C8_MyProfiles", .Command = CmdShowMyProfiles, .Present = {"GuiMyProfiles"}, .Dimmer = Dim::On},
      {.Label = "C9_Quit", .Command = CmdQuit, .Ticks = 1, .Done = true,
       .Check = [](TSceneGame& g) { EXPECT_TRUE(g.TestGame().Closed()); }},
      {.Label = "C10_ExitCancelled", .Command = CmdCancelExit, .Present = {"GuiProfiles"}, .Done = true, .Dimmer = Dim::Off},
      {.Label = "C11_OptionsDoneNoRestart", .Command = CmdCloseOptions, .Present = {"GuiProfiles"}, .Absent = {"GuiRestart"},
       .Dimmer = Dim::Off,
       .Arrange = [](TSceneGame& g) {
         // Held at false in both C11 cases, so that only the fullscreen setting decides between
         // going back to the profiles and asking for a restart.
         Store(g).Settings.DirectX9 = false;
         Store(g).Settings.Fullscreen = false;  // as headless runs start
         // Set beforehand so that the Check proves the command clears it, not that it was false
         // all along.
         Store(g).Settings.Options = true;
       },
       .Check = [](TSceneGame& g) { EXPECT_FALSE(Store(g).Settings.Options); }},
      {.Label = "C11_OptionsDoneNeedsRestart", .Command = CmdCloseOptions, .Present = {"GuiRestart"}, .Absent = {"GuiProfiles"},
       .Arrange = [](TSceneGame& g) {
         Store(g).Settings.DirectX9 = false;
         // Differs from the windowed start of a headless run, and this difference alone makes the
         // command show GuiRestart.
         Store(g).Settings.Fullscreen = true;
       }},
      {.Label = "C12_NewProfile", .Command = CmdCreateProfile, .Present = {"GuiMyProfiles"}, .Done = true,
       .Arrange = [](TSceneGame& g) {
         SetEdit(g, "GuiNewProfileEdit", "GuiNewProfileEdit_NewProfileEditEdit", "Bea");
       },
       .Check = [](TSceneGame& g) {
         // Ada from the setup and Bea from the dialog.
         EXPECT_EQ(Store(g).ProfilesCount, 2);
         auto* list = g.Find<TKSListBox>("GuiMyProfiles_MyProfilesListBox");
         ASSERT_NE(list, nullptr);
         EXPECT_EQ(list->ItemIndex, list->IndexOf("Bea"));
         // Needed beside the line above: if nothing were selected and the name not found, both
         // sides could be -1 and still be equal.
         EXPECT_GE(list->ItemIndex, 0);
       }},
      {.Label = "C12_NameTaken", .Command = CmdCreateProfile, .Present = {"GuiNewProfileWrongName"}, .Absent = {"GuiMyProfiles"},
       .Arrange = [](TSceneGame& g) {
         // Differs from "Ada" only in case, so the case shows that names are compared without
         // regard to it.
         SetEdit(g, "GuiNewProfileEdit", "GuiNewProfileEdit_NewProfileEditEdit", "ADA");
       },
       .Check = [](TSceneGame& g) { EXPECT_EQ(Store(g).ProfilesCount, 1); }},
      {.Label = "C12_EmptyNameOnlyFinishes", .Command = CmdCreateProfile, .Absent = {"GuiMyProfiles", "GuiNewProfileWrongName"},
       .Done = true,
       .Arrange = [](TSceneGame& g) { SetEdit(g, "GuiNewProfileEdit", "GuiNewProfileEdit_NewProfileEditEdit", ""); },
       .Check = [](TSceneGame& g) {
         // Not even the click is heard: an empty name makes the command end without doing
         // anything.
         EXPECT_TRUE(g.Sounds().empty());
         EXPECT_EQ(Store(g).ProfilesCount, 1);
       }},
      {.Label = "C14_NoProfilesAsksForOne", .Command = CmdCloseMyProfiles, .Profile = std::nullopt, .Present = {"GuiNewProfileEdit"}},
      {.Label = "C14_WelcomesTheProfile", .Command = CmdCloseMyProfiles, .Present = {"GuiProfiles"}, .Done = true, .Dimmer = Dim::Off,
       .Check = [](TSceneGame& g) {
         auto* panel = g.Find<TKSProfilePanel>("GuiProfiles_ProfilesPanel");
         ASSERT_NE(panel, nullptr);
         EXPECT_EQ(panel->Caption, Tr("GUI_Menu Welcome") + " Ada!");
       }},
      {.Label = "C15_NoSelectionOnlyFinishes", .Command = CmdAskDeleteProfile, .Absent = {"GuiDeleteProfile"}, .Done = true,
       .Arrange = [](TSceneGame& g) {
         Screens(g.Engine()).ShowGuiMyProfiles();
         // Set after the screen is shown, because the list box exists only from then on; -1 means
         // that no row is selected.
         g.Find<TKSListBox>("GuiMyProfiles_MyProfilesListBox")->ItemIndex = -1;
       },
       .Check = [](TSceneGame& g) { EXPECT_TRUE(g.Sounds().empty()); }},
      {.Label = "C15_AsksBeforeDeleting", .Command = CmdAskDeleteProfile, .Present = {"GuiDeleteProfile"},
       .Arrange = [](TSceneGame& g) {
         Screens(g.Engine()).ShowGuiMyProfiles();
         g.Find<TKSListBox>("GuiMyProfiles_MyProfilesListBox")->ItemIndex = 0;
       }},
      {.Label = "C16_NewProfileDialog", .Command = CmdShowNewProfile, .Present = {"GuiNewProfileEdit"}},
      // The name dialog comes back while the refused one may still fade out: the caret
      // goes to the end of the text of the edit shown, the only one of its name.
      {.Label = "C17_TryAnotherName", .Command = CmdRetryNewProfile, .Present = {"GuiNewProfileEdit"},
       .Arrange = [](TSceneGame& g) {
         // The name has three characters but four bytes in UTF-8, so a caret counted in bytes
         // would end up at 4 instead of 3.
         SetEdit(g, "GuiNewProfileEdit", "GuiNewProfileEdit_NewProfileEditEdit", "Zoë");
         Screens(g.Engine()).HideGuiNewProfileEdit();
       },
       .Check = [](TSceneGame& g) {
         const auto* edit = g.Find<TKSEdit>("GuiNewProfileEdit_NewProfileEditEdit");
         ASSERT_NE(edit, nullptr);
         EXPECT_FALSE(edit->IsDead());
         int length = 0;
         // KitNextCodePoint moves pos forward itself, so the loop counts characters, not bytes.
         // "Zoë" is walked in three steps although its size is 4.
         for (std::size_t pos = 0; pos < edit->Text.size(); ++length) KitNextCodePoint(edit->Text, pos);
         // Without this an empty edit with its caret at 0 would pass the next check and prove
         // nothing about the end of the text.
         EXPECT_GT(length, 0);
         EXPECT_EQ(edit->CaretPos, length);
         // With both ends at the same place no part of the text is selected, so typing adds to the
         // name instead of replacing it.
         EXPECT_EQ(edit->Anchor, edit->CaretPos);
       }},
      {.Label = "C18_DeleteTheLastProfile", .Command = CmdDeleteProfile, .Present = {"GuiMyProfiles"},
       .Check = [](TSceneGame& g) {
         EXPECT_EQ(Store(g).ProfilesCount, 0);
         // With no profile left there is no current one, and both the store and the list box say
         // so with -1.
         EXPECT_EQ(Store(g).ActualProfile, -1);
         EXPECT_EQ(g.Find<TKSListBox>("GuiMyProfiles_MyProfilesListBox")->ItemIndex, -1);
       }},
      {.Label = "C18_DeleteOneOfTwo", .Command = CmdDeleteProfile,
       .Arrange = [](TSceneGame& g) { g.AddProfile("Bea"); },
       .Check = [](TSceneGame& g) {
         EXPECT_EQ(Store(g).ProfilesCount, 1);
         // Bea was added last and is the one deleted; the current index then has to point at the
         // remaining profile, which is at 0.
         EXPECT_EQ(Store(g).ActualProfile, 0);
         EXPECT_EQ(Store(g).Current()->Name, "Ada");
       }},
      {.Label = "C19_KeepTheProfile", .Command = CmdCancelDeleteProfile, .Present = {"GuiMyProfiles"},
       .Check = [](TSceneGame& g) { EXPECT_EQ(Store(g).ProfilesCount, 1); }},
      {.Label = "C20_FirstStepGoesToTheStory", .Command = CmdContinueJourney, .Frames = {"GameMenu"}, .Sounds = {kClose, kClick},
       .Present = {"GameCurtainL", "GameCurtainR", "GameCurtainC"}, .Transitions = {{"GameMenu", 1, CmdStory}},
       .Dimmer = Dim::Off},
      {.Label = "C20_LaterStepGoesToTheMap", .Command = CmdContinueJourney, .Profile = ProfileState{.Progress = 5},
       .Frames = {"GameMenu"}, .Transitions = {{"GameMenu", 1, CmdProgressMap}}},
      {.Label = "C21_ContinueAsksFirst", .Command = CmdNewGame, .Profile = ProfileState{.Progress = 9, .Continue = true},
       .Frames = {"GameMenu"}, .Present = {"GuiNewGame"}, .Transitions = {{"GameMenu", 0, CmdSceneStarted}}},
      {.Label = "C21_NewGameStartsAtTheStory", .Command = CmdNewGame, .Profile = ProfileState{.Progress = 9},
       .Frames = {"GameMenu"}, .Sounds = {kClose}, .Transitions = {{"GameMenu", 1, CmdStory}},
       .Check = [](TSceneGame& g) {
         EXPECT_EQ(Profile(g).Progress, 1);
         // The new journey counts as one under way, so the next CmdNewGame would ask before
         // throwing it away.
         EXPECT_TRUE(Profile(g).Continue);
       }},
      {.Label = "C22_NewGameOverTheOldOne", .Command = CmdConfirmNewGame, .Profile = ProfileState{.Progress = 30, .Continue = true},
       .Frames = {"GameMenu"}, .Transitions = {{"GameMenu", 1, CmdStory}},
       .Check = [](TSceneGame& g) {
         EXPECT_EQ(Profile(g).Progress, 1);
         EXPECT_TRUE(Profile(g).Continue);
       }},
      {.Label = "C23_BackToPlay", .Command = CmdCancelNewGame, .Present = {"GuiPlay"}},
      {.Label = "C24_TutorialSeen", .Command = CmdCloseTutorial, .Frames = {"GameTutorial"}, .Sounds = {kClose},
       .Transitions = {{"GameTutorial", 1, CmdStartLevel}},
       .Check = [](TSceneGame& g) { EXPECT_TRUE(Profile(g).Tutorial); }},
      {.Label = "C24_TutorialNotAgain", .Command = CmdCloseTutorial, .Frames = {"GameTutorial"},
       .Arrange = [](TSceneGame& g) {
         Screens(g.Engine()).ShowGuiTutorial();
         // A ticked box means that the tutorial isn't wanted again, so the profile's flag ends up
         // as the opposite of the box.
         g.Find<TKSCheckBox>("GuiTutorial_TutorialCheck")->Checked = true;
       },
       .Check = [](TSceneGame& g) { EXPECT_FALSE(Profile(g).Tutorial); }},
      {.Label = "C25_BonusTutorialSeen", .Command = CmdCloseTutorialBonus, .Frames = {"GameTutorialBonus"},
       .Transitions = {{"GameTutorialBonus", 1, CmdStartCatapult}}},
      {.Label = "C26_Click", .Command = CmdTutorialCheck, .Sounds = {kClick}, .Done = true},
      {.Label = "C28_Fullscreen", .Command = CmdToggleFullscreen,
       .Arrange = [](TSceneGame& g) {
         Store(g).Settings.DirectX9 = false;
         Screens(g.Engine()).ShowGuiOptions();
         // The command takes the new value from the box, so the test sets it first, as a player's
         // click would have done.
         g.Find<TKSCheckBox>("GuiOptions_OptionsFullscreen")->Checked = true;
       },
       .Check = [](TSceneGame& g) { EXPECT_TRUE(Store(g).Settings.Fullscreen); }},
      {.Label = "C30_Widescreen", .Command = CmdToggleWidescreen,
       .Arrange = [](TSceneGame& g) {
         Store(g).Settings.DirectX9 = false;
         Screens(g.Engine()).ShowGuiOptions();
         g.Find<TKSCheckBox>("GuiOptions_OptionsWidescreen")->Checked = true;
       },
       .Check = [](TSceneGame& g) { EXPECT_TRUE(Store(g).Settings.Widescreen); }},
      {.Label = "C32_CustomCursorsOn", .Command = CmdToggleCustomCursors,
       .Arrange = [](TSceneGame& g) {
         Screens(g.Engine()).ShowGuiOptions();
         g.Find<TKSCheckBox>("GuiOptions_OptionsCustomCursors")->Checked = true;
       },
       .Check = [](TSceneGame& g) {
         EXPECT_TRUE(Store(g).Settings.CustomCursors);
         // The setting alone isn't enough: the running game's cursor has to change at once,
         // without a restart.
         EXPECT_TRUE(g.Engine().Cursor->DrawCursor);
       }},
      {.Label = "C32_CustomCursorsOff", .Command = CmdToggleCustomCursors,
       .Arrange = [](TSceneGame& g) { g.Engine().Cursor->DrawCursor = true; },
       .Check = [](TSceneGame& g) {
         EXPECT_FALSE(Store(g).Settings.CustomCursors);
         EXPECT_FALSE(g.Engine().Cursor->DrawCursor);
       }},
      {.Label = "C33_RestartDeclined", .Command = CmdCancelRestart, .Present = {"GuiOptions"}, .Done = true,
       .Arrange = [](TSceneGame& g) {
         Store(g).Settings.Fullscreen = true;
         // Negated so that the setting differs from the start whichever value the run began with;
         // otherwise the Check could pass although nothing was put back.
         Store(g).Settings.Widescreen = !g.Engine().StartWidescreen;
       },
       .Check = [](TSceneGame& g) {
         EXPECT_FALSE(Store(g).Settings.Fullscreen);
         EXPECT_EQ(Store(g).Settings.Widescreen, g.Engine().StartWidescreen);
       }},
      {.Label = "C34_RestartSavesTheFlagAndEnds", .Command = CmdRestart, .Ticks = 1,
       .Check = [](TSceneGame& g) {
         EXPECT_TRUE(Store(g).Settings.Options);
         EXPECT_TRUE(g.TestGame().Closed());
         // A second store reads the same path anew, which proves that the flag reached the saved
         // file and not just the store in memory.
         TKSProfiles saved(Store(g).SavePath(), *g.Engine().Streams);
         ASSERT_TRUE(saved.Load());
         EXPECT_TRUE(saved.Settings.Options);
       }},
      {.Label = "C62_Hint7ToMenu", .Command = CmdCloseCreditsHint, .Present = {"GuiMenu", "GuiProfiles"}, .Dimmer = Dim::Off},
      {.Label = "C64_HighScoresToMenu", .Command = CmdCloseHighScores, .Present = {"GuiMenu", "GuiProfiles"}, .Dimmer = Dim::Off},
      {.Label = "C65_HighScoresOverTheMenu", .Command = CmdMenuWithHighScores, .Sounds = {"maintheme.ogg"},
       .Present = {"GuiHighScores", "GameMenu", "Game_Title"}, .Done = true,
       .Check = [](TSceneGame& g) { EXPECT_EQ(OkCommandOfHighScores(g), 64); }},
      {.Label = "C66_OnlyFinishes", .Command = CmdSceneStarted, .Ticks = 1, .Done = true},
      {.Label = "C71_MainMenu", .Command = CmdMainMenu, .Sounds = {"maintheme.ogg"},
       .Present = {"GuiMenu", "GuiProfiles", "GameMenu"}, .Absent = {"GameCurtainL"}, .Done = true},
  };
}

// Leaving the map depends on the kind of step and on the matching tutorial flag. Step 1 goes to
// CmdTutorial, or to CmdStartLevel once Tutorial is off; step 2 is a catapult step and goes to
// CmdTutorialBonus, or to CmdStartCatapult once TutorialBonus is off; the bonus level at step 7
// uses the ordinary tutorial.
std::vector<CommandCase> JourneyCases() {
  return {
      {.Label = "C35_LevelTutorialFirst", .Command = CmdLeaveMapToStep, .Frames = {"GameProgress"}, .Sounds = {kClose},
       .Transitions = {{"GameProgress", 1, CmdTutorial}}, .Done = true},
      {.Label = "C35_LevelWithoutTutorial", .Command = CmdLeaveMapToStep, .Profile = ProfileState{.Tutorial = false},
       .Frames = {"GameProgress"}, .Transitions = {{"GameProgress", 1, CmdStartLevel}}},
      {.Label = "C35_BonusLevelTutorial", .Command = CmdLeaveMapToStep, .Profile = ProfileState{.Progress = 7},
       .Frames = {"GameProgress"}, .Transitions = {{"GameProgress", 1, CmdTutorial}}},
      {.Label = "C35_CatapultTutorialFirst", .Command = CmdLeaveMapToStep, .Profile = ProfileState{.Progress = 2},
       .Frames = {"GameProgress"}, .Transitions = {{"GameProgress", 1, CmdTutorialBonus}}},
      {.Label = "C35_CatapultWithoutTutorial", .Command = CmdLeaveMapToStep,
       .Profile = ProfileState{.Progress = 2, .TutorialBonus = false}, .Frames = {"GameProgress"},
       .Transitions = {{"GameProgress", 1, CmdStartCatapult}}},
      {.Label = "C36_MapToMenu", .Command = CmdLeaveMapToMenu, .Frames = {"GameProgress"}, .Sounds = {kClose},
       .Transitions = {{"GameProgress", 1, CmdMenuWithHighScores}}, .Done = true},
      {.Label = "C37_HighScoresOnTheMap", .Command = CmdShowMapHighScores, .Present = {"GuiHighScores"}, .Dimmer = Dim::On,
       .Check = [](TSceneGame& g) { EXPECT_EQ(OkCommandOfHighScores(g), 38); }},
      {.Label = "C38_HighScoresClosed", .Command = CmdCloseMapHighScores, .Dimmer = Dim::Off},
      {.Label = "C39_StoryToMap", .Command = CmdCloseStory, .Frames = {"GameStory"}, .Sounds = {kClose},
       .Transitions = {{"GameStory", 1, CmdProgressMap}}, .Done = true},
      {.Label = "C40_EndingStoryToMenu", .Command = CmdCloseStory2, .Frames = {"GameStory2"}, .Transitions = {{"GameStory2", 1, CmdMenuAfterJourney}}},
      {.Label = "C45_PauseMenu", .Command = CmdPause, .Present = {"GuiGameplayMenu"}, .Paused = true, .Dimmer = Dim::On},
      {.Label = "C47_AskBeforeLeaving", .Command = CmdAskBackToMenu, .Present = {"GuiBackToMainMenu"}},
      {.Label = "C48_Resume", .Command = CmdResume, .Paused = false, .Dimmer = Dim::Off,
       .Arrange = [](TSceneGame& g) { g.Engine().Paused = true; }},
      {.Label = "C49_LevelToMenu", .Command = CmdLeaveLevel, .Frames = {"GamePlay"}, .Sounds = {kClose},
       .Transitions = {{"GamePlay", 1, CmdMenuWithHighScores}}, .Done = true},
      {.Label = "C49_CatapultToMenu", .Command = CmdLeaveLevel, .Frames = {"GameBonus"}, .Transitions = {{"GameBonus", 1, CmdMenuWithHighScores}}},
      {.Label = "C50_BackToPauseMenu", .Command = CmdCancelBackToMenu, .Present = {"GuiGameplayMenu"}},
      {.Label = "C51_LastLifeLost", .Command = CmdLevelLost, .Profile = ProfileState{.Lifes = 0, .Continue = true},
       .Frames = {"GamePlay"}, .Sounds = {kClose}, .Transitions = {{"GamePlay", 2, CmdGameOver}}, .Done = true,
       .Check = [](TSceneGame& g) {
         // The life is taken first and then judged: 0 becomes -1, and a negative count means game
         // over.
         EXPECT_EQ(Profile(g).Lifes, -1);
         EXPECT_FALSE(Profile(g).Continue);
       }},
      {.Label = "C51_RetryWithNoLivesLeft", .Command = CmdLevelLost, .Profile = ProfileState{.Lifes = 1, .Continue = true},
       .Frames = {"GamePlay"}, .Transitions = {{"GamePlay", 2, CmdStartLevel}},
       .Check = [](TSceneGame& g) {
         // 1 becomes 0, which still allows a try, so the frame leads to CmdStartLevel and the
         // journey stays open.
         EXPECT_EQ(Profile(g).Lifes, 0);
         EXPECT_TRUE(Profile(g).Continue);
         TKSProfiles saved(Store(g).SavePath(), *g.Engine().Streams);
         ASSERT_TRUE(saved.Load());
         // The lost life has to be in the saved file as well, or loading the profiles again would
         // give it back. Ada is the only profile and so sits at index 0.
         EXPECT_EQ(saved.Items[0].Lifes, 0);
       }},
      {.Label = "C52_GameOverToMenu", .Command = CmdLeaveGameOver, .Frames = {"GameOver"}, .Transitions = {{"GameOver", 1, CmdMenuAfterJourney}},
       .Arrange = [](TSceneGame& g) { g.Engine().GameScreen->SetAmbient(3, 1); },
       .Check = [](TSceneGame& g) { EXPECT_EQ(g.Find<TKSFadeScreen>("GameFader")->AmbientKind, 0); }},
      {.Label = "C53_BackToMenuMidJourney", .Command = CmdMenuAfterJourney, .Profile = ProfileState{.Progress = 40, .Points = 900},
       .Sounds = {"maintheme.ogg"}, .Present = {"GuiHighScores", "GameMenu"}, .Done = true,
       .Check = [](TSceneGame& g) {
         EXPECT_EQ(OkCommandOfHighScores(g), 64);
         // Step 40 is short of the end of the journey, so nothing is unlocked, yet the progress
         // still goes back to 1.
         EXPECT_FALSE(Profile(g).UnKey);
         EXPECT_EQ(Profile(g).Progress, 1);
       }},
      {.Label = "C53_JourneyCompleted", .Command = CmdMenuAfterJourney, .Profile = ProfileState{.Progress = 99, .Points = 900},
       .Present = {"GuiHighScores", "GameMenu"},
       .Check = [](TSceneGame& g) {
         // At step 99 the journey counts as completed: the OK button leads to the credits instead
         // of the menu, and UnKey is set.
         EXPECT_EQ(OkCommandOfHighScores(g), 5);
         EXPECT_TRUE(Profile(g).UnKey);
         EXPECT_EQ(Profile(g).Progress, 1);
       }},
      {.Label = "C53_BeyondTheJourney", .Command = CmdMenuAfterJourney, .Profile = ProfileState{.Progress = 120},
       .Check = [](TSceneGame& g) {
         EXPECT_EQ(OkCommandOfHighScores(g), 5);
         // Step 120 gives the same result as 99, so the end of the journey is reached at 99 or
         // more, not at exactly 99.
         EXPECT_TRUE(Profile(g).UnKey);
       }},
      {.Label = "C54_WithoutAnySceneNeverFinishes", .Command = CmdLevelWon, .Ticks = 20, .Done = false},
      {.Label = "C55_HalfwayBackToTheMap", .Command = CmdCloseGameEnd, .Profile = ProfileState{.Progress = 50},
       .Frames = {"GameEnd"}, .Sounds = {kClose}, .Transitions = {{"GameEnd", 1, CmdProgressMap}}},
      {.Label = "C55_TheEndingStory", .Command = CmdCloseGameEnd, .Profile = ProfileState{.Progress = 99}, .Frames = {"GameEnd"},
       .Transitions = {{"GameEnd", 1, CmdStory2}}},
      {.Label = "C72_Story", .Command = CmdStory, .Sounds = {"gametutorial.ogg", kOpen}, .Present = {"GuiGameStory"},
       .Done = true},
      {.Label = "C72_StoryScene", .Command = CmdStory, .Present = {"GameStory"}, .Transitions = {{"GameStory", 0, CmdSceneStarted}},
       .NeedsImages = {"sky.sky", "velmor_walk.player", "catapult_body.player", "catapult_wheel.player"}},
      {.Label = "C73_EndingStory", .Command = CmdStory2, .Present = {"GuiGameStory2"}},
      {.Label = "C73_EndingStoryScene", .Command = CmdStory2, .Present = {"GameStory2"},
       .NeedsImages = {"sky.sky", "velmorhorse_walk.player", "catapult_body.player", "catapult_wheel.player"}},
      {.Label = "C74_TrophyRecorded", .Command = CmdRecordTrophy, .Ticks = 31, .Sounds = {"trophy.ogg"},
       .Present = {"GuiGameProgress"}, .Done = true, .Dimmer = Dim::Off,
       .Arrange = [](TSceneGame& g) { g.Engine().TrophyIndex = 3; },
       .Check = [](TSceneGame& g) {
         EXPECT_TRUE(Profile(g).Trophy[3]);
         // Only the trophy named by the engine's TrophyIndex may be recorded; the ones below it
         // stay open.
         EXPECT_FALSE(Profile(g).Trophy[1]);
       }},
      {.Label = "C75_LevelTutorial", .Command = CmdTutorial, .Sounds = {"gametutorial.ogg"}, .Present = {"GuiTutorial"}},
      {.Label = "C75_LevelTutorialScene", .Command = CmdTutorial, .Present = {"GameTutorial"},
       .NeedsImages = {"sky.sky", "game_tutorial1.image"}},
      {.Label = "C76_CatapultTutorial", .Command = CmdTutorialBonus, .Present = {"GuiTutorialBonus"}},
      {.Label = "C76_CatapultTutorialScene", .Command = CmdTutorialBonus, .Present = {"GameTutorialBonus"},
       .NeedsImages = {"sky.sky", "game_tutorialbonus1.image"}},
      {.Label = "C77_MapWithoutTrophy", .Command = CmdProgressMap, .Ticks = 5, .Sounds = {"maintheme.ogg", kOpen},
       .Present = {"GuiGameProgress"}, .Absent = {"GuiTrophy"}, .Done = true,
       .Check = [](TSceneGame& g) { EXPECT_EQ(TrophyBursts(g), 0); }},
      {.Label = "C77_MapScene", .Command = CmdProgressMap, .Present = {"GameProgress"}, .Transitions = {{"GameProgress", 0, CmdSceneStarted}},
       .Check = [](TSceneGame& g) {
         auto* map = g.Find<TKSGameProgress>("GameProgress");
         ASSERT_NE(map, nullptr);
         EXPECT_FALSE(map->BonusStep);
         // The map must be built once, however many ticks the command takes.
         EXPECT_EQ(g.Count("GameProgress"), 1);
       },
       .NeedsImages = {TKSGameProgress::Picture, "europe.progress"}},
      {.Label = "C77_MapSceneBeforeABonusLevel", .Command = CmdProgressMap, .Profile = ProfileState{.Progress = 14},
       .Check = [](TSceneGame& g) {
         auto* map = g.Find<TKSGameProgress>("GameProgress");
         ASSERT_NE(map, nullptr);
         EXPECT_TRUE(map->BonusStep);
       },
       .NeedsImages = {TKSGameProgress::Picture, "northamerica.progress"}},
      {.Label = "C77_LowestTrophyDue", .Command = CmdProgressMap, .Profile = ProfileState{.Points = 20001, .Trophies = {1, 2}},
       .Ticks = 6, .Sounds = {"magic.ogg"}, .Present = {"GuiTrophy"}, .Done = true, .Dimmer = Dim::On,
       .Check = [](TSceneGame& g) {
         // Trophies 1 and 2 are already won and 20001 points are enough for the next, so 3 is the
         // one announced. The comparison is strict: the case after this one has exactly 3000
         // points and gets no notice.
         EXPECT_EQ(g.Engine().TrophyIndex, 3);
         EXPECT_EQ(g.Count("GuiTrophy"), 1);
         // The picture's name carries the number of the trophy, so a notice showing the wrong coin
         // is caught.
         EXPECT_EQ(g.Find<TSprite>("GuiTrophy_GuiTrophyImage2")->ImageName, "coin3.trophy");
         EXPECT_EQ(TrophyBursts(g), 1);
         EXPECT_FALSE(Profile(g).Trophy[3]);  // recorded by the notice's OK (74)
       }},
      {.Label = "C77_PointsOnTheThresholdAreNotEnough", .Command = CmdProgressMap, .Profile = ProfileState{.Points = 3000},
       .Absent = {"GuiTrophy"}},
      // The test data holds no level files: a step whose level cannot be built goes back
      // to the map instead of leaving the player before an empty stage.
      {.Label = "C78_FirstLevelWithoutItsFileGoesBackToTheMap", .Command = CmdStartLevel, .Ticks = 40,
       .Sounds = {"gameplay1.ogg", kOpen}, .Present = {"GuiGameProgress", "GameProgress"},
       .Absent = {"GamePlay", "GameplayPlayer", "GameplayHud", "GameplayWeaponBody"}, .Done = true, .Paused = false},
      {.Label = "C78_SecondTrack", .Command = CmdStartLevel, .Profile = ProfileState{.Progress = 3}, .Sounds = {"gameplay2.ogg"}},
      {.Label = "C78_ThirdTrack", .Command = CmdStartLevel, .Profile = ProfileState{.Progress = 47}, .Sounds = {"gameplay3.ogg"}},
      {.Label = "C78_FourthTrack", .Command = CmdStartLevel, .Profile = ProfileState{.Progress = 96}, .Sounds = {"gameplay4.ogg"}},
      {.Label = "C78_BonusLevel", .Command = CmdStartLevel, .Profile = ProfileState{.Progress = 48}, .Sounds = {"bonus.ogg"}},
      {.Label = "C78_CatapultStep", .Command = CmdStartLevel, .Profile = ProfileState{.Progress = 49},
       .Sounds = {"catapultstage.ogg"}},
      {.Label = "C78_StepWithoutATrack", .Command = CmdStartLevel, .Profile = ProfileState{.Progress = 99},
       .Check = [](TSceneGame& g) {
         // Looks for the word anywhere in the name, which rules out all four gameplay tracks at
         // once.
         for (const std::string& s : g.Sounds()) EXPECT_EQ(s.find("gameplay"), std::string::npos) << s;
       }},
      {.Label = "C79_CatapultStage", .Command = CmdStartCatapult, .Sounds = {"catapultstage.ogg"},
       .Present = {"GuiGameplay", "GuiGameplayReady"}, .Done = true, .Paused = true, .Dimmer = Dim::On},
      {.Label = "C80_LoseDialog", .Command = CmdShowLose, .Present = {"GuiLose"}, .Done = true},
      {.Label = "C81_GameOver", .Command = CmdGameOver, .Sounds = {"gameover.ogg", kOpen}, .Present = {"GuiGameOver"},
       .Done = true,
       .Check = [](TSceneGame& g) {
         auto* fader = g.Find<TKSFadeScreen>("GameFader");
         // The same pair of values is set by hand in C52_GameOverToMenu, where leaving the game
         // over scene has to bring the kind back to 0.
         EXPECT_EQ(fader->AmbientKind, 3);
         EXPECT_EQ(fader->AmbientZ, 1);
       }},
      {.Label = "C81_GameOverScene", .Command = CmdGameOver, .Present = {"GameOver"},
       .NeedsImages = {"game_over.image", "chwast1.level", "chwast2.level", "kwiatek20.level", "kwiatek19.level"}},
      {.Label = "C82_WinDialog", .Command = CmdShowWin, .Present = {"GuiWin"}, .Done = true},
      {.Label = "C83_GameEnd", .Command = CmdGameEnd, .Sounds = {"gameend.ogg"}, .Present = {"GuiGameEnd"}, .Done = true},
      {.Label = "C83_GameEndScene", .Command = CmdGameEnd, .Present = {"GameEnd"}, .NeedsImages = {"game_end2.image"}},
      {.Label = "C2_NoEntryNeverFinishes", .Command = 2, .Ticks = 20, .Done = false,
       .Check = [](TSceneGame& g) { EXPECT_TRUE(g.Sounds().empty()); }},
      {.Label = "C84_BeyondTheTableNeverFinishes", .Command = 84, .Ticks = 20, .Done = false},
  };
}

// The screens have a method each, so the number has to be mapped by hand. Hint 7 has no branch,
// since it belongs to the credits and not to the ready dialog; passing it would open hint 8. The
// callers pass 1 to 6 and 8.
void ShowHintScreen(TSceneGame& game, int hint) {
  TKSGuiScreens& gui = Screens(game.Engine());
  switch (hint) {
    case 1: gui.ShowGuiHint1(); break;
    case 2: gui.ShowGuiHint2(); break;
    case 3: gui.ShowGuiHint3(); break;
    case 4: gui.ShowGuiHint4(); break;
    case 5: gui.ShowGuiHint5(); break;
    case 6: gui.ShowGuiHint6(); break;
    default: gui.ShowGuiHint8(); break;
  }
}

// The hints of the ready dialog's OK (46) and their own OKs (56-63). A hidden screen
// lets go of its sprites FrameDelay (24) moves later.
std::vector<CommandCase> HintCases() {
  std::vector<CommandCase> cases;
  // Pairs of step and hint. The hints don't follow the order of the steps: step 2 shows hint 6,
  // and hint 2 comes only at step 7. Each pair yields two cases, one that shows the hint and one
  // that closes it.
  const std::pair<int, int> hints[] = {{1, 1}, {2, 6}, {5, 3}, {7, 2}, {10, 4}, {17, 5}, {24, 8}};
  for (auto [progress, hint] : hints) {
    const std::string screen = "GuiHint" + std::to_string(hint);
    // The 30 ticks outlast the 24 moves a hidden screen keeps its sprites, so the ready dialog can
    // be expected to be gone. The game has to stay paused while the hint is read.
    cases.push_back({.Label = "C46_Step" + std::to_string(progress) + "ShowsHint" + std::to_string(hint),
                     .Command = CmdReady,
                     .Profile = ProfileState{.Progress = progress},
                     .Ticks = 30,
                     .Present = {screen},
                     .Absent = {"GuiGameplayReady"},
                     .Done = true,
                     .Paused = true,
                     .Arrange = [](TSceneGame& g) {
                       // The ready dialog stands over a paused game, as C79_CatapultStage expects,
                       // so the same state is set up by hand here.
                       g.Engine().Paused = true;
                       Screens(g.Engine()).ShowGuiGameplayReady();
                     }});
    // Hint 1 gives 56, hint 6 gives 61 and hint 8 gives 63. The 62 left out is the OK of hint 7,
    // which goes to the menu instead of resuming.
    const int ok = hint == 8 ? 63 : 55 + hint;
    cases.push_back({.Label = "C" + std::to_string(ok) + "_Hint" + std::to_string(hint) + "Resumes",
                     .Command = ok,
                     .Ticks = 30,
                     .Sounds = {kClick},
                     .Absent = {screen},
                     .Done = true,
                     .Paused = false,
                     .Dimmer = Dim::Off,
                     .Arrange = [hint](TSceneGame& g) {
                       // Paused first, so that the expected false shows that the hint's OK resumed
                       // the game.
                       g.Engine().Paused = true;
                       // The hint is captured by value because this runs long after the loop has
                       // ended, when a reference to its variable would be dangling.
                       ShowHintScreen(g, hint);
                     }});
  }
  // Step 3 isn't among the pairs above, so the OK of the ready dialog resumes the game directly,
  // with no hint in between.
  cases.push_back({.Label = "C46_OtherStepsResume", .Command = CmdReady, .Profile = ProfileState{.Progress = 3},
                   .Ticks = 30, .Absent = {"GuiHint1", "GuiGameplayReady"}, .Paused = false, .Dimmer = Dim::Off,
                   .Arrange = [](TSceneGame& g) {
                     g.Engine().Paused = true;
                     Screens(g.Engine()).ShowGuiGameplayReady();
                   }});
  return cases;
}

// ValuesIn copies the rows, so the temporary vector may go. The function after it makes the label
// the test's name, as in Commands/CommandTable.HasItsEffects/C1_Options, which can be used to run
// one case by itself.
INSTANTIATE_TEST_SUITE_P(Commands, CommandTable, ::testing::ValuesIn(MenuCases()),
                         [](const auto& caseInfo) { return caseInfo.param.Label; });
// Each suite has its own prefix, because GoogleTest needs different prefixes for several suites of
// one fixture; labels need to be unique only within one of them.
INSTANTIATE_TEST_SUITE_P(CommandsJourney, CommandTable, ::testing::ValuesIn(JourneyCases()),
                         [](const auto& caseInfo) { return caseInfo.param.Label; });
// These labels are put together in the loop. They stay unique because no step and no hint occurs
// twice in the pairs.
INSTANTIATE_TEST_SUITE_P(CommandsHints, CommandTable, ::testing::ValuesIn(HintCases()),
                         [](const auto& caseInfo) { return caseInfo.param.Label; });

}  // namespace
