#include "game/KSCameraSprite.h"

#include "KSCamera.h"

TKSCameraSprite::TKSCameraSprite(TSprite* parent) : TFaderSprite(parent) { Alive = true; }

void TKSCameraSprite::DoMove(float delta) {
  TFaderSprite::DoMove(delta);
  X = WorldX - (Camera != nullptr ? Camera->X : 0.0f);
  Y = WorldY - (Camera != nullptr ? Camera->Y : 0.0f);
}
