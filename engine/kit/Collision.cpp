/*
 * Decides whether circles and polygons overlap, and keeps a grid that narrows down which items are
 * worth testing. The shape tests rest on the sign of a cross product and on the distance from a
 * point to a segment, with touching counted as a hit throughout. The grid compares bounds only:
 * Place files an item under each cell its bounds cover, Query gathers the items whose bounds meet
 * the given ones, and the exact test is left to the caller. Place, Remove and Query share the
 * entries and cell lists, and Query writes marks into the entries, so it is not a read-only call.
 */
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

// Twice the signed area of triangle o, a, b: zero when the three are collinear, otherwise its sign
// tells on which side of the line o-a the point b lies. For o (0,0), a (1,0), b (0,1) it is 1.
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
  // t is the nearest point's place along the segment, held to 0..1 so that points past an end
  // measure to that end. A segment of zero length keeps t at 0 and measures to a, which avoids
  // dividing by zero.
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
  // Squaring would hide a negative sum of radii, hence the separate check. Radii 5 and -2 reach 3.
  return reach >= 0.0 && dx * dx + dy * dy <= reach * reach;
}

bool SegmentsIntersect(TKitPoint a1, TKitPoint a2, TKitPoint b1, TKitPoint b2) {
  const TVec p1 = Vec(a1), p2 = Vec(a2), q1 = Vec(b1), q2 = Vec(b2);
  const int d1 = Sign(Cross(p1, p2, q1));
  const int d2 = Sign(Cross(p1, p2, q2));
  const int d3 = Sign(Cross(q1, q2, p1));
  const int d4 = Sign(Cross(q1, q2, p2));
  // Each segment's ends lie strictly on opposite sides of the other: a proper crossing. Touching
  // ends, collinear segments and single points make some sign zero and are settled by the
  // OnSegment tests below.
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && OnSegment(p1, p2, q1)) || (d2 == 0 && OnSegment(p1, p2, q2)) ||
         (d3 == 0 && OnSegment(q1, q2, p1)) || (d4 == 0 && OnSegment(q1, q2, p2));
}

bool PointInPolygon(TKitPoint point, std::span<const TKitPoint> polygon) {
  const std::size_t n = polygon.size();
  if (n == 0) return false;
  const TVec p = Vec(point);
  bool inside = false;
  // j trails i by one and starts at the last corner, so the closing edge is included.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const TVec a = Vec(polygon[i]);
    const TVec b = Vec(polygon[j]);
    if (Sign(Cross(a, b, p)) == 0 && OnSegment(a, b, p)) return true;
    // Counts the edges crossed by a ray running from p towards larger x. A corner level with p
    // counts as not above it, so a ray through a corner is not counted twice, and a horizontal
    // edge is skipped before the division by b.Y - a.Y. In the square (0,0)-(4,4) the point (1,2)
    // passes only the edge at x 4: one flip, inside.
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
  // A circle lying wholly inside the polygon may be far from every edge, so the centre is tested
  // before the edges.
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
  // With no outlines crossing, a figure is either wholly inside the other or apart from it, so one
  // corner of each is enough.
  return PointInPolygon(a[0], b) || PointInPolygon(b[0], a);
}

namespace {

// An item spanning more cells than this goes to the list every query looks at, and a
// query spanning more looks at every item instead of the cells.
constexpr std::int64_t WideCellCount = 64;

}  // namespace

bool CircleBounds(const TCircle& circle, TBounds& out) {
  // A negative radius still meets a larger circle within its centre's reach.
  const double r = std::max(0.0, static_cast<double>(circle.Radius));
  const double x = circle.Centre.X;
  const double y = circle.Centre.Y;
  out = TBounds{x - r, y - r, x + r, y + r};
  return true;
}

bool PolygonBounds(std::span<const TKitPoint> polygon, TBounds& out) {
  if (polygon.empty()) return false;
  out = TBounds{polygon[0].X, polygon[0].Y, polygon[0].X, polygon[0].Y};
  for (const TKitPoint& p : polygon.subspan(1)) {
    out.MinX = std::min(out.MinX, static_cast<double>(p.X));
    out.MinY = std::min(out.MinY, static_cast<double>(p.Y));
    out.MaxX = std::max(out.MaxX, static_cast<double>(p.X));
    out.MaxY = std::max(out.MaxY, static_cast<double>(p.Y));
  }
  // std::min and max let a NaN slip through one side: such a polygon goes wide.
  for (const TKitPoint& p : polygon)
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) out = TBounds{-INFINITY, -INFINITY, INFINITY, INFINITY};
  return true;
}

// The casts through 32 bits keep a negative y from spilling into the half that holds x. RangeOf's
// limit on cell numbers keeps different cells from sharing a key.
std::uint64_t TBoundsGrid::CellKey(std::int64_t x, std::int64_t y) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(y);
}

