/*
 * Builds what the kit tests share: scratch folders, byte files, plain surfaces, PNG bytes and a
 * device whose output can be read back. A drawing test calls Frame(), which renders and copies the
 * screen into Pixels, then ScreenPixel(), which reads that copy, and usually compares with a
 * tolerance through ColorNear().
 */
#include "KitTestSupport.h"

#include <SDL_image.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

TTempDir::TTempDir() {
  static std::atomic<int> counter{0};
  // The process id keeps parallel test processes apart, the counter keeps folders within one
  // process apart.
  FPath = std::filesystem::temp_directory_path() /
          ("kit-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(FPath);
  std::filesystem::create_directories(FPath);
}

TTempDir::~TTempDir() {
  // The overload with an error code does not throw on a failed removal; an exception leaving a
  // destructor would end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(FPath, ignored);
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TKitSurfacePtr MakeSurface(int width, int height, TKitColor color) {
  TKitSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  FillSurfaceRect(*surface, SDL_Rect{0, 0, width, height}, color);
  return surface;
}

void FillSurfaceRect(SDL_Surface& surface, const SDL_Rect& rect, TKitColor color) {
  SDL_FillRect(&surface, &rect, SDL_MapRGBA(surface.format, color.R, color.G, color.B, color.A));
}

std::vector<std::uint8_t> EncodePng(SDL_Surface& surface) {
  // IMG_SavePNG writes to a path, so the bytes go through a scratch file that vanishes with dir on
  // return. A failed save gives an empty vector.
  TTempDir dir;
  const std::string file = dir.File("picture.png");
  if (IMG_SavePNG(&surface, file.c_str()) != 0) return {};
  return ReadBytes(file);
}

TKitColor FromArgb(std::uint32_t pixel) {
  // Each cast keeps the low byte after the shift: 0x80FF4020 gives red 255, green 64, blue 32,
  // alpha 128.
  return KitColor(static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                  static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24));
}

void TKitDeviceTest::SetUp() {
  Device.SetWindow(nullptr);
  ASSERT_TRUE(Device.Initialise()) << Device.LastError();
}

void TKitDeviceTest::Frame(TKitColor clear, const std::function<void()>& draw) {
  ASSERT_TRUE(Device.Render(clear, draw));
  ASSERT_TRUE(Device.ReadScreen(Pixels)) << Device.LastError();
}

TKitColor TKitDeviceTest::ScreenPixel(int x, int y) {
  // Rows follow one another, so at width 800 the pixel (10, 2) is entry 1610. Before the first
  // Frame() Pixels is empty and at() throws.
  return FromArgb(Pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(Device.Width) +
                            static_cast<std::size_t>(x)));
}

::testing::AssertionResult ColorNear(TKitColor actual, TKitColor expected, int tolerance) {
  const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  // Alpha is not compared. The channels widen to int, so a difference may be negative before
  // abs().
  if (near(actual.R, expected.R) && near(actual.G, expected.G) && near(actual.B, expected.B))
    return ::testing::AssertionSuccess();
  std::ostringstream text;
  text << "colour (" << int(actual.R) << "," << int(actual.G) << "," << int(actual.B) << ") expected ("
       << int(expected.R) << "," << int(expected.G) << "," << int(expected.B) << ")";
  return ::testing::AssertionFailure() << text.str();
}
