// Every step of the journey loads and starts in the real game: through the map into the
// step, the ready dialog over its scene, Go, and the step runs with nothing reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>

#include "game/KSJourney.h"
#include "ScenarioSupport.h"

namespace {

// The ready dialog stands over the loaded step by this frame; Go and a hint's OK sit at
// the screen's centre below the text.
constexpr std::int64_t kReadyFrame = 700;
constexpr std::int64_t kRunningFrame = 860;
constexpr std::int64_t kLastFrame = 870;
const std::vector<std::string> kGoAndOk = {"700 move 400 400", "705 click 400 400", "800 click 400 400"};

struct TStepRange {
  int First;
  int Last;
};

std::string RangeName(const testing::TestParamInfo<TStepRange>& info) {
  return "Steps" + std::to_string(info.param.First) + "to" + std::to_string(info.param.Last);
}

const char* SceneOf(TKSStepKind kind) { return kind == StepCatapult ? "GameBonus" : "GamePlay"; }

// What shows that the step runs: the hero, or the catapult of a stage.
const char* ActorOf(TKSStepKind kind) { return kind == StepCatapult ? "GameBonus_catapult" : "GameplayPlayer"; }

void PrintTo(const TStepRange& range, std::ostream* out) { *out << range.First << ".." << range.Last; }

// How far the camera moved the world on the screen between two dumps: the shift most of
// the level's objects (ground, decorations) share.
float CameraShiftY(const TEngineDump& from, const TEngineDump& to) {
  std::map<long, int> votes;
  for (const TDumpSprite& s : to.Sprites) {
    if (s.Class != "TBox") continue;
    if (const TDumpSprite* was = from.Find(s.Name)) ++votes[std::lround((s.Y - was->Y) * 10.0f)];
  }
  const auto most = std::max_element(votes.begin(), votes.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return most == votes.end() ? 0.0f : static_cast<float>(most->first) / 10.0f;
}

class EveryStep : public testing::TestWithParam<TStepRange> {};

}  // namespace

TEST_P(EveryStep, LoadsStartsAndRunsWithoutAComplaint) {
  for (int step = GetParam().First; step <= GetParam().Last; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const TKSStepKind kind = LevelKind(step);
    TGameRun run(FreshFolder("every-step-" + std::to_string(step)));
    run.Flags({"--step", std::to_string(step)})
        .Script(kGoAndOk)
        .Frames(kLastFrame)
        .DumpAt(kReadyFrame)
        .DumpAt(kRunningFrame - 10)
        .DumpAt(kRunningFrame);
    const TChildResult result = run.Run();
    EXPECT_EQ(result.ExitStatus, 0);
    // A level that cannot be built says why on standard error and sends the player back
    // to the map: nothing may be said at all.
    EXPECT_EQ(result.Stderr, "");

    const auto ready = run.Dump(kReadyFrame);
    ASSERT_TRUE(ready.has_value());
    EXPECT_TRUE(ready->Shown("GuiGameplayReady_GameplayReadyButton"));
    EXPECT_NE(ready->Find(SceneOf(kind)), nullptr);
    EXPECT_EQ(ready->Find("GameProgress"), nullptr);

    const auto before = run.Dump(kRunningFrame - 10);
    const auto running = run.Dump(kRunningFrame);
    ASSERT_TRUE(before.has_value() && running.has_value());
    EXPECT_FALSE(running->Paused);
    EXPECT_EQ(running->Find("GuiGameplayReady"), nullptr);
    EXPECT_NE(running->Find(SceneOf(kind)), nullptr);
    const TDumpSprite* actor = running->Find(ActorOf(kind));
    ASSERT_NE(actor, nullptr);
    EXPECT_TRUE(actor->Visible);
    if (kind != StepCatapult) {
      // The hero has landed at the start and stands on the ground there.
      const TDumpSprite* earlier = before->Find(ActorOf(kind));
      ASSERT_NE(earlier, nullptr);
      EXPECT_NEAR(actor->Y - earlier->Y, CameraShiftY(*before, *running), 0.5f) << "the hero is still falling";
      EXPECT_GT(actor->Y, 0.0f);
      EXPECT_LT(actor->Y, 600.0f);
    }
  }
}

// Seven steps a group, the way the journey's continents are cut, so each group runs in
// about half a minute and the groups run side by side.
INSTANTIATE_TEST_SUITE_P(Journey, EveryStep,
                         testing::Values(TStepRange{1, 7}, TStepRange{8, 14}, TStepRange{15, 21},
                                         TStepRange{22, 28}, TStepRange{29, 35}, TStepRange{36, 42},
                                         TStepRange{43, 49}, TStepRange{50, 56}, TStepRange{57, 63},
                                         TStepRange{64, 70}, TStepRange{71, 77}, TStepRange{78, 84},
                                         TStepRange{85, 91}, TStepRange{92, 98}),
                         RangeName);
