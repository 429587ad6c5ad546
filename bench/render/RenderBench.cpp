// Frames per second of the kit's canvas drawing N scaled, tinted sprites a frame,
// turning and then upright, with the software renderer (headless) and, where one can
// be made, the accelerated renderer in a hidden window.
#include "BenchDevices.h"
#include "kit/KitCanvas.h"
#include "kit/KitDevice.h"
#include "kit/KitImages.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Spin is added to Angle once per drawn frame and lies between -0.1 and 0.1; the other fields stay
// fixed during a measurement.
struct TSpriteState {
  float X, Y, Angle, Spin, Scale;
  TKitColor Color;
};

// A 32 x 32 soft disc like the game's particles.
TKitImage* MakeParticle(TKitImages& images) {
  TKitSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32));
  auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // 15.5 is the middle of the indices 0 to 31, so the disc is symmetric. At (15, 15) d is
      // about 0.044 and alpha is 244; in the corners d is about 1.37 and the max holds alpha at 0.
      const float d = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f) / 16.0f;
      const auto alpha = static_cast<Uint8>(std::lround(255.0f * std::max(0.0f, 1.0f - d)));
      // pitch counts bytes and may include row padding, so a row is pitch / 4 pixels apart from
      // the next, not 32.
      pixels[y * surface->pitch / 4 + x] = SDL_MapRGBA(surface->format, 255, 255, 255, alpha);
    }
  return images.AddSurface("bench.particle", *surface, 0, 0);
}

double MeasureFps(TKitDevice& device, int count, bool rotated, double seconds) {
  TKitCanvas canvas(device);
  TKitImages images(device);
  TKitImage* image = MakeParticle(images);
  if (!image) return 0.0;
  // The fixed seed gives the turning and the upright run of one count the same starting sprites,
  // so their figures can be compared.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<TSpriteState> sprites(static_cast<std::size_t>(count));
  for (auto& s : sprites)
    s = {unit(random) * 800.0f, unit(random) * 600.0f, unit(random) * 6.28f, (unit(random) - 0.5f) * 0.2f,
         0.5f + unit(random) * 1.5f,
         KitColor(static_cast<std::uint8_t>(128 + unit(random) * 127), static_cast<std::uint8_t>(128 + unit(random) * 127),
                  static_cast<std::uint8_t>(128 + unit(random) * 127), 200)};
  const auto draw = [&] {
    for (auto& s : sprites) {
      // The angle advances in upright runs too, so the two modes differ only in the angle handed
      // to DrawRotated.
      s.Angle += s.Spin;
      canvas.DrawRotated(*image, 0, s.X, s.Y, rotated ? s.Angle : 0.0f, s.Scale, s.Scale, 0.5f, 0.5f, false, false, KitColor4(s.Color),
                         KitEffectNormal);
    }
  };
  device.Render(KitBlack, draw);  // warm-up
  std::vector<std::uint32_t> sync;
  const auto start = std::chrono::steady_clock::now();
  int frames = 0;
  double elapsed = 0.0;
  do {
    device.Render(KitBlack, draw);
    ++frames;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } while (elapsed < seconds);
  // Reading the screen waits for the renderer to finish what was queued.
  device.ReadScreen(sync);
  // The clock is read again so that the wait counts: 120 frames in 2.0 s plus a 0.4 s wait give 50
  // frames/s, not 60.
  elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return frames / elapsed;
}

// Six measurements, so the default of 2 s takes a little over 12 s per device.
void RunSuite(const char* label, TKitDevice& device, double seconds) {
  for (bool rotated : {true, false})
    for (int count : {500, 2000, 8000})
      std::printf("%-12s %-8s N=%5d  %8.1f frames/s\n", label, rotated ? "rotated" : "upright", count,
                  MeasureFps(device, count, rotated, seconds));
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 2.0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      // atof returns 0 for text that is no number, so such a value, like a negative one, becomes
      // 0.1 s.
      seconds = std::max(0.1, std::atof(argv[++i]));
    } else {
      std::printf("Usage: render_bench [--seconds S]   (S per measurement, default 2)\n");
      return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
    }
  }

  return RunOnBenchDevices([seconds](const char* label, TKitDevice& device) { RunSuite(label, device, seconds); });
}
