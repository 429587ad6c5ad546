/*
 * Builds the boxes of the physics world and refuses values that would put NaN or infinity into the
 * solver. Create and CreateStatic both go through the constructor, which picks movable or
 * immovable from the mass, checks the size by that choice and then derives the inverse mass and
 * inertia.
 */
#include "physics/KSPhysicsBody.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

bool IsPositiveFinite(float v) { return std::isfinite(v) && v > 0.0f; }

// An immovable body may have a zero side because no inertia is computed from its size. NaN fails
// in both cases.
void CheckSize(const TVector2& Size, bool Movable) {
  const bool valid = Movable ? IsPositiveFinite(Size.x) && IsPositiveFinite(Size.y)
                             : std::isfinite(Size.x) && std::isfinite(Size.y) && Size.x >= 0.0f &&
                                   Size.y >= 0.0f;
  if (!valid) {
    throw std::invalid_argument("Physics body size (" + std::to_string(Size.x) + ", " +
                                std::to_string(Size.y) + ") is not allowed for " +
                                (Movable ? "a movable body: both sides must be positive"
                                         : "an immovable body: the sides must not be negative"));
  }
}

}  // namespace

TPhysicsBody::TPhysicsBody(const TVector2& Size, float Mass) : FSize(Size), FMass(Mass) {
  // Written so that a NaN mass counts as movable and is refused below.
  const bool movable = !(static_cast<double>(Mass) >= StaticMassLimit);
  if (movable && !IsPositiveFinite(Mass)) {
    throw std::invalid_argument("Physics body mass " + std::to_string(Mass) +
                                " is not allowed: a movable body needs a positive mass "
                                "(use CreateStatic for an immovable body)");
  }
  CheckSize(Size, movable);
  if (movable) {
    FInvMass = 1.0f / Mass;
    // Inertia of a solid box about its centre: mass 12 and size 3 by 4 give 12 * 25 / 12 = 25.
    FInertia = Mass * (Size.x * Size.x + Size.y * Size.y) / 12.0f;
    FInvInertia = 1.0f / FInertia;
    // Valid input can still overflow: a mass of 1e-39 is positive, but its inverse exceeds the
    // float range.
    if (!IsPositiveFinite(FInvMass) || !IsPositiveFinite(FInertia) || !IsPositiveFinite(FInvInertia)) {
      throw std::invalid_argument("Physics body with mass " + std::to_string(Mass) +
                                  " and size (" + std::to_string(Size.x) + ", " +
                                  std::to_string(Size.y) + ") has no finite inverse mass or inertia");
    }
  } else {
    // Zero inverses make impulses leave this body's velocities unchanged, without a special case
    // in the solver.
    FInvMass = 0.0f;
    FInertia = MaxMass;
    FInvInertia = 0.0f;
  }
}

IPhysicsBody TPhysicsBody::Create(const TVector2& Size, float Mass) {
  return IPhysicsBody(new TPhysicsBody(Size, Mass));
}

IPhysicsBody TPhysicsBody::CreateStatic(const TVector2& Size) { return Create(Size, MaxMass); }
