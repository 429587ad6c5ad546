// The save keeps its previous generation, checks its own text, and never writes over a
// file it could not read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "ProfilesTestSupport.h"
#include "streams/KSIniFile.h"

namespace fs = std::filesystem;

namespace {

// Everything a load fills in that a save keeps.
struct TLoaded {
  int ProfilesCount = 0;
  int ActualProfile = -1;
  bool Fullscreen = false, VSync = false, Widescreen = false, CustomCursors = false, Options = false;
  int MusicVol = 0, FxVol = 0;
  std::vector<TProfile> Profiles;
  std::array<THighScore, TKSProfiles::HighScoreCount> HighScores;
  bool operator==(const TLoaded&) const = default;
};

TLoaded Loaded(const TKSProfiles& store) {
  // The values are matched to the members by position, and neighbours of the same type would swap
  // without a compile error, so the order here must follow TLoaded. The empty braces stand for
  // Profiles, filled below.
  TLoaded l{store.ProfilesCount, store.ActualProfile, store.Settings.Fullscreen, store.Settings.VSync, store.Settings.Widescreen,
            store.Settings.CustomCursors, store.Settings.Options, store.Settings.MusicVol, store.Settings.FxVol, {}, store.HighScores};
  // Items can reach past ProfilesCount; entries beyond it are not part of the state and would
  // spoil the comparison.
  l.Profiles.assign(store.Items.begin(), store.Items.begin() + store.ProfilesCount);
  return l;
}

// A small real save: one profile part way through the journey.
void FillOneProfile(TKSProfiles& store, int points) {
  ASSERT_TRUE(store.CreateProfile("Ann"));
  TProfile& ann = *store.Current();
  ann.Points = points;
  ann.Progress = 7;
  // A save writes Level worked out from Progress, so it is set the same way here; otherwise the
  // stored and the reloaded profile could differ.
  ann.Level = CountLevels(ann.Progress);
  ann.Trophy[2] = true;
}

bool Mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(ProfilesGenerations, ASaveKeepsTheOneBeforeItAsThePreviousGeneration) {
  TProfilesFixture f;
  FillOneProfile(f.Store, 100);
  ASSERT_TRUE(f.Store.Save());
  const auto first = ReadBytes(f.SavePath);
  EXPECT_FALSE(fs::exists(f.Store.PreviousPath()));
  f.Store.Current()->Points = 200;
  ASSERT_TRUE(f.Store.Save());
  EXPECT_EQ(ReadBytes(f.Store.PreviousPath()), first);
  EXPECT_EQ(FolderNames(f.Folder.Path()), (std::vector<std::string>{"profiles.sav", "profiles.sav.1"}));
  TKSProfiles reloaded = f.Reopen();
  ASSERT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.Current()->Points, 200);
  EXPECT_TRUE(reloaded.LoadNotice().empty()) << reloaded.LoadNotice();
}

TEST(ProfilesGenerations, TheTextCarriesAChecksumThatCatchesAChangedValue) {
  TProfilesFixture f;
  FillOneProfile(f.Store, 777);
  ASSERT_TRUE(f.Store.Save());
  std::string text = UnpackSaveText(ReadBytes(f.SavePath));
  // With start position 0, rfind can match only at the very beginning, so this checks that the
  // text starts with the checksum section.
  ASSERT_EQ(text.rfind("[CHECKSUM]\nCrc32=", 0), 0u) << text;
  // A change that still reads as a good save, container and all.
  const auto at = text.find("Points=777");
  ASSERT_NE(at, std::string::npos);
  // Both strings are 10 characters long. Packing the text again gives a sound container, so
  // nothing but the Crc32 line can reveal the new value.
  text.replace(at, 10, "Points=778");
  const auto changed = PackSaveText(text);
  WriteBytes(f.SavePath, changed);
  TKSProfiles store = f.Reopen();
  EXPECT_FALSE(store.Load());
  EXPECT_EQ(store.ProfilesCount, 0);
  EXPECT_EQ(ReadBytes(f.SavePath + ".bad"), changed);
  EXPECT_TRUE(Mentions(store.LoadNotice(), "checksum")) << store.LoadNotice();
}

