/*
 * Runs the kspack program through the shell and checks its exit status, its printed text and the
 * files it leaves. The fixture provides a temporary directory that is also the tool's working
 * directory, so commands can use bare file names. One test also opens a container with
 * TPackedStreams to check that tool and library agree.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "streams/KSPackedStreams.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int Status;
  std::string Output;
};

class KspackTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart.
    dir_ = fs::temp_directory_path() / ("kspack-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // KSPACK_PATH is a string literal joined in at compile time. Error output is merged into Output,
  // and a Status of -1 means the pipe could not be opened or the command did not exit normally.
  ToolRun Kspack(const std::string& args) {
    const std::string command = "cd '" + dir_.string() + "' && '" KSPACK_PATH "' " + args + " 2>&1";
    ToolRun run{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  void Write(const std::string& name, const std::string& content) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tool reads it.
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::string content;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) content.append(buffer, static_cast<std::size_t>(in.gcount()));
    return content;
  }

  fs::path dir_;
};

TEST_F(KspackTool, CreateListExtractWithTheGamesDefaults) {
  Write("config.ini", "[GENERAL]\nTitle=Sentinel of Marisol\n");
  Write("blob", std::string("\0\1\2\3", 4));
  ASSERT_EQ(Kspack("create config.dat config.ini=config.ini Blob=blob").Status, 0);
  const std::string file = Read("config.dat");
  ASSERT_GE(file.size(), 2U);
  EXPECT_EQ(file.substr(0, 2), " *");  // encryption on, compression off

  TPackedStreams streams;
  streams.Key = DefaultContainerKey();
  streams.LoadFromFile((dir_ / "config.dat").string());
  EXPECT_EQ(streams.GetText("config.ini"), "[GENERAL]\nTitle=Sentinel of Marisol\n");

  const ToolRun list = Kspack("list config.dat");
  EXPECT_EQ(list.Status, 0);
  // Sizes are those of the content: 10 bytes for the section line plus 26 for the title line make
  // 36. Blob comes first though it was added last.
  EXPECT_EQ(list.Output, "Blob\t4\nconfig.ini\t36\n");
  ASSERT_EQ(Kspack("extract config.dat blob out.bin").Status, 0);
  EXPECT_EQ(Read("out.bin"), std::string("\0\1\2\3", 4));
}

TEST_F(KspackTool, AddReplacesAndKeepsTheRest) {
  Write("a", "first");
  Write("b", "bee");
  Write("a2", "second");
  ASSERT_EQ(Kspack("create c.ksc --compress --no-encrypt --key other a=a").Status, 0);
  // The first character stands for compression and the second for encryption; here just the first
  // is set.
  EXPECT_EQ(Read("c.ksc").substr(0, 2), "& ");
  ASSERT_EQ(Kspack("add c.ksc --key other A=a2 b=b").Status, 0);
  EXPECT_EQ(Read("c.ksc").substr(0, 2), "& ");  // markers kept
  EXPECT_EQ(Kspack("list c.ksc --key other").Output, "A\t6\nb\t3\n");
  ASSERT_EQ(Kspack("add new.ksc x=b").Status, 0);  // creates a missing file
  EXPECT_EQ(Kspack("list new.ksc").Output, "x\t3\n");
}

// A command that fails while working exits with 1, a command line it cannot understand with 2.
TEST_F(KspackTool, ErrorsAndUsage) {
  Write("a", "1");
  ASSERT_EQ(Kspack("create enc.dat --key right a=a").Status, 0);
  const ToolRun wrongKey = Kspack("list enc.dat --key wrong");
  EXPECT_EQ(wrongKey.Status, 1);
  EXPECT_NE(wrongKey.Output.find("File is corrupt."), std::string::npos);
  EXPECT_EQ(Kspack("extract enc.dat missing out --key right").Status, 1);
  EXPECT_EQ(Kspack("list nothing-here.dat").Status, 1);
  EXPECT_EQ(Kspack("create x.dat a=does-not-exist").Status, 1);
  // The missing input must not leave a half-made container behind.
  EXPECT_FALSE(fs::exists(dir_ / "x.dat"));
  EXPECT_EQ(Kspack("create x.dat noequals").Status, 2);
  EXPECT_EQ(Kspack("frobnicate").Status, 2);
  EXPECT_EQ(Kspack("list enc.dat --bogus").Status, 2);
  const ToolRun help = Kspack("--help");
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Output.find("kspack create OUT"), std::string::npos);
}

}  // namespace
