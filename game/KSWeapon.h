#pragma once
// The hero's weapon: a physics body swung in front of him during attacks, so that it
// pushes physics objects ("GameplayWeaponBody"), and an invisible hit box that grows in
// front of him and destroys enemies, breaks blockers and presses switches
// ("GameplayWeapon"). Both live as long as the gameplay frame.
#include "game/KSBoxPhysics.h"
#include "kit/Sprites.h"

class TKitStateHash;

class TBox;

// Size and physics of the weapon body.
inline constexpr int WeaponBodyWidth = 10;
inline constexpr int WeaponBodyHeight = 80;
inline constexpr float WeaponBodyMass = 5.0f;
inline constexpr float WeaponBodyFriction = 10.0f;
inline constexpr float WeaponBodyTorque = 10.0f;

class TKSMyWeaponBody : public TKSBoxPhysics {
 public:
  explicit TKSMyWeaponBody(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSMyWeaponBody"; }
  void HashState(TKitStateHash& hash) const override;

  int SwingTicks = 0;
  bool AttackVariant = false;  // the hero chose Attack1
};

class TKSMyWeapon : public TSpriteEx {
 public:
  // Kills within this many ticks of the first make a double attack.
  static constexpr int KillWindowLength = 69;
  static constexpr int DoubleAttackKills = 2;
  static constexpr int MaxReach = 50;
  static constexpr int ReachStep = 3;

  explicit TKSMyWeapon(TSprite* parent);
  void DoMove(float delta) override;
  // The hit box's outline while armed, when the engine is not in user mode.
  void DoDraw() override;
  void DoCollision(TSprite* other) override;
  const char* ClassName() const override { return "TKSMyWeapon"; }
  void HashState(TKitStateHash& hash) const override;


  int Reach = 0;
  bool KillWindow = false;
  int Kills = 0;
  int KillWindowTicks = 0;
  // The hit box was set up this tick (an attack or a stomp).
  bool Armed = false;

 private:
  void GrowReach();
  void HitEnemy(TBox& box);
  void HitBlocker(TBox& box);
  void HitSwitch(TBox& box);
  void StepDoubleAttack();
};