TEST(ProfilesGenerations, SavesWithoutAChecksumStillLoad) {
  TProfilesFixture f;
  WriteBytes(f.SavePath, PackSaveText("[PROFILES]\nProfilesCount=1\n[Profile_0]\nName=Old\nPoints=5\n"));
  TKSProfiles store = f.Reopen();
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.Current()->Name, "Old");
  EXPECT_TRUE(store.LoadNotice().empty());
}

TEST(ProfilesGenerations, EverySingleByteChangeIsDetectedOrHarmless) {
  TProfilesFixture f;
  FillOneProfile(f.Store, 500);
  ASSERT_TRUE(f.Store.Save());
  const auto good = ReadBytes(f.SavePath);
  const TLoaded saved = Loaded(f.Store);
  TKSProfiles store = f.Reopen();
  // At every byte: each single-bit flip, and the byte cleared, filled, inverted, one up
  // and one down. Inside the cipher any change garbles its whole 8-byte block.
  const auto changes = [](std::uint8_t b) {
    // The casts wrap at the ends: 0xFF + 1 gives 0x00 and 0x00 - 1 gives 0xFF. A byte gets 5 + 8 =
    // 13 tries, some of them repeated or equal to the byte itself; for 0x00 the cleared value is
    // no change, and the loop skips it.
    std::vector<std::uint8_t> values = {0x00, 0xFF, static_cast<std::uint8_t>(~b), static_cast<std::uint8_t>(b + 1),
                                        static_cast<std::uint8_t>(b - 1)};
    for (int bit = 0; bit < 8; ++bit) values.push_back(static_cast<std::uint8_t>(b ^ (1u << bit)));
    return values;
  };
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (const std::uint8_t value : changes(good[at])) {
      if (value == good[at]) continue;
      auto changed = good;
      changed[at] = value;
      // Either the load refuses the file or it gives back exactly what was saved.
      if (store.LoadFromBytes(changed)) {
        ASSERT_EQ(Loaded(store), saved) << "byte " << at << " set to " << int{value} << " changed the profiles unseen";
      }
    }
  }
}

TEST(ProfilesGenerations, ADamagedNewestSaveGivesBackThePreviousOneAndSaysFromWhen) {
  // One change in every 8-byte block of the file, each on disk with a previous
  // generation that differs, as the game would find them at start-up.
  TProfilesFixture f;
  FillOneProfile(f.Store, 100);
  ASSERT_TRUE(f.Store.Save());
  const TLoaded older = Loaded(f.Store);
  f.Store.Current()->Points = 200;
  ASSERT_TRUE(f.Store.Save());
  const TLoaded newest = Loaded(f.Store);
  const auto good = ReadBytes(f.SavePath);
  const auto previous = ReadBytes(f.Store.PreviousPath());
  // The cipher blocks start after a 2-byte header, so offset 0 hits the header and offset 8 hits
  // the seventh byte of the first block, which covers bytes 2 to 9. Each further step lands in the
  // next block.
  for (std::size_t at = 0; at < good.size(); at += 8) {
    auto changed = good;
    changed[at] ^= 0x5A;
    // The pass before this one may have saved over the file and left a .bad copy, so the starting
    // state is rebuilt each time. A stale copy would hide that this pass made none.
    WriteBytes(f.SavePath, changed);
    WriteBytes(f.Store.PreviousPath(), previous);
    fs::remove(f.SavePath + ".bad");
    TKSProfiles store = f.Reopen();
    ASSERT_TRUE(store.Load()) << at;
    // An empty notice means the change did no harm, which is accepted only if the newest state
    // came back complete and no copy was put aside.
    if (store.LoadNotice().empty()) {
      EXPECT_EQ(Loaded(store), newest) << at;
      EXPECT_FALSE(fs::exists(f.SavePath + ".bad")) << at;
      continue;
    }
    EXPECT_EQ(Loaded(store), older) << at;
    EXPECT_TRUE(Mentions(store.LoadNotice(), "was restored")) << store.LoadNotice();
    EXPECT_TRUE(Mentions(store.LoadNotice(), "written on ")) << store.LoadNotice();
    EXPECT_TRUE(Mentions(store.LoadNotice(), "kept as " + f.SavePath + ".bad")) << store.LoadNotice();
    EXPECT_EQ(ReadBytes(f.SavePath + ".bad"), changed) << at;
    EXPECT_EQ(ReadBytes(f.SavePath), changed) << "loading changed the damaged file";
    // The next save replaces the damaged file and keeps the restored one behind it.
    ASSERT_TRUE(store.Save()) << store.LastSaveError();
    // A normal save moves the file it replaces to the previous generation. Here that file is the
    // damaged one, and moving it would destroy the last good save.
    EXPECT_EQ(ReadBytes(f.Store.PreviousPath()), previous) << at;
    TKSProfiles again = f.Reopen();
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(Loaded(again), older);
    EXPECT_TRUE(again.LoadNotice().empty()) << again.LoadNotice();
  }
}

