/*
 * Checks the switch between a window and full screen that TKSFullScreen makes on an SDL window.
 * The fixture supplies a real 640x480 window, and the tests compare the object's own state with
 * what SDL reports about window flags, size and pointer. They cover choosing a mode, refusing one
 * the display lacks, calling the callbacks, and restoring the window on deactivation or
 * destruction. One test passes no window at all and expects the state to be kept just the same.
 */
#include <SDL.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "KSFullscreen.h"

namespace {

// Lets unique_ptr release the window through SDL, which created it; a plain delete would be wrong.
struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, but TearDown still runs, and resetting an empty
    // window_ does nothing.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_.reset(SDL_CreateWindow("test", 100, 50, 640, 480, 0));
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // The window must go before the video subsystem it belongs to is shut down.
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
};

// ModeResolution is called on the class, so this table needs neither a window nor a display.
TEST(ResModes, TableGivesTheNamedSizes) {
  const struct {
    TResMode Mode;
    int W, H, Bits;
  } cases[] = {{TResMode::sr320x200x8, 320, 200, 8},     {TResMode::sr400x300x16, 400, 300, 16},
               {TResMode::sr800x600x16, 800, 600, 16},   {TResMode::sr800x600x32, 800, 600, 32},
               {TResMode::sr1280x1024x8, 1280, 1024, 8}, {TResMode::sr1600x1200x16, 1600, 1200, 16},
               {TResMode::sr1600x1200x32, 1600, 1200, 32}};
  for (const auto& c : cases) {
    const TResolution r = TKSFullScreen::ModeResolution(c.Mode);
    EXPECT_EQ(r.Width, c.W);
    EXPECT_EQ(r.Height, c.H);
    EXPECT_EQ(r.BitsPerPixel, c.Bits);
  }
}

TEST_F(FullScreenTest, DefaultModeIsTheDesktop) {
  // No mode is chosen here, so the object must take its size from the desktop of display 0,
  // whatever machine the test runs on.
  TKSFullScreen fullScreen(window_.get());
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  EXPECT_EQ(fullScreen.ResolutionMode(), TResMode::srDefault);
  EXPECT_EQ(fullScreen.Resolution().Width, desktop.w);
  EXPECT_EQ(fullScreen.Resolution().Height, desktop.h);
}

TEST_F(FullScreenTest, ResolutionTest) {
  TKSFullScreen fullScreen(window_.get());
  fullScreen.SetResolutionMode(TResMode::sr800x600x32);
  EXPECT_EQ(fullScreen.ResolutionMode(), TResMode::sr800x600x32);
  EXPECT_EQ(fullScreen.Resolution().Width, 800);
  EXPECT_EQ(fullScreen.Resolution().BitsPerPixel, 32);
  // The test display has no palette modes: refused, and the previous mode stays.
  try {
    fullScreen.SetResolutionMode(TResMode::sr320x200x8);
    FAIL() << "accepted";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "The resolution and/or screen depth are not supported by your hardware.");
  }
  EXPECT_EQ(fullScreen.ResolutionMode(), TResMode::sr800x600x32);
}

TEST_F(FullScreenTest, ActivateAndRestore) {
  TKSFullScreen fullScreen(window_.get());
  fullScreen.SetResolutionMode(TResMode::sr800x600x32);
  // Set before activation, because the pointer is expected to be hidden as soon as SetActive(true)
  // returns.
  fullScreen.HideCursor = true;
  int activated = 0;
  int deactivated = 0;
  fullScreen.OnActive = [&](TKSFullScreen&, TResolution r, TResMode mode) {
    ++activated;
    EXPECT_EQ(r.Width, 800);
    EXPECT_EQ(mode, TResMode::sr800x600x32);
  };
  fullScreen.OnNotActive = [&](TKSFullScreen&, TResolution, TResMode) { ++deactivated; };

  fullScreen.SetActive(true);
  EXPECT_TRUE(fullScreen.Active());
  EXPECT_EQ(activated, 1);
  EXPECT_NE(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN, 0U);
  // SDL_QUERY returns the pointer's state without changing it.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

  fullScreen.SetActive(false);
  EXPECT_FALSE(fullScreen.Active());
  EXPECT_EQ(deactivated, 1);
  EXPECT_EQ(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN, 0U);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  // The size must return to the 640x480 given in SetUp, although 800x600 was active in between.
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
}

TEST_F(FullScreenTest, DeactivatingWhenNeverActiveShowsThePointer) {
  TKSFullScreen fullScreen(window_.get());
  int deactivated = 0;
  fullScreen.OnNotActive = [&](TKSFullScreen&, TResolution, TResMode) { ++deactivated; };
  // Hides the pointer behind the object's back. SetActive(false) must show it and call OnNotActive
  // even though there was no activation to undo.
  SDL_ShowCursor(SDL_DISABLE);
  fullScreen.SetActive(false);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  EXPECT_EQ(deactivated, 1);
}

TEST_F(FullScreenTest, DestructorRestores) {
  {
    // The inner scope ends the object's life while the window still exists, so the flags can be
    // read afterwards.
    TKSFullScreen fullScreen(window_.get());
    fullScreen.SetActive(true);
  }
  EXPECT_EQ(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN, 0U);
}

TEST(FullScreenWithoutWindow, KeepsStateOnly) {
  TKSFullScreen fullScreen(nullptr);
  fullScreen.SetResolutionMode(TResMode::sr800x600x16);
  fullScreen.SetActive(true);
  EXPECT_TRUE(fullScreen.Active());
  fullScreen.SetActive(false);
  EXPECT_FALSE(fullScreen.Active());
  EXPECT_EQ(fullScreen.Resolution().BitsPerPixel, 16);
}

}  // namespace
