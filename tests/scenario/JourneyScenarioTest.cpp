// The first step of the journey played in the real executable with the mouse alone:
// a new player starts a game from the main menu, reads the story, leaves the map and the
// tutorial, plays step 1 to its finish, sees the tally and the win dialog and reaches the
// map of step 2. And a level lost: one life less, and the step begins again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FirstRun.h"
#include "ScenarioSupport.h"

namespace fs = std::filesystem;

namespace {

// One click at a frame offset; Ready names the control that must be fully shown the
// frame before (empty: a click in the level).
struct TClick {
  int Offset;
  int X, Y;
  std::string Ready;
};

// From the first-profile screen to the ready dialog of step 1, offsets from the frame at
// which that screen is ready (typing the name comes between the first two).
const std::vector<TClick>& MenuToLevel() {
  static const std::vector<TClick> clicks = {
      {16, 400, 400, "GuiStartProfileEdit_StartProfileEditOK"},
      {230, 400, 540, "GuiMenu_MenuPlay"},
      {280, 400, 400, "GuiPlay_PlayNewGame"},
      {418, 400, 500, "GuiGameStory_GameStoryNext"},
      {608, 400, 540, "GuiGameProgress_GameProgressContinue"},
      {748, 520, 500, "GuiTutorial_TutorialOK"},
  };
  return clicks;
}
constexpr int kGoOffset = 1016;  // the ready dialog's Go, from the first-profile frame

// Step 1 from the ready dialog's Go to the booking, offsets from Go. The hero walks on
// foot; each walk click lies inside his height beside him, each jump click above his
// head with the pointer ahead, so that he drifts forward in the air.
const std::vector<TClick>& StepOneRoute() {
  static const std::vector<TClick> clicks = {
      {0, 400, 400, "GuiGameplayReady_GameplayReadyButton"},
      {100, 400, 400, "GuiHint1_GuiHint1Button"},
      {140, 780, 450, ""},   // walk right: the low block stops him
      {420, 650, 250, ""},   // jump onto it
      {520, 790, 300, ""},   // jump on up to the platform
      {640, 754, 400, ""},   // along it and down to the ground, short of the gap
      {880, 700, 200, ""},   // jump the gap
      {980, 689, 430, ""},   // walk to the step
      {1150, 790, 150, ""},  // jump up the step
      {1240, 747, 420, ""},  // walk to the edge
      {1440, 790, 150, ""},  // jump the gap
      {1540, 717, 430, ""},  // walk to the next step
      {1725, 790, 150, ""},  // jump up
      {1810, 790, 400, ""},  // walk on and down the far side
      {2080, 714, 450, ""},  // walk to the gap over the spikes
      {2265, 790, 150, ""},  // jump it
      {2370, 790, 430, ""},  // walk
      {2610, 780, 420, ""},  // walk to the pit
      {2830, 790, 150, ""},  // jump it
      {2930, 790, 420, ""},  // walk
      {3160, 790, 420, ""},  // walk
      {3400, 790, 420, ""},  // walk into the finish
      {3800, 400, 500, "GuiWin_WinContinue"},  // the tally's final numbers at once
      {3850, 400, 500, "GuiWin_WinContinue"},  // book the level
  };
  return clicks;
}
constexpr int kFinishReached = 3500;  // the finish has been touched by then
constexpr int kMapOfStepTwo = 4250;

// "progress P points N lifes L" of a dump file.
struct TProfileLine {
  int Progress = -1, Points = -1, Lifes = -1;
};
TProfileLine ProfileLine(const fs::path& dump) {
  std::ifstream in(dump);
  std::string line;
  TProfileLine p;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word != "progress") continue;
    std::string pointsWord, lifesWord;
    words >> p.Progress >> pointsWord >> p.Points >> lifesWord >> p.Lifes;
  }
  return p;
}

fs::path DumpFile(const TGameRun& run, std::int64_t frame) {
  return run.Dir() / ("dump-" + std::to_string(frame) + ".txt");
}

