/*
 * Moves and fades a text through the shared particle rules, then draws it with the sprite's
 * current alpha. StepLabel takes the point by reference, so a subclass can move another position
 * than X, Y.
 */
#include "particles/KSParticleLabel.h"

#include "KSEngine.h"
#include "kit/KitFonts.h"
#include "particles/KSParticleSystem.h"

TKSParticleLabel::TKSParticleLabel(TSprite* parent) : TSpriteEx(parent) {
  SetImageName("nil.engine");
  SetAlpha(0);
  Alive = true;
}

void TKSParticleLabel::DoMove(float delta) {
  TSpriteEx::DoMove(delta);
  StepLabel(X, Y);
}

bool TKSParticleLabel::StepLabel(float& x, float& y) {
  ksparticles::Drift(x, y, Fall, Direction, true, Speed, Gravity);
  ++Age;
  int alpha = Alpha;
  const bool alive = ksparticles::StepFade(alpha, FadingIn, Age, Hold, FadeSpeed);
  SetAlpha(alpha);
  if (!alive) {
    Kill();
    return false;
  }
  return true;
}

void TKSParticleLabel::DoDraw() {
  TSpriteEx::DoDraw();
  if (Alpha > 0) DrawLabelText(ScreenX(X), ScreenY(Y));
}

void TKSParticleLabel::DrawLabelText(float x, float y) const {
  if (::Engine == nullptr || ::Engine->Fonts == nullptr) return;
  TKitFont* font = ::Engine->Fonts->Font(FontIndex);
  if (font == nullptr) return;
  // The font comes from the engine's list, so the scale set for this draw must be put back for its
  // other users.
  const float saved = font->Scale;
  font->Scale = 1.0f;
  font->Draw(Text, x, y, Colors.First, Colors.Second, static_cast<float>(Alpha) / 255.0f, BlendingEffect);
  font->Scale = saved;
}
