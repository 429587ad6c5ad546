// The hero in the real executable: the mount a --step start asks for, and the moves a
// player makes with the keys (a profile that finished the journey), on foot and mounted,
// and with the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ScenarioSupport.h"
#include "game/KSCameraPlayer.h"
#include "game/KSLevelTypes.h"
#include "game/KSPlayerStates.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kLevelShown = 300;  // the ready dialog stands over the level by then
constexpr const char* kHero = "GameplayPlayer";
constexpr const char* kHorse = "GameplayHorse";

struct TMountCase {
  const char* Label;
  int Step;
  const char* Flag;  // nullptr: none
  bool HorseBeside;  // the horse stands in the level beside the hero
  bool OnFoot;
  bool Refused;      // the step cannot start that way: a message, and the step's own start
};

// A screenshot kept in the run's folder, with a dump of the same frame.
struct TShot {
  std::int64_t Frame;
  const char* Name;
};

void AddShots(TGameRun& run, const std::vector<TShot>& shots) {
  for (const TShot& s : shots) run.ScreenshotAt(s.Frame, s.Name).DumpAt(s.Frame);
}

// Every shot shows the level still in play, and a picture, not a blank screen.
void ExpectLevelInPlay(const TGameRun& run, const std::vector<TShot>& shots) {
  for (const TShot& s : shots) {
    SCOPED_TRACE(s.Name);
    const auto d = run.Dump(s.Frame);
    ASSERT_TRUE(d.has_value());
    EXPECT_NE(d->Command, 80) << "the hero lost";
    EXPECT_EQ(d->Find("GuiLose"), nullptr) << "the hero lost";
    EXPECT_GT(LoadScreenshot(run.Screenshot(s.Name)).ColourCount(), 200);
  }
}

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// One number of the hero's dump line at a frame; NaN when there is none.
double Hero(const TGameRun& run, std::int64_t frame, const char* key) {
  const auto d = run.Dump(frame);
  const auto value = d ? d->Detail(kHero, key) : std::nullopt;
  return value ? *value : kMissing;
}

// The hero's state and vertical state; -1 when the dump has none.
int HeroNumber(const TGameRun& run, std::int64_t frame, const char* key) {
  const double value = Hero(run, frame, key);
  return std::isnan(value) ? -1 : static_cast<int>(value);
}
int HeroState(const TGameRun& run, std::int64_t frame) { return HeroNumber(run, frame, "state"); }
int HeroVertical(const TGameRun& run, std::int64_t frame) { return HeroNumber(run, frame, "vertical"); }

// The first frame of [from, to], in steps, at which when(frame) holds; -1 when none.
template <typename TWhen>
std::int64_t FirstFrame(std::int64_t from, std::int64_t to, std::int64_t step, TWhen when) {
  for (std::int64_t f = from; f <= to; f += step) {
    if (when(f)) return f;
  }
  return -1;
}

TDumpSprite SpriteAt(const TGameRun& run, std::int64_t frame, const char* name) {
  const auto d = run.Dump(frame);
  const TDumpSprite* s = d ? d->Find(name) : nullptr;
  return s ? *s : TDumpSprite{};
}

// A profile that finished the journey, at step 5: the keys are unlocked.
bool WriteUnlockedProfile(const TGameRun& run) {
  return WriteSave(run.SaveDir() / "profiles.sav",
                   "[PROFILES]\nProfilesCount=1\nActualProfile=0\n\n[GENERAL]\nOptions=0\n\n[Profile_0]\nName=Step 5\n"
                   "UnKey=1\nProgress=5\n",
                   run.Dir());
}

}  // namespace

