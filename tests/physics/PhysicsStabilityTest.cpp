// At the game's iteration count, crates at rest stay at rest: the bench's stack and
// pyramid stand for 10,000 steps and the chain's pivots stay within a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsScenes.h"
#include "PhysicsTestScene.h"

namespace {

using physics_scenes::TScene;
using physics_scenes::TSceneLayout;
using physics_scenes::Unit;

constexpr int Steps = 10000;
// The scenes are built a little apart and drop into place first.
constexpr int SettleSteps = 300;
constexpr float LargestSag = 0.5f * Unit;
constexpr float LargestTilt = 0.1f;
constexpr float LargestPivotGap = 1.0f;

struct TStabilityCase {
  const char* Name;
  std::function<TSceneLayout()> Layout;
};

class PhysicsStability : public ::testing::TestWithParam<TStabilityCase> {};

TEST_P(PhysicsStability, HoldsForTenThousandStepsAtTheGamesIterations) {
  TScene scene = physics_scenes::Build(GetParam().Layout(), GameIterations);
  float largestGap = 0.0f;
  for (int step = 1; step <= Steps; ++step) {
    scene.World->Step(GameStepDelta);
    if (step <= SettleSteps) continue;
    if (scene.Layout.Stands) {
      for (std::size_t i = 1; i < scene.Bodies.size(); ++i) {
        const TPhysicsBody& b = *scene.Bodies[i];
        const TVector2 rest = Unit * scene.Layout.Boxes[i].RestPlace;
        ASSERT_LT(std::fabs(b.Position().y - rest.y), LargestSag) << "box " << i << " fell at step " << step;
        ASSERT_LT(physics_scenes::Tilt(b.Rotation()), LargestTilt)
            << "box " << i << " tipped at step " << step;
      }
    }
    for (const IPhysicsJoint& joint : scene.World->Joints()->Items()) {
      largestGap = std::max(largestGap, physics_test::AnchorGap(*joint));
    }
    ASSERT_LE(largestGap, LargestPivotGap) << "step " << step;
  }
  // At rest means at rest: nothing is still sliding or swinging at the end.
  for (std::size_t i = 1; i < scene.Bodies.size(); ++i) {
    EXPECT_LT(physics_test::Length(scene.Bodies[i]->Velocity()), 0.05f) << "box " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(BenchScenes, PhysicsStability,
                         ::testing::Values(TStabilityCase{"stack", physics_scenes::Stack},
                                           TStabilityCase{"pyramid", physics_scenes::Pyramid},
                                           TStabilityCase{"chain", physics_scenes::Chain}),
                         [](const ::testing::TestParamInfo<TStabilityCase>& param) {
                           return std::string(param.param.Name);
                         });

}  // namespace
