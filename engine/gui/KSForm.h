/*
 * Holds the texts, margin and image names that a panel reads when it draws or is enabled.
 */
#pragma once
// Panel with a title and up to five text lines.
#include <string>

#include "gui/KSBasicGuiControl.h"

class TKSForm : public TKSBasicGuiControl {
 public:
  explicit TKSForm(TSprite* parent);
  const char* ClassName() const override { return "TKSForm"; }

  void DoDraw() override;
  void DoMove(float delta) override;
  void SetEnabled(bool enabled) override;

  std::string Caption;
  std::string Line1, Line2, Line3, Line4, Line5;
  int TopMargin = 10;
  // A name assigned here is not shown until SetImageName or SetEnabled runs.
  std::string ImageEnabled = "GUI_form.engine";
  std::string ImageDisabled = "GUI_form.engine";
};
