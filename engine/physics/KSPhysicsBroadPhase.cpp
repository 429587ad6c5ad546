#include "physics/KSPhysicsBroadPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// Bounds grow by this many pixels plus this share of the coordinates' size, far more
// than the box test's rounding at any place in a level.
constexpr float BoundsMargin = 1.0f;
constexpr float BoundsRelativeMargin = 1e-4f;

}  // namespace

TPairBounds TPairBounds::Of(const TBoxShape& Shape, bool Movable) {
  const TVector2 c1 = Abs(Shape.Rot.col1);
  const TVector2 c2 = Abs(Shape.Rot.col2);
  const float extentX = c1.x * Shape.HalfSize.x + c2.x * Shape.HalfSize.y;
  const float extentY = c1.y * Shape.HalfSize.x + c2.y * Shape.HalfSize.y;
  const TVector2 p = Shape.Position;
  const float margin = BoundsMargin + BoundsRelativeMargin * (std::fabs(p.x) + std::fabs(p.y) + extentX + extentY);
  TPairBounds b{p.x - extentX - margin, p.y - extentY - margin, p.x + extentX + margin, p.y + extentY + margin,
                Movable};
  if (!std::isfinite(b.MinX) || !std::isfinite(b.MinY) || !std::isfinite(b.MaxX) || !std::isfinite(b.MaxY)) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    b = {-inf, -inf, inf, inf, Movable};
  }
  return b;
}

void TPhysicsPairFinder::Find(std::span<const TPairBounds> Bounds, std::vector<TBodyPair>& Pairs) {
  const std::size_t n = Bounds.size();
  Pairs.clear();
  // Bodies are only ever appended or all cleared: keep the order of the ones still there.
  if (FOrder.size() > n) FOrder.clear();
  for (std::size_t i = FOrder.size(); i < n; ++i) FOrder.push_back(static_cast<std::uint32_t>(i));

  for (std::size_t k = 1; k < n; ++k) {
    const std::uint32_t index = FOrder[k];
    const float key = Bounds[index].MinX;
    std::size_t at = k;
    for (; at > 0 && Bounds[FOrder[at - 1]].MinX > key; --at) FOrder[at] = FOrder[at - 1];
    FOrder[at] = index;
  }

  FSorted.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    const TPairBounds& b = Bounds[FOrder[k]];
    FSorted[k] = {b.MinX, b.MaxX, b.MinY, b.MaxY, FOrder[k], b.Movable};
  }

  FFound.clear();
  for (std::size_t k = 0; k < n; ++k) {
    const TSweepBox& a = FSorted[k];
    for (std::size_t m = k + 1; m < n && FSorted[m].MinX <= a.MaxX; ++m) {
      const TSweepBox& b = FSorted[m];
      if ((!a.Movable && !b.Movable) || b.MinY > a.MaxY || a.MinY > b.MaxY) continue;
      FFound.push_back(a.Index < b.Index ? TBodyPair{a.Index, b.Index} : TBodyPair{b.Index, a.Index});
    }
  }

  // Counting sort by the first index, then the few partners of each body by the second.
  FStarts.assign(n + 1, 0);
  for (const TBodyPair& p : FFound) ++FStarts[p.First + 1];
  std::partial_sum(FStarts.begin(), FStarts.end(), FStarts.begin());
  Pairs.resize(FFound.size());
  for (const TBodyPair& p : FFound) Pairs[FStarts[p.First]++] = p;
  // FStarts[i] now holds the end of body i's run, which is where body i + 1's run begins.
  std::size_t begin = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t end = FStarts[i];
    for (std::size_t k = begin + 1; k < end; ++k) {
      const TBodyPair p = Pairs[k];
      std::size_t at = k;
      for (; at > begin && Pairs[at - 1].Second > p.Second; --at) Pairs[at] = Pairs[at - 1];
      Pairs[at] = p;
    }
    begin = end;
  }
}
