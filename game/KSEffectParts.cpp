/*
 * Builds the effects that several scenes share: each function creates emitters or labels on the
 * engine's sprite engine, fills in their fields and leaves them to run, keeping no pointer to
 * them. The two announcement functions are compositions: they dim the screen, then layer letter
 * bombs and a firework burst, and one adds a springing picture. Every function here reads the
 * global Engine, so it must exist before any call.
 */
#include "game/KSEffectParts.h"

#include <algorithm>
#include <cmath>

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "gui/KSGuiText.h"
#include "particles/KSParticleLabel.h"
#include "particles/KSParticleLabelBomb.h"
#include "particles/KSParticlePathdust.h"
#include "particles/KSParticleSpring.h"

namespace {

constexpr int kAnnouncementDimTicks = 60;

}  // namespace

void DimForAnnouncement() {
  // With no game screen the dimming is skipped, and the announcement that asked for it still goes
  // ahead.
  if (::Engine->GameScreen) ::Engine->GameScreen->DimFor(kAnnouncementDimTicks);
}

void SpawnRewardTrail(const char* image, const TKSParticleEmitterSettings& spread, TKitPoint from, TKitPoint to,
                      int z) {
  auto* trail = new TKSParticlePathdust(::Engine->SpriteEngine.get());
  trail->SetDustImage(image);
  trail->SetImageName(image);
  trail->BlendingEffect = KitEffectBright;
  trail->SetZ(z);
  trail->UseSettings(spread);
  trail->Direction = 63;
  trail->DirectionRange = 255;
  trail->EmitChance = 1;
  trail->PathSpeed = 0.15f;
  const float top = std::min(from.Y, to.Y);
  // Taking the lower Y as top and the absolute difference as rise makes the curve work in either
  // direction: from 500 to 40, top is 40 and rise is 460.
  const int rise = static_cast<int>(std::abs(from.Y - to.Y));
  // Across the middle of the screen; the x is drawn before the height.
  const float controlX = 200.0f + static_cast<float>(::Engine->Random(400));
  const float controlY = top + static_cast<float>(::Engine->Random(rise));
  trail->SetPath(from, TKitPoint{controlX, controlY}, to);
}

// Sets only look and motion; the label's place and Z stay with the caller.
void SetUpRewardText(TKSParticleLabel& label, const std::string& text, const TKSColorPair& colors) {
  label.Text = text;
  label.Hold = 30;
  label.FadeSpeed = 10;
  label.Speed = 2.5f;
  label.Direction = 192;
  label.Gravity = 0.01f;
  label.FontIndex = ::Engine->BigFont;
  label.Colors = colors;
}

void SpawnLetterBomb(const std::string& text, int delay, const TKSColorPair& colors, float centreY, int z) {
  auto* bomb = new TKSParticleLabelBomb(::Engine->SpriteEngine.get());
  bomb->BlendingEffect = KitEffectNormal;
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
  // The text is measured in the bomb's own font, so FontIndex must be set before this. A text 200
  // wide and 40 high with centreY 400 starts at (300, 380).
  const float width = GuiTextWidth(bomb->FontIndex, text, 1.0f);
  const float height = GuiTextHeight(bomb->FontIndex, text, 1.0f);
  bomb->SetText(static_cast<int>(std::trunc(400.0f - width / 2.0f)), static_cast<int>(std::trunc(centreY - height / 2.0f)),
                text, z);
}

void AnnounceSpecialItem(const std::string& text, int n) {
  DimForAnnouncement();
  SpawnLetterBomb(text, 60, KSColorPair(KitColor(128, 255, 0), KitColor(0, 128, 0)), 400.0f, EffectLabelZ);
  SpawnBurst<TKSParticleFireworks>(::Engine->SpriteEngine.get(), KSBurstLook::ItemFireworks, 400.0f, 300.0f,
                                   static_cast<float>(EffectLabelZ));
  // The spring's own settings are the announcement's.
  auto* picture = new TKSParticleSpring(::Engine->SpriteEngine.get());
  // The number selects the picture by name: n = 3 shows "special_item3.level".
  picture->SetImage("special_item" + std::to_string(n) + ".level");
  picture->SetX(400.0f);
  picture->SetY(300.0f);
  picture->SetZ(EffectLabelZ);
}

void AnnounceTwoLines(const std::string& title, const std::string& line, const TKSColorPair& colors) {
  DimForAnnouncement();
  // The two lines lie 30 pixels apart with the burst between them at 320, one Z above the labels
  // at EffectLabelZ.
  SpawnLetterBomb(title, 80, colors, 310.0f, EffectAnnouncementZ);
  SpawnLetterBomb(line, 80, colors, 340.0f, EffectAnnouncementZ);
  SpawnBurst<TKSParticleFireworks>(::Engine->SpriteEngine.get(), KSBurstLook::PraiseFireworks, 400.0f, 320.0f,
                                   static_cast<float>(EffectAnnouncementZ));
}
