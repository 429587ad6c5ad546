// The picture scaled into a window of any size and pixel density: where it sits, which
// virtual pixel a pointer is on, the first size of a window and the remembered place.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "KSWindowFit.h"

namespace {

constexpr TKSSize kVirtual{800, 600};

struct TFitCase {
  TKSSize Client;
  TKSPanel Expected;
};

TEST(WindowFit, PanelKeepsTheShapeWithBarsWhereItDoesNotFit) {
  const TFitCase cases[] = {
      {{800, 600}, {0, 0, 800, 600}},
      {{1600, 1200}, {0, 0, 1600, 1200}},
      {{1920, 1080}, {240, 0, 1440, 1080}},  // bars left and right
      {{1366, 768}, {171, 0, 1024, 768}},
      {{1000, 1000}, {0, 125, 1000, 750}},   // bars above and below
      {{801, 600}, {0, 0, 800, 600}},        // one spare column stays a bar
      {{400, 300}, {0, 0, 400, 300}},
      {{3000, 600}, {1100, 0, 800, 600}},
  };
  for (const TFitCase& c : cases) {
    const TKSPanel p = FitPanel(c.Client, kVirtual);
    const std::string label = std::to_string(c.Client.Width) + "x" + std::to_string(c.Client.Height);
    EXPECT_EQ(p.Left, c.Expected.Left) << label;
    EXPECT_EQ(p.Top, c.Expected.Top) << label;
    EXPECT_EQ(p.Width, c.Expected.Width) << label;
    EXPECT_EQ(p.Height, c.Expected.Height) << label;
  }
}

TEST(WindowFit, PanelStaysInsideAndWithinAPixelOfTheShapeAtAnySize) {
  for (int w = 200; w <= 2600; w += 37) {
    for (int h = 150; h <= 1700; h += 29) {
      const TKSPanel p = FitPanel({w, h}, kVirtual);
      ASSERT_GE(p.Left, 0);
      ASSERT_GE(p.Top, 0);
      ASSERT_LE(p.Left + p.Width, w);
      ASSERT_LE(p.Top + p.Height, h);
      // One side touches the window; the other is the shape's, to the pixel.
      ASSERT_TRUE(p.Width == w || p.Height == h) << w << "x" << h;
      ASSERT_LT(std::abs(p.Width * 3.0 - p.Height * 4.0), 4.0) << w << "x" << h;
      // Bars are shared equally between the two sides.
      ASSERT_LE(std::abs((w - p.Left - p.Width) - p.Left), 1);
      ASSERT_LE(std::abs((h - p.Top - p.Height) - p.Top), 1);
    }
  }
}

// A window of some size in points, on a display with some number of pixels per point.
struct TScreenCase {
  TKSSize Window;
  double Density;
};

const TScreenCase kScreens[] = {
    {{800, 600}, 1.0},  {{1024, 768}, 1.0},  {{1280, 720}, 1.0},  {{1100, 900}, 1.0}, {{640, 480}, 1.0},
    {{800, 600}, 1.5},  {{1024, 768}, 1.5},  {{1280, 720}, 1.5},  {{1100, 900}, 1.5}, {{533, 400}, 1.5},
    {{800, 600}, 2.0},  {{1024, 768}, 2.0},  {{1280, 720}, 2.0},  {{1100, 900}, 2.0}, {{400, 300}, 2.0},
    {{1920, 1080}, 1.25}, {{1707, 960}, 1.75},
};

// The virtual pixel the pointer at window point x is on, the way the game maps it.
int VirtualAt(int point, int window, int drawable, int panelLeft, int panelSize, int virtualSize) {
  return PanelToVirtual(PointToPixel(point, window, drawable) - panelLeft, panelSize, virtualSize);
}

// Whether the centre of window point x falls on a drawable pixel whose own centre lies
// inside the button's picture, the scaled span [first, last + 1) of virtual pixels.
bool PointShowsButton(int point, double density, int panelLeft, int panelSize, int virtualSize, int first, int last) {
  const int pixel = static_cast<int>(std::floor((point + 0.5) * density));
  const double scale = static_cast<double>(panelSize) / virtualSize;
  const double centre = pixel + 0.5;
  return centre >= panelLeft + first * scale && centre < panelLeft + (last + 1) * scale;
}

// A button of the options screen: virtual pixels [first, last] on each axis.
struct TButtonSpan {
  int First;
  int Last;
};

TEST(WindowFit, APointerOnAButtonsEdgeIsOnTheButtonAtEveryScaleAndDensity) {
  const TButtonSpan across{300, 419};
  const TButtonSpan down{250, 281};
  for (const TScreenCase& s : kScreens) {
    const TKSSize drawable{static_cast<int>(std::lround(s.Window.Width * s.Density)),
                           static_cast<int>(std::lround(s.Window.Height * s.Density))};
    const TKSPanel panel = FitPanel(drawable, kVirtual);
    const std::string label = std::to_string(s.Window.Width) + "x" + std::to_string(s.Window.Height) + " at " +
                              std::to_string(s.Density);
    const auto check = [&](const TButtonSpan& span, int window, int drawableSize, int left, int size, int virt) {
      std::optional<int> firstOn;
      std::optional<int> lastOn;
      for (int x = 0; x < window; ++x) {
        if (!PointShowsButton(x, static_cast<double>(drawableSize) / window, left, size, virt, span.First, span.Last)) {
          continue;
        }
        if (!firstOn) firstOn = x;
        lastOn = x;
      }
      ASSERT_TRUE(firstOn.has_value()) << label;
      // The first and last points showing the button are on it; their neighbours are not.
      // (Where a point spans several virtual pixels it need not hit the edge pixel itself.)
      const auto on = [&](int x) {
        const int v = VirtualAt(x, window, drawableSize, left, size, virt);
        return v >= span.First && v <= span.Last;
      };
      EXPECT_TRUE(on(*firstOn)) << label << " point " << *firstOn;
      EXPECT_TRUE(on(*lastOn)) << label << " point " << *lastOn;
      EXPECT_LT(VirtualAt(*firstOn - 1, window, drawableSize, left, size, virt), span.First) << label;
      EXPECT_GT(VirtualAt(*lastOn + 1, window, drawableSize, left, size, virt), span.Last) << label;
      // A virtual pixel at least a point wide: the edge pixels themselves are reachable.
      if (size >= virt * drawableSize / window) {
        EXPECT_EQ(VirtualAt(*firstOn, window, drawableSize, left, size, virt), span.First) << label;
        EXPECT_EQ(VirtualAt(*lastOn, window, drawableSize, left, size, virt), span.Last) << label;
      }
    };
    check(across, s.Window.Width, drawable.Width, panel.Left, panel.Width, kVirtual.Width);
    check(down, s.Window.Height, drawable.Height, panel.Top, panel.Height, kVirtual.Height);
  }
}

TEST(WindowFit, MappingAtTheNamedDensitiesByHand) {
  // 1.5 pixels a point, the picture 1.5 times its size: the button's left edge (virtual
  // 300) is drawn from pixel 450 on, under point 300; point 299 is beside it.
  EXPECT_EQ(VirtualAt(300, 800, 1200, 0, 1200, 800), 300);
  EXPECT_EQ(VirtualAt(299, 800, 1200, 0, 1200, 800), 299);
  // Two pixels a point, the picture twice its size: every point is one virtual pixel.
  for (int x : {0, 1, 299, 300, 799}) EXPECT_EQ(VirtualAt(x, 800, 1600, 0, 1600, 800), x);
  // One pixel a point in a 1920 x 1080 window: the bar is not the picture.
  EXPECT_LT(VirtualAt(239, 1920, 1920, 240, 1440, 800), 0);
  EXPECT_EQ(VirtualAt(240, 1920, 1920, 240, 1440, 800), 0);
  EXPECT_EQ(VirtualAt(1679, 1920, 1920, 240, 1440, 800), 799);
  EXPECT_EQ(VirtualAt(1680, 1920, 1920, 240, 1440, 800), 800);
}

TEST(WindowFit, AScriptedPointerComesBackToTheSameVirtualPixel) {
  for (int panelWidth : {800, 1000, 1200, 1440, 1600, 2400, 3111}) {
    for (int v = 0; v < kVirtual.Width; ++v) {
      const int pixel = VirtualToPanel(v, panelWidth, kVirtual.Width);
      ASSERT_EQ(PanelToVirtual(pixel, panelWidth, kVirtual.Width), v) << panelWidth;
    }
  }
  // Pointer moves go through window points: reading the pointer back gives a pixel of
  // the same point, so within one point's pixels of where it was put.
  for (const TScreenCase& s : kScreens) {
    const int drawable = static_cast<int>(std::lround(s.Window.Width * s.Density));
    const TKSPanel panel = FitPanel({drawable, drawable}, kVirtual);
    for (int v = 0; v < kVirtual.Width; v += 7) {
      const int pixel = panel.Left + VirtualToPanel(v, panel.Width, kVirtual.Width);
      const int point = PixelToPoint(pixel, s.Window.Width, drawable);
      const int back = PointToPixel(point, s.Window.Width, drawable);
      ASSERT_LE(std::abs(back - pixel), static_cast<int>(std::ceil(s.Density))) << s.Window.Width;
    }
  }
}

struct TFirstCase {
  TKSSize Usable;
  TKSSize Expected;
};

TEST(WindowFit, FirstWindowIsTheLargestWholeMultipleThatFitsTheDesktop) {
  const TFirstCase cases[] = {
      {{1920, 1040}, {800, 600}},    // 1.5 times would fill more than the desktop's share
      {{2560, 1400}, {800, 600}},
      {{3840, 2100}, {1600, 1200}},  // a 4K desktop: twice, still sharp
      {{7680, 4280}, {4000, 3000}},
      {{1024, 600}, {800, 600}},     // once always, when once fits at all
      {{1024, 552}, {736, 552}},     // a desktop lower than the picture: the picture's shape that fits
      {{300, 200}, {400, 300}},      // never below the smallest usable window
  };
  for (const TFirstCase& c : cases) {
    const TKSSize size = FirstWindowSize(c.Usable, kVirtual);
    EXPECT_EQ(size.Width, c.Expected.Width) << c.Usable.Width << "x" << c.Usable.Height;
    EXPECT_EQ(size.Height, c.Expected.Height) << c.Usable.Width << "x" << c.Usable.Height;
  }
}

struct TPlaceCase {
  const char* Label;
  TKSWindowPlace Saved;
  std::optional<TKSWindowPlace> Expected;
};

TEST(WindowFit, ARememberedPlaceIsKeptMovedOrRefusedForTheDisplaysNow) {
  // A 1920 x 1050 primary display and a 1280 x 1024 one to its left.
  const std::vector<TKSArea> displays = {{0, 30, 1920, 1050}, {-1280, 0, 1280, 1024}};
  const TPlaceCase cases[] = {
      {"on the primary", {100, 100, 1200, 900, false}, TKSWindowPlace{100, 100, 1200, 900, false}},
      {"maximised stays so", {100, 100, 1200, 900, true}, TKSWindowPlace{100, 100, 1200, 900, true}},
      {"on the second display", {-1200, 50, 1000, 750, false}, TKSWindowPlace{-1200, 50, 1000, 750, false}},
      {"half off the right edge", {1500, 200, 800, 600, false}, TKSWindowPlace{1120, 200, 800, 600, false}},
      {"above the usable area", {100, 0, 800, 600, false}, TKSWindowPlace{100, 30, 800, 600, false}},
      {"on a display now gone", {4000, 100, 800, 600, false}, TKSWindowPlace{560, 255, 800, 600, false}},
      {"larger than its display", {-1280, 0, 1600, 1200, false}, TKSWindowPlace{-1280, 0, 1280, 1024, false}},
      {"nothing saved", {0, 0, 0, 0, false}, std::nullopt},
      {"too small", {10, 10, 120, 90, false}, std::nullopt},
      {"negative size", {10, 10, -800, 600, false}, std::nullopt},
      {"absurd size", {0, 0, 2000000, 1500000, false}, std::nullopt},
  };
  for (const TPlaceCase& c : cases) {
    EXPECT_EQ(UsablePlace(c.Saved, displays), c.Expected) << c.Label;
  }
  EXPECT_EQ(UsablePlace({0, 0, 800, 600, false}, {}), std::nullopt) << "no display";
}

}  // namespace