TEST(ProfilesGenerations, AMissingNewestSaveGivesBackThePreviousOne) {
  // A save killed between its two renames leaves only the previous generation.
  TProfilesFixture f;
  FillOneProfile(f.Store, 100);
  ASSERT_TRUE(f.Store.Save());
  // The second save moves the first aside, so a good previous generation remains once the newest
  // is removed. Both hold 100 points.
  ASSERT_TRUE(f.Store.Save());
  fs::remove(f.SavePath);
  TKSProfiles store = f.Reopen();
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.Current()->Points, 100);
  EXPECT_TRUE(Mentions(store.LoadNotice(), "is missing")) << store.LoadNotice();
  EXPECT_TRUE(Mentions(store.LoadNotice(), "was restored")) << store.LoadNotice();
}

TEST(ProfilesGenerations, BothGenerationsDamagedGiveDefaultsAndKeepBothCopies) {
  TProfilesFixture f;
  const std::vector<std::uint8_t> garbage(64, 0xA5);
  WriteBytes(f.SavePath, garbage);
  WriteBytes(f.Store.PreviousPath(), garbage);
  TKSProfiles store = f.Reopen();
  EXPECT_FALSE(store.Load());
  EXPECT_EQ(store.ProfilesCount, 0);
  EXPECT_EQ(ReadBytes(f.SavePath + ".bad"), garbage);
  // Each generation gets a copy under its own name, so the two cannot overwrite each other.
  EXPECT_EQ(ReadBytes(f.Store.PreviousPath() + ".bad"), garbage);
  EXPECT_TRUE(Mentions(store.LoadNotice(), "Starting with no profiles")) << store.LoadNotice();
}

TEST(ProfilesGenerations, NoCopyIsClaimedWhenNoneCanBeMadeAndNothingIsSavedOverTheFile) {
  TProfilesFixture f;
  const std::vector<std::uint8_t> garbage(64, 0xA5);
  WriteBytes(f.SavePath, garbage);
  // A folder in the copy's place stops the copy, for root as well.
  fs::create_directory(f.SavePath + ".bad");
  TKSProfiles store = f.Reopen();
  EXPECT_FALSE(store.Load());
  EXPECT_FALSE(Mentions(store.LoadNotice(), "kept as")) << store.LoadNotice();
  EXPECT_TRUE(Mentions(store.LoadNotice(), "no copy of it can be made")) << store.LoadNotice();
  ASSERT_TRUE(store.CreateProfile("Ann"));
  // The damaged bytes exist nowhere else, so a save would destroy them; the store refuses although
  // its profiles in memory are in order.
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(Mentions(store.LastSaveError(), "nothing saved")) << store.LastSaveError();
  EXPECT_EQ(ReadBytes(f.SavePath), garbage);
  EXPECT_EQ(FolderNames(f.Folder.Path()), (std::vector<std::string>{"profiles.sav", "profiles.sav.bad"}));
}

