#pragma once
// Window geometry arithmetic: where the virtual screen sits in a window of any size, how
// a pointer position in window points becomes a virtual-screen pixel (through the
// drawable's own pixel density), the first size of a window and whether a remembered
// place still suits the displays. Pure functions, no SDL calls.
#include <optional>
#include <vector>

// Rectangle of the window's drawable that shows the virtual screen, in drawable pixels.
struct TKSPanel {
  int Left = 0;
  int Top = 0;
  int Width = 800;
  int Height = 600;
};

struct TKSSize {
  int Width = 0;
  int Height = 0;
};

struct TKSArea {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// Where and how large the window was as a window (not full screen), in window points.
// Width or Height 0: nothing is known (a first start).
struct TKSWindowPlace {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Maximized = false;

  bool Known() const { return Width > 0 && Height > 0; }
  bool operator==(const TKSWindowPlace&) const = default;
};

// The smallest window the picture is still usable in; the largest a saved size may claim.
inline constexpr TKSSize kMinimumWindowSize{400, 300};
inline constexpr int kLargestWindowSide = 16384;
// A first window takes at most this share of the usable desktop on each axis.
inline constexpr double kFirstWindowShare = 0.8;

// The largest rectangle of the virtual screen's shape inside the client area, centred:
// bars left and right, or above and below, where the shapes differ.
TKSPanel FitPanel(TKSSize client, TKSSize virtualScreen);

// The drawable pixel under the centre of a window point (window and drawable sizes
// differ on HiDPI displays). Points outside the window give pixels outside.
int PointToPixel(int point, int windowSize, int drawableSize);
// The window point whose centre lies on that drawable pixel (for moving the pointer).
int PixelToPoint(int pixel, int windowSize, int drawableSize);

// The virtual pixel the panel shows at a panel pixel (nearest-pixel sampling at its centre).
int PanelToVirtual(int pixel, int panelSize, int virtualSize);
// A panel pixel that shows the virtual pixel: the one nearest the middle of its area.
int VirtualToPanel(int virtualPixel, int panelSize, int virtualSize);

// A first window: the largest whole multiple of the virtual screen within kFirstWindowShare
// of the usable desktop, at least one; when even one does not fit, the largest size of the
// virtual screen's shape that fits the usable desktop (never below kMinimumWindowSize).
TKSSize FirstWindowSize(TKSSize usable, TKSSize virtualScreen);

// A remembered place made safe for the displays attached now (their usable areas, the
// primary first): nullopt when its size is implausible or no display is given. A place on
// no display moves to the middle of the primary one; a place partly off its display moves
// and shrinks so the whole window is on it.
std::optional<TKSWindowPlace> UsablePlace(const TKSWindowPlace& saved, const std::vector<TKSArea>& displays);
