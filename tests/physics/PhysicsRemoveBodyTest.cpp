// Taking one body out of a world: it stops touching, pulling and moving, and the rest of
// the world steps as if it had never been there.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "PhysicsTestScene.h"

using namespace physics_test;

namespace {

constexpr int SettleSteps = 100;

struct PhysicsRemoveBody : ::testing::TestWithParam<TPairSearch> {
  IPhysicsWorld NewWorld() const {
    IPhysicsWorld world = TPhysicsWorld::Create(GameGravity, GameIterations);
    world->SetPairSearch(GetParam());
    return world;
  }
};

void StepTimes(TPhysicsWorld& world, int steps) {
  for (int i = 0; i < steps; ++i) world.Step(GameStepDelta);
}

std::vector<std::uint32_t> Bits(const std::vector<IPhysicsBody>& bodies) {
  std::vector<std::uint32_t> bits;
  for (const IPhysicsBody& b : bodies) {
    for (float v : {b->Position().x, b->Position().y, b->Rotation(), b->Velocity().x, b->Velocity().y,
                    b->AngularVelocity()}) {
      bits.push_back(std::bit_cast<std::uint32_t>(v));
    }
  }
  return bits;
}

}  // namespace

TEST_P(PhysicsRemoveBody, BoxFallsThroughARemovedFloorThatStaysListedAndStill) {
  const IPhysicsWorld world = NewWorld();
  const IPhysicsBody floor = AddFloor(*world);
  const IPhysicsBody box = AddBox(*world, {0.0f, -20.0f});
  StepTimes(*world, SettleSteps);
  ASSERT_NE(world->Arbiters()->Find(floor, box), nullptr);
  const float restingY = box->Position().y;
  ASSERT_LT(restingY, 0.0f);

  world->RemoveBody(0);
  EXPECT_EQ(world->Arbiters()->Count(), 0);
  world->RemoveBody(0);  // a second time changes nothing
  EXPECT_THROW(world->RemoveBody(2), std::out_of_range);
  EXPECT_THROW(world->RemoveBody(-1), std::out_of_range);

  StepTimes(*world, SettleSteps);
  EXPECT_GT(box->Position().y, 100.0f) << "the box still stands on the removed floor";
  EXPECT_EQ(world->Arbiters()->Count(), 0);
  ASSERT_EQ(world->Bodies()->Count(), 2);
  EXPECT_EQ(world->Bodies()->Get(0), floor);
  EXPECT_EQ(world->Bodies()->Get(1), box);
  EXPECT_TRUE(floor->Removed());
  EXPECT_FALSE(box->Removed());
}

TEST_P(PhysicsRemoveBody, OtherBodiesStepToTheBitsOfAWorldThatNeverHadIt) {
  // A stack, a box falling onto the place of a movable coin, and the coin itself added
  // last, so that the others keep the serials (and so the solving order) of a world
  // without it. The coin rests on the floor until it is taken out before the box arrives.
  constexpr int RemoveAt = 40;
  constexpr int TotalSteps = 400;
  const TVector2 coinPlace{300.0f, -10.0f};
  auto build = [&](bool withCoin, IPhysicsBody* coin) {
    IPhysicsWorld world = NewWorld();
    AddFloor(*world);
    for (int i = 0; i < 3; ++i) AddBox(*world, {-100.0f, -20.0f - 40.0f * static_cast<float>(i)});
    AddBox(*world, {coinPlace.x, -400.0f});
    if (withCoin) *coin = AddBox(*world, coinPlace, {20.0f, 20.0f});
    return world;
  };
  IPhysicsBody coin;
  const IPhysicsWorld with = build(true, &coin);
  const IPhysicsWorld without = build(false, nullptr);

  StepTimes(*with, RemoveAt);
  ASSERT_NE(with->Arbiters()->Find(with->Bodies()->Get(0), coin), nullptr);
  const TVector2 coinAtRemoval = coin->Position();
  with->RemoveBody(with->Bodies()->Count() - 1);
  StepTimes(*with, TotalSteps - RemoveAt);
  StepTimes(*without, TotalSteps);

  std::vector<IPhysicsBody> others = with->Bodies()->Items();
  others.pop_back();
  EXPECT_EQ(Bits(others), Bits(without->Bodies()->Items()));
  EXPECT_EQ(with->Arbiters()->Count(), without->Arbiters()->Count());
  // The falling box went down to the floor (its centre half a box above it), through
  // where the coin was: on the coin it would stand 20 pixels higher.
  EXPECT_NEAR(others.back()->Position().y, -18.0f, 1.0f);
  EXPECT_EQ(coin->Position().x, coinAtRemoval.x);
  EXPECT_EQ(coin->Position().y, coinAtRemoval.y);
}

TEST_P(PhysicsRemoveBody, JointToARemovedBodyHoldsNothing) {
  const IPhysicsWorld world = NewWorld();
  const IPhysicsBody hook = TPhysicsBody::CreateStatic({10.0f, 10.0f});
  hook->SetPosition({0.0f, -200.0f});
  world->AddBody(hook);
  const IPhysicsBody weight = AddBox(*world, {0.0f, -150.0f}, {20.0f, 20.0f});
  world->AddJoint(TPhysicsJoint::Create(hook, weight, hook->Position()));
  StepTimes(*world, SettleSteps);
  const float hangingY = weight->Position().y;
  ASSERT_LT(hangingY, -140.0f) << "the joint should hold the weight below its hook";

  world->RemoveBody(0);
  const TVector2 velocity = weight->Velocity();
  StepTimes(*world, 1);
  // Free fall: gravity alone changes the velocity.
  EXPECT_FLOAT_EQ(weight->Velocity().y, velocity.y + GameGravity.y * GameStepDelta);
  StepTimes(*world, SettleSteps);
  EXPECT_GT(weight->Position().y, hangingY + 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Searches, PhysicsRemoveBody, ::testing::Values(TPairSearch::Sweep, TPairSearch::AllPairs),
                         [](const ::testing::TestParamInfo<TPairSearch>& search) {
                           return search.param == TPairSearch::Sweep ? std::string("Sweep") : std::string("AllPairs");
                         });
