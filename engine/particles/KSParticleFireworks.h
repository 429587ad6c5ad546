#pragma once
// A burst emitter: Burst makes Count particles at once, spread evenly round the
// circle; the emitter releases itself (and what is left of its burst) once the
// longest-lived particle should be gone.
#include <cstdint>

#include "kit/KitBlend.h"
#include "particles/KSParticleSimple.h"
#include "particles/KSParticleSystem.h"

// A whole burst in one value: its picture, blend effect, form (Flat), count and spread.
struct TKSBurstLook {
  const char* Image = "";
  int Count = 0;
  TKSParticleEmitterSettings Spread{};
  std::uint8_t Flat = 0;
  std::uint8_t BlendingEffect = KitEffectNormal;
};

class TKSParticleFireworks : public TKSParticle, public TKSParticleEmitterSettings {
 public:
  explicit TKSParticleFireworks(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSParticleFireworks"; }

  // The emitter's colour settings, not the sprite's own tint.
  using TKSParticleEmitterSettings::Blue;
  using TKSParticleEmitterSettings::Green;
  using TKSParticleEmitterSettings::Red;

  // Takes a look whole: picture, blend effect, form, count and spread.
  void UseLook(const TKSBurstLook& look);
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

// Makes an emitter of class TEmitter (the fireworks or a twin of them) under parent with
// the look and bursts it at (x, y, z).
template <class TEmitter>
TEmitter* SpawnBurst(TSprite* parent, const TKSBurstLook& look, float x, float y, float z) {
  auto* emitter = new TEmitter(parent);
  emitter->UseLook(look);
  emitter->Burst(x, y, z);
  return emitter;
}
