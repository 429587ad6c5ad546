// The catapult pilot on the real stages: the flight it foresees is the one the game's
// world gives, and every catapult step of the journey is won through its clicks alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KSCatapultRun.h"
#include "KSTestGame.h"
#include "game/KSCatapultAim.h"
#include "game/KSJourney.h"
#include "physics/KSPhysicsBody.h"
#include "physics/KSPhysicsWorld.h"

using namespace ksaim;

namespace {

constexpr std::int64_t kStageFrames = 12000;

std::vector<int> CatapultSteps() {
  std::vector<int> steps;
  for (int step = 1; step < FinalProgress; ++step) {
    if (LevelKind(step) == StepCatapult) steps.push_back(step);
  }
  return steps;
}

}  // namespace

// ---- the foreseen flight

TEST(CatapultAim, FlightFollowsTheWorldsIntegration) {
  // A stone thrown in a world of its own lands where the prediction says, frame for frame.
  for (const float power : {3.0f, 4.3f, 5.6f, 7.5f}) {
    IPhysicsWorld world = TPhysicsWorld::Create(TVector2{0.0f, 0.1f}, 4);
    IPhysicsBody stone = TPhysicsBody::Create(TVector2{20.0f, 20.0f}, 1.0f);
    stone->SetPosition({155.0f, 460.0f});
    stone->SetForce({power, -power});
    world->AddBody(stone);
    TAimField field;
    // A floor far below: the flight ends the frame the stone passes 700.
    int frames = 0;
    while (stone->Position().y <= 700.0f && frames < MaxFlightFrames) {
      world->Step(1.0f);
      ++frames;
    }
    field.LostRight = 1e9f;
    const TAimOutcome out = PredictThrow(field, 155.0f, 460.0f, power, 10.0f);
    EXPECT_EQ(out.End, TAimEnd::Lost) << power;
    EXPECT_EQ(out.Frames, frames) << power;
  }
}

TEST(CatapultAim, FirstTouchDecides) {
  // From the cup at (155, 460): pockets side by side on the ground, a coin over the
  // first, a wall past the last; each power lands somewhere else.
  TAimField field;
  field.Objects = {{350, 524, 52, 20, TAimRole::LosePocket, 0},  {460, 524, 52, 20, TAimRole::WinPocket, 20},
                   {570, 524, 52, 20, TAimRole::WinPocket, 100}, {680, 400, 10, 100, TAimRole::Obstacle, 0},
                   {300, 380, 14, 14, TAimRole::Item, 10}};
  struct TCase {
    float Power;
    TAimEnd End;
    int Pocket;
    int Items;
  };
  for (const TCase& c : {TCase{3.1f, TAimEnd::LosePocket, 0, 0}, TCase{3.7f, TAimEnd::Pocket, 20, 10},
                         TCase{4.4f, TAimEnd::Pocket, 100, 10}, TCase{5.5f, TAimEnd::Bounce, 0, 10},
                         TCase{7.5f, TAimEnd::Lost, 0, 0}}) {
    const TAimOutcome o = PredictThrow(field, 155.0f, 460.0f, c.Power, 10.0f);
    EXPECT_EQ(o.End, c.End) << c.Power;
    EXPECT_EQ(o.PocketPoints, c.Pocket) << c.Power;
    // The coin counts once however many frames the stone spends on it.
    EXPECT_EQ(o.ItemPoints, c.Items) << c.Power;
  }
}

// ---- the real stages

class PilotStages : public ::testing::TestWithParam<int> {};

TEST_P(PilotStages, WinsWithOneStone) {
  // A new profile carries no stones: the stage gives one, and that throw must score
  // (a stone taken on the way gives one more).
  const TKSCatapultRunResult run = PlayCatapultStep(GetParam(), 0, kStageFrames);
  EXPECT_TRUE(run.Won);
  EXPECT_TRUE(run.Booked);
  EXPECT_GE(run.Throws, 1);
  EXPECT_GT(run.Score, 0);
  EXPECT_LT(run.EndFrame, kStageFrames);
}

INSTANTIATE_TEST_SUITE_P(Journey, PilotStages, ::testing::ValuesIn(CatapultSteps()),
                         [](const ::testing::TestParamInfo<int>& step) { return "Step" + std::to_string(step.param); });

TEST(CatapultPilot, EveryThrowOfAStageScores) {
  // With stones to spare, each throw lands in a win pocket: at least 10 a throw, and
  // the stage ends only when the stones are gone or every countable item is taken.
  for (const int step : {2, 44, 97}) {
    const TKSCatapultRunResult run = PlayCatapultStep(step, 4, kStageFrames);
    EXPECT_TRUE(run.Won) << step;
    EXPECT_GE(run.Throws, 1) << step;
    EXPECT_GE(run.Score, 10 * run.Throws) << step;
    EXPECT_TRUE(run.Throws == 4 || run.StonesLeft > 0) << step;
  }
}
