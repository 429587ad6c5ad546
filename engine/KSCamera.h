#pragma once
// The camera: top-left of the view in world pixels, following a point so that it
// stays near an anchor of the screen chosen by Mode.
#include <cstdint>

#include "kit/KitTypes.h"

class TKSCamera {
 public:
  // screenWidth/Height: the device size; the world starts one screen large.
  explicit TKSCamera(int screenWidth = 800, int screenHeight = 600);

  // One tick of following point, given in screen pixels of the current view.
  void Follow(TKitPoint point);
  void Follow(float x, float y) { Follow(TKitPoint{x, y}); }
  void SetWorldWidth(int width);
  void SetWorldHeight(int height);
  // The screen point the followed point should rest on in the current Mode.
  TKitPoint Anchor() const;

  // The device size Follow and the world limits are measured against.
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return FScreenWidth; }
  int ScreenHeight() const { return FScreenHeight; }

  float X = 0.0f;
  float Y = 0.0f;
  std::uint8_t Mode = 4;
  bool FacingLeft = false;
  int MaxX = 0;
  int MaxY = 0;
  bool Clamp = true;
  float FollowSpeed = 10.0f;
  int WorldWidth = 800;
  int WorldHeight = 600;

 private:
  int FScreenWidth = 800;
  int FScreenHeight = 600;
};
