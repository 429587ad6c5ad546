/*
 * Emits particles at random moments until MaxCount is reached, then waits for the last ones to
 * fade. The clock ticks on every move, but emission and the release check run only on moves that
 * pass the random draw.
 */
#include "particles/KSParticleStardust.h"

#include <cmath>

#include "KSEngine.h"

TKSParticleStardust::TKSParticleStardust(TSprite* parent) : TKSParticle(parent) {}

TKSParticleSimple* TKSParticleStardust::MakeParticle(TKitPoint at) {
  auto* particle = new TKSParticleSimple(this);
  particle->X = std::trunc(at.X);
  particle->Y = std::trunc(at.Y);
  return particle;
}

void TKSParticleStardust::DoMove(float delta) {
  TKSParticle::DoMove(delta);
  ksparticles::TKSEmitterClock clock{TimeToLive, Counter};
  clock.Tick();
  if (::Engine->Random(EmitChance) != 0) return;
  if (Emitted < MaxCount) {
    const TKitPoint origin = EmitOrigin();
    TKSParticleSimple* particle = MakeParticle(origin);
    const auto direction = static_cast<std::uint8_t>(ksparticles::Spread(static_cast<int>(Direction), DirectionRange));
    clock.Emitted(ConfigureParticle(*particle, ParticleImage, BlendingEffect, direction, 0, static_cast<float>(Z)));
    ++Emitted;
  } else if (!clock.Idle()) {
    Kill();
  }
}
