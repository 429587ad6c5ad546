#pragma once
// The catapult tutorial ("GameTutorialBonus"): the catapult's controls over the sky.
#include "game/KSGameTutorial.h"

class TKSGameTutorialBonus : public TKSTutorialScene {
 public:
  static constexpr const char* BackSprite = "game_tutorialbonusback";

  explicit TKSGameTutorialBonus(TSprite* parent);
  const char* ClassName() const override { return "TKSGameTutorialBonus"; }

  // "game_tutorialbonus<GameType>.image".
  static std::string PictureFor(int gameType);
};
