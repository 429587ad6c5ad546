#pragma once
// The game cursor: draws the mouse pointer's picture and a fading hint text inside the
// game picture, and moves or confines the system pointer. It reads nothing itself: its
// owner hands it each frame's values and the window's pointer operations.
#include <functional>
#include <optional>
#include <string>

#include "gui/KSGuiStyle.h"
#include "kit/KitTypes.h"

class TKitCanvas;
class TKitFont;
class TKitImages;

// What the cursor draws with in one frame.
struct TKSCursorFrame {
  std::optional<TKitPoint> Mouse;    // the mouse in virtual-screen pixels, when known
  bool Paused = false;               // a paused game fades the hint out
  bool CustomCursors = false;        // the game's own pointer picture: the hint moves aside
  TKitCanvas* Canvas = nullptr;
  const TKitImages* Images = nullptr;
  const TKitFont* HintFont = nullptr;
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  TKSColorPair HintColors;
};

// The picture's panel in window pixels and the virtual screen it shows.
struct TKSPointerArea {
  TKitRect Panel;
  int ScreenWidth = 0;
  int ScreenHeight = 0;
};

// The window's pointer, as the cursor may use it; an empty operation does nothing.
struct TKSPointerPort {
  std::function<TKSPointerArea()> Area;
  std::function<bool(int& windowX, int& windowY)> Position;
  std::function<void(int windowX, int windowY)> Warp;
  // Told after PlaceAt moved the pointer.
  std::function<void()> Placed;
};

class TKSCursor {
 public:
  // images: where the cursor's picture is looked up for its size (may be null).
  explicit TKSCursor(const TKitImages* images = nullptr);

  // Once per frame: copies the mouse position, draws the cursor and the hint.
  void Update(const TKSCursorFrame& frame);
  TKitPoint GetPosition() const { return TKitPoint{X, Y}; }
  void SetPressed(bool pressed);
  // Moves the system pointer to the virtual-screen point (x, y).
  void PlaceAt(float x, float y);
  // Keeps the system pointer inside rect (window pixels): one side a call.
  void ClipTo(const TKitRect& rect);

  // The window point PlaceAt moves the pointer to: the virtual point scaled onto the panel.
  static TKitPoint PanelPoint(float x, float y, const TKitRect& panel, int deviceWidth, int deviceHeight);
  // The pointer moves ClipTo makes from pointer position (px, py); each starts from that
  // position. Returns how many of moves[] were filled (0..4).
  static int ClipMoves(int px, int py, const TKitRect& rect, TKitPoint (&moves)[4]);
  // Where the hint goes for text of size (w, h) on a screen of (screenW, screenH).
  static TKitPoint HintPlace(float x, float y, float w, float h, int screenW, int screenH, bool customCursors,
                             int imageWidth);

  TKSPointerPort Pointer;
  int HintAlpha = 0;
  int ImageHeight = 0;
  int ImageWidth = 0;
  std::string ImageName = "cursor_up.engine";
  bool Pressed = false;
  float X = 0.0f;
  float Y = 0.0f;
  bool DrawCursor = true;
  bool HintVisible = false;
  std::string Hint;

 private:
  void DrawHint(const TKSCursorFrame& frame);
};
