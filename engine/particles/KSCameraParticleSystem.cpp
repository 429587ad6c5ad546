/*
 * Keeps particles and their emitters at world points and derives the sprite's X and Y from them by
 * subtracting the camera position. Each DoMove first lets the base classes advance, then rewrites
 * X and Y, so a value written to them from outside does not last. The emitters override
 * MakeParticle so that what they emit is world-positioned too and follows the emitter's own
 * camera.
 */
#include "particles/KSCameraParticleSystem.h"

#include <cmath>

#include "KSCamera.h"
#include "KSEngine.h"
#include "kit/KitFonts.h"

namespace {
// The pointer is borrowed from the engine and read once, at construction; null when there is no
// engine.
TKSCamera* EngineCamera() { return ::Engine != nullptr ? ::Engine->Camera.get() : nullptr; }

// A world particle of an emitter, at the world point at (truncated).
TKSCameraParticleSimple* MakeCameraParticle(TSprite* emitter, TKSCamera* camera, TKitPoint at) {
  auto* particle = new TKSCameraParticleSimple(emitter);
  particle->Camera = camera;
  particle->WorldX = std::trunc(at.X);
  particle->WorldY = std::trunc(at.Y);
  // Placed at once, so the particle has its screen position before its first DoMove: world 500.7
  // with the camera at 300 gives 500, drawn at 200.
  particle->X = particle->WorldX - particle->CameraX();
  particle->Y = particle->WorldY - particle->CameraY();
  return particle;
}
}  // namespace

float TKSWorldPlace::CameraX() const { return Camera != nullptr ? Camera->X : 0.0f; }
float TKSWorldPlace::CameraY() const { return Camera != nullptr ? Camera->Y : 0.0f; }

TKSCameraParticleSimple::TKSCameraParticleSimple(TSprite* parent) : TKSParticleSimple(parent) {
  Camera = EngineCamera();
}

// Calls TKSParticle::DoMove rather than the direct parent's and steps the world point itself, so
// camera movement never enters the trajectory.
void TKSCameraParticleSimple::DoMove(float delta) {
  TKSParticle::DoMove(delta);
  StepParticle(WorldX, WorldY);
  X = WorldX - CameraX();
  Y = WorldY - CameraY();
}

TKSCameraParticleLabel::TKSCameraParticleLabel(TSprite* parent) : TKSParticleLabel(parent) {
  Camera = EngineCamera();
}

void TKSCameraParticleLabel::DoMove(float delta) {
  TSpriteEx::DoMove(delta);
  // Runs before the pause check because ageing must go on; on false the label's X and Y stay
  // untouched.
  if (!StepLabel(WorldX, WorldY)) return;
  // A paused game keeps the label where it was on screen while it still ages and fades.
  if (::Engine != nullptr && ::Engine->Paused) return;
  float x = WorldX - CameraX();
  float y = WorldY - CameraY();
  if (Centered) {
    const TKitFont* font = ::Engine != nullptr && ::Engine->Fonts != nullptr ? ::Engine->Fonts->Font(FontIndex) : nullptr;
    if (font != nullptr) {
      // Half the text size is taken off: a text 80 wide starts 40 left of its point. Without a
      // font it starts at the point itself.
      x -= font->TextWidth(Text) / 2.0f;
      y -= font->TextHeight(Text) / 2.0f;
    }
  }
  X = x;
  Y = y;
}

TKSCameraParticleSpring::TKSCameraParticleSpring(TSprite* parent) : TKSParticleSpring(parent) {
  Camera = EngineCamera();
}

void TKSCameraParticleSpring::DoMove(float delta) {
  TKSParticle::DoMove(delta);
  StepSpring(WorldX, WorldY);
  X = WorldX - CameraX();
  Y = WorldY - CameraY();
}

TKSCameraParticleFireworks::TKSCameraParticleFireworks(TSprite* parent) : TKSParticleFireworks(parent) {
  Camera = EngineCamera();
}

void TKSCameraParticleFireworks::Burst(float x, float y, float z) {
  // Stored before the base call because BurstOrigin returns these, while the base receives screen
  // coordinates.
  WorldX = x;
  WorldY = y;
  TKSParticleFireworks::Burst(x - CameraX(), y - CameraY(), z);
}

TKSParticleSimple* TKSCameraParticleFireworks::MakeParticle(TKitPoint at) {
  return MakeCameraParticle(this, Camera, at);
}

void TKSCameraParticleFireworks::DoMove(float delta) {
  TKSParticleFireworks::DoMove(delta);
  X = WorldX - CameraX();
  Y = WorldY - CameraY();
}

TKSCameraParticleStardust::TKSCameraParticleStardust(TSprite* parent) : TKSParticleStardust(parent) {
  Camera = EngineCamera();
}

TKSParticleSimple* TKSCameraParticleStardust::MakeParticle(TKitPoint at) {
  return MakeCameraParticle(this, Camera, at);
}

// No method here sets the world point, so the creator must; left alone, EmitOrigin stays at world
// 0, 0.
void TKSCameraParticleStardust::DoMove(float delta) {
  TKSParticleStardust::DoMove(delta);
  X = WorldX - CameraX();
  Y = WorldY - CameraY();
}
