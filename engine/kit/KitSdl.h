// RAII ownership of SDL objects used across the kit.
#pragma once

#include <SDL.h>

#include <memory>

// unique_ptr skips the deleter when it holds null, so an empty handle makes no SDL call.
// SDL_DestroyRenderer also frees the renderer's textures, so a TKitTexturePtr has to be reset
// before the renderer it came from.
struct TKitSdlDeleter {
  void operator()(SDL_Surface* surface) const noexcept { SDL_FreeSurface(surface); }
  void operator()(SDL_Texture* texture) const noexcept { SDL_DestroyTexture(texture); }
  void operator()(SDL_Renderer* renderer) const noexcept { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_RWops* stream) const noexcept { SDL_RWclose(stream); }
};

using TKitSurfacePtr = std::unique_ptr<SDL_Surface, TKitSdlDeleter>;
using TKitTexturePtr = std::unique_ptr<SDL_Texture, TKitSdlDeleter>;
using TKitRendererPtr = std::unique_ptr<SDL_Renderer, TKitSdlDeleter>;
using TKitRWopsPtr = std::unique_ptr<SDL_RWops, TKitSdlDeleter>;

// Keeps the SDL video subsystem initialised while alive (SDL counts the calls).
class TKitVideoSubsystem {
public:
  TKitVideoSubsystem() : FOk(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
  ~TKitVideoSubsystem() {
    // Quits only after a successful init: an extra quit would take away a count held by another
    // user of the subsystem.
    if (FOk) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  TKitVideoSubsystem(const TKitVideoSubsystem&) = delete;
  TKitVideoSubsystem& operator=(const TKitVideoSubsystem&) = delete;
  bool Ok() const { return FOk; }

private:
  bool FOk;
};
