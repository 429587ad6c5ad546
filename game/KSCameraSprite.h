#pragma once
// A fading sprite placed by a world position and redrawn relative to the camera.
#include "kit/Sprites.h"

class TKitStateHash;

class TKSCamera;

class TKSCameraSprite : public TFaderSprite {
 public:
  explicit TKSCameraSprite(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSCameraSprite"; }
  void HashState(TKitStateHash& hash) const override;


  float WorldX = 0.0f;
  float WorldY = 0.0f;
  TKSCamera* Camera = nullptr;  // set by the creator
};
