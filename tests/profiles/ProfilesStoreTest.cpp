// The store's operations on profiles in memory.
#include <gtest/gtest.h>

#include "KSEngine.h"
#include "ProfilesTestSupport.h"

namespace {

// Exercises the profile list without touching the save file: adding, selecting, resetting,
// deleting, and the two ways of starting a run at a given step. Profiles are addressed by index,
// and ActualProfile may hold an index that matches no profile, in which case Current() is null.
// Tests use AddProfile to place prepared profiles without the duplicate check, and CreateProfile
// where the name rules and the automatic selection matter.
TProfile Named(const std::string& name) {
  TProfile profile;
  profile.Name = name;
  return profile;
}

TEST(ProfilesStore, StartsEmptyWithNoCurrentProfile) {
  TProfilesFixture f;
  EXPECT_EQ(f.Store.ActualProfile, -1);
  EXPECT_EQ(f.Store.ProfilesCount, 0);
  EXPECT_EQ(f.Store.Current(), nullptr);
  // The score table is filled on construction, so it can be shown before any Load.
  EXPECT_EQ(f.Store.HighScores, TKSProfiles::DefaultHighScores());
}

TEST(ProfilesStore, SelectProfileSetsTheIndexEvenWhenItIsNotAProfile) {
  TProfilesFixture f;
  f.Store.AddProfile(Named("Ann"));
  f.Store.AddProfile(Named("Bob"));
  TProfile* bob = f.Store.SelectProfile(1);
  ASSERT_NE(bob, nullptr);
  EXPECT_EQ(bob->Name, "Bob");
  EXPECT_EQ(f.Store.Current(), bob);

  EXPECT_EQ(f.Store.SelectProfile(-1), nullptr);
  EXPECT_EQ(f.Store.ActualProfile, -1);
  // With two profiles, index 2 is one past the end. It is stored as given, not clamped or refused,
  // so callers must test the returned pointer instead of ActualProfile.
  EXPECT_EQ(f.Store.SelectProfile(2), nullptr);
  EXPECT_EQ(f.Store.ActualProfile, 2);
  EXPECT_EQ(f.Store.Current(), nullptr);
}

TEST(ProfilesStore, NamesAreUniqueWhateverTheirLetterCase) {
  TProfilesFixture f;
  ASSERT_TRUE(f.Store.CreateProfile("Zoë Łucja"));
  ASSERT_TRUE(f.Store.CreateProfile("Иван"));
  const struct {
    const char* name;
    bool exists;
  } cases[] = {
      {"Zoë Łucja", true}, {"ZOË ŁUCJA", true}, {"zoë łucja", true}, {"ИВАН", true}, {"иван", true},
      {"Zoe Lucja", false}, {"Zoë Łucja ", false}, {"", false},
  };
  // NameExists has to be asked first, because a successful CreateProfile makes the name exist.
  // Accents and trailing blanks count as differences, while letter case does not, even outside
  // ASCII. The empty string is accepted as a name.
  for (const auto& c : cases) {
    EXPECT_EQ(f.Store.NameExists(c.name), c.exists) << c.name;
    EXPECT_EQ(f.Store.CreateProfile(c.name), !c.exists) << c.name;
  }
}

TEST(ProfilesStore, CreateProfileSelectsAFreshProfileAndRefusesDuplicates) {
  TProfilesFixture f;
  ASSERT_TRUE(f.Store.CreateProfile("Ann"));
  ASSERT_TRUE(f.Store.CreateProfile("Bob"));
  EXPECT_EQ(f.Store.ProfilesCount, 2);
  EXPECT_EQ(f.Store.ActualProfile, 1);
  TProfile expected = Named("Bob");
  // Whole profiles are compared, so each field other than the name must hold its fresh value.
  EXPECT_EQ(*f.Store.Current(), expected);

  // A refused name also leaves the selection alone: Bob stays current at index 1.
  EXPECT_FALSE(f.Store.CreateProfile("bOB"));
  EXPECT_EQ(f.Store.ProfilesCount, 2);
  EXPECT_EQ(f.Store.ActualProfile, 1);
}

TEST(ProfilesStore, ResetProgressKeepsNameAndKeyboardUnlock) {
  TProfilesFixture f;
  ASSERT_TRUE(f.Store.CreateProfile("Ann"));
  // Every field the reset must clear is moved away from its fresh value first, so one that is
  // forgotten would show up in the comparison.
  TProfile& p = *f.Store.Current();
  p.UnKey = true;
  p.Points = 4200;
  p.Lifes = 1;
  p.Continue = true;
  p.Tutorial = false;
  p.TutorialBonus = false;
  p.Progress = 40;
  p.Level = 30;
  p.LevelFlag = true;
  p.BonusAddons = 7;
  p.Trophy[1] = p.Trophy[8] = true;

  EXPECT_TRUE(f.Store.ResetProgress());
  TProfile expected = Named("Ann");
  expected.UnKey = true;
  // Trophies, points and the tutorial flags go back to their fresh state. Only Name and UnKey are
  // carried over.
  EXPECT_EQ(p, expected);

  f.Store.SelectProfile(-1);
  EXPECT_FALSE(f.Store.ResetProgress());
}

// A --step run plays a profile named after the step: the one the save holds already (any
// letter case) or a new one; never another player's, even when no profile can be added.
TEST(ProfilesStore, AStepRunTakesOnlyTheStepsOwnProfile) {
  const struct {
    const char* Label;
    std::vector<std::string> Names;  // the save's profiles; the last is current
    int Expected;                    // index of the step's profile; -1: none is current
    const char* Name;                // and its name
  } cases[] = {
      {"a new profile after the player's", {"Ann"}, 1, "Step 7"},
      {"the step's profile again, not the first", {"Ann", "step 7", "Bob"}, 1, "step 7"},
      {"a full store leaves every profile alone", {}, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    TProfilesFixture f;
    std::vector<std::string> names = c.Names;
    // An empty list stands for the full store: it is filled to MaxProfiles with names that do not
    // match the step's.
    if (names.empty()) {
      for (int i = 0; i < TKSProfiles::MaxProfiles; ++i) names.push_back("Player " + std::to_string(i));
    }
    for (const std::string& name : names) f.Store.AddProfile(Named(name));
    // The last profile is selected beforehand, so a run that simply took the current one would
    // fail in the rows with a player's profile.
    f.Store.SelectProfile(static_cast<int>(names.size()) - 1);
    EXPECT_EQ(f.Store.StartAtStep(7), c.Expected >= 0);
    // When the store is full the earlier selection is dropped to -1 as well, so play cannot carry
    // on in another player's profile.
    EXPECT_EQ(f.Store.ActualProfile, c.Expected);
    for (int i = 0; i < f.Store.ProfilesCount; ++i) {
      const TProfile& p = f.Store.Items[static_cast<std::size_t>(i)];
      // A fresh profile stands at progress 1. Exactly one may move to 7, and in the full store
      // none does.
      EXPECT_EQ(p.Progress, i == c.Expected ? 7 : 1) << p.Name;
    }
    // No profile is current in this case, so dereferencing Current() below would fail.
    if (c.Expected < 0) continue;
    const TProfile& step = *f.Store.Current();
    // An existing profile keeps its own spelling: \"step 7\" is found for step 7 and is not
    // renamed to \"Step 7\".
    EXPECT_EQ(step.Name, c.Name);
    EXPECT_EQ(step.Level, CountLevels(7));
    EXPECT_TRUE(step.Continue);
    EXPECT_FALSE(step.Tutorial);
    EXPECT_EQ(f.Store.GameType, 1);
  }
}

// --own-profile: the current profile plays on at its own step, and only at that one.
TEST(ProfilesStore, ContinueAtStepTakesTheCurrentProfileWhereItStands) {
  const struct {
    int Selected, Asked;
    const char* Refusal;  // part of the reason; empty: accepted
  } cases[] = {{0, 49, ""}, {0, 48, "stands at step 49, not at step 48"}, {-1, 49, "no current profile"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Asked);
    TProfilesFixture f;
    TProfile mira = Named("Mira");
    mira.Progress = 49;
    mira.Points = 26000;
    f.Store.AddProfile(mira);
    f.Store.SelectProfile(c.Selected);
    // The result is the reason for refusing, and an empty string means the run was accepted. With
    // the profile at 49, asking for 48 is refused with both numbers in the text.
    const std::string why = f.Store.ContinueAtStep(c.Asked);
    const bool accepted = std::string(c.Refusal).empty();
    if (accepted) {
      EXPECT_EQ(why, "");
    } else {
      EXPECT_NE(why.find(c.Refusal), std::string::npos) << why;
    }
    // Accepted or refused, no profile is added and progress and points stay put. Only Continue and
    // GameType change, and only on acceptance.
    EXPECT_EQ(f.Store.ProfilesCount, 1);
    const TProfile& p = f.Store.Items[0];
    EXPECT_EQ(p.Progress, 49);
    EXPECT_EQ(p.Points, 26000);
    EXPECT_EQ(p.Continue, accepted);
    EXPECT_EQ(f.Store.GameType, accepted ? 1 : 0);
  }
}

TEST(ProfilesStore, DeleteProfileMovesLaterProfilesDown) {
  TProfilesFixture f;
  for (const char* name : {"Ann", "Bob", "Cid"}) f.Store.AddProfile(Named(name));
  f.Store.SelectProfile(2);

  // Indexes just outside the range, -1 and 3 for three profiles, are ignored.
  f.Store.DeleteProfile(-1);
  f.Store.DeleteProfile(3);
  EXPECT_EQ(f.Store.ProfilesCount, 3);

  f.Store.DeleteProfile(0);
  EXPECT_EQ(f.Store.ProfilesCount, 2);
  EXPECT_EQ(f.Store.Items[0].Name, "Bob");
  EXPECT_EQ(f.Store.Items[1].Name, "Cid");
  // Only the last profile's removal clears the selection; the caller picks another.
  EXPECT_EQ(f.Store.ActualProfile, 2);
  EXPECT_EQ(f.Store.Current(), nullptr);

  f.Store.DeleteProfile(1);
  f.Store.SelectProfile(0);
  f.Store.DeleteProfile(0);
  EXPECT_EQ(f.Store.ProfilesCount, 0);
  EXPECT_EQ(f.Store.ActualProfile, -1);
  // A deleted profile's name must be free again, so the search may not look past ProfilesCount.
  EXPECT_FALSE(f.Store.NameExists("Bob"));
}

TEST(ProfilesStore, ReserveGrowsInWholeBlocks) {
  TProfilesFixture f;
  const struct {
    int count;
    std::size_t capacity;
  } steps[] = {{0, 0}, {-5, 0}, {1, 512}, {512, 512}, {513, 1024}, {2, 1024}, {1 << 30, 1024}};
  // The steps share one store, so their order matters. Capacity rises in blocks of 512: 513 needs
  // two blocks and gives 1024, the later request for 2 does not shrink it, and the huge request is
  // refused and leaves it unchanged.
  for (const auto& s : steps) {
    f.Store.Reserve(s.count);
    EXPECT_EQ(f.Store.Capacity(), s.capacity) << s.count;
  }
}

TEST(ProfilesStore, RefusesProfilesBeyondTheBound) {
  TProfilesFixture f;
  // AddProfile returns the new profile's index, which equals the count before the call, or -1 once
  // the store is full.
  for (int i = 0; i < TKSProfiles::MaxProfiles; ++i) ASSERT_EQ(f.Store.AddProfile(Named(std::to_string(i))), i);
  EXPECT_EQ(f.Store.AddProfile(Named("one too many")), -1);
  EXPECT_FALSE(f.Store.CreateProfile("one too many"));
  EXPECT_EQ(f.Store.ProfilesCount, TKSProfiles::MaxProfiles);
}

TEST(ProfilesStore, CountLevelsSkipsBonusLevels) {
  const struct {
    int progress;
    int levels;
  } cases[] = {{0, 0}, {-3, 0}, {1, 1}, {6, 6}, {7, 6}, {8, 7}, {48, 41}, {49, 42}, {98, 85}, {99, 86}, {100, 87}};
  for (const auto& c : cases) EXPECT_EQ(CountLevels(c.progress), c.levels) << c.progress;
  int expected = 0;
  // Recounts independently of the table: the total grows at each step whose kind is not 2. Step 7
  // is a bonus level, so the count stays at 6 there and reaches 7 at step 8.
  for (int step = 1; step <= 99; ++step) {
    if (LevelKind(step) != 2) ++expected;
    EXPECT_EQ(CountLevels(step), expected) << step;
  }
}

}  // namespace
