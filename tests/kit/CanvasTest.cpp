/*
 * Draws shapes and pictures through a canvas and compares the resulting pixels with colours worked
 * out by hand. The fixture builds three small pictures once its device is set up; its tests draw
 * inside the callback given to Frame and only afterwards read ScreenPixel, Pixels or a saved
 * screenshot. The remaining tests make devices of their own, either never initialised or attached
 * to a hidden window, and look at the virtual 800 x 600 screen or at what the window received.
 * Tolerances are zero where a colour must arrive unchanged and wider where blending or shading
 * rounds it.
 */
#include "KitTestSupport.h"

#include "kit/KitCanvas.h"
#include "kit/KitImages.h"

#include <SDL_image.h>

#include <cmath>
#include <numbers>

namespace {

constexpr TKitColor Red = KitColor(255, 0, 0);
constexpr TKitColor Green = KitColor(0, 255, 0);
constexpr TKitColor Blue = KitColor(0, 0, 255);
constexpr TKitColor Yellow = KitColor(255, 255, 0);
constexpr TKitColor Grey = KitColor(100, 100, 100);

// The base fixture holds Device, so it is constructed before Canvas and Images, which keep to it,
// and destroyed after them.
class TKitCanvasTest : public TKitDeviceTest {
protected:
  void SetUp() override {
    // Must run before the pictures are added: a picture gets its texture on adding only when the
    // device already has a renderer.
    TKitDeviceTest::SetUp();
    Canvas.Smooth = false;  // exact texels for pixel checks
    // Two 16 x 16 patterns side by side: red, then green with a blue left column.
    TKitSurfacePtr strip = MakeSurface(32, 16, Red);
    // Pattern 1 starts at x 16. The blue fill has to follow the green one, because it overwrites
    // the first 4 of these 16 columns.
    FillSurfaceRect(*strip, SDL_Rect{16, 0, 16, 16}, Green);
    FillSurfaceRect(*strip, SDL_Rect{16, 0, 4, 16}, Blue);
    // A yellow top half over a grey bottom half shows turns and flips.
    TKitSurfacePtr halves = MakeSurface(20, 20, Grey);
    FillSurfaceRect(*halves, SDL_Rect{0, 0, 20, 10}, Yellow);
    // Cells of 16 x 16 cut the 32 x 16 strip into two patterns: 0 is red, 1 is green with the blue
    // edge.
    Strip = Images.AddSurface("strip.engine", *strip, 16, 16);
    // A pattern size of 0 x 0 makes the whole picture a single pattern, number 0.
    Halves = Images.AddSurface("halves.engine", *halves, 0, 0);
    TKitSurfacePtr white = MakeSurface(8, 8, KitWhite);
    White = Images.AddSurface("white.engine", *white, 0, 0);
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
    // these pointers without checking them.
    ASSERT_NE(Strip, nullptr);
    ASSERT_NE(Halves, nullptr);
    ASSERT_NE(White, nullptr);
  }

  TKitCanvas Canvas{Device};
  TKitImages Images{Device};
  // Borrowed from Images, which keeps the objects; the fixture does not delete them.
  TKitImage* Strip = nullptr;
  TKitImage* Halves = nullptr;
  TKitImage* White = nullptr;
};

}  // namespace

TEST_F(TKitCanvasTest, ClearColourAndFilledRectangle) {
  Frame(KitColor(10, 20, 30), [&] { Canvas.FillRect({100, 100, 50, 40}, KitColor(200, 60, 0)); });
  EXPECT_TRUE(ColorNear(ScreenPixel(0, 0), KitColor(10, 20, 30), 0));
  EXPECT_TRUE(ColorNear(ScreenPixel(799, 599), KitColor(10, 20, 30), 0));
  EXPECT_TRUE(ColorNear(ScreenPixel(100, 100), KitColor(200, 60, 0), 0));
  // The right and bottom edges are exclusive: 100 + 50 and 100 + 40 make (149, 139) the last
  // filled pixel, while x 150 and y 140 still show the clear colour.
  EXPECT_TRUE(ColorNear(ScreenPixel(149, 139), KitColor(200, 60, 0), 0));
  EXPECT_TRUE(ColorNear(ScreenPixel(150, 120), KitColor(10, 20, 30), 0));
  EXPECT_TRUE(ColorNear(ScreenPixel(120, 140), KitColor(10, 20, 30), 0));
}

