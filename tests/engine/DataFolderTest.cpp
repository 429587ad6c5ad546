/*
 * Checks which data folder DefaultDataFolder returns for a program folder, building each
 * combination of existing folders under a temporary prefix. A folder beside the program wins over
 * the installed one, and it is also the answer when neither exists.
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
  const fs::path root = fs::temp_directory_path() / ("sentinel_datafolder_" + std::to_string(::getpid()));
  for (const TCase& c : cases) {
    // Clears the previous case's folders, which would otherwise decide this one.
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    if (c.Beside) fs::create_directories(root / "bin/data");
    if (c.Installed) fs::create_directories(root / SENTINEL_INSTALL_DATA_DIR);
    EXPECT_EQ(fs::path(DefaultDataFolder((root / "bin").string())), root / c.Expected)
        << "beside " << c.Beside << ", installed " << c.Installed;
  }
  fs::remove_all(root);
}
