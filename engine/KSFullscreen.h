#pragma once
// TKSFullScreen: switches the main window to full screen and back. The chosen
// resolution is tested and kept, but the display never leaves the desktop's mode: the
// window covers the screen and the picture is scaled into it.
#include <cstdint>
#include <functional>

struct SDL_Window;

enum class TResMode {
  srDefault,  // the current desktop size and colour depth
  sr320x200x8,
  sr320x200x16,
  sr320x200x32,
  sr320x240x8,
  sr320x240x16,
  sr320x240x32,
  sr400x300x8,
  sr400x300x16,
  sr400x300x32,
  sr640x480x8,
  sr640x480x16,
  sr640x480x32,
  sr800x600x8,
  sr800x600x16,
  sr800x600x32,
  sr1024x768x8,
  sr1024x768x16,
  sr1024x768x32,
  sr1280x1024x8,
  sr1280x1024x16,
  sr1280x1024x32,
  sr1600x1200x16,
  sr1600x1200x32,
};

struct TResolution {
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
  std::uint16_t BitsPerPixel = 0;
};

class TKSFullScreen;
using TActiveEvent = std::function<void(TKSFullScreen& sender, TResolution resolution, TResMode mode)>;

class TKSFullScreen {
 public:
  // window may be null (a run without a window): the component then keeps its state
  // and calls its events but touches no display.
  explicit TKSFullScreen(SDL_Window* window);
  ~TKSFullScreen();
  TKSFullScreen(const TKSFullScreen&) = delete;
  TKSFullScreen& operator=(const TKSFullScreen&) = delete;

  // The size of a mode as its name gives it; srDefault has no fixed size (0 x 0 x 0).
  static TResolution ModeResolution(TResMode mode);

  TResMode ResolutionMode() const { return mode_; }
  // Stores the mode after testing that the display can show it; raises
  // std::logic_error("The resolution and/or screen depth are not supported by your
  // hardware.") when it cannot.
  void SetResolutionMode(TResMode mode);
  TResolution Resolution() const { return resolution_; }

  bool Active() const { return active_; }
  void SetActive(bool active);

  TActiveEvent OnActive;
  TActiveEvent OnNotActive;
  bool HideCursor = false;

 private:
  struct TSavedWindow {
    bool Valid = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Maximized = false;
    bool Bordered = true;
  };

  TResolution TestedResolution(TResMode mode) const;
  void EnterFullScreen();

  SDL_Window* window_;
  TResMode mode_ = TResMode::srDefault;
  TResolution resolution_;
  bool active_ = false;
  TSavedWindow saved_;
};
