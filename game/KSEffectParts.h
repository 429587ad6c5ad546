#pragma once
// What the levels' effects and the catapult stage's are built from alike: the bursts of
// the game, each whole in one value, the glitter trail that flies with a reward to the
// HUD, and the rising text of a reward.
#include <string>

#include "gui/KSGuiStyle.h"
#include "kit/KitBlend.h"
#include "kit/KitTypes.h"
#include "particles/KSEmitterPresets.h"
#include "particles/KSParticleFireworks.h"

class TKSParticleLabel;

namespace KSBurstLook {

// Dust where something breaks, and where the hero lands (flat).
inline constexpr TKSBurstLook Debris{
    .Image = "dust.particle", .Count = 15, .Spread = KSEmitterPreset::DustBurst};
inline constexpr TKSBurstLook Landing{
    .Image = "dust.particle", .Count = 15, .Spread = KSEmitterPreset::LandingDust, .Flat = 1};
// Sparks where the weapon strikes an enemy, and where a catapult stone does.
inline constexpr TKSBurstLook WeaponHit{
    .Image = "hitenemy.particle", .Count = 116, .Spread = KSEmitterPreset::HitSparks};
inline constexpr TKSBurstLook StoneHit{
    .Image = "hitenemy.particle", .Count = 116, .Spread = KSEmitterPreset::StoneSparks};
// The fireworks of a special item, and of a cleared field or a praise.
inline constexpr TKSBurstLook ItemFireworks{
    .Image = "firework.particle", .Count = 15, .Spread = KSEmitterPreset::Fireworks};
inline constexpr TKSBurstLook PraiseFireworks{
    .Image = "progress.particle", .Count = 15, .Spread = KSEmitterPreset::Fireworks};
// The fireworks of a won trophy.
inline constexpr TKSBurstLook Trophy{
    .Image = "firework.particle", .Count = 20, .Spread = KSEmitterPreset::TrophyFireworks};
// The world map: the current place marked, a trophy coin revealed.
inline constexpr TKSBurstLook MapMark{
    .Image = "progress.particle", .Count = 10, .Spread = KSEmitterPreset::MapSparks};
inline constexpr TKSBurstLook CoinReveal{
    .Image = "points.particle", .Count = 20, .Spread = KSEmitterPreset::MapSparks, .BlendingEffect = KitEffectAdd};
// A firework over the game's end; its count and colours are drawn for each burst.
inline constexpr TKSBurstLook EndFirework{
    .Image = "firework.particle", .Spread = KSEmitterPreset::EndFireworks, .Flat = 1, .BlendingEffect = KitEffectAdd};

}  // namespace KSBurstLook

// Where the effects are drawn: the flying reward texts, the announcements over them, and
// the bursts among the level's objects.
inline constexpr int EffectLabelZ = 55;
inline constexpr int EffectAnnouncementZ = 56;
inline constexpr int EffectWorldZ = 11;

// The screen dims behind an announcement for a second.
void DimForAnnouncement();

// Glitter of image with that spread flying from `from` to `to` (screen pixels) at Z z,
// along a curve bowed through a random point between the two heights.
void SpawnRewardTrail(const char* image, const TKSParticleEmitterSettings& spread, TKitPoint from, TKitPoint to,
                      int z);
// Sets a label up as a reward's text: it rises slowly in those colours, holds, fades.
void SetUpRewardText(TKSParticleLabel& label, const std::string& text, const TKSColorPair& colors);
// The announcement of a special item: the screen dims, the item's name (text) bursts into
// letters, fireworks and the item's picture "special_item<n>.level" spring up in the middle.
void AnnounceSpecialItem(const std::string& text, int n);
// A two-line announcement (a praise, a cleared field): the screen dims, title over line
// burst into letters in those colours, and fireworks.
void AnnounceTwoLines(const std::string& title, const std::string& line, const TKSColorPair& colors);

// An announcement's text in the big font centred on (400, centreY) at Z z: it holds for
// delay ticks in those colours, then bursts into letters flying apart.
void SpawnLetterBomb(const std::string& text, int delay, const TKSColorPair& colors, float centreY, int z);
