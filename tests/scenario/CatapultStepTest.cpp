// Step 2, the first catapult stage, played to its end with the mouse alone in the real
// executable: the player program's clicks are taken in-process, then replayed as a
// plain script, and the save shows the stage booked.
#include <gtest/gtest.h>

#include "KSCatapultRun.h"
#include "ScenarioSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStep = 2;
constexpr std::int64_t kFrameLimit = 6000;
constexpr int kPointsPerStone = 10;
// Frames after the stage's start and after the throw for the pictures.
constexpr std::int64_t kStageShot = 20;
constexpr std::int64_t kFlightShot = 25;

}  // namespace

TEST(CatapultStep, StepTwoPlayedWithTheMouseBooksItsPointsAndMovesOn) {
  const fs::path folder = FreshFolder("catapult-step2");
  const fs::path playedSaves = folder / "played";
  fs::create_directories(playedSaves);
  const TKSCatapultRunResult played = PlayCatapultStep(kStep, 0, kFrameLimit, playedSaves.string());
  ASSERT_TRUE(played.Booked) << "the player program did not finish the stage";
  ASSERT_GE(played.FireFrame, 0);
  ASSERT_GT(played.OverFrame, played.FireFrame);
  ASSERT_GT(played.WinFrame, played.OverFrame);
  EXPECT_GT(played.Score, 0);

  TGameRun run(folder / "replay");
  const std::int64_t flight = played.FireFrame + kFlightShot;
  const std::int64_t tally = played.WinFrame - 1;
  run.Script(ScriptLines(played.Events))
      .Flags({"--step", std::to_string(kStep)})
      .Frames(played.EndFrame + 1)
      .ScreenshotAt(played.StageFrame + kStageShot, "stage")
      .ScreenshotAt(flight, "flight")
      .ScreenshotAt(tally, "tally")
      .DumpAt(flight)
      .DumpAt(tally);
  const TChildResult result = run.Run();
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;

  // The stone is in the air over the field, then the tally stands where the stage was.
  const auto inFlight = run.Dump(flight);
  ASSERT_TRUE(inFlight.has_value());
  const TDumpSprite* stone = inFlight->Find("GameBonus_Ball");
  ASSERT_NE(stone, nullptr);
  EXPECT_GT(stone->X, 0.0f);
  EXPECT_LT(stone->X, 800.0f);
  EXPECT_LT(stone->Y, 600.0f);
  EXPECT_GT(stone->Alpha, 0);
  const auto atTally = run.Dump(tally);
  ASSERT_TRUE(atTally.has_value());
  EXPECT_NE(atTally->Find("GameBonusStatistics"), nullptr);
  for (const char* shot : {"stage", "flight", "tally"}) {
    const TScreenshot picture = LoadScreenshot(run.Screenshot(shot));
    ASSERT_TRUE(picture.Valid()) << shot;
    EXPECT_GT(picture.ColourCount(), 50) << shot;
  }

  // The replayed game booked what the player program's game booked: the stage's points
  // and the stones left, and the journey is at the next step.
  const auto saved = ReadSave(run.SaveDir() / "profiles.sav", folder);
  const auto expected = ReadSave(playedSaves / "profiles.sav", folder);
  ASSERT_FALSE(saved.empty());
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(saved.at("Profile_0/Progress"), std::to_string(kStep + 1));
  EXPECT_EQ(saved.at("Profile_0/Points"), std::to_string(played.Score + kPointsPerStone * played.StonesLeft));
  EXPECT_EQ(saved.at("Profile_0/Points"), expected.at("Profile_0/Points"));
  EXPECT_EQ(saved.at("Profile_0/BonusAddons"), "0");
}
