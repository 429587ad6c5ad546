// Damaged and hostile save files, saves that fail, saves cut short by a killed process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>

#include "ProfilesTestSupport.h"

namespace {

// A save with two named profiles, the second current.
std::vector<std::uint8_t> GoodSave(TProfilesFixture& f) {
  EXPECT_TRUE(f.Store.CreateProfile("Ann"));
  EXPECT_TRUE(f.Store.CreateProfile("Bob"));
  f.Store.Items[1].Points = 777;
  EXPECT_TRUE(f.Store.Save());
  return ReadBytes(f.SavePath);
}

// The index and the count must agree: with no profiles the index is -1, otherwise it runs from 0
// to ProfilesCount - 1. Later code that indexes Items relies on this.
void ExpectUsableCurrentProfile(const TKSProfiles& store) {
  EXPECT_GE(store.ProfilesCount, 0);
  EXPECT_LE(store.ProfilesCount, TKSProfiles::MaxProfiles);
  if (store.ProfilesCount == 0) {
    EXPECT_EQ(store.ActualProfile, -1);
  } else {
    EXPECT_GE(store.ActualProfile, 0);
    EXPECT_LT(store.ActualProfile, store.ProfilesCount);
  }
}

struct TDamage {
  const char* what;
  std::function<std::vector<std::uint8_t>(std::vector<std::uint8_t>)> damage;
};

TEST(ProfilesDamage, ADamagedContainerFailsKeepsACopyAndLeavesDefaults) {
  const TDamage cases[] = {
      {"empty file", [](auto) { return std::vector<std::uint8_t>{}; }},
      {"one byte", [](auto) { return std::vector<std::uint8_t>{0x20}; }},
      {"garbage", [](auto) { return std::vector<std::uint8_t>(300, 0xA5); }},
      {"truncated by one byte", [](auto b) { b.pop_back(); return b; }},
      {"truncated to half", [](auto b) { b.resize(b.size() / 2); return b; }},
      {"a flipped bit", [](auto b) { b[b.size() / 2] ^= 0x10; return b; }},
      {"wrong key", [](auto) { return PackSaveText("[PROFILES]\nProfilesCount=1\n", "not the key"); }},
      {"no save stream", [](auto) {
         // This container is well formed, but its one stream is called config.ini, so the load
         // opens it and finds no profile text under the name it looks for.
         TPackedStreams other = EngineLikeStreams();
         other.AddStream("config.ini", std::string_view("[PROFILES]\nProfilesCount=1\n"));
         return other.SaveToBytes();
       }},
      {"text that is not INI", [](auto) { return PackSaveText("[PROFILES\nProfilesCount=1\n"); }},
      {"binary text", [](auto) { return PackSaveText(std::string("\0\1\2garbage\xff", 12)); }},
      {"too many sections", [](auto) {
         // The sections are valid and the container is sound, so their number alone must make the
         // load refuse. A real save needs one per profile and a few general ones.
         std::string text;
         for (int i = 0; i < TKSProfiles::MaxProfiles + 100; ++i) text += "[s" + std::to_string(i) + "]\n";
         return PackSaveText(text);
       }},
      {"too many keys", [](auto) {
         std::string text = "[PROFILES]\n";
         for (int i = 0; i < 100000; ++i) text += "k" + std::to_string(i) + "=1\n";
         return PackSaveText(text);
       }},
  };
  for (const auto& c : cases) {
    // A new folder for each case keeps a .bad copy left by one case from satisfying the check of
    // the next.
    TProfilesFixture f;
    const auto damaged = c.damage(GoodSave(f));
    WriteBytes(f.SavePath, damaged);
    TKSProfiles store = f.Reopen();
    EXPECT_FALSE(store.Load()) << c.what;
    EXPECT_EQ(store.ProfilesCount, 0) << c.what;
    ExpectUsableCurrentProfile(store);
    EXPECT_EQ(store.HighScores, TKSProfiles::DefaultHighScores()) << c.what;
    // Nothing is lost: the file stays, and a copy is kept for the player.
    EXPECT_EQ(ReadBytes(f.SavePath), damaged) << c.what;
    EXPECT_EQ(ReadBytes(f.SavePath + ".bad"), damaged) << c.what;
  }
}

TEST(ProfilesDamage, HostileCountsAndIndicesAreBounded) {
  // Two rules show in this table. The count is brought into 0 to MaxProfiles, with 0 for text that
  // is not a usable number. An index outside the count becomes 0, or -1 if there are no profiles.
  // So count 2 with index 7 gives current 0, while count -5 with index 0 gives -1.
  const struct {
    const char* count;
    const char* actual;
    int profiles;
    int current;
  } cases[] = {
      {"2", "1", 2, 1},                    // sound
      {"-5", "0", 0, -1},                  // negative count
      {"lots", "0", 0, -1},                // not a number
      {"2147483647", "3", TKSProfiles::MaxProfiles, 3},
      {"99999999999999999999", "0", 0, -1},  // out of range reads as missing
      {"5", "1", 5, 1},                    // more than the sections: defaults for the rest
      {"2", "7", 2, 0},                    // current profile outside
      {"2", "-1", 2, 0},
      {"2", "-2147483648", 2, 0},
      {"0", "4", 0, -1},
  };
  for (const auto& c : cases) {
    TProfilesFixture f;
    // The text has no checksum section, so the odd values reach the checks on count and index
    // instead of being refused as a changed save.
    WriteBytes(f.SavePath, PackSaveText(std::string("[PROFILES]\nProfilesCount=") + c.count + "\nActualProfile=" +
                                        c.actual + "\n[Profile_0]\nName=Ann\n[Profile_1]\nName=Bob\n"));
    TKSProfiles store = f.Reopen();
    EXPECT_TRUE(store.Load()) << c.count;
    EXPECT_EQ(store.ProfilesCount, c.profiles) << c.count;
    EXPECT_EQ(store.ActualProfile, c.current) << c.count;
    ExpectUsableCurrentProfile(store);
    if (c.profiles >= 2) {
      EXPECT_EQ(store.Items[1].Name, "Bob");
    }
    // Profiles the file only counts are fresh ones: no name, four lives, step 1.
    if (c.profiles > 2) {
      EXPECT_EQ(store.Items[2], TProfile{});
      EXPECT_EQ(store.Items[static_cast<std::size_t>(c.profiles - 1)], TProfile{});
    }
    EXPECT_FALSE(std::filesystem::exists(f.SavePath + ".bad"));
  }
}

TEST(ProfilesDamage, ProgressOutsideTheJourneyIsBroughtInside) {
  // Progress is held within 1 to 99: -40 rises to 1, 100 drops to 99, and 50 passes through. Text
  // that is not a number gives 1.
  const struct {
    const char* saved;
    int progress;
  } cases[] = {{"0", 1}, {"-40", 1}, {"50", 50}, {"99", 99}, {"100", 99}, {"2147483647", 99}, {"x", 1}};
  for (const auto& c : cases) {
    TProfilesFixture f;
    WriteBytes(f.SavePath,
               PackSaveText(std::string("[PROFILES]\nProfilesCount=1\n[Profile_0]\nProgress=") + c.saved + "\n"));
    TKSProfiles store = f.Reopen();
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.Items[0].Progress, c.progress) << c.saved;
  }
}

