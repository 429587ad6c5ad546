/*
 * Drops dust particles at random moments while the base class carries the emitter along a path.
 * SetPath or SetCircle loads the points and sets Running, without which DoMove emits nothing. Past
 * the last stretch of the path emission stops for good, and the emitter lingers until its latest
 * particles should have faded.
 */
#include "particles/KSParticlePathdust.h"

#include <cmath>
#include <numbers>

#include "KSEngine.h"
#include "kit/KitImages.h"
#include "particles/KSParticleSimple.h"
#include "particles/KSParticleStardust.h"

TKSParticlePathdust::TKSParticlePathdust(TSprite* parent) : TPathSprite(parent) {
  SetAlpha(0);
  SetDrawMode(1);
  FadeEnd = KitColor(0, 0, 0, 0);
  PathMoving = true;
  Alive = true;
}

void TKSParticlePathdust::Kill() {
  // A second call finds Alive false and leaves the path and the sprite alone.
  if (!Alive) return;
  ClearPath();
  TSprite::Kill();
}

void TKSParticlePathdust::SetDustImage(const std::string& name) {
  // A missing picture fails as a sprite's image lookup does.
  const TKitImage& image = ksparticles::FindImage(*this, name);
  DustImage = name;
  DustWidth = image.PatternWidth();
  DustHeight = image.PatternHeight();
}

void TKSParticlePathdust::SetPath(TKitPoint start, TKitPoint control, TKitPoint end) {
  X = start.X;
  Y = start.Y;
  ClearPath();
  AddPathPoint(start.X, start.Y);
  AddPathPoint(control.X, control.Y);
  AddPathPoint(end.X, end.Y);
  PointCount = 3;
  Running = true;
  Emitting = true;
}

void TKSParticlePathdust::SetCircle(TKitPoint centre, float radius) {
  X = centre.X;
  Y = centre.Y + radius;
  ClearPath();
  PointCount = 10;
  for (int k = 0; k < PointCount; ++k) {
    // Ten points 36 degrees apart, starting at centre.Y + radius. For centre (100, 100) and radius
    // 50 the first two are (100, 150) and (70, 140).
    const double theta = std::numbers::pi / 2.0 + k * 2.0 * std::numbers::pi / 10.0;
    const double r = radius;
    AddPathPoint(std::trunc(static_cast<float>(static_cast<double>(centre.X) + r * std::cos(theta))),
                 std::trunc(static_cast<float>(static_cast<double>(centre.Y) + r * std::sin(theta))));
  }
  // The eleventh point repeats the first to close the circle, and PointCount must include it for
  // the last arc to be dusted.
  PointCount = 11;
  AddPathPoint(std::trunc(centre.X), std::trunc(centre.Y + radius));
  Running = true;
  Emitting = true;
}

void TKSParticlePathdust::DoMove(float delta) {
  TPathSprite::DoMove(delta);
  if (!Running) return;
  // The clock only refers to the two fields, so its changes outlast this local object.
  ksparticles::TKSEmitterClock clock{TimeToLive, Counter};
  clock.Tick();
  if (::Engine->Random(EmitChance) != 0) return;
  if (PathIndex < PointCount - 1 && Emitting) {
    auto* particle = new TKSParticleSimple(this);
    particle->X = std::trunc(X);
    particle->Y = std::trunc(Y);
    // With Direction 0 and a range of 63, a draw of 40 gives -9, which the cast wraps to 247.
    const auto direction = static_cast<std::uint8_t>(ksparticles::Spread(static_cast<int>(Direction), DirectionRange));
    clock.Emitted(ConfigureParticle(*particle, DustImage, BlendingEffect, direction, 0, static_cast<float>(Z)));
  } else {
    Emitting = false;
    if (!clock.Idle()) Kill();
  }
}
