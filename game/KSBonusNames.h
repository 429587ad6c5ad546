#pragma once
// Names of the catapult stage's sprites: every unit of the stage finds the others by
// these names through the sprite engine.
namespace ksbonus {

inline constexpr const char* SceneName = "GameBonus";
inline constexpr const char* BackgroundName = "GameBonusBackground";
inline constexpr const char* HudName = "GameBonusHud";
inline constexpr const char* HudFrameName = "GameBonusHud_HudEnergyDown";
inline constexpr const char* HudPowerName = "GameBonusHud_HudEnergy";
inline constexpr const char* HudOverlayName = "GameBonusHud_HudEnergyUp";
inline constexpr const char* HudStonesName = "GameBonusHud_HudRoad";
inline constexpr const char* CatapultName = "GameBonus_catapult";
inline constexpr const char* WheelLeftName = "GameBonus_catapultwheelleft";
inline constexpr const char* WheelRightName = "GameBonus_catapultwheelright";
inline constexpr const char* PlayerName = "GameBonus_Player";
inline constexpr const char* HorseName = "GameBonus_Horse";
inline constexpr const char* BallName = "GameBonus_Ball";
inline constexpr const char* StatisticsName = "GameBonusStatistics";

}  // namespace ksbonus
