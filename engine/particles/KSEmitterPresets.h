#pragma once
// The emitters' spreads the game uses, each in one initialiser: a burst, a dust or a
// trail takes its preset whole (TKSParticleEmitterSettings::UseSettings) and sets only
// its picture, place and count.
#include <cstdint>

#include "particles/KSParticleSystem.h"

namespace KSEmitterPreset {

// The preset's colour: (r, g, b) spread by the given ranges.
constexpr TKSParticleEmitterSettings Tinted(TKSParticleEmitterSettings settings, std::uint8_t r, std::uint8_t g,
                                            std::uint8_t b, std::uint8_t rRange, std::uint8_t gRange,
                                            std::uint8_t bRange) {
  settings.Red = r;
  settings.Green = g;
  settings.Blue = b;
  settings.RedRange = rRange;
  settings.GreenRange = gRange;
  settings.BlueRange = bRange;
  return settings;
}
// White, spread by range on every channel.
constexpr TKSParticleEmitterSettings White(TKSParticleEmitterSettings settings, std::uint8_t range) {
  return Tinted(settings, 255, 255, 255, range, range, range);
}

// ---- bursts (fireworks emitters)

// Dust thrown up where something breaks.
inline constexpr TKSParticleEmitterSettings DustBurst = White(
    {.Life = 10, .LifeRange = 1, .FadeSpeed = 10, .FadeRange = 10, .Speed = 2.0f, .SpeedRange = 0.1f,
     .Gravity = 0.01f, .Spin = 0.0f, .SpinRange = 0.1f},
    10);
// Dust where the hero lands: the same, slower.
inline constexpr TKSParticleEmitterSettings LandingDust = [] {
  TKSParticleEmitterSettings settings = DustBurst;
  settings.Speed = 1.0f;
  return settings;
}();
// The burst of a butterfly sent off: the landing dust, spread further in colour.
inline constexpr TKSParticleEmitterSettings ButterflyBurst = White(LandingDust, 63);
// The fireworks of an announcement.
inline constexpr TKSParticleEmitterSettings Fireworks = White(
    {.Life = 10, .LifeRange = 1, .FadeSpeed = 10, .FadeRange = 10, .Speed = 3.0f, .SpeedRange = 0.1f,
     .Gravity = 0.01f, .Spin = 0.0f, .SpinRange = 0.1f},
    10);
// The fireworks of a won trophy: longer lived and faster.
inline constexpr TKSParticleEmitterSettings TrophyFireworks = White(
    {.Life = 15, .LifeRange = 1, .FadeSpeed = 10, .FadeRange = 10, .Speed = 5.0f, .SpeedRange = 0.1f,
     .Gravity = 0.01f, .Spin = 0.0f, .SpinRange = 0.1f},
    10);
// The flat fireworks over the game's end (each burst draws its own colours).
inline constexpr TKSParticleEmitterSettings EndFireworks{
    .Life = 10, .LifeRange = 4, .FadeSpeed = 10, .FadeRange = 10, .Speed = 1.78f, .SpeedRange = 0.71f,
    .Gravity = 0.01f, .Spin = 0.0f, .SpinRange = 0.2f};
// Sparks where the weapon strikes an enemy.
inline constexpr TKSParticleEmitterSettings HitSparks = White(
    {.Life = 10, .LifeRange = 5, .FadeSpeed = 15, .FadeRange = 10, .Speed = 1.5f, .SpeedRange = 0.5f,
     .Gravity = 0.02f, .Spin = 0.0f, .SpinRange = 0.1f},
    63);
// Sparks where a catapult stone strikes an enemy: they fade slower.
inline constexpr TKSParticleEmitterSettings StoneSparks = [] {
  TKSParticleEmitterSettings settings = HitSparks;
  settings.FadeSpeed = 10;
  return settings;
}();
// The sparks of the world map: a growing path, a revealed coin.
inline constexpr TKSParticleEmitterSettings MapSparks = White(
    {.Life = 10, .LifeRange = 5, .FadeSpeed = 10, .FadeRange = 10, .Speed = 1.5f, .SpeedRange = 0.5f,
     .Gravity = 0.02f, .Spin = 0.0f, .SpinRange = 0.1f},
    10);

// ---- trails (path dust)

// The glitter that flies with a reward to the HUD.
inline constexpr TKSParticleEmitterSettings RewardTrail = White(
    {.Life = 40, .LifeRange = 20, .FadeSpeed = 20, .FadeRange = 5, .Speed = 0.2f, .SpeedRange = 0.1f,
     .Gravity = 0.01f, .Spin = 0.0f, .SpinRange = 0.5f},
    100);
// The stones' trail: wider and livelier.
inline constexpr TKSParticleEmitterSettings StonesTrail = [] {
  TKSParticleEmitterSettings settings = RewardTrail;
  settings.FadeRange = 10;
  settings.SpeedRange = 0.2f;
  settings.SpinRange = 0.8f;
  return settings;
}();
// The magic dust circling the trophy notice.
inline constexpr TKSParticleEmitterSettings MagicDust = White(
    {.Life = 40, .LifeRange = 20, .FadeSpeed = 20, .FadeRange = 5, .Speed = 0.9f, .SpeedRange = 0.1f,
     .Gravity = 0.01f, .Spin = 0.01f, .SpinRange = 0.5f},
    63);

// ---- stardust

// Dust rising slowly from one spot: the loading screen, the hero's climb.
inline constexpr TKSParticleEmitterSettings RisingDust = White(
    {.Life = 5, .LifeRange = 5, .FadeSpeed = 5, .FadeRange = 1, .Speed = 0.02f, .SpeedRange = 0.02f,
     .Gravity = 0.05f, .Spin = 0.01f, .SpinRange = 0.05f},
    10);
// The sparkle of a typed letter.
inline constexpr TKSParticleEmitterSettings TypingDust = White(
    {.Life = 2, .LifeRange = 5, .FadeSpeed = 5, .FadeRange = 1, .Speed = 0.02f, .SpeedRange = 0.02f,
     .Gravity = 0.06f, .Spin = 0.02f, .SpinRange = 0.2f},
    10);
// Stars bursting from a pressed switch.
inline constexpr TKSParticleEmitterSettings SwitchStars = Tinted(
    {.Life = 10, .LifeRange = 20, .FadeSpeed = 10, .FadeRange = 5, .Speed = 2.07f, .SpeedRange = 1.5f,
     .Gravity = 0.01f, .Spin = 0.0f, .SpinRange = 0.5f},
    230, 230, 230, 30, 30, 30);

}  // namespace KSEmitterPreset
