#pragma once
// The shared transition sprites around the scenes: the screen dimmer behind dialogs
// ("GameFader"), the border ("GameBorder") and the three theatre curtains that close
// over a scene change and open on the new scene, with their dust.
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/Sprites.h"

// The live top-level sprite of that name and class; nullptr when it is absent, of
// another class or already released.
template <typename T>
T* FindSpriteAs(const TSpriteEngine* engine, std::string_view name) {
  if (!engine) return nullptr;
  TSprite* sprite = engine->FindSprite(name);
  if (!sprite || sprite->IsDead()) return nullptr;
  return dynamic_cast<T*>(sprite);
}

// A new top-level sprite of class T named name, showing image at (x, y) on Z z, invisible
// (alpha 0) until it is faded in: how the scenes make their pictures.
template <typename T>
T* MakeSceneSprite(TSpriteEngine* engine, const std::string& name, const std::string& image, float x, float y, int z) {
  auto* sprite = new T(engine);
  sprite->SetName(name);
  sprite->SetImageName(image);
  sprite->SetAlpha(0);
  sprite->SetX(x);
  sprite->SetY(y);
  sprite->SetZ(z);
  return sprite;
}

// Colour and alpha 0: a fade brings the sprite in from black.
void HideColour(TSpriteEx& sprite);

// Plays the effect name once (it must be loaded: a missing name raises).
void PlayGameSound(const std::string& name);

// The dimmer: a full-screen dark sprite faded in and out behind dialogs; it can undim
// itself after a delay and emits ambient particles of a chosen kind.
class TKSFadeScreen : public TFaderSprite {
 public:
  explicit TKSFadeScreen(TSprite* parent);

  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSFadeScreen"; }

  int UndimDelay = 0;
  int UndimTicks = 0;
  std::uint8_t UndimPending = 0;
  int AmbientKind = 0;  // 0 none; 1, 2, 3 the particle kinds
  int AmbientZ = 0;

 private:
  void EmitAmbient();
};

// The left (Side 1) or right (Side 0) curtain, sliding in and out.
class TKSGameCurtain : public TFaderSprite {
 public:
  explicit TKSGameCurtain(TSprite* parent);

  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSGameCurtain"; }

  std::uint8_t Side = 1;
  std::uint8_t Moving = 0;
  std::uint8_t Opening = 0;
  int Speed = 10;  // pixels per tick
};

// The centre valance: shrinks from 1.5 to 1 while closing, on towards 0 while opening,
// and shows the "Loading..." caption at its own alpha.
class TKSGameCenterCurtain : public TFaderSprite {
 public:
  explicit TKSGameCenterCurtain(TSprite* parent);

  void DoMove(float delta) override;
  void DoDraw() override;
  const char* ClassName() const override { return "TKSGameCenterCurtain"; }

  std::string Caption;
  std::uint8_t Active = 0;
  std::uint8_t Opening = 0;
  std::uint8_t SoundPlayed = 0;
};

// Owns its sprites only by their names; every operation skips a missing sprite.
class TKSGameScreen {
 public:
  TKSGameScreen();   // creates "GameBorder" and "GameFader"
  ~TKSGameScreen();  // releases them
  TKSGameScreen(const TKSGameScreen&) = delete;
  TKSGameScreen& operator=(const TKSGameScreen&) = delete;

  void CreateCurtains();
  void CloseCurtains();
  void OpenCurtains();
  void CreateClosedCurtains();
  void Dim();
  void Undim();
  void DimFor(int ticks);
  void SetAmbient(int kind, int z);
  void StopAmbient();

  // The dust effects of the curtains.
  static void SpawnClosingDust();
  static void SpawnOpeningDust();
  static void SpawnDustRing();
};
