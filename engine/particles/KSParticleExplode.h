#pragma once
// Breaks a picture into Columns x Rows tiles that fly apart, fall and fade.
#include <cstdint>
#include <string>

#include "kit/Sprites.h"

// One tile of an exploded picture.
class TKSParticleExplode : public TSpriteEx {
 public:
  explicit TKSParticleExplode(TSprite* parent);
  void DoMove(float delta) override;
  void DoDraw() override;
  const char* ClassName() const override { return "TKSParticleExplode"; }


  std::string ExplodeImage;
  std::uint8_t Hold = 20;
  std::uint8_t FadeSpeed = 10;
  float Speed = 1.0f;
  std::uint8_t Direction = 0;
  float Gravity = 0.1f;
  float Fall = 0.0f;
  int Columns = 5;
  int Rows = 5;
  int Column = 0;
  int Row = 0;
  float TileWidth = 0.0f;
  float TileHeight = 0.0f;
  std::uint8_t Age = 0;
  std::uint8_t Alpha = 255;
  bool Holding = true;
};

// The invisible exploder that makes the tiles and releases them all when they are done.
class TKSParticleSpriteExplode : public TSpriteEx {
 public:
  explicit TKSParticleSpriteExplode(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSParticleSpriteExplode"; }

  void SetExplodeImage(const std::string& name);
  void Explode();

  std::string ExplodeImage = "nil.engine";
  std::uint8_t Hold = 20;
  std::uint8_t FadeSpeed = 10;
  float Speed = 1.0f;
  float Gravity = 0.1f;
  int Rows = 5;
  int Columns = 5;
  float TileWidth = 0.0f;
  float TileHeight = 0.0f;
  int Age = 0;
};