TEST(ProfilesGenerations, AnUnreadableSaveIsLeftUntouchedAndNothingIsSavedOverIt) {
  // The make function puts something at the save path that cannot be read as a file. failsForRoot
  // is false where root would get through, and such a case is skipped for root.
  struct TUnreadable {
    const char* what;
    bool failsForRoot;
    std::function<void(const std::string&)> make;
  };
  // Two of these can mislead a simple load: opening a FIFO for reading normally waits for a
  // writer, and a link to nothing looks like a missing file to checks that follow links.
  const TUnreadable cases[] = {
      {"no permission", false,
       [](const std::string& path) {
         WriteBytes(path, std::vector<std::uint8_t>(40, 0x11));
         fs::permissions(path, fs::perms::none);
       }},
      {"a FIFO", true, [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"a folder", true, [](const std::string& path) { fs::create_directory(path); }},
      {"a link to nothing", true,
       [](const std::string& path) { fs::create_symlink(path + ".gone", path); }},
  };
  for (const bool withPrevious : {false, true}) {
    for (const auto& c : cases) {
      if (!c.failsForRoot && ::geteuid() == 0) {
        std::cout << "[ skipped ] " << c.what << ": root reads files without permission\n";
        continue;
      }
      TProfilesFixture f;
      FillOneProfile(f.Store, 300);
      std::vector<std::uint8_t> previous;
      if (withPrevious) {
        ASSERT_TRUE(f.Store.Save());
        // Renaming the good save makes it the previous generation and frees the path for the
        // obstacle.
        fs::rename(f.SavePath, f.Store.PreviousPath());
        previous = ReadBytes(f.Store.PreviousPath());
      }
      c.make(f.SavePath);
      // symlink_status looks at the link itself. A status that follows links would report the
      // dangling link as not found.
      const auto type = fs::symlink_status(f.SavePath).type();
      // The names are taken before the load, so a later difference would show a copy, a temporary
      // file or a rename made by the load or the save.
      const auto names = FolderNames(f.Folder.Path());

      TKSProfiles store = f.Reopen();
      EXPECT_EQ(store.Load(), withPrevious) << c.what;
      EXPECT_EQ(store.ProfilesCount, withPrevious ? 1 : 0) << c.what;
      EXPECT_TRUE(Mentions(store.LoadNotice(), "cannot be read")) << c.what << ": " << store.LoadNotice();
      EXPECT_EQ(Mentions(store.LoadNotice(), "was restored"), withPrevious) << store.LoadNotice();
      EXPECT_FALSE(Mentions(store.LoadNotice(), ".bad")) << store.LoadNotice();
      EXPECT_TRUE(Mentions(store.LoadNotice(), "Nothing will be saved")) << store.LoadNotice();
      ASSERT_TRUE(store.CreateProfile("Bob"));
      // The refusal holds even after the previous generation was restored: a file that cannot be
      // read cannot be copied either, so replacing it might lose the player's newest progress.
      EXPECT_FALSE(store.Save()) << c.what;
      EXPECT_TRUE(Mentions(store.LastSaveError(), "nothing saved")) << store.LastSaveError();

      EXPECT_EQ(fs::symlink_status(f.SavePath).type(), type) << c.what;
      EXPECT_EQ(FolderNames(f.Folder.Path()), names) << c.what;
      if (withPrevious) {
        EXPECT_EQ(ReadBytes(f.Store.PreviousPath()), previous) << c.what;
      }
      if (!c.failsForRoot) {
        // The content can be compared only once the test has the right to read it.
        fs::permissions(f.SavePath, fs::perms::owner_all);
        EXPECT_EQ(ReadBytes(f.SavePath), std::vector<std::uint8_t>(40, 0x11));
      }
    }
  }
}

TEST(ProfilesGenerations, StaleTemporaryFilesOfKilledSavesAreRemoved) {
  TProfilesFixture f;
  FillOneProfile(f.Store, 1);
  ASSERT_TRUE(f.Store.Save());
  // A temporary's name is the save's own name, then .tmp- and six characters. These two fit; of
  // the files below, one belongs to another save and the other has nine characters at the end.
  WriteBytes(f.SavePath + ".tmp-a1B2c3", {1, 2, 3});
  WriteBytes(f.SavePath + ".tmp-zzzzzz", {4});
  // Not the save's temporaries: left alone.
  WriteBytes(f.Folder.Path() / "other.sav.tmp-a1B2c3", {5});
  WriteBytes(f.SavePath + ".tmp-long-name", {6});
  EXPECT_EQ(f.Store.RemoveStaleTemporaries(), 2);
  EXPECT_EQ(FolderNames(f.Folder.Path()),
            (std::vector<std::string>{"other.sav.tmp-a1B2c3", "profiles.sav", "profiles.sav.tmp-long-name"}));
}
