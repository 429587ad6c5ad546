#pragma once
// Two-dimensional vector and 2x2 matrix arithmetic of the physics world. Every stored
// quantity is a 32-bit float so that a run gives the same bits on every build.
#include <cmath>

struct TVector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr TVector2() = default;
  constexpr TVector2(float ax, float ay) : x(ax), y(ay) {}

  TVector2& operator+=(const TVector2& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  TVector2& operator-=(const TVector2& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  friend bool operator==(const TVector2&, const TVector2&) = default;
};

inline TVector2 operator+(const TVector2& a, const TVector2& b) { return {a.x + b.x, a.y + b.y}; }
inline TVector2 operator-(const TVector2& a, const TVector2& b) { return {a.x - b.x, a.y - b.y}; }
inline TVector2 operator-(const TVector2& v) { return {-v.x, -v.y}; }
inline TVector2 operator*(float s, const TVector2& v) { return {s * v.x, s * v.y}; }
inline TVector2 operator*(const TVector2& v, float s) { return {s * v.x, s * v.y}; }

inline TVector2 Abs(const TVector2& v) { return {std::fabs(v.x), std::fabs(v.y)}; }
inline float Dot(const TVector2& a, const TVector2& b) { return a.x * b.x + a.y * b.y; }
inline float Cross(const TVector2& a, const TVector2& b) { return a.x * b.y - a.y * b.x; }
// Scalar x vector: the velocity of a point at v from the centre of a body spinning at s.
inline TVector2 Cross(float s, const TVector2& v) { return {-s * v.y, s * v.x}; }
inline TVector2 Cross(const TVector2& v, float s) { return {s * v.y, -s * v.x}; }

struct TMatrix22 {
  TVector2 col1{1.0f, 0.0f};
  TVector2 col2{0.0f, 1.0f};

  constexpr TMatrix22() = default;
  constexpr TMatrix22(const TVector2& c1, const TVector2& c2) : col1(c1), col2(c2) {}
  // Rotation by angle radians (from +x towards +y).
  explicit TMatrix22(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    col1 = {c, s};
    col2 = {-s, c};
  }

  TMatrix22 Transpose() const { return {{col1.x, col2.x}, {col1.y, col2.y}}; }
  float Determinant() const { return col1.x * col2.y - col2.x * col1.y; }
  // The caller makes sure the determinant is non-zero (see Determinant).
  TMatrix22 Invert() const {
    const float d = 1.0f / Determinant();
    return {{d * col2.y, -d * col1.y}, {-d * col2.x, d * col1.x}};
  }
  friend bool operator==(const TMatrix22&, const TMatrix22&) = default;
};

inline TMatrix22 Abs(const TMatrix22& m) { return {Abs(m.col1), Abs(m.col2)}; }
inline TMatrix22 operator+(const TMatrix22& a, const TMatrix22& b) {
  return {a.col1 + b.col1, a.col2 + b.col2};
}
inline TVector2 operator*(const TMatrix22& m, const TVector2& v) {
  return {m.col1.x * v.x + m.col2.x * v.y, m.col1.y * v.x + m.col2.y * v.y};
}
inline TMatrix22 operator*(const TMatrix22& a, const TMatrix22& b) { return {a * b.col1, a * b.col2}; }
