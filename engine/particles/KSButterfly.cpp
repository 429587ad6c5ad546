/*
 * Steers butterflies along randomly built paths, and while Respawn holds gives them a new path at
 * the end of each. Start sets the bounds and step size and calls NewPath; from then on DoMove
 * drives the flight by comparing PathIndex with the end of the current path. A click goes through
 * Flee, which swaps the wandering path for a two-point one and sets Fleeing; on arrival DoMove
 * clears that flag and lets the wandering resume. Frozen blocks movement, hover effects and
 * fleeing alike.
 */
#include "particles/KSButterfly.h"

#include <algorithm>
#include <cmath>

#include "KSEngine.h"
#include "particles/KSEmitterPresets.h"
#include "particles/KSParticleFireworks.h"
#include "particles/KSParticleSimple.h"

namespace {
int Random(int range) { return ::Engine->Random(range); }

// One axis of a new path point: a random step of at most stepSize from previous,
// kept inside min..max.
int RandomStep(int previous, int stepSize, int min, int max) {
  // Clipping the window first keeps the step in bounds: previous 790, stepSize 71 and max 800 give
  // 719 to 800, a range of 81. The two checks below matter when previous lies outside min..max,
  // where lo can exceed hi. Flee can lead there, since it aims at 0 and not at MinX or MinY.
  const int lo = std::max(min, previous - stepSize);
  const int hi = std::min(max, previous + stepSize);
  int value = lo + Random(hi - lo);
  if (value < min) value = min + Random(stepSize);
  if (value > max) value = max - Random(stepSize);
  return value;
}
}  // namespace

TKSButterfly::TKSButterfly(TSprite* parent) : TPathSprite(parent) {
  SetDrawMode(1);
  SetAlpha(0);
  X = 0.0f;
  Y = 0.0f;
  SetZ(1);
  PathSpeed = 0.05f;
  PathLooped = false;
  Alive = true;
}

void TKSButterfly::Kill() {
  ClearPath();
  TSprite::Kill();
}

// The maxima come before the minima and y before x; all are plain ints, so swapped arguments still
// compile. NewPath reads the fields set here and must come after them. A distance of 100 gives a
// StepSize of 71 per axis.
void TKSButterfly::Start(int pointCount, int distance, int maxY, int maxX, int minY, int minX) {
  X = static_cast<float>(minX + Random(maxX - minX));
  Y = static_cast<float>(minY + Random(maxY - minY));
  PathPoints = pointCount;
  StepSize = static_cast<int>(std::lround(distance / std::sqrt(2.0)));
  MinX = minX;
  MinY = minY;
  MaxX = maxX;
  MaxY = maxY;
  NewPath();
  if (Orient) {
    if (const TKitPoint* next = NextPathPoint()) TurnTowards(next->X, next->Y, 255.0f);
  }
}

void TKSButterfly::NewPath() {
  int px = static_cast<int>(std::lround(X));
  int py = static_cast<int>(std::lround(Y));
  // The current position is point 0, so the path holds PathPoints + 1 points and the last has
  // index PathPoints, the value DoMove tests for.
  AddPathPoint(static_cast<float>(px), static_cast<float>(py));
  for (int i = 0; i < PathPoints; ++i) {
    px = RandomStep(px, StepSize, MinX, MaxX);
    py = RandomStep(py, StepSize, MinY, MaxY);
    AddPathPoint(static_cast<float>(px), static_cast<float>(py));
  }
}