TEST_F(TKitCanvasTest, FourColourFillShadesFromCornerToCorner) {
  // The four colours run clockwise from the top left corner: red, green, blue at the bottom right,
  // white at the bottom left.
  Frame(KitBlack, [&] { Canvas.FillRect({0, 0, 100, 100}, TKitColor4{Red, Green, Blue, KitWhite}); });
  // The probes sit a pixel inside the corners, where about 1.5 percent of each neighbouring corner
  // is mixed in. That is roughly 4 of 255 steps along each edge, hence the tolerance of 12.
  EXPECT_TRUE(ColorNear(ScreenPixel(1, 1), Red, 12));
  EXPECT_TRUE(ColorNear(ScreenPixel(98, 1), Green, 12));
  EXPECT_TRUE(ColorNear(ScreenPixel(98, 98), Blue, 12));
  EXPECT_TRUE(ColorNear(ScreenPixel(1, 98), KitWhite, 12));
}

TEST_F(TKitCanvasTest, PatternsAreCutRowByRowAndTintedByVertexColours) {
  Frame(KitBlack, [&] {
    Canvas.DrawPattern(*Strip, 0, 10, 10, KitColor4(KitWhite), KitEffectNormal);
    Canvas.DrawPattern(*Strip, 1, 40, 10, KitColor4(KitWhite), KitEffectNormal);
    // White texels multiplied by the vertex colour give the vertex colour itself, so the tint can
    // be read directly from the screen.
    Canvas.DrawPattern(*White, 0, 70, 10, KitColor4(KitColor(0, 128, 255)), KitEffectNormal);
  });
  EXPECT_TRUE(ColorNear(ScreenPixel(18, 18), Red));
  EXPECT_TRUE(ColorNear(ScreenPixel(50, 18), Green));
  EXPECT_TRUE(ColorNear(ScreenPixel(41, 18), Blue));  // pattern 1's blue left column
  EXPECT_TRUE(ColorNear(ScreenPixel(73, 13), KitColor(0, 128, 255)));
  // Pattern 0 ends at x 25 and pattern 1 begins at x 40; a pixel in this gap shows that drawing
  // one cell does not spill its neighbour.
  EXPECT_TRUE(ColorNear(ScreenPixel(30, 18), KitBlack, 0));
}

TEST_F(TKitCanvasTest, MirrorFlipsThePictureInPlace) {
  Frame(KitBlack, [&] {
    // The two flags mirror left to right and top to bottom. The cell stays at x 10 to 25, so its
    // blue columns move from 10..13 to 22..25.
    Canvas.DrawPattern(*Strip, 1, 10, 10, KitColor4(KitWhite), KitEffectNormal, true, false);
    // The picture covers y 10 to 29. Flipped upside down, grey takes rows 10 to 19 and yellow rows
    // 20 to 29.
    Canvas.DrawPattern(*Halves, 0, 100, 10, KitColor4(KitWhite), KitEffectNormal, false, true);
  });
  EXPECT_TRUE(ColorNear(ScreenPixel(24, 18), Blue));  // the blue column is now on the right
  EXPECT_TRUE(ColorNear(ScreenPixel(11, 18), Green));
  EXPECT_TRUE(ColorNear(ScreenPixel(110, 12), Grey));
  EXPECT_TRUE(ColorNear(ScreenPixel(110, 27), Yellow));
}

