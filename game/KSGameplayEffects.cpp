/*
 * Turns level events into particle sprites under the sprite engine's root: labels that leave a
 * trail towards a screen point, bursts, and emitters placed in the world. Constant look tables
 * hold the images, colours and emitter numbers, and a few private helpers build a sprite from such
 * a look, so most public functions just pair a look with a place. Nothing is kept between calls: a
 * sprite is created, set up and placed, and its pointer is then dropped.
 */
#include "game/KSGameplayEffects.h"


#include "KSEngine.h"
#include "KSGameScreen.h"
#include "game/KSEffectParts.h"
#include "kit/Sprites.h"
#include "particles/KSCameraParticleSystem.h"
#include "particles/KSEmitterPresets.h"
#include "particles/KSParticleFireworks.h"

namespace {

constexpr std::uint8_t kBlendNormal = 1;

// Looked up afresh on each call, so Engine and its SpriteEngine must exist before any effect is
// asked for.
TSprite* Sprites() { return ::Engine->SpriteEngine.get(); }

// ---- labels flying to the HUD

struct TLabelLook {
  const char* Image;
  TKSParticleEmitterSettings Trail;
  TKitColor Top;
  TKitColor Bottom;
};

using KSEmitterPreset::RewardTrail;
using KSEmitterPreset::Tinted;
constexpr TLabelLook kPointsLook{"points.particle", RewardTrail, KitColor(255, 255, 192), KitColor(223, 223, 160)};
// Tinted yields a recoloured set of settings, so the energy and life trails follow a change to
// RewardTrail in whatever the tint leaves alone; the stones trail has a preset of its own.
constexpr TLabelLook kEnergyLook{"energy.particle", Tinted(RewardTrail, 50, 255, 50, 10, 50, 10),
                                 KitColor(128, 255, 128), KitColor(149, 203, 135)};
constexpr TLabelLook kStonesLook{"bonusaddons.particle", KSEmitterPreset::StonesTrail, KitColor(255, 192, 255),
                                 KitColor(216, 137, 216)};
constexpr TLabelLook kLifeLook{"life.particle", Tinted(RewardTrail, 50, 50, 255, 20, 20, 50),
                               KitColor(128, 255, 255), KitColor(122, 201, 201)};

// The trail runs between two screen points, while the label uses only `from`; `to` never reaches
// it.
void SpawnFlyingLabel(const TLabelLook& look, TKitPoint from, TKitPoint to, const std::string& text) {
  SpawnRewardTrail(look.Image, look.Trail, from, to, EffectLabelZ);
  auto* label = new TKSCameraParticleLabel(Sprites());
  SetUpRewardText(*label, text, KSColorPair(look.Top, look.Bottom));
  // The label is held in world pixels, so the camera offset is added to the screen point: from.X
  // 300 with CameraX 1200 gives WorldX 1500. The plain screen position is set as well, so both
  // agree from the start.
  label->WorldX = from.X + label->CameraX();
  label->WorldY = from.Y + label->CameraY();
  label->SetX(from.X);
  label->SetY(from.Y);
  label->SetZ(EffectLabelZ);
}

// ---- world bursts and emitters

void WorldBurst(const TKSBurstLook& look, float x, float y) {
  SpawnBurst<TKSCameraParticleFireworks>(Sprites(), look, x, y, static_cast<float>(EffectWorldZ));
}

// One emitter's look. The rows below are filled by position, so a new or moved field must be
// matched in each of them.
struct TStarLook {
  const char* Image;
  int MaxCount;
  std::uint8_t Direction, DirectionRange;
  std::uint8_t EmitChance;
  TKSParticleEmitterSettings Settings;
};

constexpr TStarLook kClimbDust{"dust.particle", 10, 66, 0, 5, KSEmitterPreset::RisingDust};
constexpr TStarLook kButtonStars{"buttons.particle", 5, 189, 23, 1, KSEmitterPreset::SwitchStars};
// Starts as a copy of the button stars and changes the tint alone. The dark bubbles copy this look
// in turn, so an edit to kButtonStars reaches the poison, bubble and fire looks too.
constexpr TStarLook kPoisonStars = [] {
  TStarLook look = kButtonStars;
  look.Settings = Tinted(look.Settings, 50, 230, 50, 10, 30, 10);
  return look;
}();
constexpr TStarLook WithImage(TStarLook look, const char* image) {
  look.Image = image;
  return look;
}
constexpr TStarLook kDarkBubbles = WithImage(kPoisonStars, "bubble.particle");
// Speed and LifeRange are changed before Tinted receives the settings, so the tinted result is
// built from the altered values. Direction stays at the buttons' 189, while DirectionRange grows
// from 23 to 255.
constexpr TStarLook DarkFire() {
  TStarLook look = WithImage(kButtonStars, "fire.particle");
  look.Settings.Speed = 1.0f;
  look.Settings.LifeRange = 10;
  look.DirectionRange = 255;
  look.Settings = Tinted(look.Settings, 10, 10, 10, 0, 0, 0);
  return look;
}
constexpr TStarLook kDarkFire = DarkFire();

constexpr int kStarEmitters = 6;
constexpr int kDarkWaterEmittersEach = 4;

// The look's Direction, DirectionRange and EmitChance are assigned after UseSettings, so they have
// the last word over anything the settings bring along.
void WorldStars(const TStarLook& look, float x, float y, std::uint8_t blend) {
  auto* stars = new TKSCameraParticleStardust(Sprites());
  stars->SetImage(look.Image);
  stars->BlendingEffect = blend;
  stars->MaxCount = look.MaxCount;
  stars->UseSettings(look.Settings);
  stars->Direction = look.Direction;
  stars->DirectionRange = look.DirectionRange;
  stars->EmitChance = look.EmitChance;
  PlaceInWorld(*stars, x, y, EffectWorldZ);
}

}  // namespace

