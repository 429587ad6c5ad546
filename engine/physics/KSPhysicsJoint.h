#pragma once
// A revolute joint: holds one point of body 1 on one point of body 2.
#include <memory>

#include "physics/KSPhysicsBody.h"
#include "physics/KSPhysicsMath.h"

class TPhysicsJoint;
using IPhysicsJoint = std::shared_ptr<TPhysicsJoint>;

class TPhysicsJoint {
 public:
  // Anchor is the world pivot; both bodies must already stand where they start.
  // Throws std::invalid_argument for an empty handle or two immovable bodies (the
  // constraint would have no inverse mass to work with).
  static IPhysicsJoint Create(IPhysicsBody Body1, IPhysicsBody Body2, const TVector2& Anchor);

  float BiasFactor() const { return FBiasFactor; }
  void SetBiasFactor(float B) { FBiasFactor = B; }
  float Softness() const { return FSoftness; }
  void SetSoftness(float S) { FSoftness = S; }
  const IPhysicsBody& Body1() const { return FBody1; }
  const IPhysicsBody& Body2() const { return FBody2; }
  TVector2 LocalAnchor1() const { return FLocalAnchor1; }
  TVector2 LocalAnchor2() const { return FLocalAnchor2; }
  TVector2 Anchor() const { return FAnchor; }
  // State of the current step, for inspection.
  const TMatrix22& M() const { return FM; }
  TVector2 R1() const { return FR1; }
  TVector2 R2() const { return FR2; }
  TVector2 Bias() const { return FBias; }
  TVector2 P() const { return FP; }

  void PreStep(float InvDt);
  void ApplyImpulse();

 private:
  TPhysicsJoint(IPhysicsBody Body1, IPhysicsBody Body2, const TVector2& Anchor);

  IPhysicsBody FBody1;
  IPhysicsBody FBody2;
  TVector2 FLocalAnchor1;
  TVector2 FLocalAnchor2;
  float FBiasFactor = 0.2f;
  float FSoftness = 0.0f;
  TMatrix22 FM;
  TVector2 FR1;
  TVector2 FR2;
  TVector2 FBias;
  TVector2 FP;
  TVector2 FAnchor;
};