TEST_F(TKitCanvasTest, RotatedAndScaledAboutThePivot) {
  // A quarter turn clockwise about the centre: the yellow top half moves to the right.
  // Scaled twice: 40 x 40 around (200, 200).
  Frame(KitBlack, [&] {
    // The pivot is a fraction of the pattern, so 0.5, 0.5 puts its centre at (200, 200). With y
    // pointing down, a positive angle turns clockwise: a point 10 above the centre ends up 10 to
    // its right.
    Canvas.DrawRotated(*Halves, 0, 200, 200, std::numbers::pi_v<float> / 2, 2.0f, 2.0f, 0.5f, 0.5f, false, false,
                       KitColor4(KitWhite), KitEffectNormal);
  });
  EXPECT_TRUE(ColorNear(ScreenPixel(215, 200), Yellow));
  EXPECT_TRUE(ColorNear(ScreenPixel(185, 200), Grey));
  EXPECT_TRUE(ColorNear(ScreenPixel(200, 225), KitBlack, 0));  // outside the 40 x 40 square
  // Lies just inside the top right corner of the square from 180 to 219, so the yellow half has to
  // reach its full extent after the turn.
  EXPECT_TRUE(ColorNear(ScreenPixel(218, 182), Yellow));
}

TEST_F(TKitCanvasTest, PartOfAPatternStretchedOntoARectangle) {
  Frame(KitBlack, [&] {
    // The source rectangle is relative to the pattern, not to the whole picture. Here it picks the
    // blue columns at x 16 to 19 of the strip; counted from the picture's own corner it would be
    // red.
    Canvas.DrawPart(*Strip, 1, {0, 0, 4, 16}, {300, 300, 40, 40}, KitColor4(KitWhite), KitEffectNormal);
  });
  EXPECT_TRUE(ColorNear(ScreenPixel(339, 339), Blue));
  EXPECT_TRUE(ColorNear(ScreenPixel(300, 300), Blue));
  EXPECT_TRUE(ColorNear(ScreenPixel(341, 320), KitBlack, 0));
}

TEST_F(TKitCanvasTest, BlendEffectsMixWithTheScreen) {
  Frame(Grey, [&] {
    // Adding keeps the grey and puts the source on top: 100 + 50 gives 150 in red, and the other
    // channels stay at 100.
    Canvas.FillRect({0, 0, 10, 10}, KitColor(50, 0, 0), KitEffectAdd);
    Canvas.FillRect({20, 0, 10, 10}, KitColor(50, 0, 0), KitEffectGlow);
    // Half of 255 plus half of 100 is 177.5. The normal fill with alpha 128 further down reaches
    // nearly the same value, 177.8, through the colour's own alpha.
    Canvas.FillRect({40, 0, 10, 10}, KitWhite, KitEffectTranslucent);
    Canvas.FillRect({60, 0, 10, 10}, KitColor(200, 200, 200), KitEffectFlatFill);
    Canvas.FillRect({80, 0, 10, 10}, KitColor(255, 255, 255, 128), KitEffectNormal);
    // The opaque tinted picture first replaces the grey, then half of it is added: 100 + 50, 60 +
    // 30 and 20 + 10 give 150, 90, 30.
    Canvas.DrawPattern(*White, 0, 100, 0, KitColor4(KitColor(100, 60, 20)), KitEffectHighlight);
  });
  EXPECT_TRUE(ColorNear(ScreenPixel(5, 5), KitColor(150, 100, 100)));
  EXPECT_TRUE(ColorNear(ScreenPixel(25, 5), KitColor(150, 100, 100)));
  EXPECT_TRUE(ColorNear(ScreenPixel(45, 5), KitColor(178, 178, 178), 3));  // half of white over grey
  EXPECT_TRUE(ColorNear(ScreenPixel(65, 5), KitColor(200, 200, 200)));
  EXPECT_TRUE(ColorNear(ScreenPixel(85, 5), KitColor(178, 178, 178), 3));
  // Highlight: the tinted picture, plus itself at half strength.
  EXPECT_TRUE(ColorNear(ScreenPixel(104, 4), KitColor(150, 90, 30), 3));
}

