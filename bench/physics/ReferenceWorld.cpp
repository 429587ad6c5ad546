/*
 * Runs a scene layout in Box2D and reports it in pixels and frames. The constructor creates the
 * bodies and then the joints in layout order, so an index into the layout also picks the matching
 * body or joint here. Positions go in with y mirrored and come back mirrored again and scaled by
 * Unit. Step advances the world by one frame of 1/30 s.
 */
#include "ReferenceWorld.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

namespace {

using physics_scenes::Unit;

constexpr float FramesPerSecond = 30.0f;
constexpr float TimeStep = 1.0f / FramesPerSecond;
// 0.1 px per frame squared, in metres per second squared.
constexpr float Gravity = 0.1f / Unit * FramesPerSecond * FramesPerSecond;

b2Vec2 ToReference(TVector2 units) { return {units.x, -units.y}; }
TVector2 ToPixels(b2Vec2 metres) { return {metres.x * Unit, -metres.y * Unit}; }

}  // namespace

struct TReferenceWorld::TImpl {
  // Owns the bodies and joints; the vectors below only point into it.
  b2World World{b2Vec2(0.0f, -Gravity)};
  std::vector<b2Body*> Bodies;
  std::vector<b2Joint*> Joints;
  int VelocityIterations = 0;
  int PositionIterations = 0;
};

TReferenceWorld::TReferenceWorld(const physics_scenes::TSceneLayout& Layout, int VelocityIterations,
                                 int PositionIterations)
    : FImpl(std::make_unique<TImpl>()) {
  FImpl->VelocityIterations = VelocityIterations;
  FImpl->PositionIterations = PositionIterations;
  // A sleeping scene would cost almost nothing to step, which would spoil the timing.
  FImpl->World.SetAllowSleeping(false);
  for (const physics_scenes::TSceneBox& box : Layout.Boxes) {
    b2BodyDef def;
    def.type = box.Mass > 0.0f ? b2_dynamicBody : b2_staticBody;
    def.position = ToReference(box.Position);
    b2Body* body = FImpl->World.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(0.5f * box.Size.x, 0.5f * box.Size.y);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = physics_scenes::SceneFriction;
    // Box2D derives mass from density times area: mass 10 on a 2 x 1 box gives density 5.
    fixture.density = box.Mass > 0.0f ? box.Mass / (box.Size.x * box.Size.y) : 0.0f;
    body->CreateFixture(&fixture);
    FImpl->Bodies.push_back(body);
  }
  for (const physics_scenes::TSceneJoint& j : Layout.Joints) {
    b2RevoluteJointDef def;
    // Initialize works out the local anchors from where the bodies stand now, so they must already
    // be placed.
    def.Initialize(FImpl->Bodies[static_cast<std::size_t>(j.Body1)], FImpl->Bodies[static_cast<std::size_t>(j.Body2)],
                   ToReference(j.Anchor));
    FImpl->Joints.push_back(FImpl->World.CreateJoint(&def));
  }
}

// Defined here because destroying FImpl needs the complete TImpl.
TReferenceWorld::~TReferenceWorld() = default;

void TReferenceWorld::Step() { FImpl->World.Step(TimeStep, FImpl->VelocityIterations, FImpl->PositionIterations); }

int TReferenceWorld::BodyCount() const { return static_cast<int>(FImpl->Bodies.size()); }

TBodyState TReferenceWorld::Body(int Index) const {
  const b2Body& b = *FImpl->Bodies[static_cast<std::size_t>(Index)];
  // Mirroring y turns counter-clockwise into clockwise: angles change sign.
  return {ToPixels(b.GetPosition()), -b.GetAngle(), (1.0f / FramesPerSecond) * ToPixels(b.GetLinearVelocity()),
          -b.GetAngularVelocity() / FramesPerSecond};
}

float TReferenceWorld::JointGap(int Index) const {
  const b2Joint& j = *FImpl->Joints[static_cast<std::size_t>(Index)];
  const TVector2 d = ToPixels(j.GetAnchorB()) - ToPixels(j.GetAnchorA());
  return std::sqrt(Dot(d, d));
}
