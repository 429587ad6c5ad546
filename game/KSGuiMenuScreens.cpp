// Builders of the main menu, options, credits, high-score and profile screens.
#include <string>

#include "KSCommandIds.h"
#include "KSEngine.h"
#include "KSUtils.h"
#include "game/KSProfiles.h"
#include "game/KSGuiScreens.h"
#include "gui/KSCheckBox.h"
#include "gui/KSEdit.h"
#include "gui/KSGuiBuild.h"
#include "gui/KSGuiText.h"
#include "game/KSHighScoreEntry.h"
#include "gui/KSLabel.h"
#include "gui/KSListBox.h"
#include "gui/KSMemo.h"
#include "gui/KSProfilePanel.h"
#include "gui/KSTrackBar.h"

using namespace KSGuiBuild;

namespace {

// The current profile's name; empty while there is none.
std::string CurrentName() {
  const TProfile* profile = CurrentProfile(*Engine);
  return profile ? profile->Name : std::string();
}

// Builds one row of the options: the three setting boxes differ only in name, caption, height,
// state and command. The state shown is the one passed in; a later change of the setting does not
// reach the box through this function.
TKSCheckBox& SettingBox(TKSBasicGuiFrame& frame, const std::string& name, const std::string& caption, float y,
                        bool checked, int command) {
  auto& box = Control<TKSCheckBox>(frame, name, CenterX, y, 101);
  box.Caption = caption;
  box.CaptionRaise = 4;
  box.CaptionShift = 10;
  box.SetChecked(checked);
  // The command is kept in one byte, so ids have to stay within 0..255; 256 would arrive as 0.
  box.Command = static_cast<std::uint8_t>(command);
  return box;
}

}  // namespace

// The three bar cells stand 257 units apart around the middle one: 143, 400 and 657. Moving one
// without its opposite makes the bar lopsided.
void TKSGuiScreens::ShowGuiMenu() {
  auto& frame = Frame("GuiMenu");
  auto& version = Control<TKSLabel>(frame, "GuiMenu_Version", 0.0f, 25.0f, 39);
  version.Caption = "1.2";
  version.Centered = true;
  version.SetImageName("GUI_nilbutton.engine");
  // The label is centred on its X, so half the text width is added to keep the left edge at 25: a
  // caption 40 wide gets X 45 and spans 25 to 65. The font and caption must be final before this
  // line, because the width is measured from them.
  version.SetX(GuiTextWidth(version.FontIndex, version.Caption, 1.0f) / 2.0f + 25.0f);
  MenuBarCell(frame, "GuiMenu_MenuExitPanel", "GuiMenu_MenuExit", Tr("GUI_Menu Exit"), 143.0f, CmdShowExit);
  MenuBarCell(frame, "GuiMenu_MenuPlayPanel", "GuiMenu_MenuPlay", Tr("GUI_Menu Play"), 400.0f, CmdShowPlay);
  MenuBarCell(frame, "GuiMenu_MenuOptionsPanel", "GuiMenu_MenuOptions", Tr("GUI_Menu Options"), 657.0f, CmdShowOptions);
}

void TKSGuiScreens::ShowGuiProfiles() {
  auto& frame = Frame("GuiProfiles");
  auto& panel = Control<TKSProfilePanel>(frame, "GuiProfiles_ProfilesPanel", CenterX, 210.0f, 100);
  // The name is joined into the text while the screen is built, so after a change of profile the
  // greeting stays as it was until the screen is built again.
  panel.Caption = Tr("GUI_Menu Welcome") + " " + CurrentName() + "!";
  panel.LinkText = Tr("GUI_Menu (If this is not you, click here.)");
  panel.Command = CmdShowMyProfiles;
}

// Nothing is quit here. The dialog only ties a command to each answer, and whoever handles the
// commands does the work; the other confirmations in this file are built the same way.
void TKSGuiScreens::ShowGuiExit() {
  ConfirmDialog("GuiExit", Tr("GUI_Exit Exit"), {Tr("GUI_Exit Question1"), Tr("GUI_Exit Question2")},
                Tr("GUI_Exit Yes"), CmdQuit, Tr("GUI_Exit No"), CmdCancelExit);
}

