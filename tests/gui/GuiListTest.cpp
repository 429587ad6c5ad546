// List box with its arrows and thumb, slider with its knob, and the memo's layout and
// scrolling.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GuiTestEngine.h"
#include "KSCursor.h"
#include "game/KSProfiles.h"
#include "gui/KSListBox.h"
#include "gui/KSMemo.h"
#include "gui/KSTrackBar.h"
#include "kit/KitDevice.h"
#include "streams/KSPackedStreams.h"

namespace {

// The profile list as its screen builds it: four rows of 20 px at (400, 150).
class GuiListBox : public TGuiTest {
 protected:
  GuiListBox() {
    // The streams come first because the profile store is built with a reference to them. Its path
    // does not exist, so each test starts without profiles.
    EngineObject.Streams = MakeOwned<TPackedStreams>();
    EngineObject.Profiles = MakeOwnedAs<TKSProfileStore, TKSProfiles>("/nonexistent/profiles.sav", *EngineObject.Streams);
    // 505 is the list's right edge, 400 + 210 / 2. Arrows and thumb are centred half an arrow and
    // 3 px inside it.
    Up = MakePart<TKSUpDownButton>("L_Up", 505 - TestArrowSize / 2 - 3, TestArrowSize / 2 + 154);
    Down = MakePart<TKSUpDownButton>("L_Down", 505 - TestArrowSize / 2 - 3, 21 * 4 + 150 - TestArrowSize / 2 - 2);
    Down->MirrorY = true;
    Thumb = MakePart<TKSTrackButton>("L_Thumb", 505 - TestArrowSize / 2 - 3, 21 * 4 + TestThumbHeight / 2 + 153);
    List = MakePart<TKSListBox>("L", 400, 150);
    List->Width = 210;
    List->VisibleRows = 4;
    // The list finds its parts by sprite name, so a part that is gone can be noticed instead of
    // being reached through a stale pointer.
    List->UpButtonName = Up->Name;
    List->DownButtonName = Down->Name;
    List->ThumbName = Thumb->Name;
    List->OnSelect = [this] { ++Selections; };
    // The parts know nothing of the list; these callbacks join them. Dragging the thumb sets
    // TopIndex from its position, and a click on it puts it back where TopIndex says it belongs.
    Up->OnClick = [this] { List->ScrollUp(); };
    Down->OnClick = [this] { List->ScrollDown(); };
    Thumb->OnDrag = [this] { List->ThumbDragged(); };
    Thumb->OnClick = [this] { List->UpdateThumb(); };
  }
  template <typename T>
  T* MakePart(const std::string& name, float x, float y) {
    auto* part = new T(&Sprites());
    part->Name = name;
    part->X = x;
    part->Y = y;
    return part;
  }
  // New profiles are added to those already in the store, so a test that wants fewer has to delete
  // some first. A failed ASSERT_TRUE leaves this helper but not the test that called it.
  void LoadProfiles(int count) {
    for (int i = 1; i <= count; ++i) ASSERT_TRUE(GameProfiles(EngineObject)->CreateProfile("Player " + std::to_string(i)));
    List->LoadNames(GameProfiles(EngineObject)->Names());
  }
  // Fully in, drawn once (the list area is measured while drawing), hit rectangles set.
  void Settle() {
    StepUntilIn();
    DrawFrame();
    Step(1);
  }

