#pragma once
// A burst emitter: Burst makes Count particles at once, spread evenly round the
// circle; the emitter releases itself (and what is left of its burst) once the
// longest-lived particle should be gone.
#include <cstdint>

#include "particles/KSParticleSimple.h"
#include "particles/KSParticleSystem.h"

class TKSParticleFireworks : public TKSParticle, public TKSParticleEmitterSettings {
 public:
  explicit TKSParticleFireworks(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSParticleFireworks"; }

  // The emitter's colour settings, not the sprite's own tint.
  using TKSParticleEmitterSettings::Blue;
  using TKSParticleEmitterSettings::Green;
  using TKSParticleEmitterSettings::Red;

  // Places the emitter at (x, y, z) and makes the whole burst.
  virtual void Burst(float x, float y, float z);

  int Count = 0;
  std::uint8_t Flat = 0;
  int LastLife = 0;
  int MaxLife = 0;
  int Age = 0;

 protected:
  // One particle of the burst, a child of this emitter, placed at at (truncated).
  virtual TKSParticleSimple* MakeParticle(TKitPoint at);
  // The point the burst's particles start from.
  virtual TKitPoint BurstOrigin() const { return TKitPoint{X, Y}; }
};
