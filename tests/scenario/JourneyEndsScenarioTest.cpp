// The journey's halfway and its end in the real executable, carried by a player's own
// save (--step N --own-profile): the recorded win of step 49 leads through the halfway
// scene to the map of step 50; the win of step 98 through the end scene and the ending
// story to the high scores, and leaves a profile whose keys are unlocked.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ReplayFile.h"
#include "ScenarioSupport.h"
#include "game/KSJourney.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPlayer = "Mira";
constexpr const char* kHero = "GameplayPlayer";

// The player's profile as the save holds it before the run.
struct TSavedProfile {
  int Progress = 1;
  int Points = 0;
  int Lifes = 4;
  int Trophies = 0;  // trophies 1..Trophies won
};

std::string SaveText(const TSavedProfile& p) {
  std::string text = "[PROFILES]\nProfilesCount=1\nActualProfile=0\n\n[GENERAL]\nOptions=0\n\n[Profile_0]\nName=" +
                     std::string(kPlayer) + "\nUnKey=0\nPoints=" + std::to_string(p.Points) +
                     "\nLifes=" + std::to_string(p.Lifes) + "\nContinue=1\nTutorial=0\nTutorialBonus=0\nProgress=" +
                     std::to_string(p.Progress) + "\nLevel=" + std::to_string(CountLevels(p.Progress)) +
                     "\nBonusAddons=0\n";
  for (int i = 1; i <= 8; ++i) text += "Trophy" + std::to_string(i) + "=" + (i <= p.Trophies ? "1" : "0") + "\n";
  return text;
}

TReplay RecordedWin(int step) {
  char name[32];
  std::snprintf(name, sizeof name, "step%02d.replay", step);
  return LoadReplay(fs::path(SENTINEL_SOURCE_DIR) / "tests" / "replays" / name);
}

// A click on a control at a frame; the frame before is dumped to see it ready.
struct TClick {
  std::int64_t Frame;
  int X, Y;
  std::string Control;  // empty: a click in the level
};

void AddClicks(TGameRun& run, std::vector<std::string>& script, const std::vector<TClick>& clicks) {
  for (const TClick& c : clicks) {
    script.push_back(std::to_string(c.Frame) + " click " + std::to_string(c.X) + " " + std::to_string(c.Y));
    run.DumpAt(c.Frame - 1);
  }
}

void ExpectControlsReady(const TGameRun& run, const std::vector<TClick>& clicks) {
  for (const TClick& c : clicks) {
    if (c.Control.empty()) continue;
    const auto before = run.Dump(c.Frame - 1);
    ASSERT_TRUE(before.has_value()) << c.Control;
    EXPECT_TRUE(before->Shown(c.Control)) << c.Control << " not ready at frame " << c.Frame - 1;
  }
}

void ExpectPictures(const TGameRun& run, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const TScreenshot shot = LoadScreenshot(run.Screenshot(name));
    ASSERT_TRUE(shot.Valid()) << name;
    EXPECT_GT(shot.ColourCount(), 200) << name << " looks blank";
  }
}

// A recorded win played by the player's own profile, with clicks after it.
TChildResult PlayOwnStep(TGameRun& run, const TReplay& replay, std::vector<std::string> script) {
  std::vector<std::string> lines = replay.ScriptLines;
  lines.insert(lines.end(), script.begin(), script.end());
  run.Flags({"--step", std::to_string(replay.Step), "--own-profile", "--seed", std::to_string(replay.Seed)})
      .Script(lines);
  return run.Run();
}

double HeroX(const TGameRun& run, std::int64_t frame) {
  const auto d = run.Dump(frame);
  const auto x = d ? d->Detail(kHero, "worldx") : std::nullopt;
  return x ? *x : std::nan("");
}

