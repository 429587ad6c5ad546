/*
 * Runs the screen-wide transition effects by setting targets on named sprites, which then carry
 * them out themselves move by move. TKSGameScreen's methods look a sprite up, start a fade and set
 * its flags; the sprite's DoMove later slides, shrinks, counts down or emits particles. No sprite
 * pointers are kept between calls, because a curtain kills itself once it has opened and the next
 * transition has to build it again. The normal cycle is CloseCurtains, a change of scene, then
 * OpenCurtains.
 */
#include "KSGameScreen.h"

#include <cmath>

#include "KSEngine.h"
#include "KSUtils.h"
#include "kit/KitDevice.h"
#include "kit/KitFonts.h"
#include "kit/KitImages.h"
#include "particles/KSParticleSimple.h"
#include "particles/KSEmitterPresets.h"
#include "particles/KSParticleStardust.h"
#include "sound/KSSoundEngine.h"

namespace {

constexpr const char* kBorder = "GameBorder";
constexpr const char* kFader = "GameFader";
constexpr const char* kCurtainLeft = "GameCurtainL";
constexpr const char* kCurtainRight = "GameCurtainR";
constexpr const char* kCurtainCentre = "GameCurtainC";
// Z orders the layers: the centre piece lies over the two side curtains, and the dust at 205 over
// all three.
constexpr int kCurtainZ = 200;
constexpr int kCentreCurtainZ = 201;
constexpr int kDustZ = 205;

// Gives nullptr without an engine, which FindSpriteAs accepts. The helpers below it read Engine
// untested, so they may be called only while it exists; a missing Device merely falls back to 800
// by 600.
TSpriteEngine* Sprites() { return Engine ? ::Engine->SpriteEngine.get() : nullptr; }
int DeviceWidth() { return ::Engine->Device ? ::Engine->Device->Width : 800; }
int DeviceHeight() { return ::Engine->Device ? ::Engine->Device->Height : 600; }
float DimSpeed() { return 2.0f * static_cast<float>(::Engine->FrameFadeSpeed); }

TKSFadeScreen* Fader() { return FindSpriteAs<TKSFadeScreen>(Sprites(), kFader); }
TKSGameCurtain* LeftCurtain() { return FindSpriteAs<TKSGameCurtain>(Sprites(), kCurtainLeft); }
TKSGameCurtain* RightCurtain() { return FindSpriteAs<TKSGameCurtain>(Sprites(), kCurtainRight); }
TKSGameCenterCurtain* CentreCurtain() { return FindSpriteAs<TKSGameCenterCurtain>(Sprites(), kCurtainCentre); }

// Falls back to the sprite's own Width when it has no image, so the curtains still have a distance
// to slide.
int PatternWidthOf(const TSprite& sprite) {
  const TKitImage* image = sprite.Image();
  return image ? image->PatternWidth() : sprite.Width;
}

// One white particle of the screen effects.
TKSParticleSimple& MakeParticle(const std::string& image, float x, float y, int z) {
  auto* particle = new TKSParticleSimple(Sprites());
  particle->SetImage(image);
  particle->BlendingEffect = 1;
  particle->SetX(x);
  particle->SetY(y);
  particle->SetZ(z);
  return *particle;
}

// MaxCount and EmitChance are set before the preset and Direction after it, so the direction
// stands whatever UseSettings writes. On the byte scale, where 64 is down, 66 points almost
// straight down.
void SpawnStardust(float x, float y) {
  auto* dust = new TKSParticleStardust(Sprites());
  dust->SetImage("dust.particle");
  dust->BlendingEffect = 1;
  dust->MaxCount = 5;
  dust->EmitChance = 5;
  dust->UseSettings(KSEmitterPreset::RisingDust);
  dust->Direction = 66;
  dust->DirectionRange = 0;
  dust->SetX(x);
  dust->SetY(y);
  dust->SetZ(kDustZ);
}

}  // namespace

void HideColour(TSpriteEx& sprite) {
  sprite.SetRed(0);
  sprite.SetGreen(0);
  sprite.SetBlue(0);
  sprite.SetAlpha(0);
}

