// Keyboard state by DirectInput key numbers (1 Esc, 17 W, 28 Enter, 29/157 Ctrl,
// 30 A, 31 S, 32 D, 57 Space, 200 Up, 203 Left, 205 Right, 208 Down, ...).
// Fed from SDL key events (or injected presses); Update() takes the snapshot the
// game reads until the next Update().
#pragma once

#include <SDL.h>

#include <array>

class TKitKeyboard {
public:
  static constexpr int KeyCount = 256;

  // Live state from events; codes outside 0..255 are ignored.
  void SetKey(int code, bool down);
  // Takes SDL_KEYDOWN / SDL_KEYUP (repeats ignored); other events are ignored.
  void HandleEvent(const SDL_Event& event);
  // Every live key up (window focus lost).
  void ReleaseAll();

  // Snapshot of the live state, as a poll of the device would take it.
  void Update();
  bool Held(int code) const;
  // Down at this update, up at the previous one.
  bool Pressed(int code) const;
  // Up at this update, down at the previous one.
  bool Released(int code) const;

  // DirectInput number of an SDL scancode; 0 when the key has none.
  static int CodeFromScancode(SDL_Scancode scancode);

private:
  static bool Valid(int code) { return code >= 0 && code < KeyCount; }
  std::array<bool, KeyCount> FLive{};
  std::array<bool, KeyCount> FHeld{};
  std::array<bool, KeyCount> FPrevious{};
};
