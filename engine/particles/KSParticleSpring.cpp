/*
 * Moves a picture that wobbles in size for a set number of bounces and then gathers fall speed,
 * while StepFade runs its alpha independently.
 */
#include "particles/KSParticleSpring.h"

#include <algorithm>

#include "KSMath.h"

TKSParticleSpring::TKSParticleSpring(TSprite* parent) : TKSParticle(parent) {}

void TKSParticleSpring::DoMove(float delta) {
  TKSParticle::DoMove(delta);
  StepSpring(X, Y);
}

void TKSParticleSpring::StepSpring(float& x, float& y) {
  // BounceIndex starts at 1, so with Bounces 0 the wobble is skipped and the fall begins at once.
  if (BounceIndex > Bounces) {
    ScaleX = 1.0f;
    ScaleY = 1.0f;
    Fall += Rise;
  } else {
    // The phase shortens by the age each frame, so the wobble quickens as it ages.
    BouncePhase = static_cast<std::uint8_t>(std::max(static_cast<int>(BouncePhase) - static_cast<int>(Age), 0));
    if (BouncePhase == 0) {
      BouncePhase = 128;
      ++BounceIndex;
    }
    const float s = ksmath::TableSin(BouncePhase);
    const float bounces = Bounces > 0 ? static_cast<float>(Bounces) : 1.0f;
    // The wobble weakens with each bounce: with Bounces 5 the first has factor 0.8, so a sine of 1
    // gives ScaleY 1.8 and ScaleX 1.16, and the fifth has factor 0.
    const float d = (1.0f - static_cast<float>(BounceIndex) / bounces) * s + 1.0f;
    ScaleY = d;
    ScaleX = (d - 1.0f) / 5.0f + 1.0f;
  }
  x += ksmath::TableCos(Direction) * Speed;
  y += ksmath::TableSin(Direction) * Speed + Fall;
  ++Age;
  int alpha = Alpha;
  const bool alive = ksparticles::StepFade(alpha, FadingIn, Age, Hold, FadeSpeed);
  SetAlpha(alpha);
  if (!alive) Kill();
}
