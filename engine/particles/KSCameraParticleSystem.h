#pragma once
// World-positioned twins of the particles: they move in world coordinates and are drawn
// at their world position minus the camera's.
#include "particles/KSParticleFireworks.h"
#include "particles/KSParticleLabel.h"
#include "particles/KSParticleSimple.h"
#include "particles/KSParticleSpring.h"
#include "particles/KSParticleStardust.h"

class TKSCamera;

// World position and camera of a camera particle; X, Y of the sprite are only where it
// is drawn.
struct TKSWorldPlace {
  float WorldX = 0.0f;
  float WorldY = 0.0f;
  TKSCamera* Camera = nullptr;  // set by the creator; without one the world is the screen

  float CameraX() const;
  float CameraY() const;
};

class TKSCameraParticleSimple : public TKSParticleSimple, public TKSWorldPlace {
 public:
  explicit TKSCameraParticleSimple(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSCameraParticleSimple"; }
};

class TKSCameraParticleLabel : public TKSParticleLabel, public TKSWorldPlace {
 public:
  explicit TKSCameraParticleLabel(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSCameraParticleLabel"; }

  bool Centered = true;

  // The world rectangle the text covers.
  TKitRect WorldBounds() const;

 private:
  // How far to rise beyond the label's own motion this tick: of two camera labels whose
  // texts overlap (several coins taken in a row), the upper one (the older at the same
  // height) climbs clear of the other, a few pixels a tick, so a stack of labels reads
  // from the newest at the bottom upwards.
  float LiftOverCrowd() const;
};

class TKSCameraParticleSpring : public TKSParticleSpring, public TKSWorldPlace {
 public:
  explicit TKSCameraParticleSpring(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSCameraParticleSpring"; }
};

class TKSCameraParticleFireworks : public TKSParticleFireworks, public TKSWorldPlace {
 public:
  explicit TKSCameraParticleFireworks(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSCameraParticleFireworks"; }

  // x, y in world pixels.
  void Burst(float x, float y, float z) override;

 protected:
  TKSParticleSimple* MakeParticle(TKitPoint at) override;
  TKitPoint BurstOrigin() const override { return TKitPoint{WorldX, WorldY}; }
};

class TKSCameraParticleStardust : public TKSParticleStardust, public TKSWorldPlace {
 public:
  explicit TKSCameraParticleStardust(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSCameraParticleStardust"; }

 protected:
  TKSParticleSimple* MakeParticle(TKitPoint at) override;
  TKitPoint EmitOrigin() const override { return TKitPoint{WorldX, WorldY}; }
};

// Draws a camera particle where the camera shows its world point.
template <class TCameraParticle>
void FollowCamera(TCameraParticle& particle) {
  particle.X = particle.WorldX - particle.CameraX();
  particle.Y = particle.WorldY - particle.CameraY();
}

// Puts a camera particle at the world point (x, y) on Z z, drawn where the camera shows it.
template <class TCameraParticle>
void PlaceInWorld(TCameraParticle& particle, float x, float y, int z) {
  particle.WorldX = x;
  particle.WorldY = y;
  FollowCamera(particle);
  particle.SetZ(z);
}
