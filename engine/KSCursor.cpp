/*
 * Keeps the pointer position in virtual-screen pixels, draws the picture and the hint there, and
 * converts to window pixels when the system pointer has to move. Update runs the drawing side and
 * passes the hint to DrawHint, which asks HintPlace for its position. PlaceAt and ClipTo drive the
 * system pointer through the Pointer callbacks, with the arithmetic left to PanelPoint and
 * ClipMoves, which touch no state.
 */
#include "KSCursor.h"

#include <algorithm>
#include <cmath>

#include "kit/KitCanvas.h"
#include "kit/KitFonts.h"
#include "kit/KitImages.h"

namespace {

const char* const CursorUpImage = "cursor_up.engine";
const char* const CursorDownImage = "cursor_down.engine";
constexpr int HintFadeStep = 40;

}  // namespace

TKSCursor::TKSCursor(const TKitImages* images) {
  // Without a list or the picture both sizes stay 0, and the hint then gets no sideways shift from
  // the image width.
  const TKitImage* image = images != nullptr ? images->Find(CursorUpImage) : nullptr;
  if (image != nullptr) {
    ImageWidth = image->PatternWidth();
    ImageHeight = image->PatternHeight();
  }
}

void TKSCursor::SetPressed(bool pressed) {
  Pressed = pressed;
  ImageName = pressed ? CursorDownImage : CursorUpImage;
}

// Centres the hint on the pointer and pushes it back from the screen edges. On an 800-wide screen
// without custom cursors, x = 790 and w = 100 reach 840, so the hint starts at 700.
TKitPoint TKSCursor::HintPlace(float x, float y, float w, float h, int screenW, int screenH, bool customCursors,
                               int imageWidth) {
  const float x0 = customCursors ? static_cast<float>(imageWidth / 2) : 0.0f;
  const float lift = customCursors ? 60.0f : 50.0f;
  const float width = static_cast<float>(screenW);
  const float height = static_cast<float>(screenH);
  float hx;
  if (x + x0 + w / 2.0f > width) {
    hx = width - w;
  } else if (x - w / 2.0f < 0.0f) {
    hx = 0.0f;
  } else {
    hx = x + x0 - w / 2.0f;
  }
  // With height 600, lift 50 and h 20, y = 100 gives 130, while y = 590 would pass the bottom and
  // gives 580.
  const float hy = y + lift <= height ? y - h + lift : height - h;
  // Whole pixels keep the text from being drawn at fractional positions.
  return TKitPoint{std::trunc(hx), std::trunc(hy)};
}

void TKSCursor::Update(const TKSCursorFrame& frame) {
  // Without a mouse value the last known position stays in use.
  if (frame.Mouse) {
    X = frame.Mouse->X;
    Y = frame.Mouse->Y;
  }
  if (DrawCursor && frame.Images != nullptr && frame.Canvas != nullptr) {
    if (const TKitImage* image = frame.Images->Find(ImageName)) {
      frame.Canvas->DrawPattern(*image, 0, X, Y, KitColor4(KitWhite), KitEffectNormal);
    }
  }
  if (HintVisible && !frame.Paused) {
    // Steps of 40 reach 255 on the seventh frame, where 240 + 40 is capped; fading out also takes
    // seven.
    HintAlpha = std::min(HintAlpha + HintFadeStep, 255);
  } else {
    HintAlpha = std::max(HintAlpha - HintFadeStep, 0);
  }
  // Runs after the alpha step, so a newly shown hint already appears in this frame. The text must
  // stay set while fading out, since an empty Hint draws nothing.
  DrawHint(frame);
}

void TKSCursor::DrawHint(const TKSCursorFrame& frame) {
  const TKitFont* font = frame.HintFont;
  if (font == nullptr || HintAlpha <= 0 || Hint.empty()) return;
  const TKitPoint at = HintPlace(X, Y, font->TextWidth(Hint), font->TextHeight(Hint), frame.ScreenWidth,
                                 frame.ScreenHeight, frame.CustomCursors, ImageWidth);
  font->Draw(Hint, at.X, at.Y, frame.HintColors.First, frame.HintColors.Second, static_cast<float>(HintAlpha) / 255.0f);
}

// Both device sizes must be non-zero; PlaceAt checks this first. For example, x = 400 of 800 on a
// panel 1200 wide with Left 100 gives 600 + 100 = 700.
TKitPoint TKSCursor::PanelPoint(float x, float y, const TKitRect& panel, int deviceWidth, int deviceHeight) {
  const double px = std::lround(static_cast<double>(x) / deviceWidth * static_cast<double>(panel.Width));
  const double py = std::lround(static_cast<double>(y) / deviceHeight * static_cast<double>(panel.Height));
  return TKitPoint{static_cast<float>(px) + panel.Left, static_cast<float>(py) + panel.Top};
}

void TKSCursor::PlaceAt(float x, float y) {
  // Calling an empty std::function throws, hence the test before each callback.
  if (!Pointer.Area) return;
  const TKSPointerArea area = Pointer.Area();
  if (area.ScreenWidth <= 0 || area.ScreenHeight <= 0) return;
  // Window client coordinates; the window maps them to the screen itself.
  const TKitPoint at = PanelPoint(x, y, area.Panel, area.ScreenWidth, area.ScreenHeight);
  if (Pointer.Warp) Pointer.Warp(static_cast<int>(at.X), static_cast<int>(at.Y));
  if (Pointer.Placed) Pointer.Placed();
}

int TKSCursor::ClipMoves(int px, int py, const TKitRect& rect, TKitPoint (&moves)[4]) {
  const int left = static_cast<int>(rect.Left);
  const int top = static_cast<int>(rect.Top);
  // The far edges are exclusive, so moves back from them land one pixel inside: Left 100 and Width
  // 600 give 700, and px = 750 goes to 699.
  const int right = static_cast<int>(rect.Left + rect.Width);
  const int bottom = static_cast<int>(rect.Top + rect.Height);
  int count = 0;
  auto move = [&](int x, int y) { moves[count++] = TKitPoint{static_cast<float>(x), static_cast<float>(y)}; };
  // Every move starts from the position read once, so a corner is left over two frames.
  if (px < left) move(left, py);
  if (px > right) move(right - 1, py);
  if (py < top) move(px, top);
  if (py > bottom) move(px, bottom - 1);
  return count;
}

void TKSCursor::ClipTo(const TKitRect& rect) {
  if (!Pointer.Position || !Pointer.Warp) return;
  int px = 0;
  int py = 0;
  // With no known position there is nothing to compare, so the pointer is left alone.
  if (!Pointer.Position(px, py)) return;
  TKitPoint moves[4];
  const int count = ClipMoves(px, py, rect, moves);
  for (int i = 0; i < count; ++i) {
    Pointer.Warp(static_cast<int>(moves[i].X), static_cast<int>(moves[i].Y));
  }
}
