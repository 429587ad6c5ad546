/*
 * Fires a ring of particles in one call, then only counts frames until the longest estimated
 * lifetime has passed. Subclasses change where and what is emitted through BurstOrigin and
 * MakeParticle.
 */
#include "particles/KSParticleFireworks.h"

#include <algorithm>
#include <cmath>

TKSParticleFireworks::TKSParticleFireworks(TSprite* parent) : TKSParticle(parent) {}

void TKSParticleFireworks::UseLook(const TKSBurstLook& look) {
  SetImage(look.Image);
  BlendingEffect = look.BlendingEffect;
  Flat = look.Flat;
  Count = look.Count;
  UseSettings(look.Spread);
}

TKSParticleSimple* TKSParticleFireworks::MakeParticle(TKitPoint at) {
  auto* particle = new TKSParticleSimple(this);
  particle->X = std::trunc(at.X);
  particle->Y = std::trunc(at.Y);
  return particle;
}

void TKSParticleFireworks::Burst(float x, float y, float z) {
  X = x;
  Y = y;
  SetZ(static_cast<int>(z));
  const TKitPoint origin = BurstOrigin();
  for (int d = 0; d < Count; ++d) {
    TKSParticleSimple* particle = MakeParticle(origin);
    // A Count of 4 gives 0, 63, 127 and 191; the ring stops short of 255, which would nearly
    // repeat the first direction.
    const auto direction = static_cast<std::uint8_t>(std::trunc(255.0 / Count * d));
    LastLife = ConfigureParticle(*particle, ParticleImage, BlendingEffect, direction, Flat, z);
    MaxLife = std::max(MaxLife, LastLife);
  }
  // The next move brings Age to 0.
  Age = -1;
}

void TKSParticleFireworks::DoMove(float delta) {
  TKSParticle::DoMove(delta);
  ++Age;
  if (Age > MaxLife) Kill();
}
