#pragma once
// The greeting with a clickable line under it; a click on the line starts its command.
#include <cstdint>
#include <string>

#include "gui/KSBasicGuiControl.h"

class TKSProfilePanel : public TKSPressableControl {
 public:
  explicit TKSProfilePanel(TSprite* parent);
  const char* ClassName() const override { return "TKSProfilePanel"; }

  void DoDraw() override;
  void DoMove(float delta) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void SetEnabled(bool enabled) override;

  std::string Caption;
  std::string LinkText;
  int TopOffset = 20;
  TKSColorPair LinkColor;  // DimColor
  int LinkOffsetX = 0;
  int LinkOffsetY = 0;
  std::uint8_t Command = 0;
  std::string ImageEnabled = "nil.engine";
  std::string ImageDisabled = "nil.engine";

 private:
  // Height of the caption measured in the small font.
  float CaptionHeightSmall() const;

 protected:
  void ShiftLook(float dx, float dy) override;
};
