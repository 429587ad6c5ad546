/*
 * Holds the settings and counters for both stages, the waiting text and the flying letters.
 */
#pragma once
// A text shown for Delay frames that then bursts into its letters.
#include <cstdint>
#include <string>

#include "gui/KSGuiStyle.h"
#include "particles/KSParticleSystem.h"

class TKSParticleLabelBomb : public TKSParticle {
 public:
  explicit TKSParticleLabelBomb(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSParticleLabelBomb"; }

  void SetText(int x, int y, const std::string& text, int z);

  int TextX = 0;
  int TextY = 0;
  int TextZ = 0;
  std::string Text;
  int Delay = 50;
  int Age = 0;
  bool Exploded = false;
  int Letters = 0;
  int FontIndex = 0;
  TKSColorPair Colors = KSColorPair(KitColor(0, 128, 0), KitColor(0, 128, 0));
  std::uint8_t LetterHold = 10;
  // Serves twice: as the whole text's fade-in step and as the middle of the letters' random fade
  // steps.
  std::uint8_t FadeSpeed = 10;
  float Speed = 1.0f;
  float Gravity = 0.0f;
  std::uint8_t Direction = 63;
  int HoldRange = 5;
  int FadeRange = 5;
  float SpeedRange = 5.0f;
  std::uint8_t DirectionRange = 255;
  int LastLife = 0;
  // Longest estimated letter lifetime, in moves; compared with ExplodeAge to decide when the bomb
  // goes.
  int MaxLife = 0;
  int ExplodeAge = 0;

 private:
  void BurstIntoLetters();
};