void TKSGuiScreens::ShowGuiOptions() {
  auto& frame = Frame("GuiOptions");
  DialogForm(frame, "GuiOptions_OptionsForm", Tr("GUI_Options Options"));
  auto& done = Button(frame, "GuiOptions_OptionsDone", Tr("GUI_Options Done"), CenterX, OkY, 101, CmdCloseOptions);
  // The prefix decides the slider names: "GuiOptions_Options" plus "TrackBarMusic" gives
  // "GuiOptions_OptionsTrackBarMusic", which MusicVolumeDrag looks up. With another prefix the
  // sliders would still appear, but dragging them would change nothing.
  AddVolumeSliders(frame, "GuiOptions_Options");
  // The boxes take their state from these settings once, during building, so the profile
  // collection has to exist before the options are shown.
  const TKSSettings& settings = GameProfiles(*Engine)->Settings;
  SettingBox(frame, "GuiOptions_OptionsFullscreen", Tr("GUI_Options FullScreen"), 290.0f, settings.Fullscreen, CmdToggleFullscreen);
  SettingBox(frame, "GuiOptions_OptionsWidescreen", Tr("GUI_Options Widescreen"), 325.0f, settings.Widescreen, CmdToggleWidescreen);
  SettingBox(frame, "GuiOptions_OptionsCustomCursors", Tr("GUI_Options CustomCursors"), 360.0f,
             settings.CustomCursors, CmdToggleCustomCursors);
  // A text-only button: the caption on an empty picture.
  auto& credits = Button(frame, "GuiOptions_OptionsCredits", Tr("GUI_Menu Credits"), CenterX, 400.0f, 101, CmdShowOptionsCredits);
  credits.FontIndex = Engine->SmallFont;
  // All four state pictures are replaced, so that hovering, pressing or disabling the button does
  // not bring a button face back behind the text.
  credits.ImageNormal = credits.ImageDisabled = credits.ImagePressed = credits.ImageHover = "GUI_nilbutton.engine";
  credits.SetImageName("GUI_nilbutton.engine");
  PlacePointer(done);
}

void TKSGuiScreens::ShowGuiRestart() {
  ConfirmDialog("GuiRestart", Tr("GUI_Restart Restart"),
                {Tr("GUI_Restart Do You want to start the game again?"),
                 Tr("GUI_Restart (The game must be restarted to take effect.)")},
                Tr("GUI_Restart Yes"), CmdRestart, Tr("GUI_Restart No"), CmdCancelRestart);
}

// Uses the same builder as ShowGuiCredits under another screen name, so that each has its own
// closer and its own command on OK.
void TKSGuiScreens::ShowGuiOptionsCredits() {
  ShowCreditsScreen("GuiOptionsCredits", Tr("GUI_OptionsCredits OK"), CmdCloseOptionsCredits);
}

void TKSGuiScreens::ShowGuiCredits() { ShowCreditsScreen("GuiCredits", Tr("GUI_Credits OK"), CmdShowCreditsHint); }

// The screen name is also the prefix of every control name, which keeps the two credits screens
// apart: "GuiCredits_CreditsMemo" against "GuiOptionsCredits_CreditsMemo".
void TKSGuiScreens::ShowCreditsScreen(const std::string& screen, const std::string& okCaption, int okCommand) {
  auto& frame = Frame(screen);
  DialogForm(frame, screen + "_CreditsForm", Tr("GUI_OptionsCredits Credits"));
  auto& ok = Button(frame, screen + "_CreditsOK", okCaption, CenterX, OkY, 101, okCommand);
  Picture(frame, screen + "_Image1", "logo.level", CenterX, CenterY, 101);
  auto& memo = Control<TKSMemo>(frame, screen + "_CreditsMemo", CenterX, 275.0f, 102);
  memo.LineSpacing = -5;
  memo.ViewHeight = 250;
  memo.Scrolling = true;
  AddCreditLines(memo);
  // Layout comes after the spacing, the view height and the last line are set, since it has to
  // work on the complete text. The high-score memo follows the same order.
  memo.Layout();
  PlacePointer(ok);
}

