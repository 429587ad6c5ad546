#include "game/KSWeapon.h"

TKSMyWeaponBody::TKSMyWeaponBody(TSprite* parent) : TKSBoxPhysics(parent) {}
void TKSMyWeaponBody::DoMove(float delta) { TKSBoxPhysics::DoMove(delta); }

TKSMyWeapon::TKSMyWeapon(TSprite* parent) : TSpriteEx(parent) {
  CollideEnabled = true;
  CollideMode = CollideQuadrangle;
  Angle = 0.0f;
  Alive = true;
}
void TKSMyWeapon::Kill() {
  if (!Alive) return;
  Alive = false;
  Dead();
}
void TKSMyWeapon::DoMove(float delta) { TSpriteEx::DoMove(delta); }
void TKSMyWeapon::DoCollision(TSprite* /*other*/) {}
void TKSMyWeapon::GrowReach() {}
void TKSMyWeapon::HitEnemy(TBox& /*box*/) {}
void TKSMyWeapon::HitBlocker(TBox& /*box*/) {}
void TKSMyWeapon::HitSwitch(TBox& /*box*/) {}
void TKSMyWeapon::StepDoubleAttack() {}
