/*
 * Checks how the engine chooses its data folder from what exists on disk, and its save folder from
 * a set of candidate paths. The first test builds a real folder tree per case under the temp
 * folder and clears it again. The second passes the candidates in as plain strings, so it neither
 * reads the environment nor touches the disk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "KSDataFolder.h"

namespace fs = std::filesystem;

// A prefix with bin/ and, per case, data/ beside it and/or the installed share folder.
TEST(DataFolder, PrefersBesideThenInstalledThenNamesBeside) {
  struct TCase {
    bool Beside, Installed;
    const char* Expected;  // relative to the prefix
  };
  const TCase cases[] = {
      {true, true, "bin/data"},
      {true, false, "bin/data"},
      {false, true, SENTINEL_INSTALL_DATA_DIR},
      {false, false, "bin/data"},
  };
  // The process id in the name keeps test processes running at the same time out of each other's
  // tree.
  const fs::path root = fs::temp_directory_path() / ("sentinel_datafolder_" + std::to_string(::getpid()));
  for (const TCase& c : cases) {
    // Starting empty matters: a bin/data left from the case before would satisfy the cases that
    // expect it to be absent.
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    if (c.Beside) fs::create_directories(root / "bin/data");
    if (c.Installed) fs::create_directories(root / SENTINEL_INSTALL_DATA_DIR);
    // With neither folder present the answer is still bin/data, so a returned path need not exist.
    EXPECT_EQ(fs::path(DefaultDataFolder((root / "bin").string())), root / c.Expected)
        << "beside " << c.Beside << ", installed " << c.Installed;
  }
  fs::remove_all(root);
}

TEST(SaveFolder, DataHomeThenHomeThenPasswordDatabaseOnlyAbsolute) {
  struct TCase {
    const char* Label;
    // In order: data home, HOME, password database entry. The first absolute one wins.
    TSaveFolderSources Sources;
    const char* Expected;  // empty: no folder is known
  };
  const TCase cases[] = {
      {"data home wins", {"/xdg", "/home/ann", "/pw/ann"}, "/xdg/Sentinel of Marisol"},
      {"HOME unset", {"", "", "/pw/ann"}, "/pw/ann/.local/share/Sentinel of Marisol"},
      {"HOME used", {"", "/home/ann", "/pw/ann"}, "/home/ann/.local/share/Sentinel of Marisol"},
      {"relative data home ignored", {"share", "/home/ann", ""}, "/home/ann/.local/share/Sentinel of Marisol"},
      {"relative HOME ignored", {"", "ann", "/pw/ann"}, "/pw/ann/.local/share/Sentinel of Marisol"},
      {"blank HOME ignored", {"", "  ", "/pw/ann"}, "/pw/ann/.local/share/Sentinel of Marisol"},
      {"trailing slashes", {"/xdg//", "", ""}, "/xdg/Sentinel of Marisol"},
      {"root as data home", {"/", "", ""}, "/Sentinel of Marisol"},
      {"nothing known", {"", "", ""}, ""},
      {"only relative paths", {"a", "b", "c"}, ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(DefaultSaveFolder(c.Sources), c.Expected) << c.Label;
}
