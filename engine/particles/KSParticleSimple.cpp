/*
 * Advances one particle per frame: drift and fade first, then size and rotation, since the scale
 * is derived from the new alpha.
 */
#include "particles/KSParticleSimple.h"

#include <cmath>

#include "KSEngine.h"

TKSParticleSimple::TKSParticleSimple(TSprite* parent) : TKSParticle(parent) {
  SetRed(255);
  SetGreen(255);
  SetBlue(255);
  MirrorX = ::Engine->Random(2) == 0;
  MirrorY = ::Engine->Random(2) == 0;
}

void TKSParticleSimple::DoMove(float delta) {
  TKSParticle::DoMove(delta);
  StepParticle(X, Y);
}

void TKSParticleSimple::StepParticle(float& x, float& y) {
  ksparticles::Drift(x, y, Fall, Direction, Flat == 1, Speed, Gravity);
  ++Age;
  int alpha = Alpha;
  const bool alive = ksparticles::StepFade(alpha, FadingIn, Age, Life, FadeSpeed);
  Alpha = static_cast<std::uint8_t>(alpha);
  if (!alive) Kill();
  SetAlpha(Alpha);
  // 1.57 is about half pi, so alpha 0, 128 and 255 give scales near 0, 0.71 and 1.
  const float scale = std::sin(static_cast<float>(Alpha) / 255.0f * 1.57f);
  ScaleX = scale;
  ScaleY = scale;
  SpinAngle += Spin;
  if (SpinAngle < 0.0f) {
    SpinAngle = 255.0f;
  } else if (SpinAngle > 255.0f) {
    SpinAngle = 0.0f;
  }
  Angle = SpinAngle;
}
