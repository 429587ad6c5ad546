/*
 * Drives small physics worlds through fixed time steps and checks what is left: resting contacts,
 * body positions, object lifetimes and repeatability. The parameterised fixture rests one box on a
 * floor and runs its tests with both creation orders, because that order decides which way the
 * contact normal points. Its tests step the world first, then read the pair's arbiter, since an
 * arbiter is there only while the two bodies touch. The plain tests build their own worlds for
 * stacking, identical reruns, clearing and immovable pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "PhysicsTestScene.h"

using namespace physics_test;

namespace {

struct PhysicsRestingBox : ::testing::TestWithParam<bool> {
  // The parameter: the floor is added first (and so orders lower) or second.
  void SetUp() override {
    world = TPhysicsWorld::Create(GameGravity, GameIterations);
    // AddFloor and AddBox each create a body and add it at once, so the place of this call sets
    // both the creation order and the list order. The box's lower edge starts at -20 + 18 = -2,
    // two pixels above the floor.
    if (GetParam()) floor = AddFloor(*world);
    box = AddBox(*world, {3.0f, -20.0f});
    if (!GetParam()) floor = AddFloor(*world);
  }
  // Asks with the floor first under both parameters, so the tests rely on Find giving the same
  // arbiter whichever body orders lower.
  IPhysicsArbiter Arbiter() const { return world->Arbiters()->Find(floor, box); }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) world->Step(GameStepDelta);
  }

  IPhysicsWorld world;
  IPhysicsBody floor;
  IPhysicsBody box;
};

// Contact keys in contact order, so comparing two results also catches contacts that merely
// swapped places.
std::vector<std::uint32_t> FeatureKeys(const TPhysicsArbiter& arbiter) {
  std::vector<std::uint32_t> keys;
  for (int i = 0; i < arbiter.NumContacts(); ++i) keys.push_back(arbiter.Contacts()[static_cast<std::size_t>(i)].Feature.Value());
  return keys;
}

}  // namespace

TEST_P(PhysicsRestingBox, SettlesNearTheSlopWithStableFeaturesAndCarriedImpulses) {
  Run(100);
  const IPhysicsArbiter arbiter = Arbiter();
  ASSERT_NE(arbiter, nullptr);
  ASSERT_EQ(arbiter->NumContacts(), 2);
  const std::vector<std::uint32_t> keys = FeatureKeys(*arbiter);
  // The normal points from the lower-ordered body to the other. With y down, floor to box is up
  // (-1) and box to floor is down (+1).
  const float normalY = GetParam() ? -1.0f : 1.0f;
  for (int step = 0; step < 200; ++step) {
    Run(1);
    // Comparing pointers is sound because the local handle keeps the first arbiter alive, so a
    // replacement could not reuse its address.
    ASSERT_EQ(Arbiter(), arbiter) << "the pair's arbiter was replaced at step " << step;
    ASSERT_EQ(FeatureKeys(*arbiter), keys) << "step " << step;
    float totalPn = 0.0f;
    for (const TContact& c : arbiter->Contacts()) {
      // The box may rest turned by a hair (see the rotation below): within the slop
      // nothing pushes it flat.
      EXPECT_NEAR(c.Normal.x, 0.0f, 1e-4f);
      EXPECT_NEAR(c.Normal.y, normalY, 1e-6f);
      // Within the slop the solver holds the box where it came to rest.
      EXPECT_LE(c.Separation, 0.0f);
      EXPECT_GE(c.Separation, -AllowedPenetration - 0.002f);
      totalPn += c.Pn;
    }
    // The contacts carry the weight: m * g per step, shared by both corners.
    EXPECT_NEAR(totalPn, 0.1f, 1e-3f);
    EXPECT_NEAR(arbiter->Contacts()[0].Pn, arbiter->Contacts()[1].Pn, 1e-3f);
    EXPECT_LT(std::fabs(box->Velocity().y), 1e-3f);
  }
  // Half the box's height is 18, so this sum is the y of its lower edge: 0 touches the floor's
  // surface and a positive value is the depth sunk into it.
  EXPECT_GE(box->Position().y + 18.0f, 0.0f) << "penetration";
  EXPECT_LE(box->Position().y + 18.0f, AllowedPenetration + 0.002f) << "penetration";
  EXPECT_NEAR(box->Position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(box->Rotation(), 0.0f, 1e-4f);
}

TEST_P(PhysicsRestingBox, TurnedBoxGetsNewFeaturesInTheSameArbiter) {
  Run(100);
  const IPhysicsArbiter arbiter = Arbiter();
  ASSERT_NE(arbiter, nullptr);
  const std::vector<std::uint32_t> before = FeatureKeys(*arbiter);
  // A half turn puts the opposite edge of the square on the floor. (After a quarter turn
  // one corner would still be the same one, and would rightly keep its key.)
  box->SetRotation(3.1415927f);
  Run(1);
  // The turned square covers the same area, so contact is unbroken and the arbiter must survive
  // with only its keys changed.
  ASSERT_EQ(Arbiter(), arbiter);
  const std::vector<std::uint32_t> after = FeatureKeys(*arbiter);
  ASSERT_EQ(after.size(), 2u);
  for (std::uint32_t key : after) {
    EXPECT_EQ(std::find(before.begin(), before.end(), key), before.end()) << std::hex << key;
  }
}

TEST_P(PhysicsRestingBox, SeparatedPairLeavesTheTableInTheSameStep) {
  Run(50);
  ASSERT_EQ(world->Arbiters()->Count(), 1);
  // A weak handle, so that the test does not itself keep the arbiter alive and expiry shows that
  // the world let go of it.
  const std::weak_ptr<TPhysicsArbiter> arbiter = Arbiter();
  // Subtracting y lifts the box. One step of gravity closes only about 0.1 of the 5 pixels, so the
  // pair is still apart when the step ends.
  box->SetPosition(box->Position() - TVector2(0.0f, 5.0f));
  Run(1);
  EXPECT_EQ(world->Arbiters()->Count(), 0);
  EXPECT_TRUE(arbiter.expired());
  // Falling back, the pair starts afresh.
  Run(60);
  // Gaining about 0.1 in speed per step, the box needs roughly ten steps to fall 5 pixels, so 60
  // are ample.
  ASSERT_NE(Arbiter(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(PhysicsFloorOrder, PhysicsRestingBox, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? std::string("FloorFirst") : std::string("BoxFirst");
                         });

TEST(PhysicsWorld, StackOfThreeBoxesComesToRest) {
  const IPhysicsWorld world = TPhysicsWorld::Create(GameGravity, GameIterations);
  AddFloor(*world);
  std::vector<IPhysicsBody> boxes;
  const float xs[3] = {0.4f, -0.3f, 0.2f};
  // Boxes 36 high at a spacing of 37 start one pixel apart, the lowest half a pixel above the
  // floor.
  for (int i = 0; i < 3; ++i) boxes.push_back(AddBox(*world, {xs[i], -18.5f - 37.0f * static_cast<float>(i)}));
  for (int i = 0; i < 600; ++i) world->Step(GameStepDelta);
  // One arbiter for the floor and the lowest box, and one for each of the two box pairs above.
  EXPECT_EQ(world->Arbiters()->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const TPhysicsBody& b = *boxes[static_cast<std::size_t>(i)];
    EXPECT_LT(Length(b.Velocity()), 1e-3f) << "box " << i;
    EXPECT_LT(std::fabs(b.AngularVelocity()), 1e-4f) << "box " << i;
    // Landing may shift a box sideways a little, but the stack stays upright.
    EXPECT_NEAR(b.Position().x, xs[i], 3.6f) << "box " << i;
    // Each contact below the box may sink by up to the slop.
    EXPECT_NEAR(b.Position().y, -18.0f - 36.0f * static_cast<float>(i),
                0.1f + AllowedPenetration * static_cast<float>(i + 1))
        << "box " << i;
    EXPECT_NEAR(b.Rotation(), 0.0f, 1e-3f) << "box " << i;
  }
}

TEST(PhysicsWorld, IdenticalRunsGiveIdenticalBits) {
  auto run = [] {
    const IPhysicsWorld world = TPhysicsWorld::Create(GameGravity, GameIterations);
    AddFloor(*world);
    for (int row = 0; row < 5; ++row) {
      for (int i = 0; i < 5 - row; ++i) {
        // The 40 pixel spacing leaves 4 between neighbours, and the shift of 18 per row sets a box
        // across two below it.
        const IPhysicsBody box = AddBox(*world, {-80.0f + 18.0f * static_cast<float>(row) + 40.0f * static_cast<float>(i),
                                                 -20.0f - 50.0f * static_cast<float>(row)});
        box->SetRotation(0.01f * static_cast<float>(i - row));
      }
    }
    for (int i = 0; i < 300; ++i) world->Step(GameStepDelta);
    std::vector<float> state;
    for (const IPhysicsBody& b : world->Bodies()->Items()) {
      state.insert(state.end(), {b->Position().x, b->Position().y, b->Rotation(), b->Velocity().x});
    }
    return state;
  };
  const std::vector<float> first = run();
  const std::vector<float> second = run();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Comparing bits is stricter than comparing floats: it tells 0.0 from -0.0, and a NaN matches
    // only the same NaN.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(first[i]), std::bit_cast<std::uint32_t>(second[i])) << i;
  }
}

TEST(PhysicsWorld, ClearEmptiesEverythingAndReleasesIt) {
  const IPhysicsWorld world = TPhysicsWorld::Create(GameGravity, GameIterations);
  std::weak_ptr<TPhysicsBody> body;
  std::weak_ptr<TPhysicsJoint> joint;
  std::weak_ptr<TPhysicsArbiter> arbiter;
  {
    const IPhysicsBody floor = AddFloor(*world);
    const IPhysicsBody box = AddBox(*world, {0.0f, -18.0f});
    const IPhysicsBody other = AddBox(*world, {100.0f, -18.0f});
    world->AddJoint(TPhysicsJoint::Create(box, other, {50.0f, -18.0f}));
    world->Step(GameStepDelta);
    // The floor touches both boxes, while the boxes, 100 pixels apart, do not touch each other.
    ASSERT_EQ(world->Arbiters()->Count(), 2);
    body = box;
    joint = world->Joints()->Get(0);
    arbiter = world->Arbiters()->Find(floor, box);
  }
  // The handles local to the block above are gone by now, so the world holds the last references
  // and the weak handles expire only if Clear drops them all.
  world->Clear();
  EXPECT_EQ(world->Bodies()->Count(), 0);
  EXPECT_EQ(world->Joints()->Count(), 0);
  EXPECT_EQ(world->Arbiters()->Count(), 0);
  EXPECT_TRUE(body.expired());
  EXPECT_TRUE(joint.expired());
  EXPECT_TRUE(arbiter.expired());
  EXPECT_EQ(world->Active(), 1);
  world->Step(GameStepDelta);  // an empty world steps
}

TEST(PhysicsWorld, PairsOfImmovableBodiesAreNeverTested) {
  const IPhysicsWorld world = TPhysicsWorld::Create(GameGravity, GameIterations);
  AddFloor(*world);
  const IPhysicsBody wall = TPhysicsBody::CreateStatic({20.0f, 200.0f});
  world->AddBody(wall);  // overlaps the floor
  world->Step(GameStepDelta);
  // The overlap gives the zero its meaning: bodies standing apart would have no arbiter whatever
  // their mass.
  EXPECT_EQ(world->Arbiters()->Count(), 0);
}
