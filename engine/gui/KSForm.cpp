/*
 * Draws a panel picture with a centred title and five line slots below it, all following the
 * panel's scale, and pops the panel in on each move.
 */
#include "gui/KSForm.h"

#include "KSEngine.h"
#include "gui/KSGuiText.h"

TKSForm::TKSForm(TSprite* parent) : TKSBasicGuiControl(parent) {
  SetImageName(ImageEnabled);
  StartFadeIn();
}

void TKSForm::DoDraw() {
  TKSBasicGuiControl::DoDraw();
  if (!::Engine) return;
  const int big = ::Engine->BigFont;
  const int small = ::Engine->SmallFont;
  const TKSColorPair& color = GuiStyle().NormalColor;
  // The panel's top edge scales with it but the margin does not: Y 300, Height 200, ScaleY 1 and
  // TopMargin 30 give 230.
  const float top = Y - (static_cast<float>(Height) / 2.0f) * ScaleY + static_cast<float>(TopMargin);
  GuiDrawText(big, Caption, X - GuiTextWidth(big, Caption, ScaleY) / 2.0f, top, ScaleY, color, TextAlpha());
  // Each line sits at its own slot, so a line 5 alone still lands at slot 5.
  const std::string* lines[] = {&Line1, &Line2, &Line3, &Line4, &Line5};
  for (int k = 1; k <= 5; ++k) {
    const std::string& line = *lines[k - 1];
    const float width = GuiTextWidth(small, line, ScaleY);
    const float height = GuiTextHeight(small, line, ScaleY);
    // With a text height of 20, Line1 starts at top + 32 and Line5 at top + 112.
    GuiDrawText(small, line, X - width / 2.0f, top + 12.0f + static_cast<float>(k) * height, ScaleY, color,
                TextAlpha());
  }
}

void TKSForm::DoMove(float delta) { PopIn(delta); }

void TKSForm::SetEnabled(bool enabled) {
  Enabled = enabled;
  SetImageName(enabled ? ImageEnabled : ImageDisabled);
}
