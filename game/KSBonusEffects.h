#pragma once
// The catapult stage's feedback on the screen (screen coordinates, the stage does not
// scroll): bursts where the stone strikes, reward texts flying to the HUD, the combo
// praise and the announcements of a special item and of a cleared field.
#include <string>
#include <string_view>

#include "gui/KSGuiStyle.h"
#include "kit/KitTypes.h"

namespace ksbonus {

// Where the flying texts go: the score, the lives and the stones of the HUD.
inline constexpr TKitPoint ScoreTarget{400.0f, 40.0f};
inline constexpr TKitPoint LivesTarget{127.0f, 40.0f};
inline constexpr TKitPoint StonesTarget{207.0f, 40.0f};

// "+<amount> <word>": word is already translated.
std::string RewardText(int amount, std::string_view word);

// Dust where a blocker breaks; sparks where an enemy is struck.
void DustBurst(int x, int y);
void HitBurst(int x, int y);

// A reward text rising at from, and a trail of glitter flying from there to the HUD.
void PointsLabel(TKitPoint from, TKitPoint to, const std::string& text);
void StoneLabel(TKitPoint from, TKitPoint to, const std::string& text);
void LifeLabel(TKitPoint from, TKitPoint to, const std::string& text);

// The two stretching lines of a combo: the praise and the reward under it.
void ComboPraise(const std::string& praise, const std::string& reward);

// The screen dims, the item's name bursts into letters, fireworks and the item's
// picture spring up in the middle (n: the special item, 1..3).
void SpecialItemShow(const std::string& text, int n);
// The field is cleared: title and reward burst into letters in the given colours.
void AllItemsShow(const std::string& title, const std::string& reward, const TKSColorPair& colors);

}  // namespace ksbonus
