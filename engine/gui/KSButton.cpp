#include "gui/KSButton.h"

#include "KSEngine.h"
#include "gui/KSGuiText.h"

TKSButton::TKSButton(TSprite* parent)
    : TKSPressableControl(parent), FontIndex(::Engine ? ::Engine->BigFont : -1), FontColor(GuiStyle().NormalColor) {
  PressShift = TKitPoint{2.0f, 4.0f};
  SetImageName(ImageNormal);
  StartFadeIn();
}

void TKSButton::DoDraw() {
  // An inactive button (Continue without a game to continue) is drawn greyed, so the
  // player sees at once that it does not answer. The tint lasts only this draw: the
  // fader applies the sprite's colour again on every move.
  const bool greyed = !Active;
  const int red = Red, green = Green, blue = Blue;
  if (greyed) {
    Red = Red * 11 / 20;
    Green = Green * 11 / 20;
    Blue = Blue * 11 / 20;
  }
  TKSBasicGuiControl::DoDraw();
  Red = red;
  Green = green;
  Blue = blue;
  const float width = GuiTextWidth(FontIndex, Caption, ScaleY);
  const float height = GuiTextHeight(FontIndex, Caption, ScaleY);
  const float alpha = greyed ? TextAlpha() * 0.55f : TextAlpha();
  GuiDrawText(FontIndex, Caption, X - width / 2.0f, Y - height / 2.0f, ScaleY,
              greyed ? GuiStyle().DimColor : FontColor, alpha);
}

void TKSButton::DoMove(float delta) {
  PopIn(delta);
  if (Active && Enabled && FullScale()) {
    SetCenteredHitRect();
    HandCursorWhileInside();
  } else {
    ClearHitRect();
  }
}

void TKSButton::OnMouseEnter() {
  if (Active && Enabled) {
    SetImageName(ImageHover);
    FontColor = GuiStyle().HoverColor;
  } else {
    SetImageName(ImageDisabled);
  }
  X -= 1.0f;
  Y -= 1.0f;
}

void TKSButton::OnMouseLeave() {
  SetImageName(Active && Enabled ? ImageNormal : ImageDisabled);
  X += 1.0f;
  Y += 1.0f;
  CancelPress();
  FontColor = GuiStyle().NormalColor;
  GuiSetPanelCursor(KSCursorDefault);
}

void TKSButton::OnMouseDown() {
  SetImageName(ImagePressed);
  BeginPress();
}

void TKSButton::OnMouseUp() {
  SetImageName(ImageHover);
  if (!EndPress()) return;
  // A button made inactive while held shows its hover image but starts nothing.
  if (Enabled && Active) GuiStartCommand(Command);
}

void TKSButton::SetEnabled(bool enabled) { ShowEnabledState(enabled, ImageNormal, ImageDisabled); }

void TKSButton::SetActive(bool active) {
  Active = active;
  if (active) {
    SetImageName(ImageNormal);
  } else {
    SetImageName(ImageDisabled);
    GuiSetPanelCursor(KSCursorDefault);
  }
}
