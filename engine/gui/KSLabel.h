#pragma once
// Text label: top-left at the position, or centred on it.
#include <string>

#include "gui/KSBasicGuiControl.h"

class TKSLabel : public TKSBasicGuiControl {
 public:
  explicit TKSLabel(TSprite* parent);
  const char* ClassName() const override { return "TKSLabel"; }

  void DoDraw() override;
  void DoMove(float delta) override;

  std::string Caption = "Caption";
  int FontIndex;  // the engine's SmallFont
  TKSColorPair FontColor;  // DimColor
  bool Centered = false;
};
