// The sweep finds the same touching pairs as the all-pairs pass and adds their arbiters
// in the same order, so a world steps to the same bits with either.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

#include "PhysicsScenes.h"

namespace {

using physics_scenes::TScene;
using physics_scenes::TSceneLayout;

// Boxes of mixed sizes dropped turned onto the ground and thrown at each other: pairs
// touch, slide apart, and leave each other's bounding boxes.
TSceneLayout Tumble() {
  TSceneLayout layout = physics_scenes::WithGround("tumble");
  layout.Boxes.push_back({{3.0f, 0.5f}, 0.0f, {6.0f, -4.0f}, {}});  // an immovable shelf
  for (int i = 0; i < 40; ++i) {
    const float f = static_cast<float>(i);
    const TVector2 size{0.4f + 0.1f * static_cast<float>(i % 7), 0.3f + 0.15f * static_cast<float>(i % 5)};
    layout.Boxes.push_back({size, 1.0f + f, {-8.0f + 0.45f * f, -1.0f - 0.7f * static_cast<float>(i % 9)}, {}});
  }
  return layout;
}

struct TPairSearchCase {
  const char* Name;
  std::function<TSceneLayout()> Layout;
  int Iterations;
};

class PhysicsPairSearch : public ::testing::TestWithParam<TPairSearchCase> {};

std::vector<std::uint32_t> Bits(const TScene& scene) {
  std::vector<std::uint32_t> bits;
  for (const IPhysicsBody& b : scene.Bodies) {
    for (float v : {b->Position().x, b->Position().y, b->Rotation(), b->Velocity().x, b->Velocity().y,
                    b->AngularVelocity()}) {
      bits.push_back(std::bit_cast<std::uint32_t>(v));
    }
  }
  return bits;
}

// The solving order: each arbiter's two body serials, in table order.
std::vector<std::uint32_t> SolveOrder(const TScene& scene) {
  std::vector<std::uint32_t> order;
  scene.World->Arbiters()->ForEach([&order](const TPhysicsArbiter& a) {
    order.push_back(a.Body1()->AddressKey());
    order.push_back(a.Body2()->AddressKey());
  });
  return order;
}

TEST_P(PhysicsPairSearch, SweepStepsToTheBitsOfTheAllPairsPass) {
  constexpr int Steps = 1000;
  const TPairSearchCase& c = GetParam();
  TScene swept = physics_scenes::Build(c.Layout(), c.Iterations, TPairSearch::Sweep);
  TScene allPairs = physics_scenes::Build(c.Layout(), c.Iterations, TPairSearch::AllPairs);
  if (std::string(c.Name) == "tumble") {
    for (std::size_t i = 2; i < swept.Bodies.size(); ++i) {
      const float f = static_cast<float>(i);
      for (TScene* s : {&swept, &allPairs}) {
        s->Bodies[i]->SetRotation(0.3f * f);
        s->Bodies[i]->SetVelocity({(i % 2 == 0 ? 1.5f : -1.5f) * (1.0f + 0.1f * f), -0.5f});
        s->Bodies[i]->SetAngularVelocity(0.01f * f);
      }
    }
  }
  int largestTable = 0;
  int removals = 0;
  for (int step = 1; step <= Steps; ++step) {
    const int before = allPairs.World->Arbiters()->Count();
    swept.World->Step(GameStepDelta);
    allPairs.World->Step(GameStepDelta);
    largestTable = std::max(largestTable, allPairs.World->Arbiters()->Count());
    if (allPairs.World->Arbiters()->Count() < before) ++removals;
    ASSERT_EQ(swept.World->Arbiters()->Count(), allPairs.World->Arbiters()->Count()) << "step " << step;
    ASSERT_EQ(Bits(swept), Bits(allPairs)) << "step " << step;
    if (step % 100 == 0) {
      ASSERT_EQ(SolveOrder(swept), SolveOrder(allPairs)) << "step " << step;
    }
  }
  // The scene must have exercised the table, or the comparison says little.
  if (!swept.Layout.Joints.empty()) return;
  EXPECT_GT(largestTable, 0);
  if (std::string(c.Name) == "tumble") {
    EXPECT_GT(removals, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BenchScenes, PhysicsPairSearch,
                         ::testing::Values(TPairSearchCase{"stack", physics_scenes::Stack, GameIterations},
                                           TPairSearchCase{"pyramid", physics_scenes::Pyramid, GameIterations},
                                           TPairSearchCase{"pyramid10", physics_scenes::Pyramid, 10},
                                           TPairSearchCase{"chain", physics_scenes::Chain, GameIterations},
                                           TPairSearchCase{"tumble", Tumble, GameIterations}),
                         [](const ::testing::TestParamInfo<TPairSearchCase>& param) { return std::string(param.param.Name); });

// A body whose place is not finite meets every other body in the sweep, as it would be
// tested against all of them.
TEST(PhysicsPairSearchBounds, NonFiniteBodiesMeetEveryone) {
  TScene swept = physics_scenes::Build(physics_scenes::Stack(), GameIterations, TPairSearch::Sweep);
  TScene allPairs = physics_scenes::Build(physics_scenes::Stack(), GameIterations, TPairSearch::AllPairs);
  for (TScene* s : {&swept, &allPairs}) s->Bodies[3]->SetPosition({std::nanf(""), 0.0f});
  for (int step = 0; step < 3; ++step) {
    swept.World->Step(GameStepDelta);
    allPairs.World->Step(GameStepDelta);
    EXPECT_EQ(swept.World->Arbiters()->Count(), allPairs.World->Arbiters()->Count());
    EXPECT_EQ(SolveOrder(swept), SolveOrder(allPairs));
  }
}

}  // namespace
