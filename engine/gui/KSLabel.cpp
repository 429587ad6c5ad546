/*
 * Draws a caption over the control's own image and pops it in on each move.
 */
#include "gui/KSLabel.h"

#include "KSEngine.h"
#include "gui/KSGuiText.h"

TKSLabel::TKSLabel(TSprite* parent)
    : TKSBasicGuiControl(parent), FontIndex(::Engine ? ::Engine->SmallFont : -1), FontColor(GuiStyle().DimColor) {
  SetImageName("nil.engine");
  StartFadeIn();
}

void TKSLabel::DoDraw() {
  TKSBasicGuiControl::DoDraw();
  float x = X;
  float y = Y;
  if (Centered) {
    // Half the scaled size keeps the text centred during the pop-in: a width of 80 moves x by 40.
    x -= GuiTextWidth(FontIndex, Caption, ScaleY) / 2.0f;
    y -= GuiTextHeight(FontIndex, Caption, ScaleY) / 2.0f;
  }
  GuiDrawText(FontIndex, Caption, x, y, ScaleY, FontColor, TextAlpha());
}

void TKSLabel::DoMove(float delta) { PopIn(delta); }
