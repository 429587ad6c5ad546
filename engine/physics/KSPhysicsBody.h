#pragma once
// One oriented box of the physics world.
#include <cstdint>
#include <memory>

#include "physics/KSPhysicsMath.h"

class TPhysicsBody;
using IPhysicsBody = std::shared_ptr<TPhysicsBody>;

// The mass of an immovable body: 3.4e38 rounded to a 32-bit float.
inline constexpr float MaxMass = 3.4e38f;
// Masses above this count as immovable. It is kept in double precision: as a 32-bit float
// it would round up to MaxMass itself and CreateStatic bodies would not count.
inline constexpr double StaticMassLimit = 3.3999999e38;

class TPhysicsBody {
 public:
  // Throws std::invalid_argument for a movable body without a positive finite mass and
  // size: its inverse mass or inertia would not exist.
  static IPhysicsBody Create(const TVector2& Size, float Mass);
  static IPhysicsBody CreateStatic(const TVector2& Size);

  TVector2 Position() const { return FPosition; }
  TVector2& PositionRef() { return FPosition; }
  void SetPosition(const TVector2& V) { FPosition = V; }
  float Rotation() const { return FRotation; }
  void SetRotation(float A) { FRotation = A; }
  TVector2 Velocity() const { return FVelocity; }
  TVector2& VelocityRef() { return FVelocity; }
  void SetVelocity(const TVector2& V) { FVelocity = V; }
  float AngularVelocity() const { return FAngularVelocity; }
  void SetAngularVelocity(float W) { FAngularVelocity = W; }
  TVector2 BiasVelocity() const { return FBiasVelocity; }
  TVector2& BiasVelocityRef() { return FBiasVelocity; }
  void SetBiasVelocity(const TVector2& V) { FBiasVelocity = V; }
  float BiasAngularVelocity() const { return FBiasAngularVelocity; }
  void SetBiasAngularVelocity(float W) { FBiasAngularVelocity = W; }
  TVector2 Force() const { return FForce; }
  TVector2& ForceRef() { return FForce; }
  void SetForce(const TVector2& F) { FForce = F; }
  float Torque() const { return FTorque; }
  void SetTorque(float T) { FTorque = T; }
  TVector2 Size() const { return FSize; }
  const TVector2& SizeRef() const { return FSize; }
  float Friction() const { return FFriction; }
  void SetFriction(float F) { FFriction = F; }
  float Mass() const { return FMass; }
  float InvMass() const { return FInvMass; }
  float Inertia() const { return FInertia; }
  float InvInertia() const { return FInvInertia; }
  bool IsStatic() const { return static_cast<double>(FMass) > StaticMassLimit; }
  void AddForce(const TVector2& F) { FForce += F; }

  // Stand-in for the body's address in pair ordering and hashing: 16 times the serial the
  // body list gave it, so the low four bits are zero as with aligned addresses. 0 while
  // the body is in no list.
  std::uint32_t AddressKey() const { return FSerial << 4; }
  bool Listed() const { return FSerial != 0; }
  // Its index in the body list (serials count the list's bodies from 1), -1 when in none.
  int ListIndex() const { return static_cast<int>(FSerial) - 1; }
  // Taken out of its world: it keeps its index and serial there but no longer moves,
  // touches or pulls on anything.
  bool Removed() const { return FRemoved; }
  bool InWorld() const { return Listed() && !FRemoved; }

 private:
  friend class TPhysicsBodyList;
  TPhysicsBody(const TVector2& Size, float Mass);

  TVector2 FPosition;
  float FRotation = 0.0f;
  TVector2 FVelocity;
  float FAngularVelocity = 0.0f;
  TVector2 FBiasVelocity;
  float FBiasAngularVelocity = 0.0f;
  TVector2 FForce;
  float FTorque = 0.0f;
  TVector2 FSize;
  float FFriction = 0.2f;
  float FMass = 0.0f;
  float FInvMass = 0.0f;
  float FInertia = 0.0f;
  float FInvInertia = 0.0f;
  std::uint32_t FSerial = 0;
  bool FRemoved = false;
};

// Applies the impulse to body 2 and its opposite to body 1, at the offsets r1 and r2 from
// their centres.
inline void ApplyPairImpulse(TPhysicsBody& b1, TPhysicsBody& b2, const TVector2& r1, const TVector2& r2,
                             const TVector2& impulse) {
  b1.VelocityRef() -= b1.InvMass() * impulse;
  b1.SetAngularVelocity(b1.AngularVelocity() - b1.InvInertia() * Cross(r1, impulse));
  b2.VelocityRef() += b2.InvMass() * impulse;
  b2.SetAngularVelocity(b2.AngularVelocity() + b2.InvInertia() * Cross(r2, impulse));
}

// The same on the bias velocities, which carry position correction for one step only.
inline void ApplyPairBiasImpulse(TPhysicsBody& b1, TPhysicsBody& b2, const TVector2& r1, const TVector2& r2,
                                 const TVector2& impulse) {
  b1.BiasVelocityRef() -= b1.InvMass() * impulse;
  b1.SetBiasAngularVelocity(b1.BiasAngularVelocity() - b1.InvInertia() * Cross(r1, impulse));
  b2.BiasVelocityRef() += b2.InvMass() * impulse;
  b2.SetBiasAngularVelocity(b2.BiasAngularVelocity() + b2.InvInertia() * Cross(r2, impulse));
}

// Velocity of body 2's point at r2 relative to body 1's point at r1.
inline TVector2 RelativeVelocity(const TPhysicsBody& b1, const TPhysicsBody& b2, const TVector2& r1,
                                 const TVector2& r2) {
  return b2.Velocity() + Cross(b2.AngularVelocity(), r2) - b1.Velocity() - Cross(b1.AngularVelocity(), r1);
}

// Lower and higher of two bodies in pair order.
inline bool OrdersBefore(const TPhysicsBody& a, const TPhysicsBody& b) {
  return a.AddressKey() < b.AddressKey();
}
