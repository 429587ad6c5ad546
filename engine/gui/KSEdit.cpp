/*
 * Edits one line of centred text whose positions are counted in code points, not bytes. CaretPos
 * and Anchor are the two ends of the selection and are equal when nothing is selected; characters,
 * keys and the mouse all work by changing this pair, and DoDraw turns it into x positions through
 * PrefixX. Byte offsets are looked up only when text is erased or inserted, so characters of
 * several bytes stay whole. Text, caret and selection share TextScale and therefore stay aligned
 * during the fade.
 */
#include "gui/KSEdit.h"

#include "kit/KitUtf8.h"

#include <algorithm>
#include <cstdlib>

#include "KSEngine.h"
#include "gui/KSGuiText.h"
#include "kit/KitCanvas.h"
#include "kit/KitImages.h"
#include "particles/KSEmitterPresets.h"
#include "particles/KSParticleStardust.h"

namespace {

int BigFont() { return ::Engine ? ::Engine->BigFont : -1; }

// Characters the edit takes: anything printable. Control characters (C0, DEL, C1) would
// end up inside a profile name and break the line-based save text.
bool Printable(char32_t ch) {
  if (ch < 0x20 || ch == 0x7F) return false;
  if (ch >= 0x80 && ch <= 0x9F) return false;
  // An empty encoding means the value cannot be stored as text, so it is refused too.
  return !KitEncodeCodePoint(ch).empty();
}

}  // namespace

TKSEdit::TKSEdit(TSprite* parent) : TKSBasicGuiControl(parent) {
  SetImageName(ImageEnabled);
  StartFadeIn();
}

int TKSEdit::Length() const { return GuiCodePointCount(Text); }

// The text is measured at the scale it is drawn with, so caret and selection stay on it.
float TKSEdit::TextScale() const { return TextAlpha(); }

// The text is centred on X, so its left edge lies half its width to the left. With X 400, a text
// 100 wide and a prefix 30 wide, the result is 380.
float TKSEdit::PrefixX(int count) const {
  const float scale = TextScale();
  return X - GuiTextWidth(BigFont(), Text, scale) / 2.0f +
         GuiTextWidth(BigFont(), GuiCodePointPrefix(Text, count), scale);
}

float TKSEdit::CaretX() const { return PrefixX(CaretPos); }

float TKSEdit::AnchorX() const { return PrefixX(Anchor); }

int TKSEdit::CharIndexAt(float x) const {
  const float scale = TextScale();
  const float left = X - GuiTextWidth(BigFont(), Text, scale) / 2.0f;
  int result = 0;
  const int length = Length();
  for (int i = 1; i <= length; ++i) {
    const float prefix = GuiTextWidth(BigFont(), GuiCodePointPrefix(Text, i), scale);
    const float character = GuiTextWidth(BigFont(), GuiCodePointAt(Text, i - 1), scale);
    // A position counts once x passes the middle of its character. With the left edge at 100 and
    // characters 10 wide, the limits are 105 and 115, so x 114 gives 1 and x 116 gives 2.
    if (x > left + (prefix - character / 2.0f)) result = i;
  }
  return result;
}

// Leaves the caret at the start of the removed range but does not touch Anchor; the caller must
// set it to CaretPos, or a false selection remains.
void TKSEdit::DeleteSelection() {
  const int length = Length();
  const int from = std::clamp(std::min(CaretPos, Anchor), 0, length);
  const int to = std::clamp(std::max(CaretPos, Anchor), 0, length);
  const std::size_t begin = GuiCodePointOffset(Text, from);
  const std::size_t end = GuiCodePointOffset(Text, to);
  Text.erase(begin, end - begin);
  CaretPos = from;
}

void TKSEdit::InputChar(char32_t ch) {
  if (!Enabled) return;
  // Code 8 is backspace: it removes the character before the caret, or the whole selection if
  // there is one.
  if (ch == 8) {
    if (CaretPos == Anchor) {
      if (CaretPos > 0 && CaretPos <= Length()) {
        const std::size_t begin = GuiCodePointOffset(Text, CaretPos - 1);
        const std::size_t end = GuiCodePointOffset(Text, CaretPos);
        Text.erase(begin, end - begin);
      }
      CaretPos = std::max(CaretPos - 1, 0);
      TypingFeedback();
    } else {
      DeleteSelection();
    }
    Anchor = CaretPos;
    return;
  }
  if (ch == 13 || !Printable(ch)) return;
  // A selection may be replaced even when the text is at its limit, because its characters are
  // removed first. Without one, a text just under the limit still takes one more character, so it
  // can end slightly wider.
  const bool selection = CaretPos != Anchor;
  const float limit = static_cast<float>(Width) - 40.0f;
  // The limit compares unscaled sizes, so it holds while the edit still pops in.
  if (!selection && !(GuiTextWidth(BigFont(), Text, 1.0f) < limit)) return;
  if (selection) DeleteSelection();
  // Taken after the deletion, which moves the caret and shortens the text.
  const int position = std::clamp(CaretPos, 0, Length());
  Text.insert(GuiCodePointOffset(Text, position), KitEncodeCodePoint(ch));
  CaretPos = position + 1;
  Anchor = CaretPos;
  TypingFeedback();
}

