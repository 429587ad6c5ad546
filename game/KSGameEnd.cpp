/*
 * Runs the closing scene on top of TKSGameFrame: the constructor chooses one of two pictures and
 * its texts from the profile's Progress, and the move, draw, transition and kill overrides each
 * add to what the base does. The butterflies are created on the sprite engine and no pointer to
 * them is kept, so StartTransition and Kill find them again by name. The text layout is shared
 * with TKSGameOver and the butterfly setup with the menu scene.
 */
#include "game/KSGameEnd.h"

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSEffectParts.h"
#include "game/KSGameMenu.h"
#include "game/KSGameOver.h"
#include "game/KSJourney.h"
#include "game/KSProfiles.h"
#include "kit/KitArchive.h"
#include "kit/KitImages.h"
#include "particles/KSButterfly.h"
#include "particles/KSParticleFireworks.h"

namespace {

// One chance in FireworkChance per move step of a burst.
constexpr int kFireworkChance = 30;

}  // namespace

TKSGameEnd::TKSGameEnd(TSprite* parent) : TKSGameFrame(parent) {
  // Without a current profile the scene falls through to the final picture and texts.
  const TProfile* profile = CurrentProfile(*::Engine);
  if (profile && profile->Progress == HalfwayProgress) {
    FPicture = HalfwayPicture;
    Headline = Tr("GameEnd CONGRATULATIONS");
    Subline = Tr("GameEnd You can back to home!");
  } else {
    FPicture = FinalPicture;
    Headline = Tr("GameEnd2 CONGRATULATIONS");
    Subline = Tr("GameEnd2 You have pass the game!");
  }
  // FPicture is set before the load is tried, and the scene takes the image only when the load
  // succeeds; Kill later releases it under the same name.
  if (::Engine->ImageArchive && ::Engine->Images->LoadFromArchive(*::Engine->ImageArchive, FPicture)) {
    SetImageName(FPicture);
  }
  CreateButterflies();
}

void TKSGameEnd::CreateButterflies() {
  for (int i = 0; i < 3; ++i) {
    auto* butterfly = new TKSButterfly(Engine());
    butterfly->SetName(ButterflyNames[i]);
    SetUpSceneButterfly(*butterfly, i);
  }
}

void TKSGameEnd::BurstFirework() {
  // The :: is needed because the sprite's own Engine() accessor, which gives the parent for new
  // sprites, hides the global of that name.
  TKSEngine& engine = *::Engine;
  const int x = 100 + engine.Random(600);
  const int y = 100 + engine.Random(400);
  auto* fireworks = new TKSParticleFireworks(Engine());
  fireworks->UseLook(KSBurstLook::EndFirework);
  fireworks->Count = 10 + engine.Random(10);
  fireworks->Red = static_cast<std::uint8_t>(engine.Random(255));
  fireworks->Green = static_cast<std::uint8_t>(engine.Random(255));
  fireworks->Blue = static_cast<std::uint8_t>(engine.Random(255));
  fireworks->RedRange = static_cast<std::uint8_t>(engine.Random(255));
  fireworks->GreenRange = static_cast<std::uint8_t>(engine.Random(255));
  fireworks->BlueRange = static_cast<std::uint8_t>(engine.Random(255));
  fireworks->Burst(static_cast<float>(x), static_cast<float>(y), 200.0f);
  PlayGameSound("firework.wav");
}

void TKSGameEnd::DoMove(float delta) {
  TKSGameFrame::DoMove(delta);
  // The base move may have ended the scene, and a dead scene must not start another burst.
  if (!Alive) return;
  if (::Engine->Random(kFireworkChance) == 1) BurstFirework();
}

void TKSGameEnd::DoDraw() {
  TKSGameFrame::DoDraw();
  TKSGameOver::DrawHeadlines(Headline, Subline, Alpha);
}

void TKSGameEnd::StartTransition(std::uint8_t mode, std::uint8_t nextCommand) {
  TKSGameFrame::StartTransition(mode, nextCommand);
  // The other modes need nothing here, as SetUpSceneButterfly already gave the butterflies their
  // fade-in.
  if (mode != ModeFadeOut) return;
  for (const char* name : ButterflyNames) {
    if (auto* butterfly = FindSpriteAs<TKSButterfly>(Engine(), name)) {
      butterfly->FadeOut(255, 255, 255, static_cast<float>(::Engine->FrameFadeSpeed));
    }
  }
}

void TKSGameEnd::Kill() {
  // The guard makes a second call do nothing, so the picture and butterflies are released once.
  if (!Alive) return;
  ::Engine->Images->Remove(::Engine->Images->IndexOf(FPicture));
  for (const char* name : ButterflyNames) {
    if (auto* butterfly = FindSpriteAs<TKSButterfly>(Engine(), name)) butterfly->Kill();
  }
  TKSGameFrame::Kill();
}
