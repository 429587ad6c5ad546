#pragma once
// Small scenes in the game's units: pixels, y down, one frame per time unit.
#include "physics/KSPhysicsWorld.h"

#include <cmath>
#include <ostream>

inline void PrintTo(const TVector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }

namespace physics_test {

// A static floor whose top surface is the line y = 0.
inline IPhysicsBody AddFloor(TPhysicsWorld& world, float width = 800.0f) {
  IPhysicsBody floor = TPhysicsBody::CreateStatic({width, 20.0f});
  floor->SetPosition({0.0f, 10.0f});
  world.AddBody(floor);
  return floor;
}

inline IPhysicsBody AddBox(TPhysicsWorld& world, TVector2 position, TVector2 size = {36.0f, 36.0f},
                           float mass = 1.0f) {
  IPhysicsBody box = TPhysicsBody::Create(size, mass);
  box->SetPosition(position);
  world.AddBody(box);
  return box;
}

inline float Length(TVector2 v) { return std::sqrt(Dot(v, v)); }

inline TVector2 WorldPoint(const TPhysicsBody& body, TVector2 local) {
  return body.Position() + TMatrix22(body.Rotation()) * local;
}

// Distance between the joint's two anchor points as the bodies stand now.
inline float AnchorGap(const TPhysicsJoint& joint) {
  return Length(WorldPoint(*joint.Body2(), joint.LocalAnchor2()) -
                WorldPoint(*joint.Body1(), joint.LocalAnchor1()));
}

}  // namespace physics_test