// The player's own step begun and Right held for a while (clicks before and after);
// how far the hero went while it was held.
struct TKeyRun {
  std::int64_t Press, Release, End;
};
double DistanceRightKeyMoves(TGameRun& run, int step, const std::vector<TClick>& clicks, const TKeyRun& key,
                             const std::string& shot) {
  std::vector<std::string> script;
  AddClicks(run, script, clicks);
  script.push_back(std::to_string(key.Press) + " keydown Right");
  script.push_back(std::to_string(key.Release) + " keyup Right");
  run.Flags({"--step", std::to_string(step), "--own-profile"})
      .Script(script)
      .Frames(key.End)
      .DumpAt(key.Press - 1)
      .DumpAt(key.Release)
      .DumpAt(key.End)
      .ScreenshotAt(key.Release, shot);
  const TChildResult result = run.Run();
  EXPECT_EQ(result.ExitStatus, 0) << result.Stderr;
  ExpectControlsReady(run, clicks);
  const auto pressed = run.Dump(key.Press - 1);
  EXPECT_TRUE(pressed && !pressed->Paused) << "the level is not under way when the key goes down";
  const auto last = run.Dump(key.End);
  EXPECT_TRUE(last && last->Command != 80 && !last->Find("GuiLose")) << "the level was lost";
  return HeroX(run, key.Release) - HeroX(run, key.Press - 1);
}

}  // namespace

// Halfway: the player's save at step 49 wins the catapult stage; the booking adds what a
// throwaway profile's run of the same recording gains; the halfway scene comes, its
// Continue leads to the map of step 50, and the save stands there.
TEST(JourneyEnds, WinningStepFortyNineLeadsThroughTheHalfwaySceneToTheMapOfStepFifty) {
  const TReplay replay = RecordedWin(49);
  ASSERT_TRUE(replay.Error.empty()) << replay.Error;
  const fs::path folder = FreshFolder("journey-halfway");

  TGameRun throwaway(folder / "throwaway");
  throwaway.Flags({"--step", "49", "--seed", std::to_string(replay.Seed)})
      .Script(replay.ScriptLines)
      .Frames(replay.LastFrame)
      .DumpAt(replay.LastFrame);
  const TChildResult thrown = throwaway.Run();
  ASSERT_EQ(thrown.ExitStatus, 0) << thrown.Stderr;
  const auto gained = throwaway.Dump(replay.LastFrame);
  ASSERT_TRUE(gained && gained->Progress == 50) << "the recorded win does not book step 49";

  const TSavedProfile before{49, 26000, 3, 5};
  TGameRun run(folder / "own");
  ASSERT_TRUE(WriteSave(run.SaveDir() / "profiles.sav", SaveText(before), folder));
  const std::int64_t sceneContinue = replay.LastFrame + 230, map = sceneContinue + 200;
  const std::vector<TClick> clicks = {{sceneContinue, 400, 500, "GuiGameEnd_GameEndContinue"}};
  std::vector<std::string> script;
  AddClicks(run, script, clicks);
  run.Frames(map + 1)
      .DumpAt(replay.WinFrame)
      .DumpAt(replay.LastFrame)
      .DumpAt(map)
      .ScreenshotAt(replay.LastFrame - 5, "01_stage_won")  // the tally's final numbers
      .ScreenshotAt(sceneContinue - 1, "02_halfway_scene")
      .ScreenshotAt(map, "03_map_of_step_50");
  const TChildResult result = PlayOwnStep(run, replay, script);
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  ExpectControlsReady(run, clicks);

  const auto won = run.Dump(replay.WinFrame);
  ASSERT_TRUE(won.has_value());
  EXPECT_EQ(won->Command, 82) << "the player's profile did not win the stage";
  EXPECT_EQ(won->ProfileName, kPlayer);
  EXPECT_EQ(won->Progress, 49);
  const auto booked = run.Dump(replay.LastFrame);
  ASSERT_TRUE(booked.has_value());
  EXPECT_EQ(booked->ProfilesCount, 1) << "a throwaway profile was made";
  EXPECT_EQ(booked->Progress, 50);
  EXPECT_EQ(booked->Points, before.Points + gained->Points);
  EXPECT_EQ(booked->Lifes, before.Lifes + gained->Lifes - 4);

  const auto scene = run.Dump(sceneContinue - 1);
  ASSERT_TRUE(scene.has_value());
  EXPECT_EQ(scene->Command, 83);
  EXPECT_TRUE(scene->Shown("GameEnd"));
  const auto atMap = run.Dump(map);
  ASSERT_TRUE(atMap.has_value());
  EXPECT_EQ(atMap->Command, 77);
  EXPECT_TRUE(atMap->Shown("GameProgress"));
  EXPECT_TRUE(atMap->Shown("GuiGameProgress_GameProgressContinue"));
  EXPECT_EQ(atMap->Find("GameEnd"), nullptr);
  EXPECT_EQ(atMap->Find("GuiTrophy"), nullptr) << "no trophy is due below 30000 points";
  EXPECT_EQ(atMap->Progress, 50);

  const auto save = ReadSave(run.SaveDir() / "profiles.sav", folder);
  ASSERT_FALSE(save.empty());
  EXPECT_EQ(save.at("PROFILES/ProfilesCount"), "1");
  EXPECT_EQ(save.at("Profile_0/Name"), kPlayer);
  EXPECT_EQ(save.at("Profile_0/Progress"), "50");
  EXPECT_EQ(save.at("Profile_0/Level"), std::to_string(CountLevels(50)));
  EXPECT_EQ(save.at("Profile_0/Points"), std::to_string(booked->Points));
  EXPECT_EQ(save.at("Profile_0/Lifes"), std::to_string(booked->Lifes));
  EXPECT_EQ(save.at("Profile_0/Continue"), "1");
  EXPECT_EQ(save.at("Profile_0/UnKey"), "0");
  EXPECT_EQ(save.at("Profile_0/Trophy5"), "1");
  EXPECT_EQ(save.at("Profile_0/Trophy6"), "0");
  ExpectPictures(run, {"01_stage_won", "02_halfway_scene", "03_map_of_step_50"});
}

