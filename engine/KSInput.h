#pragma once
// Input values the window hands to the engine and the GUI.

// Mouse buttons as the engine's handlers receive them.
enum class TKSMouseButton { Left = 0, Right = 1, Middle = 2 };

// Modifier keys held during a key event.
struct TKSShiftState {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
};

// Window virtual-key numbers the edit boxes and the Esc test use.
enum TKSVirtualKey : int {
  VK_Back = 8,
  VK_Return = 13,
  VK_Escape = 27,
  VK_End = 35,
  VK_Home = 36,
  VK_Left = 37,
  VK_Up = 38,
  VK_Right = 39,
  VK_Down = 40,
  VK_Delete = 46,
};
