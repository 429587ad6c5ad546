// The graphics device: an SDL renderer drawing into an 800 x 600 virtual screen
// (a render-target texture) that is presented scaled into the window's panel, or,
// without a window, into an in-memory surface (headless runs and tests).
#pragma once

#include "kit/KitEvent.h"
#include "kit/KitSdl.h"
#include "kit/KitTypes.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class TKitProvider {
  Accelerated,  // hardware renderer (the "Direct3D 9" choice of the settings)
  Software,     // SDL software renderer (the "DirectDraw 7" choice)
};

class TKitDevice {
public:
  TKitDevice();
  ~TKitDevice();
  TKitDevice(const TKitDevice&) = delete;
  TKitDevice& operator=(const TKitDevice&) = delete;

  // Settings, read by Initialise() and Reset().
  int Width = 800;
  int Height = 600;
  int BitDepth = 32;  // 16 or 32; informs the display mode, drawing is always 32-bit
  bool Windowed = true;
  bool VSync = false;
  TKitProvider Provider = TKitProvider::Accelerated;

  // Target window (owned by the caller). nullptr means headless: a software
  // renderer on an in-memory surface of Width x Height.
  void SetWindow(SDL_Window* window) { FWindow = window; }
  SDL_Window* Window() const { return FWindow; }
  bool Headless() const { return FWindow == nullptr; }

  // Rectangle of the window's client area that shows the virtual screen, in the
  // drawable's pixels. Empty (w or h 0) means the whole client area. A whole multiple
  // of the virtual screen is scaled pixel for pixel (crisp); any other size smoothly.
  void SetPanel(const SDL_Rect& panel);
  SDL_Rect Panel() const { return FPanel; }

  // Creates renderer and targets; raises OnRestore, then OnInitialised.
  bool Initialise();
  // Re-creates renderer and targets after a settings change (VSync, Provider):
  // OnLost, re-create, OnRestore. OnInitialised is not raised.
  bool Reset();
  // Releases renderer and targets (OnLost first). Also done by the destructor.
  void Finalise();

  bool Ready() const { return FRenderer != nullptr && FTarget != nullptr; }
  // The provider actually running (an accelerated request may fall back).
  TKitProvider ActiveProvider() const { return FActiveProvider; }
  const std::string& LastError() const { return FLastError; }

  // Headless only: when false, frames still run their whole draw pass, but nothing
  // reaches the pixels (the canvas drops its calls), so a run that paints only the
  // frames it keeps moves exactly as a painted one, many times faster.
  void SetPaints(bool paints) { FPaints = paints || !Headless(); }
  bool Paints() const { return FPaints; }

  // Clears the virtual screen, runs draw, presents. When not ready it sleeps
  // 5 ms and draw does not run. Returns whether a frame was drawn.
  // The clear waits for the frame's first drawing: when that is a picture covering
  // the whole screen opaquely (a level's sky), the clear would change no pixel and is
  // left out.
  bool Render(TKitColor clearColor, const std::function<void()>& draw);
  // For the canvas, inside Render: whether the clear still waits; do it now; leave it out.
  bool ClearPending() const { return FClearPending; }
  void FlushClear();
  void DropClear() { FClearPending = false; }
  // Whether the last frame Render drew was cleared (tests and benches look).
  bool LastFrameCleared() const { return FLastFrameCleared; }

  // Drawn in window pixels over the scaled picture, before it is shown (the loading
  // bar is a plain window panel, not part of the virtual screen). Headless, the window
  // is the virtual screen itself, so it is drawn there.
  std::function<void(SDL_Renderer*)> WindowOverlay;

  // The virtual screen as ARGB8888 pixels, row by row (Width x Height).
  bool ReadScreen(std::vector<std::uint32_t>& pixels);
  // The virtual screen as a PNG file.
  bool SaveScreenshot(const std::string& fileName);

  // Raised after a successful Initialise() only (the engine reloads graphics).
  TKitEvent OnInitialised;
  // Raised after every renderer creation (Initialise and Reset): textures can be made.
  TKitEvent OnRestore;
  // Raised before the renderer goes away: textures must be released.
  TKitEvent OnLost;

  SDL_Renderer* Renderer() const { return FRenderer.get(); }
  SDL_Texture* ScreenTarget() const { return FTarget.get(); }

private:
  bool CreateRenderer();
  void DestroyRenderer();
  bool Fail(const std::string& what);
  void ApplyScaleMode();

  TKitVideoSubsystem FVideo;
  SDL_Window* FWindow = nullptr;
  SDL_Rect FPanel{0, 0, 0, 0};
  TKitSurfacePtr FHeadlessSurface;
  TKitRendererPtr FRenderer;
  TKitTexturePtr FTarget;
  TKitProvider FActiveProvider = TKitProvider::Software;
  bool FPaints = true;
  bool FClearPending = false;
  bool FLastFrameCleared = false;
  TKitColor FClearColor{};
  std::string FLastError;
};
