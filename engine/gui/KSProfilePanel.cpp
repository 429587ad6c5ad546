/*
 * Draws a caption in the large font with a link line beneath it, and starts a command when the
 * link is clicked. DoMove rebuilds the hit rectangle from the same measurements DoDraw places the
 * link by, so the two must be changed together. The hover and press handlers change colour,
 * offsets and press state, which the next DoDraw shows.
 */
#include "gui/KSProfilePanel.h"

#include "KSEngine.h"
#include "gui/KSGuiText.h"

namespace {
int BigFont() { return ::Engine ? ::Engine->BigFont : -1; }
int SmallFont() { return ::Engine ? ::Engine->SmallFont : -1; }
}  // namespace

TKSProfilePanel::TKSProfilePanel(TSprite* parent) : TKSPressableControl(parent), LinkColor(GuiStyle().DimColor) {
  PressShift = TKitPoint{2.0f, 4.0f};
  SetImageName(ImageEnabled);
  StartFadeIn();
}

float TKSProfilePanel::CaptionHeightSmall() const { return GuiTextHeight(SmallFont(), Caption, TextAlpha()); }

void TKSProfilePanel::DoDraw() {
  TKSBasicGuiControl::DoDraw();
  const float captionW = GuiTextWidth(BigFont(), Caption, ScaleY);
  GuiDrawText(BigFont(), Caption, X - captionW / 2.0f, Y + static_cast<float>(TopOffset), ScaleY,
              GuiStyle().NormalColor, TextAlpha());
  // The text alpha doubles as the link's scale, so the link grows as it fades in; DoMove has to
  // measure with the same scale.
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
    // The hover and press offsets are left out, so the rectangle stays put while the text shifts.
    // With top 200 and linkH 16 the unshifted text spans 212 to 228 and the rectangle 210 to 230.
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
  CancelPress();
}

void TKSProfilePanel::OnMouseDown() { BeginPress(); }

void TKSProfilePanel::OnMouseUp() {
  SetImageName(ImageEnabled);
  if (!EndPress()) return;
  if (Enabled) GuiStartCommand(Command);
}

// The link text, not the panel, moves under the pressing finger.
void TKSProfilePanel::ShiftLook(float dx, float dy) {
  LinkOffsetX += static_cast<int>(dx);
  LinkOffsetY += static_cast<int>(dy);
}

void TKSProfilePanel::SetEnabled(bool enabled) { ShowEnabledState(enabled, ImageEnabled, ImageDisabled); }
