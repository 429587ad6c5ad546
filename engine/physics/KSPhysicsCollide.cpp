/*
 * Finds up to two contacts between two rotated boxes. Collide measures the overlap along the face
 * normals of both boxes, returns 0 as soon as a gap shows, and otherwise picks a reference face.
 * ComputeIncidentEdge gives the facing edge of the other box, ClipSegmentToLine trims it to the
 * sides of the reference face, and the points left on or behind that face become contacts. Each
 * vertex carries the numbers of the edges that formed it, which end up in the contact's feature
 * key.
 */
#include "physics/KSPhysicsCollide.h"

#include <utility>

namespace {

// Relative and absolute tolerance of the axis choice: an earlier axis keeps the contact
// unless a later one is clearly shallower, which keeps feature keys stable.
constexpr float RelativeTolerance = 0.95f;
constexpr float AbsoluteTolerance = 0.01f;

enum class TAxis { FaceAX, FaceAY, FaceBX, FaceBY };

// The axis turned to point along d, i.e. from A towards B.
TVector2 Towards(float d, const TVector2& axis) { return d > 0.0f ? axis : -axis; }

TClipVertex Vertex(float x, float y, std::uint8_t inEdge2, std::uint8_t outEdge2) {
  TClipVertex v;
  v.V = {x, y};
  v.Fp.InEdge2 = inEdge2;
  v.Fp.OutEdge2 = outEdge2;
  return v;
}

}  // namespace

TFeaturePair Flip(TFeaturePair Fp) {
  std::swap(Fp.InEdge1, Fp.InEdge2);
  std::swap(Fp.OutEdge1, Fp.OutEdge2);
  return Fp;
}

TClipPair ComputeIncidentEdge(const TVector2& H, const TVector2& Pos, const TMatrix22& Rot,
                              const TVector2& Normal) {
  // The incident normal in the incident box's frame.
  const TVector2 n = -(Rot.Transpose() * Normal);
  const TVector2 nAbs = Abs(n);
  TClipPair c;
  // The larger component of n picks the edge and its sign the side: H = (2, 1) with n = (0.9,
  // -0.4) gives the edge x = +2, from (2, -1) to (2, 1). A tie takes a y edge.
  if (nAbs.x > nAbs.y) {
    if (n.x > 0.0f) {
      c = {Vertex(H.x, -H.y, 3, 4), Vertex(H.x, H.y, 4, 1)};
    } else {
      c = {Vertex(-H.x, H.y, 1, 2), Vertex(-H.x, -H.y, 2, 3)};
    }
  } else {
    if (n.y > 0.0f) {
      c = {Vertex(H.x, H.y, 4, 1), Vertex(-H.x, H.y, 1, 2)};
    } else {
      c = {Vertex(-H.x, -H.y, 2, 3), Vertex(H.x, -H.y, 3, 4)};
    }
  }
  for (TClipVertex& v : c) v.V = Pos + Rot * v.V;
  return c;
}

// Keeps the part of the segment where Dot(Normal, p) <= Offset and returns the number of points
// written. An end exactly on the line with the other outside gives 1, since the product is then 0
// and adds no cut point.
int ClipSegmentToLine(TClipPair& Out, const TClipPair& In, const TVector2& Normal, float Offset,
                      std::uint8_t ClipEdge) {
  int k = 0;
  const float d0 = Dot(Normal, In[0].V) - Offset;
  const float d1 = Dot(Normal, In[1].V) - Offset;
  if (d0 <= 0.0f) Out[static_cast<std::size_t>(k++)] = In[0];
  if (d1 <= 0.0f) Out[static_cast<std::size_t>(k++)] = In[1];
  // Both ends inside fill Out, and then the product cannot be negative.
  if (d0 * d1 < 0.0f) {
    TClipVertex& out = Out[static_cast<std::size_t>(k++)];
    // The signs differ here, so the divisor is not 0: d0 = 1 and d1 = -3 give t = 0.25. The cut
    // point then takes the outside end's key, with the clipping edge replacing an incident one.
    const float t = d0 / (d0 - d1);
    out.V = In[0].V + t * (In[1].V - In[0].V);
    if (d0 > 0.0f) {
      out.Fp = In[0].Fp;
      out.Fp.InEdge1 = ClipEdge;
      out.Fp.InEdge2 = 0;
    } else {
      out.Fp = In[1].Fp;
      out.Fp.OutEdge1 = ClipEdge;
      out.Fp.OutEdge2 = 0;
    }
  }
  return k;
}

