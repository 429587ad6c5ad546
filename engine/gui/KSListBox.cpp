/*
 * Draws a scrolling list of names and keeps its selection, hover row and scroll position. DoDraw
 * also does the layout: it hands alpha and scale to the arrows and thumb and stores ListTop and
 * ListBottom, which hit testing, RowAt and the thumb arithmetic read later. TopIndex is the first
 * name shown; UpdateThumb turns it into a thumb position and ThumbDragged turns a thumb position
 * back into it. The arrows and thumb know nothing of the list and only call their handlers, so
 * whoever assembles the list connects them to it.
 */
#include "gui/KSListBox.h"

#include <algorithm>

#include "KSEngine.h"
#include "gui/KSBasicGuiFrame.h"
#include "gui/KSGuiText.h"
#include "kit/KitCanvas.h"

namespace {

int SmallFont() { return ::Engine ? ::Engine->SmallFont : -1; }

void Call(const TKSNotifyEvent& handler) {
  if (handler) handler();
}

// Clamped before the cast, since 256 would otherwise wrap to 0 and turn a solid colour
// transparent.
std::uint8_t AlphaByte(int alpha) { return static_cast<std::uint8_t>(std::clamp(alpha, 0, 255)); }

// TKitRect is filled with a size, not a second corner: edges 10, 20, 110, 50 give width 100 and
// height 30.
TKitRect RectBetween(float left, float top, float right, float bottom) {
  return TKitRect{left, top, right - left, bottom - top};
}

}  // namespace

// ---------------------------------------------------------------- arrow

TKSUpDownButton::TKSUpDownButton(TSprite* parent) : TKSPartButton(parent, "GUI_listboxbutton.engine") {
  PressShift = TKitPoint{1.0f, 1.0f};
  HoverNudge = TKitPoint{-1.0f, -1.0f};
}

void TKSUpDownButton::OnMouseDown() {
  SetImageName(ImageNormal);
  BeginPress();
}

void TKSUpDownButton::OnMouseUp() {
  SetImageName(ImageHover);
  if (!EndPress()) return;
  if (Enabled) Call(OnClick);
}

void TKSUpDownButton::Kill() {
  // The handler is dropped before the base Kill, so a mouse event that still reaches the arrow
  // calls nothing.
  OnClick = nullptr;
  TKSBasicGuiControl::Kill();
}

// ---------------------------------------------------------------- thumb

TKSTrackButton::TKSTrackButton(TSprite* parent) : TKSPartButton(parent, "GUI_listboxtrackbutton.engine") {
  HoverNudge = TKitPoint{-1.0f, 0.0f};
}

void TKSTrackButton::DoDraw() {
  TKSBasicGuiControl::DoDraw();
  if (!Dragging) return;
  // The drag goes on outside the thumb and ends wherever the button is released.
  Y = CursorY();
  // Y may lie beyond the arrows at this point; ThumbDragged copes, giving 0 above the track and
  // MaxTopIndex below it.
  if (Enabled) Call(OnDrag);
  // Checked after OnDrag, so the position at release is still reported once.
  if (!GuiCursorPressed()) Dragging = false;
}

void TKSTrackButton::OnMouseDown() {
  SetImageName(ImagePressed);
  BeginPress();
  Dragging = true;
}

void TKSTrackButton::OnMouseUp() {
  SetImageName(ImageHover);
  // Cleared before the early return, so a press that was cancelled by leaving the thumb cannot
  // keep the drag going.
  Dragging = false;
  if (!EndPress()) return;
  if (Enabled) Call(OnClick);
}

void TKSTrackButton::Kill() {
  OnClick = nullptr;
  OnDrag = nullptr;
  TKSBasicGuiControl::Kill();
}

// ---------------------------------------------------------------- list

TKSListBox::TKSListBox(TSprite* parent) : TKSBasicGuiControl(parent) {
  SetImageName("nil.engine");
  StartFadeIn();
}

