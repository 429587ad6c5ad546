#include "KSCursor.h"

#include <algorithm>
#include <cmath>

#include "KSEngine.h"
#include "KSUnit1.h"
#include "game/KSProfiles.h"
#include "gui/KSBasicGUI.h"
#include "kit/KitCanvas.h"
#include "kit/KitDevice.h"
#include "kit/KitFonts.h"
#include "kit/KitImages.h"
#include "kit/Sprites.h"

namespace {

const char* const CursorUpImage = "cursor_up.engine";
const char* const CursorDownImage = "cursor_down.engine";
constexpr int HintFadeStep = 40;

bool CustomCursorsOn() { return Engine != nullptr && Engine->Profiles != nullptr && Engine->Profiles->CustomCursors; }

}  // namespace

TKSCursor::TKSCursor() {
  const TKitImage* image = Engine != nullptr && Engine->Images != nullptr ? Engine->Images->Find(CursorUpImage) : nullptr;
  if (image != nullptr) {
    ImageWidth = image->PatternWidth();
    ImageHeight = image->PatternHeight();
  }
}

void TKSCursor::SetPressed(bool pressed) {
  Pressed = pressed;
  ImageName = pressed ? CursorDownImage : CursorUpImage;
}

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
  const float hy = y + lift <= height ? y - h + lift : height - h;
  return TKitPoint{std::trunc(hx), std::trunc(hy)};
}

void TKSCursor::Update(float /*delta*/) {
  if (Engine == nullptr) return;
  if (Engine->SpriteEngine != nullptr) {
    X = static_cast<float>(Engine->SpriteEngine->MouseX);
    Y = static_cast<float>(Engine->SpriteEngine->MouseY);
  }
  if (DrawCursor && Engine->Images != nullptr && Engine->Canvas != nullptr) {
    if (const TKitImage* image = Engine->Images->Find(ImageName)) {
      Engine->Canvas->DrawPattern(*image, 0, X, Y, KitColor4(KitWhite), KitEffectNormal);
    }
  }
  if (HintVisible && !Engine->Paused) {
    HintAlpha = std::min(HintAlpha + HintFadeStep, 255);
  } else {
    HintAlpha = std::max(HintAlpha - HintFadeStep, 0);
  }
  DrawHint();
}

void TKSCursor::DrawHint() {
  if (Engine->Fonts == nullptr || Engine->Device == nullptr) return;
  const TKitFont* font = Engine->Fonts->Font(Engine->SmallFont);
  if (font == nullptr || HintAlpha <= 0 || Hint.empty()) return;
  const TKitPoint at = HintPlace(X, Y, font->TextWidth(Hint), font->TextHeight(Hint), Engine->Device->Width,
                                 Engine->Device->Height, CustomCursorsOn(), ImageWidth);
  const TKSColorPair colors = Engine->GUI != nullptr ? Engine->GUI->HoverColor : TKSGuiStyle{}.HoverColor;
  font->Draw(Hint, at.X, at.Y, colors.First, colors.Second, static_cast<float>(HintAlpha) / 255.0f);
}

TKitPoint TKSCursor::PanelPoint(float x, float y, const TKitRect& panel, int deviceWidth, int deviceHeight) {
  const double px = std::lround(static_cast<double>(x) / deviceWidth * static_cast<double>(panel.Width));
  const double py = std::lround(static_cast<double>(y) / deviceHeight * static_cast<double>(panel.Height));
  return TKitPoint{static_cast<float>(px) + panel.Left, static_cast<float>(py) + panel.Top};
}

void TKSCursor::PlaceAt(float x, float y) {
  if (Engine == nullptr || Engine->Device == nullptr || Engine->Device->Width <= 0 || Engine->Device->Height <= 0) {
    return;
  }
  const TKSPanel& panel = Engine->Form.Panel1;
  const TKitRect panelRect{static_cast<float>(panel.Left), static_cast<float>(panel.Top),
                           static_cast<float>(panel.Width), static_cast<float>(panel.Height)};
  // Window client coordinates; the window maps them to the screen itself.
  const TKitPoint at = PanelPoint(x, y, panelRect, Engine->Device->Width, Engine->Device->Height);
  Engine->Form.WarpPointer(static_cast<int>(at.X), static_cast<int>(at.Y));
  Engine->SetPanelCursor(-21);
}

int TKSCursor::ClipMoves(int px, int py, const TKitRect& rect, TKitPoint (&moves)[4]) {
  const int left = static_cast<int>(rect.Left);
  const int top = static_cast<int>(rect.Top);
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
  if (Engine == nullptr) return;
  int px = 0;
  int py = 0;
  if (!Engine->Form.PointerPosition(px, py)) return;
  TKitPoint moves[4];
  const int count = ClipMoves(px, py, rect, moves);
  for (int i = 0; i < count; ++i) {
    Engine->Form.WarpPointer(static_cast<int>(moves[i].X), static_cast<int>(moves[i].Y));
  }
}
