// The effect timers at their ends, the end of a level and the animation sets as built.
#include <gtest/gtest.h>

#include <fstream>

#include "HeroTestEngine.h"
#include "KSCommandIds.h"
#include "KSCursor.h"
#include "game/KSProfiles.h"
#include "kit/KitArchive.h"
#include "streams/KSPackedStreams.h"

using HeroEffects = THeroTest;

TEST_F(HeroEffects, TimersEndOnTheirLastTick) {
  // The effects are switched on directly, without a contact, so no pick-up sound is played and the
  // horseshoe sound found at the end belongs to the effect running out.
  Hero->Poisoned = true;
  Hero->InDarkWater = true;
  Hero->HorseshoeActive = true;
  Hero->Blinking = true;
  // Blinking ends on the tick its counter passes BlinkDuration, poison and darkness on
  // the tick theirs reach 150.
  Ticks(DefaultBlinkDuration);
  EXPECT_TRUE(Hero->Blinking);
  Tick();
  EXPECT_FALSE(Hero->Blinking);
  EXPECT_EQ(Hero->BlendingEffect, 1);
  // Blinking took DefaultBlinkDuration + 1 ticks. Two less than the difference brings the total to
  // PoisonDuration - 1, the last tick with both effects still on.
  Ticks(PoisonDuration - DefaultBlinkDuration - 2);
  EXPECT_TRUE(Hero->Poisoned);
  EXPECT_TRUE(Hero->InDarkWater);
  Tick();
  EXPECT_FALSE(Hero->Poisoned);
  EXPECT_FALSE(Hero->InDarkWater);
  EXPECT_TRUE(Hero->HorseshoeActive);
  EXPECT_FALSE(Played("player_horseshoe.ogg"));
  // Brings the total to DefaultHorseshoeDuration. Like blinking, the horseshoe ends one tick after
  // its counter reaches the duration.
  Ticks(DefaultHorseshoeDuration - PoisonDuration);
  EXPECT_TRUE(Hero->HorseshoeActive);
  Tick();
  EXPECT_FALSE(Hero->HorseshoeActive);
  EXPECT_TRUE(Played("player_horseshoe.ogg"));
}

TEST_F(HeroEffects, BlinkingAndDarknessAlternateEveryFiveTicks) {
  Hero->Blinking = true;
  // The first run is one longer because counting starts at 0: ticks 0 to 5 give 16, ticks 6 to 10
  // give 1, and tick 11 is back at 16.
  const std::uint8_t expected[] = {16, 16, 16, 16, 16, 16, 1, 1, 1, 1, 1, 16};
  for (std::uint8_t blend : expected) {
    Tick();
    EXPECT_EQ(Hero->BlendingEffect, blend) << "tick " << Hero->BlinkTicks - 1;
  }
}

TEST_F(HeroEffects, DarkWaterShadesTheLevelDownAndBackUp) {
  Hero->InDarkWater = true;
  Ticks(30);
  EXPECT_EQ(Hero->LevelShade.R, DarkShade);
  // The 30 ticks above count towards the effect too, so this goes well past its end.
  Ticks(DarkWaterDuration);
  EXPECT_FALSE(Hero->InDarkWater);
  Ticks(30);
  EXPECT_EQ(Hero->LevelShade.R, FullShade);
}

TEST_F(HeroEffects, WinningMountedAddsTheTeamBonusOnFootNothing) {
  Hero->Win();
  EXPECT_EQ(Hero->State, PlayerWon);
  EXPECT_EQ(Hero->Score, 30);
  EXPECT_EQ(EngineObject.Command, CmdShowWin);
  EXPECT_TRUE(Played("start.ogg"));
  EXPECT_NE(Sprites().FindSprite("GameplayStatistics"), nullptr);
  // Without a guard the bonus would be added again, making 60.
  Hero->Win();  // a second end changes nothing
  EXPECT_EQ(Hero->Score, 30);
}

TEST_F(HeroEffects, WinningOnFootAddsNothing) {
  SetOnFoot(true);
  // Not 0, so that a cleared score would show as well as an added bonus.
  Hero->Score = 120;
  Hero->Win();
  EXPECT_EQ(Hero->Score, 120);
}

TEST_F(HeroEffects, LosingClearsScoreAndEnergy) {
  Hero->Score = 70;
  Hero->Lose();
  EXPECT_EQ(Hero->State, PlayerDead);
  EXPECT_EQ(Hero->Score, 0);
  EXPECT_EQ(Hero->Energy, 0);
  EXPECT_EQ(EngineObject.Command, CmdShowLose);
  EXPECT_FALSE(EngineObject.Cursor->HintVisible);
}