// The order of the calls is the order on screen. Each group is a heading, its names and a blank
// line; new credits should keep that pattern, and their texts go through Tr unless they read the
// same in every language.
void TKSGuiScreens::AddCreditLines(TKSMemo& memo) const {
  const int font = Engine->SmallFont;
  // The names get a quieter pair than the headings: from the first colour to the second, each
  // component drops by 70 (210 to 140, 200 to 130, 190 to 120).
  const TKSColorPair nameColor = KSColorPair(KitColor(210, 200, 190), KitColor(140, 130, 120));
  auto heading = [&](const std::string& text) { memo.AddLine(text, HoverColor, font); };
  auto name = [&](const std::string& text) { memo.AddLine(text, nameColor, font); };
  auto blank = [&] { memo.AddLine("", NormalColor, font); };
  heading(Tr("Credits GameDesign&Programming"));
  name(Tr("Credits GameDesignAuthor"));
  blank();
  heading(Tr("Credits Graphics"));
  name(Tr("Credits GraphicsAuthor"));
  blank();
  heading(Tr("Credits Music"));
  name(Tr("Credits MusicsAuthor"));
  blank();
  heading(Tr("Credits Asphyre"));
  name(Tr("Credits AsphyreAuthor"));
  name("www.libsdl.org");  // the graphics library's home, not translated
  blank();
  heading(Tr("Credits Beta Testers"));
  name(Tr("Credits Tester1"));
  name(Tr("Credits Tester2"));
  blank();
  heading(Tr("Credits ThanksTo"));
  name(Tr("Credits Thanks1"));
  blank();
  // A second blank line sets the closing block apart; its three lines all use the heading colour
  // and have no names below them.
  blank();
  heading(Tr("Credits Brightwell"));
  heading(Tr("Credits Rights"));
  heading(Tr("Credits Site"));
}

// okCommand has two jobs: the OK button sends it, and it decides whether this call writes to the
// table. Giving the button another command can therefore change what is stored, not just where the
// player goes next.
void TKSGuiScreens::ShowGuiHighScores(int okCommand) {
  auto& frame = Frame("GuiHighScores");
  DialogForm(frame, "GuiHighScores_HighScoresForm", Tr("GUI_HighScores HighScores"));
  PlacePointer(Button(frame, "GuiHighScores_HighScoresOK", Tr("GUI_HighScores OK"), CenterX, OkY, 101, okCommand));
  auto& memo = Control<TKSMemo>(frame, "GuiHighScores_HighScoresMemo", CenterX, 280.0f, 102);
  memo.LineSpacing = 5;
  memo.ViewHeight = 250;
  memo.Scrolling = false;

  // From the progress map the table is only looked at; elsewhere the score enters it.
  int newEntry = -1;
  const TProfile* profile = CurrentProfile(*Engine);
  // This runs before the loop so that the rows already include the new score. If nothing is
  // entered, newEntry stays -1 and matches no rank, so every row is dim; a result of 2 highlights
  // the third row.
  if (okCommand != 38 && profile) newEntry = EnterHighScore(GameProfiles(*Engine)->HighScores, profile->Name, profile->Points);
  for (int rank = 0; rank < HighScoreCount; ++rank) {
    const THighScore& entry = GameProfiles(*Engine)->HighScores[static_cast<std::size_t>(rank)];
    memo.AddLine(HighScoreLine(rank, entry), rank == newEntry ? HoverColor : DimColor, Engine->SmallFont);
  }
  memo.Layout();
}

