#pragma once
// One-line text edit (profile names): caret, selection by keys and mouse, a width limit
// and typing feedback. Text is UTF-8; CaretPos and Anchor count code points.
#include <string>

#include "KSInput.h"
#include "gui/KSBasicGuiControl.h"

class TKSEdit : public TKSBasicGuiControl {
 public:
  explicit TKSEdit(TSprite* parent);
  const char* ClassName() const override { return "TKSEdit"; }

  void DoDraw() override;
  void DoMove(float delta) override;
  void OnMouseDown() override;
  void OnMouseMove() override;
  void OnMouseUp() override;
  void OnMouseLeave() override;
  void SetEnabled(bool enabled) override;

  // A typed character (8 backspace, 13 Enter; other control characters are refused).
  void InputChar(char32_t ch);
  // A virtual key (KSInput.h): left, right (Shift grows the selection), Delete.
  void InputKey(int key, TKSShiftState shift);
  void SelectAll();
  void SetText(const std::string& text);
  void DeleteSelection();
  float CaretX() const;
  float AnchorX() const;
  // Characters whose centre lies left of x.
  int CharIndexAt(float x) const;

  std::string Text;
  int CaretPos = 0;
  int Anchor = 0;
  int BlinkCounter = 0;
  bool Selecting = false;
  std::string ImageEnabled = "GUI_edit.engine";
  std::string ImageDisabled = "GUI_edit.engine";

 private:
  int Length() const;
  // X of the first count characters' end, in the big font.
  float PrefixX(int count) const;
  float TextScale() const;
  void TypingFeedback();
};
