// Helpers of the kit tests: temporary folders, generated pictures, a headless device.
#pragma once

#include "kit/KitDevice.h"
#include "kit/KitSdl.h"
#include "kit/KitTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TTempDir {
public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::filesystem::path& Path() const { return FPath; }
  std::string File(const std::string& name) const { return (FPath / name).string(); }

private:
  std::filesystem::path FPath;
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// An RGBA32 surface filled with one colour.
TKitSurfacePtr MakeSurface(int width, int height, TKitColor color);
void FillSurfaceRect(SDL_Surface& surface, const SDL_Rect& rect, TKitColor color);
// PNG bytes of a surface.
std::vector<std::uint8_t> EncodePng(SDL_Surface& surface);

// Red, green, blue, alpha of an ARGB8888 pixel.
TKitColor FromArgb(std::uint32_t pixel);

// A headless 800 x 600 device, initialised, for drawing tests.
class TKitDeviceTest : public ::testing::Test {
protected:
  void SetUp() override;
  // Pixel of the virtual screen after the last Render().
  TKitColor ScreenPixel(int x, int y);
  // Renders one frame cleared to clear with draw inside.
  void Frame(TKitColor clear, const std::function<void()>& draw);

  TKitDevice Device;
  std::vector<std::uint32_t> Pixels;
};

// Channels equal within tolerance (filtering and rounding differ by a step or two).
::testing::AssertionResult ColorNear(TKitColor actual, TKitColor expected, int tolerance = 2);
