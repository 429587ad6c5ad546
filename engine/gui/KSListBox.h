#pragma once
// List box (the profile list) with two arrow buttons and a scroll thumb; the three
// partner sprites are found by name every frame.
#include <string>
#include <vector>

#include "gui/KSImageButton.h"
#include "gui/KSMemo.h"

// An arrow of the list (the down arrow is the same picture, mirrored vertically).
class TKSUpDownButton : public TKSPartButton {
 public:
  explicit TKSUpDownButton(TSprite* parent);
  const char* ClassName() const override { return "TKSUpDownButton"; }

  void OnMouseDown() override;
  void OnMouseUp() override;
  void Kill() override;

  TKSNotifyEvent OnClick;
};

// The list's scroll thumb: follows the cursor's y while dragged.
class TKSTrackButton : public TKSPartButton {
 public:
  explicit TKSTrackButton(TSprite* parent);
  const char* ClassName() const override { return "TKSTrackButton"; }

  void DoDraw() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void Kill() override;

  bool Dragging = false;
  TKSNotifyEvent OnClick;
  TKSNotifyEvent OnDrag;
};

class TKSListBox : public TKSBasicGuiControl {
 public:
  explicit TKSListBox(TSprite* parent);
  const char* ClassName() const override { return "TKSListBox"; }

  void DoDraw() override;
  void DoMove(float delta) override;
  void OnMouseMove() override;
  void OnMouseDown() override;
  void OnMouseLeave() override;
  void SetEnabled(bool enabled) override;
  void Kill() override;

  // These names in their order; nothing selected, scrolled to the top.
  void LoadNames(const std::vector<std::string>& names);
  void SelectItem(const std::string& text);
  void ScrollUp();
  void ScrollDown();
  void ThumbDragged();
  void UpdateThumb();
  void Clear();
  void AddItem(const std::string& text);
  // The item record, nullptr when out of range.
  const TLines* Item(int index) const;
  int IndexOf(const std::string& text) const;
  // Height of a row: a space in the small font.
  float RowHeight() const;

  int VisibleRows = 3;
  float ListTop = 0.0f;
  float ListBottom = 0.0f;
  int MaxTopIndex = 0;
  int TopIndex = 0;
  int ItemIndex = -1;
  int HoverRow = -1;
  int Width = 220;
  TKSNotifyEvent OnSelect;
  std::string UpButtonName;
  std::string DownButtonName;
  std::string ThumbName;
  int ItemCount = 0;
  std::vector<TLines> Items;

 private:
  TKSUpDownButton* UpButton() const;
  TKSUpDownButton* DownButton() const;
  TKSTrackButton* Thumb() const;
  // Free travel of the thumb between the arrows.
  float ThumbSpan(const TKSUpDownButton& up, const TKSTrackButton& thumb) const;
  // The largest row a in 0 .. VisibleRows with y - ListTop > r * a (0 if none).
  int RowAt(float y) const;
};
