#pragma once
// Shared numeric helpers: byte angles, clamped steps, distances and point tests.
#include <array>
#include <cstdint>

namespace ksmath {

// A full turn is 256 byte-angle steps: 0 right, 64 down, 128 left, 192 up.
const std::array<float, 256>& CosTable();
float TableCos(int angle);
// The table sine of i is entry (i + 192) mod 256.
float TableSin(int angle);

// The two direct forms the particle code shares (3.14159 is the value they were tuned with).
float DirectCos(float angle);
float DirectHalfSin(float angle);

inline int IncMax(int value, int step, int max) { return value + step < max ? value + step : max; }
inline int DecMin(int value, int step, int min) { return value - step > min ? value - step : min; }
inline float IncMax(float value, float step, float max) { return value + step < max ? value + step : max; }
inline float DecMin(float value, float step, float min) { return value - step > min ? value - step : min; }

int Distance(int x1, int y1, int x2, int y2);
float Distance(float x1, float y1, float x2, float y2);

// Strict bounds: a point on the rectangle's edge is outside.
inline bool PointInRect(int x, int y, int left, int top, int right, int bottom) {
  return x > left && x < right && y > top && y < bottom;
}
inline bool PointInRect(float x, float y, float left, float top, float right, float bottom) {
  return x > left && x < right && y > top && y < bottom;
}

}  // namespace ksmath
