#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "PhysicsTestScene.h"

using namespace physics_test;

namespace {

// A 20 x 20 box hanging from a fixed pivot 30 pixels to its left, released level so that
// it swings down and through; returns the largest anchor gap seen.
float SwingAndMeasure(float softness, int steps, float mass = 1.0f) {
  const IPhysicsWorld world = TPhysicsWorld::Create(GameGravity, GameIterations);
  const IPhysicsBody ceiling = TPhysicsBody::CreateStatic({10.0f, 10.0f});
  ceiling->SetPosition({30.0f, -30.0f});
  world->AddBody(ceiling);
  const IPhysicsBody bob = AddBox(*world, {60.0f, 0.0f}, {20.0f, 20.0f}, mass);
  const IPhysicsJoint joint = TPhysicsJoint::Create(ceiling, bob, {30.0f, 0.0f});
  joint->SetSoftness(softness);
  world->AddJoint(joint);
  float largest = 0.0f;
  for (int i = 0; i < steps; ++i) {
    world->Step(GameStepDelta);
    largest = std::max(largest, AnchorGap(*joint));
  }
  EXPECT_EQ(world->Arbiters()->Count(), 0) << "the bob must swing freely";
  return largest;
}

}  // namespace

TEST(PhysicsJoint, JoiningTwoImmovableBodiesIsRefused) {
  const IPhysicsBody a = TPhysicsBody::CreateStatic({10.0f, 10.0f});
  const IPhysicsBody b = TPhysicsBody::CreateStatic({10.0f, 10.0f});
  try {
    TPhysicsJoint::Create(a, b, {0.0f, 0.0f});
    FAIL() << "a joint between two immovable bodies was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("immovable"), std::string::npos) << e.what();
  }
  EXPECT_THROW(TPhysicsJoint::Create(a, nullptr, {0.0f, 0.0f}), std::invalid_argument);
  EXPECT_NO_THROW(TPhysicsJoint::Create(a, TPhysicsBody::Create({1.0f, 1.0f}, 1.0f), {0.0f, 0.0f}));
}

TEST(PhysicsJoint, CreateStoresThePivotInEachBodysFrame) {
  const IPhysicsBody a = TPhysicsBody::Create({10.0f, 10.0f}, 1.0f);
  a->SetPosition({10.0f, 0.0f});
  a->SetRotation(1.5707964f);
  const IPhysicsBody b = TPhysicsBody::Create({10.0f, 10.0f}, 1.0f);
  b->SetPosition({10.0f, 10.0f});
  const IPhysicsJoint joint = TPhysicsJoint::Create(a, b, {10.0f, 5.0f});
  EXPECT_NEAR(joint->LocalAnchor1().x, 5.0f, 1e-5f);
  EXPECT_NEAR(joint->LocalAnchor1().y, 0.0f, 1e-5f);
  EXPECT_EQ(joint->LocalAnchor2(), TVector2(0.0f, -5.0f));
  EXPECT_EQ(joint->Anchor(), TVector2(10.0f, 5.0f));
  EXPECT_FLOAT_EQ(joint->BiasFactor(), 0.2f);
  EXPECT_EQ(joint->Softness(), 0.0f);
}

TEST(PhysicsJoint, PendulumKeepsItsAnchorsTogether) {
  EXPECT_LT(SwingAndMeasure(0.0f, 400), 0.5f);
}

TEST(PhysicsJoint, SoftnessLetsThePivotStretchUnderLoad) {
  const float stiff = SwingAndMeasure(0.0f, 400);
  const float soft = SwingAndMeasure(0.5f, 400);
  EXPECT_GT(soft, 2.0f * stiff);
  EXPECT_GT(soft, 0.9f);
}

TEST(PhysicsJoint, SoftJointOnHeavyBodiesStaysBounded) {
  // Levels give joints softness 0.1 by default; against a mass of 10 or 50 the softness
  // outweighs the inverse mass, and the solver must still converge.
  EXPECT_LT(SwingAndMeasure(0.1f, 400, 10.0f), 4.0f);
  EXPECT_LT(SwingAndMeasure(0.1f, 400, 50.0f), 15.0f);
  EXPECT_LT(SwingAndMeasure(1.0f, 400, 1.0f), 4.0f);
}

TEST(PhysicsJoint, MidpointJointHoldsTwoFallingBoxesTogether) {
  const IPhysicsWorld world = TPhysicsWorld::Create(GameGravity, GameIterations);
  AddFloor(*world);
  const IPhysicsBody left = AddBox(*world, {-20.0f, -100.0f}, {30.0f, 30.0f}, 1.0f);
  const IPhysicsBody right = AddBox(*world, {20.0f, -110.0f}, {30.0f, 30.0f}, 2.0f);
  const IPhysicsJoint joint = TPhysicsJoint::Create(left, right, {0.0f, -105.0f});
  world->AddJoint(joint);
  float inFlight = 0.0f;
  float atImpact = 0.0f;
  for (int i = 0; i < 400; ++i) {
    world->Step(GameStepDelta);
    float& largest = world->Arbiters()->Count() == 0 ? inFlight : atImpact;
    largest = std::max(largest, AnchorGap(*joint));
  }
  EXPECT_LT(inFlight, 1e-3f);
  // The landing at about 4 pixels per frame pulls the pivot apart briefly; the bias closes it.
  EXPECT_LT(atImpact, 3.0f);
  EXPECT_LT(AnchorGap(*joint), 1e-3f);
  // They landed and lie at rest on the floor.
  EXPECT_LT(Length(left->Velocity()) + Length(right->Velocity()), 1e-2f);
  EXPECT_GT(left->Position().y, -40.0f);
}
