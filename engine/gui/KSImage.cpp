/*
 * Starts a picture control on "nil.engine" and pops it in.
 */
#include "gui/KSImage.h"

TKSImage::TKSImage(TSprite* parent) : TKSBasicGuiControl(parent) {
  SetImageName("nil.engine");
  StartFadeIn();
}

void TKSImage::DoMove(float delta) { PopIn(delta); }
