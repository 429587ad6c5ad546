#pragma once
// Box-against-box contact generation: a separating-axis test on the four face normals
// followed by clipping the incident edge against the reference face's sides.
#include <array>
#include <cstdint>

#include "physics/KSPhysicsBody.h"
#include "physics/KSPhysicsMath.h"

// Edge numbers of a box in its own frame: 1 is y = +h.y, 2 is x = -h.x, 3 is y = -h.y,
// 4 is x = +h.x; 0 means no edge.
struct TFeaturePair {
  std::uint8_t InEdge1 = 0;
  std::uint8_t OutEdge1 = 0;
  std::uint8_t InEdge2 = 0;
  std::uint8_t OutEdge2 = 0;

  // The four bytes as one 32-bit key, in field order.
  std::uint32_t Value() const {
    return static_cast<std::uint32_t>(InEdge1) | static_cast<std::uint32_t>(OutEdge1) << 8 |
           static_cast<std::uint32_t>(InEdge2) << 16 | static_cast<std::uint32_t>(OutEdge2) << 24;
  }
  friend bool operator==(const TFeaturePair&, const TFeaturePair&) = default;
};

struct TClipVertex {
  TVector2 V;
  TFeaturePair Fp;
};

struct TContact {
  TVector2 Position;
  TVector2 Normal;  // from body 1 towards body 2
  TVector2 R1;
  TVector2 R2;
  float Separation = 0.0f;
  float Pn = 0.0f;
  float Pt = 0.0f;
  float Pnb = 0.0f;
  float MassNormal = 0.0f;
  float MassTangent = 0.0f;
  float Bias = 0.0f;
  TFeaturePair Feature;
};

using TContactPair = std::array<TContact, 2>;
using TClipPair = std::array<TClipVertex, 2>;

// What the box test needs of one body; the pair pass builds it once per body and step.
struct TBoxShape {
  TVector2 HalfSize;
  TVector2 Position;
  TMatrix22 Rot;
  float Radius = 0.0f;  // half the diagonal: the box lies within this circle

  static TBoxShape Of(const TPhysicsBody& Body) {
    const TVector2 h = 0.5f * Body.Size();
    return {h, Body.Position(), TMatrix22(Body.Rotation()), std::sqrt(Dot(h, h))};
  }
};

// A cheap test that lets the pair pass skip Collide: true only when Collide would find no
// contact. Centres farther apart than sqrt(2) * (rA + rB) put the centre line within 45
// degrees of one of A's axes, and along that axis the gap then exceeds both extents.
inline bool CannotTouch(const TBoxShape& A, const TBoxShape& B) {
  const TVector2 dp = B.Position - A.Position;
  const float reach = A.Radius + B.Radius;
  // 2.1 instead of 2 keeps rounding of the face test on the safe side.
  return Dot(dp, dp) > 2.1f * reach * reach;
}

TFeaturePair Flip(TFeaturePair Fp);
TClipPair ComputeIncidentEdge(const TVector2& H, const TVector2& Pos, const TMatrix22& Rot,
                              const TVector2& Normal);
int ClipSegmentToLine(TClipPair& Out, const TClipPair& In, const TVector2& Normal, float Offset,
                      std::uint8_t ClipEdge);

// Writes up to two contacts (Position, Normal, Separation and Feature only) and returns
// how many; normals point from A towards B.
int Collide(TContactPair& Contacts, const TBoxShape& A, const TBoxShape& B);
int Collide(TContactPair& Contacts, const TPhysicsBody& BodyA, const TPhysicsBody& BodyB);
