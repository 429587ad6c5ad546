#pragma once
// A fading sprite whose collision shape is a rotated rectangle, and which can own a body
// of the physics world and follow it. Base of every level object, the rain items, the
// weapon body and the catapult stage's boxes.
#include <array>

#include "kit/KitTypes.h"
#include "kit/Sprites.h"
#include "physics/KSPhysicsBody.h"

class TKitStateHash;

inline constexpr TKitColor OutlineGreen = KitColor(0, 255, 0);
inline constexpr TKitColor OutlineYellow = KitColor(255, 255, 0);
inline constexpr TKitColor OutlineRed = KitColor(255, 0, 0);
inline constexpr TKitColor OutlineCyan = KitColor(0, 255, 255);

// The corners of a box of size (width, height) centred on (x, y) and turned by angle
// (radians), clockwise from the top left when the angle is 0.
std::array<TKitPoint, 4> BoxCorners(float x, float y, float angle, float width, float height);

// The BodyIndex of a sprite that owns no body.
inline constexpr int NoBodyIndex = -1;

class TKSBoxPhysics : public TFaderSprite {
 public:
  explicit TKSBoxPhysics(TSprite* parent);

  void DoMove(float delta) override;
  // The picture, then the collision outline when DrawOutline is set.
  void DoDraw() override;
  void DoCollision(TSprite* other) override;
  const char* ClassName() const override { return "TKSBoxPhysics"; }
  void HashState(TKitStateHash& hash) const override;

  // Release once: stops following the body and takes it out of the engine's world, so it
  // is no invisible obstacle afterwards, then the sprite is marked dead.
  virtual void Kill();

  // Makes the body (immovable when mass is 0) at the sprite's position and angle and adds
  // it to the engine's world; BodyIndex becomes its index there.
  void CreateBody(int width, int height, float mass, float friction, float torque);
  // The same with the size of the sprite's image pattern.
  void CreateBodyFromImage(float mass, float friction, float torque);
  // The body made the way CreateBody makes it, without adding it to a world (a level is
  // built aside and its bodies added only once the whole level stands).
  IPhysicsBody MakeBody(int width, int height, float mass, float friction, float torque) const;
  // Its body in the engine's world; nullptr when the world does not hold BodyIndex.
  IPhysicsBody Body() const;

  int BodyIndex = NoBodyIndex;
  bool SyncRotation = true;
  int BodyWidth = 0;
  int BodyHeight = 0;
  bool DrawOutline = false;
  TKitColor OutlineColor = OutlineGreen;
  bool FollowBody = false;

 protected:
  // Draws the collision quadrangle in OutlineColor when DrawOutline is set.
  void DrawQuadrangle(const std::array<TKitPoint, 4>& corners, TKitColor color) const;
};