// The list is assembled from separate controls: two arrows, a thumb and the box itself. The arrows
// and thumb are made first because the box is told their names, and their handlers find the box by
// its name again when they run.
void TKSGuiScreens::ShowGuiMyProfiles() {
  // This has to equal ProfileList in KSGuiScreens.cpp. If the two differ, the scroll and select
  // callbacks find no list and silently leave it alone.
  const std::string list = "GuiMyProfiles_MyProfilesListBox";
  auto& frame = Frame("GuiMyProfiles");
  DialogForm(frame, "GuiMyProfiles_MyProfilesForm", Tr("GUI_MyProfiles Profiles"));
  auto& done = Button(frame, "GuiMyProfiles_MyProfilesOK", Tr("GUI_MyProfiles Done"), CenterX, OkY, 101, CmdCloseMyProfiles);
  Button(frame, "GuiMyProfiles_MyProfilesDelete", Tr("GUI_MyProfiles Delete"), CenterX, 380.0f, 101, CmdAskDeleteProfile);
  Button(frame, "GuiMyProfiles_MyProfilesCreate", Tr("GUI_MyProfiles Create"), CenterX, 310.0f, 101, CmdShowNewProfile);

  // The scroll column sits at the list's right edge (its X plus half its width, 505).
  const float rowHeight = GuiTextHeight(Engine->SmallFont, " ", 1.0f);
  const float visibleRows = 4.0f;
  // Positions are centres, so half the width is taken off: a sprite 20 wide gets X 492 and its
  // right edge ends at 502, 3 units inside the list. Sprites of different widths thus line up on
  // the right.
  auto columnX = [](const TSprite& sprite) { return 505.0f - static_cast<float>(sprite.Width) / 2.0f - 3.0f; };
  auto& up = Control<TKSUpDownButton>(frame, list + "_ButtonUp", 0.0f, 0.0f, 102);
  up.SetX(columnX(up));
  up.SetY(static_cast<float>(up.Height) / 2.0f + 154.0f);
  // The handlers capture this object by pointer, so the screen catalogue must outlive the controls
  // it connects.
  up.OnClick = [this] { ProfileListUp(); };
  auto& down = Control<TKSUpDownButton>(frame, list + "_ButtonDown", 0.0f, 0.0f, 102);
  down.MirrorY = true;
  down.SetX(columnX(down));
  // The first two terms give the list's lower edge: with rows 20 high, 21 * 4 + 150 = 234. A
  // button 20 high is then centred at 222 and ends at 232, 2 units above that edge.
  down.SetY((rowHeight + 1.0f) * visibleRows + 150.0f - static_cast<float>(down.Height) / 2.0f - 2.0f);
  down.OnClick = [this] { ProfileListDown(); };
  auto& thumb = Control<TKSTrackButton>(frame, list + "_TrackBarButton", 0.0f, 0.0f, 102);
  // The picture is set before the position, because columnX reads the sprite's width.
  thumb.SetImageName("GUI_listboxtrackbutton.engine");
  thumb.SetX(columnX(thumb));
  thumb.SetY((rowHeight + 1.0f) * visibleRows + static_cast<float>(thumb.Height / 2) + 153.0f);
  thumb.OnClick = [this] { ProfileThumbRelease(); };
  thumb.OnDrag = [this] { ProfileThumbDrag(); };

  auto& box = Control<TKSListBox>(frame, list, CenterX, 150.0f, 101);
  // Half of this width is part of the 505 in columnX; change both together or the scroll column
  // leaves the edge.
  box.Width = 210;
  box.VisibleRows = static_cast<int>(visibleRows);
  box.UpButtonName = up.Name;
  box.DownButtonName = down.Name;
  box.ThumbName = thumb.Name;
  box.OnSelect = [this] { ProfileListSelect(); };
  // The names must come in profile order, because ProfileListSelect stores the index of the picked
  // row as the actual profile.
  box.LoadNames(GameProfiles(*Engine)->Names());
  if (GameProfiles(*Engine)->ProfilesCount > 0 && CurrentProfile(*Engine)) box.SelectItem(CurrentName());
  PlacePointer(done);
}

void TKSGuiScreens::ShowGuiNewProfileEdit() {
  ShowNameEntry("GuiNewProfileEdit", "NewProfileEdit", Tr("GUI_NewProfile New Profile"), 100, CmdCreateProfile);
}

void TKSGuiScreens::ShowGuiStartProfileEdit() {
  // The first start: above everything else on screen.
  ShowNameEntry("GuiStartProfileEdit", "StartProfileEdit", Tr("GUI_NewProfile Welcome"), 210, CmdCreateFirstProfile);
}

