/*
 * Keeps particles, labels and emitters at points of the world, so that they stay in place there
 * while the camera moves. Each sprite takes the engine's camera when constructed, and its DoMove
 * advances the inherited state first and derives the screen position last. The emitters override
 * MakeParticle to create particles that carry world coordinates and share the emitter's camera.
 * Without a camera the offset is 0, and world and screen coordinates coincide.
 */
#include "particles/KSCameraParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "KSCamera.h"
#include "KSEngine.h"
#include "kit/KitFonts.h"

namespace {
// The engine keeps ownership. Sprites store this pointer and read it again as they move, so the
// camera has to outlive them.
TKSCamera* EngineCamera() { return ::Engine != nullptr ? ::Engine->Camera.get() : nullptr; }

// A world particle of an emitter, at the world point at (truncated).
TKSCameraParticleSimple* MakeCameraParticle(TSprite* emitter, TKSCamera* camera, TKitPoint at) {
  // The emitter's camera replaces the one the constructor fetched, so both use the same view even
  // if the emitter's was changed later. FollowCamera runs here so that the particle need not wait
  // for its first DoMove to be placed.
  auto* particle = new TKSCameraParticleSimple(emitter);
  particle->Camera = camera;
  particle->WorldX = std::trunc(at.X);
  particle->WorldY = std::trunc(at.Y);
  FollowCamera(*particle);
  return particle;
}
}  // namespace

float TKSWorldPlace::CameraX() const { return Camera != nullptr ? Camera->X : 0.0f; }
float TKSWorldPlace::CameraY() const { return Camera != nullptr ? Camera->Y : 0.0f; }

TKSCameraParticleSimple::TKSCameraParticleSimple(TSprite* parent) : TKSParticleSimple(parent) {
  Camera = EngineCamera();
}

// Calls TKSParticle::DoMove, not that of the direct base TKSParticleSimple, and hands StepParticle
// the world coordinates in place of X and Y.
void TKSCameraParticleSimple::DoMove(float delta) {
  TKSParticle::DoMove(delta);
  StepParticle(WorldX, WorldY);
  FollowCamera(*this);
}

TKSCameraParticleLabel::TKSCameraParticleLabel(TSprite* parent) : TKSParticleLabel(parent) {
  Camera = EngineCamera();
}

void TKSCameraParticleLabel::DoMove(float delta) {
  TSpriteEx::DoMove(delta);
  if (!StepLabel(WorldX, WorldY)) return;
  // A paused game keeps the label where it was on screen while it still ages and fades.
  if (::Engine != nullptr && ::Engine->Paused) return;
  // The lift goes into WorldY, so it lasts beyond this tick, and it must precede WorldBounds to
  // show in this tick's position. A left edge at world 460 with the camera at 300 gives X = 160.
  WorldY -= LiftOverCrowd();
  const TKitRect bounds = WorldBounds();
  X = bounds.Left - CameraX();
  Y = bounds.Top - CameraY();
}

// Without a font the size is 0 and the rectangle shrinks to the world point. A centred text 80
// wide at WorldX 500 has its left edge at 460.
TKitRect TKSCameraParticleLabel::WorldBounds() const {
  const TKitFont* font = ::Engine != nullptr && ::Engine->Fonts != nullptr ? ::Engine->Fonts->Font(FontIndex) : nullptr;
  const float w = font != nullptr ? font->TextWidth(Text) : 0.0f;
  const float h = font != nullptr ? font->TextHeight(Text) : 0.0f;
  const float left = Centered ? WorldX - w / 2.0f : WorldX;
  const float top = Centered ? WorldY - h / 2.0f : WorldY;
  return TKitRect{left, top, w, h};
}

// Returns how far this label must rise in this tick, 0 if nothing crowds it. Only one label of an
// overlapping pair moves, so the two do not chase each other.
float TKSCameraParticleLabel::LiftOverCrowd() const {
  constexpr float kGap = 2.0f;      // pixels kept between two labels
  constexpr float kMaxLift = 3.0f;  // per tick: the stack opens smoothly, not in a jump
  const TSprite* parent = Parent();
  if (parent == nullptr) return 0.0f;
  const TKitRect mine = WorldBounds();
  const float myBottom = mine.Top + mine.Height;
  bool siblingIsOlder = true;  // siblings are in creation order: those before this one are older
  float lift = 0.0f;
  for (int i = 0; i < parent->Count(); ++i) {
    const TSprite* sibling = parent->Items(i);
    if (sibling == this) {
      siblingIsOlder = false;
      continue;
    }
    const auto* other = dynamic_cast<const TKSCameraParticleLabel*>(sibling);
    if (other == nullptr || !other->Alive || other->IsDead()) continue;
    const TKitRect theirs = other->WorldBounds();
    const float theirBottom = theirs.Top + theirs.Height;
    // Side by side, labels may touch; the gap is demanded only vertically.
    if (mine.Left + mine.Width <= theirs.Left || theirs.Left + theirs.Width <= mine.Left) continue;
    if (myBottom + kGap <= theirs.Top || theirBottom + kGap <= mine.Top) continue;
    // The upper of the two gives way upwards; at one height the one made later stays.
    const bool upper = mine.Top < theirs.Top || (mine.Top == theirs.Top && !siblingIsOlder);
    // The largest need wins, which clears every crowding label below. With own top 100, height 20
    // and the other top at 110, the need is 120 + 2 - 110 = 12; at 3 per tick that takes four
    // ticks if nothing else moves them.
    if (upper) lift = std::max(lift, myBottom + kGap - theirs.Top);
  }
  return std::min(lift, kMaxLift);
}

TKSCameraParticleSpring::TKSCameraParticleSpring(TSprite* parent) : TKSParticleSpring(parent) {
  Camera = EngineCamera();
}

void TKSCameraParticleSpring::DoMove(float delta) {
  TKSParticle::DoMove(delta);
  StepSpring(WorldX, WorldY);
  FollowCamera(*this);
}

TKSCameraParticleFireworks::TKSCameraParticleFireworks(TSprite* parent) : TKSParticleFireworks(parent) {
  Camera = EngineCamera();
}

// Takes a world point and keeps it, but passes the base a screen point: x 500 with the camera at
// 300 becomes 200.
void TKSCameraParticleFireworks::Burst(float x, float y, float z) {
  WorldX = x;
  WorldY = y;
  TKSParticleFireworks::Burst(x - CameraX(), y - CameraY(), z);
}

TKSParticleSimple* TKSCameraParticleFireworks::MakeParticle(TKitPoint at) {
  return MakeCameraParticle(this, Camera, at);
}

void TKSCameraParticleFireworks::DoMove(float delta) {
  TKSParticleFireworks::DoMove(delta);
  FollowCamera(*this);
}

TKSCameraParticleStardust::TKSCameraParticleStardust(TSprite* parent) : TKSParticleStardust(parent) {
  Camera = EngineCamera();
}

TKSParticleSimple* TKSCameraParticleStardust::MakeParticle(TKitPoint at) {
  return MakeCameraParticle(this, Camera, at);
}

// As in the fireworks, FollowCamera comes after the inherited move, so the emitter is placed by
// the camera's view last.
void TKSCameraParticleStardust::DoMove(float delta) {
  TKSParticleStardust::DoMove(delta);
  FollowCamera(*this);
}
