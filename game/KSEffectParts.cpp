#include "game/KSEffectParts.h"

#include <algorithm>
#include <cmath>

#include "KSEngine.h"
#include "particles/KSParticleLabel.h"
#include "particles/KSParticlePathdust.h"

void SpawnRewardTrail(const char* image, const TKSParticleEmitterSettings& spread, TKitPoint from, TKitPoint to,
                      int z) {
  auto* trail = new TKSParticlePathdust(::Engine->SpriteEngine.get());
  trail->SetDustImage(image);
  trail->SetImageName(image);
  trail->BlendingEffect = KitEffectBright;
  trail->SetZ(z);
  trail->UseSettings(spread);
  trail->Direction = 63;
  trail->DirectionRange = 255;
  trail->EmitChance = 1;
  trail->PathSpeed = 0.15f;
  const float top = std::min(from.Y, to.Y);
  const int rise = static_cast<int>(std::abs(from.Y - to.Y));
  // Across the middle of the screen; the x is drawn before the height.
  const float controlX = 200.0f + static_cast<float>(::Engine->Random(400));
  const float controlY = top + static_cast<float>(::Engine->Random(rise));
  trail->SetPath(from, TKitPoint{controlX, controlY}, to);
}

void SetUpRewardText(TKSParticleLabel& label, const std::string& text, const TKSColorPair& colors) {
  label.Text = text;
  label.Hold = 30;
  label.FadeSpeed = 10;
  label.Speed = 2.5f;
  label.Direction = 192;
  label.Gravity = 0.01f;
  label.FontIndex = ::Engine->BigFont;
  label.Colors = colors;
}
