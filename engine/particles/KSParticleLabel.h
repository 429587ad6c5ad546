#pragma once
// A floating text: drifts along a byte angle (flat form), fades in, holds, fades out.
#include <cstdint>
#include <string>

#include "gui/KSGuiStyle.h"
#include "kit/Sprites.h"

class TKSParticleLabel : public TSpriteEx {
 public:
  explicit TKSParticleLabel(TSprite* parent);
  void DoMove(float delta) override;
  void DoDraw() override;
  const char* ClassName() const override { return "TKSParticleLabel"; }


  std::uint8_t Hold = 10;
  std::uint8_t FadeSpeed = 10;
  float Speed = 0.0f;
  std::uint8_t Direction = 192;
  float Gravity = 0.0f;
  std::uint8_t Age = 0;
  bool FadingIn = true;
  float Fall = 0.0f;
  std::string Text;
  int FontIndex = 0;
  TKSColorPair Colors = KSColorPair(KitColor(0, 192, 0), KitColor(64, 255, 64));

 protected:
  // Moves (x, y) and fades; false when the label has faded out and released itself.
  bool StepLabel(float& x, float& y);
  void DrawLabelText(float x, float y) const;
};
