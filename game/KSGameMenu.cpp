/*
 * Builds the menu background and holds the butterfly setup that the end scene shares. The
 * constructor loads the title picture, then creates the title and the butterflies as separate
 * sprites on the sprite engine; StartTransition fades them out by name, and Kill ends them by name
 * before the frame itself. TitleImage must name the picture in use, because CreateTitle shows it
 * and Kill removes it.
 */
#include "game/KSGameMenu.h"

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "kit/KitArchive.h"
#include "kit/KitDevice.h"
#include "kit/KitImages.h"
#include "particles/KSButterfly.h"

namespace {

struct TButterflySetting {
  float TurnSpeed;
  int Range;
  int AreaHeight;
  float PathSpeed;  // 0: the butterfly's own default
};

constexpr TButterflySetting kButterflies[3] = {
    {4.0f, 100, 600, 0.0f},
    {5.0f, 150, 600, 0.025f},
    {6.0f, 200, 450, 0.01f},
};

constexpr const char* kFallbackTitle = "game_title_en.image";

}  // namespace

void SetUpSceneButterfly(TKSButterfly& butterfly, int index) {
  // The index is used unchecked, so callers must pass 0 to 2; both scenes loop over exactly three
  // names.
  const TButterflySetting& setting = kButterflies[index];
  butterfly.SetImageName("butterfly.level");
  const TKitImage* image = butterfly.Image();
  // The picture has to be set first because the pattern count comes from it; without a picture the
  // animation gets a single pattern.
  const int patterns = image ? image->PatternCount() : 1;
  butterfly.SetAnim("butterfly.level", 0, patterns, 0.5f, true, butterfly.MirrorX, true, AnimForward);
  butterfly.SetZ(2);
  butterfly.TurnSpeed = setting.TurnSpeed;
  // Index 0 holds 0.0 and so keeps the butterfly's own speed, while 1 and 2 override it with 0.025
  // and 0.01.
  if (setting.PathSpeed > 0.0f) butterfly.PathSpeed = setting.PathSpeed;
  butterfly.Start(5, setting.Range, setting.AreaHeight, 800, 0, 0);
  butterfly.FadeIn(255, 255, 255, static_cast<float>(::Engine->FrameFadeSpeed));
}

TKSGameMenu::TKSGameMenu(TSprite* parent) : TKSGameFrame(parent) {
  // The title in the game's language; a language without its own title shows the English one.
  TitleImage = "game_title_" + ::Engine->Language + ".image";
  if (!::Engine->Images->LoadFromArchive(*::Engine->ImageArchive, TitleImage)) {
    TitleImage = kFallbackTitle;
    ::Engine->Images->LoadFromArchive(*::Engine->ImageArchive, TitleImage);
  }
  SetAlpha(0);
  SetImageName("game_menu.menu");
  SetX(0.0f);
  SetY(0.0f);
  SetZ(1);
  CreateTitle();
  CreateButterflies();
}

void TKSGameMenu::CreateTitle() {
  auto* title = new TFaderSprite(Engine());
  title->SetName(TitleSprite);
  title->SetDrawMode(1);
  // The title starts black and fully transparent, so nothing shows until FadeIn raises it.
  title->SetRed(0);
  title->SetGreen(0);
  title->SetBlue(0);
  title->SetAlpha(0);
  title->SetImageName(TitleImage);
  title->SetX(static_cast<float>(::Engine->Device->Width / 2));
  title->SetY(140.0f);
  title->SetZ(5);
  title->FadeIn(255, 255, 255, static_cast<float>(::Engine->FrameFadeSpeed));
}

void TKSGameMenu::CreateButterflies() {
  for (int i = 0; i < 3; ++i) {
    auto* butterfly = new TKSMyButterfly(Engine());
    butterfly->SetName(ButterflyNames[i]);
    SetUpSceneButterfly(*butterfly, i);
  }
}

void TKSGameMenu::StartTransition(std::uint8_t mode, std::uint8_t nextCommand) {
  TKSGameFrame::StartTransition(mode, nextCommand);
  // Only the fade-out has to be passed on to these sprites, since they are not part of the frame.
  if (mode != ModeFadeOut) return;
  const auto speed = static_cast<float>(::Engine->FrameFadeSpeed);
  for (const char* name : ButterflyNames) {
    if (auto* butterfly = FindSpriteAs<TKSMyButterfly>(Engine(), name)) butterfly->FadeOut(255, 255, 255, speed);
  }
  if (auto* title = FindSpriteAs<TFaderSprite>(Engine(), TitleSprite)) title->FadeOut(255, 255, 255, speed);
}

void TKSGameMenu::Kill() {
  if (!Alive) return;
  for (const char* name : ButterflyNames) {
    if (auto* butterfly = FindSpriteAs<TKSMyButterfly>(Engine(), name)) butterfly->Kill();
  }
  if (TSprite* title = FindSpriteAs<TSprite>(Engine(), TitleSprite)) title->Dead();
  ::Engine->Images->Remove(::Engine->Images->IndexOf(TitleImage));
  TKSGameFrame::Kill();
}
