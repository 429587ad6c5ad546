#include "KSCamera.h"

#include <algorithm>
#include <cmath>

TKSCamera::TKSCamera(int screenWidth, int screenHeight)
    : WorldWidth(screenWidth), WorldHeight(screenHeight), FScreenWidth(screenWidth), FScreenHeight(screenHeight) {}

void TKSCamera::SetScreenSize(int width, int height) {
  FScreenWidth = width;
  FScreenHeight = height;
  MaxX = WorldWidth - width;
  MaxY = WorldHeight - height;
}

void TKSCamera::SetWorldWidth(int width) {
  WorldWidth = width;
  MaxX = width - FScreenWidth;
}

void TKSCamera::SetWorldHeight(int height) {
  WorldHeight = height;
  MaxY = height - FScreenHeight;
}

TKitPoint TKSCamera::Anchor() const {
  const float w = static_cast<float>(FScreenWidth);
  const float h = static_cast<float>(FScreenHeight);
  // Modes 2 and 3 keep the point on the third of the screen behind the way it faces.
  const float sideX = FacingLeft ? 2.0f * w / 3.0f : w / 3.0f;
  switch (Mode) {
    case 0: return TKitPoint{w / 2.0f, h / 2.0f};
    case 1: return TKitPoint{w / 2.0f, 2.0f * h / 3.0f};
    case 2: return TKitPoint{sideX, h / 2.0f};
    case 3: return TKitPoint{sideX, 2.0f * h / 3.0f};
    case 4: return TKitPoint{FacingLeft ? w * 0.618f : w * 0.382f, h * 0.618f};
    default: return TKitPoint{0.0f, 0.0f};
  }
}

void TKSCamera::Follow(TKitPoint point) {
  const TKitPoint anchor = Anchor();
  const float w = static_cast<float>(FScreenWidth);
  const float h = static_cast<float>(FScreenHeight);
  // The step grows with the distance up to a full screen; beyond that it stays at
  // FollowSpeed (the sine past a quarter turn would shrink it and, further out, turn
  // the camera away from the point).
  const float rx = std::min(std::fabs(point.X - anchor.X) / w, 1.0f);
  const float ry = std::min(std::fabs(point.Y - anchor.Y) / h, 1.0f);
  const float sx = std::sin(rx * 1.57f) * FollowSpeed;
  const float sy = std::sin(ry * 1.57f) * FollowSpeed;
  if (point.X < anchor.X - sx - 1.0f) {
    X -= sx;
  } else if (point.X > anchor.X + sx + 1.0f) {
    X += sx;
  }
  if (point.Y < anchor.Y - sy - 1.0f) {
    Y -= sy;
  } else if (point.Y > anchor.Y + sy + 1.0f) {
    Y += sy;
  }
  if (Clamp) {
    if (X < 0.0f) {
      X = 0.0f;
    } else if (X > static_cast<float>(MaxX)) {
      X = static_cast<float>(MaxX);
    }
    if (Y < 0.0f) {
      Y = 0.0f;
    } else if (Y > static_cast<float>(MaxY)) {
      Y = static_cast<float>(MaxY);
    }
  }
}
