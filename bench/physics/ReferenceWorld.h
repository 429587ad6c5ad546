#pragma once
// The bench's scenes in the reference engine, in its units: one box is one metre, y up,
// one step is 1/30 s, and the gravity is the one that matches 0.1 px per frame squared.
// Sleeping is off so that every body is solved every step, as ours are.
#include <memory>

#include "PhysicsScenes.h"

// What the bench reads back of a scene, in our units (pixels, y down, per frame).
struct TBodyState {
  TVector2 Position;
  float Rotation = 0.0f;
  TVector2 Velocity;
  float AngularVelocity = 0.0f;
};

class TReferenceWorld {
 public:
  TReferenceWorld(const physics_scenes::TSceneLayout& Layout, int VelocityIterations, int PositionIterations);
  ~TReferenceWorld();
  TReferenceWorld(const TReferenceWorld&) = delete;
  TReferenceWorld& operator=(const TReferenceWorld&) = delete;

  void Step();
  int BodyCount() const;
  TBodyState Body(int Index) const;
  // Distance between the two anchor points of joint Index, in pixels.
  float JointGap(int Index) const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};
