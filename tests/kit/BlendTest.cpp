#include "kit/KitBlend.h"

#include <gtest/gtest.h>

// The software renderer only has these; any other mode would look different there.
bool PortableMode(SDL_BlendMode mode) {
  return mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD || mode == SDL_BLENDMODE_MOD ||
         mode == SDL_BLENDMODE_MUL;
}

TEST(KitBlend, EveryEffectOfTheGameHasAPortableRule) {
  for (std::uint8_t effect : {1, 3, 4, 5, 16, 17, 19}) {
    const TKitBlendRule& rule = KitBlendRule(effect);
    EXPECT_EQ(rule.Effect, effect);
    EXPECT_TRUE(PortableMode(rule.Mode)) << int(effect);
    EXPECT_GT(rule.AlphaScale, 0.0f);
    EXPECT_LE(rule.AlphaScale, 1.0f);
  }
}

TEST(KitBlend, RulesGiveTheLooksTheGameAsksFor) {
  EXPECT_EQ(KitBlendRule(KitEffectNormal).Mode, SDL_BLENDMODE_BLEND);
  EXPECT_FALSE(KitBlendRule(KitEffectNormal).AdditivePass);
  // Glows and fire add light.
  EXPECT_EQ(KitBlendRule(KitEffectGlow).Mode, SDL_BLENDMODE_ADD);
  EXPECT_EQ(KitBlendRule(KitEffectAdd).Mode, SDL_BLENDMODE_ADD);
  EXPECT_EQ(KitBlendRule(KitEffectBright).Mode, SDL_BLENDMODE_ADD);
  // The hover highlight keeps the picture and brightens it.
  EXPECT_EQ(KitBlendRule(KitEffectHighlight).Mode, SDL_BLENDMODE_BLEND);
  EXPECT_TRUE(KitBlendRule(KitEffectHighlight).AdditivePass);
  // The selection fill is see-through, the scroll column is flat.
  EXPECT_LT(KitBlendRule(KitEffectTranslucent).AlphaScale, 1.0f);
  EXPECT_EQ(KitBlendRule(KitEffectFlatFill).AlphaScale, 1.0f);
}

TEST(KitBlend, UnknownEffectsDrawNormally) {
  for (std::uint8_t effect : {0, 2, 6, 18, 200, 255}) {
    EXPECT_EQ(KitBlendRule(effect).Mode, SDL_BLENDMODE_BLEND) << int(effect);
    EXPECT_EQ(KitBlendRule(effect).Effect, KitEffectNormal) << int(effect);
  }
}