int Collide(TContactPair& Contacts, const TBoxShape& A, const TBoxShape& B) {
  const TVector2& hA = A.HalfSize;
  const TVector2& hB = B.HalfSize;
  const TVector2& posA = A.Position;
  const TVector2& posB = B.Position;
  const TMatrix22& rotA = A.Rot;
  const TMatrix22& rotB = B.Rot;
  const TMatrix22 rotAT = rotA.Transpose();
  const TMatrix22 rotBT = rotB.Transpose();

  const TVector2 dp = posB - posA;
  const TVector2 dA = rotAT * dp;
  const TVector2 dB = rotBT * dp;

  // c turns B's frame into A's. With absolute entries, absC * hB is how far B reaches along A's
  // axes, and the transpose gives A's reach along B's.
  const TMatrix22 c = rotAT * rotB;
  const TMatrix22 absC = Abs(c);
  const TMatrix22 absCT = absC.Transpose();

  // A face distance of exactly 0 still counts as touching.
  const TVector2 faceA = Abs(dA) - hA - absC * hB;
  if (faceA.x > 0.0f || faceA.y > 0.0f) return 0;
  const TVector2 faceB = Abs(dB) - absCT * hA - hB;
  if (faceB.x > 0.0f || faceB.y > 0.0f) return 0;

  TAxis axis = TAxis::FaceAX;
  float separation = faceA.x;
  TVector2 normal = Towards(dA.x, rotA.col1);
  // Both distances are 0 or less, so scaling by 0.95 raises the mark to beat: from -1 with hA.y =
  // 2, this axis must exceed -0.93.
  if (faceA.y > RelativeTolerance * separation + AbsoluteTolerance * hA.y) {
    axis = TAxis::FaceAY;
    separation = faceA.y;
    normal = Towards(dA.y, rotA.col2);
  }
  if (faceB.x > RelativeTolerance * separation + AbsoluteTolerance * hB.x) {
    axis = TAxis::FaceBX;
    separation = faceB.x;
    normal = Towards(dB.x, rotB.col1);
  }
  if (faceB.y > RelativeTolerance * separation + AbsoluteTolerance * hB.y) {
    axis = TAxis::FaceBY;
    normal = Towards(dB.y, rotB.col2);
  }

  // The reference face: the chosen face of its box; the other box gives the incident edge.
  const bool onB = axis == TAxis::FaceBX || axis == TAxis::FaceBY;
  const bool xAxis = axis == TAxis::FaceAX || axis == TAxis::FaceBX;
  const TBoxShape& reference = onB ? B : A;
  const TBoxShape& incidentBox = onB ? A : B;
  // normal runs from A to B whichever box is the reference, while frontNormal must point out of
  // the reference box, so the two are opposite for a face of B.
  const TVector2 frontNormal = onB ? -normal : normal;
  const float front = Dot(reference.Position, frontNormal) + (xAxis ? reference.HalfSize.x : reference.HalfSize.y);
  const TVector2 sideNormal = xAxis ? reference.Rot.col2 : reference.Rot.col1;
  const float side = Dot(reference.Position, sideNormal);
  const float sideHalf = xAxis ? reference.HalfSize.y : reference.HalfSize.x;
  const std::uint8_t negEdge = xAxis ? 3 : 2;
  const std::uint8_t posEdge = xAxis ? 1 : 4;
  const TClipPair incident =
      ComputeIncidentEdge(incidentBox.HalfSize, incidentBox.Position, incidentBox.Rot, frontNormal);
  const float negSide = -side + sideHalf;
  const float posSide = side + sideHalf;

  TClipPair clip1;
  if (ClipSegmentToLine(clip1, incident, -sideNormal, negSide, negEdge) < 2) return 0;
  TClipPair clip2;
  if (ClipSegmentToLine(clip2, clip1, sideNormal, posSide, posEdge) < 2) return 0;

  int numContacts = 0;
  for (const TClipVertex& v : clip2) {
    const float sep = Dot(frontNormal, v.V) - front;
    if (sep <= 0.0f) {
      TContact& contact = Contacts[static_cast<std::size_t>(numContacts++)];
      contact.Separation = sep;
      contact.Normal = normal;
      // Moved onto the reference face.
      contact.Position = v.V - sep * frontNormal;
      // Clipping wrote reference edges into the first pair of fields and incident edges into the
      // second; with B as reference the swap puts A's edges first again.
      contact.Feature = onB ? Flip(v.Fp) : v.Fp;
    }
  }
  return numContacts;
}

int Collide(TContactPair& Contacts, const TPhysicsBody& BodyA, const TPhysicsBody& BodyB) {
  return Collide(Contacts, TBoxShape::Of(BodyA), TBoxShape::Of(BodyB));
}