  TKSUpDownButton* Up = nullptr;
  TKSUpDownButton* Down = nullptr;
  TKSTrackButton* Thumb = nullptr;
  TKSListBox* List = nullptr;
  // Counts the OnSelect calls, so that a press on an empty row can be told from a real selection.
  int Selections = 0;
};

TEST_F(GuiListBox, ScrollingStopsAtBothEnds) {
  LoadProfiles(6);
  EXPECT_EQ(List->ItemCount, 6);
  // MaxTopIndex is the item count less the visible rows, 6 - 4 = 2.
  EXPECT_EQ(List->MaxTopIndex, 2);
  EXPECT_EQ(List->ItemIndex, -1);
  for (int i = 0; i < 5; ++i) List->ScrollDown();
  EXPECT_EQ(List->TopIndex, 2);
  for (int i = 0; i < 5; ++i) List->ScrollUp();
  EXPECT_EQ(List->TopIndex, 0);
  // Fewer profiles than rows: nothing to scroll.
  List->Clear();
  // The remaining profiles move up after each deletion, so index 0 names a new one each time.
  GameProfiles(EngineObject)->DeleteProfile(0);
  GameProfiles(EngineObject)->DeleteProfile(0);
  GameProfiles(EngineObject)->DeleteProfile(0);
  List->LoadNames(GameProfiles(EngineObject)->Names());
  // 3 - 4 = -1: the value is not raised to 0, so code that scrolls must take a negative limit as
  // "cannot scroll".
  EXPECT_EQ(List->MaxTopIndex, -1);
  List->ScrollDown();
  EXPECT_EQ(List->TopIndex, 0);
}

TEST_F(GuiListBox, ArrowClicksScrollThroughTheDispatch) {
  LoadProfiles(6);
  Settle();
  // The position is read before the first press, because hover and press offsets move the button
  // itself.
  const int x = static_cast<int>(Down->X);
  const int y = static_cast<int>(Down->Y);
  // Two clicks reach the limit of 2, and the third must leave TopIndex there.
  for (int i = 0; i < 3; ++i) {
    MouseDown(x, y);
    MouseUp(x, y);
    Step(1);
  }
  EXPECT_EQ(List->TopIndex, 2);
  MouseMove(10, 10);
  EXPECT_FLOAT_EQ(Down->X, static_cast<float>(x));  // press and hover offsets undone
  EXPECT_FLOAT_EQ(Down->Y, static_cast<float>(y));
}

TEST_F(GuiListBox, ClickSelectsTheRowUnderTheCursorAndBelowTheLastItemSelectsNothing) {
  LoadProfiles(2);
  Settle();
  // Rows start at ListTop 151 and are 20 px apart.
  ASSERT_FLOAT_EQ(List->ListTop, 151.0f);
  ASSERT_FLOAT_EQ(List->ListBottom, 236.0f);
  // (176 - 151) / 20 = 1.25 gives row 1. The later press at 216 gives 3.25, so row 3, which is
  // inside the list but below its two items.
  MouseMove(350, 176);
  MouseDown(350, 176);
  EXPECT_EQ(List->ItemIndex, 1);
  EXPECT_EQ(Selections, 1);
  MouseUp(350, 176);
  MouseMove(350, 216);
  MouseDown(350, 216);
  EXPECT_EQ(List->HoverRow, 3);
  EXPECT_EQ(List->ItemIndex, 3);  // out of range, as the row says
  // The empty row changes ItemIndex without calling OnSelect, and Item() returns null for it, so
  // users of ItemIndex have to check for that.
  EXPECT_EQ(Selections, 1);
  EXPECT_EQ(List->Item(3), nullptr);
}

TEST_F(GuiListBox, PressWithoutAMoveSelectsTheRowUnderThePress) {
  LoadProfiles(6);
  List->ScrollDown();
  Settle();
  // The cursor arrives without a move event inside the list (e.g. placed there).
  Sprites().MouseX = 350;
  Sprites().MouseY = 156;
  // The press is dispatched directly, with no move event first, so the list has to work out the
  // row itself. (156 - 151) / 20 gives row 0, and with TopIndex 1 that is item 1.
  Sprites().DispatchMouseDown();
  EXPECT_EQ(List->ItemIndex, 1);
  EXPECT_EQ(Selections, 1);
}

TEST_F(GuiListBox, SelectItemOfTheSixthProfileShowsTheLastFourRows) {
  LoadProfiles(6);
  Settle();
  // Item 5 cannot become the top row, since that would leave empty rows below it; TopIndex stops
  // at 6 - 4 = 2.
  List->SelectItem("Player 6");
  EXPECT_EQ(List->ItemIndex, 5);
  EXPECT_EQ(List->TopIndex, 2);
  List->SelectItem("player 6");  // exact match only
  // A name that is not found clears the selection and scrolls back to the top instead of leaving
  // the old state.
  EXPECT_EQ(List->ItemIndex, -1);
  EXPECT_EQ(List->TopIndex, 0);
}

TEST_F(GuiListBox, ThumbPositionsAndDragAgreeForEveryTopIndex) {
  LoadProfiles(6);
  Settle();
  // UpdateThumb turns TopIndex into a thumb position and ThumbDragged turns it back. The two must
  // be exact inverses, or touching the thumb without moving it would scroll the list.
  for (int k = 0; k <= List->MaxTopIndex; ++k) {
    List->TopIndex = k;
    List->UpdateThumb();
    List->ThumbDragged();
    EXPECT_EQ(List->TopIndex, k);
  }
}

TEST_F(GuiListBox, ThumbDraggedOnAListThatCannotScrollGivesTopIndexZero) {
  // With four visible rows these counts give a MaxTopIndex of 0, -3 and -4.
  for (int count : {4, 1, 0}) {
    SCOPED_TRACE(count);
    List->Clear();
    while (GameProfiles(EngineObject)->ProfilesCount > 0) GameProfiles(EngineObject)->DeleteProfile(0);
    LoadProfiles(count);
    ASSERT_LE(List->MaxTopIndex, 0);
    Settle();
    // The thumb is moved off its place and TopIndex set to a wrong value, so the 0 below has to be
    // worked out and cannot be left over.
    Thumb->Y = 230;
    List->TopIndex = 3;
    List->ThumbDragged();
    EXPECT_EQ(List->TopIndex, 0);
  }
}

TEST_F(GuiListBox, DraggingTheThumbToTheBottomScrollsToTheEnd) {
  LoadProfiles(6);
  Settle();
  const int x = static_cast<int>(Thumb->X);
  MouseMove(x, static_cast<int>(Thumb->Y));
  MouseDown(x, static_cast<int>(Thumb->Y));
  ASSERT_TRUE(Thumb->Dragging);
  MouseMove(x, 260);  // below the list: the drag goes on outside the thumb
  // The thumb follows the cursor and reports its drag while it is drawn, so TopIndex changes here
  // and not in MouseMove.
  DrawFrame();
  EXPECT_EQ(List->TopIndex, 2);
  MouseMove(x, 150);
  DrawFrame();
  EXPECT_EQ(List->TopIndex, 0);
}

TEST_F(GuiListBox, ThumbDragEndsWhereverTheGameCursorReportsTheRelease) {
  EngineObject.Cursor = MakeOwned<TKSCursor>(EngineObject.Images.get());
  LoadProfiles(6);
  Settle();
  const int x = static_cast<int>(Thumb->X);
  MouseMove(x, static_cast<int>(Thumb->Y));
  // With a game cursor present, a drag lasts while that cursor reports the button as held, so it
  // is set before the press.
  EngineObject.Cursor->SetPressed(true);
  MouseDown(x, static_cast<int>(Thumb->Y));
  MouseMove(x + 150, 260);
  DrawFrame();
  EXPECT_EQ(List->TopIndex, 2);
  EXPECT_TRUE(Thumb->Dragging);
  // Released far from the thumb: the release reaches no sprite, the cursor tells.
  EngineObject.Cursor->SetPressed(false);
  MouseUp(x + 150, 260);
  // The drag ends in this draw, when the thumb asks the cursor. Until then Dragging is still set,
  // although the button is up.
  DrawFrame();
  EXPECT_FALSE(Thumb->Dragging);
  // Moving back to the top would scroll to 0 if the thumb were still following the cursor.
  MouseMove(x, 150);
  DrawFrame();
  EXPECT_EQ(List->TopIndex, 2);
}

TEST_F(GuiListBox, MissingPartsMakeTheListSkipItsWork) {
  LoadProfiles(6);
  // Kill takes the thumb out of the engine at the next step; after that its name finds nothing.
  Thumb->Kill();
  Step(1);
  Settle();
  // The list is fully in, yet it offers no area to click while a part is missing.
  EXPECT_EQ(List->HitRect(), TSpriteRect{});
  List->UpdateThumb();
  List->ThumbDragged();
  EXPECT_EQ(List->TopIndex, 0);
}

class GuiTrackBar : public TGuiTest {
 protected:
  GuiTrackBar() {
    Knob = new TKSTrackBarButton(&Sprites());
    Knob->Name = "S_Button";
    Knob->X = 400;
    Knob->Y = 195;
    Knob->OnRelease = [this] { ++Releases; };
    // Slider is assigned below; the callback reads the member when it runs, and no drag can happen
    // before the constructor ends.
    Knob->OnDrag = [this] { LastDragPosition = Slider->GetPosition(); };
    Slider = new TKSTrackBar(&Sprites());
    Slider->Name = "S";
    Slider->KnobName = Knob->Name;
    Slider->X = 400;
    Slider->Y = 195;
    Slider->TrackWidth = Slider->Width;
    Slider->Max = 100;
    // Max is set first because the knob's place depends on it. The track is 200 px wide, from 300
    // to 500, so 75 of 100 puts the knob at 300 + 150 = 450.
    Slider->SetPosition(75);
    StepUntilIn();
  }
  TKSTrackBarButton* Knob = nullptr;
  TKSTrackBar* Slider = nullptr;
  int Releases = 0;
  int LastDragPosition = -1;
};

TEST_F(GuiTrackBar, KnobDraggedBeyondTheTrackStopsAtItsEnd) {
  EXPECT_FLOAT_EQ(Knob->X, 450.0f);
  EXPECT_EQ(Slider->GetPosition(), 75);
  struct TCase {
    int CursorX;
    float KnobX;
    int Position;
  };
  // The first two cursor positions lie beyond the ends and are held at 500 and 300. The third is
  // on the track: (350 - 300) / 200 of 100 is 25.
  for (const TCase& c : {TCase{790, 500.0f, 100}, TCase{5, 300.0f, 0}, TCase{350, 350.0f, 25}}) {
    SCOPED_TRACE(c.CursorX);
    const int x = static_cast<int>(Knob->X);
    MouseMove(x, 195);
    MouseDown(x, 195);
    ASSERT_TRUE(Knob->Dragging);
    MouseMove(c.CursorX, 195);
    DrawFrame();  // the knob follows the cursor
    Step(1);      // the slider keeps it on the track
    EXPECT_FLOAT_EQ(Knob->X, c.KnobX);
    EXPECT_EQ(Slider->GetPosition(), c.Position);
    // The drag is ended by hand, without a release event, and the cursor moves away so that the
    // next case enters the knob anew.
    Knob->Dragging = false;
    MouseMove(10, 10);
    Step(1);
  }
}

TEST_F(GuiTrackBar, ReleaseAfterAPressCallsOnReleaseOnce) {
  MouseMove(450, 195);
  MouseDown(450, 195);
  MouseMove(454, 195);  // a small drag, still on the knob
  DrawFrame();
  // The value was stored by OnDrag during the draw, before any step: (454 - 300) / 200 of 100 is
  // 77.
  EXPECT_EQ(LastDragPosition, 77);
  Step(1);
  MouseUp(454, 195);
  EXPECT_EQ(Releases, 1);
  EXPECT_FALSE(Knob->Dragging);
  // A second release has no press before it and must not call OnRelease again.
  MouseUp(454, 195);
  EXPECT_EQ(Releases, 1);
}

using GuiPartButtons = TGuiTest;

// Each part of a list or slider nudges its own way under the pointer and goes back when
// the pointer leaves, dropping a held press; a disabled part shows its disabled picture.
TEST_F(GuiPartButtons, HoverNudgesEachPartItsWayAndLeavingPutsItBack) {
  struct TCase {
    const char* Label;
    TKSPartButton* Part;
    float NudgeX, NudgeY;
  };
  const TCase cases[] = {{"arrow", new TKSUpDownButton(&Sprites()), -1.0f, -1.0f},
                         {"thumb", new TKSTrackButton(&Sprites()), -1.0f, 0.0f},
                         {"knob", new TKSTrackBarButton(&Sprites()), 0.0f, -1.0f}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TKSPartButton& part = *c.Part;
    part.X = 100.0f;
    part.Y = 200.0f;
    part.ImageHover = "GUI_button_hover.engine";
    part.ImageDisabled = "GUI_button_down.engine";
    part.ImageNormal = "GUI_button.engine";
    part.OnMouseEnter();
    EXPECT_EQ(part.ImageName, "GUI_button_hover.engine");
    EXPECT_FLOAT_EQ(part.X, 100.0f + c.NudgeX);
    EXPECT_FLOAT_EQ(part.Y, 200.0f + c.NudgeY);
    part.OnMouseDown();
    part.OnMouseLeave();
    EXPECT_EQ(part.ImageName, "GUI_button.engine");
    EXPECT_FLOAT_EQ(part.X, 100.0f);
    EXPECT_FLOAT_EQ(part.Y, 200.0f);
    EXPECT_FALSE(part.Pressed);
    part.SetEnabled(false);
    EXPECT_EQ(part.ImageName, "GUI_button_down.engine");
    part.OnMouseEnter();
    EXPECT_EQ(part.ImageName, "GUI_button_down.engine");
  }
}

class GuiMemo : public TGuiTest {
 protected:
  // Layout runs last because the starting TopY depends on the lines, their spacing and the
  // scrolling mode. Lines are 20 px high, so the distance from one to the next is 20 + spacing,
  // and a negative spacing draws them closer together.
  TKSMemo* MakeMemo(bool scrolling, int lines, int spacing) {
    auto* memo = new TKSMemo(&Sprites());
    memo->X = 400;
    memo->Y = 275;
    memo->ViewHeight = 250;
    memo->LineSpacing = spacing;
    memo->Scrolling = scrolling;
    for (int i = 0; i < lines; ++i) memo->AddLine("line " + std::to_string(i), GuiStyle().NormalColor, EngineObject.SmallFont);
    memo->Layout();
    return memo;
  }
};

TEST_F(GuiMemo, StillMemoIsCentredOnItsPosition) {
  TKSMemo* memo = MakeMemo(false, 6, 5);
  // Five gaps of 20 + 5 px around y 275.
  EXPECT_FLOAT_EQ(memo->TopY, 275.0f - 62.5f);
  // Steps must not move a memo that does not scroll.
  Step(10);
  EXPECT_FLOAT_EQ(memo->TopY, 275.0f - 62.5f);
  ASSERT_NE(memo->Line(5), nullptr);
  EXPECT_EQ(memo->Line(5)->Text, "line 5");
  EXPECT_EQ(memo->Line(6), nullptr);
  EXPECT_EQ(memo->Line(-1), nullptr);
}

TEST_F(GuiMemo, ScrollingMemoRestartsBelowItsWindowOnceTheLastLineHasLeft) {
  TKSMemo* memo = MakeMemo(true, 3, -5);
  EXPECT_FLOAT_EQ(memo->TopY, 400.0f);  // just below the window (275 + 125)
  // The last line (two pitches of 15 below TopY) leaves the window top at 150 when
  // TopY passes 275 - 30 - 125 = 120.
  Step(280);
  // 280 steps from 400 to 120 mean 1 px a step. At exactly 120 the memo has not restarted yet; the
  // next step jumps to 400 instead of going on to 119.
  EXPECT_FLOAT_EQ(memo->TopY, 120.0f);
  Step(1);
  EXPECT_FLOAT_EQ(memo->TopY, 400.0f);
  for (int i = 0; i < 3; ++i) {
    DrawFrame();
    Step(1);
  }
}

TEST_F(GuiMemo, LinesShowOnlyInsideTheWindowAndFadeAtItsEdges) {
  auto* memo = new TKSMemo(&Sprites());
  memo->X = 400;
  memo->Y = 300;
  memo->ViewHeight = 100;  // the window is y 250 .. 350
  // Without centring the line starts at x 400, which puts the pixel read at x 402 inside the first
  // glyph.
  memo->CenterLines = false;
  memo->AddLine("WW", GuiStyle().HoverColor, EngineObject.SmallFont);
  StepUntilIn();
  // TopY is set directly and drawn without a step, so nothing but the chosen position affects the
  // brightness. One colour byte of the pixel is enough to compare.
  auto brightness = [this](float topY, TKSMemo& m) {
    m.TopY = topY;
    DrawFrame();
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(EngineObject.Device->ReadScreen(pixels));
    // Inside the first glyph's cell: 2 px right of the line's start, 8 px below its top.
    const int y = static_cast<int>(topY) + 8;
    return static_cast<int>((pixels[static_cast<std::size_t>(y * 800 + 402)] >> 8) & 0xFFu);
  };
  const int inside = brightness(300.0f, *memo);
  const int bottomEdge = brightness(340.0f, *memo);  // half of the 20 px edge left
  const int above = brightness(200.0f, *memo);
  const int below = brightness(355.0f, *memo);
  EXPECT_GT(inside, 60);
  // About half the brightness is expected; the bounds of a quarter and three quarters leave room
  // for rounding and blending.
  EXPECT_GT(bottomEdge, inside / 4);
  EXPECT_LT(bottomEdge, inside * 3 / 4);
  EXPECT_EQ(above, 0);
  EXPECT_EQ(below, 0);
  // Fading out, a memo that keeps its size (a story page) takes its edge lines along.
  memo->PopIn = false;
  memo->FadeOut(255, 255, 255, 50.0f);
  Step(2);
  // The same position gave a visible line above, so the darkness now comes from the fade and not
  // from the window's edge.
  EXPECT_EQ(brightness(340.0f, *memo), 0);
}

TEST_F(GuiMemo, KillEmptiesTheLines) {
  TKSMemo* memo = MakeMemo(false, 3, 0);
  // The lines go at once, without waiting for a step, and the memo is read here before a step can
  // remove it.
  memo->Kill();
  EXPECT_EQ(memo->LineCount, 0);
  EXPECT_EQ(memo->Line(0), nullptr);
}

}  // namespace
