#pragma once
// A picture that pops in; the screen sets its image.
#include "gui/KSBasicGuiControl.h"

class TKSImage : public TKSBasicGuiControl {
 public:
  explicit TKSImage(TSprite* parent);
  const char* ClassName() const override { return "TKSImage"; }

  void DoMove(float delta) override;
};