namespace {

// The macro has to come from the build as a string literal.
const std::string DataDir = std::string(SENTINEL_GAME_DIR) + "/data";

// Width and height of a PNG from its header.
bool PngSize(const std::vector<std::uint8_t>& png, int& width, int& height) {
  // A PNG starts with an 8-byte signature, then the length and type of its first chunk, 4 bytes
  // each. Width follows at 16 and height at 20, so 24 bytes are needed.
  if (png.size() < 24) return false;
  const auto be32 = [&png](std::size_t at) {
    // PNG numbers have their highest byte first: 0, 0, 1, 64 is 256 + 64 = 320.
    return int(png[at]) << 24 | int(png[at + 1]) << 16 | int(png[at + 2]) << 8 | int(png[at + 3]);
  };
  width = be32(16);
  height = be32(20);
  return true;
}

}  // namespace

TEST_F(HeroEffects, BuiltAnimationSetsLoadWithTheirSpeeds) {
  TPackedStreams& streams = *EngineObject.Streams;
  // The key and both flags must be set before the first load.
  streams.Key = DefaultContainerKey();
  streams.Encrypted = true;
  streams.Compressed = false;
  ASSERT_TRUE(LoadPlayerAnimationsFrom(*Hero, DataDir + "/player2.plm", true));
  EXPECT_FLOAT_EQ(Hero->WalkSpeed, 1.6f);
  EXPECT_FLOAT_EQ(Hero->CrouchSpeed, 0.4f);
  EXPECT_FLOAT_EQ(Hero->HangSpeed, 1.0f);
  EXPECT_EQ(Hero->Name, "GameplayPlayer");
  // Loaded onto the same hero, so the second set must replace the first one's speeds, as with
  // walking from 1.6 to 2.6.
  ASSERT_TRUE(LoadPlayerAnimationsFrom(*Hero, DataDir + "/player.plm", false));
  EXPECT_FLOAT_EQ(Hero->WalkSpeed, 2.6f);
  EXPECT_FLOAT_EQ(Hero->CrouchSpeed, 0.5f);
  EXPECT_FLOAT_EQ(Hero->HangSpeed, 1.5f);
  EXPECT_EQ(streams.Count(), 0u);
}

TEST_F(HeroEffects, AMissingOrDamagedSetChangesNothing) {
  const std::string damaged = ::testing::TempDir() + "/damaged.plm";
  // The temporary stream is destroyed at the end of this statement, which writes and closes the
  // file before it is loaded.
  std::ofstream(damaged) << "not a container";
  // A speed neither set uses, so that a partial load would show.
  Hero->WalkSpeed = 9.0f;
  EXPECT_FALSE(LoadPlayerAnimationsFrom(*Hero, damaged, true));
  EXPECT_FALSE(LoadPlayerAnimationsFrom(*Hero, DataDir + "/absent.plm", true));
  EXPECT_FLOAT_EQ(Hero->WalkSpeed, 9.0f);
}

TEST(HeroAnimationSets, EveryKindNamesAPictureWithItsFrameCount) {
  TKitArchive archive;
  archive.FileName = DataDir + "/images.ksdb";
  archive.OpenMode = TKitArchiveMode::ReadOnly;
  ASSERT_TRUE(archive.Open()) << archive.LastError();
  for (const char* file : {"/player.plm", "/player2.plm"}) {
    SCOPED_TRACE(file);
    // New for each file, so that player.ini from the first container cannot answer for the second.
    TPackedStreams streams;
    streams.Key = DefaultContainerKey();
    streams.LoadFromFile(DataDir + file);
    const TPlayerAnimationSet set = ReadPlayerAnimationSet(streams.GetText("player.ini"));
    // The same index picks the section name and the animation, so both must keep one order.
    for (int k = 0; k < PlayerAnimCount; ++k) {
      SCOPED_TRACE(PlayerAnimSections[k].Section);
      const TPlayerAnimation& anim = set[k];
      std::vector<std::uint8_t> png;
      ASSERT_TRUE(archive.ReadRecord(anim.Image, png)) << "missing from images.ksdb: " << anim.Image;
      int pw = 0, ph = 0, w = 0, h = 0;
      ASSERT_TRUE(archive.PatternSize(anim.Image, pw, ph));
      ASSERT_TRUE(PngSize(png, w, h));
      // Both sizes are divisors below, so the test stops here if either is 0.
      ASSERT_GT(pw, 0);
      ASSERT_GT(ph, 0);
      // A long strip wraps into rows of equal cells: its frames fill every row, the
      // last one perhaps only in part.
      const int columns = w / pw;
      const int rows = h / ph;
      // A picture narrower than one cell gives 0 columns, and the rounding below divides by this.
      ASSERT_GT(columns, 0);
      EXPECT_LE(anim.Frames, columns * rows) << anim.Image << ": more frames than cells";
      // Rounds up to the rows needed: 10 frames in 4 columns give 13 / 4 = 3. The check above
      // allows empty cells, and this one limits them to the last row.
      EXPECT_EQ((anim.Frames + columns - 1) / columns, rows) << anim.Image << ": frames leave whole rows unused";
      EXPECT_GT(anim.Speed, 0.0f);
    }
  }
}
