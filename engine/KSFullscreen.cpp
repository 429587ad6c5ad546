#include "KSFullscreen.h"

#include <SDL.h>

#include <array>
#include <iostream>
#include <stdexcept>

namespace {

constexpr std::array<TResolution, 24> kModes = {{
    {0, 0, 0},
    {320, 200, 8},   {320, 200, 16},   {320, 200, 32},   {320, 240, 8},    {320, 240, 16},   {320, 240, 32},
    {400, 300, 8},   {400, 300, 16},   {400, 300, 32},   {640, 480, 8},    {640, 480, 16},   {640, 480, 32},
    {800, 600, 8},   {800, 600, 16},   {800, 600, 32},   {1024, 768, 8},   {1024, 768, 16},  {1024, 768, 32},
    {1280, 1024, 8}, {1280, 1024, 16}, {1280, 1024, 32}, {1600, 1200, 16}, {1600, 1200, 32},
}};

// Used when there is no window to ask about its display.
constexpr TResolution kNoDisplay = {800, 600, 32};

int DisplayOf(SDL_Window* window) {
  const int index = SDL_GetWindowDisplayIndex(window);
  return index >= 0 ? index : 0;
}

// SDL counts a 32-bit pixel with an unused byte as 24 bits; the display-depth vocabulary
// here is that of whole pixels.
std::uint16_t DepthOf(const SDL_DisplayMode& mode) {
  const int bits = SDL_BITSPERPIXEL(mode.format);
  return static_cast<std::uint16_t>(bits == 24 && SDL_BYTESPERPIXEL(mode.format) == 4 ? 32 : bits);
}

bool DisplayListsDepth(int display, TResolution want) {
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w == want.Width && mode.h == want.Height &&
        DepthOf(mode) == want.BitsPerPixel) {
      return true;
    }
  }
  return false;
}

}  // namespace

TKSFullScreen::TKSFullScreen(SDL_Window* window) : window_(window), resolution_(TestedResolution(TResMode::srDefault)) {}

TKSFullScreen::~TKSFullScreen() {
  if (!active_) return;
  try {
    SetActive(false);
  } catch (...) {
    // A handler failing while the window goes away must not end the program.
  }
}

TResolution TKSFullScreen::ModeResolution(TResMode mode) { return kModes[static_cast<std::size_t>(mode)]; }

TResolution TKSFullScreen::TestedResolution(TResMode mode) const {
  const TResolution wanted = ModeResolution(mode);
  if (window_ == nullptr) return mode == TResMode::srDefault ? kNoDisplay : wanted;
  const int display = DisplayOf(window_);
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(display, &desktop) != 0) {
    throw std::logic_error("The resolution and/or screen depth are not supported by your hardware.");
  }
  if (mode == TResMode::srDefault) {
    return {static_cast<std::uint16_t>(desktop.w), static_cast<std::uint16_t>(desktop.h), DepthOf(desktop)};
  }
  // 16 and 32 bits can always be shown (in a real mode or scaled on the desktop); a
  // palette mode only when the display really lists it.
  if (wanted.BitsPerPixel == 8 && !DisplayListsDepth(display, wanted)) {
    throw std::logic_error("The resolution and/or screen depth are not supported by your hardware.");
  }
  return wanted;
}

void TKSFullScreen::SetResolutionMode(TResMode mode) {
  const TResolution tested = TestedResolution(mode);
  mode_ = mode;
  resolution_ = tested;
}

void TKSFullScreen::EnterFullScreen() {
  // Always the desktop's own mode: the picture is scaled into the whole screen, so
  // nothing of the desktop changes and nothing needs giving back if the game dies.
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    std::cerr << "sentinel: cannot switch to full screen: " << SDL_GetError() << "\n";
  }
}

void TKSFullScreen::SetActive(bool active) {
  if (active) {
    active_ = true;
    if (HideCursor) SDL_ShowCursor(SDL_DISABLE);
    if (window_ != nullptr) {
      const Uint32 flags = SDL_GetWindowFlags(window_);
      // A second activation keeps the geometry saved by the first.
      if (!saved_.Valid || (flags & SDL_WINDOW_FULLSCREEN) == 0) {
        saved_.Valid = true;
        saved_.Bordered = (flags & SDL_WINDOW_BORDERLESS) == 0;
        saved_.Maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        SDL_GetWindowSize(window_, &saved_.Width, &saved_.Height);
        SDL_GetWindowPosition(window_, &saved_.Left, &saved_.Top);
      }
      EnterFullScreen();
    }
    if (OnActive) OnActive(*this, resolution_, mode_);
    return;
  }
  active_ = false;
  SDL_ShowCursor(SDL_ENABLE);
  if (window_ != nullptr) {
    SDL_SetWindowFullscreen(window_, 0);  // also gives the display its desktop mode back
    if (saved_.Valid) {
      SDL_SetWindowSize(window_, saved_.Width, saved_.Height);
      SDL_SetWindowPosition(window_, saved_.Left, saved_.Top);
      if (saved_.Maximized) SDL_MaximizeWindow(window_);
      SDL_SetWindowBordered(window_, saved_.Bordered ? SDL_TRUE : SDL_FALSE);
      saved_.Valid = false;
    }
  }
  if (OnNotActive) OnNotActive(*this, resolution_, mode_);
}
