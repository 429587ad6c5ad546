/*
 * Switches pictures and position as the pointer enters and leaves, and keeps the hit rectangle in
 * step with whether the button is live.
 */
#include "gui/KSImageButton.h"

TKSImageButton::TKSImageButton(TSprite* parent, const std::string& image)
    : TKSPressableControl(parent), ImageNormal(image), ImageDisabled(image), ImagePressed(image), ImageHover(image) {
  SetImageName(ImageNormal);
  StartFadeIn();
}

void TKSImageButton::OnMouseEnter() { EnterLook(Enabled); }

void TKSImageButton::OnMouseLeave() { LeaveLook(Enabled); }

void TKSImageButton::SetEnabled(bool enabled) { ShowEnabledState(enabled, ImageNormal, ImageDisabled); }

// Must be paired with LeaveLook, which subtracts the same nudge: with -1, X goes from 100 to 99
// and back, but entering twice would leave it displaced.
void TKSImageButton::EnterLook(bool live) {
  SetImageName(live ? ImageHover : ImageDisabled);
  X += HoverNudge.X;
  Y += HoverNudge.Y;
}

void TKSImageButton::LeaveLook(bool live) {
  SetImageName(live ? ImageNormal : ImageDisabled);
  X -= HoverNudge.X;
  Y -= HoverNudge.Y;
  CancelPress();
}

void TKSImageButton::TrackHitRect(bool live) {
  if (live) {
    SetCenteredHitRect();
    HandCursorWhileInside();
  } else {
    ClearHitRect();
  }
}

void TKSPartButton::DoMove(float delta) {
  TFaderSprite::DoMove(delta);  // the scale comes from the owner
  // The comparison is exact, so even at scale 0.99 the part cannot be hit.
  TrackHitRect(Enabled && ScaleX == 1.0f);
}
