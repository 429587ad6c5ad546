// A headless run paints only the frames it keeps as screenshots; every other frame runs
// its draw pass on a canvas that paints nothing. Both must move the game alike.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ScenarioSupport.h"

namespace fs = std::filesystem;

namespace {

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Into step 1: Go on the ready dialog, OK on the hint, then a walk to the right.
const std::vector<std::string> kIntoTheLevel = {"700 move 400 400", "705 click 400 400", "800 click 400 400",
                                                "860 move 750 450", "862 click 750 450"};
constexpr std::int64_t kLastFrame = 900;

}  // namespace

TEST(HeadlessPaint, UnpaintedFramesMoveTheGameAsPaintedOnes) {
  TGameRun painted(FreshFolder("headless-painted"));
  painted.Flags({"--step", "1", "--paint-every-frame"}).Script(kIntoTheLevel).Frames(kLastFrame).DumpAt(kLastFrame);
  TGameRun sparse(FreshFolder("headless-sparse"));
  sparse.Flags({"--step", "1"}).Script(kIntoTheLevel).Frames(kLastFrame).DumpAt(kLastFrame).ScreenshotAt(
      kLastFrame, "level");
  for (TGameRun* run : {&painted, &sparse}) {
    const TChildResult result = run->Run();
    ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  }
  const auto dump = sparse.Dump(kLastFrame);
  ASSERT_TRUE(dump.has_value());
  ASSERT_NE(dump->Find("GameplayPlayer"), nullptr) << "the run did not reach the level";
  EXPECT_EQ(FileText(painted.Dir() / ("dump-" + std::to_string(kLastFrame) + ".txt")),
            FileText(sparse.Dir() / ("dump-" + std::to_string(kLastFrame) + ".txt")));

  // The one frame kept is painted in full: the level's sky, ground and HUD, not black.
  const TScreenshot shot = LoadScreenshot(sparse.Screenshot("level"));
  ASSERT_TRUE(shot.Valid());
  EXPECT_GT(shot.ColourCount(), 200);
  EXPECT_GT(shot.MeanLuma(0, 0, 800, 600), 40.0);
}
