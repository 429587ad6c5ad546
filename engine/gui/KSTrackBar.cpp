/*
 * Turns a knob's place along a track into a number between 0 and Max, and back. The knob moves
 * itself to the cursor while it is drawn; the slider clamps it to the track in DoMove and passes
 * on its own scale and alpha. Position is refreshed from the knob's x only when GetPosition is
 * called.
 */
#include "gui/KSTrackBar.h"

#include <algorithm>
#include <cmath>

#include "KSEngine.h"
#include "gui/KSGuiText.h"

// ---------------------------------------------------------------- knob

TKSTrackBarButton::TKSTrackBarButton(TSprite* parent) : TKSPartButton(parent, "GUI_trackbarbutton.engine") {
  HoverNudge = TKitPoint{0.0f, -1.0f};
}

void TKSTrackBarButton::DoDraw() {
  TKSBasicGuiControl::DoDraw();
  if (!Dragging) return;
  X = CursorX();
  // The button is polled here as well, so a release away from the knob still ends the drag; that
  // frame moves the knob a last time but skips OnDrag.
  if (!GuiCursorPressed()) Dragging = false;
  if (Dragging && OnDrag) OnDrag();
}

void TKSTrackBarButton::OnMouseDown() {
  SetImageName(ImagePressed);
  BeginPress();
  Dragging = true;
}

void TKSTrackBarButton::OnMouseUp() {
  Dragging = false;
  if (!EndPress()) return;
  if (OnRelease && Enabled) {
    SetImageName(ImageHover);
    OnRelease();
  }
}

void TKSTrackBarButton::Kill() {
  OnRelease = nullptr;
  OnDrag = nullptr;
  TKSBasicGuiControl::Kill();
}

// ---------------------------------------------------------------- slider

TKSTrackBar::TKSTrackBar(TSprite* parent) : TKSBasicGuiControl(parent) {
  SetImageName(ImageEnabled);
  StartFadeIn();
}

TKSTrackBarButton* TKSTrackBar::Knob() const {
  // Looked up by name on each call; a missing knob or a sprite of another type gives nullptr,
  // which callers must check.
  return Engine() ? dynamic_cast<TKSTrackBarButton*>(Engine()->FindSprite(KnobName)) : nullptr;
}

void TKSTrackBar::DoMove(float delta) {
  PopIn(delta);
  TKSTrackBarButton* knob = Knob();
  if (!knob) return;
  knob->ScaleX = ScaleX;
  knob->ScaleY = ScaleY;
  const float half = static_cast<float>(TrackWidth / 2);
  knob->X = std::clamp(knob->X, X - half, X + half);
}

void TKSTrackBar::DoDraw() {
  TKSBasicGuiControl::DoDraw();
  TKSTrackBarButton* knob = Knob();
  if (knob) knob->SetAlpha(Alpha);
  if (!::Engine) return;
  const int small = ::Engine->SmallFont;
  const float knobH = knob ? static_cast<float>(knob->Height) : 0.0f;
  const float captionH = GuiTextHeight(small, Caption, ScaleY);
  GuiDrawText(small, Caption, X - (static_cast<float>(Width) / 2.0f) * ScaleX, Y - knobH / 2.0f - captionH - 2.0f,
              ScaleY, GuiStyle().NormalColor, TextAlpha());
}

void TKSTrackBar::SetEnabled(bool enabled) {
  Enabled = enabled;
  SetImageName(enabled ? ImageEnabled : ImageDisabled);
}

int TKSTrackBar::GetPosition() {
  TKSTrackBarButton* knob = Knob();
  if (!knob || TrackWidth == 0) return Position;
  const float left = X - static_cast<float>(Width) / 2.0f;
  const float value = (knob->X - left) * static_cast<float>(Max) / static_cast<float>(TrackWidth);
  // With Width and TrackWidth 200, Max 100 and the slider at x 300, a knob at 250 is 50 past the
  // left end and reads 25. The min and max keep the clamp's bounds in order when Max is negative.
  Position = std::clamp(GuiRound(value), std::min(0, Max), std::max(0, Max));
  return Position;
}

void TKSTrackBar::SetPosition(int value) {
  TKSTrackBarButton* knob = Knob();
  if (!knob || Max == 0) return;
  knob->X = X - static_cast<float>(Width) / 2.0f +
            static_cast<float>(value) * static_cast<float>(TrackWidth) / static_cast<float>(Max);
}
