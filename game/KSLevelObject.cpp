/*
 * Turns a "Box" section into a live sprite, with a physics body for those who ask for one.
 * TakeSection() has to come first, because Animate(), MakeSectionBody() and CreateSectionBody()
 * work from the fields it stores. A key that the kind does not read leaves the object's field as
 * it was. WorldPlace() then answers from the body or from the stored place, depending on
 * FollowBody.
 */
#include "game/KSLevelObject.h"

#include "KSEngine.h"

namespace {

// PhysicsType 1: the body waits at the object's place until something sets it going.
constexpr int kDormantPhysics = 1;

// Speeds, friction and torque are written in tenths in a level file.
float Tenths(int value) { return static_cast<float>(value) / 10.0f; }

}  // namespace

TLevelObject::TLevelObject(TSprite* parent) : TKSBoxPhysics(parent) {}

void TLevelObject::Kill() {
  TKSBoxPhysics::Kill();
  Active = false;
}

void TLevelObject::TakeSection(const TLevelBox& section, TLevelRules rules) {
  Active = true;
  SetAlpha(0);
  SetImageName(section.ImageName);
  SpriteType = section.SpriteType;
  SetName(section.Name);
  WorldX = static_cast<float>(section.StaticX);
  WorldY = static_cast<float>(section.StaticY);
  SetZ(section.Z);
  Angle = static_cast<float>(section.Angle);
  MirrorX = section.MirrorX;
  CollideType = section.CollideType;
  const int kind = SpriteType;
  if (ReadsAnimation(kind, rules)) {
    Frames = section.Frames;
    AnimSpeed = Tenths(section.Speed);
  }
  if (ReadsBodyExtent(kind, rules)) {
    BodyWidth = section.BodyWidth;
    BodyHeight = section.BodyHeight;
    DrawOutline = !::Engine->UserMode;
  }
  if (kind == SpriteKind::Patrol) {
    MoveLength = static_cast<float>(section.MoveLength);
    MoveSpeed = Tenths(section.MoveSpeed);
    StartX = WorldX;
    StartY = WorldY;
    OutlineColor = OutlineYellow;
  }
  if (kind == SpriteKind::WeaponSolid) OutlineColor = OutlineRed;
  if (ReadsPhysics(kind, rules)) {
    // The body is made where the object stands.
    X = WorldX;
    Y = WorldY;
    PhysicsType = section.PhysicsType;
    Mass = section.Mass;
    Friction = section.Friction;
    Torque = section.Torque;
    // A dormant body is not followed, so WorldPlace() keeps answering (WorldX, WorldY) until the
    // flag is set.
    FollowBody = PhysicsType != kDormantPhysics;
    OutlineColor = OutlineCyan;
  }
}

IPhysicsBody TLevelObject::MakeSectionBody() const {
  // Mass goes in as written, while a Friction of 5 becomes 0.5.
  return MakeBody(BodyWidth, BodyHeight, static_cast<float>(Mass), Tenths(Friction), Tenths(Torque));
}

void TLevelObject::CreateSectionBody() {
  CreateBody(BodyWidth, BodyHeight, static_cast<float>(Mass), Tenths(Friction), Tenths(Torque));
}

void TLevelObject::Animate(bool looped, bool running) {
  AnimPos = 0.0f;
  PatternIndex = 0;
  SetAnim(ImageName, 0, Frames, AnimSpeed, looped, AnimForward);
  DoAnimate = running;
}

TKitPoint TLevelObject::WorldPlace() const {
  // IsPhysics() leaves out CatapultTarget, so a stage's pocket is reported at (WorldX, WorldY)
  // even with FollowBody set. A physics object that has no body yet falls through to the same
  // answer.
  if (SpriteKind::IsPhysics(SpriteType) && FollowBody) {
    if (const IPhysicsBody body = Body()) return TKitPoint{body->Position().x, body->Position().y};
  }
  return TKitPoint{WorldX, WorldY};
}