void AddClicks(std::vector<std::string>& script, TGameRun& run, std::int64_t base, const std::vector<TClick>& clicks) {
  for (const TClick& c : clicks) {
    const std::int64_t frame = base + c.Offset;
    script.push_back(std::to_string(frame) + " click " + std::to_string(c.X) + " " + std::to_string(c.Y));
    run.DumpAt(frame - 1);
  }
}

// Every click on a control found it fully shown the frame before.
void ExpectControlsReady(const TGameRun& run, std::int64_t base, const std::vector<TClick>& clicks) {
  for (const TClick& c : clicks) {
    if (c.Ready.empty()) continue;
    const auto before = run.Dump(base + c.Offset - 1);
    ASSERT_TRUE(before.has_value()) << "no dump before the click on " << c.Ready;
    EXPECT_TRUE(before->Shown(c.Ready)) << c.Ready << " not ready at frame " << base + c.Offset - 1;
  }
}

void ExpectPictures(const TGameRun& run, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const TScreenshot shot = LoadScreenshot(run.Screenshot(name));
    ASSERT_TRUE(shot.Valid()) << name;
    EXPECT_GT(shot.ColourCount(), 200) << name << " looks blank";
  }
}

std::int64_t ReadyFrame(const fs::path& folder, bool windowed) {
  TGameRun probe(folder);
  probe.Windowed(windowed).Frames(800).DumpEvery(2, 800, 2);
  const TChildResult result = probe.Run();
  EXPECT_EQ(result.ExitStatus, 0) << result.Stderr;
  return FirstProfileReadyFrame(probe.AllDumps());
}

void PlayTheFirstStep(const fs::path& folder, bool windowed) {
  const std::int64_t r = ReadyFrame(folder / "probe", windowed);
  ASSERT_GT(r, 0) << "the first-profile screen never became ready";
  const std::int64_t go = r + kGoOffset;

  TGameRun run(folder / "run");
  std::vector<std::string> script{"# a new game played through step 1 with the mouse",
                                  std::to_string(r + 10) + " move 400 300",
                                  std::to_string(r + 12) + " text " + kPlayerName};
  AddClicks(script, run, r, MenuToLevel());
  AddClicks(script, run, go, StepOneRoute());
  run.Windowed(windowed).Script(script).Frames(go + kMapOfStepTwo + 1);
  run.DumpEvery(go + 150, go + kFinishReached, 50).DumpAt(go + kMapOfStepTwo);
  run.ScreenshotAt(go + 150, "01_level_start")
      .ScreenshotAt(go + 1100, "02_level_hud")
      .ScreenshotAt(go + 2600, "03_level_far")
      .ScreenshotAt(go + 3600, "04_tally_counting")
      .ScreenshotAt(go + 3799, "05_win_dialog")
      .ScreenshotAt(go + 3840, "06_tally_final")
      .ScreenshotAt(go + kMapOfStepTwo, "07_map_of_step_2");
  const TChildResult result = run.Run();
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;

  ExpectControlsReady(run, r, MenuToLevel());
  ExpectControlsReady(run, go, StepOneRoute());

  // In the level: the frame, the hero and the HUD, and no lost level on the way.
  for (std::int64_t f = go + 150; f < go + kFinishReached; f += 50) {
    const auto d = run.Dump(f);
    ASSERT_TRUE(d.has_value()) << f;
    EXPECT_NE(d->Find("GamePlay"), nullptr) << "frame " << f;
    EXPECT_NE(d->Find("GameplayHud"), nullptr) << "frame " << f;
    EXPECT_EQ(d->Find("GuiLose"), nullptr) << "the hero lost at frame " << f;
  }
  const auto finished = run.Dump(go + kFinishReached);
  ASSERT_TRUE(finished.has_value());
  EXPECT_NE(finished->Find("GameplayStatistics"), nullptr) << "the hero never reached the finish";
  EXPECT_EQ(finished->Command, 82);

  // After the booking: the map of step 2, and the save holds what the tally counted.
  const auto map = run.Dump(go + kMapOfStepTwo);
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(map->Command, 77);
  EXPECT_TRUE(map->Shown("GameProgress"));
  EXPECT_EQ(map->Find("GamePlay"), nullptr);
  const TProfileLine booked = ProfileLine(DumpFile(run, go + kMapOfStepTwo));
  EXPECT_EQ(booked.Progress, 2);
  // The unharmed hero's energy bonus of 100 and the level's coins.
  EXPECT_GT(booked.Points, 100);
  const auto save = ReadSave(run.SaveDir() / "profiles.sav", folder);
  ASSERT_FALSE(save.empty());
  EXPECT_EQ(save.at("Profile_0/Name"), kPlayerName);
  EXPECT_EQ(save.at("Profile_0/Progress"), "2");
  EXPECT_EQ(save.at("Profile_0/Level"), "2");
  EXPECT_EQ(save.at("Profile_0/Points"), std::to_string(booked.Points));
  EXPECT_EQ(save.at("Profile_0/Lifes"), "4");

  ExpectPictures(run, {"01_level_start", "02_level_hud", "03_level_far", "04_tally_counting", "05_win_dialog",
                       "06_tally_final", "07_map_of_step_2"});
}

