#include "kit/KitBlend.h"

#include <array>

namespace {

constexpr TKitBlendRule NormalRule{KitEffectNormal, SDL_BLENDMODE_BLEND, 1.0f, false, 0.0f};

constexpr std::array<TKitBlendRule, 7> Rules{{
    NormalRule,
    {KitEffectGlow, SDL_BLENDMODE_ADD, 1.0f, false, 0.0f},
    {KitEffectFlatFill, SDL_BLENDMODE_BLEND, 1.0f, false, 0.0f},
    {KitEffectAdd, SDL_BLENDMODE_ADD, 1.0f, false, 0.0f},
    // The picture as it is, then lit up by adding it once more at half strength.
    {KitEffectHighlight, SDL_BLENDMODE_BLEND, 1.0f, true, 0.5f},
    // Added twice over: the glow saturates towards white.
    {KitEffectBright, SDL_BLENDMODE_ADD, 1.0f, true, 1.0f},
    {KitEffectTranslucent, SDL_BLENDMODE_BLEND, 0.5f, false, 0.0f},
}};

}  // namespace

const TKitBlendRule& KitBlendRule(std::uint8_t effect) {
  for (const TKitBlendRule& rule : Rules)
    if (rule.Effect == effect) return rule;
  return NormalRule;
}
