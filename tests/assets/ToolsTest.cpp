// The art tools' command lines: help, usage errors and bad input give clear messages
// and the documented exit status; a small bake writes a consistent font.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct TRun {
  // Stays -1 when the command could not be started or did not exit normally, so it cannot be
  // confused with an exit status, which is 0 or more.
  int Status = -1;
  std::string Output;  // stdout and stderr together
};

TRun RunTool(const std::string& command) {
  TRun run;
  // The command goes through the shell, which also handles the redirection that puts error
  // messages into the same pipe. The deleter closes the pipe if the function is left before the
  // explicit pclose below.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) run.Output.append(buffer, n);
  // The output has to be read to its end first, so that the tool is not cut off while writing.
  // release() hands the pipe over, so the deleter does not close it a second time, and pclose
  // returns the wait status.
  const int status = pclose(pipe.release());
  // The wait status is not the exit code itself: WEXITSTATUS is meaningful only after a normal
  // exit. A tool ended by a signal gives -1.
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class TempDir {
public:
  // The process id in the name keeps test programs running at the same time apart. Two TempDir
  // objects in one process would share the directory, and the first one destroyed would remove it
  // for both, so each test holds just one.
  TempDir() : FPath(std::filesystem::temp_directory_path() / ("art-tools-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(FPath);
  }
  ~TempDir() {
    // The overload with an error code does not throw on file system errors, as an exception must
    // not leave a destructor. A directory that cannot be removed does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  // Only builds the path; the file is created by the test or by the tool it runs.
  std::string File(const std::string& name) const { return (FPath / name).string(); }

private:
  std::filesystem::path FPath;
};

const std::string FontBake = FONTBAKE_PATH;
const std::string ArtGen = ARTGEN_PATH;
const std::string SerifFont = SENTINEL_TEST_SERIF_FONT;

TEST(FontBake, HelpAndUsageErrors) {
  const TRun help = RunTool(FontBake + " --help");
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Output.find("usage: fontbake"), std::string::npos);
  struct TCase {
    const char* Arguments;
    const char* Message;
  };
  // Each command line has one mistake to report. The case with size 0 supplies values for the
  // other options too, so that the message must be about the size and not about something missing.
  const TCase cases[] = {{"", "are required"},
                         {"--size", "missing value after --size"},
                         {"--size 0 --font f --name n --png p --xml x", "--size wants a whole number"},
                         {"--bogus 1", "unknown option --bogus"}};
  for (const auto& c : cases) {
    const TRun run = RunTool(FontBake + " " + c.Arguments);
    // Status 2 stands for a wrong command line. The tests below expect 1 when the command line is
    // well formed but its input cannot be used.
    EXPECT_EQ(run.Status, 2) << c.Arguments;
    EXPECT_NE(run.Output.find(c.Message), std::string::npos) << c.Arguments << ": " << run.Output;
  }
}

TEST(FontBake, BadFontFileFailsWithItsName) {
  TempDir dir;
  const std::string junk = dir.File("junk.otf");
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // text is on disk before the tool starts.
  std::ofstream(junk) << "not a font";
  const TRun run = RunTool(FontBake + " --font " + junk + " --size 12 --name N --png " + dir.File("n.png") + " --xml " +
                       dir.File("n.xml"));
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Output.find("junk.otf"), std::string::npos) << run.Output;
  // A failed bake must not leave a glyph table behind that could be taken for a finished one.
  EXPECT_FALSE(std::filesystem::exists(dir.File("n.xml")));
}

TEST(FontBake, UnknownCodePageIsReported) {
  TempDir dir;
  // The font is a real one here, so the unknown code page is the one thing the tool has to
  // complain about.
  const TRun run = RunTool(FontBake + " --font " + SerifFont + " --size 12 --name N --charsets NO-SUCH-PAGE --png " +
                       dir.File("n.png") + " --xml " + dir.File("n.xml"));
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Output.find("NO-SUCH-PAGE"), std::string::npos) << run.Output;
}

