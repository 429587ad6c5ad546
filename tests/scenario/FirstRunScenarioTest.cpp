// A new player's first run with the real executable, headless and in a window: what
// the dumps and screenshots show at each screen, and what the save holds afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "FirstRun.h"
#include "ScenarioSupport.h"

namespace fs = std::filesystem;

namespace {

const TEngineDump& At(const std::map<std::int64_t, TEngineDump>& dumps, std::int64_t frame) {
  static const TEngineDump missing;
  const auto it = dumps.find(frame);
  EXPECT_NE(it, dumps.end()) << "no dump at frame " << frame;
  return it == dumps.end() ? missing : it->second;
}

std::map<std::int64_t, TEngineDump> ByFrame(const std::vector<TEngineDump>& dumps) {
  std::map<std::int64_t, TEngineDump> byFrame;
  for (const TEngineDump& d : dumps) byFrame[d.Frame] = d;
  return byFrame;
}

// First frame at which a dump satisfies pred; -1 when none does.
template <typename Pred>
std::int64_t FirstFrame(const std::vector<TEngineDump>& dumps, Pred pred) {
  for (const TEngineDump& d : dumps)
    if (pred(d)) return d.Frame;
  return -1;
}

bool NoErrors(const std::string& stderrText) { return stderrText.find("sentinel:") == std::string::npos; }

// The start-up chain without input up to the first-profile screen.
struct TStartProbe {
  std::int64_t Splash = -1, Logo = -1, Loading = -1, LoadingShown = -1, Ready = -1;
};

TStartProbe ProbeStart(const fs::path& folder, bool windowed) {
  TGameRun probe(folder);
  probe.Windowed(windowed).Frames(800).DumpEvery(2, 800, 2);
  const TChildResult result = probe.Run();
  EXPECT_EQ(result.ExitStatus, 0) << result.Stderr;
  const std::vector<TEngineDump> dumps = probe.AllDumps();
  TStartProbe p;
  p.Splash = FirstFrame(dumps, [](const TEngineDump& d) { return d.Command == 67 && d.CountClass("TKSSplash") == 1; });
  p.Logo = FirstFrame(dumps, [](const TEngineDump& d) { return d.Command == 68 && d.Find("GameLogo"); });
  p.Loading = FirstFrame(dumps, [](const TEngineDump& d) { return d.Command == 69 && d.Find("GameLoading"); });
  p.LoadingShown = FirstFrame(dumps, [](const TEngineDump& d) { return d.Shown("GameLoading"); });
  p.Ready = FirstProfileReadyFrame(dumps);
  EXPECT_GT(p.Splash, 0);
  EXPECT_GT(p.Logo, p.Splash);
  EXPECT_GT(p.Loading, p.Logo);
  EXPECT_GE(p.LoadingShown, p.Loading);
  EXPECT_GT(p.Ready, p.LoadingShown);
  // No profile exists until the player types one.
  for (const TEngineDump& d : dumps) EXPECT_EQ(d.ProfilesCount, 0) << "frame " << d.Frame;
  return p;
}

// The screens of the first run: name and frame offset from the ready frame.
const std::vector<std::pair<std::string, int>>& ScreenShots() {
  static const std::vector<std::pair<std::string, int>> shots = {
      {"05_first_profile", 4},   {"06_name_typed", 14},        {"07_magic_dust", 120},
      {"08_main_menu", 226},      {"09_options", 269},          {"10_options_changed", 296},
      {"11_profiles", 369},       {"12_new_profile", 414},      {"13_two_profiles", 469},
      {"14_delete_profile", 509}, {"15_one_profile_again", 549}, {"16_menu_again", 589},
      {"17_play_dialog", 629},    {"18_story", 740},
  };
  return shots;
}

// The save folder of the first run in folder.
fs::path FirstRunSaves(const fs::path& folder) { return folder / "run" / "save"; }

// Runs the first run after a probe and checks every screen.
void FirstRun(const fs::path& folder, bool windowed) {
  const TStartProbe start = ProbeStart(folder / "probe", windowed);
  EXPECT_GT(start.Ready, 0) << "the first-profile screen never became ready";
  const std::int64_t r = start.Ready;

  TGameRun run(folder / "run");
  run.Windowed(windowed).Script(FirstRunScript(r)).Frames(r + kFirstRunEndOffset);
  for (int offset : FirstRunCheckOffsets()) run.DumpAt(r + offset);
  run.ScreenshotAt(start.Splash + 40, "01_splash").ScreenshotAt(start.Logo + 60, "02_logo");
  run.ScreenshotAt(start.LoadingShown - 2, "03_loading").ScreenshotAt(r - 20, "04_curtains_closing");
  for (const auto& [name, offset] : ScreenShots()) run.ScreenshotAt(r + offset, name);
  const TChildResult result = run.Run();
  EXPECT_EQ(result.ExitStatus, 0) << result.Stderr;
  EXPECT_TRUE(NoErrors(result.Stderr)) << result.Stderr;

  const std::vector<TEngineDump> all = run.AllDumps();
  const auto dumps = ByFrame(all);

  // Every click found its control fully shown the frame before.
  for (const TFirstRunStep& step : FirstRunSteps()) {
    if (step.Ready.empty()) continue;
    EXPECT_TRUE(At(dumps, r + step.Offset - 1).Shown(step.Ready))
        << step.Ready << " not ready at offset " << step.Offset - 1 << " for '" << step.Action << "'";
  }

  // The first-profile screen: closed curtains over an empty stage, the dust of the
  // ambient effect, the name dialog above everything.
  const TEngineDump& first = At(dumps, r + 24);
  for (const char* curtain : {"GameCurtainL", "GameCurtainR", "GameCurtainC"}) EXPECT_TRUE(first.Shown(curtain)) << curtain;
  EXPECT_EQ(first.Find("GameMenu"), nullptr);
  EXPECT_GT(At(dumps, r + 60).CountClass("TKSParticleSimple"), 10) << "no ambient dust";
  const TDumpSprite* panel = At(dumps, r).Find("GuiStartProfileEdit_StartProfileEditPanel");
  const TDumpSprite* centre = first.Find("GameCurtainC");
  ASSERT_TRUE(panel && centre);
  EXPECT_GT(panel->Z, centre->Z) << "the name dialog is drawn under the curtains";

  // Typing a name and Done create the profile (command 13).
  EXPECT_EQ(At(dumps, r + 14).ProfilesCount, 0);
  const TEngineDump& created = At(dumps, r + 20);
  EXPECT_EQ(created.Command, 13);
  EXPECT_EQ(created.ProfilesCount, 1);
  EXPECT_EQ(created.ProfileName, kPlayerName);

  // The main menu: title, three butterflies, the greeting, three buttons; curtains gone.
  const TEngineDump& menu = At(dumps, r + 224);
  EXPECT_EQ(menu.Command, 71);
  EXPECT_FALSE(menu.InTransition);
  for (const char* name : {"GameMenu", "Game_Title", "GameMenu_Butterfly1", "GameMenu_Butterfly2", "GameMenu_Butterfly3",
                           "GuiProfiles_ProfilesPanel", "GuiMenu_MenuExit", "GuiMenu_MenuPlay", "GuiMenu_MenuOptions"})
    EXPECT_TRUE(menu.Shown(name)) << name;
  EXPECT_EQ(menu.Find("GameCurtainL"), nullptr);
  EXPECT_EQ(menu.ProfileName, kPlayerName);

  // Options: the knob followed the drag to the track's middle; the check box ran 32.
  const TDumpSprite* knobBefore = At(dumps, r + 269).Find("GuiOptions_OptionsTrackBarMusic_Button");
  ASSERT_NE(knobBefore, nullptr);
  EXPECT_FLOAT_EQ(knobBefore->X, 460.0f);
  const TDumpSprite* knob = At(dumps, r + 287).Find("GuiOptions_OptionsTrackBarMusic_Button");
  ASSERT_NE(knob, nullptr);
  EXPECT_FLOAT_EQ(knob->X, 400.0f);
  EXPECT_EQ(At(dumps, r + 287).Command, 1) << "the drag must not start a command";
  EXPECT_EQ(At(dumps, r + 292).Command, 32);
  EXPECT_EQ(At(dumps, r + 305).Command, 11);

  // Profiles: the list, a second profile created and selected, the first selected by a
  // click, the second again, deleted; the player is current again.
  EXPECT_NE(At(dumps, r + 369).Find("GuiMyProfiles"), nullptr);
  const TEngineDump& two = At(dumps, r + 454);
  EXPECT_EQ(two.ProfilesCount, 2);
  EXPECT_EQ(two.ProfileName, kSecondName);
  EXPECT_EQ(At(dumps, r + 458).ProfileName, kPlayerName);
  EXPECT_EQ(At(dumps, r + 464).ProfileName, kSecondName);
  EXPECT_NE(At(dumps, r + 509).Find("GuiDeleteProfile"), nullptr);
  const TEngineDump& one = At(dumps, r + 549);
  EXPECT_EQ(one.Command, 18);
  EXPECT_EQ(one.ProfilesCount, 1);
  EXPECT_EQ(one.ActualProfile, 0);
  EXPECT_EQ(one.ProfileName, kPlayerName);
  const TEngineDump& back = At(dumps, r + 589);
  EXPECT_EQ(back.Command, 14);
  EXPECT_NE(back.Find("GuiProfiles_ProfilesPanel"), nullptr);

  // Play: Continue does nothing for a new profile; New Game goes straight to the story,
  // without the confirmation that guards a game in progress.
  EXPECT_EQ(At(dumps, r + 629).Command, 0);
  const TEngineDump& ignored = At(dumps, r + 639);
  EXPECT_EQ(ignored.Command, 0) << "the inactive Continue button started a command";
  EXPECT_NE(ignored.Find("GuiPlay"), nullptr);
  std::set<int> commands;
  for (const TEngineDump& d : all) {
    if (d.Frame <= r + 640) continue;
    commands.insert(d.Command);
    EXPECT_EQ(d.Find("GuiNewGame"), nullptr) << "the new-game confirmation at frame " << d.Frame;
  }
  EXPECT_TRUE(commands.count(21));
  EXPECT_TRUE(commands.count(72));
  EXPECT_NE(At(dumps, r + 740).Find("GuiGameStory"), nullptr);

  for (const auto& [name, offset] : ScreenShots()) {
    const TScreenshot shot = LoadScreenshot(run.Screenshot(name));
    EXPECT_EQ(shot.Width, 800) << name;
    EXPECT_EQ(shot.Height, 600) << name;
    EXPECT_GT(shot.ColourCount(), 200) << name << " looks blank";
  }
}

std::string ConfigValue(const std::string& key, const fs::path& work) {
  const auto config = ReadPackedIni(fs::path(DataFolder()) / "config.dat", "config.ini", work);
  const auto it = config.find("GENERAL/" + key);
  return it == config.end() ? std::string() : it->second;
}

void ExpectSavedPlayer(const fs::path& saveDir, const fs::path& work) {
  const auto save = ReadSave(saveDir / "profiles.sav", work);
  ASSERT_FALSE(save.empty()) << "profiles.sav cannot be read";
  EXPECT_EQ(save.at("PROFILES/ProfilesCount"), "1");
  EXPECT_EQ(save.at("PROFILES/ActualProfile"), "0");
  EXPECT_EQ(save.at("Profile_0/Name"), kPlayerName);
  EXPECT_EQ(save.at("Profile_0/Continue"), "1");  // New Game began a game
  EXPECT_EQ(save.at("GENERAL/MusicVol"), "50");   // the knob's place in the middle of its track
  // The check box was toggled once from the configured default.
  const std::string configured = ConfigValue("CustomCursors", work);
  ASSERT_FALSE(configured.empty());
  EXPECT_EQ(save.at("GENERAL/CustomCursors"), configured == "0" ? "1" : "0");
  EXPECT_EQ(save.count("Profile_1"), 0u);
}

}  // namespace

