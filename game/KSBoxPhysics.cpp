/*
 * Ties a rotated-rectangle sprite to a body in the engine's world. The body is built at the
 * sprite's own position and angle, handed to the world, and from then on found only through its
 * index. Each tick the collision shape is set and tested at the sprite's present place, and after
 * that a followed body's position is copied back. Creating a body leaves FollowBody as it was, so
 * following it has to be switched on separately.
 */
#include "game/KSBoxPhysics.h"

#include <cmath>

#include "KSEngine.h"
#include "kit/KitCanvas.h"
#include "kit/KitImages.h"
#include "physics/KSPhysicsWorld.h"
#include "kit/KitStateHash.h"

namespace {

// Kit draw mode 1: scaled and turned about the pattern's centre.
constexpr int kDrawRotated = 1;

}  // namespace

// Each corner is the centre plus or minus the turned half width and half height. For (100, 50),
// angle 0 and size 40 by 20 the corners are (80, 40), (120, 40), (120, 60) and (80, 60).
std::array<TKitPoint, 4> BoxCorners(float x, float y, float angle, float width, float height) {
  const float hw = width / 2.0f;
  const float hh = height / 2.0f;
  const float s = std::sin(angle);
  const float c = std::cos(angle);
  return {TKitPoint{x - hw * c + hh * s, y - hw * s - hh * c}, TKitPoint{x + hw * c + hh * s, y + hw * s - hh * c},
          TKitPoint{x + hw * c - hh * s, y + hw * s + hh * c}, TKitPoint{x - hw * c - hh * s, y - hw * s + hh * c}};
}

TKSBoxPhysics::TKSBoxPhysics(TSprite* parent) : TFaderSprite(parent) {
  SetDrawMode(kDrawRotated);
  CollideEnabled = true;
  CollideMode = TCollideMode::CollideQuadrangle;
  Alive = true;
}

void TKSBoxPhysics::Kill() {
  if (!Alive) return;
  FollowBody = false;
  // Body() looks the body up by BodyIndex, so the removal has to come before the index is reset;
  // its null result also covers a missing world.
  if (Body()) ::Engine->World->RemoveBody(BodyIndex);
  BodyIndex = NoBodyIndex;
  TSprite::Kill();
}

void TKSBoxPhysics::DoCollision(TSprite* /*other*/) {}

IPhysicsBody TKSBoxPhysics::MakeBody(int width, int height, float mass, float friction, float torque) const {
  const TVector2 size{static_cast<float>(width), static_cast<float>(height)};
  IPhysicsBody body = mass != 0.0f ? TPhysicsBody::Create(size, mass) : TPhysicsBody::CreateStatic(size);
  body->SetPosition(TVector2{X, Y});
  body->SetRotation(Angle);
  body->SetFriction(friction);
  // The world step turns the torque into spin once and then clears it.
  body->SetTorque(torque);
  return body;
}

void TKSBoxPhysics::CreateBody(int width, int height, float mass, float friction, float torque) {
  BodyWidth = width;
  BodyHeight = height;
  ::Engine->ScratchBody = MakeBody(width, height, mass, friction, torque);
  // The count before AddBody is the index the new body will get, so this line must stay ahead of
  // the call.
  BodyIndex = ::Engine->World->Bodies()->Count();
  ::Engine->World->AddBody(::Engine->ScratchBody);
  ::Engine->ScratchBody.reset();
}

void TKSBoxPhysics::CreateBodyFromImage(float mass, float friction, float torque) {
  const TKitImage* image = Image();
  // Without an image the body gets the size 0 by 0.
  CreateBody(image ? image->PatternWidth() : 0, image ? image->PatternHeight() : 0, mass, friction, torque);
}

IPhysicsBody TKSBoxPhysics::Body() const {
  if (!::Engine->World) return nullptr;
  const auto& bodies = ::Engine->World->Bodies();
  // The lower bound also catches NoBodyIndex, so a sprite without a body gets nullptr.
  if (BodyIndex < 0 || BodyIndex >= bodies->Count()) return nullptr;
  return bodies->Get(BodyIndex);
}

void TKSBoxPhysics::DoMove(float delta) {
  TFaderSprite::DoMove(delta);
  const auto corners = BoxCorners(X, Y, Angle, static_cast<float>(BodyWidth), static_cast<float>(BodyHeight));
  for (std::size_t i = 0; i < corners.size(); ++i) CollideQuadrangle[i] = corners[i];
  CollidePos = TKitPoint{X, Y};
  Collision();
  if (FollowBody) {
    if (const IPhysicsBody body = Body()) {
      const TVector2 position = body->Position();
      X = position.x;
      Y = position.y;
      // With SyncRotation off, the sprite keeps its own angle while its position still follows the
      // body.
      if (SyncRotation) Angle = body->Rotation();
    }
  }
}

void TKSBoxPhysics::DoDraw() {
  TFaderSprite::DoDraw();
  if (DrawOutline) DrawQuadrangle(CollideQuadrangle, OutlineColor);
}

void TKSBoxPhysics::DrawQuadrangle(const std::array<TKitPoint, 4>& corners, TKitColor color) const {
  TKitCanvas* canvas = EngineCanvas();
  if (!canvas) return;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const TKitPoint& a = corners[i];
    // The remainder closes the outline: after corner 3 the line goes back to corner 0.
    const TKitPoint& b = corners[(i + 1) % corners.size()];
    canvas->Line(ScreenX(a.X), ScreenY(a.Y), ScreenX(b.X), ScreenY(b.Y), color, color);
  }
}

void TKSBoxPhysics::HashState(TKitStateHash& hash) const {
  TFaderSprite::HashState(hash);
  hash.AddAll(BodyIndex, SyncRotation, BodyWidth, BodyHeight, FollowBody);
}
