#pragma once
// The gameplay HUD "GameplayHud": score, energy bar, lives, stones, completed levels,
// the horseshoe timer and the road bar (the way to the finish, or a bonus level's time).
#include <string>

#include "kit/Sprites.h"

class TKitStateHash;

class THud : public TSpriteEx {
 public:
  static constexpr int BonusLevelTicks = 2000;
  // The bars grow upwards from this screen line.
  static constexpr float BarBottom = 588.0f;

  explicit THud(TSprite* parent);
  ~THud() override;
  void DoMove(float delta) override;
  void DoDraw() override;
  const char* ClassName() const override { return "THud"; }
  void HashState(TKitStateHash& hash) const override;

  // Releases the HUD and its child sprites once.
  void Kill();

  // The road bar's fill 0..1: a bonus level's elapsed time, else how near the hero is to
  // the finish. A level without a road (RoadLength 0) shows the bar full.
  float RoadScale() const;

  std::string Text;
  int RoadTicks = 0;
  int RoadDuration = BonusLevelTicks;
  int ShownScore = 0;
  int ShownEnergy = 0;

 private:
  void MakeChild(const char* name, const char* image, float x, float y, int z);
  TSpriteEx* Child(const char* name) const;
};
