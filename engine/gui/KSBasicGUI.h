#pragma once
// The GUI the engine owns: the look shared by the controls and the way every screen is
// hidden and enabled. Which screens exist and what they show is the game's catalogue,
// which derives from this and is installed with the engine.
//
// A screen is a TKSBasicGuiFrame sprite named after it ("GuiOptions"); its controls are
// separate top-level sprites named screen + "_" + part and listed in the frame.
#include <string_view>

#include "KSInput.h"
#include "gui/KSGuiStyle.h"

class TKSBasicGUI : public TKSGuiStyle {
 public:
  TKSBasicGUI() = default;
  virtual ~TKSBasicGUI() = default;
  TKSBasicGUI(const TKSBasicGUI&) = delete;
  TKSBasicGUI& operator=(const TKSBasicGUI&) = delete;

  // Fades the screen's controls out and lets the frame release them and itself after
  // FrameDelay move steps. A screen that does not exist: nothing.
  void HideScreen(std::string_view name);
  // true: the controls are enabled after FrameDelay move steps; false: disabled at once.
  void EnableScreen(std::string_view name, bool enabled);
  // HideScreen, then EnableScreen(false): what every Hide operation does.
  void CloseScreen(std::string_view name);

  // Window character and key events; the catalogue passes them on to its text fields.
  virtual void KeyPress(char32_t /*ch*/) {}
  virtual void KeyDown(int /*key*/, TKSShiftState /*shift*/) {}
};
