/*
 * Fits a picture of fixed shape into a client area of any size and converts single coordinates
 * between two grids laid over the same span. The four conversion functions differ only in the
 * order they hand their sizes to CellUnder, so both directions round alike. FirstWindowSize falls
 * back on FitPanel when no whole multiple fits, and UsablePlace uses OverlapArea to choose a
 * display before it shrinks and clamps the window. No state is kept between calls.
 */
#include "KSWindowFit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPixelCentre = 0.5;

long long OverlapArea(const TKSArea& a, const TKSArea& b) {
  const long long w = std::min<long long>(a.Left + a.Width, b.Left + b.Width) - std::max(a.Left, b.Left);
  const long long h = std::min<long long>(a.Top + a.Height, b.Top + b.Height) - std::max(a.Top, b.Top);
  // Both signs are tested before multiplying, because two negative gaps would give a positive
  // area.
  return w > 0 && h > 0 ? w * h : 0;
}

// Maps the centre of a cell of one grid onto the grid of another size over the same span.
int CellUnder(int cell, int fromSize, int toSize) {
  if (fromSize <= 0 || toSize <= 0) return cell;
  // Cell 3 of 800 onto 1600 gives 3.5 * 2 = 7, and cell 7 back gives 3.75, so 3 again. Floor keeps
  // outside points outside: cell -1 of 1600 onto 800 gives -0.25, which a plain cast would turn
  // into 0.
  return static_cast<int>(std::floor((cell + kPixelCentre) * toSize / fromSize));
}

}  // namespace

TKSPanel FitPanel(TKSSize client, TKSSize virtualScreen) {
  if (client.Width <= 0 || client.Height <= 0 || virtualScreen.Width <= 0 || virtualScreen.Height <= 0) {
    return TKSPanel{0, 0, std::max(client.Width, 0), std::max(client.Height, 0)};
  }
  TKSPanel panel;
  const long long wideness = static_cast<long long>(client.Width) * virtualScreen.Height;
  const long long tallness = static_cast<long long>(client.Height) * virtualScreen.Width;
  // Cross products compare the two shapes without division. A 1000x600 client with an 800x600
  // screen gives 600000 against 480000, so the height is the limit, the width is 480000 / 600 =
  // 800 and Left becomes 100.
  if (wideness <= tallness) {
    panel.Width = client.Width;
    panel.Height = static_cast<int>(wideness / virtualScreen.Width);
  } else {
    panel.Height = client.Height;
    panel.Width = static_cast<int>(tallness / virtualScreen.Height);
  }
  panel.Left = (client.Width - panel.Width) / 2;
  panel.Top = (client.Height - panel.Height) / 2;
  return panel;
}

int PointToPixel(int point, int windowSize, int drawableSize) { return CellUnder(point, windowSize, drawableSize); }

int PixelToPoint(int pixel, int windowSize, int drawableSize) { return CellUnder(pixel, drawableSize, windowSize); }

int PanelToVirtual(int pixel, int panelSize, int virtualSize) { return CellUnder(pixel, panelSize, virtualSize); }

int VirtualToPanel(int virtualPixel, int panelSize, int virtualSize) {
  return CellUnder(virtualPixel, virtualSize, panelSize);
}

TKSSize FirstWindowSize(TKSSize usable, TKSSize virtualScreen) {
  if (virtualScreen.Width <= 0 || virtualScreen.Height <= 0) return kMinimumWindowSize;
  const int across = static_cast<int>(kFirstWindowShare * usable.Width / virtualScreen.Width);
  const int down = static_cast<int>(kFirstWindowShare * usable.Height / virtualScreen.Height);
  const int multiple = std::min(across, down);
  const bool oneFits = usable.Width >= virtualScreen.Width && usable.Height >= virtualScreen.Height;
  // With 900x650 usable and an 800x600 screen the share allows 0.9 of a multiple, cut to 0, yet
  // one whole screen fits and is used.
  if (multiple >= 1 || oneFits) {
    const int m = std::max(multiple, 1);
    return TKSSize{virtualScreen.Width * m, virtualScreen.Height * m};
  }
  const TKSPanel fit = FitPanel(usable, virtualScreen);
  return TKSSize{std::max(fit.Width, kMinimumWindowSize.Width), std::max(fit.Height, kMinimumWindowSize.Height)};
}

std::optional<TKSWindowPlace> UsablePlace(const TKSWindowPlace& saved, const std::vector<TKSArea>& displays) {
  const auto plausible = [](int side, int least) { return side >= least && side <= kLargestWindowSide; };
  if (displays.empty() || !plausible(saved.Width, kMinimumWindowSize.Width) ||
      !plausible(saved.Height, kMinimumWindowSize.Height)) {
    return std::nullopt;
  }
  const TKSArea window{saved.Left, saved.Top, saved.Width, saved.Height};
  const TKSArea* home = &displays.front();
  long long best = 0;
  for (const TKSArea& display : displays) {
    const long long overlap = OverlapArea(window, display);
    // The strict comparison keeps the earlier display on a tie, and the first one when nothing
    // overlaps.
    if (overlap > best) {
      best = overlap;
      home = &display;
    }
  }
  TKSWindowPlace place = saved;
  // Shrinking comes first so that the upper bounds given to std::clamp below cannot fall under the
  // lower ones.
  place.Width = std::min(saved.Width, home->Width);
  place.Height = std::min(saved.Height, home->Height);
  if (best == 0) {
    place.Left = home->Left + (home->Width - place.Width) / 2;
    place.Top = home->Top + (home->Height - place.Height) / 2;
  } else {
    place.Left = std::clamp(saved.Left, home->Left, home->Left + home->Width - place.Width);
    place.Top = std::clamp(saved.Top, home->Top, home->Top + home->Height - place.Height);
  }
  return place;
}
