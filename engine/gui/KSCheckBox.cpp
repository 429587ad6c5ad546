/*
 * Shows one of four pictures chosen from Checked and Enabled, and flips Checked when a press is
 * completed on it. SetEnabled, SetChecked and the click all end in UpdateImage; code that writes
 * either field directly leaves the old picture up. DoMove rebuilds the hit rectangle each step,
 * while hovering and pressing only recolour or shift the caption.
 */
#include "gui/KSCheckBox.h"

#include "KSEngine.h"
#include "gui/KSGuiText.h"

namespace {
int SmallFont() { return ::Engine ? ::Engine->SmallFont : -1; }
}  // namespace

TKSCheckBox::TKSCheckBox(TSprite* parent) : TKSPressableControl(parent), FontColor(GuiStyle().DimColor) {
  PressShift = TKitPoint{2.0f, 4.0f};
  SetImageName(ImageUncheckedEnabled);
  StartFadeIn();
}

void TKSCheckBox::DoDraw() {
  TKSBasicGuiControl::DoDraw();
  const float width = GuiTextWidth(SmallFont(), Caption, ScaleY);
  const float height = GuiTextHeight(SmallFont(), Caption, ScaleY);
  const float x = X + CaptionOffsetX - (width / 2.0f) * ScaleX + static_cast<float>(CaptionShift);
  const float y = Y + CaptionOffsetY - (height / 2.0f) * ScaleY - static_cast<float>(CaptionRaise);
  GuiDrawText(SmallFont(), Caption, x, y, ScaleY, FontColor, TextAlpha());
}

void TKSCheckBox::DoMove(float delta) {
  PopIn(delta);
  if (Enabled && FullScale()) {
    const float halfW = static_cast<float>(Width) / 2.0f;
    const float halfH = static_cast<float>(Height) / 2.0f;
    const float caption = GuiTextHeight(SmallFont(), Caption, ScaleY);
    // The rectangle is as wide as the box plus 2 on each side, whatever the caption's width; its
    // top follows the caption's height and CaptionRaise.
    MouseRect = TSpriteRect{GuiRound(X - halfW - 2.0f),
                            GuiRound(Y + halfH - caption - static_cast<float>(CaptionRaise) - 2.0f),
                            GuiRound(X + halfW + 2.0f), GuiRound(Y + halfH + 2.0f)};
    HandCursorWhileInside();
  } else {
    ClearHitRect();
  }
}

void TKSCheckBox::OnMouseEnter() {
  FontColor = GuiStyle().NormalColor;
  CaptionOffsetX = -1.0f;
  CaptionOffsetY = -1.0f;
}

void TKSCheckBox::OnMouseLeave() {
  FontColor = GuiStyle().DimColor;
  CaptionOffsetX = 1.0f;
  CaptionOffsetY = 1.0f;
  CancelPress();
}

void TKSCheckBox::OnMouseDown() { BeginPress(); }

void TKSCheckBox::OnMouseUp() {
  if (!EndPress()) return;
  // A disabled box still has its press ended above, but keeps its state and starts no command.
  if (Enabled) {
    // Toggled first: the command reads the new state.
    Checked = !Checked;
    UpdateImage();
    GuiStartCommand(Command);
  }
}

// The caption, not the box, moves under the pressing finger.
void TKSCheckBox::ShiftLook(float dx, float dy) {
  CaptionOffsetX += dx;
  CaptionOffsetY += dy;
}

void TKSCheckBox::SetEnabled(bool enabled) {
  Enabled = enabled;
  UpdateImage();
}

void TKSCheckBox::SetChecked(bool value) {
  Checked = value;
  UpdateImage();
}

void TKSCheckBox::UpdateImage() {
  if (Checked) {
    SetImageName(Enabled ? ImageCheckedEnabled : ImageCheckedDisabled);
  } else {
    SetImageName(Enabled ? ImageUncheckedEnabled : ImageUncheckedDisabled);
  }
  // DoMove stops handling the hand cursor once the box is disabled, so the pointer is reset here.
  if (!Enabled) GuiSetPanelCursor(KSCursorDefault);
}
