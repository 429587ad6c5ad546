// Durable whole-file writes: the target is always whole, the previous generation is kept
// on request, and a failure leaves nothing behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/KitFiles.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a new folder of its own, so the directory listings contain nothing but what that
// test wrote.
class KitFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kit-files-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern holds
    // the real folder name afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    target = (folder / "data.bin").string();
  }
  void TearDown() override { fs::remove_all(folder); }

  // A file that cannot be opened reads as an empty string, the same as an empty file.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static bool Write(const std::string& path, const std::string& text, const TKitDurableWrite& options = {},
                    std::string* error = nullptr) {
    return KitWriteFileDurably(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                               options, error);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order; sorting lets the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder;
  std::string target;
};

TEST_F(KitFilesTest, WritesReplacesAndKeepsThePreviousGenerationOnRequest) {
  ASSERT_TRUE(Write(target, "one"));
  EXPECT_EQ(Read(target), "one");
  ASSERT_TRUE(Write(target, "two"));
  EXPECT_EQ(Read(target), "two");
  EXPECT_EQ(Names(), std::vector<std::string>{"data.bin"});
  TKitDurableWrite keep;
  // The content being replaced moves here, so "two" ends up in data.bin.1 while data.bin gets
  // "three".
  keep.PreviousPath = target + ".1";
  ASSERT_TRUE(Write(target, "three", keep));
  EXPECT_EQ(Read(target), "three");
  EXPECT_EQ(Read(target + ".1"), "two");
  // An ordinary file, readable by others as any data file is.
  EXPECT_NE(fs::status(target).permissions() & fs::perms::others_read, fs::perms::none);
}

TEST_F(KitFilesTest, AFailedWriteLeavesTheTargetAndNoTemporaryFile) {
  ASSERT_TRUE(Write(target, "kept"));
  std::string error;
  // The parent folder does not exist, so not even a temporary file can be made; the message has to
  // name the path.
  EXPECT_FALSE(Write((folder / "missing" / "x.bin").string(), "new", {}, &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  // A folder in the target's place cannot be replaced by a file.
  fs::create_directory(folder / "folder.bin");
  EXPECT_FALSE(Write((folder / "folder.bin").string(), "new", {}, &error));
  EXPECT_TRUE(fs::is_directory(folder / "folder.bin"));
  EXPECT_EQ(Read(target), "kept");
  EXPECT_EQ(Names(), (std::vector<std::string>{"data.bin", "folder.bin"}));
}

TEST_F(KitFilesTest, AKilledWriteLeavesTheOldFileAndATemporaryThatIsRemovedLater) {
  ASSERT_TRUE(Write(target, "old"));
  const pid_t child = ::fork();
  if (child == 0) {
    TKitDurableWrite killed;
    // The hook runs once the new content is in the temporary file but before it takes the target's
    // name. SIGKILL cannot be caught, so the child gets no chance to clean up.
    killed.BeforeRename = [] { ::raise(SIGKILL); };
    Write(target, "new", killed);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Confirms that the hook killed the child; had the write returned, the child would have exited
  // normally with 0.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Read(target), "old");
  // The old data.bin and the abandoned temporary.
  EXPECT_EQ(Names().size(), 2u);
  std::ofstream(folder / "data.bin.tmp-other") << "not ours";  // not the pattern's length
  std::ofstream(folder / "else.bin.tmp-abcdef") << "another file's";
  // Only the killed write's file matches: "other" has five characters where the pattern has six,
  // and else.bin belongs to another target.
  EXPECT_EQ(KitRemoveStaleTemporaries(target), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"data.bin", "data.bin.tmp-other", "else.bin.tmp-abcdef"}));
}

}  // namespace