TEST(FontBake, BakesCellsThatLieInsideThePicture) {
  TempDir dir;
  const TRun run = RunTool(FontBake + " --font " + SerifFont + " --size 14 --name Tiny --charsets ISO-8859-2 --width 128 --png " +
                       dir.File("t.png") + " --xml " + dir.File("t.xml") + " --shadow 1");
  ASSERT_EQ(run.Status, 0) << run.Output;
  std::ifstream png(dir.File("t.png"), std::ios::binary);
  // Zeroed so that a missing or short file gives a width of 0 and fails the comparison with 128.
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  // Width and height follow the PNG signature and the chunk's length and type, at bytes 16 and 20,
  // highest byte first. A width of 128 is stored as 00 00 00 80.
  const unsigned width = header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19];
  const unsigned height = header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23];
  EXPECT_EQ(width, 128u);
  std::ifstream in(dir.File("t.xml"));
  std::stringstream text;
  text << in.rdbuf();
  const std::string xml = text.str();
  EXPECT_NE(xml.find("<font name=\"Tiny\" size=\"14\""), std::string::npos);
  // Codes are written in decimal: 321 is 0x141. The letter is outside ASCII and Latin-1, so it
  // shows that the requested code page was converted to Unicode.
  EXPECT_NE(xml.find("code=\"321\""), std::string::npos);  // Ł of ISO-8859-2
  int glyphs = 0;
  for (auto at = xml.find("<glyph "); at != std::string::npos; at = xml.find("<glyph ", at + 1)) {
    ++glyphs;
    const std::string tag = xml.substr(at, xml.find("/>", at) - at);
    const auto value = [&tag](const char* name) {
      const std::string key = std::string(" ") + name + "=\"";
      return std::stoi(tag.substr(tag.find(key) + key.size()));
    };
    // The cell's right edge may touch the picture's edge but not pass it. The cast turns a
    // negative sum into a huge number, which fails too.
    EXPECT_LE(unsigned(value("x") + value("w")), width) << tag;
    EXPECT_LE(unsigned(value("y") + value("h")), height) << tag;
  }
  // More than 185 glyphs are required, so a bake that stopped at the 95 printable ASCII characters
  // would fail.
  EXPECT_GT(glyphs, 95 + 90);
}

TEST(ArtGen, ListsItsPicturesAndRejectsBadRequests) {
  const TRun list = RunTool(ArtGen + " --list");
  ASSERT_EQ(list.Status, 0);
  EXPECT_NE(list.Output.find("gui\tGUI_button.engine\t"), std::string::npos);
  // The fields are separated by TABs. A 320x40 picture with 40x40 patterns makes the 8 patterns
  // the archive test expects of this strip.
  EXPECT_NE(list.Output.find("particles\tbutterfly.level\t320x40\t40x40"), std::string::npos);
  TempDir dir;
  const TRun unknown = RunTool(ArtGen + " --family nosuch --out " + dir.File("o") + " --manifest " + dir.File("m"));
  EXPECT_EQ(unknown.Status, 1);
  EXPECT_NE(unknown.Output.find("no picture in family 'nosuch'"), std::string::npos) << unknown.Output;
  // A request that matches no picture must fail before a manifest is written, so no empty one is
  // left for a later step to pick up.
  EXPECT_FALSE(std::filesystem::exists(dir.File("m")));
  const TRun usage = RunTool(ArtGen + " --family gui");
  EXPECT_EQ(usage.Status, 2);
  EXPECT_NE(usage.Output.find("are required"), std::string::npos);
}

TEST(ArtGen, OnePictureAndItsManifestLine) {
  TempDir dir;
  // The output directory "o" is not created by the test, so the tool has to make it itself.
  const TRun run = RunTool(ArtGen + " --family gui --only GUI_button.engine --out " + dir.File("o") + " --manifest " +
                       dir.File("m"));
  ASSERT_EQ(run.Status, 0) << run.Output;
  std::ifstream in(dir.File("m"));
  std::stringstream text;
  text << in.rdbuf();
  // The manifest gives the archive key and the path of the written PNG, which is the --out
  // directory plus the key and ".png". The closing line break in the expected text makes sure
  // nothing follows the last field.
  EXPECT_NE(text.str().find("image\tGUI_button.engine\t" + dir.File("o") + "/GUI_button.engine.png\t0\t0\n"),
            std::string::npos)
      << text.str();
  EXPECT_TRUE(std::filesystem::exists(dir.File("o") + "/GUI_button.engine.png"));
}

}  // namespace
