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

// A profile that finished the journey plays with the keys: on step 5 the hero walks,
// crouches, jumps and strikes at the start, climbs the blocker with a jump, walks through
// the enemy and the spikes' pit, and hang-walks along a bar over the next pit.
TEST(HeroKeys, AnUnlockedProfileWalksCrouchesJumpsStrikesClimbsAndHangs) {
  const fs::path folder = FreshFolder("hero-keys");
  TGameRun run(folder);
  ASSERT_TRUE(WriteSave(run.SaveDir() / "profiles.sav",
                        "[PROFILES]\nProfilesCount=1\nActualProfile=0\n\n[GENERAL]\nOptions=0\n\n[Profile_0]\nName=Step 5\n"
                        "UnKey=1\nProgress=5\n",
                        folder));
  const std::vector<std::string> script = {
      "460 click 400 400",  // Go
      "560 click 400 400",  // the hint's OK
      "600 keydown Right",   "700 keyup Right",  "720 keydown Down",   "780 keyup Down",
      "820 key Space",       "900 key Left Ctrl", "960 keydown Right",  "1470 key Space",  // onto the blocker
      "2395 keydown Space",  "2440 keyup Space",  // up to the bar, Right still held: along it
      "2660 keydown Down",   "2680 keyup Down",   "2700 keyup Right",
  };
  const struct {
    std::int64_t Frame;
    const char* Name;
  } shots[] = {{680, "01_walk"},  {760, "02_crouch"},  {840, "03_jump"},  {915, "04_strike"},
               {1510, "05_climb"}, {2000, "06_walk_on"}, {2450, "07_hang"}, {2680, "08_crouch_walk"}};
  run.Flags({"--step", "5"}).Script(script).Frames(2760);
  for (const auto& s : shots) run.ScreenshotAt(s.Frame, s.Name).DumpAt(s.Frame);
  const TChildResult result = run.Run();
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  // The horse waits at the start: the distance on screen between him and the hero is the
  // hero's way through the world.
  const auto way = [&](std::int64_t frame) {
    const auto d = run.Dump(frame);
    const TDumpSprite* hero = d ? d->Find("GameplayPlayer") : nullptr;
    const TDumpSprite* horse = d ? d->Find("GameplayHorse") : nullptr;
    return hero && horse ? hero->X - horse->X : -1.0f;
  };
  for (const auto& s : shots) {
    SCOPED_TRACE(s.Name);
    const auto d = run.Dump(s.Frame);
    ASSERT_TRUE(d.has_value());
    EXPECT_NE(d->Command, 80) << "the hero lost";
    EXPECT_EQ(d->Find("GuiLose"), nullptr) << "the hero lost";
    EXPECT_GT(LoadScreenshot(run.Screenshot(s.Name)).ColourCount(), 200);
  }
  constexpr float kHorseX = 550.0f, kBlockerLeft = 1204.0f, kBarLeft = 2572.0f, kPitRight = 2772.0f;
  EXPECT_GT(way(760), way(680)) << "not walking";
  EXPECT_NEAR(way(915), way(760), 1.0f) << "crouching, jumping up and striking moved him";
  EXPECT_NEAR(way(1510), kBlockerLeft - kHorseX, 60.0f) << "not climbing the blocker";
  EXPECT_GT(way(2000), kBlockerLeft - kHorseX + 200.0f) << "not past the blocker";
  EXPECT_GT(way(2450), kBarLeft - kHorseX) << "not along the bar";
  EXPECT_GT(way(2680), kPitRight - kHorseX) << "not past the pit";
}