void TKSEdit::InputKey(int key, TKSShiftState shift) {
  if (!Enabled) return;
  if (key == VK_Left || key == VK_Right) {
    if (key == VK_Left && CaretPos > 0) --CaretPos;
    if (key == VK_Right && CaretPos < Length()) ++CaretPos;
    // With Shift the anchor stays behind and the selection grows: from position 2, Shift and Right
    // give caret 3 and anchor 2, which selects one character.
    if (!shift.Shift) Anchor = CaretPos;
  } else if (key == VK_Delete) {
    if (CaretPos == Anchor) {
      if (CaretPos >= 0 && CaretPos < Length()) {
        const std::size_t begin = GuiCodePointOffset(Text, CaretPos);
        const std::size_t end = GuiCodePointOffset(Text, CaretPos + 1);
        Text.erase(begin, end - begin);
      }
    } else {
      DeleteSelection();
    }
    Anchor = CaretPos;
  }
  // Restarts the blink so that the caret is visible right after a key.
  BlinkCounter = 0;
}

void TKSEdit::SelectAll() {
  CaretPos = Length();
  Anchor = 0;
}

void TKSEdit::SetText(const std::string& text) {
  Text = text;
  // The caret and the anchor stay inside the new text.
  CaretPos = std::clamp(CaretPos, 0, Length());
  Anchor = std::clamp(Anchor, 0, Length());
}

// Places the dust at the current caret, so callers move CaretPos before calling.
void TKSEdit::TypingFeedback() {
  TSpriteEngine* sprites = Engine();
  // Without its picture (a build lacking it) the dust is left out; the edit goes on.
  if (sprites && sprites->Images && sprites->Images->Find("edit.particle")) {
    auto* dust = new TKSParticleStardust(sprites);
    dust->SetImage("edit.particle");
    dust->BlendingEffect = KitEffectAdd;
    dust->X = static_cast<float>(GuiRound(CaretX()));
    dust->Y = static_cast<float>(GuiRound(Y + GuiTextHeight(BigFont(), Text, TextScale()) / 2.0f));
    dust->SetZ(Z + 1);
    dust->MaxCount = 5 + (::Engine ? ::Engine->Random(5) : 0);
    dust->UseSettings(KSEmitterPreset::TypingDust);
    dust->Direction = 66;
    dust->DirectionRange = 0;
    dust->EmitChance = 2;
  }
  GuiPlaySound("engine_edit.wav");
}

void TKSEdit::OnMouseDown() {
  Selecting = true;
  CaretPos = CharIndexAt(CursorX());
  Anchor = CaretPos;
}

void TKSEdit::OnMouseMove() {
  // During a drag the roles are reversed: CaretPos stays at the pressed point and Anchor follows
  // the pointer.
  if (Selecting) Anchor = CharIndexAt(CursorX());
}

void TKSEdit::OnMouseUp() {
  if (!Selecting) return;
  Selecting = false;
  // Swaps the ends back. A drag from 2 to 5 holds caret 2 and anchor 5; the release makes them
  // anchor 2 and caret 5, the same range with the caret where the pointer stopped.
  Anchor = CaretPos;
  CaretPos = CharIndexAt(CursorX());
}

// Ends a drag at the border, so that Selecting does not stay set when the release happens
// elsewhere. Without a drag it does nothing.
void TKSEdit::OnMouseLeave() { OnMouseUp(); }

void TKSEdit::DoMove(float delta) {
  PopIn(delta);
  if (Enabled && FullScale()) {
    SetCenteredHitRect();
  } else {
    ClearHitRect();
  }
  // Counts 0 to 40 and starts again; DoDraw shows the caret for 0 to 19, about half of each round.
  BlinkCounter = BlinkCounter >= 40 ? 0 : BlinkCounter + 1;
}

void TKSEdit::DoDraw() {
  TKSBasicGuiControl::DoDraw();
  const float half = GuiTextHeight(BigFont(), Text, TextScale()) / 2.0f;
  TKitCanvas* canvas = EngineCanvas();
  // Clamped before narrowing, since a value such as 256 would wrap to 0 in eight bits.
  const auto alpha = static_cast<std::uint8_t>(std::clamp(Alpha, 0, 255));
  if (canvas) {
    const float caret = ScreenX(CaretX());
    const float top = ScreenY(Y - half);
    const float bottom = ScreenY(Y + half);
    if (BlinkCounter < 20) {
      const TKitColor grey = KitColor(150, 150, 150, alpha);
      const TKitColor white = KitColor(255, 255, 255, alpha);
      canvas->Line(caret - 1.0f, top, caret - 1.0f, bottom, grey, white);
      canvas->Line(caret - 2.0f, top, caret - 2.0f, bottom, grey, white);
    }
    // The ends are sorted because the caret may lie on either side of the anchor.
    const int left = GuiRound(std::min(CaretX(), AnchorX()));
    const int right = GuiRound(std::max(CaretX(), AnchorX()));
    const int rectTop = GuiRound(Y - half);
    const int rectBottom = GuiRound(Y + half);
    if (right > left) {
      canvas->FillRect(TKitRect{ScreenX(static_cast<float>(left)), ScreenY(static_cast<float>(rectTop)),
                                static_cast<float>(right - left), static_cast<float>(rectBottom - rectTop)},
                       KitColor(255, 255, 255, alpha), KitEffectTranslucent);
    }
  }
  const float width = GuiTextWidth(BigFont(), Text, TextScale());
  // Drawn after the selection rectangle so that the letters lie on top of it.
  GuiDrawText(BigFont(), Text, X - width / 2.0f, Y - half, TextScale(), GuiStyle().NormalColor, TextAlpha());
}

// InputChar and InputKey refuse input at once; the hit rectangle follows on the next DoMove.
void TKSEdit::SetEnabled(bool enabled) {
  Enabled = enabled;
  SetImageName(enabled ? ImageEnabled : ImageDisabled);
}
