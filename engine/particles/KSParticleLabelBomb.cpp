/*
 * Shows a whole text, then replaces it with one flying label per letter. Until the burst, DoMove
 * itself fades the text in and draws it; afterwards the bomb draws nothing and only counts moves
 * until the longest letter lifetime has passed. SetText supplies the text and its place, and must
 * be called before the burst reads them.
 */
#include "particles/KSParticleLabelBomb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "KSEngine.h"
#include "kit/KitFonts.h"
#include "kit/KitUtf8.h"
#include "particles/KSParticleLabel.h"

TKSParticleLabelBomb::TKSParticleLabelBomb(TSprite* parent) : TKSParticle(parent) {}

void TKSParticleLabelBomb::SetText(int x, int y, const std::string& text, int z) {
  TextX = x;
  TextY = y;
  Text = text;
  TextZ = z;
}

void TKSParticleLabelBomb::DoMove(float delta) {
  TKSParticle::DoMove(delta);
  if (Exploded) {
    ++ExplodeAge;
    if (ExplodeAge > MaxLife) Kill();
    return;
  }
  SetAlpha(std::min(Alpha + static_cast<int>(FadeSpeed), 255));
  TKitFont* font = ::Engine->Fonts != nullptr ? ::Engine->Fonts->Font(FontIndex) : nullptr;
  if (font != nullptr) {
    const float saved = font->Scale;
    font->Scale = 1.0f;
    font->Draw(Text, static_cast<float>(TextX), static_cast<float>(TextY), Colors.First, Colors.Second,
               static_cast<float>(Alpha) / 255.0f, BlendingEffect);
    font->Scale = saved;
  }
  ++Age;
  // Age is already 1 at the first test, so Delay must be at least 1 for the burst to happen.
  if (Age == Delay) BurstIntoLetters();
}

void TKSParticleLabelBomb::BurstIntoLetters() {
  using ksparticles::Spread;
  Exploded = true;
  X = static_cast<float>(TextX);
  Y = static_cast<float>(TextY);
  SetZ(TextZ);
  TKitFont* font = ::Engine->Fonts != nullptr ? ::Engine->Fonts->Font(FontIndex) : nullptr;
  const float savedScale = font != nullptr ? font->Scale : 1.0f;
  // Letters are measured at scale 1, the scale the whole text was drawn at, so each starts near
  // where it stood.
  if (font != nullptr) font->Scale = 1.0f;
  Letters = 0;
  MaxLife = 0;
  float offset = 0.0f;
  std::size_t pos = 0;
  while (pos < Text.size()) {
    const std::size_t start = pos;
    KitNextCodePoint(Text, pos);
    // Ends the loop if the decoder did not advance, which would otherwise repeat forever.
    if (pos <= start) break;
    const std::string letter = Text.substr(start, pos - start);
    auto* label = new TKSParticleLabel(this);
    label->Text = letter;
    label->FontIndex = FontIndex;
    label->Colors = Colors;
    label->BlendingEffect = BlendingEffect;
    // Taking the magnitude first turns a spread of -3 into 3; PositiveByte alone would make it 1.
    label->Hold = ksparticles::PositiveByte(std::abs(Spread(static_cast<int>(LetterHold), HoldRange)));
    label->FadeSpeed = ksparticles::PositiveByte(std::abs(Spread(static_cast<int>(FadeSpeed), FadeRange)));
    label->Speed = Spread(Speed, SpeedRange);
    label->Gravity = Gravity;
    label->Direction = static_cast<std::uint8_t>(
        std::abs(Spread(static_cast<int>(Direction), static_cast<int>(DirectionRange))));
    // Starting at full alpha skips the fade-in: the label stays opaque until its Age reaches Hold,
    // then fades.
    label->SetAlpha(255);
    label->X = std::trunc(X) + offset;
    label->Y = std::trunc(Y);
    label->SetZ(Z);
    LastLife = ksparticles::LifetimeEstimate(label->FadeSpeed, label->Hold);
    MaxLife = std::max(MaxLife, LastLife);
    if (font != nullptr) offset += font->TextWidth(letter);
    ++Letters;
  }
  if (font != nullptr) font->Scale = savedScale;
  // The next move brings this to 0. An empty text leaves MaxLife at 0, so the bomb goes on the
  // second move after the burst.
  ExplodeAge = -1;
}
