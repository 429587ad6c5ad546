/*
 * Slices a picture into a grid of moving tiles. The exploder draws nothing useful itself: it looks
 * up the picture, works out the tile size and makes one child tile per grid cell. From then on the
 * tiles run on their own, each drifting, holding at full alpha, fading and releasing itself. Set
 * Columns and Rows before SetExplodeImage, and call that before Explode, which copies the finished
 * values into the tiles.
 */
#include "particles/KSParticleExplode.h"

#include <algorithm>

#include "KSEngine.h"
#include "kit/KitCanvas.h"
#include "kit/KitImages.h"
#include "particles/KSParticleSystem.h"

TKSParticleExplode::TKSParticleExplode(TSprite* parent) : TSpriteEx(parent) {
  SetAlpha(0);
  SetDrawMode(1);
  MirrorX = ::Engine->Random(2) == 0;
  MirrorY = ::Engine->Random(2) == 0;
  Alive = true;
}

void TKSParticleExplode::DoMove(float delta) {
  TSpriteEx::DoMove(delta);
  ksparticles::Drift(X, Y, Fall, Direction, false, Speed, Gravity);
  ++Age;
  if (Holding && Age >= Hold) Holding = false;
  if (!Holding) {
    // Subtracting as int lets 5 - 10 clamp to 0; in a byte it would wrap to 251 and the tile would
    // flash up again.
    Alpha = static_cast<std::uint8_t>(std::max(static_cast<int>(Alpha) - static_cast<int>(FadeSpeed), 0));
    if (Alpha == 0) Kill();
  }
  SetAlpha(Alpha);
}

void TKSParticleExplode::DoDraw() {
  TKitCanvas* canvas = EngineCanvas();
  const TKitImages* images = Engine() != nullptr ? Engine()->Images : nullptr;
  const TKitImage* image = images != nullptr ? images->Find(ExplodeImage) : nullptr;
  if (canvas == nullptr || image == nullptr || Columns <= 0 || Rows <= 0) return;
  const float w = static_cast<float>(image->PatternWidth());
  const float h = static_cast<float>(image->PatternHeight());
  // With a pattern 100 wide in 5 columns, Column 2 reads 20 pixels starting at 40.
  const TKitRect source{w / static_cast<float>(Columns) * static_cast<float>(Column),
                        h / static_cast<float>(Rows) * static_cast<float>(Row), w / static_cast<float>(Columns),
                        h / static_cast<float>(Rows)};
  // All tiles of a burst start at the same X, Y; the grid offset is added only here.
  const TKitRect dest{ScreenX(X + static_cast<float>(Column) * TileWidth),
                      ScreenY(Y + static_cast<float>(Row) * TileHeight), TileWidth, TileHeight};
  const TKitColor color = KitColor(255, 255, 255, static_cast<std::uint8_t>(std::clamp(TSpriteEx::Alpha, 0, 255)));
  canvas->DrawPart(*image, 0, source, dest, KitColor4(color), KitEffectNormal);
}

TKSParticleSpriteExplode::TKSParticleSpriteExplode(TSprite* parent) : TSpriteEx(parent) {
  SetImageName("nil.engine");
  SetRed(0);
  SetGreen(0);
  SetBlue(0);
  SetAlpha(0);
  Alive = true;
}

void TKSParticleSpriteExplode::SetExplodeImage(const std::string& name) {
  // Looked up first because it throws on a missing picture, leaving the previous name and tile
  // size in place.
  const TKitImage& image = ksparticles::FindImage(*this, name);
  ExplodeImage = name;
  TileWidth = Columns > 0 ? static_cast<float>(image.PatternWidth()) / static_cast<float>(Columns) : 0.0f;
  TileHeight = Rows > 0 ? static_cast<float>(image.PatternHeight()) / static_cast<float>(Rows) : 0.0f;
}

void TKSParticleSpriteExplode::Explode() {
  if (ExplodeImage.empty() || ExplodeImage == "nil.engine") return;
  for (int c = 0; c < Columns; ++c) {
    for (int r = 0; r < Rows; ++r) {
      auto* tile = new TKSParticleExplode(this);
      tile->ExplodeImage = ExplodeImage;
      tile->Hold = Hold;
      tile->FadeSpeed = FadeSpeed;
      tile->Speed = Speed;
      tile->Gravity = Gravity;
      tile->Direction = static_cast<std::uint8_t>(::Engine->Random(255));
      tile->Columns = Columns;
      tile->Rows = Rows;
      tile->Column = c;
      tile->Row = r;
      tile->TileWidth = TileWidth;
      tile->TileHeight = TileHeight;
      tile->X = X;
      tile->Y = Y;
      tile->SetZ(Z);
    }
  }
}

void TKSParticleSpriteExplode::DoMove(float delta) {
  TSpriteEx::DoMove(delta);
  ++Age;
  // A fade step of 0 would never end the tiles' fade; count it as the slowest real one.
  const int fade = FadeSpeed > 0 ? FadeSpeed : 1;
  // Age runs from creation, not from Explode. With fade 10 and hold 20 the tiles reach alpha 0 on
  // tick 45 and this fires on tick 46.
  if (Age > 255 / fade + Hold) Kill();
}