// The end: with the player's save at step 98 the Right key first does nothing (a locked
// profile). Winning step 98 leads through the end scene and the ending story to the high
// scores, whose OK goes on to the credits; the save then holds a fresh journey, the
// player's score in the table and the keys unlocked. A new game with that save has the
// keyboard tutorial, and the same key walks the hero.
TEST(JourneyEnds, WinningStepNinetyEightUnlocksTheKeysAndStartsTheJourneyAfresh) {
  const TReplay replay = RecordedWin(98);
  ASSERT_TRUE(replay.Error.empty()) << replay.Error;
  const fs::path folder = FreshFolder("journey-end");
  const TSavedProfile before{98, 61000, 3, 8};
  const fs::path saves = folder / "saves";
  fs::create_directories(saves);
  ASSERT_TRUE(WriteSave(saves / "profiles.sav", SaveText(before), folder));

  {
    SCOPED_TRACE("locked");
    TGameRun run(folder / "locked", saves);
    // After the key, a click ahead of him on his floor: the mouse walks him there.
    const std::vector<TClick> clicks = {{400, 400, 400, "GuiGameplayReady_GameplayReadyButton"},
                                        {620, 550, 407, ""}};
    const TKeyRun key{500, 600, 720};
    const double moved = DistanceRightKeyMoves(run, 98, clicks, key, "01_locked_keys");
    EXPECT_NEAR(moved, 0.0, 1.0) << "a locked profile's hero answered the key";
    EXPECT_GT(HeroX(run, key.End) - HeroX(run, key.Release), 50.0) << "the mouse did not walk him on";
    ExpectPictures(run, {"01_locked_keys"});
  }

  TGameRun run(folder / "end", saves);
  const std::int64_t sceneContinue = replay.LastFrame + 205, storyNext = sceneContinue + 150,
                     scoresOk = storyNext + 160, credits = scoresOk + 100;
  const std::vector<TClick> clicks = {{sceneContinue, 400, 500, "GuiGameEnd_GameEndContinue"},
                                      {storyNext, 400, 500, "GuiGameStory2_GameStory2Next"},
                                      {scoresOk, 400, 450, "GuiHighScores_HighScoresOK"}};
  std::vector<std::string> script;
  AddClicks(run, script, clicks);
  run.Frames(credits + 1)
      .DumpAt(replay.WinFrame)
      .DumpAt(replay.LastFrame)
      .DumpAt(credits)
      .ScreenshotAt(replay.LastFrame - 5, "02_level_won")
      .ScreenshotAt(sceneContinue - 1, "02_end_scene")
      .ScreenshotAt(storyNext - 1, "03_ending_story")
      .ScreenshotAt(scoresOk - 1, "04_high_scores")
      .ScreenshotAt(credits, "05_credits");
  const TChildResult result = PlayOwnStep(run, replay, script);
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  ExpectControlsReady(run, clicks);

  const auto won = run.Dump(replay.WinFrame);
  ASSERT_TRUE(won.has_value());
  EXPECT_EQ(won->Command, 82) << "the player's profile did not win step 98";
  const auto booked = run.Dump(replay.LastFrame);
  ASSERT_TRUE(booked.has_value());
  EXPECT_EQ(booked->Progress, 99);
  EXPECT_GT(booked->Points, before.Points);
  const auto scene = run.Dump(sceneContinue - 1);
  ASSERT_TRUE(scene.has_value());
  EXPECT_EQ(scene->Command, 83);
  EXPECT_TRUE(scene->Shown("GameEnd"));
  const auto story = run.Dump(storyNext - 1);
  ASSERT_TRUE(story.has_value());
  EXPECT_EQ(story->Command, 73);
  EXPECT_TRUE(story->Shown("GameStory2"));
  // The high scores come with the journey already reset: the score entered first.
  const auto scores = run.Dump(scoresOk - 1);
  ASSERT_TRUE(scores.has_value());
  EXPECT_EQ(scores->Command, 53);
  EXPECT_EQ(scores->Progress, 1);
  EXPECT_EQ(scores->Points, 0);
  const auto end = run.Dump(credits);
  ASSERT_TRUE(end.has_value());
  EXPECT_NE(end->Find("GuiCredits"), nullptr) << "the high scores' OK did not lead to the credits";
  EXPECT_EQ(end->Find("GuiMenu"), nullptr);

  const auto save = ReadSave(saves / "profiles.sav", folder);
  ASSERT_FALSE(save.empty());
  EXPECT_EQ(save.at("PROFILES/ProfilesCount"), "1");
  EXPECT_EQ(save.at("Profile_0/Name"), kPlayer);
  EXPECT_EQ(save.at("Profile_0/UnKey"), "1");
  EXPECT_EQ(save.at("Profile_0/Progress"), "1");
  EXPECT_EQ(save.at("Profile_0/Level"), "1");
  EXPECT_EQ(save.at("Profile_0/Points"), "0");
  EXPECT_EQ(save.at("Profile_0/Lifes"), "4");
  EXPECT_EQ(save.at("Profile_0/Continue"), "0");
  EXPECT_EQ(save.at("Profile_0/Tutorial"), "1");
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(save.at("Profile_0/Trophy" + std::to_string(i)), "0") << i;
  EXPECT_EQ(save.at("HIGHSCORES GAME1/Name0"), kPlayer);
  EXPECT_EQ(save.at("HIGHSCORES GAME1/Points0"), std::to_string(booked->Points));
  ExpectPictures(run, {"02_level_won", "02_end_scene", "03_ending_story", "04_high_scores", "05_credits"});

  {
    SCOPED_TRACE("unlocked");
    TGameRun again(folder / "unlocked", saves);
    const std::vector<TClick> start = {{420, 520, 500, "GuiTutorial_TutorialOK"},
                                       {600, 400, 400, "GuiGameplayReady_GameplayReadyButton"},
                                       {700, 400, 400, "GuiHint1_GuiHint1Button"}};
    again.ScreenshotAt(419, "06_keyboard_tutorial");
    const double moved = DistanceRightKeyMoves(again, 1, start, {760, 860, 861}, "07_unlocked_keys");
    EXPECT_GT(moved, 30.0) << "the unlocked profile's hero did not walk on the key";
    ExpectPictures(again, {"06_keyboard_tutorial", "07_unlocked_keys"});
  }
}
