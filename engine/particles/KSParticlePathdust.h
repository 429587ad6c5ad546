#pragma once
// An emitter travelling along a path (a curve through three points, or a circle),
// dropping dust particles until it reaches the path's end.
#include <cstdint>
#include <string>

#include "kit/Sprites.h"
#include "particles/KSParticleSystem.h"

class TKSParticlePathdust : public TPathSprite, public TKSParticleEmitterSettings {
 public:
  explicit TKSParticlePathdust(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSParticlePathdust"; }

  // The emitter's colour settings, not the sprite's own tint.
  using TKSParticleEmitterSettings::Blue;
  using TKSParticleEmitterSettings::Green;
  using TKSParticleEmitterSettings::Red;

  // Release once; empties the path too.
  virtual void Kill();
  void SetDustImage(const std::string& name);
  void SetPath(TKitPoint start, TKitPoint control, TKitPoint end);
  void SetCircle(TKitPoint centre, float radius);

  std::string DustImage;
  int DustWidth = 0;
  int DustHeight = 0;
  std::uint8_t Direction = 0;
  std::uint8_t DirectionRange = 63;
  std::uint8_t EmitChance = 20;
  bool Running = false;
  bool Emitting = false;
  int PointCount = 0;
  int TimeToLive = 0;
  int Counter = 0;
};
