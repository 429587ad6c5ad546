#pragma once
// The catapult stage ("GameBonus"): a fixed scene with the catapult on the left and the
// level's targets (pockets, coins and other items, patrolling enemies, blockers, dormant
// physics objects) in front of it. Each throw costs a stone; the stage ends when the
// stones are used up or every countable item is taken, and the tally books the stage's
// points into the profile (command 54).
#include <cstdint>
#include <string>
#include <vector>

#include "KSGameFrame.h"
#include "game/KSBonusNames.h"
#include "game/KSBoxNames.h"
#include "game/KSLevelObject.h"
#include "kit/Sprites.h"

struct TProfile;
struct TLevelBox;
struct TLevelFile;

namespace ksbonus {

// One level object of the stage: the level file's fields on a physics sprite. (The
// platform levels have a TBox of their own, with the hero's contact rules.) Nothing in
// the stage lowers an object, and its link is read but not used; Active goes false once
// the stone has used the object up.
class TBox : public TLevelObject {
 public:
  explicit TBox(TSprite* parent);

  void DoMove(float delta) override;
  const char* ClassName() const override { return "TBox"; }
  // Its DoCollision (the physics sprite's) does nothing: only the ball's acts on it.
  bool CollisionActs() const override { return false; }

 private:
  void Patrol();
};

// The stage's HUD: score, level, lives and stones along the top, the power bar on the
// left and the bar of stones thrown on the right, both growing upwards from y 588.
class THud : public TSpriteEx {
 public:
  static constexpr float StartPower = 7.5f;
  static constexpr float MinPower = 3.0f;
  static constexpr int DefaultMaxPower = 15;
  static constexpr float BarBottom = 588.0f;

  explicit THud(TSprite* parent);

  void DoMove(float delta) override;
  void DoDraw() override;
  const char* ClassName() const override { return "THud"; }
  // Releases the four parts and the HUD itself, once.
  void Release();

  // Vertical scale of the stone bar: the share of the stones at the start that have
  // been thrown, 0 without stones at the start, never below 0 nor above 1.
  static float StoneBarScale(int stonesLeft, int initialStones);

  std::string Caption;
  float Power = StartPower;
  int MaxPower = DefaultMaxPower;
  int InitialStones = 0;
  int ShownScore = 0;
};

}  // namespace ksbonus

class TKSGameBonus : public TKSGameFrame, public TKSBoxNameList {
 public:
  explicit TKSGameBonus(TSprite* parent);

  void DoMove(float delta) override;
  void Kill() override;
  void StartTransition(std::uint8_t mode, std::uint8_t nextCommand) override;
  const char* ClassName() const override { return "TKSGameBonus"; }

  // Builds the level objects from the level container at path. Returns false, with the
  // stage left empty and the reason on standard error, when the file is refused.
  bool LoadLevel(const std::string& fileName);
  // The same from the text of a "map.ini"; raises ELevelFile for a refused text.
  void LoadLevelText(const std::string& mapIni);
  // Index in the sprite engine's children of the last sprite of exactly that name; -1 when none.
  int FindSpriteIndex(const std::string& name) const;
  // True when no live object of the countable kinds (patrols, items, targets) is still active.
  bool AllItemsCollected() const;

  // The stones the player can still throw: the profile's plus those won minus those thrown.
  int StonesLeft() const;
  // The level container of the current step.
  static std::string LevelPath();

  int Score = 0;
  int LivesGained = 0;
  int StoneBalance = 0;
  // What the level file asked for; kept so the scene can release it.
  std::string BackgroundImage;
  bool OwnsBackgroundImage = false;

  // Fades every level object still there out.
  void FadeOutObjects();

 private:
  void CreateHud();
  void CreateBackground();
  void CreateCatapult();
  void BuildLevel(const TLevelFile& level);
  void BuildBox(const TLevelBox& source);
};

namespace ksbonus {
// The stage scene, nullptr when there is none.
TKSGameBonus* Scene();
// The current profile, nullptr when there is none.
TProfile* Profile();
}  // namespace ksbonus