TEST(FirstRun, NewPlayerFromSplashToTheStoryThenASecondStartGreetsAndExits) {
  const fs::path folder = FreshFolder("headless");
  FirstRun(folder, false);
  if (HasFatalFailure()) return;
  const fs::path saves = FirstRunSaves(folder);
  ExpectSavedPlayer(saves, folder);

  // Second start with that save: loading leads straight to the menu greeting the player.
  TGameRun again(folder / "second", saves);
  // Every frame: command 70 with a profile lasts a single frame before 71 takes over.
  again.Frames(900).DumpEvery(1, 900, 1).ScreenshotAt(880, "menu_second_start");
  const TChildResult second = again.Run();
  EXPECT_EQ(second.ExitStatus, 0) << second.Stderr;
  const std::vector<TEngineDump> dumps = again.AllDumps();
  const std::int64_t loading = FirstFrame(dumps, [](const TEngineDump& d) { return d.Find("GameLoading") != nullptr; });
  const std::int64_t at70 = FirstFrame(dumps, [](const TEngineDump& d) { return d.Command == 70; });
  const std::int64_t at71 = FirstFrame(dumps, [](const TEngineDump& d) { return d.Command == 71; });
  const std::int64_t ready = FirstFrame(dumps, [](const TEngineDump& d) {
    return d.Command == 71 && !d.InTransition && d.Shown("GuiMenu_MenuExit") && d.Shown("GuiProfiles_ProfilesPanel");
  });
  EXPECT_GT(loading, 0);
  EXPECT_GT(at70, loading);
  EXPECT_LE(at71 - at70, 4) << "command 70 should hand over to the menu at its second tick";
  ASSERT_GT(ready, 0) << "the menu never became ready";
  for (const TEngineDump& d : dumps) {
    EXPECT_EQ(d.Find("GuiStartProfileEdit"), nullptr) << "first-profile screen at frame " << d.Frame;
    EXPECT_EQ(d.Find("GameCurtainL"), nullptr) << "curtains at frame " << d.Frame;
    if (d.Frame >= at71) {
      EXPECT_EQ(d.ProfileName, kPlayerName) << "frame " << d.Frame;
    }
  }

  // Exit, Yes: the process ends by itself with status 0, well before its frame limit.
  TGameRun leave(folder / "exit", saves);
  const std::int64_t limit = ready + 600;
  leave.Script({std::to_string(ready + 6) + " click 143 540", std::to_string(ready + 46) + " click 280 350"})
      .Frames(limit)
      .DumpAt(ready + 5)
      .DumpAt(ready + 45)
      .DumpAt(ready + 50)
      .DumpAt(ready + 200)
      .ScreenshotAt(ready + 45, "exit_dialog");
  const TChildResult ended = leave.Run();
  EXPECT_EQ(ended.ExitStatus, 0) << ended.Stderr;
  EXPECT_TRUE(NoErrors(ended.Stderr)) << ended.Stderr;
  const auto beforeYes = leave.Dump(ready + 45);
  ASSERT_TRUE(beforeYes.has_value());
  EXPECT_TRUE(beforeYes->Shown("GuiExit_ExitYES"));
  EXPECT_EQ(beforeYes->Command, 4);
  EXPECT_FALSE(leave.Dump(ready + 200).has_value()) << "the game still ran after Yes";
  ExpectSavedPlayer(saves, folder);
}

