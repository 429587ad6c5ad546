#include "kit/Collision.h"

#include <algorithm>
#include <cmath>

namespace kitcollision {
namespace {

// Doubles keep the orientation signs exact for the float inputs we get.
struct TVec {
  double X;
  double Y;
};

TVec Vec(TKitPoint p) { return TVec{static_cast<double>(p.X), static_cast<double>(p.Y)}; }

double Cross(TVec o, TVec a, TVec b) { return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X); }

int Sign(double v) { return (v > 0.0) - (v < 0.0); }

// b lies on segment a1-a2, given that the three are collinear.
bool OnSegment(TVec a1, TVec a2, TVec b) {
  return std::min(a1.X, a2.X) <= b.X && b.X <= std::max(a1.X, a2.X) && std::min(a1.Y, a2.Y) <= b.Y &&
         b.Y <= std::max(a1.Y, a2.Y);
}

double SquaredDistanceToSegment(TVec p, TVec a, TVec b) {
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  const double lengthSquared = dx * dx + dy * dy;
  double t = 0.0;
  if (lengthSquared > 0.0) t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / lengthSquared, 0.0, 1.0);
  const double ex = a.X + t * dx - p.X;
  const double ey = a.Y + t * dy - p.Y;
  return ex * ex + ey * ey;
}

}  // namespace

std::array<TKitPoint, 4> RectCorners(float left, float top, float right, float bottom) {
  return {TKitPoint{left, top}, TKitPoint{right, top}, TKitPoint{right, bottom}, TKitPoint{left, bottom}};
}

bool CirclesOverlap(const TCircle& a, const TCircle& b) {
  const double dx = static_cast<double>(a.Centre.X) - static_cast<double>(b.Centre.X);
  const double dy = static_cast<double>(a.Centre.Y) - static_cast<double>(b.Centre.Y);
  const double reach = static_cast<double>(a.Radius) + static_cast<double>(b.Radius);
  return reach >= 0.0 && dx * dx + dy * dy <= reach * reach;
}

bool SegmentsIntersect(TKitPoint a1, TKitPoint a2, TKitPoint b1, TKitPoint b2) {
  const TVec p1 = Vec(a1), p2 = Vec(a2), q1 = Vec(b1), q2 = Vec(b2);
  const int d1 = Sign(Cross(p1, p2, q1));
  const int d2 = Sign(Cross(p1, p2, q2));
  const int d3 = Sign(Cross(q1, q2, p1));
  const int d4 = Sign(Cross(q1, q2, p2));
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && OnSegment(p1, p2, q1)) || (d2 == 0 && OnSegment(p1, p2, q2)) ||
         (d3 == 0 && OnSegment(q1, q2, p1)) || (d4 == 0 && OnSegment(q1, q2, p2));
}

bool PointInPolygon(TKitPoint point, std::span<const TKitPoint> polygon) {
  const std::size_t n = polygon.size();
  if (n == 0) return false;
  const TVec p = Vec(point);
  bool inside = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const TVec a = Vec(polygon[i]);
    const TVec b = Vec(polygon[j]);
    if (Sign(Cross(a, b, p)) == 0 && OnSegment(a, b, p)) return true;
    if ((a.Y > p.Y) != (b.Y > p.Y)) {
      const double crossX = a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
      if (p.X < crossX) inside = !inside;
    }
  }
  return inside;
}

bool CirclePolygonOverlap(const TCircle& circle, std::span<const TKitPoint> polygon) {
  const std::size_t n = polygon.size();
  if (n == 0 || circle.Radius < 0.0f) return false;
  if (PointInPolygon(circle.Centre, polygon)) return true;
  const TVec c = Vec(circle.Centre);
  const double radiusSquared = static_cast<double>(circle.Radius) * static_cast<double>(circle.Radius);
  for (std::size_t i = 0; i < n; ++i)
    if (SquaredDistanceToSegment(c, Vec(polygon[i]), Vec(polygon[(i + 1) % n])) <= radiusSquared) return true;
  return false;
}

bool PolygonsOverlap(std::span<const TKitPoint> a, std::span<const TKitPoint> b) {
  if (a.empty() || b.empty()) return false;
  // Crossing outlines, or one figure wholly inside the other.
  for (std::size_t i = 0; i < a.size(); ++i) {
    const TKitPoint a1 = a[i];
    const TKitPoint a2 = a[(i + 1) % a.size()];
    for (std::size_t j = 0; j < b.size(); ++j)
      if (SegmentsIntersect(a1, a2, b[j], b[(j + 1) % b.size()])) return true;
  }
  return PointInPolygon(a[0], b) || PointInPolygon(b[0], a);
}

}  // namespace kitcollision
