// Overlap tests between the collision shapes sprites carry: circles and polygons
// (a rectangle or a quadrangle is a four-point polygon).
//
// Shapes are closed: figures that only touch (a shared edge point or corner)
// overlap. Polygons may be convex or concave, in either winding; a polygon of one
// point is that point, of two points a segment, of none nothing at all.
#pragma once

#include "kit/KitTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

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

// Axis-aligned bounds, closed like the shapes: bounds that only touch meet. Kept in
// doubles so that a circle's bounds hold it exactly.
struct TBounds {
  double MinX = 0.0;
  double MinY = 0.0;
  double MaxX = 0.0;
  double MaxY = 0.0;

  bool Meets(const TBounds& o) const { return MinX <= o.MaxX && o.MinX <= MaxX && MinY <= o.MaxY && o.MinY <= MaxY; }
  friend bool operator==(const TBounds&, const TBounds&) = default;
};

// Bounds of a circle or a polygon; false when the shape can meet nothing (an empty
// polygon, a circle of negative radius against polygons only shrinks to its centre).
bool CircleBounds(const TCircle& circle, TBounds& out);
bool PolygonBounds(std::span<const TKitPoint> polygon, TBounds& out);

// A uniform grid of square cells that finds the items whose bounds meet given bounds
// without looking at the others. Items are small numbers the caller hands out; an
// item spanning many cells (or with bounds that are not finite) is kept in one list
// that every query looks at.
class TBoundsGrid {
public:
  explicit TBoundsGrid(double cellSize) : FCellSize(cellSize) {}

  // Puts the item at the bounds, moving it when it is already in the grid.
  void Place(int item, const TBounds& bounds);
  void Remove(int item);
  bool Holds(int item) const;
  // The bounds the item was last placed at.
  const TBounds& BoundsOf(int item) const { return FEntries[static_cast<std::size_t>(item)].Bounds; }
  // Appends every item whose bounds meet the given ones, each once, in no set order.
  void Query(const TBounds& bounds, std::vector<int>& out);

private:
  struct TCellRange {
    std::int64_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Wide = false;
    friend bool operator==(const TCellRange&, const TCellRange&) = default;
  };
  struct TEntry {
    TBounds Bounds;
    TCellRange Cells;
    bool Placed = false;
    unsigned Mark = 0;
  };
  TCellRange RangeOf(const TBounds& bounds) const;
  void Link(int item, const TCellRange& cells);
  void Unlink(int item, const TCellRange& cells);
  static std::uint64_t CellKey(std::int64_t x, std::int64_t y);
  void Visit(int item, const TBounds& bounds, std::vector<int>& out);

  double FCellSize;
  std::vector<TEntry> FEntries;  // by item
  std::unordered_map<std::uint64_t, std::vector<int>> FCells;
  std::vector<int> FWide;
  unsigned FMark = 0;
};

}  // namespace kitcollision