TKSUpDownButton* TKSListBox::UpButton() const {
  return Engine() ? dynamic_cast<TKSUpDownButton*>(Engine()->FindSprite(UpButtonName)) : nullptr;
}

TKSUpDownButton* TKSListBox::DownButton() const {
  return Engine() ? dynamic_cast<TKSUpDownButton*>(Engine()->FindSprite(DownButtonName)) : nullptr;
}

TKSTrackButton* TKSListBox::Thumb() const {
  return Engine() ? dynamic_cast<TKSTrackButton*>(Engine()->FindSprite(ThumbName)) : nullptr;
}

float TKSListBox::RowHeight() const { return GuiTextHeight(SmallFont(), " ", 1.0f); }

// The 13 is the sum of the margins 6 and 7 that DoDraw keeps at the two ends. The up arrow's
// height stands for both arrows. A list 100 high with arrows of 15 and a thumb of 10 leaves 100 -
// 30 - 10 - 13 = 47.
float TKSListBox::ThumbSpan(const TKSUpDownButton& up, const TKSTrackButton& thumb) const {
  return (ListBottom - ListTop) - 2.0f * static_cast<float>(up.Height) - static_cast<float>(thumb.Height) - 13.0f;
}

int TKSListBox::RowAt(float y) const {
  const float r = RowHeight();
  int row = 0;
  for (int a = 0; a <= VisibleRows; ++a) {
    // With rows of 20, an offset of 45 gives row 2, while exactly 40 still gives row 1 because the
    // test is strict.
    if (y - ListTop > r * static_cast<float>(a)) row = a;
  }
  return row;
}

void TKSListBox::DoDraw() {
  TKSBasicGuiControl::DoDraw();
  TKSTrackButton* thumb = Thumb();
  TKSUpDownButton* up = UpButton();
  TKSUpDownButton* down = DownButton();
  // Without all three partners nothing more is drawn, and ListTop and ListBottom keep their
  // previous values.
  if (!thumb || !up || !down) return;
  for (TKSBasicGuiControl* part : {static_cast<TKSBasicGuiControl*>(thumb), static_cast<TKSBasicGuiControl*>(up),
                                   static_cast<TKSBasicGuiControl*>(down)}) {
    part->SetAlpha(Alpha);
    part->ScaleX = ScaleX;
    part->ScaleY = ScaleY;
  }
  const float r = RowHeight();
  const float half = static_cast<float>(Width / 2);
  const float left = X - half * ScaleX;
  const float right = X + half * ScaleX;
  const float top = Y + 1.0f;
  // X is the list's horizontal centre but Y its top edge. Three rows of 20 at full scale make it
  // 21 * 3 + 1 = 64 high.
  const float bottom = top + ((r + 1.0f) * static_cast<float>(VisibleRows) + 1.0f) * ScaleY;
  const float u = static_cast<float>(up->Width);
  const std::uint8_t alpha = AlphaByte(Alpha);
  if (TKitCanvas* canvas = EngineCanvas()) {
    canvas->FrameRect(RectBetween(ScreenX(left), ScreenY(top), ScreenX(right), ScreenY(bottom)),
                      KitColor(0, 0, 0, alpha));
    canvas->FillRect(RectBetween(ScreenX(static_cast<float>(GuiRound(right - u - 5.0f))),
                                 ScreenY(static_cast<float>(GuiRound(top + 1.0f))),
                                 ScreenX(static_cast<float>(GuiRound(right - 1.0f))),
                                 ScreenY(static_cast<float>(GuiRound(bottom - 1.0f)))),
                     KitColor(200, 200, 200, alpha), KitEffectFlatFill);
    const int d = ItemIndex - TopIndex;
    // The bar appears only while the selected row is in view: item 5 with TopIndex 3 is drawn at
    // row 2, and with TopIndex 0 not at all.
    if (d >= 0 && d < VisibleRows) {
      canvas->FillRect(
          RectBetween(ScreenX(static_cast<float>(GuiRound(left + 2.0f))),
                      ScreenY(static_cast<float>(GuiRound(r * static_cast<float>(d) + top) + 2)),
                      ScreenX(static_cast<float>(GuiRound(right - u * ScaleX - 6.0f))),
                      ScreenY(static_cast<float>(GuiRound(r * static_cast<float>(d + 1) + top) + 2))),
          KitColor(100, 100, 100, alpha), KitEffectTranslucent);
    }
  }
  // Stored before the thumb code below, which works from these values.
  ListTop = top;
  ListBottom = bottom;
  // Keep the thumb between the arrows.
  const float upH = static_cast<float>(up->Height);
  const float downH = static_cast<float>(down->Height);
  const float thumbH = static_cast<float>(thumb->Height);
  const float highest = upH + thumbH / 2.0f + ListTop + 6.0f;
  const float lowest = ListBottom - thumbH / 2.0f - downH - 7.0f;
  if (thumb->Y < highest) {
    thumb->Y = highest;
  } else if (thumb->Y > lowest) {
    thumb->Y = lowest;
  }
  if (static_cast<float>(Height) + Y + 1.0f != ListTop) UpdateThumb();
  const float cursorX = CursorX();
  const float cursorY = CursorY();
  // HoverRow keeps its last value after the pointer leaves, so the highlight also needs the cursor
  // to be inside MouseRect.
  const bool inside = cursorX > static_cast<float>(MouseRect.Left) && cursorX < static_cast<float>(MouseRect.Right) &&
                      cursorY > static_cast<float>(MouseRect.Top) && cursorY < static_cast<float>(MouseRect.Bottom);
  for (int i = 0; i < VisibleRows && i < ItemCount; ++i) {
    const TLines* item = Item(i + TopIndex);
    if (!item) continue;
    const TKSColorPair& color = (i == HoverRow && inside) ? GuiStyle().NormalColor : GuiStyle().DimColor;
    GuiDrawText(SmallFont(), item->Text, left + 2.0f, top + 3.0f + r * static_cast<float>(i), ScaleY, color,
                TextAlpha());
  }
}

