#pragma once
// The catapult's stone ("GameBonus_Ball"): a physics body the catapult throws, with a
// fire trail. What the stone does to each kind of level object it touches is one rule
// of a table; a pocket or a blocker ends the throw, and the stage ends when the stones
// run out or every countable item is taken.
#include "game/KSBoxPhysics.h"

namespace ksbonus {

class TBox;

// What touching an object does.
enum class THitKind {
  None,         // the stone flies on
  Blocker,      // breaks once (animated ones only) and ends the throw
  LosePocket,   // ends the throw without points
  WinPocket,    // points, ends the throw
  Enemy,        // points, the enemy is gone
  Target,       // plays its animation once
  SpecialItem,  // points and an announcement
  Coin,         // points
  Life,         // one life
  Stone,        // one stone
  Dormant,      // a resting physics object starts to fall
};

struct THitRule {
  THitKind Kind = THitKind::None;
  int Amount = 0;  // points; for a special item its number 1..3
};

// Points of an enemy the stone strikes, and of a special item it takes.
inline constexpr int EnemyPoints = 15;
inline constexpr int SpecialItemPoints = 50;

// The rule for an object of that SpriteType and CollideType.
THitRule HitRuleFor(int spriteType, int collideType);

}  // namespace ksbonus

class TKSBall : public TKSBoxPhysics {
 public:
  static constexpr int FullCooldown = 5;
  static constexpr int ComboLength = 4;
  static constexpr int ComboPoints = 10;
  // Points of each stone left when the tally counts them.
  static constexpr int PointsPerStone = 10;
  // A stone further than this outside the view, or lying still this long, is lost.
  static constexpr float LostMargin = 100.0f;
  static constexpr float RestSpeed = 0.2f;
  static constexpr int RestFrames = 60;
  // The stone leaves the catapult's cup, which stands left of and above its centre.
  static constexpr float CupOffsetX = -45.0f;
  static constexpr float CupOffsetY = -10.0f;

  explicit TKSBall(TSprite* parent);

  void DoMove(float delta) override;
  void DoCollision(TSprite* other) override;
  void Kill() override;
  const char* ClassName() const override { return "TKSBall"; }

  // Throws the stone from the catapult with the HUD's power.
  void Launch();
  // The stone is back on the catapult; ends the stage when nothing is left to do.
  void EndThrow();
  void ComboStep();

  int ComboCount = 0;
  int Cooldown = 0;
  bool Ready = true;
  bool StageOver = false;
  int StillFrames = 0;

 private:
  void Hit(ksbonus::TBox& box, const ksbonus::THitRule& rule);
  void EmitTrail();
  bool Lost();
  void FinishStage();
};
