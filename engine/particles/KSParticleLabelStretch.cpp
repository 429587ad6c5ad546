/*
 * Animates a centred text through fade-in, hold and fade-out, with letter spacing derived from the
 * current alpha. Growing and Animating together form the state: both true while fading in,
 * Animating false during the hold, Growing false while fading out. Each move updates the alpha,
 * turns it into a stretch from 0 to 1, and draws the letters one by one.
 */
#include "particles/KSParticleLabelStretch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "KSEngine.h"
#include "kit/KitDevice.h"
#include "kit/KitFonts.h"
#include "kit/KitUtf8.h"

namespace {

int DeviceWidth() { return ::Engine != nullptr && ::Engine->Device != nullptr ? ::Engine->Device->Width : 800; }

std::vector<std::string> SplitLetters(const std::string& text) {
  std::vector<std::string> letters;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    KitNextCodePoint(text, pos);
    if (pos <= start) break;
    letters.push_back(text.substr(start, pos - start));
  }
  return letters;
}

// sin(alpha / 255 * pi / 2): 0 at alpha 0, 1 at alpha 255.
double Ease(int alpha) { return std::sin(static_cast<double>(alpha) / 255.0 * std::numbers::pi / 2.0); }

}  // namespace

TKSParticleLabelStretch::TKSParticleLabelStretch(TSprite* parent) : TKSParticle(parent) {
  // Computed for the default text only: 5 letters on an 800 wide device give about 133. After
  // changing Text, set MaxSpacing again from StretchWidth.
  MaxSpacing = StretchWidth(Text);
}

float TKSParticleLabelStretch::StretchWidth(const std::string& text) const {
  // The extra 1 also keeps an empty text from dividing by zero.
  return static_cast<float>(DeviceWidth()) / static_cast<float>(SplitLetters(text).size() + 1);
}

void TKSParticleLabelStretch::DoMove(float delta) {
  TKSParticle::DoMove(delta);
  double stretch = 0.0;
  int alpha = Alpha;
  if (Animating) {
    // From alpha 0, a step of 6 takes 43 moves to reach 255, and the default FadeStep of 5 takes
    // 51.
    const int step = Mode == 1 ? 6 : FadeStep;
    alpha = Growing ? std::min(alpha + step, 255) : std::max(alpha - step, 0);
    SetAlpha(alpha);
    // Mode 1 opens the spacing as it fades in; mode 0 closes it.
    stretch = Mode == 1 ? Ease(alpha) : 1.0 - Ease(alpha);
    if (Growing && alpha == 255) {
      Animating = false;
    } else if (!Growing && alpha == 0) {
      Kill();
      return;
    }
    Spacing = static_cast<float>(stretch) * MaxSpacing;
  } else {
    ++Age;
    stretch = Mode == 1 ? 1.0 : 0.0;
    // Age is not reset, and need not be: once Growing is false the fade runs down to Kill without
    // another hold.
    if (Age > HoldFrames) {
      Growing = false;
      Animating = true;
    }
  }
  TKitFont* font = ::Engine->Fonts != nullptr ? ::Engine->Fonts->Font(FontIndex) : nullptr;
  if (font == nullptr) return;
  const float savedScale = font->Scale;
  // In mode 0 the letters grow to full size as the gaps close. DrawText looks the font up again,
  // so the scale reaches it through the font.
  if (Mode == 0) font->Scale = static_cast<float>(1.0 - stretch);
  DrawText(Text, static_cast<float>(stretch) * MaxSpacing);
  font->Scale = savedScale;
}

void TKSParticleLabelStretch::DrawText(const std::string& text, float spacing) {
  TKitFont* font = ::Engine->Fonts != nullptr ? ::Engine->Fonts->Font(FontIndex) : nullptr;
  if (font == nullptr) return;
  const std::vector<std::string> letters = SplitLetters(text);
  float total = 0.0f;
  // The gap after the last letter counts too: two letters 10 wide with spacing 20 total 60, so on
  // an 800 wide device they start at 370 and 400.
  for (const std::string& letter : letters) total += font->TextWidth(letter) + spacing;
  float x = static_cast<float>(DeviceWidth()) / 2.0f - total / 2.0f;
  const float opacity = static_cast<float>(Alpha) / 255.0f;
  for (const std::string& letter : letters) {
    font->Draw(letter, x, Y, Colors.First, Colors.Second, opacity, BlendingEffect);
    x += font->TextWidth(letter) + spacing;
  }
}
