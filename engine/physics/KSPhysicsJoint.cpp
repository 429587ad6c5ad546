#include "physics/KSPhysicsJoint.h"

#include <cmath>
#include <stdexcept>

TPhysicsJoint::TPhysicsJoint(IPhysicsBody Body1, IPhysicsBody Body2, const TVector2& Anchor)
    : FBody1(std::move(Body1)), FBody2(std::move(Body2)), FAnchor(Anchor) {
  const TMatrix22 rot1(FBody1->Rotation());
  const TMatrix22 rot2(FBody2->Rotation());
  FLocalAnchor1 = rot1.Transpose() * (Anchor - FBody1->Position());
  FLocalAnchor2 = rot2.Transpose() * (Anchor - FBody2->Position());
}

IPhysicsJoint TPhysicsJoint::Create(IPhysicsBody Body1, IPhysicsBody Body2, const TVector2& Anchor) {
  if (!Body1 || !Body2) throw std::invalid_argument("Physics joint: both bodies are required");
  if (Body1->InvMass() == 0.0f && Body2->InvMass() == 0.0f) {
    throw std::invalid_argument(
        "Physics joint between two immovable bodies is not allowed: neither body can move, "
        "so the joint's effective mass cannot be computed");
  }
  return IPhysicsJoint(new TPhysicsJoint(std::move(Body1), std::move(Body2), Anchor));
}

void TPhysicsJoint::PreStep(float InvDt) {
  TPhysicsBody& b1 = *FBody1;
  TPhysicsBody& b2 = *FBody2;
  FR1 = TMatrix22(b1.Rotation()) * FLocalAnchor1;
  FR2 = TMatrix22(b2.Rotation()) * FLocalAnchor2;

  const float invMassSum = b1.InvMass() + b2.InvMass();
  const TMatrix22 k1({invMassSum, 0.0f}, {0.0f, invMassSum});
  const TMatrix22 k2(b1.InvInertia() * TVector2(FR1.y * FR1.y, -FR1.x * FR1.y),
                     b1.InvInertia() * TVector2(-FR1.x * FR1.y, FR1.x * FR1.x));
  const TMatrix22 k3(b2.InvInertia() * TVector2(FR2.y * FR2.y, -FR2.x * FR2.y),
                     b2.InvInertia() * TVector2(-FR2.x * FR2.y, FR2.x * FR2.x));
  TMatrix22 k = k1 + k2 + k3;
  // Softness goes on the diagonal, matching the Softness * P term of ApplyImpulse; put
  // anywhere else the iteration diverges once Softness is near the inverse masses.
  k.col1.x += FSoftness;
  k.col2.y += FSoftness;
  // With at least one movable body K is singular only for a negative softness; such a
  // step leaves the joint slack instead of filling the bodies with infinities.
  const float det = k.Determinant();
  FM = (det != 0.0f && std::isfinite(det)) ? k.Invert() : TMatrix22({0.0f, 0.0f}, {0.0f, 0.0f});

  const TVector2 dp = (b2.Position() + FR2) - (b1.Position() + FR1);
  FBias = -FBiasFactor * InvDt * dp;

  ApplyPairImpulse(b1, b2, FR1, FR2, FP);  // warm start
}

void TPhysicsJoint::ApplyImpulse() {
  TPhysicsBody& b1 = *FBody1;
  TPhysicsBody& b2 = *FBody2;
  const TVector2 dv = RelativeVelocity(b1, b2, FR1, FR2);
  const TVector2 impulse = FM * (-dv - FSoftness * FP);
  ApplyPairImpulse(b1, b2, FR1, FR2, impulse);
  FP += impulse;

  // The drift of the pivot is corrected on the bias velocities, as contacts do: put into
  // the real velocities it stays there as motion, and a hanging chain never comes to rest.
  const TVector2 dvb = b2.BiasVelocity() + Cross(b2.BiasAngularVelocity(), FR2) - b1.BiasVelocity() -
                       Cross(b1.BiasAngularVelocity(), FR1);
  ApplyPairBiasImpulse(b1, b2, FR1, FR2, FM * (FBias - dvb));
}
