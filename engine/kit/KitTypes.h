// Small value types shared by the kit's drawing interfaces.
#pragma once

#include <cstdint>

struct TKitColor {
  std::uint8_t R = 255;
  std::uint8_t G = 255;
  std::uint8_t B = 255;
  std::uint8_t A = 255;

  friend constexpr bool operator==(const TKitColor&, const TKitColor&) = default;
};

constexpr TKitColor KitColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  return TKitColor{r, g, b, a};
}

constexpr TKitColor KitWhite = KitColor(255, 255, 255);
constexpr TKitColor KitBlack = KitColor(0, 0, 0);

// Colours of a quad's four corners, clockwise from the top left.
struct TKitColor4 {
  TKitColor TopLeft;
  TKitColor TopRight;
  TKitColor BottomRight;
  TKitColor BottomLeft;

  friend constexpr bool operator==(const TKitColor4&, const TKitColor4&) = default;
};

constexpr TKitColor4 KitColor4(TKitColor c) { return TKitColor4{c, c, c, c}; }

// Top-to-bottom gradient, as text and GUI fills use it.
constexpr TKitColor4 KitColor4Vertical(TKitColor top, TKitColor bottom) {
  return TKitColor4{top, top, bottom, bottom};
}

struct TKitPoint {
  float X = 0.0f;
  float Y = 0.0f;
};

// Axis-aligned rectangle in virtual-screen pixels.
struct TKitRect {
  float Left = 0.0f;
  float Top = 0.0f;
  float Width = 0.0f;
  float Height = 0.0f;
};