// Without a sound engine the name is not even looked up, so a wrong name shows only in a run with
// sound.
void PlayGameSound(const std::string& name) {
  if (Engine && ::Engine->SoundEngine) ::Engine->SoundEngine->Sound(name).Play(false);
}

// ---------------------------------------------------------------- TKSFadeScreen

TKSFadeScreen::TKSFadeScreen(TSprite* parent) : TFaderSprite(parent) {}

void TKSFadeScreen::DoMove(float delta) {
  TFaderSprite::DoMove(delta);
  // Recomputed after the base class has moved the fade, so a fully clear fader is hidden and any
  // Visible set from outside lasts only until the next move.
  Visible = Alpha != 0;
  // Ticks count only while an undim is pending. After DimFor(3) the third move makes UndimTicks
  // equal to 3, starts the fade-out and clears the flag, so it fires once.
  if (UndimPending == 1 && ++UndimTicks == UndimDelay) {
    FadeOut(255, 255, 255, DimSpeed());
    UndimPending = 0;
  }
  // Independent of the dimming: particles are emitted even when the fader itself is clear.
  EmitAmbient();
}

void TKSFadeScreen::EmitAmbient() {
  // Kinds outside 1 to 3 emit nothing, which lets the default branch below stand for kind 3 alone.
  if (AmbientKind < 1 || AmbientKind > 3) return;
  const int w = DeviceWidth();
  const int h = DeviceHeight();
  auto r = [](int n) { return ::Engine->Random(n); };
  const int perTick = AmbientKind == 3 ? 4 : 2;
  for (int i = 0; i < perTick; ++i) {
    // The draws happen in the order the fields are listed, so a seeded run repeats.
    switch (AmbientKind) {
      case 1: {
        // Each draw goes into its own local because C++ leaves the evaluation order of function
        // arguments open; drawing inside the MakeParticle call could change a seeded run.
        const float speed = static_cast<float>(r(5) + 5);
        // 192 is straight up, and an addend of up to 63 turns the particle towards the right while
        // still fitting the byte.
        const auto direction = static_cast<std::uint8_t>(r(63) + 192);
        const float spin = static_cast<float>(r(10)) / 100.0f + 0.01f;
        const float x = static_cast<float>(r(w / 2) - 100);
        // With a height of 600 a draw of 0 gives 700, below the visible screen, and a draw of 299
        // gives 401.
        const float y = static_cast<float>(h - r(h / 2) + 100);
        TKSParticleSimple& p = MakeParticle("dust.particle", x, y, AmbientZ);
        p.Life = 30;
        p.FadeSpeed = 5;
        p.Speed = speed;
        p.Direction = direction;
        p.Spin = spin;
        p.Gravity = 0.02f;
        break;
      }
      case 2: {
        const float speed = static_cast<float>(r(2) + 2);
        const float spin = static_cast<float>(r(10)) / 100.0f + 0.01f;
        const float x = static_cast<float>(r(w));
        const float y = static_cast<float>(h - r(h / 3) + 100);
        TKSParticleSimple& p = MakeParticle("firework.particle", x, y, AmbientZ);
        p.Life = 20;
        p.FadeSpeed = 5;
        p.Speed = speed;
        p.Direction = 192;
        p.Spin = spin;
        p.Gravity = 0.02f;
        break;
      }
      default: {
        const float speed = static_cast<float>(r(10)) / 10.0f + 0.1f;
        const auto direction = static_cast<std::uint8_t>(r(63) + 192);
        // Unlike the other kinds this spin can be negative: a draw of 0 gives -0.005, a draw of 1
        // gives 0 and a draw of 9 gives 0.04.
        const float spin = (static_cast<float>(r(10)) / 100.0f - 0.01f) / 2.0f;
        const float x = static_cast<float>(r(w) - 10);
        const float y = static_cast<float>(h - r(10) + 10);
        TKSParticleSimple& p = MakeParticle("dust.particle", x, y, AmbientZ);
        p.Life = 20;
        p.FadeSpeed = 1;
        p.Speed = speed;
        p.Direction = direction;
        p.Spin = spin;
        p.Gravity = 0.01f;
        break;
      }
    }
  }
}

