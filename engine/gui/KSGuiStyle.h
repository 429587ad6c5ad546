#pragma once
// The look shared by every GUI control: fade speed, caption colours and the delay a
// screen waits before it enables or releases its controls. The engine's GUI
// (TKSBasicGUI, and the game's catalogue on it) derives from it, so controls read
// Engine->GUI->NormalColor etc.
#include "kit/KitTypes.h"

// A text's two colours: the top and the bottom of the font's vertical gradient.
struct TKSColorPair {
  TKitColor First = KitWhite;
  TKitColor Second = KitWhite;

  friend constexpr bool operator==(const TKSColorPair&, const TKSColorPair&) = default;
};

constexpr TKSColorPair KSColorPair(TKitColor first, TKitColor second) { return TKSColorPair{first, second}; }

struct TKSGuiStyle {
  // Percent of a whole fade per move step (the engine sets 4 after creating the GUI).
  int FadeSpeed = 10;
  TKSColorPair NormalColor = KSColorPair(KitColor(255, 245, 230), KitColor(185, 175, 160));
  TKSColorPair HoverColor = KSColorPair(KitColor(255, 255, 255), KitColor(200, 190, 180));
  TKSColorPair DimColor = KSColorPair(KitColor(235, 225, 210), KitColor(165, 155, 140));
  // Move steps a screen frame waits before it re-enables or releases its controls
  // (the engine sets 24).
  int FrameDelay = 10;
};