TEST(ProfilesDamage, AnOversizedFileIsNotRead) {
  TProfilesFixture f;
  {
    std::ofstream out(f.SavePath, std::ios::binary);
    // Writing one byte at offset MaxSaveBytes gives a length of MaxSaveBytes + 1, the smallest
    // size over the limit. The gap before it reads as zeros.
    out.seekp(static_cast<std::streamoff>(TKSProfiles::MaxSaveBytes));
    out.put('x');
  }
  TKSProfiles store = f.Reopen();
  EXPECT_FALSE(store.Load());
  EXPECT_EQ(store.ProfilesCount, 0);
  EXPECT_EQ(std::filesystem::file_size(f.SavePath + ".bad"), TKSProfiles::MaxSaveBytes + 1);
}

TEST(ProfilesDamage, ASaveFileThatIsAFolderIsNotLoadedNorReplaced) {
  TProfilesFixture f;
  std::filesystem::create_directory(f.SavePath);
  EXPECT_FALSE(f.Store.Load());
  EXPECT_TRUE(f.Store.CreateProfile("Ann"));
  EXPECT_FALSE(f.Store.Save());
  EXPECT_TRUE(std::filesystem::is_directory(f.SavePath));
  EXPECT_EQ(FolderNames(f.Folder.Path()), std::vector<std::string>{"profiles.sav"});
}

// A failed save leaves the previous file byte for byte and no temporary file behind.
class ProfilesFailedSave : public ::testing::Test {
 protected:
  // The file on disk holds Ann alone while memory holds Ann and Bob. A save that got through by
  // mistake would therefore change both the bytes and the number of profiles.
  void SetUp() override {
    ASSERT_TRUE(f.Store.CreateProfile("Ann"));
    ASSERT_TRUE(f.Store.Save());
    before = ReadBytes(f.SavePath);
    ASSERT_TRUE(f.Store.CreateProfile("Bob"));
  }
  void ExpectOldFileKept() {
    EXPECT_EQ(ReadBytes(f.SavePath), before);
    // A first successful save makes no previous generation, so a profiles.sav.1 here would mean
    // that the failed save had already moved the old file.
    EXPECT_EQ(FolderNames(f.Folder.Path()), std::vector<std::string>{"profiles.sav"});
    TKSProfiles reloaded = f.Reopen();
    EXPECT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.ProfilesCount, 1);
  }

  TProfilesFixture f;
  std::vector<std::uint8_t> before;
};

