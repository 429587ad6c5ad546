#pragma once
// A centred text whose letters spread apart or close up while it fades in, holds and
// fades out. It draws itself during the move step.
#include <cstdint>
#include <string>

#include "gui/KSGuiStyle.h"
#include "particles/KSParticleSystem.h"

class TKSParticleLabelStretch : public TKSParticle {
 public:
  explicit TKSParticleLabelStretch(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSParticleLabelStretch"; }

  // Draws text centred on the screen with spacing added after every letter.
  void DrawText(const std::string& text, float spacing);
  // The device width / (letters + 1): the widest spacing for text.
  float StretchWidth(const std::string& text) const;

  bool Growing = true;
  bool Animating = true;
  float Spacing = 0.0f;
  int HoldFrames = 10;
  std::string Text = "Label";
  int FontIndex = 0;
  TKSColorPair Colors = KSColorPair(KitColor(0, 128, 0), KitColor(0, 128, 0));
  float MaxSpacing = 0.0f;
  int FadeStep = 5;
  std::uint8_t Mode = 0;  // 0: flies in from wide and settles; 1: grows from tight to wide
  int Age = 0;
};