void SpawnPointsLabel(TKitPoint from, TKitPoint to, const std::string& text) {
  SpawnFlyingLabel(kPointsLook, from, to, text);
}
void SpawnEnergyLabel(TKitPoint from, TKitPoint to, const std::string& text) {
  SpawnFlyingLabel(kEnergyLook, from, to, text);
}
void SpawnStonesLabel(TKitPoint from, TKitPoint to, const std::string& text) {
  SpawnFlyingLabel(kStonesLook, from, to, text);
}
void SpawnLifeLabel(TKitPoint from, TKitPoint to, const std::string& text) {
  SpawnFlyingLabel(kLifeLook, from, to, text);
}

void ShowSpecialItem(const std::string& text, int n) { AnnounceSpecialItem(text, n); }

// The colour pair repeats the one in kPointsLook by value; changing one leaves the other as it is.
void ShowPraise(const std::string& title, const std::string& line) {
  AnnounceTwoLines(title, line, KSColorPair(KitColor(255, 255, 192), KitColor(223, 223, 160)));
}

void SpawnHorseshoeSpring(const std::string& image, float x, float y) {
  auto* spring = new TKSCameraParticleSpring(Sprites());
  spring->SetImage(image);
  spring->FadeSpeed = 10;
  spring->Hold = 20;
  spring->Bounces = 10;
  spring->Speed = 0.2f;
  spring->Direction = 192;
  spring->Rise = 0.1f;
  PlaceInWorld(*spring, x, y, EffectWorldZ);
}

void SpawnEnemyHit(float x, float y) { WorldBurst(KSBurstLook::WeaponHit, x, y); }
void SpawnDebris(float x, float y) { WorldBurst(KSBurstLook::Debris, x, y); }
void SpawnLandingDust(float x, float y) { WorldBurst(KSBurstLook::Landing, x, y); }
void SpawnClimbDust(float x, float y) { WorldStars(kClimbDust, x, y, kBlendNormal); }

void SpawnButtonStars(float x, float y) {
  for (int i = 0; i < kStarEmitters; ++i) WorldStars(kButtonStars, x, y, kBlendNormal);
}

void SpawnPoisonStars(float x, float y) {
  for (int i = 0; i < kStarEmitters; ++i) WorldStars(kPoisonStars, x, y, kBlendNormal);
}

// Four bubble emitters and four fire emitters, eight in all, stand on the same point.
void SpawnDarkWaterBurst(float x, float y) {
  for (int i = 0; i < kDarkWaterEmittersEach; ++i) WorldStars(kDarkBubbles, x, y, kBlendNormal);
  for (int i = 0; i < kDarkWaterEmittersEach; ++i) WorldStars(kDarkFire, x, y, kBlendNormal);
}

// Makes a single bubble per call, so a stream of them needs repeated calls. Z comes from the
// caller instead of EffectWorldZ, which lets the bubble be sorted against the water it rises from.
void SpawnBubble(float x, float y, int z) {
  auto* bubble = new TKSCameraParticleSimple(Sprites());
  bubble->SetImage("bubble.particle");
  bubble->BlendingEffect = kBlendNormal;
  bubble->Life = 36;
  bubble->FadeSpeed = 10;
  bubble->Speed = 1.3f;
  bubble->Direction = 196;
  bubble->Spin = 1.3f;
  bubble->Gravity = 0.01f;
  PlaceInWorld(*bubble, x, y, z);
}
