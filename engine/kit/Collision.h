// Overlap tests between the collision shapes sprites carry: circles and polygons
// (a rectangle or a quadrangle is a four-point polygon).
//
// Shapes are closed: figures that only touch (a shared edge point or corner)
// overlap. Polygons may be convex or concave, in either winding; a polygon of one
// point is that point, of two points a segment, of none nothing at all.
#pragma once

#include "kit/KitTypes.h"

#include <array>
#include <span>

namespace kitcollision {

struct TCircle {
  TKitPoint Centre;
  float Radius = 0.0f;
};

// Corners of the axis-aligned rectangle (left, top)-(right, bottom), clockwise.
std::array<TKitPoint, 4> RectCorners(float left, float top, float right, float bottom);

bool CirclesOverlap(const TCircle& a, const TCircle& b);
bool CirclePolygonOverlap(const TCircle& circle, std::span<const TKitPoint> polygon);
bool PolygonsOverlap(std::span<const TKitPoint> a, std::span<const TKitPoint> b);

// Even-odd rule; a point on the outline counts as inside.
bool PointInPolygon(TKitPoint point, std::span<const TKitPoint> polygon);
// Closed segments, collinear overlaps included.
bool SegmentsIntersect(TKitPoint a1, TKitPoint a2, TKitPoint b1, TKitPoint b2);

}  // namespace kitcollision
