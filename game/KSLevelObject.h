#pragma once
// What a platform level's objects and a catapult stage's objects share: the fields of a
// level file's "Box" section on a physics sprite, taken from the section by one rule.
#include <string>

#include "game/KSBoxPhysics.h"
#include "game/KSLevelFile.h"

class TLevelObject : public TKSBoxPhysics {
 public:
  explicit TLevelObject(TSprite* parent);

  const char* ClassName() const override { return "TLevelObject"; }
  // Released once; no longer Active.
  void Kill() override;

  // Takes its section, faded out and Active: image, name, place, kind and contact, and
  // the keys its kind reads under the rules; a body's outline, a patrol's start and a
  // physics object's place and whether it follows its body. Makes no body.
  void TakeSection(const TLevelBox& section, TLevelRules rules);
  // Its body as the section describes it (friction and torque in tenths), outside any world.
  IPhysicsBody MakeSectionBody() const;
  // The same body, added to the engine's world at once.
  void CreateSectionBody();
  // Starts its animation from the first pattern: Frames patterns of its own image at
  // AnimSpeed, looped or once, running at once or waiting for a trigger.
  void Animate(bool looped, bool running);
  // Where it stands in the world: its body's place when a physics object follows one,
  // else (WorldX, WorldY).
  TKitPoint WorldPlace() const;

  int SpriteType = 0;
  int PhysicsType = 0;
  int CollideType = CollideKind::None;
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
};