TEST_F(ProfilesFailedSave, WhenTheWriterFails) {
  int calls = 0;
  f.Store.WriteFile = [&calls](const std::string&, std::span<const std::uint8_t>, const TKitDurableWrite&,
                                std::string*) { return ++calls, false; };
  EXPECT_FALSE(f.Store.Save());
  EXPECT_EQ(calls, 1);
  ExpectOldFileKept();
}

TEST_F(ProfilesFailedSave, WhenTheContainerCannotBeBuilt) {
  // A key of 256 bytes cannot encipher anything.
  f.Streams.Key = std::string(256, 'k');
  int calls = 0;
  // This writer reports success, so a false result from Save must come from the step before it,
  // and a call count of 0 shows that the writer was not reached.
  f.Store.WriteFile = [&calls](const std::string&, std::span<const std::uint8_t>, const TKitDurableWrite&,
                                std::string*) { return ++calls, true; };
  EXPECT_FALSE(f.Store.Save());
  EXPECT_EQ(calls, 0);
  f.Streams.Key = DefaultContainerKey();
  ExpectOldFileKept();
}

TEST_F(ProfilesFailedSave, WhenTheDiskRefusesTheBytes) {
  // A file-size limit makes the real write fail part way, even for root.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. With the signal ignored, a write past the limit returns
  // an error instead, which is what Save has to handle.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  // Lowering just the soft limit lets an ordinary process raise it again afterwards. Sixteen bytes
  // is less than the save needs, so the write stops after it has begun.
  tight.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  // The result is held back until the limit and the handler are restored, since a failing check
  // writes output that the limit could cut short as well.
  const bool saved_ok = f.Store.Save();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved_ok);
  ExpectOldFileKept();
}

TEST_F(ProfilesFailedSave, WhenTheFolderIsReadOnly) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  std::filesystem::permissions(f.Folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_FALSE(f.Store.Save());
  std::filesystem::permissions(f.Folder.Path(), std::filesystem::perms::owner_all);
  ExpectOldFileKept();
}

// Runs body in a child process and returns how it ended (waitpid status).
int RunInChild(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    // Changes that body makes to memory stay in the child's copy. Ending with _exit skips the exit
    // handlers inherited from the parent, so they do not run twice.
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST(ProfilesKilledSave, KilledBetweenWriteAndRenameLeavesTheOldFile) {
  TProfilesFixture f;
  const auto before = GoodSave(f);
  ASSERT_TRUE(f.Store.CreateProfile("Cid"));
  f.Store.WriteFile = [](const std::string& path, std::span<const std::uint8_t> bytes,
                         const TKitDurableWrite& options, std::string* error) {
    TKitDurableWrite killed = options;
    // SIGKILL cannot be caught, so no destructor or error path gets a chance to tidy up.
    killed.BeforeRename = [] { ::raise(SIGKILL); };
    return KitWriteFileDurably(path, bytes, killed, error);
  };
  const int status = RunInChild([&] { f.Store.Save(); });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(ReadBytes(f.SavePath), before);
  TKSProfiles reloaded = f.Reopen();
  ASSERT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.ProfilesCount, 2);
}

TEST(ProfilesKilledSave, KilledAtAnyMomentLeavesAWholeFile) {
  // A child saves over and over, alternating two states; it is killed after a varying
  // number of microseconds. Whatever the moment, the file loads as one of the two.
  TProfilesFixture f;
  ASSERT_TRUE(f.Store.CreateProfile("Ann"));
  for (int i = 0; i < 200; ++i) f.Store.AddProfile(TProfile{});
  ASSERT_TRUE(f.Store.Save());
  // The delay grows from 500 microseconds in round 0 to 500 + 19 * 700 = 13800 in round 19. The
  // rounds share one folder, so each starts from what the last kill left behind.
  for (int round = 0; round < 20; ++round) {
    const pid_t child = ::fork();
    if (child == 0) {
      for (int n = 0;; ++n) {
        // Name and points change together. A mix such as "even" with 2222 could come only from a
        // file pieced together from two saves.
        f.Store.Items[0].Points = n % 2 == 0 ? 1111 : 2222;
        f.Store.Items[0].Name = n % 2 == 0 ? "even" : "odd";
        f.Store.Save();
      }
    }
    ::usleep(static_cast<useconds_t>(500 + round * 700));
    ::kill(child, SIGKILL);
    // Once waitpid returns, the child is gone and cannot write while the file is being read.
    int status = 0;
    ::waitpid(child, &status, 0);
    TKSProfiles reloaded = f.Reopen();
    ASSERT_TRUE(reloaded.Load()) << round;
    ASSERT_EQ(reloaded.ProfilesCount, 201);
    const TProfile& first = reloaded.Items[0];
    // Ann with 0 points is the state from before a child first finished a save. If a kill falls
    // between the two renames, the load falls back on the previous generation, which holds one of
    // these states too.
    EXPECT_TRUE((first.Name == "Ann" && first.Points == 0) || (first.Name == "even" && first.Points == 1111) ||
                (first.Name == "odd" && first.Points == 2222))
        << first.Name << " " << first.Points;
  }
}

}  // namespace
