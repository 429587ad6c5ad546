// The one table that turns the game's blend-effect numbers into SDL drawing.
//
// Only blend, add, modulate and multiply modes are used, so the accelerated and
// the software renderer give the same picture.
#pragma once

#include <SDL.h>

#include <cstdint>

constexpr std::uint8_t KitEffectNormal = 1;       // alpha blending
constexpr std::uint8_t KitEffectGlow = 3;         // additive sparkles
constexpr std::uint8_t KitEffectFlatFill = 4;     // opaque-looking flat fills (scroll columns)
constexpr std::uint8_t KitEffectAdd = 5;          // additive fire and fireworks
constexpr std::uint8_t KitEffectHighlight = 16;   // picture, then the same picture added on top
constexpr std::uint8_t KitEffectBright = 17;      // strong additive (score dust)
constexpr std::uint8_t KitEffectTranslucent = 19; // half-transparent highlight fills

struct TKitBlendRule {
  std::uint8_t Effect;
  SDL_BlendMode Mode;      // mode of the first (or only) pass
  float AlphaScale;        // multiplies every vertex alpha of the first pass
  bool AdditivePass;       // draw once more with SDL_BLENDMODE_ADD on top
  float AdditiveAlphaScale;  // vertex alpha factor of that second pass
};

// Rule for an effect number; numbers the table does not know draw as normal.
const TKitBlendRule& KitBlendRule(std::uint8_t effect);
