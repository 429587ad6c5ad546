// Every recorded win replays with the plain --script: the step reaches the won level's
// dialog (command 82) at its frame and ends in the recorded state hash. A level changed so
// that its finish cannot be reached fails its replay with the step's number.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ReplayFile.h"
#include "ScenarioSupport.h"

namespace fs = std::filesystem;

namespace {

// Turns each .replay file in the source tree into its own test, which loads the recording and has
// CheckReplay play it. Two further tests check the helpers themselves: one rebuilds a recorded
// level with its finish out of reach and expects CheckReplay to report it, the other gives
// LoadReplay short texts, good and bad. ReplayFiles supplies the paths to both the parameterized
// suite and the rebuilt-level test.
fs::path ReplayFolder() { return fs::path(SENTINEL_SOURCE_DIR) / "tests" / "replays"; }

std::vector<fs::path> ReplayFiles() {
  std::vector<fs::path> files;
  // directory_iterator throws on a missing folder, and this runs while the tests are being
  // registered, before any of them starts.
  if (!fs::is_directory(ReplayFolder())) return files;
  for (const auto& entry : fs::directory_iterator(ReplayFolder())) {
    if (entry.path().extension() == ".replay") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting keeps the test order, and the level picked for the
  // unreachable finish, the same on every machine.
  std::sort(files.begin(), files.end());
  return files;
}

class StepReplay : public testing::TestWithParam<fs::path> {};

TEST_P(StepReplay, WinsAndEndsInTheRecordedState) {
  const TReplay replay = LoadReplay(GetParam());
  ASSERT_TRUE(replay.Error.empty()) << replay.Error;
  const std::string failure = CheckReplay(replay, FreshFolder(GetParam().stem().string()), {});
  EXPECT_TRUE(failure.empty()) << failure;
}

// GoogleTest accepts only letters, digits and underscores here and wants each name unique, so a
// replay's file name must keep to that.
std::string StepName(const testing::TestParamInfo<fs::path>& info) { return info.param.stem().string(); }

INSTANTIATE_TEST_SUITE_P(Replays, StepReplay, testing::ValuesIn(ReplayFiles()), StepName);
// Without this, an empty replay folder would itself count as a failed test.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StepReplay);

constexpr int kSkyY = 300;

// A copy of the built data whose step has its finish lifted far above the level.
fs::path DataWithUnreachableFinish(const fs::path& where, int step) {
  char name[16];
  std::snprintf(name, sizeof name, "step%02d.tmx", step);
  const fs::path maps = fs::path(SENTINEL_SOURCE_DIR) / "assets" / "maps";
  std::ifstream in(maps / name);
  std::stringstream text;
  text << in.rdbuf();
  // A step without a map file leaves this empty, so the search below fails and the step is passed
  // over like one without a finish.
  std::string tmx = text.str();
  // The finish is the tileset's piece 206; its object goes to the top of the world, far
  // above anything the hero can climb.
  const std::string finishGid = "gid=\"206\"";
  const std::size_t at = tmx.find(finishGid);
  if (at == std::string::npos) return {};
  // Relies on y following gid in the object's tag. The pattern is 4 characters long, so y + 4 is
  // the first digit: y="1408" has 4 characters replaced and becomes y="300".
  const std::size_t y = tmx.find(" y=\"", at);
  const std::size_t end = tmx.find('"', y + 4);
  tmx.replace(y + 4, end - y - 4, std::to_string(kSkyY));
  fs::create_directories(where);
  const fs::path source = where / name;
  // The temporary stream closes at the end of this statement, so the level compiler finds the
  // whole text on disk.
  std::ofstream(source) << tmx;
  fs::copy_file(maps / "pieces.tsx", where / "pieces.tsx", fs::copy_options::overwrite_existing);
  const fs::path data = LinkedDataFolder(where / "data", {"maps"});
  fs::create_directories(data / "maps");
  for (const auto& entry : fs::directory_iterator(fs::path(DataFolder()) / "maps")) {
    fs::create_symlink(entry.path(), data / "maps" / entry.path().filename());
  }
  const fs::path level = data / "maps" / ("level1-" + std::to_string(step) + ".ksc");
  // Removes the link, not its target. Left in place, the compiler's output could go through it
  // into the built data's own level.
  fs::remove(level);
  const fs::path images = fs::path(SENTINEL_SOURCE_DIR) / "assets" / "images";
  const TChildResult made =
      RunProgram(LEVELC_PATH, {source.string(), level.string(), "--names", (images / "level_pieces.txt").string(),
                               "--names", (images / "names.txt").string(), "--key", SENTINEL_CONTAINER_KEY},
                 where);
  if (made.ExitStatus != 0) return {};
  return data;
}

TEST(StepReplayCheck, AnUnreachableFinishFailsNamingTheStep) {
  const std::vector<fs::path> files = ReplayFiles();
  if (files.empty()) GTEST_SKIP() << "no replay recorded";
  // The first recorded walking level (catapult stages have no finish).
  const fs::path work = FreshFolder("replay-unreachable");
  TReplay replay;
  fs::path data;
  for (const fs::path& file : files) {
    replay = LoadReplay(file);
    ASSERT_TRUE(replay.Error.empty()) << replay.Error;
    data = DataWithUnreachableFinish(work / "level", replay.Step);
    // Stopping here keeps replay and data on the same step, which the check after the loop needs.
    if (!data.empty()) break;
  }
  ASSERT_FALSE(data.empty()) << "no recorded level with a finish could be changed and built";
  const std::string failure = CheckReplay(replay, work / "run", data);
  // The colon keeps step 1 from matching a message about step 12.
  EXPECT_NE(failure.find("step " + std::to_string(replay.Step) + ":"), std::string::npos) << failure;
  EXPECT_NE(failure.find("not won"), std::string::npos) << failure;
}

TEST(StepReplayCheck, ReplayFilesAreReadStrictly) {
  const fs::path work = FreshFolder("replay-files");
  struct TCase {
    const char* What;
    std::string Text;
    const char* Error;  // part of the message; empty: accepted
  };
  const std::string head = "step 3\nseed 1\nwin-frame 900\nlast-frame 990\nhash 0123456789abcdef\n";
  const TCase cases[] = {
      {"a whole file", head + "700 click 400 400\n", ""},
      {"no hash", "step 3\nseed 1\nwin-frame 900\nlast-frame 990\n", "hash"},
      {"a short hash", "step 3\nseed 1\nwin-frame 900\nlast-frame 990\nhash 12ab\n", "hash"},
      {"a step out of range", "step 99\nseed 1\nwin-frame 900\nlast-frame 990\nhash 0123456789abcdef\n", "step"},
      {"the win after the end", "step 3\nseed 1\nwin-frame 995\nlast-frame 990\nhash 0123456789abcdef\n",
       "win-frame"},
      {"a bad script line", head + "700 wiggle 400 400\n", "line"},
  };
  for (const TCase& c : cases) {
    const fs::path file = work / "case.replay";
    std::ofstream(file, std::ios::trunc) << c.Text;
    const TReplay replay = LoadReplay(file);
    if (*c.Error == '\0') {
      EXPECT_TRUE(replay.Error.empty()) << c.What << ": " << replay.Error;
      EXPECT_EQ(replay.Step, 3) << c.What;
      EXPECT_EQ(replay.ScriptLines.size(), 1u) << c.What;
    } else {
      EXPECT_NE(replay.Error.find(c.Error), std::string::npos) << c.What << ": " << replay.Error;
    }
  }
}

}  // namespace
