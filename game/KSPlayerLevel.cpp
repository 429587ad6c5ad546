/*
 * Gives the hero's rules access to what surrounds him: the gameplay frame and its objects, the
 * horse, the weapon and the sound engine. Objects are looked up by name on each call and no
 * pointer is kept, so one that has gone is passed over. The lookups also accept a missing engine,
 * while the functions that end a level or award points use the engine directly and need it
 * running.
 */
#include "game/KSPlayerLevel.h"

#include <array>

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSCameraSprite.h"
#include "game/KSGameplay.h"
#include "game/KSJourney.h"
#include "game/KSGameplayEffects.h"
#include "game/KSStatistics.h"
#include "game/KSWeapon.h"
#include "game/KSMyPlayer.h"
#include "game/KSProfiles.h"
#include "kit/KitImages.h"
#include "sound/KSSoundEngine.h"

namespace {

constexpr int BonusPraisePoints = 50;
constexpr int TeamBonusPoints = 30;
constexpr const char* Praises[] = {"GamePlay EXCELLENT!", "Gameplay GREAT!", "Gameplay MAGNIFICIENT!",
                                   "Gameplay SUPER!"};

const TSpriteEngine* Sprites() { return ::Engine != nullptr ? ::Engine->SpriteEngine.get() : nullptr; }

struct TSize {
  float W;
  float H;
};

TSize PatternSize(const TSprite& sprite) {
  const TKitImage* image = sprite.Image();
  // Without an image the size is zero, and the strict comparisons of InsideHorse then hold for no
  // point.
  if (image == nullptr) return {0.0f, 0.0f};
  return {static_cast<float>(image->PatternWidth()), static_cast<float>(image->PatternHeight())};
}

TKSGameplay* Frame() { return FindSpriteAs<TKSGameplay>(Sprites(), GameplayFrameName); }

}  // namespace

bool IsRainMode() {
  const TKSGameplay* frame = Frame();
  return frame != nullptr && frame->RainMode;
}

bool IsBonusLevel() {
  const TProfile* profile = ::Engine != nullptr ? CurrentProfile(*::Engine) : nullptr;
  // Decided by the profile's step and not by the frame's RainMode, so it also answers while there
  // is no frame.
  return profile != nullptr && LevelKind(profile->Progress) == StepBonus;
}

void ForEachLevelObject(const std::function<void(TSprite&)>& visit) {
  const TKSGameplay* frame = Frame();
  if (frame == nullptr) return;
  frame->ForEachNamed<TSprite>(Sprites(), visit);
}

void FadeOutLevel(const TKSColor3& shade) {
  const int speed = ::Engine->FrameFadeSpeed;
  const TSpriteEngine* sprites = Sprites();
  if (IsBonusLevel()) {
    // Rain items are looked up by their numbered names; numbers without a sprite are skipped.
    for (int n = 0; n < RainItemCount; ++n) {
      if (auto* item = FindSpriteAs<TFaderSprite>(sprites, RainItemPrefix + std::to_string(n))) {
        item->FadeOut(255, 255, 255, static_cast<float>(speed));
      }
    }
  }
  ForEachLevelObject([&](TSprite& object) {
    // Objects that are not faders stay as they are.
    if (auto* fader = dynamic_cast<TFaderSprite*>(&object)) fader->FadeOut(shade.R, shade.G, shade.B, static_cast<float>(speed));
  });
  if (TKSGameplay* frame = Frame()) frame->FadeOut(255, 255, 255, static_cast<float>(speed));
}

void AwardTeamBonus(TKSMyPlayer& player) {
  const bool bonus = IsBonusLevel();
  const int points = bonus ? BonusPraisePoints : TeamBonusPoints;
  // The draw covers four praises, so its range must change with the length of Praises.
  const std::string title = bonus ? Tr(Praises[::Engine->Random(4)]) : Tr("GamePlay TEAM IN COMPLETE!");
  ShowPraise(title, "+" + std::to_string(points) + " " + Tr("GamePlay points"));
  PlayPlayerSound("player_item.wav");
  player.Score += points;
}

void CreateStatistics(bool won) {
  auto* tally = new TStatistics(::Engine->SpriteEngine.get());
  tally->SetName(GameplayStatisticsName);
  tally->SetImageName("sky.sky");
  tally->SetAlpha(0);
  tally->SetDrawMode(1);
  tally->X = 400.0f;
  tally->Y = 300.0f;
  tally->ScaleX = tally->ScaleY = 1.0f;
  tally->SetZ(1);
  // Set before the fade starts, so the tally knows its outcome from the beginning.
  tally->Won = won;
  tally->FadeIn(255, 255, 255, static_cast<float>(::Engine->FrameFadeSpeed));
}

TKSCameraSprite* FindHorse() { return FindSpriteAs<TKSCameraSprite>(Sprites(), "GameplayHorse"); }

bool InsideHorse(const TKSCameraSprite& horse, float x, float y, float widthDivisor) {
  const TSize size = PatternSize(horse);
  // A horse at x 500 with a pattern 200 wide covers 400 to 600 for divisor 2 and 450 to 550 for
  // divisor 4; the borders themselves are outside.
  const float hw = size.W / widthDivisor;
  const float hh = size.H / 2.0f;
  return x > horse.WorldX - hw && x < horse.WorldX + hw && y > horse.WorldY - hh && y < horse.WorldY + hh;
}

void PlaceHorse(TKSCameraSprite& horse, const TKSMyPlayer& player) {
  horse.WorldX = player.WorldX;
  horse.WorldY = player.WorldY;
  horse.MirrorX = player.MirrorX;
  horse.Visible = true;
  horse.DoMove(0.0f);
}

void SetWeaponReachZero() {
  if (auto* weapon = FindSpriteAs<TKSMyWeapon>(Sprites(), GameplayWeaponName)) weapon->Reach = 0;
}

void StartWeaponSwing(int variant) {
  if (auto* body = FindSpriteAs<TKSMyWeaponBody>(Sprites(), GameplayWeaponBodyName)) {
    // Variant 0 sets AttackVariant and 1 clears it; a negative one keeps the last choice.
    if (variant >= 0) body->AttackVariant = variant == 0;
    body->SwingTicks = 0;
  }
  SetWeaponReachZero();
}

void PlayPlayerSound(const std::string& name) { PlayGameSound(name); }

bool PlayerSoundPlaying(const std::string& name) {
  if (::Engine == nullptr || !::Engine->SoundEngine) return false;
  return ::Engine->SoundEngine->Sound(name).Status() == SoundStatusPlaying;
}

void StopPlayerSound(const std::string& name) {
  // The test also stands guard over the engine and its sound engine, which are used right after
  // it.
  if (PlayerSoundPlaying(name)) ::Engine->SoundEngine->Sound(name).Stop();
}