void TKSListBox::DoMove(float delta) {
  TFaderSprite::DoMove(delta);
  TKSUpDownButton* up = UpButton();
  if (!Thumb() || !up) return;
  ApplyPopInScale();
  if (Enabled && FullScale()) {
    const float half = static_cast<float>(Width) / 2.0f;
    // The right edge stops short of the arrow column so that presses there do not pick a row. With
    // X 400, Width 220 and an arrow 16 wide, the rectangle runs from 290 to 488.
    MouseRect = TSpriteRect{GuiRound(X - half), GuiRound(ListTop),
                            GuiRound(X + half - static_cast<float>(up->Width) - 6.0f), GuiRound(ListBottom)};
    HandCursorWhileInside();
  } else {
    ClearHitRect();
  }
}

void TKSListBox::OnMouseMove() { HoverRow = RowAt(CursorY()); }

void TKSListBox::OnMouseDown() {
  // The row under the press itself: a press with no move before it must not pick the
  // row of an older hover.
  HoverRow = RowAt(CursorY());
  // The index moves even when the press is below the last name or the list is disabled; only
  // OnSelect is held back. Code using ItemIndex must therefore check its range, as Item does.
  ItemIndex = TopIndex + HoverRow;
  if (ItemIndex >= 0 && ItemIndex < ItemCount && Enabled) Call(OnSelect);
}

void TKSListBox::OnMouseLeave() { GuiSetPanelCursor(KSCursorDefault); }

void TKSListBox::SetEnabled(bool enabled) {
  Enabled = enabled;
  if (!enabled) GuiSetPanelCursor(KSCursorDefault);
}

void TKSListBox::Kill() {
  Clear();
  OnSelect = nullptr;
  TKSBasicGuiControl::Kill();
}

