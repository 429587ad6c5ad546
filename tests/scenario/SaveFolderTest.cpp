// Where a player's saves go when no --save-dir is given: a folder of their own under
// their data home, never one shared with another user.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ScenarioSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveFolder = "Sentinel of Marisol";

// One start of the game as a user with this home and XDG_DATA_HOME (empty: unset).
TChildResult StartAs(const fs::path& folder, const fs::path& home, const std::string& dataHome) {
  std::vector<std::string> args{"-u", "XDG_DATA_HOME", "HOME=" + home.string()};
  if (!dataHome.empty()) args.push_back("XDG_DATA_HOME=" + dataHome);
  args.insert(args.end(), {GameExecutable(), "--headless", "--fast", "--frames", "3", "--seed", "1"});
  return RunProgram("/usr/bin/env", args, folder);
}

struct TSaveCase {
  const char* Label;
  const char* DataHome;  // empty: unset; "/x": the case's folder + "/x"; else given as it is
  const char* Expected;  // the save folder's parent, relative to the case's folder
};

TEST(SaveFolder, EachUserSavesUnderTheirOwnDataHome) {
  const TSaveCase cases[] = {
      {"home only", "", "home/.local/share"},
      {"data home set", "/data", "data"},
      // A relative data home means nothing (it would follow the working folder): ignored.
      {"relative data home", "relative/share", "home/.local/share"},
  };
  for (const TSaveCase& c : cases) {
    const fs::path folder = FreshFolder(std::string("save-folder-") + c.Label);
    const fs::path home = folder / "home";
    fs::create_directories(home);
    const std::string dataHome = c.DataHome[0] == '/' ? (folder.string() + c.DataHome) : c.DataHome;
    const TChildResult result = StartAs(folder, home, dataHome);
    ASSERT_EQ(result.ExitStatus, 0) << c.Label << ": " << result.Stderr;
    const fs::path save = folder / c.Expected / kSaveFolder / "profiles.sav";
    EXPECT_TRUE(fs::is_regular_file(save)) << c.Label << ": no " << save;
  }

  // Two users on one machine: two folders, and neither run touches the other's.
  const fs::path folder = FreshFolder("save-folder-two-users");
  const fs::path ann = folder / "ann";
  const fs::path bob = folder / "bob";
  fs::create_directories(ann);
  fs::create_directories(bob);
  ASSERT_EQ(StartAs(folder, ann, "").ExitStatus, 0);
  EXPECT_FALSE(fs::exists(bob / ".local")) << "a run of one user wrote into another's home";
  ASSERT_EQ(StartAs(folder, bob, "").ExitStatus, 0);
  EXPECT_TRUE(fs::is_regular_file(ann / ".local/share" / kSaveFolder / "profiles.sav"));
  EXPECT_TRUE(fs::is_regular_file(bob / ".local/share" / kSaveFolder / "profiles.sav"));
}

// A data home that cannot be made: the game says so and plays on without saving; it
// never puts the saves beside its executable (shared by every user, often not writable)
// or in the working folder.
TEST(SaveFolder, UnusableDataHomeIsReportedAndNothingIsSavedElsewhere) {
  const fs::path folder = FreshFolder("save-folder-unusable");
  const fs::path bin = folder / "bin";
  const fs::path home = folder / "home";
  fs::create_directories(bin);
  fs::create_directories(home);
  const fs::path game = bin / "sentinel";
  fs::copy_file(GameExecutable(), game);
  fs::permissions(game, fs::perms::owner_all);
  { std::ofstream(folder / "blocker") << "a file where a folder would go"; }
  const std::vector<std::string> args{
      "-u",      "XDG_DATA_HOME", "XDG_DATA_HOME=" + (folder / "blocker/share").string(), "HOME=" + home.string(),
      game.string(), "--headless", "--fast", "--frames", "3", "--seed", "1", "--data-dir", DataFolder()};
  const TChildResult result = RunProgram("/usr/bin/env", args, folder);
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  EXPECT_NE(result.Stderr.find("cannot be made"), std::string::npos) << result.Stderr;
  EXPECT_NE(result.Stderr.find("Nothing will be saved"), std::string::npos) << result.Stderr;
  EXPECT_FALSE(fs::exists(bin / kSaveFolder)) << "saves were put beside the executable";
  EXPECT_FALSE(fs::exists(home / ".local")) << "an unusable data home was silently replaced by the home folder";
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().find("profiles.sav"), std::string::npos) << entry.path();
  }
}

}  // namespace
