#pragma once
// A pressable control drawn with four pictures (normal, disabled, pressed, hover) that
// nudges by HoverNudge while the pointer is over it: the push button, and the parts of
// other controls (a list's arrows and thumb, a slider's knob).
#include <string>

#include "gui/KSBasicGuiControl.h"

class TKSImageButton : public TKSPressableControl {
 public:
  // Every state shows image until told otherwise; the button fades in.
  TKSImageButton(TSprite* parent, const std::string& image);
  const char* ClassName() const override { return "TKSImageButton"; }

  // The hover picture (the disabled one when not Enabled), nudged.
  void OnMouseEnter() override;
  // Back to the normal picture and place; a held press is dropped (CancelPress).
  void OnMouseLeave() override;
  void SetEnabled(bool enabled) override;

  std::string ImageNormal;
  std::string ImageDisabled;
  std::string ImagePressed;
  std::string ImageHover;

 protected:
  // The pictures and the nudge of entering and leaving, for a button that is live or not.
  void EnterLook(bool live);
  void LeaveLook(bool live);
  // While live the hit rectangle is the picture's and the pointer a hand inside it;
  // otherwise there is none.
  void TrackHitRect(bool live);

  TKitPoint HoverNudge;
};

// A button that is part of another control: it takes its scale from its owner, and is
// live once fully popped in with it.
class TKSPartButton : public TKSImageButton {
 public:
  using TKSImageButton::TKSImageButton;
  const char* ClassName() const override { return "TKSPartButton"; }

  void DoMove(float delta) override;
};
