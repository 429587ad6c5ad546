#pragma once
// A level object: one "Box" section of a level file, or an item of the bonus rain. It
// patrols, turns, bubbles, is lowered by a switch, reports itself under the mouse, and is
// placed on the screen from its world position, its body or the camera every tick.
#include <string>

#include "game/KSBoxPhysics.h"

class TKitStateHash;

class TBox : public TKSBoxPhysics {
 public:
  explicit TBox(TSprite* parent);

  void DoMove(float delta) override;
  void DoCollision(TSprite* other) override;
  const char* ClassName() const override { return "TBox"; }
  void HashState(TKitStateHash& hash) const override;
  void Kill() override;

  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnMouseMove() override;

  // Starts its animation as the level file describes it (own image, Frames patterns at
  // AnimSpeed, looped); running at once unless it waits for its trigger.
  void StartAnimation();
  // Plays its animation once from the first pattern (a weapon trigger or a breakable).
  void PlayOnce();

  int SpriteType = 0;
  int PhysicsType = 0;
  int CollideType = 3;
  int Mass = 0;
  int Friction = 0;
  int Torque = 0;
  float WorldX = 0.0f;
  float WorldY = 0.0f;
  int Frames = 0;
  float AnimSpeed = 0.0f;
  float MoveSpeed = 0.0f;
  float MoveLength = 0.0f;
  float StartX = 0.0f;
  float StartY = 0.0f;
  std::string LinkName;
  bool Lowering = false;
  bool Active = false;

 private:
  void Patrol();
  void PlaceOnScreen();
  void Bubble();
  void Lower();
};
