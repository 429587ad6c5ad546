#include "kit/KitPieces.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int TileSize = 32;
// Smaller cells are drawn whole: splitting them spares little.
constexpr int SmallestSplitArea = 128 * 128;
constexpr int MostCoveredPercent = 75;

// Whether any pixel of the rectangle (clipped to the cell) has an alpha above 0.
bool AnyVisible(const SDL_Surface& s, const SDL_Rect& cell, int left, int top, int right, int bottom) {
  left = std::max(left, cell.x);
  top = std::max(top, cell.y);
  right = std::min(right, cell.x + cell.w);
  bottom = std::min(bottom, cell.y + cell.h);
  const auto* pixels = static_cast<const std::uint8_t*>(s.pixels);
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * s.pitch;
    // RGBA32 keeps the bytes R, G, B, A in memory order.
    for (int x = left; x < right; ++x) {
      if (row[x * 4 + 3] != 0) return true;
    }
  }
  return false;
}

}  // namespace

bool FindPieces(const SDL_Surface& surface, const SDL_Rect& cell, TKitPieces& out) {
  out.Rects.clear();
  if (cell.w * cell.h < SmallestSplitArea || surface.format->format != SDL_PIXELFORMAT_RGBA32) return false;
  const int columns = (cell.w + TileSize - 1) / TileSize;
  const int rows = (cell.h + TileSize - 1) / TileSize;
  long covered = 0;
  // Runs of tiles of the row above, still open for growing downwards.
  std::vector<std::size_t> open;
  std::vector<std::size_t> nowOpen;
  for (int row = 0; row < rows; ++row) {
    const int top = cell.y + row * TileSize;
    const int bottom = std::min(top + TileSize, cell.y + cell.h);
    nowOpen.clear();
    for (int column = 0; column < columns;) {
      const auto visible = [&](int c) {
        const int left = cell.x + c * TileSize;
        return AnyVisible(surface, cell, left - 1, top - 1, left + TileSize + 1, bottom + 1);
      };
      if (!visible(column)) {
        ++column;
        continue;
      }
      int end = column + 1;
      while (end < columns && visible(end)) ++end;
      const int x = column * TileSize;
      const int w = std::min(end * TileSize, cell.w) - x;
      const int y = row * TileSize;
      const int h = bottom - top;
      covered += static_cast<long>(w) * h;
      // The same run in the row above grows down instead of starting a rectangle.
      const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
        return out.Rects[i].x == x && out.Rects[i].w == w;
      });
      if (above != open.end()) {
        out.Rects[*above].h += h;
        nowOpen.push_back(*above);
      } else {
        out.Rects.push_back(SDL_Rect{x, y, w, h});
        nowOpen.push_back(out.Rects.size() - 1);
      }
      column = end;
    }
    open.swap(nowOpen);
  }
  if (covered * 100 > static_cast<long>(cell.w) * cell.h * MostCoveredPercent) {
    out.Rects.clear();
    return false;
  }
  return true;
}

bool AllOpaque(const SDL_Surface& surface, const SDL_Rect& cell) {
  if (surface.format->format != SDL_PIXELFORMAT_RGBA32 || cell.w <= 0 || cell.h <= 0) return false;
  const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
  for (int y = cell.y; y < cell.y + cell.h; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    for (int x = cell.x; x < cell.x + cell.w; ++x) {
      if (row[x * 4 + 3] != 255) return false;
    }
  }
  return true;
}