TEST(HeroStart, TheMountFlagsApplyWhereTheStepAllowsThem) {
  const TMountCase cases[] = {
      {"step 5 waits with the horse", 5, nullptr, true, true, false},
      {"step 5 mounted", 5, "--mounted", false, false, false},
      {"step 8 starts mounted", 8, nullptr, false, false, false},
      {"step 8 on foot leaves the horse beside him", 8, "--on-foot", true, true, false},
      {"step 3 has no horse to mount", 3, "--mounted", false, true, true},
      {"a bonus level keeps him on the horse", 7, "--on-foot", false, false, true},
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
    const TDumpSprite* hero = dump->Find(kHero);
    const TDumpSprite* horse = dump->Find(kHorse);
    ASSERT_TRUE(hero && horse);
    EXPECT_EQ(horse->Visible, c.HorseBeside);
    EXPECT_EQ(dump->Detail(kHero, "onfoot"), c.OnFoot ? 1.0 : 0.0);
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
  TGameRun run(FreshFolder("hero-keys"));
  ASSERT_TRUE(WriteUnlockedProfile(run));
  const std::vector<std::string> script = {
      "460 click 400 400",  // Go
      "560 click 400 400",  // the hint's OK
      "600 keydown Right",   "700 keyup Right",  "720 keydown Down",   "780 keyup Down",
      "820 key Space",       "900 key Left Ctrl", "960 keydown Right",  "1470 key Space",  // onto the blocker
      "2395 keydown Space",  "2440 keyup Space",  // up to the bar, Right still held: along it
      "2660 keydown Down",   "2680 keyup Down",   "2700 keyup Right",
  };
  const std::vector<TShot> shots = {{680, "01_walk"},     {760, "02_crouch"},   {840, "03_jump"},
                                    {915, "04_strike"},   {1510, "05_climb"},   {2000, "06_walk_on"},
                                    {2450, "07_hang"},    {2680, "08_crouch_walk"}};
  run.Flags({"--step", "5"}).Script(script).Frames(2760);
  AddShots(run, shots);
  const TChildResult result = run.Run();
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  ExpectLevelInPlay(run, shots);
  // The horse waits at the start: the distance on screen between him and the hero is the
  // hero's way through the world.
  const auto way = [&](std::int64_t frame) { return SpriteAt(run, frame, kHero).X - SpriteAt(run, frame, kHorse).X; };
  constexpr float kHorseX = 550.0f, kBlockerLeft = 1204.0f, kBarLeft = 2572.0f, kPitRight = 2772.0f;
  EXPECT_GT(way(760), way(680)) << "not walking";
  EXPECT_NEAR(way(915), way(760), 1.0f) << "crouching, jumping up and striking moved him";
  EXPECT_NEAR(way(1510), kBlockerLeft - kHorseX, 60.0f) << "not climbing the blocker";
  EXPECT_GT(way(2000), kBlockerLeft - kHorseX + 200.0f) << "not past the blocker";
  EXPECT_GT(way(2450), kBarLeft - kHorseX) << "not along the bar";
  EXPECT_GT(way(2680), kPitRight - kHorseX) << "not past the pit";
}

// The same keys with the hero on his horse (step 5 started mounted): he walks, crouches,
// jumps and climbs the blocker as on foot does. Ctrl strikes nothing (only the hero on
// foot attacks), so the enemy he rides into hurts him; and jumping at the bar he rides
// through it: only the hero on foot catches a bar, the mounted one cannot hang.
TEST(HeroKeys, TheMountedHeroWalksCrouchesJumpsAndClimbsButNeitherStrikesNorHangs) {
  TGameRun run(FreshFolder("hero-keys-mounted"));
  ASSERT_TRUE(WriteUnlockedProfile(run));
  const std::vector<std::string> script = {
      "460 click 400 400",  "560 click 400 400",   // Go, the hint's OK
      "600 keydown Right",  "700 keyup Right",     // walk
      "720 keydown Down",   "780 keyup Down",      // crouch
      "820 key Left Ctrl",                         // a strike: nothing happens
      "860 keydown Space",  "900 keyup Space",     // a full jump on the spot
      "960 keydown Right",  "1460 key Space",      // to the blocker, a short jump: its corner is caught
      "2065 keydown Space", "2110 keyup Space",    // Right still held: up at the bar, over the pit
  };
  const std::vector<TShot> shots = {{680, "01_walk"},        {760, "02_crouch"},         {830, "03_ctrl_strikes_nothing"},
                                    {895, "04_jump"},        {1500, "05_climb"},         {1530, "06_on_the_blocker"},
                                    {1785, "07_enemy_hurts"}, {2095, "08_through_the_bar"}, {2160, "09_past_the_pit"}};
  constexpr std::int64_t kStanding = 600, kEnd = 2200;
  run.Flags({"--step", "5", "--mounted"}).Script(script).Frames(kEnd).DumpEvery(kStanding, kEnd, 5);
  AddShots(run, shots);
  const TChildResult result = run.Run();
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  ExpectLevelInPlay(run, shots);
  const auto level = ReadLevelObjects(5, run.Dir());
  const auto blocker = FirstLevelObject(level, SpriteKind::WeaponSolid, CollideKind::Wall);
  const auto enemy = FirstLevelObject(level, SpriteKind::Patrol, CollideKind::Harm10);
  const auto bar = FirstLevelObject(level, SpriteKind::Solid, CollideKind::HangingBar);
  ASSERT_TRUE(blocker && enemy && bar) << "step 5 lacks the blocker, the enemy or the bar";
  const auto x = [&](std::int64_t f) { return Hero(run, f, "worldx"); };
  const auto y = [&](std::int64_t f) { return Hero(run, f, "worldy"); };
  // Standing, his centre lies this far above the top he stands on.
  const double aboveTop = Hero(run, kStanding, "supporttop") - y(kStanding);
  ASSERT_GT(aboveTop, 0.0);
  for (const TShot& s : shots) {
    EXPECT_EQ(Hero(run, s.Frame, "onfoot"), 0.0) << s.Name << ": he left the horse";
    EXPECT_FALSE(SpriteAt(run, s.Frame, kHorse).Visible) << s.Name;
  }

  EXPECT_EQ(HeroState(run, 680), PlayerWalkRight);
  EXPECT_GT(x(680), x(kStanding) + 100.0) << "not walking";
  EXPECT_EQ(HeroState(run, 760), PlayerCrouch);
  EXPECT_EQ(x(780), x(710)) << "crouching moved him";
  for (std::int64_t f = 820; f <= 860; f += 5) {
    ASSERT_GT(HeroState(run, f), 0) << "no hero in the dump of frame " << f;
    EXPECT_FALSE(IsAttackState(static_cast<std::uint8_t>(HeroState(run, f)))) << "a mounted strike at frame " << f;
  }
  EXPECT_EQ(HeroState(run, 895), PlayerJump);
  double peak = y(860);
  for (std::int64_t f = 860; f <= 950; f += 5) peak = std::min(peak, y(f));
  EXPECT_LT(peak, y(860) - 100.0) << "the jump did not rise";
  EXPECT_EQ(y(950), y(860)) << "not back on the ground after the jump";

  // The blocker: its corner caught, climbed, and he stands on its top.
  EXPECT_EQ(HeroVertical(run, 1500), TKSCameraPlayer::StateClimbing);
  EXPECT_EQ(HeroState(run, 1500), PlayerClimb);
  EXPECT_EQ(Hero(run, 1500, "supportleft"), std::trunc(blocker->Left()));
  EXPECT_EQ(HeroVertical(run, 1530), TKSCameraPlayer::StateGround);
  EXPECT_EQ(Hero(run, 1530, "supporttop"), std::trunc(blocker->Top()));
  EXPECT_NEAR(y(1530), blocker->Top() - aboveTop, 0.5) << "not standing on the blocker's top";
  EXPECT_GT(x(1530), blocker->Left());
  EXPECT_LT(x(1530), blocker->Right());

  // The enemy he cannot strike costs him energy, and he rides on through it.
  const std::int64_t hurt = FirstFrame(1600, 1900, 5, [&](std::int64_t f) { return Hero(run, f, "energy") < 100; });
  ASSERT_GT(hurt, 0) << "the enemy never hurt him";
  EXPECT_NEAR(x(hurt), enemy->X, enemy->Width + 100.0) << "hurt away from the enemy";
  EXPECT_EQ(Hero(run, 1785, "blinking"), 1.0);

  // Through the bar: it passes through his figure but never holds him.
  bool underTheBar = false;
  for (std::int64_t f = 2060; f <= 2160; f += 5) {
    SCOPED_TRACE(f);
    ASSERT_GT(HeroState(run, f), 0) << "no hero in the dump";
    EXPECT_NE(HeroVertical(run, f), TKSCameraPlayer::StateHanging);
    EXPECT_FALSE(HeroState(run, f) >= PlayerHangWalkLeft && HeroState(run, f) <= PlayerGrab);
    if (x(f) > bar->Left() && x(f) < bar->Right() && std::abs(y(f) - bar->Y) < aboveTop) underTheBar = true;
  }
  EXPECT_TRUE(underTheBar) << "he never jumped up at the bar";
  // Over the pit below the bar onto the ground beyond it, unharmed by its spikes.
  EXPECT_EQ(HeroVertical(run, 2160), TKSCameraPlayer::StateGround);
  EXPECT_GT(Hero(run, 2160, "supportleft"), bar->X);
  EXPECT_EQ(Hero(run, 2160, "supporttop"), Hero(run, kStanding, "supporttop"));
  EXPECT_EQ(Hero(run, 2160, "energy"), Hero(run, 2060, "energy"));
}

// A new player's profile (keys locked) plays step 5 with the mouse alone: the hero walks
// to his horse and mounts it, jumps and climbs onto the blocker, leaves the horse to walk
// up to the enemy and strike it, jumps to the bar and hang-walks along it over the pit.
TEST(HeroMouseScenario, ALockedProfileMountsClimbsStrikesAndHangsWithClicks) {
  TGameRun run(FreshFolder("hero-mouse"));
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
  const std::vector<TShot> shots = {{700, "01_walk_to_horse"}, {750, "02_mounted"}, {1170, "03_climb"},
                                    {1700, "04_walk_to_enemy"}, {1725, "05_strike"}, {2330, "06_hang"},
                                    {2500, "07_hang_walk"}};
  run.Flags({"--step", "5"}).Script(script).Frames(2520);
  AddShots(run, shots);
  run.DumpAt(1760);
  const TChildResult result = run.Run();
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  ExpectLevelInPlay(run, shots);
  EXPECT_TRUE(SpriteAt(run, 700, kHorse).Visible);
  EXPECT_FALSE(SpriteAt(run, 750, kHorse).Visible) << "not mounted";
  // Striking is done on foot: the horse stays behind where the enemy was clicked.
  EXPECT_TRUE(SpriteAt(run, 1700, kHorse).Visible) << "he did not leave the horse";
  EXPECT_GT(SpriteAt(run, 1700, kHero).X - SpriteAt(run, 1700, kHorse).X, 100.0f);
  // The level's first enemy is gone.
  const auto enemy = FirstLevelObject(ReadLevelObjects(5, run.Dir()), SpriteKind::Patrol, CollideKind::Harm10);
  ASSERT_TRUE(enemy.has_value()) << "step 5 has no enemy";
  const auto struck = run.Dump(1760);
  ASSERT_TRUE(struck.has_value());
  EXPECT_NE(run.Dump(1700)->Find(enemy->Sprite), nullptr);
  EXPECT_EQ(struck->Find(enemy->Sprite), nullptr) << "the enemy outlived the strike";
  // Hanging from the bar, then along it, well past the horse, beyond the pit's near edge.
  EXPECT_EQ(HeroVertical(run, 2330), TKSCameraPlayer::StateHanging);
  EXPECT_EQ(HeroVertical(run, 2500), TKSCameraPlayer::StateHanging);
  constexpr float kStrikeToPit = 2672.0f - 1739.0f;
  EXPECT_GT(SpriteAt(run, 2500, kHero).X - SpriteAt(run, 2500, kHorse).X, kStrikeToPit);
}

// A new player's profile plays step 3 with the mouse alone: walking on, the hero collects
// coins and runs into the thorns at head height, which cost him energy and set him
// blinking; a potion gives some back; at the first wall a click straight above his head
// makes him jump, catch the wall's top corner and climb onto it.
TEST(HeroMouseScenario, ALockedProfileIsHurtByThornsHealedAndClimbsAWallWithClicks) {
  TGameRun run(FreshFolder("hero-mouse-wall"));
  std::vector<std::string> script = {"460 click 400 400"};  // Go
  for (int f = 480; f <= 2080; f += 200) script.push_back(std::to_string(f) + " click 790 430");  // walk on
  script.push_back("2380 click 403 150");  // pressed against the wall: jump straight up
  script.push_back("2520 click 790 380");  // on along the top
  const std::vector<TShot> shots = {{700, "01_walk"},  {993, "02_hurt_blinking"}, {1880, "03_potion"},
                                    {2445, "04_climb"}, {2480, "05_on_the_wall"},  {2600, "06_walk_on"}};
  constexpr std::int64_t kStanding = 500, kEnd = 2620;
  run.Flags({"--step", "3"}).Script(script).Frames(kEnd).DumpEvery(kStanding, kEnd, 5);
  AddShots(run, shots);
  const TChildResult result = run.Run();
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  ExpectLevelInPlay(run, shots);
  const auto level = ReadLevelObjects(3, run.Dir());
  const auto thorn = FirstLevelObject(level, SpriteKind::Physics, CollideKind::Harm20);
  const auto potion = FirstLevelObject(level, SpriteKind::Animated, CollideKind::Energy20);
  const auto wall = FirstLevelObject(level, SpriteKind::Solid, CollideKind::Wall);
  ASSERT_TRUE(thorn && potion && wall) << "step 3 lacks the thorns, the potion or the wall";
  const auto x = [&](std::int64_t f) { return Hero(run, f, "worldx"); };
  const auto energy = [&](std::int64_t f) { return Hero(run, f, "energy"); };
  const double aboveTop = Hero(run, kStanding, "supporttop") - Hero(run, kStanding, "worldy");
  ASSERT_GT(aboveTop, 0.0);
  EXPECT_EQ(Hero(run, kStanding, "onfoot"), 1.0);
  EXPECT_EQ(Hero(run, kStanding, "energy"), 100.0);

  EXPECT_EQ(HeroState(run, 700), PlayerWalkRight);
  EXPECT_GT(Hero(run, 990, "score"), 0.0) << "no coin collected on the way";

  // The thorns: energy lower, the hero blinking (this frame in the flash look), the HUD's
  // bar down from full, and its emptied top dark in the picture.
  const std::int64_t hurt = FirstFrame(kStanding, kEnd, 5, [&](std::int64_t f) { return energy(f) < 100; });
  ASSERT_GT(hurt, 0) << "the thorns never hurt him";
  EXPECT_NEAR(x(hurt), thorn->X, thorn->Width / 2 + 60) << "hurt away from the thorns";
  EXPECT_LT(energy(993), 100.0);
  EXPECT_EQ(Hero(run, 993, "blinking"), 1.0);
  EXPECT_EQ(Hero(run, 993, "blend"), 16.0) << "the picture is not in the blink's flash";
  const TDumpSprite fullBar = SpriteAt(run, 700, "GameplayHud_HudEnergy");
  const TDumpSprite lowBar = SpriteAt(run, 993, "GameplayHud_HudEnergy");
  EXPECT_GT(lowBar.Y, fullBar.Y + 50.0f) << "the energy bar did not go down";
  const TScreenshot full = LoadScreenshot(run.Screenshot("01_walk"));
  const TScreenshot low = LoadScreenshot(run.Screenshot("02_hurt_blinking"));
  const int emptied = static_cast<int>(lowBar.Y - fullBar.Y) - 10;
  ASSERT_GT(emptied, 0);
  EXPECT_LT(low.MeanLuma(14, static_cast<int>(fullBar.Y) + 5, 16, emptied),
            full.MeanLuma(14, static_cast<int>(fullBar.Y) + 5, 16, emptied) - 30.0);

  // The potion heals: the energy rises as he walks over it.
  const std::int64_t before = FirstFrame(hurt, kEnd, 5, [&](std::int64_t f) { return x(f) > potion->Left() - 60; });
  const std::int64_t after = FirstFrame(hurt, kEnd, 5, [&](std::int64_t f) { return x(f) > potion->Right() + 10; });
  ASSERT_GT(before, 0);
  ASSERT_GT(after, 0);
  EXPECT_GT(energy(after), energy(before)) << "the potion gave nothing";

  // The wall: its top corner caught, climbed, and he stands on its top.
  EXPECT_EQ(HeroVertical(run, 2445), TKSCameraPlayer::StateClimbing);
  EXPECT_EQ(HeroState(run, 2445), PlayerClimb);
  EXPECT_EQ(Hero(run, 2445, "supportleft"), std::trunc(wall->Left()));
  EXPECT_EQ(HeroVertical(run, 2480), TKSCameraPlayer::StateGround);
  EXPECT_EQ(Hero(run, 2480, "supporttop"), std::trunc(wall->Top()));
  EXPECT_NEAR(Hero(run, 2480, "worldy"), wall->Top() - aboveTop, 0.5) << "not standing on the wall's top";
  EXPECT_GT(x(2480), wall->Left());
  EXPECT_LT(x(2480), wall->Right());
  // And on along the higher ground behind it, at the height of the wall's top.
  EXPECT_GT(x(2600), wall->Right() + 50.0);
  EXPECT_EQ(HeroVertical(run, 2600), TKSCameraPlayer::StateGround);
  EXPECT_EQ(Hero(run, 2600, "supporttop"), std::trunc(wall->Top()));
}

// Step 3's own lesson with the mouse: a click below his feet crouches the hero, a click
// beside him then crouch-walks him along the ground, over the joint of two pieces, under
// the first thorns unharmed, to where he was sent.
TEST(HeroMouseScenario, ALockedProfileCrouchWalksUnderTheThornsUnharmed) {
  TGameRun run(FreshFolder("hero-mouse-crouch"));
  const std::vector<std::string> script = {
      "460 click 400 400",                        // Go
      "480 click 790 430",  "680 click 700 430",  // walk up to the thorns, short of them
      "1000 click 400 550",                       // below his feet: crouch
      "1100 click 790 320",                       // beside him: crouch-walk
  };
  const std::vector<TShot> shots = {{1050, "01_crouch"}, {1900, "02_under_the_thorns"}, {2200, "03_past_them"}};
  constexpr std::int64_t kCrouchWalk = 1120, kEnd = 2200;
  run.Flags({"--step", "3"}).Script(script).Frames(kEnd).DumpEvery(kCrouchWalk, kEnd, 10);
  AddShots(run, shots);
  const TChildResult result = run.Run();
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  ExpectLevelInPlay(run, shots);
  const auto level = ReadLevelObjects(3, run.Dir());
  const auto thorns = FirstLevelObject(level, SpriteKind::Physics, CollideKind::Harm20);
  ASSERT_TRUE(thorns.has_value()) << "step 3 has no thorns";
  const auto x = [&](std::int64_t f) { return Hero(run, f, "worldx"); };
  EXPECT_EQ(HeroState(run, 1050), PlayerCrouch);
  EXPECT_LT(x(kCrouchWalk), thorns->Left() - 100.0) << "crouching too close to the thorns";
  // Under them: he crouch-walks on all the way and loses no energy.
  bool under = false;
  for (std::int64_t f = kCrouchWalk; x(f) < thorns->Right() && f < kEnd; f += 10) {
    SCOPED_TRACE(f);
    EXPECT_EQ(HeroState(run, f), PlayerCrouchWalkRight);
    EXPECT_EQ(Hero(run, f, "energy"), 100.0);
    under = under || (x(f) > thorns->Left() && x(f) < thorns->Right());
  }
  EXPECT_TRUE(under) << "he never came under the thorns";
  EXPECT_GT(x(kEnd), thorns->Right()) << "not past the thorns";
  EXPECT_EQ(Hero(run, kEnd, "energy"), 100.0);
  EXPECT_EQ(HeroVertical(run, kEnd), TKSCameraPlayer::StateGround);
}