// ---------------------------------------------------------------- curtains

TKSGameCurtain::TKSGameCurtain(TSprite* parent) : TFaderSprite(parent) {}

// Slides by Speed on each call whatever delta is; delta serves only the fade. With a width of 400
// and Speed 10, the left curtain closes from -400 to 0 in 40 moves. Alive is tested after the base
// move, so a dead sprite does not slide.
void TKSGameCurtain::DoMove(float delta) {
  TFaderSprite::DoMove(delta);
  if (Moving == 0 || !Alive) return;
  const float width = static_cast<float>(PatternWidthOf(*this));
  const float screen = static_cast<float>(DeviceWidth());
  const float step = static_cast<float>(Speed);
  const bool left = Side == 1;
  if (Opening != 0) {
    const float limit = left ? -width : screen;
    SetX(left ? std::max(X - step, limit) : std::min(X + step, limit));
    // The exact float comparison works because max and min return limit itself once the step would
    // reach or pass it.
    if (X == limit) Kill();
  } else {
    SetX(left ? std::min(X + step, 0.0f) : std::max(X - step, screen - width));
  }
}

TKSGameCenterCurtain::TKSGameCenterCurtain(TSprite* parent) : TFaderSprite(parent) {
  Caption = Tr("Loading...");
}

// Closing takes about 50 moves from 1.5 down to 1 in steps of 0.01, and max then holds the scale
// at exactly 1, so the equality test holds. It would hold on every later move too, hence
// SoundPlayed.
void TKSGameCenterCurtain::DoMove(float delta) {
  TFaderSprite::DoMove(delta);
  if (Active == 0 || !Alive) return;
  if (Opening != 0) {
    ScaleX = std::max(ScaleX - 0.01f, 0.0f);
    ScaleY = std::max(ScaleY - 0.01f, 0.0f);
    // The fade decides when the opening ends, not the scale, which may still be above 0 by then.
    if (Alpha == 0) Kill();
  } else {
    ScaleX = std::max(ScaleX - 0.01f, 1.0f);
    ScaleY = std::max(ScaleY - 0.01f, 1.0f);
    if (ScaleX == 1.0f && SoundPlayed == 0) {
      SoundPlayed = 1;
      PlayGameSound("curtain_center.wav");
    }
  }
}

void TKSGameCenterCurtain::DoDraw() {
  TFaderSprite::DoDraw();
  if (Active == 0 || Alpha <= 0 || !::Engine || !::Engine->Fonts) return;
  TKitFont* font = ::Engine->Fonts->Font(::Engine->BigFont);
  if (!font) return;
  // Scale is stored in the font object the engine hands out, so it is set here rather than left to
  // whatever an earlier draw chose.
  font->Scale = 1.0f;
  // Centres the text on the fixed point (400, 575), whatever the device size: a caption 200 wide
  // starts at x 300.
  const float x = 400.0f - font->TextWidth(Caption) / 2.0f;
  const float y = 575.0f - font->TextHeight(Caption) / 2.0f;
  font->Draw(Caption, x, y, KitWhite, KitWhite, static_cast<float>(Alpha) / 255.0f);
}

// ---------------------------------------------------------------- TKSGameScreen

TKSGameScreen::TKSGameScreen() {
  auto* border = new TFaderSprite(Sprites());
  border->SetName(kBorder);
  border->SetImageName("screen_border.engine");
  border->SetX(0.0f);
  border->SetY(0.0f);
  border->SetZ(50);
  HideColour(*border);
  border->Visible = false;

  auto* fader = new TKSFadeScreen(Sprites());
  fader->SetName(kFader);
  fader->SetImageName("screen_fader.engine");
  // A small dark picture stretched over the whole screen from its top-left corner.
  fader->SetDrawMode(2);
  fader->ScaleX = 10.5f;
  fader->ScaleY = 10.5f;
  fader->SetX(0.0f);
  fader->SetY(0.0f);
  fader->SetZ(49);
  // Clear until the first Dim.
  fader->SetAlpha(0);
  fader->Visible = false;
}