// The panel lies at z and its edit and button at z + 1, so 100 gives 100 and 101. The caller's z
// therefore lifts the whole dialog without changing the order inside it.
void TKSGuiScreens::ShowNameEntry(const std::string& screen, const std::string& part, const std::string& caption,
                                int z, int okCommand) {
  auto& frame = Frame(screen);
  auto& panel = Form(frame, screen + "_" + part + "Panel", caption, "GUI_smallform.engine", CenterX, CenterY, z);
  panel.Line2 = Tr("GUI_NewProfile Please enter Your name:");
  // Screen and part together must give a name listed in NameEdits, such as
  // "GuiNewProfileEdit_NewProfileEditEdit"; otherwise no typed character reaches the edit.
  auto& edit = Control<TKSEdit>(frame, screen + "_" + part + "Edit", CenterX, CenterY, z + 1);
  edit.SetText(Tr("GUI_NewProfile Example name"));
  edit.SelectAll();  // typing replaces the example
  PlacePointer(Button(frame, screen + "_" + part + "OK", Tr("GUI_NewProfile Done"), CenterX, HintButtonY, z + 1,
                      okCommand));
}

void TKSGuiScreens::ShowGuiNewProfileWrongName() {
  auto& frame = Frame("GuiNewProfileWrongName");
  DialogForm(frame, "GuiNewProfileWrongName_NewProfileWrongNamePanel", Tr("GUI_NewProfile_WrongName Conflict"),
             "GUI_panel.engine",
             {Tr("GUI_NewProfile_WrongName Conflict text1"), Tr("GUI_NewProfile_WrongName Conflict text2")});
  PlacePointer(Button(frame, "GuiNewProfileWrongName_NewProfileWrongNameOK", Tr("GUI_NewProfile_WrongName OK"),
                      CenterX, YesNoY, 101, 17));
}

void TKSGuiScreens::ShowGuiDeleteProfile() {
  // The 'Name' inside the key belongs to the lookup text. The real name is appended in quotes
  // after the translation, so for a profile called Ann the line ends in 'Ann'.
  ConfirmDialog("GuiDeleteProfile", Tr("GUI_DeleteProfile Delete"),
                {Tr("GUI_DeleteProfile This will permanently remove 'Name'") + " '" + CurrentName() + "'",
                 Tr("GUI_DeleteProfile from the player rooster! ")},
                Tr("GUI_DeleteProfile Yes"), CmdDeleteProfile, Tr("GUI_DeleteProfile No"), CmdCancelDeleteProfile);
}

void TKSGuiScreens::ShowGuiPlay() {
  auto& frame = Frame("GuiPlay");
  DialogForm(frame, "GuiPlay_PlayPanel", Tr("GUI_Play Play"), "GUI_smallform.engine",
             {Tr("GUI_Play Text1"), Tr("GUI_Play Text2"), Tr("GUI_Play Text3"), Tr("GUI_Play Text4")});
  auto& resume = Button(frame, "GuiPlay_PlayContinue", Tr("GUI_Play Continue"), CenterX, 330.0f, 101, CmdContinueJourney);
  auto& newGame = Button(frame, "GuiPlay_PlayNewGame", Tr("GUI_Play New Game"), CenterX, 400.0f, 101, CmdNewGame);
  const TProfile* profile = CurrentProfile(*Engine);
  // Having no profile and having a profile without a saved journey are treated alike: Continue
  // stays visible but inactive, and the pointer goes to New Game.
  if (profile && profile->Continue) {
    PlacePointer(resume);
  } else {
    resume.SetActive(false);  // nothing saved to go on with
    PlacePointer(newGame);
  }
}

void TKSGuiScreens::ShowGuiNewGame() {
  ConfirmDialog("GuiNewGame", Tr("GUI_NewGame New Game"), {Tr("GUI_NewGame Text1"), Tr("GUI_NewGame Text2")},
                Tr("GUI_NewGame Yes"), CmdConfirmNewGame, Tr("GUI_NewGame No"), CmdCancelNewGame);
}
