// The hero in the real executable: the mount a --step start asks for, and the moves a
// player makes with the keys (a profile that finished the journey) and with the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// A new player's profile (keys locked) plays step 5 with the mouse alone: the hero walks
// to his horse and mounts it, jumps and climbs onto the blocker, leaves the horse to walk
// up to the enemy and strike it, jumps to the bar and hang-walks along it over the pit.
TEST(HeroMouseScenario, ALockedProfileMountsClimbsStrikesAndHangsWithClicks) {
  const fs::path folder = FreshFolder("hero-mouse");
  TGameRun run(folder);
  // The enemy is hit where it patrols at that moment: the pointer rests on it first, so
  // that it knows it is pointed at.
  const std::vector<std::string> script = {
      "460 click 400 400",   "560 click 400 400",  // Go, the hint's OK
      "600 move 550 420",    "610 click 550 420",  // on the horse: walk there and mount
      "800 click 790 400",   "1020 click 659 420", "1120 click 750 150",  // up onto the blocker
      "1290 click 790 400",  "1480 click 600 420",                        // on, down, towards the enemy
      "1612 move 785 441",   "1617 click 775 441",                        // the enemy: strike
      "1810 click 790 420",  "2080 click 770 420", "2300 click 700 150",  // under the bar, jump to it
      "2420 click 760 280",                                               // along the bar
  };
  const struct {
    std::int64_t Frame;
    const char* Name;
  } shots[] = {{700, "01_walk_to_horse"}, {750, "02_mounted"}, {1170, "03_climb"}, {1700, "04_walk_to_enemy"},
               {1725, "05_strike"},       {2330, "06_hang"},   {2500, "07_hang_walk"}};
  run.Flags({"--step", "5"}).Script(script).Frames(2520);
  for (const auto& s : shots) run.ScreenshotAt(s.Frame, s.Name).DumpAt(s.Frame);
  run.DumpAt(1760);
  const TChildResult result = run.Run();
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  for (const auto& s : shots) {
    SCOPED_TRACE(s.Name);
    const auto d = run.Dump(s.Frame);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->Find("GuiLose"), nullptr) << "the hero lost";
    EXPECT_GT(LoadScreenshot(run.Screenshot(s.Name)).ColourCount(), 200);
  }
  const auto sprite = [&](std::int64_t frame, const char* name) {
    static const TDumpSprite none;
    const auto d = run.Dump(frame);
    const TDumpSprite* s = d ? d->Find(name) : nullptr;
    return s ? *s : none;
  };
  EXPECT_TRUE(sprite(700, "GameplayHorse").Visible);
  EXPECT_FALSE(sprite(750, "GameplayHorse").Visible) << "not mounted";
  // Striking is done on foot: the horse stays behind where the enemy was clicked.
  EXPECT_TRUE(sprite(1700, "GameplayHorse").Visible) << "he did not leave the horse";
  EXPECT_GT(sprite(1700, "GameplayPlayer").X - sprite(1700, "GameplayHorse").X, 100.0f);
  // The level's first enemy (its sprite is "addbox" + its index in the level file) is gone.
  const auto level = ReadPackedIni(fs::path(DataFolder()) / "maps" / "level1-5.ksc", "map.ini", folder);
  std::string enemy;
  int enemyX = 0;
  for (const auto& [key, value] : level) {
    const auto slash = key.find('/');
    if (key.substr(slash + 1) != "SpriteType" || value != "5") continue;
    const std::string section = key.substr(0, slash);
    const int x = std::stoi(level.at(section + "/StaticX"));
    if (enemy.empty() || x < enemyX) {
      enemy = "addbox" + section.substr(std::string("Box").size());
      enemyX = x;
    }
  }
  ASSERT_FALSE(enemy.empty()) << "step 5 has no enemy";
  const auto struck = run.Dump(1760);
  ASSERT_TRUE(struck.has_value());
  EXPECT_NE(run.Dump(1700)->Find(enemy), nullptr);
  EXPECT_EQ(struck->Find(enemy), nullptr) << "the enemy outlived the strike";
  // Along the bar he is well past the horse, beyond the pit's near edge.
  constexpr float kStrikeToPit = 2672.0f - 1739.0f;
  EXPECT_GT(sprite(2500, "GameplayPlayer").X - sprite(2500, "GameplayHorse").X, kStrikeToPit);
}