TEST_F(TKitCanvasTest, OutlinesAndLines) {
  Frame(KitBlack, [&] {
    Canvas.FrameRect({10, 10, 20, 10}, Red);
    Canvas.Line(100, 50, 200, 50, Green, Green);
  });
  EXPECT_TRUE(ColorNear(ScreenPixel(10, 10), Red, 0));
  // The outline lies inside the rectangle: 10 + 20 - 1 and 10 + 10 - 1 make (29, 19) its last
  // corner.
  EXPECT_TRUE(ColorNear(ScreenPixel(29, 19), Red, 0));
  EXPECT_TRUE(ColorNear(ScreenPixel(20, 10), Red, 0));
  EXPECT_TRUE(ColorNear(ScreenPixel(10, 15), Red, 0));
  EXPECT_TRUE(ColorNear(ScreenPixel(20, 15), KitBlack, 0));  // hollow inside
  EXPECT_TRUE(ColorNear(ScreenPixel(150, 50), Green, 0));
  EXPECT_TRUE(ColorNear(ScreenPixel(150, 52), KitBlack, 0));
}

TEST_F(TKitCanvasTest, ScreenshotFileHoldsTheVirtualScreen) {
  Frame(KitColor(0, 0, 90), [&] { Canvas.FillRect({0, 0, 10, 10}, Yellow); });
  TTempDir dir;
  const std::string file = dir.File("shot.png");
  ASSERT_TRUE(Device.SaveScreenshot(file)) << Device.LastError();
  TKitSurfacePtr loaded(IMG_Load(file.c_str()));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 800);
  EXPECT_EQ(loaded->h, 600);
  // The loaded surface may have another pixel layout, so it is converted before its pixels are
  // read as packed ARGB words, 800 to a row.
  TKitSurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  const auto* pixels = static_cast<const std::uint32_t*>(rgba->pixels);
  EXPECT_TRUE(ColorNear(FromArgb(pixels[5 * 800 + 5]), Yellow, 0));
  EXPECT_TRUE(ColorNear(FromArgb(pixels[300 * 800 + 400]), KitColor(0, 0, 90), 0));
}

TEST_F(TKitCanvasTest, ResetKeepsImagesDrawableAndRaisesNoInitialisedEvent) {
  int initialised = 0, restored = 0;
  auto onInit = Device.OnInitialised.Subscribe([&] { ++initialised; });
  auto onRestore = Device.OnRestore.Subscribe([&] { ++restored; });
  Device.VSync = true;
  ASSERT_TRUE(Device.Reset()) << Device.LastError();
  // A reset announces only a restore. Subscribers to OnInitialised must not be called again for
  // it.
  EXPECT_EQ(initialised, 0);
  EXPECT_EQ(restored, 1);
  // The same image object is still valid after the reset and already has a texture again, without
  // being reloaded.
  ASSERT_NE(Strip->Texture(), nullptr);
  Frame(KitBlack, [&] { Canvas.DrawPattern(*Strip, 0, 0, 0, KitColor4(KitWhite), KitEffectNormal); });
  EXPECT_TRUE(ColorNear(ScreenPixel(8, 8), Red));

  // Initialising explicitly raises both events, so the restore count goes from 1 to 2.
  ASSERT_TRUE(Device.Initialise());
  EXPECT_EQ(initialised, 1);
  EXPECT_EQ(restored, 2);
}

TEST(KitDevice, NotReadyDeviceSkipsTheDrawCallback) {
  TKitDevice device;
  bool drawn = false;
  // Without a successful Initialise, Render reports false and never enters the callback, so
  // drawing code need not test for a missing renderer.
  EXPECT_FALSE(device.Render(KitBlack, [&] { drawn = true; }));
  EXPECT_FALSE(drawn);
  std::vector<std::uint32_t> pixels;
  EXPECT_FALSE(device.ReadScreen(pixels));
}

