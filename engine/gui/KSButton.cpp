#include "gui/KSButton.h"

#include "KSEngine.h"
#include "gui/KSGuiText.h"

TKSButton::TKSButton(TSprite* parent)
    : TKSImageButton(parent, "GUI_button.engine"),
      FontIndex(::Engine ? ::Engine->BigFont : -1),
      FontColor(GuiStyle().NormalColor) {
  PressShift = TKitPoint{2.0f, 4.0f};
  HoverNudge = TKitPoint{-1.0f, -1.0f};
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
  TrackHitRect(Active && Enabled && FullScale());
}

void TKSButton::OnMouseEnter() {
  EnterLook(Active && Enabled);
  if (Active && Enabled) FontColor = GuiStyle().HoverColor;
}

void TKSButton::OnMouseLeave() {
  LeaveLook(Active && Enabled);
  FontColor = GuiStyle().NormalColor;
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

void TKSButton::SetActive(bool active) {
  Active = active;
  if (active) {
    SetImageName(ImageNormal);
  } else {
    SetImageName(ImageDisabled);
    GuiSetPanelCursor(KSCursorDefault);
  }
}
