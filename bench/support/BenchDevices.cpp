/*
 * Runs a suite on a software device, then tries SDL video, a hidden window and an accelerated
 * device for a second run. Each device lives in its own block, so the software one is gone before
 * video starts and the accelerated one before its window is destroyed. A failure in the
 * accelerated part is printed and leaves the exit code 0.
 */
#include "BenchDevices.h"

#include <SDL.h>

#include <cstdio>

namespace {

void RunAccelerated(const TBenchSuite& suite) {
  SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600,
                                        SDL_WINDOW_HIDDEN);
  if (!window) {
    std::printf("accelerated: no window on video driver %s (%s)\n", SDL_GetCurrentVideoDriver(), SDL_GetError());
    return;
  }
  {
    TKitDevice accelerated;
    accelerated.SetWindow(window);
    accelerated.Provider = TKitProvider::Accelerated;
    // Initialise succeeding is not enough: the active provider is compared too, so another
    // renderer's figures are never labelled accelerated.
    if (!accelerated.Initialise() || accelerated.ActiveProvider() != TKitProvider::Accelerated) {
      std::printf("accelerated: no accelerated renderer on video driver %s\n", SDL_GetCurrentVideoDriver());
    } else {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(accelerated.Renderer(), &info);
      std::printf("accelerated renderer: %s\n", info.name);
      std::fflush(stdout);
      suite("accelerated", accelerated);
    }
  }
  SDL_DestroyWindow(window);
}

}  // namespace

int RunOnBenchDevices(const TBenchSuite& suite) {
  {
    TKitDevice software;  // no window: software renderer on an in-memory surface
    if (!software.Initialise()) {
      std::printf("software renderer: cannot start (%s)\n", software.LastError().c_str());
      return 1;
    }
    suite("software", software);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::printf("accelerated: no video device (%s)\n", SDL_GetError());
    return 0;
  }
  RunAccelerated(suite);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}