TEST(KitDevice, WindowTargetPresentsIntoThePanelAndFallsBackToSoftware) {
  // SDL counts subsystem initialisations, so the matching quit at the end undoes just this one.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("kit", 0, 0, 1024, 600, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    // The inner scope destroys the device, and the renderer it made for the window, before the
    // window itself goes.
    TKitDevice device;
    device.SetWindow(window);
    // The panel is centred in the wider window: (1024 - 800) / 2 = 112.
    device.SetPanel(SDL_Rect{112, 0, 800, 600});
    device.Provider = TKitProvider::Accelerated;
    ASSERT_TRUE(device.Initialise()) << device.LastError();
    // The dummy video driver has no accelerated renderer.
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "dummy") == 0) {
      EXPECT_EQ(device.ActiveProvider(), TKitProvider::Software);
    }
    TKitCanvas canvas(device);
    ASSERT_TRUE(device.Render(KitColor(1, 2, 3), [&] { canvas.FillRect({0, 0, 4, 4}, Red); }));
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(device.ReadScreen(pixels));
    // ReadScreen returns the virtual screen in rows of 800, without the panel's offset of 112, so
    // the red fill is found at its own coordinates.
    EXPECT_TRUE(ColorNear(FromArgb(pixels[1]), Red, 0));
    EXPECT_TRUE(ColorNear(FromArgb(pixels[800 * 10 + 10]), KitColor(1, 2, 3), 0));
    // Changing Provider takes effect through the Reset that follows.
    device.Provider = TKitProvider::Software;
    ASSERT_TRUE(device.Reset()) << device.LastError();
    EXPECT_EQ(device.ActiveProvider(), TKitProvider::Software);
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// What the window shows after a frame with one red virtual pixel at (10, 10): its
// drawable's pixels, row by row.
std::vector<std::uint32_t> PresentedPixels(const SDL_Rect& panel, int windowWidth, int windowHeight) {
  std::vector<std::uint32_t> shown;
  SDL_Window* window = SDL_CreateWindow("kit", 0, 0, windowWidth, windowHeight, SDL_WINDOW_HIDDEN);
  // An empty result stands for failure here and below; callers compare the size before indexing.
  if (!window) return shown;
  {
    TKitDevice device;
    device.SetWindow(window);
    device.Provider = TKitProvider::Software;
    device.SetPanel(panel);
    if (device.Initialise()) {
      TKitCanvas canvas(device);
      device.Render(KitColor(0, 0, 0), [&] { canvas.FillRect({10, 10, 1, 1}, Red); });
      shown.assign(static_cast<std::size_t>(windowWidth) * windowHeight, 0);
      // A null rectangle reads the whole render target, and the buffer has to be sized first
      // because SDL writes straight into it with 4 bytes per pixel.
      if (SDL_RenderReadPixels(device.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), windowWidth * 4) != 0) {
        shown.clear();
      }
    }
  }
  SDL_DestroyWindow(window);
  return shown;
}

TEST(KitDevice, AWholeMultipleOfTheScreenIsScaledPixelForPixel) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // Twice the size: the red pixel is a crisp 2 x 2 square at (20, 20), nothing around it.
  const int w = 1600, h = 1200;
  const std::vector<std::uint32_t> twice = PresentedPixels(SDL_Rect{0, 0, w, h}, w, h);
  ASSERT_EQ(twice.size(), static_cast<std::size_t>(w) * h);
  // The loop covers the 2 x 2 square plus a ring of one pixel around it, so any smoothing at the
  // edges would show.
  for (int y = 19; y <= 22; ++y) {
    for (int x = 19; x <= 22; ++x) {
      const bool inside = x >= 20 && x <= 21 && y >= 20 && y <= 21;
      EXPECT_TRUE(ColorNear(FromArgb(twice[static_cast<std::size_t>(y) * w + x]), inside ? Red : KitColor(0, 0, 0), 0))
          << x << "," << y;
    }
  }
  // One and a half times: smoothed, so the pixel spreads into its neighbours' shades.
  const int w2 = 1200, h2 = 900;
  const std::vector<std::uint32_t> between = PresentedPixels(SDL_Rect{0, 0, w2, h2}, w2, h2);
  ASSERT_EQ(between.size(), static_cast<std::size_t>(w2) * h2);
  int partly = 0;
  for (int y = 13; y <= 18; ++y) {
    for (int x = 13; x <= 18; ++x) {
      const TKitColor c = FromArgb(between[static_cast<std::size_t>(y) * w2 + x]);
      // At 1.5 times, virtual pixel 10 covers 15.0 to 16.5 and cannot fill whole window pixels.
      // Counting in-between reds proves smoothing without fixing the filter's exact shades.
      if (c.R > 0 && c.R < 255) ++partly;
    }
  }
  EXPECT_GT(partly, 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// Where a drawn picture landed: its bounding box and the centre of its yellow half.
struct TPlacement {
  // The starting values lie outside the screen, so the first lit pixel replaces them. With nothing
  // drawn, MaxX - MinX stays at -10000.
  int MinX = 9999, MaxX = -1, MinY = 9999, MaxY = -1;
  double YellowX = 0, YellowY = 0;
};

TPlacement Placement(const std::vector<std::uint32_t>& pixels) {
  TPlacement p;
  long sumX = 0, sumY = 0, yellow = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const TKitColor c = FromArgb(pixels[static_cast<std::size_t>(y * 800 + x)]);
      // Anything not pure black belongs to the picture, including softened edge pixels; this
      // relies on the frame being cleared to black.
      if (c.R + c.G + c.B == 0) continue;
      p.MinX = std::min(p.MinX, x), p.MaxX = std::max(p.MaxX, x);
      p.MinY = std::min(p.MinY, y), p.MaxY = std::max(p.MaxY, y);
      // The commas keep all three updates under the one condition. The thresholds leave out grey
      // at 100 and edges faded towards black.
      if (c.R > 200 && c.G > 200 && c.B < 60) sumX += x, sumY += y, ++yellow;
    }
  // A picture without yellow pixels keeps the centre at 0, 0 instead of dividing by zero.
  if (yellow > 0) p.YellowX = double(sumX) / double(yellow), p.YellowY = double(sumY) / double(yellow);
  return p;
}

}  // namespace

