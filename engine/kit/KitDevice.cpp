/*
 * Owns the SDL renderer and the texture every frame is drawn into, and replaces both together when
 * settings change. Initialise goes through Reset, which tears down, creates and then raises
 * OnRestore, so holders of textures follow the renderer's life through events. Render points SDL
 * at the texture, lets the caller draw, then copies the result to the window; headless, the
 * picture simply stays in the texture for ReadScreen and SaveScreenshot.
 */
#include "kit/KitDevice.h"

#include <SDL_image.h>

TKitDevice::TKitDevice() = default;

TKitDevice::~TKitDevice() { Finalise(); }

bool TKitDevice::Fail(const std::string& what) {
  FLastError = what + ": " + SDL_GetError();
  return false;
}

bool TKitDevice::CreateRenderer() {
  if (!FVideo.Ok()) return Fail("SDL video cannot start");
  if (Width <= 0 || Height <= 0) {
    // Set directly, because Fail appends SDL's error text and no SDL call has failed here.
    FLastError = "Device size must be positive.";
    return false;
  }
  if (Headless()) {
    FHeadlessSurface.reset(SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!FHeadlessSurface) return Fail("Screen surface cannot be made");
    FRenderer.reset(SDL_CreateSoftwareRenderer(FHeadlessSurface.get()));
    FActiveProvider = TKitProvider::Software;
  } else {
    const Uint32 vsync = VSync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    if (Provider == TKitProvider::Accelerated) {
      FRenderer.reset(SDL_CreateRenderer(FWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync));
      FActiveProvider = TKitProvider::Accelerated;
    }
    // Without a usable accelerated renderer the software one still draws the same picture.
    if (!FRenderer) {
      // Reached both when software was asked for and when the accelerated attempt above returned
      // null.
      FRenderer.reset(SDL_CreateRenderer(FWindow, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE | vsync));
      FActiveProvider = TKitProvider::Software;
    }
  }
  if (!FRenderer) return Fail("Renderer cannot be made");
  FTarget.reset(SDL_CreateTexture(FRenderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Width, Height));
  if (!FTarget) {
    // With the renderer gone too, Ready() is false and a later DestroyRenderer raises no OnLost
    // for a renderer that was never announced.
    FRenderer.reset();
    FHeadlessSurface.reset();
    return Fail("Virtual screen cannot be made");
  }
  // The copy to the window must replace pixels, whatever alpha the drawing left in the target.
  SDL_SetTextureBlendMode(FTarget.get(), SDL_BLENDMODE_NONE);
  ApplyScaleMode();
  return true;
}

void TKitDevice::SetPanel(const SDL_Rect& panel) {
  FPanel = panel;
  ApplyScaleMode();
}

void TKitDevice::ApplyScaleMode() {
  if (!FTarget) return;
  // Both sides need the same whole factor: for 800 x 600, a 1600 x 1200 panel is nearest (2 and
  // 2), 1600 x 600 is linear (2 and 1). An empty panel is linear.
  const bool whole = FPanel.w > 0 && FPanel.h > 0 && FPanel.w % Width == 0 && FPanel.h % Height == 0 &&
                     FPanel.w / Width == FPanel.h / Height;
  SDL_SetTextureScaleMode(FTarget.get(), whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void TKitDevice::DestroyRenderer() {
  if (!FRenderer) return;
  // Raised while the renderer still exists, so subscribers can free their textures first; the
  // headless surface goes last because the renderer draws into it.
  OnLost.Raise();
  FTarget.reset();
  FRenderer.reset();
  FHeadlessSurface.reset();
}

bool TKitDevice::Initialise() {
  if (!Reset()) return false;
  OnInitialised.Raise();
  return true;
}

bool TKitDevice::Reset() {
  DestroyRenderer();
  FLastError.clear();
  // On failure the old renderer is already gone, so the device stays not ready and OnRestore is
  // not raised.
  if (!CreateRenderer()) return false;
  OnRestore.Raise();
  return true;
}

void TKitDevice::Finalise() { DestroyRenderer(); }

bool TKitDevice::Render(TKitColor clearColor, const std::function<void()>& draw) {
  if (!Ready()) {
    SDL_Delay(5);
    return false;
  }
  SDL_Renderer* renderer = FRenderer.get();
  SDL_SetRenderTarget(renderer, FTarget.get());
  FLastFrameCleared = false;
  FClearPending = FPaints;
  FClearColor = clearColor;
  if (draw) draw();
  // Covers a frame whose draw left the clear waiting; otherwise the previous frame's picture would
  // remain.
  FlushClear();
  if (Headless() && WindowOverlay && FPaints) WindowOverlay(renderer);
  SDL_SetRenderTarget(renderer, nullptr);
  if (!Headless()) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // Paints the window black around a panel that does not fill it.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const bool wholeWindow = FPanel.w <= 0 || FPanel.h <= 0;
    SDL_RenderCopy(renderer, FTarget.get(), nullptr, wholeWindow ? nullptr : &FPanel);
    if (WindowOverlay) WindowOverlay(renderer);
    SDL_RenderPresent(renderer);
  }
  return true;
}

void TKitDevice::FlushClear() {
  if (!FClearPending) return;
  FClearPending = false;
  SDL_Renderer* renderer = FRenderer.get();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, FClearColor.R, FClearColor.G, FClearColor.B, FClearColor.A);
  SDL_RenderClear(renderer);
  FLastFrameCleared = true;
}

bool TKitDevice::ReadScreen(std::vector<std::uint32_t>& pixels) {
  if (!Ready()) {
    FLastError = "Device is not initialised.";
    return false;
  }
  pixels.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), 0);
  SDL_Renderer* renderer = FRenderer.get();
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, FTarget.get());
  const int result = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), Width * 4);
  // Puts back the caller's target, so a read during drawing does not redirect what follows.
  SDL_SetRenderTarget(renderer, previous);
  if (result != 0) return Fail("Screen cannot be read");
  return true;
}

bool TKitDevice::SaveScreenshot(const std::string& fileName) {
  std::vector<std::uint32_t> pixels;
  if (!ReadScreen(pixels)) return false;
  // Opaque RGB: whatever alpha the target holds, the picture on screen has none.
  TKitSurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Width, Height, 24, Width * 4, SDL_PIXELFORMAT_RGB888));
  if (!surface) return Fail("Screenshot surface cannot be made");
  if (IMG_SavePNG(surface.get(), fileName.c_str()) != 0) return Fail("Screenshot \"" + fileName + "\" cannot be written");
  return true;
}
