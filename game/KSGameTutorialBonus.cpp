/*
 * Sets up the catapult's tutorial by handing picture names, labels and places to the shared
 * tutorial scene, which does the rest.
 */
#include "game/KSGameTutorialBonus.h"

#include <iterator>

#include "KSEngine.h"
#include "KSUtils.h"

namespace {

// Label 0 stands on both sides, centred at x 98 and ending at x 775; the other three share the
// column at x 426.
constexpr TKSLabelPlace kBonusPlaces[] = {
    {0, 98.0f, 204.0f, TKSTextAnchor::Centre},  {0, 775.0f, 206.0f, TKSTextAnchor::RightEdge},
    {1, 426.0f, 84.0f, TKSTextAnchor::Centre},  {2, 426.0f, 288.0f, TKSTextAnchor::Centre},
    {3, 426.0f, 202.0f, TKSTextAnchor::Centre},
};

TKSTutorialScene::TSetup BonusSetup() {
  // The labels are shown whatever the profile has unlocked.
  return {TKSGameTutorialBonus::PictureFor(TKSTutorialScene::CurrentGameType()),
          TKSGameTutorialBonus::PictureFor(1),
          TKSGameTutorialBonus::BackSprite,
          true,
          {Tr("MouseSteering MOVE"), Tr("MouseSteering POWER UP"), Tr("MouseSteering POWER DOWN"),
           Tr("MouseSteering FIRE")},
          kBonusPlaces,
          static_cast<int>(std::size(kBonusPlaces))};
}

}  // namespace

std::string TKSGameTutorialBonus::PictureFor(int gameType) {
  return "game_tutorialbonus" + std::to_string(PictureGameType(gameType)) + ".image";
}

TKSGameTutorialBonus::TKSGameTutorialBonus(TSprite* parent) : TKSTutorialScene(parent, BonusSetup()) {}
