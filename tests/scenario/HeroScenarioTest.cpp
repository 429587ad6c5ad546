// The hero in the real executable: the mount a --step start asks for, and the moves a
// player makes with the keys (a profile that finished the journey) and with the mouse.
#include <gtest/gtest.h>

#include <cmath>

#include "ScenarioSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kLevelShown = 300;  // the ready dialog stands over the level by then

struct TMountCase {
  const char* Label;
  int Step;
  const char* Flag;  // nullptr: none
  bool HorseBeside;  // the horse stands in the level beside the hero (he is on foot)
  bool Refused;      // the step cannot start that way: a message, and the step's own start
};

}  // namespace

TEST(HeroStart, TheMountFlagsApplyWhereTheStepAllowsThem) {
  const TMountCase cases[] = {
      {"step 5 waits with the horse", 5, nullptr, true, false},
      {"step 5 mounted", 5, "--mounted", false, false},
      {"step 8 starts mounted", 8, nullptr, false, false},
      {"step 8 on foot leaves the horse beside him", 8, "--on-foot", true, false},
      {"step 3 has no horse to mount", 3, "--mounted", false, true},
      {"a bonus level keeps him on the horse", 7, "--on-foot", false, true},
  };
  for (const TMountCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TGameRun run(FreshFolder("mount-" + std::to_string(c.Step) + (c.Flag ? c.Flag : "")));
    std::vector<std::string> flags{"--step", std::to_string(c.Step)};
    if (c.Flag) flags.emplace_back(c.Flag);
    run.Flags(flags).Frames(kLevelShown).DumpAt(kLevelShown).ScreenshotAt(kLevelShown, "start");
    const TChildResult result = run.Run();
    ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
    EXPECT_EQ(result.Stderr.find("cannot start") != std::string::npos, c.Refused) << result.Stderr;
    const auto dump = run.Dump(kLevelShown);
    ASSERT_TRUE(dump.has_value());
    const TDumpSprite* hero = dump->Find("GameplayPlayer");
    const TDumpSprite* horse = dump->Find("GameplayHorse");
    ASSERT_TRUE(hero && horse);
    EXPECT_EQ(horse->Visible, c.HorseBeside);
    if (c.HorseBeside) {
      EXPECT_LT(std::abs(horse->X - hero->X), 400.0f) << "the horse is not near the hero";
    }
    EXPECT_GT(LoadScreenshot(run.Screenshot("start")).ColourCount(), 200);
  }
}
