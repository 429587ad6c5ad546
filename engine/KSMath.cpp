/*
 * Gives the game a byte-angle cosine table that also serves sines, direct trigonometry for
 * fractional angles, and distances in whole or fractional units.
 */
#include "KSMath.h"

#include <cmath>
#include <numbers>

namespace ksmath {

const std::array<float, 256>& CosTable() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
      t[static_cast<std::size_t>(i)] =
          static_cast<float>(std::cos(2.0 * std::numbers::pi * i / 256.0));
    }
    return t;
  }();
  return table;
}

// Masking with 255 wraps angles outside one turn into the table: -1 reads entry 255.
float TableCos(int angle) { return CosTable()[static_cast<std::size_t>(angle & 255)]; }
// Sine is cosine a quarter turn back, and +192 equals -64 modulo 256: angle 64 reads entry 0,
// which is 1.
float TableSin(int angle) { return CosTable()[static_cast<std::size_t>((angle + 192) & 255)]; }

float DirectCos(float angle) {
  return static_cast<float>(std::cos(static_cast<double>(angle) / 256.0 * 2.0 * 3.14159));
}
float DirectHalfSin(float angle) {
  return static_cast<float>(std::sin(static_cast<double>(angle) / 256.0 * 2.0 * 3.14159) / 2.0);
}

int Distance(int x1, int y1, int x2, int y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return static_cast<int>(std::lround(std::sqrt(dx * dx + dy * dy)));
}

float Distance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace ksmath
