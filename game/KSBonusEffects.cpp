/*
 * Builds the stage's short-lived visual feedback out of particle sprites. The effect functions at
 * the end pick a preset or fixed numbers and hand them to the private builders, which create a
 * sprite under the sprite engine, fill in its fields and keep no pointer to it, so a caller cannot
 * reach or stop an effect afterwards. Nothing is remembered between calls. The global engine and
 * its sprite engine must exist before an effect is requested, while a game screen is optional.
 */
#include "game/KSBonusEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "gui/KSGuiText.h"
#include "particles/KSEmitterPresets.h"
#include "particles/KSParticleFireworks.h"
#include "particles/KSParticleLabel.h"
#include "particles/KSParticleLabelBomb.h"
#include "particles/KSParticleLabelStretch.h"
#include "particles/KSParticlePathdust.h"
#include "particles/KSParticleSpring.h"

namespace ksbonus {
namespace {

TSpriteEngine* Sprites() { return ::Engine->SpriteEngine.get(); }

constexpr std::uint8_t kNormalBlend = 1;
constexpr std::uint8_t kGlitterBlend = 17;
constexpr int kLabelZ = 55;
constexpr int kAnnouncementZ = 56;
constexpr int kBurstZ = 11;
constexpr int kDimTicks = 60;

// ---- bursts

struct TBurstPreset {
  const char* Image;
  int Count;
  TKSParticleEmitterSettings Settings;
};

constexpr TBurstPreset kDust{"dust.particle", 15, KSEmitterPreset::DustBurst};
constexpr TBurstPreset kSparks{"hitenemy.particle", 116, KSEmitterPreset::StoneSparks};
constexpr TBurstPreset kFireworks{"firework.particle", 15, KSEmitterPreset::Fireworks};
constexpr TBurstPreset kClearedFireworks{"progress.particle", 15, KSEmitterPreset::Fireworks};

// The preset is only read, so one constant serves repeated bursts. Image, count and settings go in
// before the final call, which is the one that passes the position.
void Burst(const TBurstPreset& preset, float x, float y, int z) {
  auto* burst = new TKSParticleFireworks(Sprites());
  burst->SetImage(preset.Image);
  burst->BlendingEffect = kNormalBlend;
  burst->Flat = 0;
  burst->Count = preset.Count;
  burst->UseSettings(preset.Settings);
  burst->Burst(x, y, static_cast<float>(z));
}

// ---- flying reward texts

struct TLabelPreset {
  const char* Dust;
  TKSParticleEmitterSettings Trail;
  TKSColorPair LabelColors;
  bool CentredOnStart;  // else the label's top-left corner is there
};

constexpr TLabelPreset kPoints{"points.particle", KSEmitterPreset::RewardTrail,
                               KSColorPair(KitColor(255, 255, 192), KitColor(223, 223, 160)), true};
constexpr TLabelPreset kStones{"bonusaddons.particle", KSEmitterPreset::StonesTrail,
                               KSColorPair(KitColor(255, 192, 255), KitColor(216, 137, 216)), false};
constexpr TLabelPreset kLives{"life.particle", KSEmitterPreset::Tinted(KSEmitterPreset::RewardTrail, 255, 50, 50, 50, 10, 10),
                              KSColorPair(KitColor(128, 255, 255), KitColor(122, 201, 201)), true};

// Makes two independent sprites: a glitter trail that runs the curve to the target, and a label
// that starts at the same point but is never told the target. Changing the path therefore does not
// move the text.
void FlyingLabel(const TLabelPreset& preset, TKitPoint from, TKitPoint to, const std::string& text) {
  auto* trail = new TKSParticlePathdust(Sprites());
  trail->SetDustImage(preset.Dust);
  trail->SetImageName(preset.Dust);
  trail->BlendingEffect = kGlitterBlend;
  trail->UseSettings(preset.Trail);
  trail->Direction = 63;
  trail->DirectionRange = 255;
  trail->EmitChance = 1;
  trail->SetZ(kLabelZ);
  trail->PathSpeed = 0.15f;
  // The curve bows through a random point between the two heights.
  const int rise = static_cast<int>(std::abs(to.Y - from.Y));
  // Flying from Y 300 to Y 40 gives a rise of 260, so the control point lies at 40 plus
  // Random(260). Taking the smaller Y as the base keeps this right whether the text flies up or
  // down. The X starts at 200 and ignores both ends.
  const TKitPoint control{static_cast<float>(200 + ::Engine->Random(400)),
                          std::min(from.Y, to.Y) + static_cast<float>(::Engine->Random(rise))};
  trail->SetPath(from, control, to);

  auto* label = new TKSParticleLabel(Sprites());
  label->Hold = 30;
  label->FadeSpeed = 10;
  label->Speed = 2.5f;
  label->Direction = 192;
  label->Gravity = 0.01f;
  label->Text = text;
  label->FontIndex = ::Engine->BigFont;
  label->Colors = preset.LabelColors;
  float x = from.X;
  float y = from.Y;
  // The measuring reads the font from the label, so FontIndex has to be set by now. A centred text
  // 80 wide and 30 high that starts at (200, 300) gets its corner at (160, 285).
  if (preset.CentredOnStart) {
    x -= GuiTextWidth(label->FontIndex, text, 1.0f) / 2.0f;
    y -= GuiTextHeight(label->FontIndex, text, 1.0f) / 2.0f;
  }
  label->SetX(x);
  label->SetY(y);
  label->SetZ(kLabelZ);
}

// ---- texts across the screen

void StretchLine(const std::string& text, float y) {
  auto* line = new TKSParticleLabelStretch(Sprites());
  line->BlendingEffect = kNormalBlend;
  line->HoldFrames = 30;
  line->FontIndex = ::Engine->BigFont;
  line->Colors = KSColorPair(KitWhite, KitWhite);
  line->Text = text;
  // The line measures its own text, so font and text are assigned first. A stretch width of 300
  // gives a MaxSpacing of 150.
  line->MaxSpacing = line->StretchWidth(text) / 2.0f;
  line->FadeStep = 10;
  line->Mode = 0;
  line->SetX(400.0f);
  line->SetY(y);
  line->SetZ(kAnnouncementZ);
}

// A text that holds for delay ticks centred on (400, centreY), then bursts into letters.
void LetterBomb(const std::string& text, int delay, const TKSColorPair& colors, float centreY, int z) {
  auto* bomb = new TKSParticleLabelBomb(Sprites());
  bomb->BlendingEffect = kNormalBlend;
  bomb->Delay = delay;
  bomb->FontIndex = ::Engine->BigFont;
  bomb->Colors = colors;
  bomb->LetterHold = 5;
  bomb->HoldRange = 5;
  bomb->FadeSpeed = 10;
  bomb->FadeRange = 15;
  bomb->Speed = 1.0f;
  bomb->SpeedRange = 0.5f;
  bomb->Gravity = 0.05f;
  bomb->Direction = 63;
  bomb->DirectionRange = 255;
  const float width = GuiTextWidth(bomb->FontIndex, text, 1.0f);
  const float height = GuiTextHeight(bomb->FontIndex, text, 1.0f);
  // SetText wants the top-left corner in whole pixels, so the centre is converted and the fraction
  // cut off: a text 205 wide starts at 400 - 102.5 = 297.5, which becomes 297.
  bomb->SetText(static_cast<int>(std::trunc(400.0f - width / 2.0f)),
                static_cast<int>(std::trunc(centreY - height / 2.0f)), text, z);
}

// Without a game screen the dimming is skipped and the rest of the announcement still appears.
void Dim() {
  if (::Engine->GameScreen) ::Engine->GameScreen->DimFor(kDimTicks);
}

}  // namespace

// An amount of 10 with the word "points" gives "+10 points". The plus sign is fixed text, so the
// amount is expected not to be negative. The view is copied into a string because it cannot be
// appended with + directly.
std::string RewardText(int amount, std::string_view word) {
  return "+" + std::to_string(amount) + " " + std::string(word);
}

void DustBurst(int x, int y) { Burst(kDust, static_cast<float>(x), static_cast<float>(y), kBurstZ); }

void HitBurst(int x, int y) { Burst(kSparks, static_cast<float>(x), static_cast<float>(y), kBurstZ); }

void PointsLabel(TKitPoint from, TKitPoint to, const std::string& text) { FlyingLabel(kPoints, from, to, text); }

void StoneLabel(TKitPoint from, TKitPoint to, const std::string& text) { FlyingLabel(kStones, from, to, text); }

void LifeLabel(TKitPoint from, TKitPoint to, const std::string& text) { FlyingLabel(kLives, from, to, text); }

// Both lines are created in the same call with the same hold and fade; only their heights differ,
// the reward sitting 30 pixels below the praise.
void ComboPraise(const std::string& praise, const std::string& reward) {
  StretchLine(praise, 510.0f);
  StretchLine(reward, 540.0f);
}

// The dimming, the text's delay and the picture's hold are all 60, so change them together to keep
// the parts in step.
void SpecialItemShow(const std::string& text, int n) {
  Dim();
  LetterBomb(text, 60, KSColorPair(KitColor(128, 255, 0), KitColor(0, 128, 0)), 400.0f, kLabelZ);
  Burst(kFireworks, 400.0f, 300.0f, kLabelZ);
  auto* picture = new TKSParticleSpring(Sprites());
  // The number becomes part of the image name: n = 2 loads "special_item2.level". A further item
  // therefore needs a picture named this way.
  picture->SetImage("special_item" + std::to_string(n) + ".level");
  picture->Hold = 60;
  picture->FadeSpeed = 10;
  picture->Bounces = 5;
  picture->Speed = 0.8f;
  picture->Direction = 192;
  picture->Rise = 0.2f;
  picture->SetX(400.0f);
  picture->SetY(300.0f);
  picture->SetZ(kLabelZ);
}

// Title and reward get the same delay of 80, so neither is set to burst before the other. They are
// centred 30 pixels apart, with the fireworks starting between them at 320.
void AllItemsShow(const std::string& title, const std::string& reward, const TKSColorPair& colors) {
  Dim();
  LetterBomb(title, 80, colors, 310.0f, kAnnouncementZ);
  LetterBomb(reward, 80, colors, 340.0f, kAnnouncementZ);
  Burst(kClearedFireworks, 400.0f, 320.0f, kAnnouncementZ);
}

}  // namespace ksbonus
