#pragma once
// The configurable series of splash screens before the logo: each fades in, stays,
// fades out from its own tick; after the last one command 68 (the logo) starts.
#include <cstdint>
#include <string>
#include <vector>

#include "KSConfig.h"  // TSplashes
#include "kit/Sprites.h"

class TKSSplash : public TSpriteEx {
 public:
  static constexpr std::uint8_t PhaseFadingIn = 0;
  static constexpr std::uint8_t PhaseFadingOut = 1;
  static constexpr std::uint8_t PhaseShown = 2;
  static constexpr std::uint8_t PhaseFadedOut = 3;

  // Reads the list from the configuration container and loads the ".splash" images.
  explicit TKSSplash(TSprite* parent);
  // A given list (the configuration is not read; the images must be loaded).
  TKSSplash(TSprite* parent, std::vector<TSplashes> items, int fadeSpeed);

  void DoDraw() override;
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSSplash"; }

  std::uint8_t Phase = PhaseFadingIn;
  std::uint8_t FadeSpeed = 1;  // alpha per tick
  int FadeTicks = 0;
  int Ticks = 0;
  int Current = 0;
  std::vector<TSplashes> Items;
  int SplashCount = 0;

 private:
  void ReadConfiguration();
  void LoadSplashImages();
  void Setup();
  void ShowSplash(int index);
  void Finish();
};
