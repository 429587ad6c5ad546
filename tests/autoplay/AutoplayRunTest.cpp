// The autoplayer wins a walking step in the real executable: its look-ahead copies play
// beside it, yet its recorded input is an ordinary mouse script, the same on every run,
// and its standard output holds its one report.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "KSScript.h"
#include "ScenarioSupport.h"
#include "game/KSPilotInput.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStep = 1;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct TPlayed {
  std::string Stdout;
  std::string Script;
};

TPlayed Autoplay(const std::string& name) {
  TGameRun run(FreshFolder(name));
  const fs::path script = run.Dir() / "played.script";
  run.Flags({"--step", std::to_string(kStep), "--autoplay", "--record", script.string()});
  const TChildResult result = run.Run();
  EXPECT_EQ(result.ExitStatus, 0) << result.Stderr;
  return {ReadText(run.Dir() / "stdout.txt"), ReadText(script)};
}

}  // namespace

TEST(AutoplayRun, AWalkingStepIsWonByMouseInputThatIsTheSameEachRun) {
  const TPlayed first = Autoplay("autoplay-run-1");
  const TPlayed second = Autoplay("autoplay-run-2");

  // One report, from the original alone.
  std::istringstream out(first.Stdout);
  std::vector<std::string> reports;
  for (std::string line; std::getline(out, line);) {
    if (line.rfind("autoplay: ", 0) == 0) reports.push_back(line);
  }
  ASSERT_EQ(reports.size(), 1u) << first.Stdout;
  EXPECT_EQ(reports[0].rfind("autoplay: step 1 won win-frame ", 0), 0u) << reports[0];

  // Pointer moves and clicks at a person's pace, in frame order: nothing of the copies'.
  const std::vector<TKSScriptEvent> events = ParseScript(first.Script);
  ASSERT_FALSE(events.empty());
  std::int64_t lastFrame = 0;
  std::int64_t lastDown = -TKSPilotInput::MinClickGap;
  int downs = 0;
  for (const TKSScriptEvent& e : events) {
    EXPECT_GE(e.Frame, lastFrame);
    lastFrame = e.Frame;
    ASSERT_TRUE(e.Action == TKSScriptAction::Move || e.Action == TKSScriptAction::Down ||
                e.Action == TKSScriptAction::Up)
        << FormatScriptEvent(e);
    if (e.Action == TKSScriptAction::Down) {
      EXPECT_GE(e.Frame - lastDown, TKSPilotInput::MinClickGap) << "at frame " << e.Frame;
      lastDown = e.Frame;
      ++downs;
    }
  }
  EXPECT_GT(downs, 10);
  EXPECT_EQ(first.Script, second.Script);
}
