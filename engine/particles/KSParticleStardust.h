#pragma once
// A continuous emitter at a fixed point: emits MaxCount particles at random moments,
// then releases itself about one particle lifetime after the last.
#include <cstdint>

#include "particles/KSParticleSimple.h"
#include "particles/KSParticleSystem.h"

class TKSParticleStardust : public TKSParticle, public TKSParticleEmitterSettings {
 public:
  explicit TKSParticleStardust(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSParticleStardust"; }

  // The emitter's colour settings, not the sprite's own tint.
  using TKSParticleEmitterSettings::Blue;
  using TKSParticleEmitterSettings::Green;
  using TKSParticleEmitterSettings::Red;

  int MaxCount = 0;
  std::uint8_t Direction = 0;
  std::uint8_t DirectionRange = 63;
  std::uint8_t EmitChance = 20;  // a particle with probability 1/EmitChance per frame
  int Emitted = 0;
  int TimeToLive = 0;
  int Counter = 0;

 protected:
  // One particle, a child of this emitter, placed at at (truncated).
  virtual TKSParticleSimple* MakeParticle(TKitPoint at);
  virtual TKitPoint EmitOrigin() const { return TKitPoint{X, Y}; }
};

namespace ksparticles {
// The countdown the dust emitters share. timeToLive runs down each frame; each emission
// raises it to the new particle's lifetime; once nothing more is emitted, counter
// climbs until it passes timeToLive. Returns false when the emitter should go.
struct TKSEmitterClock {
  int& TimeToLive;
  int& Counter;
  void Tick() { --TimeToLive; }
  void Emitted(int lifetime) { TimeToLive = TimeToLive > lifetime ? TimeToLive : lifetime; }
  bool Idle() {
    ++TimeToLive;
    ++Counter;
    return TimeToLive >= Counter;
  }
};
}  // namespace ksparticles