// A sprite already gone, or a null Engine, makes the look-up return nullptr, so nothing is
// released twice. Curtains are not handled here.
TKSGameScreen::~TKSGameScreen() {
  if (TSprite* border = FindSpriteAs<TSprite>(Sprites(), kBorder)) border->Dead();
  if (TKSFadeScreen* fader = Fader()) fader->Kill();
}

void TKSGameScreen::CreateCurtains() {
  // Only the missing ones: a second curtain of a name would never be found again.
  if (!LeftCurtain()) {
    auto* left = new TKSGameCurtain(Sprites());
    left->SetName(kCurtainLeft);
    left->Side = 1;
    left->SetImageName("screen_curtainl.engine");
    // The image must be set first, since the width that places the curtain just off the left edge
    // is read from it.
    left->SetX(-static_cast<float>(PatternWidthOf(*left)));
    left->SetY(0.0f);
    left->SetZ(kCurtainZ);
    HideColour(*left);
  }
  if (!RightCurtain()) {
    auto* right = new TKSGameCurtain(Sprites());
    right->SetName(kCurtainRight);
    right->Side = 0;
    right->SetImageName("screen_curtainr.engine");
    right->SetX(static_cast<float>(DeviceWidth()));
    right->SetY(0.0f);
    right->SetZ(kCurtainZ);
    HideColour(*right);
  }
  if (!CentreCurtain()) {
    auto* centre = new TKSGameCenterCurtain(Sprites());
    centre->SetName(kCurtainCentre);
    centre->SetImageName("screen_curtainc.engine");
    centre->SetDrawMode(1);
    centre->SetX(static_cast<float>(DeviceWidth() / 2));
    centre->SetY(static_cast<float>(DeviceHeight() / 2));
    centre->SetZ(kCentreCurtainZ);
    HideColour(*centre);
  }
}

void TKSGameScreen::CloseCurtains() {
  if (!LeftCurtain() || !RightCurtain() || !CentreCurtain()) {
    CreateCurtains();
    for (TKSGameCurtain* side : {LeftCurtain(), RightCurtain()}) side->FadeIn(255, 255, 255, 25.0f);
  }
  // All three curtains exist by now, so the pointers are not tested. Existing side curtains keep
  // their X, so one caught while opening turns round from where it is.
  for (TKSGameCurtain* side : {LeftCurtain(), RightCurtain()}) {
    side->FadeIn(255, 255, 255, 4.0f);
    side->Moving = 1;
    side->Opening = 0;
  }
  TKSGameCenterCurtain* centre = CentreCurtain();
  centre->ScaleX = 1.5f;
  centre->ScaleY = 1.5f;
  centre->FadeIn(255, 255, 255, 2.0f);
  // Rearms the closing sound, which would otherwise stay silent on a reused centre curtain.
  centre->SoundPlayed = 0;
  centre->Active = 1;
  centre->Opening = 0;
  SpawnClosingDust();
}

void TKSGameScreen::OpenCurtains() {
  if (!LeftCurtain() || !RightCurtain() || !CentreCurtain()) CreateClosedCurtains();
  for (TKSGameCurtain* side : {LeftCurtain(), RightCurtain()}) {
    // CreateClosedCurtains does nothing if even one curtain exists, so a partial set stays partial
    // and each pointer needs its test.
    if (!side) continue;
    side->FadeOut(255, 255, 255, 2.0f);
    side->Moving = 1;
    side->Opening = 1;
  }
  if (TKSGameCenterCurtain* centre = CentreCurtain()) {
    centre->ScaleX = 1.0f;
    centre->ScaleY = 1.0f;
    centre->FadeOut(255, 255, 255, 4.0f);
    centre->Active = 1;
    centre->Opening = 1;
  }
  SpawnOpeningDust();
  SpawnDustRing();
  SpawnClosingDust();
  PlayGameSound("curtain_center.wav");
}