void TKSButterfly::DoMove(float delta) {
  if (Frozen || !Visible) return;
  TPathSprite::DoMove(delta);
  const float halfW = static_cast<float>(Width) / 2.0f;
  const float halfH = static_cast<float>(Height) / 2.0f;
  SetMouseRect(static_cast<int>(std::lround(X - halfW)), static_cast<int>(std::lround(Y - halfH)),
               static_cast<int>(std::lround(X + halfW)), static_cast<int>(std::lround(Y + halfH)));
  if (Orient) {
    if (const TKitPoint* next = NextPathPoint()) TurnTowards(next->X, next->Y, TurnSpeed);
  }
  // A flight path has only points 0 and 1, so index 1 ends it early.
  if (PathIndex == PathPoints || (Fleeing && PathIndex == 1)) {
    if (Respawn) {
      if (Fleeing) {
        FadeIn(255, 255, 255, 2.0f);
        Fleeing = false;
      }
      ClearPath();
      NewPath();
    } else if (!PathLooped) {
      // Takes the index off the value tested above, 10 against 5 by default, so that the end is
      // not handled again.
      PathIndex = PathPoints * 2;
      Finished = true;
    }
  }
}

void TKSButterfly::OnMouseEnter() {
  if (!Frozen) BlendingEffect = 16;
}

void TKSButterfly::OnMouseMove() {
  if (!Frozen) BlendingEffect = 16;
}

void TKSButterfly::OnMouseLeave() {
  if (!Frozen) BlendingEffect = 1;
}

void TKSButterfly::OnMouseDown() {
  TPathSprite::OnMouseDown();
  Flee();
}

bool TKSButterfly::Flee() {
  if (!Respawn || Fleeing || Frozen) return false;
  Fleeing = true;
  ClearPath();
  AddPathPoint(X, Y);
  float x;
  float y;
  // The first draw chooses between the side edges and the top or bottom, the second which of the
  // two; the other coordinate is random.
  if (Random(2) == 0) {
    x = Random(2) == 0 ? 0.0f : static_cast<float>(MaxX);
    y = static_cast<float>(Random(MaxY));
  } else {
    y = Random(2) == 0 ? 0.0f : static_cast<float>(MaxY);
    x = static_cast<float>(Random(MaxX));
  }
  AddPathPoint(x, y);
  BlendingEffect = 1;
  FadeOut(255, 255, 255, 2.0f);
  return true;
}

TKSMyButterfly::TKSMyButterfly(TSprite* parent) : TKSButterfly(parent) {}

void TKSMyButterfly::DoMove(float delta) {
  TKSButterfly::DoMove(delta);
  // A frozen or hidden butterfly leaves no trail.
  if (Frozen || !Visible || Random(5) != 0) return;
  auto* sparkle = new TKSParticleSimple(Parent());
  sparkle->SetImage("menu.particle");
  sparkle->BlendingEffect = 5;
  sparkle->Life = static_cast<std::uint8_t>(1 + Random(5));
  sparkle->FadeSpeed = static_cast<std::uint8_t>(2 + Random(5));
  sparkle->Speed = static_cast<float>(Random(5)) / 50.0f + 0.1f;
  // The sum can pass 255 and then wraps in the byte: 200 + 63 becomes 7.
  sparkle->Direction = static_cast<std::uint8_t>(Random(255) + 63);
  sparkle->Spin = static_cast<float>(Random(5)) / 50.0f + 0.01f;
  sparkle->Gravity = 0.01f;
  sparkle->SetRed(255 - Random(55));
  sparkle->SetGreen(255 - Random(55));
  sparkle->SetBlue(255 - Random(55));
  sparkle->X = X;
  sparkle->Y = Y;
  sparkle->SetZ(3);
}

void TKSMyButterfly::OnMouseDown() {
  // Skips TKSButterfly::OnMouseDown, which would call Flee and drop its result; the second call
  // here would then return false and no burst would appear.
  TPathSprite::OnMouseDown();
  // Only a click that sends the butterfly off bursts.
  if (!Flee()) return;
  constexpr TKSBurstLook kSentOff{.Image = "menu.particle",
                                  .Count = 15,
                                  .Spread = KSEmitterPreset::ButterflyBurst,
                                  .BlendingEffect = KitEffectAdd};
  SpawnBurst<TKSParticleFireworks>(Parent(), kSentOff, std::trunc(X), std::trunc(Y), 3.0f);
}
