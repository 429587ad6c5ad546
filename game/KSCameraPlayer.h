#pragma once
// World position and vertical motion of a jumping character: ground, rising, falling,
// hanging, climbing, with a jump cut short when the key is let go.
#include <cstdint>

#include "kit/Sprites.h"

class TKitStateHash;

class TKSCameraPlayerSprite : public TFaderSprite {
 public:
  explicit TKSCameraPlayerSprite(TSprite* parent);
  const char* ClassName() const override { return "TKSCameraPlayerSprite"; }
  void HashState(TKitStateHash& hash) const override;


  float VerticalSpeed = 0.0f;  // pixels per tick, positive downwards
  float WorldX = 0.0f;
  float WorldY = 0.0f;
};

class TKSCameraPlayer : public TKSCameraPlayerSprite {
 public:
  enum : std::uint8_t { StateGround = 0, StateRising = 1, StateFalling = 2, StateHanging = 3, StateClimbing = 4 };

  explicit TKSCameraPlayer(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSCameraPlayer"; }
  void HashState(TKitStateHash& hash) const override;

  // A new state; ground and falling start with no vertical speed.
  void SetVerticalState(std::uint8_t state);

  int RiseTicks = 0;
  float Gravity = 0.4f;
  float JumpSpeed = 7.0f;
  float MaxFallSpeed = 5.0f;
  bool JumpRequest = false;
  std::uint8_t VerticalState = StateGround;
  float RiseGravity = 0.2f;
  float CutGravity = 0.185f;
  float CutFactor = 0.6f;
  int LongRiseTicks = 1000;
  float LongRiseGravity = 0.1f;
  float FallGravity = 0.2f;
  bool JumpHeld = false;

 private:
  void StepVertical();
};