// Puts the side curtains straight into their closed places, for an opening with no closing before
// it. On a screen 800 wide, a right curtain 400 wide stands at x 400. Moving stays 0, so they wait
// there until OpenCurtains starts them.
void TKSGameScreen::CreateClosedCurtains() {
  if (LeftCurtain() || RightCurtain() || CentreCurtain()) return;
  CreateCurtains();
  const auto speed = static_cast<float>(::Engine->FrameFadeSpeed);
  LeftCurtain()->FadeIn(255, 255, 255, speed);
  RightCurtain()->FadeIn(255, 255, 255, speed);
  CentreCurtain()->FadeIn(255, 255, 255, speed);
  LeftCurtain()->SetX(0.0f);
  TKSGameCurtain* right = RightCurtain();
  right->SetX(static_cast<float>(DeviceWidth() - PatternWidthOf(*right)));
}

void TKSGameScreen::Dim() {
  TKSFadeScreen* fader = Fader();
  if (!fader) return;
  // Turns a timed dim into a lasting one: a Dim at tick 40 of DimFor(100) cancels the countdown,
  // and the fade already running goes on.
  fader->UndimPending = 0;
  // A pending timed undim that has not run yet keeps its current fade.
  if (fader->UndimTicks < fader->UndimDelay && fader->Alpha != 0) return;
  fader->FadeIn(255, 255, 255, DimSpeed());
}

void TKSGameScreen::Undim() {
  TKSFadeScreen* fader = Fader();
  if (!fader) return;
  // Cancels a countdown from DimFor, which would otherwise start a second fade-out later.
  fader->UndimPending = 0;
  fader->FadeOut(255, 255, 255, DimSpeed());
}

void TKSGameScreen::DimFor(int ticks) {
  TKSFadeScreen* fader = Fader();
  if (!fader) return;
  // Restarting the count lets a second DimFor replace the first with its full delay.
  fader->UndimTicks = 0;
  fader->UndimDelay = ticks;
  fader->FadeIn(255, 255, 255, DimSpeed());
  fader->UndimPending = 1;
}

void TKSGameScreen::SetAmbient(int kind, int z) {
  if (TKSFadeScreen* fader = Fader()) {
    fader->AmbientKind = kind;
    fader->AmbientZ = z;
  }
}

void TKSGameScreen::StopAmbient() {
  if (TKSFadeScreen* fader = Fader()) fader->AmbientKind = 0;
}

void TKSGameScreen::SpawnClosingDust() {
  const float right = static_cast<float>(DeviceWidth() - 10);
  for (float x : {10.0f, right}) {
    for (float y : {0.0f, 150.0f, 300.0f, 450.0f}) SpawnStardust(x, y);
  }
}

void TKSGameScreen::SpawnOpeningDust() {
  SpawnStardust(400.0f, 0.0f);
  SpawnStardust(400.0f, 505.0f);
}

void TKSGameScreen::SpawnDustRing() {
  for (int i = 1; i <= 30; ++i) {
    // Thirty steps of 0.21 radians make 6.3, just over a full turn, so the ring closes. The first
    // point lies at about (442.7, 500.5).
    const double a = 0.21 * i;
    const auto x = static_cast<float>(400.0 + 205.0 * std::sin(a));
    const auto y = static_cast<float>(300.0 + 205.0 * std::cos(a));
    TKSParticleSimple& p = MakeParticle("dust.particle", x, y, kDustZ);
    p.Life = 10;
    p.FadeSpeed = 10;
    p.Speed = 3.0f;
    // Wraps through int because converting a double beyond the byte's range directly is undefined.
    // The first points get 53, 107 and 160, and the fifth wraps from 267 to 11.
    p.Direction = static_cast<std::uint8_t>(static_cast<int>(a * 255.0) % 256);
    p.Gravity = 0.01f;
    p.Spin = 0.01f;
  }
}
