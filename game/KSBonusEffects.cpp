/*
 * Spawns the bonus stage's bursts, flying reward texts and lines across the screen. The public
 * functions choose a look or a preset and pass it to Burst, FlyingLabel or StretchLine, or hand
 * the text to the shared announcement functions. No pointer to a created sprite is kept here, and
 * the sprites are made in the engine's current sprite engine, which therefore has to exist before
 * a call.
 */
#include "game/KSBonusEffects.h"

#include <cmath>
#include <cstdint>

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "game/KSEffectParts.h"
#include "gui/KSGuiText.h"
#include "particles/KSEmitterPresets.h"
#include "particles/KSParticleFireworks.h"
#include "particles/KSParticleLabel.h"
#include "particles/KSParticleLabelStretch.h"

namespace ksbonus {
namespace {

TSpriteEngine* Sprites() { return ::Engine->SpriteEngine.get(); }

constexpr std::uint8_t kNormalBlend = 1;

// ---- bursts

void Burst(const TKSBurstLook& look, float x, float y, int z) {
  SpawnBurst<TKSParticleFireworks>(Sprites(), look, x, y, static_cast<float>(z));
}

// ---- flying reward texts

struct TLabelPreset {
  // Image name of the particles in the trail; the label itself does not use it.
  const char* Dust;
  TKSParticleEmitterSettings Trail;
  TKSColorPair LabelColors;
  bool CentredOnStart;  // else the label's top-left corner is there
};

constexpr TLabelPreset kPoints{"points.particle", KSEmitterPreset::RewardTrail,
                               KSColorPair(KitColor(255, 255, 192), KitColor(223, 223, 160)), true};
constexpr TLabelPreset kStones{"bonusaddons.particle", KSEmitterPreset::StonesTrail,
                               KSColorPair(KitColor(255, 192, 255), KitColor(216, 137, 216)), false};
// Built from the same trail as kPoints and then tinted, so a change to RewardTrail shows in both.
constexpr TLabelPreset kLives{"life.particle", KSEmitterPreset::Tinted(KSEmitterPreset::RewardTrail, 255, 50, 50, 50, 10, 10),
                              KSColorPair(KitColor(128, 255, 255), KitColor(122, 201, 201)), true};

void FlyingLabel(const TLabelPreset& preset, TKitPoint from, TKitPoint to, const std::string& text) {
  // The trail gets both ends of the flight, while the label is only given its starting place.
  SpawnRewardTrail(preset.Dust, preset.Trail, from, to, EffectLabelZ);
  auto* label = new TKSParticleLabel(Sprites());
  // Has to run before the measuring below, which uses the label's own FontIndex.
  SetUpRewardText(*label, text, preset.LabelColors);
  float x = from.X;
  float y = from.Y;
  if (preset.CentredOnStart) {
    // Shifts by half the text size: a text 80 wide and 20 high starting from 300, 200 is placed at
    // 260, 190.
    x -= GuiTextWidth(label->FontIndex, text, 1.0f) / 2.0f;
    y -= GuiTextHeight(label->FontIndex, text, 1.0f) / 2.0f;
  }
  label->SetX(x);
  label->SetY(y);
  label->SetZ(EffectLabelZ);
}

// ---- texts across the screen

void StretchLine(const std::string& text, float y) {
  auto* line = new TKSParticleLabelStretch(Sprites());
  line->BlendingEffect = kNormalBlend;
  line->HoldFrames = 30;
  line->FontIndex = ::Engine->BigFont;
  line->Colors = KSColorPair(KitWhite, KitWhite);
  line->Text = text;
  // Half the stretch width of this very text, so the limit differs from line to line; a width of
  // 200 gives 100.
  line->MaxSpacing = line->StretchWidth(text) / 2.0f;
  line->FadeStep = 10;
  line->Mode = 0;
  line->SetX(400.0f);
  line->SetY(y);
  line->SetZ(EffectAnnouncementZ);
}

}  // namespace

// An amount of 50 with the word "points" gives "+50 points". The plus sign is fixed, so the amount
// is expected to be positive.
std::string RewardText(int amount, std::string_view word) {
  return "+" + std::to_string(amount) + " " + std::string(word);
}

void DustBurst(int x, int y) { Burst(KSBurstLook::Debris, static_cast<float>(x), static_cast<float>(y), EffectWorldZ); }

void HitBurst(int x, int y) { Burst(KSBurstLook::StoneHit, static_cast<float>(x), static_cast<float>(y), EffectWorldZ); }

void PointsLabel(TKitPoint from, TKitPoint to, const std::string& text) { FlyingLabel(kPoints, from, to, text); }

void StoneLabel(TKitPoint from, TKitPoint to, const std::string& text) { FlyingLabel(kStones, from, to, text); }

void LifeLabel(TKitPoint from, TKitPoint to, const std::string& text) { FlyingLabel(kLives, from, to, text); }

// Both lines start in the same call, the reward 30 below the praise, so they run side by side in
// time.
void ComboPraise(const std::string& praise, const std::string& reward) {
  StretchLine(praise, 510.0f);
  StretchLine(reward, 540.0f);
}

// The number is the special item's, 1 to 3 when it comes from the stone's hit rule.
void SpecialItemShow(const std::string& text, int n) { AnnounceSpecialItem(text, n); }

void AllItemsShow(const std::string& title, const std::string& reward, const TKSColorPair& colors) {
  AnnounceTwoLines(title, reward, colors);
}

}  // namespace ksbonus