// Step 1 started directly: walking on past the platform's end takes the hero into the
// first gap. The lost-level dialog's Continue takes one life and starts the step again.
void LoseTheFirstStep(const fs::path& folder, bool windowed) {
  const std::vector<TClick> route = {
      {0, 400, 400, "GuiGameplayReady_GameplayReadyButton"},
      {100, 400, 400, "GuiHint1_GuiHint1Button"},
      {140, 780, 450, ""},
      {420, 650, 250, ""},
      {520, 790, 300, ""},
      {640, 790, 400, ""},  // too far: past the gap's edge
      {1050, 400, 500, "GuiLose_LoseContinue"},
  };
  constexpr std::int64_t go = 460;
  constexpr std::int64_t lost = go + 1040, again = go + 1400;
  TGameRun run(folder);
  std::vector<std::string> script{"# step 1 lost in the first gap"};
  AddClicks(script, run, go, route);
  run.Windowed(windowed).Flags({"--step", "1"}).Script(script).Frames(again + 1);
  run.DumpAt(go + 300).DumpAt(lost).DumpAt(again);
  run.ScreenshotAt(go + 300, "01_level").ScreenshotAt(lost, "02_lost_dialog").ScreenshotAt(again, "03_step_again");
  const TChildResult result = run.Run();
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  ExpectControlsReady(run, go, route);

  EXPECT_EQ(ProfileLine(DumpFile(run, go + 300)).Lifes, 4);
  const auto dialog = run.Dump(lost);
  ASSERT_TRUE(dialog.has_value());
  EXPECT_EQ(dialog->Command, 80);
  EXPECT_NE(dialog->Find("GameplayStatistics"), nullptr);
  const auto restarted = run.Dump(again);
  ASSERT_TRUE(restarted.has_value());
  EXPECT_EQ(restarted->Command, 78) << "the step does not begin again";
  EXPECT_TRUE(restarted->Shown("GuiGameplayReady_GameplayReadyButton"));
  const TProfileLine after = ProfileLine(DumpFile(run, again));
  EXPECT_EQ(after.Lifes, 3);
  EXPECT_EQ(after.Progress, 1);
  const auto save = ReadSave(run.SaveDir() / "profiles.sav", folder);
  ASSERT_FALSE(save.empty());
  EXPECT_EQ(save.at("Profile_0/Lifes"), "3");
  EXPECT_EQ(save.at("Profile_0/Progress"), "1");
  ExpectPictures(run, {"01_level", "02_lost_dialog", "03_step_again"});
}

}  // namespace

TEST(Journey, ANewGamePlaysStepOneToTheMapOfStepTwo) { PlayTheFirstStep(FreshFolder("journey-headless"), false); }

TEST(Journey, ANewGamePlaysStepOneToTheMapOfStepTwoInAWindow) {
  PlayTheFirstStep(FreshFolder("journey-window"), true);
}

TEST(Journey, ALostLevelTakesOneLifeAndBeginsAgain) { LoseTheFirstStep(FreshFolder("lost-headless"), false); }

TEST(Journey, ALostLevelTakesOneLifeAndBeginsAgainInAWindow) { LoseTheFirstStep(FreshFolder("lost-window"), true); }
