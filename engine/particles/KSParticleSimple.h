#pragma once
// One moving point: travels along a byte-angle direction, falls by gravity, spins,
// grows while fading in and shrinks while fading out, then releases itself.
#include <cstdint>

#include "particles/KSParticleSystem.h"

class TKSParticleSimple : public TKSParticle {
 public:
  explicit TKSParticleSimple(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSParticleSimple"; }

  std::uint8_t Life = 10;       // hold time
  std::uint8_t FadeSpeed = 10;  // alpha step per frame
  float Speed = 1.0f;
  std::uint8_t Direction = 0;
  float Gravity = 0.0f;
  float Spin = 0.0f;
  std::uint8_t Flat = 0;        // 1: flat direction form
  float SpinAngle = 0.0f;
  float Fall = 0.0f;
  std::uint8_t Age = 0;
  std::uint8_t Alpha = 0;
  bool FadingIn = true;

 protected:
  // The move applied to the point (x, y): screen position here, world position in the
  // camera twin.
  void StepParticle(float& x, float& y);
};
