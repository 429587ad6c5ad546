/*
 * Turns a world position into a screen position each tick by subtracting the camera's; without a
 * camera the two are the same.
 */
#include "game/KSCameraSprite.h"

#include "KSCamera.h"
#include "kit/KitStateHash.h"

TKSCameraSprite::TKSCameraSprite(TSprite* parent) : TFaderSprite(parent) { Alive = true; }

void TKSCameraSprite::DoMove(float delta) {
  TFaderSprite::DoMove(delta);
  X = WorldX - (Camera != nullptr ? Camera->X : 0.0f);
  Y = WorldY - (Camera != nullptr ? Camera->Y : 0.0f);
}

void TKSCameraSprite::HashState(TKitStateHash& hash) const {
  TFaderSprite::HashState(hash);
  hash.AddAll(WorldX, WorldY);
}
