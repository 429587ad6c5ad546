#include "KSSplash.h"

#include <algorithm>

#include "KSCommandIds.h"
#include "KSEngine.h"
#include "KSUtils.h"
#include "kit/KitArchive.h"
#include "kit/KitImages.h"

// The order matters: the images are loaded before Setup picks the first one by name.
TKSSplash::TKSSplash(TSprite* parent) : TSpriteEx(parent) {
  ReadConfiguration();
  LoadSplashImages();
  Setup();
}

namespace {

// A fade speed of 0 from a damaged configuration would never finish a fade.
std::uint8_t UsableFadeSpeed(int fadeSpeed) { return static_cast<std::uint8_t>(std::clamp(fadeSpeed, 1, 255)); }

}  // namespace

TKSSplash::TKSSplash(TSprite* parent, std::vector<TSplashes> items, int fadeSpeed) : TSpriteEx(parent) {
  Items = std::move(items);
  FadeSpeed = UsableFadeSpeed(fadeSpeed);
  SplashCount = static_cast<int>(Items.size());
  Setup();
}

void TKSSplash::ReadConfiguration() {
  // ReadConfig clears the container again whatever happens; a damaged file leaves the
  // splashes read before the damage.
  TKSConfig config;
  ReadConfig(::Engine->ConfigPath, *::Engine->Streams, config);
  Items = std::move(config.Splashes);
  FadeSpeed = UsableFadeSpeed(config.SplashFadeSpeed);
  SplashCount = static_cast<int>(Items.size());
}

void TKSSplash::LoadSplashImages() {
  TKitArchive& archive = *::Engine->ImageArchive;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    if (archive.RecordKind(i) != 1) continue;
    const std::string key = archive.RecordKey(i);
    if (LowerCase(key).find(".splash") != std::string::npos) ::Engine->Images->LoadFromArchive(archive, key);
  }
}

void TKSSplash::Setup() {
  if (!Items.empty()) {
    try {
      SetImageName(Items.front().FileName);
    } catch (const ESpriteError&) {
      // Shown without a picture; ShowSplash tries again.
    }
  }
  SetRed(0);
  SetGreen(0);
  SetBlue(0);
  SetAlpha(0);
  Visible = false;
  SetZ(1);
  Alive = true;
}

void TKSSplash::ShowSplash(int index) {
  if (index < 0 || index >= static_cast<int>(Items.size())) return;
  const TSplashes& splash = Items[static_cast<std::size_t>(index)];
  try {
    SetImageName(splash.FileName);
    const TKitImage* image = Image();
    if (splash.Center && image && Engine()) {
      SetX(static_cast<float>(Engine()->Width / 2 - image->PatternWidth() / 2));
      SetY(static_cast<float>(Engine()->Height / 2 - image->PatternHeight() / 2));
    } else {
      SetX(static_cast<float>(splash.Left));
      SetY(static_cast<float>(splash.Top));
    }
  } catch (const ESpriteError&) {
    // A missing picture keeps the previous picture and place.
  }
}

void TKSSplash::DoDraw() {
  TSpriteEx::DoDraw();
  // Past 255 ticks every fade is complete; counting on could only overflow.
  if (FadeTicks < 255) ++FadeTicks;
  const int a = std::min(static_cast<int>(FadeSpeed) * FadeTicks, 255);
  if (a >= 255 && Phase == PhaseFadingIn) Phase = PhaseShown;
  if (a >= 255 && Phase == PhaseFadingOut) Phase = PhaseFadedOut;
  const int white = Phase == PhaseFadedOut ? 0 : 255;
  SetRed(white);
  SetGreen(white);
  SetBlue(white);
  switch (Phase) {
    case PhaseFadingIn:
      SetAlpha(a);
      break;
    case PhaseFadingOut:
      SetAlpha(255 - a);
      break;
    case PhaseShown:
      SetAlpha(255);
      break;
    default:
      SetAlpha(0);
      break;
  }
}

void TKSSplash::DoMove(float delta) {
  TSpriteEx::DoMove(delta);
  if (!Alive) return;
  if (Items.empty()) {
    // Nothing to show: hand over to the logo at once.
    Finish();
    return;
  }
  const int last = static_cast<int>(Items.size()) - 1;
  Current = std::clamp(Current, 0, last);
  if (Ticks == 0 && Current == 0) {
    Phase = PhaseFadingIn;
    ShowSplash(0);
    Visible = true;
  }
  // A negative time in a damaged configuration would never come: it means at once.
  const int time = std::max(Items[static_cast<std::size_t>(Current)].Time, 0);
  if (Ticks == time) {
    Phase = PhaseFadingOut;
    FadeTicks = 0;
  }
  if (Ticks >= time && Current < last && Phase == PhaseFadedOut) {
    Phase = PhaseFadingIn;
    FadeTicks = 0;
    Ticks = 0;
    ++Current;
    ShowSplash(Current);
  }
  if (Ticks >= Items.back().Time && Current == last && Phase == PhaseFadedOut) {
    Finish();
    return;
  }
  ++Ticks;
}

// The names in Items are needed to remove the images, so the list is cleared afterwards. The
// second pass covers archive splashes that the list doesn't name. DoMove returns right after
// calling this, since Items.back() must not be used on the emptied list.
void TKSSplash::Finish() {
  TKitImages& images = *::Engine->Images;
  for (const TSplashes& splash : Items) images.Remove(images.IndexOf(splash.FileName));
  TKitArchive& archive = *::Engine->ImageArchive;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    const std::string key = archive.RecordKey(i);
    if (LowerCase(key).find(".splash") != std::string::npos) images.Remove(images.IndexOf(key));
  }
  Items.clear();
  Kill();
  ::Engine->SetCommand(CmdLogo);
}
