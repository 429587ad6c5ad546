/*
 * Keeps the check box's state apart from its look: four picture names cover the combinations of
 * Checked and Enabled, and the caption has its own offsets. Writing Checked directly leaves the
 * old picture in place until UpdateImage runs, which SetChecked takes care of.
 */
#pragma once
// Check box with a caption: a click toggles Checked, then starts its command.
#include <cstdint>
#include <string>

#include "gui/KSBasicGuiControl.h"

class TKSCheckBox : public TKSPressableControl {
 public:
  explicit TKSCheckBox(TSprite* parent);
  const char* ClassName() const override { return "TKSCheckBox"; }

  void DoDraw() override;
  void DoMove(float delta) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void SetEnabled(bool enabled) override;
  void SetChecked(bool value);
  void UpdateImage();

  std::string Caption;
  bool Checked = false;
  // Changed by hover and by ShiftLook, so a value set from outside does not last.
  float CaptionOffsetX = 0.0f;
  float CaptionOffsetY = 0.0f;
  // Pixels the caption is lifted; the top of the hit rectangle rises with it.
  int CaptionRaise = 4;
  int CaptionShift = 0;
  TKSColorPair FontColor;  // DimColor
  std::uint8_t Command = 0;
  std::string ImageCheckedEnabled = "GUI_checkboxtrue.engine";
  std::string ImageCheckedDisabled = "GUI_checkboxtrue.engine";
  std::string ImageUncheckedEnabled = "GUI_checkboxfalse.engine";
  std::string ImageUncheckedDisabled = "GUI_checkboxfalse.engine";

 protected:
  void ShiftLook(float dx, float dy) override;
};
