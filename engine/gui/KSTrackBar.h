#pragma once
// Slider (the volumes) and its knob, which follows the cursor's x while dragged and is
// kept on the track by the slider.
#include <string>

#include "gui/KSImageButton.h"

class TKSTrackBarButton : public TKSPartButton {
 public:
  explicit TKSTrackBarButton(TSprite* parent);
  const char* ClassName() const override { return "TKSTrackBarButton"; }

  void DoDraw() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void Kill() override;

  bool Dragging = false;
  TKSNotifyEvent OnRelease;
  TKSNotifyEvent OnDrag;
};

class TKSTrackBar : public TKSBasicGuiControl {
 public:
  explicit TKSTrackBar(TSprite* parent);
  const char* ClassName() const override { return "TKSTrackBar"; }

  void DoDraw() override;
  void DoMove(float delta) override;
  void SetEnabled(bool enabled) override;

  int GetPosition();
  void SetPosition(int value);

  std::string Caption;
  // Length of the knob's travel in pixels; at 0 GetPosition() returns the stored Position
  // unchanged.
  int TrackWidth = 0;
  int Position = 0;
  // Value after a full TrackWidth of travel; at 0 SetPosition() does nothing.
  int Max = 0;
  std::string ImageEnabled = "GUI_trackbar.engine";
  std::string ImageDisabled = "GUI_trackbar.engine";
  std::string KnobName;

 private:
  TKSTrackBarButton* Knob() const;
};
