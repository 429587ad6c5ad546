#include "gui/KSMemo.h"

#include "KSEngine.h"
#include "gui/KSBasicGuiFrame.h"
#include "gui/KSGuiText.h"

TKSMemo::TKSMemo(TSprite* parent) : TKSBasicGuiControl(parent), FontIndex(::Engine ? ::Engine->SmallFont : -1) {
  SetImageName("nil.engine");
  StartFadeIn();
}

float TKSMemo::SpaceHeight() const { return GuiTextHeight(FontIndex, " ", 1.0f); }

void TKSMemo::AddLine(const std::string& text, const TKSColorPair& color, int font) {
  GuiGrowInBlocks(Lines, static_cast<std::size_t>(LineCount) + 1);
  Lines.push_back(TLines{text, color, font});
  LineCount = static_cast<int>(Lines.size());
}

const TLines* TKSMemo::Line(int index) const {
  if (index < 0 || index >= LineCount) return nullptr;
  return &Lines[static_cast<std::size_t>(index)];
}

void TKSMemo::Layout() {
  const float view = static_cast<float>(ViewHeight);
  if (Scrolling) {
    TopY = Y + view / 2.0f;  // the block starts just below the window
  } else {
    const float pitch = SpaceHeight() + static_cast<float>(LineSpacing);
    // Only the gaps between lines count: three lines with a pitch of 30 at Y 300 start at 270 and
    // stand at 270, 300 and 330.
    TopY = Y - pitch * static_cast<float>(LineCount - 1) / 2.0f;
  }
}

void TKSMemo::DoMove(float delta) {
  if (PopIn) {
    // The bool member PopIn hides the base method of the same name, hence the qualified call.
    TKSBasicGuiControl::PopIn(delta);
  } else {
    TFaderSprite::DoMove(delta);
  }
  if (!Scrolling) return;
  const float view = static_cast<float>(ViewHeight);
  TopY -= static_cast<float>(ScrollSpeed);
  const float pitch = SpaceHeight() + static_cast<float>(LineSpacing);
  // The last line has passed the window's top: start again from below.
  if (Y - pitch * static_cast<float>(LineCount - 1) - view / 2.0f > TopY) TopY = Y + view / 2.0f;
}

void TKSMemo::DoDraw() {
  TKSBasicGuiControl::DoDraw();
  const float view = static_cast<float>(ViewHeight);
  const float bottom = Y + view / 2.0f;
  const float top = Y - view / 2.0f;
  for (int b = 0; b < LineCount; ++b) {
    const TLines& line = Lines[static_cast<std::size_t>(b)];
    const float height = GuiTextHeight(line.Font, line.Text, ScaleY);
    const float y = (height + static_cast<float>(LineSpacing)) * static_cast<float>(b) + TopY;
    const float edge = GuiTextHeight(line.Font, " ", ScaleY);
    // Lines fade out over the last space height at both window edges; the edge
    // fade is taken with the memo's own alpha, so a memo fading out takes every line.
    float alpha = TextAlpha();
    if (edge > 0.0f && y >= bottom - edge && y < bottom) {
      // With an edge of 20 and bottom at 450, a line at y 445 keeps 5 / 20, a quarter of its
      // alpha.
      alpha *= (bottom - y) / edge;
    } else if (edge > 0.0f && y >= top && y < top + edge) {
      alpha *= (y - top) / edge;
    } else if (y < top || y >= bottom) {
      alpha = 0.0f;
    }
    if (alpha <= 0.0f) continue;
    float x = X;
    if (CenterLines) x -= GuiTextWidth(line.Font, line.Text, ScaleY) / 2.0f;
    GuiDrawText(line.Font, line.Text, x, y, ScaleY, line.Color, alpha);
  }
}

void TKSMemo::Kill() {
  Lines.clear();
  LineCount = 0;
  TKSBasicGuiControl::Kill();
}