TEST(FirstRun, InARealWindowTheSamePathLooksTheSame) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X display (test.sh runs the tests under Xvfb)";
  const fs::path folder = FreshFolder("window");
  FirstRun(folder, true);
  if (HasFatalFailure()) return;
  ExpectSavedPlayer(FirstRunSaves(folder), folder);
  std::cout << "window screenshots in " << (folder / "run").string() << '\n';
}

TEST(FirstRun, TheLoadingBarIsSeenFilling) {
  const fs::path folder = FreshFolder("loading-bar");
  const TStartProbe start = ProbeStart(folder / "probe", false);
  TGameRun run(folder / "run");
  run.Frames(start.LoadingShown + 60);
  for (std::int64_t f = start.LoadingShown - 5; f <= start.LoadingShown + 50; ++f)
    run.ScreenshotAt(f, "loading_" + std::to_string(f));
  ASSERT_EQ(run.Run().ExitStatus, 0);
  // The bar: white, 4 pixels high at y 572, from x 51 towards 749.
  int framesWithBar = 0;
  for (std::int64_t f = start.LoadingShown - 5; f <= start.LoadingShown + 50; ++f) {
    const TScreenshot shot = LoadScreenshot(run.Screenshot("loading_" + std::to_string(f)));
    if (shot.Valid() && shot.MeanLuma(51, 572, 40, 4) > 240.0) ++framesWithBar;
  }
  EXPECT_GT(framesWithBar, 0);
}

TEST(FirstRun, TheInactiveContinueButtonLooksInactive) {
  const fs::path folder = FreshFolder("inactive-continue");
  FirstRun(folder, false);
  const TScreenshot play = LoadScreenshot(folder / "run" / "17_play_dialog.png");
  ASSERT_TRUE(play.Valid());
  // Continue (400, 330) must be clearly dimmer than New Game (400, 400): same size, 200 x 40.
  EXPECT_LT(play.MeanLuma(300, 310, 200, 40), 0.8 * play.MeanLuma(300, 380, 200, 40));
}
