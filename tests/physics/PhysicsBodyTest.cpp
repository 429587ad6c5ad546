/*
 * Checks physics bodies from creation to motion: the values derived from size and mass, the input
 * that is refused, and what a world step does with force and velocity. Creation tests read a body
 * on its own, while motion tests place it in a world, where Step uses up the force and torque set
 * before it. The last tests cover the body list, which hands out the serials that order bodies and
 * lets a body go again on Clear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "PhysicsTestScene.h"

using namespace physics_test;

TEST(PhysicsBody, MovableBodyDerivesInverseMassAndInertia) {
  const IPhysicsBody body = TPhysicsBody::Create({3.0f, 4.0f}, 2.0f);
  EXPECT_FALSE(body->IsStatic());
  EXPECT_FLOAT_EQ(body->InvMass(), 0.5f);
  // Mass x (width² + height²) / 12: sides 3 and 4 give 25, so the inertia is 50 / 12.
  EXPECT_FLOAT_EQ(body->Inertia(), 2.0f * 25.0f / 12.0f);
  EXPECT_FLOAT_EQ(body->InvInertia(), 12.0f / 50.0f);
  EXPECT_FLOAT_EQ(body->Friction(), 0.2f);
  EXPECT_EQ(body->Position(), TVector2(0.0f, 0.0f));
  EXPECT_EQ(body->Force(), TVector2(0.0f, 0.0f));
}

TEST(PhysicsBody, MaxMassAndCreateStaticAreImmovable) {
  // A huge mass passed to Create has the same result as CreateStatic. Zero size is accepted here,
  // though a movable body may not have it.
  for (const IPhysicsBody& body : {TPhysicsBody::Create({10.0f, 10.0f}, 3.4e38f),
                                   TPhysicsBody::CreateStatic({10.0f, 10.0f}),
                                   TPhysicsBody::CreateStatic({0.0f, 0.0f})}) {
    EXPECT_TRUE(body->IsStatic());
    // Exactly 0, so that an impulse multiplied by the inverse mass or inertia changes nothing.
    EXPECT_EQ(body->InvMass(), 0.0f);
    EXPECT_EQ(body->InvInertia(), 0.0f);
    EXPECT_EQ(body->Mass(), MaxMass);
    EXPECT_EQ(body->Inertia(), MaxMass);
  }
}

struct TRefusedBody {
  const char* name;
  TVector2 size;
  float mass;
  // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes.
  friend void PrintTo(const TRefusedBody& c, std::ostream* os) { *os << c.name; }
};

class PhysicsBodyRefused : public ::testing::TestWithParam<TRefusedBody> {};

TEST_P(PhysicsBodyRefused, CreateThrowsInvalidArgument) {
  const TRefusedBody& c = GetParam();
  EXPECT_THROW(TPhysicsBody::Create(c.size, c.mass), std::invalid_argument) << c.name;
}

// NaN needs its own case because every ordered comparison with it is false, so a plain "mass <= 0"
// test would let it pass. In the last case size and mass are finite, but 1e20 squared is 1e40,
// beyond the float range. The names become test name suffixes, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    PhysicsMovable, PhysicsBodyRefused,
    ::testing::Values(TRefusedBody{"ZeroMass", {10.0f, 10.0f}, 0.0f},
                      TRefusedBody{"NegativeMass", {10.0f, 10.0f}, -1.0f},
                      TRefusedBody{"NaNMass", {10.0f, 10.0f}, std::numeric_limits<float>::quiet_NaN()},
                      TRefusedBody{"ZeroWidth", {0.0f, 10.0f}, 1.0f},
                      TRefusedBody{"ZeroHeight", {10.0f, 0.0f}, 1.0f},
                      TRefusedBody{"NegativeWidth", {-1.0f, 10.0f}, 1.0f},
                      TRefusedBody{"InfiniteSize", {std::numeric_limits<float>::infinity(), 10.0f}, 1.0f},
                      TRefusedBody{"InertiaOverflows", {1e20f, 1e20f}, 1e10f}),
    [](const ::testing::TestParamInfo<TRefusedBody>& param) { return std::string(param.param.name); });

TEST(PhysicsBody, RefusalNamesTheProblem) {
  // Caught by hand because EXPECT_THROW checks the type but not the message.
  try {
    TPhysicsBody::Create({10.0f, 10.0f}, 0.0f);
    FAIL() << "a movable body of mass 0 was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("mass"), std::string::npos) << e.what();
  }
  EXPECT_THROW(TPhysicsBody::CreateStatic({-5.0f, 10.0f}), std::invalid_argument);
}

TEST(PhysicsBody, ForceActsForExactlyOneStep) {
  const IPhysicsWorld world = TPhysicsWorld::Create({0.0f, 0.0f}, 4);
  const IPhysicsBody body = AddBox(*world, {0.0f, 0.0f}, {10.0f, 10.0f}, 2.0f);
  body->SetForce({1.0f, 0.0f});
  // Adds to the force already set: (1, 0) + (1, -2) = (2, -2), which at mass 2 over one time unit
  // gives the velocity (1, -1).
  body->AddForce({1.0f, -2.0f});
  body->SetTorque(3.0f);
  world->Step(1.0f);
  EXPECT_FLOAT_EQ(body->Velocity().x, 1.0f);
  EXPECT_FLOAT_EQ(body->Velocity().y, -1.0f);
  EXPECT_FLOAT_EQ(body->AngularVelocity(), 3.0f * body->InvInertia());
  EXPECT_EQ(body->Force(), TVector2(0.0f, 0.0f));
  EXPECT_EQ(body->Torque(), 0.0f);
  const TVector2 velocity = body->Velocity();
  const float spin = body->AngularVelocity();
  // Gravity is zero and nothing touches the box, so any change in this second step could only come
  // from leftover force or torque.
  world->Step(1.0f);
  EXPECT_EQ(body->Velocity(), velocity);
  EXPECT_EQ(body->AngularVelocity(), spin);
}

TEST(PhysicsBody, ImmovableBodyMovesByItsOwnVelocityOnly) {
  const IPhysicsWorld world = TPhysicsWorld::Create(GameGravity, GameIterations);
  const IPhysicsBody platform = TPhysicsBody::CreateStatic({200.0f, 20.0f});
  world->AddBody(platform);
  platform->SetVelocity({1.5f, 0.0f});
  platform->SetAngularVelocity(0.0f);
  platform->SetForce({100.0f, 100.0f});
  // A box standing on it pushes down every step.
  const IPhysicsBody box = AddBox(*world, {0.0f, -28.0f});
  for (int i = 0; i < 20; ++i) world->Step(1.0f);
  EXPECT_EQ(platform->Velocity(), TVector2(1.5f, 0.0f));
  // 20 steps at 1.5 each; the force of 100 adds nothing, yet it is cleared like that of a movable
  // body.
  EXPECT_FLOAT_EQ(platform->Position().x, 30.0f);
  EXPECT_EQ(platform->Position().y, 0.0f);
  EXPECT_EQ(platform->Rotation(), 0.0f);
  EXPECT_EQ(platform->Force(), TVector2(0.0f, 0.0f));
  // Proves that the box really was in contact, without which the platform would have had nothing
  // to resist.
  EXPECT_GT(world->Arbiters()->Count(), 0);
}

TEST(PhysicsBody, StepZeroChangesVelocitiesButNoPositions) {
  const IPhysicsWorld world = TPhysicsWorld::Create(GameGravity, GameIterations);
  const IPhysicsBody floor = AddFloor(*world);
  // Sunk 5 pixels into the floor and moving down into it.
  const IPhysicsBody box = AddBox(*world, {0.0f, -13.0f});
  box->SetVelocity({0.0f, 2.0f});
  box->SetForce({0.0f, 50.0f});
  world->Step(0.0f);
  EXPECT_EQ(box->Position(), TVector2(0.0f, -13.0f));
  EXPECT_EQ(box->Rotation(), 0.0f);
  // Contacts are solved even when the time step is 0, so the downward speed of 2 is taken away
  // while the position stays.
  EXPECT_LT(box->Velocity().y, 0.1f) << "the contact impulse did not stop the box";
  // No time step, so no position correction.
  EXPECT_EQ(box->BiasVelocity(), TVector2(0.0f, 0.0f));
  EXPECT_EQ(box->Force(), TVector2(0.0f, 0.0f));
}

TEST(PhysicsBody, BodyListGetChecksTheIndex) {
  TPhysicsBodyList list;
  const IPhysicsBody body = TPhysicsBody::Create({1.0f, 1.0f}, 1.0f);
  EXPECT_EQ(list.Add(body), 0);
  EXPECT_EQ(list.Get(0), body);
  EXPECT_THROW(list.Get(1), std::out_of_range);
  EXPECT_THROW(list.Get(-1), std::out_of_range);
}

TEST(PhysicsBody, ABodyIsInOneListAtATime) {
  TPhysicsBodyList list;
  const IPhysicsBody body = TPhysicsBody::Create({1.0f, 1.0f}, 1.0f);
  list.Add(body);
  // The refused second Add must leave the list as it was, with one entry.
  EXPECT_THROW(list.Add(body), std::invalid_argument);
  EXPECT_EQ(list.Count(), 1);
  list.Clear();
  EXPECT_EQ(list.Add(body), 0);
  EXPECT_THROW(list.Add(nullptr), std::invalid_argument);
}

TEST(PhysicsBody, SerialsOrderBodiesByInsertionAndRestartAfterClear) {
  TPhysicsBodyList list;
  const IPhysicsBody a = TPhysicsBody::Create({1.0f, 1.0f}, 1.0f);
  const IPhysicsBody b = TPhysicsBody::Create({1.0f, 1.0f}, 1.0f);
  EXPECT_EQ(a->AddressKey(), 0u);
  // b goes in first although it was created second, so the order can only come from insertion.
  list.Add(b);
  list.Add(a);
  EXPECT_TRUE(OrdersBefore(*b, *a));
  const std::uint32_t keyOfB = b->AddressKey();
  list.Clear();
  EXPECT_FALSE(b->Listed());
  list.Add(a);
  // Numbering starts over after Clear, so a, now first in, gets the key that b had.
  EXPECT_EQ(a->AddressKey(), keyOfB);
}
