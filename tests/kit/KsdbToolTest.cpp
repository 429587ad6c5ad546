/*
 * Runs the ksdb program as a child process and judges it by exit status and printed text. The
 * fixture lays out two pictures and a text file in a scratch folder, and Ksdb() builds the command
 * line, collects the output and decodes the status. One test also opens the created archive with
 * TKitArchive, so the program's listing is not the only witness.
 */
#include "KitTestSupport.h"

#include "kit/KitArchive.h"

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace {

struct TRun {
  // The program's exit code, or -1 when the pipe could not be opened or the command did not exit
  // normally.
  int Status;
  std::string Output;
};

// Runs ksdb with arguments (quoted for the shell), capturing stdout and stderr.
TRun Ksdb(const std::vector<std::string>& args) {
  // Single quotes carry spaces and tabs through the shell unchanged, so an argument must not
  // contain a single quote itself.
  std::string command = std::string("'") + KSDB_EXECUTABLE + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  // popen reads stdout only; without the redirection the error texts would be missing from Output.
  command += " 2>&1";
  TRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Output.append(buffer, got);
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code, so it has to be unpacked first.
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class TKsdbToolTest : public ::testing::Test {
protected:
  void SetUp() override {
    // At 48 x 16 the picture holds three 16 x 16 cells, while a 64 x 16 cell is too large for it;
    // the tests use both sizes.
    TKitSurfacePtr picture = MakeSurface(48, 16, KitColor(1, 2, 3));
    WriteBytes(Dir.Path() / "strip.png", EncodePng(*picture));
    std::ofstream(Dir.Path() / "notes.txt") << "some notes\n";
    std::filesystem::create_directories(Dir.Path() / "art");
    WriteBytes(Dir.Path() / "art" / "whole.png", EncodePng(*picture));
  }
  TTempDir Dir;
};

}  // namespace

TEST_F(TKsdbToolTest, CreateFromManifestListAndExtract) {
  // The manifest mixes a comment, a blank line, a CRLF ending, relative paths found beside the
  // manifest and one absolute path. Tabs separate the fields.
  std::ofstream(Dir.Path() / "manifest.txt") << "# the data\n"
                                                "image\tstrip.player\tstrip.png\t16\t16\n"
                                                "\n"
                                                "image\twhole.engine\tart/whole.png\t0\t0\r\n"
                                                "file\tnotes.txt\t" + (Dir.Path() / "notes.txt").string() + "\n";
  const std::string archive = Dir.File("out.ksdb");
  const TRun create = Ksdb({"create", archive, Dir.File("manifest.txt")});
  ASSERT_EQ(create.Status, 0) << create.Output;

  const TRun list = Ksdb({"list", archive});
  ASSERT_EQ(list.Status, 0) << list.Output;
  // The size is taken from the file because it depends on the PNG encoder. Both pictures come from
  // the same surface, so one number serves for both; "some notes" with its line end is 11 bytes.
  const auto pngSize = std::to_string(std::filesystem::file_size(Dir.Path() / "strip.png"));
  EXPECT_EQ(list.Output, "strip.player\timage\t" + pngSize + "\nwhole.engine\timage\t" + pngSize +
                             "\nnotes.txt\tfile\t11\n");

  TKitArchive reader;
  reader.FileName = archive;
  reader.OpenMode = TKitArchiveMode::ReadOnly;
  ASSERT_TRUE(reader.Open());
  int width = 0, height = 0;
  ASSERT_TRUE(reader.PatternSize("whole.engine", width, height));
  EXPECT_EQ(width, 48);  // 0 0 stored as the picture's size
  EXPECT_EQ(height, 16);

  const TRun extract = Ksdb({"extract", archive, "notes.txt", Dir.File("back.txt")});
  ASSERT_EQ(extract.Status, 0) << extract.Output;
  EXPECT_EQ(ReadBytes(Dir.Path() / "back.txt"), ReadBytes(Dir.Path() / "notes.txt"));
}

TEST_F(TKsdbToolTest, AddCreatesThenReplaces) {
  const std::string archive = Dir.File("added.ksdb");
  ASSERT_EQ(Ksdb({"add", archive, "a.particle", Dir.File("strip.png"), "--image", "16", "16"}).Status, 0);
  ASSERT_EQ(Ksdb({"add", archive, "b.txt", Dir.File("notes.txt")}).Status, 0);
  // Adding an existing key replaces its record, here even turning an image into a plain file, and
  // leaves a.particle listed first.
  ASSERT_EQ(Ksdb({"add", archive, "a.particle", Dir.File("notes.txt")}).Status, 0);
  const TRun list = Ksdb({"list", archive});
  EXPECT_EQ(list.Output, "a.particle\tfile\t11\nb.txt\tfile\t11\n");
}

TEST_F(TKsdbToolTest, ErrorsAndUsage) {
  struct TCase {
    std::vector<std::string> Args;
    // 2 stands for a wrongly written command line, 1 for a well-formed command that could not be
    // carried out.
    int Status;
    const char* Message;
  };
  // The line gives a width but no height; the expected message names the manifest and its line, 1.
  std::ofstream(Dir.Path() / "bad.manifest") << "image\tx\tstrip.png\t16\n";
  std::ofstream(Dir.Path() / "kind.manifest") << "sound\tx\tstrip.png\n";
  std::ofstream(Dir.Path() / "garbage.ksdb") << "this is no archive at all, not even close";
  const std::vector<TCase> cases = {
      {{}, 2, "no command"},
      {{"frobnicate"}, 2, "unknown command"},
      {{"list"}, 2, "list takes"},
      {{"add", Dir.File("a.ksdb"), "k"}, 2, "add takes"},
      {{"add", Dir.File("a.ksdb"), "k", Dir.File("strip.png"), "--image", "x", "1"}, 2, "whole numbers"},
      {{"list", Dir.File("missing.ksdb")}, 1, "not found"},
      {{"list", Dir.File("garbage.ksdb")}, 1, "not a .ksdb"},
      {{"add", Dir.File("a.ksdb"), "k", Dir.File("missing.png")}, 1, "cannot read"},
      {{"add", Dir.File("a.ksdb"), "k", Dir.File("notes.txt"), "--image", "1", "1"}, 1, "not a readable PNG"},
      {{"add", Dir.File("a.ksdb"), "k", Dir.File("strip.png"), "--image", "64", "16"}, 1, "larger than the picture"},
      {{"create", Dir.File("c.ksdb"), Dir.File("bad.manifest")}, 1, "bad.manifest:1:"},
      {{"create", Dir.File("c.ksdb"), Dir.File("kind.manifest")}, 1, "unknown record type"},
      {{"extract", Dir.File("garbage.ksdb"), "k", Dir.File("o")}, 1, "not a .ksdb"},
  };
  for (const TCase& c : cases) {
    const TRun run = Ksdb(c.Args);
    EXPECT_EQ(run.Status, c.Status) << run.Output;
    // Only a fragment is looked for, so the wording and the temporary paths around it may vary.
    EXPECT_NE(run.Output.find(c.Message), std::string::npos) << run.Output;
  }
  // A failed create leaves no half-written archive.
  EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "c.ksdb"));

  const TRun help = Ksdb({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Output.find("ksdb create ARCHIVE [MANIFEST]"), std::string::npos);
}
