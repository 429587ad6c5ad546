#include "gui/KSProfilePanel.h"

#include "KSEngine.h"
#include "gui/KSGuiText.h"

namespace {
int BigFont() { return ::Engine ? ::Engine->BigFont : -1; }
int SmallFont() { return ::Engine ? ::Engine->SmallFont : -1; }
}  // namespace

TKSProfilePanel::TKSProfilePanel(TSprite* parent) : TKSBasicGuiControl(parent), LinkColor(GuiStyle().DimColor) {
  SetImageName(ImageEnabled);
  StartFadeIn();
}

float TKSProfilePanel::CaptionHeightSmall() const { return GuiTextHeight(SmallFont(), Caption, TextAlpha()); }

void TKSProfilePanel::DoDraw() {
  TKSBasicGuiControl::DoDraw();
  const float captionW = GuiTextWidth(BigFont(), Caption, ScaleY);
  GuiDrawText(BigFont(), Caption, X - captionW / 2.0f, Y + static_cast<float>(TopOffset), ScaleY,
              GuiStyle().NormalColor, TextAlpha());
  const float scale = TextAlpha();
  const float linkW = GuiTextWidth(SmallFont(), LinkText, scale);
  const float c = CaptionHeightSmall();
  GuiDrawText(SmallFont(), LinkText, X + static_cast<float>(LinkOffsetX) - linkW / 2.0f,
              Y + static_cast<float>(LinkOffsetY + TopOffset) + c + 12.0f, scale, LinkColor, TextAlpha());
}

void TKSProfilePanel::DoMove(float delta) {
  PopIn(delta);
  if (Enabled && FullScale()) {
    const float scale = TextAlpha();
    const float linkW = GuiTextWidth(SmallFont(), LinkText, scale);
    const float linkH = GuiTextHeight(SmallFont(), LinkText, scale);
    const float top = Y + static_cast<float>(TopOffset) + CaptionHeightSmall();
    MouseRect = TSpriteRect{GuiRound(X - linkW / 2.0f - 2.0f), GuiRound(top + 10.0f), GuiRound(X + linkW / 2.0f + 2.0f),
                            GuiRound(top + 14.0f + linkH)};
    HandCursorWhileInside();
  } else {
    ClearHitRect();
  }
}

void TKSProfilePanel::OnMouseEnter() {
  LinkColor = GuiStyle().NormalColor;
  LinkOffsetX = -1;
  LinkOffsetY = -1;
}

void TKSProfilePanel::OnMouseLeave() {
  LinkColor = GuiStyle().DimColor;
  LinkOffsetX = 1;
  LinkOffsetY = 1;
  if (Pressed) {
    Pressed = false;
    LinkOffsetX = -1;
    LinkOffsetY = -3;
  }
  GuiSetPanelCursor(KSCursorDefault);
}

void TKSProfilePanel::OnMouseDown() {
  LinkOffsetX += 2;
  LinkOffsetY += 4;
  Pressed = true;
}

void TKSProfilePanel::OnMouseUp() {
  SetImageName(ImageEnabled);
  if (!Pressed) return;
  Pressed = false;
  LinkOffsetX -= 2;
  LinkOffsetY -= 4;
  if (Enabled) GuiStartCommand(Command);
}

void TKSProfilePanel::SetEnabled(bool enabled) { ShowEnabledState(enabled, ImageEnabled, ImageDisabled); }