TBoundsGrid::TCellRange TBoundsGrid::RangeOf(const TBounds& b) const {
  TCellRange r;
  // Cells far beyond any level would not fit the key: such bounds go wide as well.
  constexpr double Reach = 1e6;
  // Rounding down, not towards zero, puts -5 in cell -1 rather than 0. With cells of 32, bounds
  // from 10 to 64 cover cells 0 to 2, so they share cell 2 with a neighbour starting at 64.
  const double x0 = std::floor(b.MinX / FCellSize), y0 = std::floor(b.MinY / FCellSize);
  const double x1 = std::floor(b.MaxX / FCellSize), y1 = std::floor(b.MaxY / FCellSize);
  // Written as a negated test so that a NaN, which fails every comparison, also goes wide.
  if (!(x0 >= -Reach && y0 >= -Reach && x1 <= Reach && y1 <= Reach)) {
    r.Wide = true;
    return r;
  }
  r = {static_cast<std::int64_t>(x0), static_cast<std::int64_t>(y0), static_cast<std::int64_t>(x1),
       static_cast<std::int64_t>(y1), false};
  // 8 by 8 cells is 64 and still fits; 9 by 8 is 72 and goes wide.
  r.Wide = (r.X1 - r.X0 + 1) * (r.Y1 - r.Y0 + 1) > WideCellCount;
  return r;
}

void TBoundsGrid::Link(int item, const TCellRange& c) {
  if (c.Wide) {
    FWide.push_back(item);
    return;
  }
  for (std::int64_t x = c.X0; x <= c.X1; ++x)
    for (std::int64_t y = c.Y0; y <= c.Y1; ++y) FCells[CellKey(x, y)].push_back(item);
}

// Needs the very range the item was linked with, or entries stay behind in other cells. Removal
// swaps in the last element, so the lists keep no order.
void TBoundsGrid::Unlink(int item, const TCellRange& c) {
  auto drop = [item](std::vector<int>& list) {
    const auto at = std::find(list.begin(), list.end(), item);
    if (at == list.end()) return;
    *at = list.back();
    list.pop_back();
  };
  if (c.Wide) {
    drop(FWide);
    return;
  }
  for (std::int64_t x = c.X0; x <= c.X1; ++x) {
    for (std::int64_t y = c.Y0; y <= c.Y1; ++y) {
      const auto cell = FCells.find(CellKey(x, y));
      if (cell == FCells.end()) continue;
      drop(cell->second);
      if (cell->second.empty()) FCells.erase(cell);
    }
  }
}

void TBoundsGrid::Place(int item, const TBounds& bounds) {
  if (item < 0) return;
  if (static_cast<std::size_t>(item) >= FEntries.size()) FEntries.resize(static_cast<std::size_t>(item) + 1);
  TEntry& e = FEntries[static_cast<std::size_t>(item)];
  if (e.Placed && e.Bounds == bounds) return;  // most items rest: placed again where they are
  const TCellRange cells = RangeOf(bounds);
  if (!e.Placed) {
    Link(item, cells);
    e.Placed = true;
  } else if (!(cells == e.Cells)) {
    // Must run while e.Cells still holds the old range. When the range is unchanged the lists stay
    // as they are and only the bounds are updated.
    Unlink(item, e.Cells);
    Link(item, cells);
  }
  e.Bounds = bounds;
  e.Cells = cells;
}

void TBoundsGrid::Remove(int item) {
  if (!Holds(item)) return;
  TEntry& e = FEntries[static_cast<std::size_t>(item)];
  Unlink(item, e.Cells);
  e.Placed = false;
}

bool TBoundsGrid::Holds(int item) const {
  return item >= 0 && static_cast<std::size_t>(item) < FEntries.size() && FEntries[static_cast<std::size_t>(item)].Placed;
}

void TBoundsGrid::Visit(int item, const TBounds& bounds, std::vector<int>& out) {
  TEntry& e = FEntries[static_cast<std::size_t>(item)];
  // An item linked in several cells is met several times in one query; the mark lets only the
  // first meeting through.
  if (e.Mark == FMark) return;
  e.Mark = FMark;
  if (e.Bounds.Meets(bounds)) out.push_back(item);
}

void TBoundsGrid::Query(const TBounds& bounds, std::vector<int>& out) {
  // A new mark value for each query saves clearing the entries. When the counter wraps to 0 the
  // old marks are wiped and it restarts at 1, because 0 is what a fresh entry carries.
  if (++FMark == 0) {
    for (TEntry& e : FEntries) e.Mark = 0;
    FMark = 1;
  }
  const TCellRange r = RangeOf(bounds);
  // Looking at every item costs a step per entry, placed or not (a grid of few items
  // may have high numbers).
  if (r.Wide || (r.X1 - r.X0 + 1) * (r.Y1 - r.Y0 + 1) > static_cast<std::int64_t>(FEntries.size())) {
    for (std::size_t item = 0; item < FEntries.size(); ++item)
      if (FEntries[item].Placed) Visit(static_cast<int>(item), bounds, out);
    return;
  }
  for (const int item : FWide) Visit(item, bounds, out);
  for (std::int64_t x = r.X0; x <= r.X1; ++x) {
    for (std::int64_t y = r.Y0; y <= r.Y1; ++y) {
      const auto cell = FCells.find(CellKey(x, y));
      if (cell == FCells.end()) continue;
      for (const int item : cell->second) Visit(item, bounds, out);
    }
  }
}

}  // namespace kitcollision