void TKSListBox::ScrollDown() {
  // MaxTopIndex is negative when there are fewer names than rows; the test then fails and the list
  // stays put.
  if (TopIndex < MaxTopIndex) ++TopIndex;
  UpdateThumb();
}

void TKSListBox::ScrollUp() {
  if (TopIndex > 0) --TopIndex;
  UpdateThumb();
}

void TKSListBox::UpdateThumb() {
  TKSUpDownButton* up = UpButton();
  TKSTrackButton* thumb = Thumb();
  if (!up || !thumb) return;
  const float upH = static_cast<float>(up->Height);
  const float thumbH = static_cast<float>(thumb->Height);
  // Guards the division: with both values 0 the position would become NaN.
  if (MaxTopIndex != 0) {
    const float span = ThumbSpan(*up, *thumb);
    // TopIndex moves the thumb in equal steps: a span of 40 and MaxTopIndex 4 give 10 per name.
    thumb->Y = upH / 2.0f + ListTop + thumbH + 6.0f +
               span / static_cast<float>(MaxTopIndex) * static_cast<float>(TopIndex);
  } else {
    thumb->Y = upH / 2.0f + ListTop + thumbH;
  }
}

void TKSListBox::ThumbDragged() {
  // This value stands when the function returns early or the thumb is above the first threshold.
  TopIndex = 0;
  // A list that cannot scroll has no thumb positions to choose from.
  if (MaxTopIndex <= 0) return;
  TKSUpDownButton* up = UpButton();
  TKSTrackButton* thumb = Thumb();
  if (!up || !thumb) return;
  const float span = ThumbSpan(*up, *thumb);
  // UpdateThumb's margin of 6 is not subtracted, which keeps a thumb it placed just past its own
  // threshold. With span 40 and MaxTopIndex 4, index 2 gives 26: more than 20, less than 30, so 2
  // again.
  const float travelled =
      thumb->Y - ListTop - static_cast<float>(up->Height) / 2.0f - static_cast<float>(thumb->Height);
  for (int c = 0; c <= MaxTopIndex; ++c) {
    if (travelled > span * static_cast<float>(c) / static_cast<float>(MaxTopIndex)) TopIndex = c;
  }
}

void TKSListBox::LoadNames(const std::vector<std::string>& names) {
  Clear();
  for (const std::string& name : names) AddItem(name);
  // AddItem and Clear do not touch this limit, so names added singly do not extend the scroll
  // range. VisibleRows must be set before loading.
  MaxTopIndex = ItemCount - VisibleRows;
  TopIndex = 0;
  ItemIndex = -1;
  HoverRow = -1;
}

void TKSListBox::SelectItem(const std::string& text) {
  ItemIndex = IndexOf(text);
  // Scrolls so that the selected name is on the last visible row: index 5 with three rows gives
  // TopIndex 3. A name that is not found gives ItemIndex -1 and TopIndex 0. OnSelect is not
  // called.
  TopIndex = std::max(ItemIndex - (VisibleRows - 1), 0);
  UpdateThumb();
}

void TKSListBox::Clear() {
  Items.clear();
  ItemCount = 0;
}

void TKSListBox::AddItem(const std::string& text) {
  GuiGrowInBlocks(Items, static_cast<std::size_t>(ItemCount) + 1);
  Items.push_back(TLines{text, {}, 0});
  // ItemCount must equal Items.size(), because Item and IndexOf check against the count alone.
  ItemCount = static_cast<int>(Items.size());
}

// The pointer refers into Items, so it must not be kept across AddItem, Clear or LoadNames.
const TLines* TKSListBox::Item(int index) const {
  if (index < 0 || index >= ItemCount) return nullptr;
  return &Items[static_cast<std::size_t>(index)];
}

// The match is exact, including case; among equal names the first one wins.
int TKSListBox::IndexOf(const std::string& text) const {
  for (int i = 0; i < ItemCount; ++i) {
    if (Items[static_cast<std::size_t>(i)].Text == text) return i;
  }
  return -1;
}
