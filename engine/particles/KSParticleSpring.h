#pragma once
// A picture that rises, wobbles with a squash that weakens every bounce, then falls.
#include <cstdint>

#include "particles/KSParticleSystem.h"

class TKSParticleSpring : public TKSParticle {
 public:
  explicit TKSParticleSpring(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSParticleSpring"; }

  std::uint8_t FadeSpeed = 10;
  std::uint8_t Hold = 60;
  std::uint8_t Bounces = 5;
  float Speed = 0.8f;
  std::uint8_t Direction = 192;
  float Rise = 0.2f;  // added to Fall once the wobble is over
  float Fall = 0.0f;
  std::uint8_t BouncePhase = 128;
  int BounceIndex = 1;
  std::uint8_t Age = 0;
  bool FadingIn = true;

 protected:
  void StepSpring(float& x, float& y);
};