TEST_F(TKitCanvasTest, OneColourAndFourColourQuadsAgreeOnPlacement) {
  // One colour goes through SDL's copy path, four colours through geometry: the same
  // turn, pivot, negative scale and mirror must land the picture in the same place
  // (the two rasterisers may differ by about a pixel).
  struct TCase {
    float Angle, ScaleX, ScaleY, PivotX, PivotY;
    bool MirrorX, MirrorY;
  };
  const TCase cases[] = {
      {0.6f, 2.0f, 1.5f, 0.5f, 0.5f, false, false},
      {-1.2f, 1.0f, 3.0f, 0.0f, 1.0f, true, false},
      {2.5f, -2.0f, 2.0f, 0.25f, 0.5f, false, true},
  };
  // One corner with alpha 254 makes the four colours unequal and so selects the geometry path,
  // while the look hardly changes.
  const TKitColor almostWhite = KitColor(255, 255, 255, 254);
  for (const TCase& c : cases) {
    std::vector<TPlacement> placements;
    for (const TKitColor4& colors : {KitColor4(KitWhite), TKitColor4{KitWhite, KitWhite, KitWhite, almostWhite}}) {
      Frame(KitBlack, [&] {
        Canvas.DrawRotated(*Halves, 0, 400, 300, c.Angle, c.ScaleX, c.ScaleY, c.PivotX, c.PivotY, c.MirrorX,
                           c.MirrorY, colors, KitEffectNormal);
      });
      // Measured right after the frame, since the next one redraws the screen. The order matters:
      // entry 0 is the copy path, entry 1 geometry.
      placements.push_back(Placement(Pixels));
    }
    const TPlacement& copy = placements[0];
    const TPlacement& geometry = placements[1];
    // Two empty frames would agree with each other perfectly; this makes sure that something was
    // drawn.
    EXPECT_GT(copy.MaxX - copy.MinX, 20) << c.Angle;
    EXPECT_NEAR(copy.MinX, geometry.MinX, 2) << c.Angle;
    EXPECT_NEAR(copy.MaxX, geometry.MaxX, 2) << c.Angle;
    EXPECT_NEAR(copy.MinY, geometry.MinY, 2) << c.Angle;
    EXPECT_NEAR(copy.MaxY, geometry.MaxY, 2) << c.Angle;
    // The bounding box alone would miss a picture flipped within it, so the yellow half's centre
    // has to match too.
    EXPECT_NEAR(copy.YellowX, geometry.YellowX, 1.5) << c.Angle;
    EXPECT_NEAR(copy.YellowY, geometry.YellowY, 1.5) << c.Angle;
  }
}
