/*
 * Shows the logo picture for a set number of ticks, then uses the inherited fade-out to hand over
 * to the loading command.
 */
#include "KSLogo.h"

#include "KSCommandIds.h"
#include "KSEngine.h"
#include "kit/KitArchive.h"
#include "kit/KitDevice.h"
#include "kit/KitImages.h"

namespace {
constexpr const char* kLogoImage = "logo.image";
}

TKSLogo::TKSLogo(TSprite* parent) : TKSGameFrame(parent) {
  SetName("GameLogo");
  ::Engine->Images->LoadFromArchive(*::Engine->ImageArchive, kLogoImage);
  SetAlpha(0);
  SetImageName(kLogoImage);
  SetDrawMode(1);
  SetX(static_cast<float>(::Engine->Device->Width / 2));
  SetY(static_cast<float>(::Engine->Device->Height / 2));
  SetZ(1);
  LogoTicks = 0;
  LogoRunning = true;
  // The transition mode stays "fade in", so the end of this fade ends InTransition.
  FadeIn(255, 255, 255, static_cast<float>(::Engine->FrameFadeSpeed));
}

void TKSLogo::DoMove(float delta) {
  TKSGameFrame::DoMove(delta);
  if (!LogoRunning || !Alive) return;
  // The count starts with the first move, so the fade-in is part of it. Clearing LogoRunning makes
  // the fade-out start once.
  if (++LogoTicks > ShowTicks) {
    LogoRunning = false;
    StartTransition(ModeFadeOut, CmdLoading);
  }
}

void TKSLogo::Kill() {
  // A repeated call stops here, so the image is removed only once.
  if (!Alive) return;
  ::Engine->Images->Remove(::Engine->Images->IndexOf(kLogoImage));
  TKSGameFrame::Kill();
}
