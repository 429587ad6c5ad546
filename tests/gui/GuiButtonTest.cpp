// Buttons, check boxes and the screen frame: when a click counts, the press offsets,
// the hand cursor and the frame's delayed enabling and release.
#include <gtest/gtest.h>

#include "GuiTestEngine.h"
#include "gui/KSBasicGuiFrame.h"
#include "gui/KSButton.h"
#include "gui/KSCheckBox.h"
#include "gui/KSForm.h"
#include "gui/KSProfilePanel.h"
#include "kit/KitDevice.h"

namespace {

// Builds controls and screen frames by hand and drives them with synthetic mouse events and
// counted steps. Each control joins the sprite engine passed to its constructor, and a frame
// refers to its children by sprite name. Steps come first in every click test, because a control
// takes no press until its fade-in has ended and a step has set its hit rectangle. A click that
// counts shows up as a started command number, which the tests read back from the fixture. Steps
// also drive a frame's counters for enabling and closing.
class GuiButton : public TGuiTest {
 protected:
  // ImageName is left at the control's default, which the leave test expects back as
  // "GUI_button.engine". The button is still fading in when it is returned, so a caller must step
  // before it can click.
  TKSButton* MakeButton(const std::string& name, float x, float y, std::uint8_t command) {
    auto* button = new TKSButton(&Sprites());
    button->Name = name;
    button->X = x;
    button->Y = y;
    button->Command = command;
    button->ImageDisabled = "GUI_button_off.engine";
    button->ImageHover = "GUI_button_hover.engine";
    button->ImagePressed = "GUI_button_down.engine";
    return button;
  }
  // Press and release fall on the same point, so a button that takes the press also gets the
  // release.
  void Click(int x, int y) {
    MouseDown(x, y);
    MouseUp(x, y);
  }
};

TEST_F(GuiButton, NotClickableUntilItsFadeInHasEnded) {
  TKSButton* button = MakeButton("B", 400, 300, 7);
  // At FadeSpeed 4 the fade takes 25 steps; one short of it the scale is below 1.
  Step(24);
  EXPECT_LT(button->ScaleY, 1.0f);
  // The hit rectangle is empty until the scale reaches 1, so the click below finds no button to
  // press.
  EXPECT_EQ(button->HitRect(), TSpriteRect{});
  Click(400, 300);
  EXPECT_FALSE(CommandStarted());
  Step(1);
  EXPECT_EQ(button->ScaleX, 1.0f);
  // X and Y are the centre of the 200 x 40 picture: 400 - 100 = 300 and 300 - 20 = 280 give the
  // top left corner.
  EXPECT_EQ(button->HitRect(), (TSpriteRect{300, 280, 500, 320}));
  Click(400, 300);
  ASSERT_TRUE(CommandStarted());
  EXPECT_EQ(StartedCommand(), 7);
}

TEST_F(GuiButton, NotClickableWhileItsScreenFadesOut) {
  auto* frame = new TKSBasicGuiFrame(&Sprites());
  frame->Name = "GuiTest";
  TKSButton* button = MakeButton("GuiTest_OK", 400, 300, 11);
  frame->AddChild(button->Name);
  StepUntilIn();
  // The fade and the frame's Closing counter are started separately. One step is enough to bring
  // the scale below 1, and from then on the button refuses clicks although it is still drawn and
  // alive.
  frame->FadeOutChildren(1);
  frame->Closing = 1;
  Step(1);
  EXPECT_LT(button->ScaleX, 1.0f);
  Click(400, 300);
  EXPECT_FALSE(CommandStarted());
}

TEST_F(GuiButton, ReleaseOutsideStartsNothingAndTheLeaveUndoesThePress) {
  TKSButton* button = MakeButton("B", 400, 300, 3);
  StepUntilIn();
  MouseMove(400, 300);  // enter: lifted by (-1, -1)
  EXPECT_EQ(button->ImageName, "GUI_button_hover.engine");
  MouseDown(400, 300);  // pressed: (+2, +4)
  // 400 - 1 + 2 = 401 and 300 - 1 + 4 = 303: the press offset is added to the hover offset, not
  // put in its place.
  EXPECT_FLOAT_EQ(button->X, 401.0f);
  EXPECT_FLOAT_EQ(button->Y, 303.0f);
  // Leaving has to take off both offsets, 401 - 2 + 1 = 400 and 303 - 4 + 1 = 300; otherwise the
  // button would creep across the screen with each cancelled press.
  MouseMove(700, 550);  // leave
  MouseUp(700, 550);
  EXPECT_FALSE(CommandStarted());
  EXPECT_FALSE(button->Pressed);
  EXPECT_FLOAT_EQ(button->X, 400.0f);
  EXPECT_FLOAT_EQ(button->Y, 300.0f);
  EXPECT_EQ(button->ImageName, "GUI_button.engine");
}

TEST_F(GuiButton, HandCursorInsideAndDefaultAfterLeaving) {
  MakeButton("B", 400, 300, 3);
  StepUntilIn();
  MouseMove(400, 300);
  // The hand appears after a step with the cursor inside. The way back is immediate, and the
  // further step after leaving proves that the button does not set the hand again.
  Step(1);
  EXPECT_EQ(EngineObject.PanelCursor, -21);
  MouseMove(10, 10);
  EXPECT_EQ(EngineObject.PanelCursor, 0);
  Step(1);
  EXPECT_EQ(EngineObject.PanelCursor, 0);
}

// Both switches run through the same sequence: a click while switched off, then a switch-off
// between press and release.
TEST_F(GuiButton, DisabledOrInactiveNeverStartsItsCommand) {
  struct TCase {
    const char* What;
    void (*Switch)(TKSButton&);
  };
  const TCase cases[] = {
      {"disabled", [](TKSButton& b) { b.SetEnabled(false); }},
      {"inactive", [](TKSButton& b) { b.SetActive(false); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TKSButton* button = MakeButton(std::string("B_") + c.What, 400, 300, 9);
    StepUntilIn();
    c.Switch(*button);
    // The picture changes inside the setter, before any step has run.
    EXPECT_EQ(button->ImageName, "GUI_button_off.engine");
    Step(1);
    EXPECT_EQ(button->HitRect(), TSpriteRect{});
    Click(400, 300);
    EXPECT_FALSE(CommandStarted());
    // Switched off while held: the release starts nothing either.
    c.Switch(*button);
    // Both setters are called so that the same lines undo either case; the one that was not
    // switched off is unaffected.
    button->SetEnabled(true);
    button->SetActive(true);
    Step(1);
    MouseDown(400, 300);
    ASSERT_TRUE(button->Pressed);
    // No step runs between the switch and the release, so the refusal cannot depend on a step
    // having emptied the hit rectangle first.
    c.Switch(*button);
    MouseUp(400, 300);
    EXPECT_FALSE(CommandStarted());
    // Kill and a step remove the button before the next case puts another one at the same
    // position.
    button->Kill();
    Step(1);
  }
}

class GuiCheckBox : public GuiButton {
 protected:
  TKSCheckBox* MakeCheckBox() {
    auto* box = new TKSCheckBox(&Sprites());
    box->Name = "C";
    box->X = 400;
    box->Y = 300;
    box->Caption = "Full";
    box->Command = 28;
    return box;
  }
};

// Entering moves the caption to (-1, -1) and leaving ends at (1, 1), not at 0. The later press
// shows (1, 3), which is (-1, -1) plus the press offset (2, 4), so entering again sets the offset
// afresh instead of adding to the leftover (1, 1).
TEST_F(GuiCheckBox, EnterThenLeaveLeavesTheCaptionOnePixelRightAndDown) {
  TKSCheckBox* box = MakeCheckBox();
  StepUntilIn();
  EXPECT_FLOAT_EQ(box->CaptionOffsetX, 0.0f);
  MouseMove(400, 300);
  EXPECT_FLOAT_EQ(box->CaptionOffsetX, -1.0f);
  EXPECT_FLOAT_EQ(box->CaptionOffsetY, -1.0f);
  MouseMove(10, 10);
  EXPECT_FLOAT_EQ(box->CaptionOffsetX, 1.0f);
  EXPECT_FLOAT_EQ(box->CaptionOffsetY, 1.0f);
  // Pressed and dragged out: the press offset comes off as well.
  MouseMove(400, 300);
  MouseDown(400, 300);
  EXPECT_FLOAT_EQ(box->CaptionOffsetX, 1.0f);
  EXPECT_FLOAT_EQ(box->CaptionOffsetY, 3.0f);
  MouseMove(10, 10);
  // A plain leave gives (1, 1); less the press offset (2, 4) that makes (-1, -3).
  EXPECT_FLOAT_EQ(box->CaptionOffsetX, -1.0f);
  EXPECT_FLOAT_EQ(box->CaptionOffsetY, -3.0f);
  EXPECT_FALSE(CommandStarted());
}

// The expected rectangle has 2 px of margin on each side. Its top comes from the raised caption,
// 300 - 10 - 4 - 2 = 284, its bottom from the box, 300 + 10 + 2 = 312, and its sides from the box,
// 390 - 2 and 410 + 2.
TEST_F(GuiCheckBox, HitRectCoversBoxAndCaptionAndAClickTogglesBeforeTheCommand) {
  TKSCheckBox* box = MakeCheckBox();
  StepUntilIn();
  // Box 20 x 20 at (400, 300); caption 20 high, raised 4.
  EXPECT_EQ(box->HitRect(), (TSpriteRect{388, 284, 412, 312}));
  Click(400, 300);
  ASSERT_TRUE(CommandStarted());
  EXPECT_EQ(StartedCommand(), 28);
  EXPECT_TRUE(box->Checked);
  EXPECT_EQ(box->ImageName, "GUI_checkboxtrue.engine");
  box->SetEnabled(false);
  Step(1);
  // Command 28 from the first click would otherwise still read as started and hide the result of
  // the second one.
  ClearCommand();
  Click(400, 300);
  EXPECT_FALSE(CommandStarted());
  EXPECT_TRUE(box->Checked);
}

class GuiFrame : public GuiButton {};

TEST_F(GuiFrame, EnablesItsChildrenAfterFrameDelaySteps) {
  auto* frame = new TKSBasicGuiFrame(&Sprites());
  frame->Name = "GuiTest";
  TKSButton* button = MakeButton("GuiTest_A", 400, 300, 1);
  auto* form = new TKSForm(&Sprites());
  form->Name = "GuiTest_Form";
  form->ImageDisabled = "GUI_button_off.engine";
  frame->AddChild(button->Name);
  frame->AddChild(form->Name);
  frame->AddChild("GuiTest_Missing");  // skipped everywhere
  // This reaches the children at once, without a step, and passes over the name that has no
  // sprite.
  frame->SetChildrenEnabled(false);
  EXPECT_FALSE(button->Enabled);
  EXPECT_EQ(form->ImageName, "GUI_button_off.engine");
  // Setting 1 starts the count. The children stay disabled for 23 steps, and the 24th enables them
  // and puts the counter back to 0.
  frame->EnablePending = 1;
  Step(23);
  EXPECT_FALSE(button->Enabled);
  Step(1);
  EXPECT_TRUE(button->Enabled);
  EXPECT_TRUE(form->Enabled);
  EXPECT_EQ(frame->EnablePending, 0);
  // Names are kept as they were added, whether or not a sprite exists, so the missing third child
  // is still listed. Indexes 3 and -1 lie outside the three entries.
  EXPECT_EQ(frame->ChildName(2), "GuiTest_Missing");
  EXPECT_EQ(frame->ChildName(3), "");
  EXPECT_EQ(frame->ChildName(-1), "");
}

TEST_F(GuiFrame, ClosingKillsChildrenAndItselfOnce) {
  auto* frame = new TKSBasicGuiFrame(&Sprites());
  frame->Name = "GuiTest";
  frame->AddChild(MakeButton("GuiTest_A", 400, 300, 1)->Name);
  frame->AddChild(MakeButton("GuiTest_B", 400, 400, 2)->Name);
  StepUntilIn();
  frame->FadeOutChildren(1);
  frame->Closing = 1;
  // Closing counts like EnablePending: everything is still there after 23 steps, and the 24th
  // removes the children and the frame together.
  Step(23);
  EXPECT_NE(Sprites().FindSprite("GuiTest"), nullptr);
  EXPECT_NE(Sprites().FindSprite("GuiTest_B"), nullptr);
  Step(1);
  EXPECT_EQ(Sprites().FindSprite("GuiTest"), nullptr);
  EXPECT_EQ(Sprites().FindSprite("GuiTest_A"), nullptr);
  EXPECT_EQ(Sprites().FindSprite("GuiTest_B"), nullptr);
  EXPECT_EQ(Sprites().SpriteCount(), 0);
}

// "click here" is ten glyphs of 10 px, so the link spans 350 .. 450 around x 400, and 2 px of
// margin give 348 and 452. The caption above it lies outside the rectangle and takes no press.
TEST_F(GuiButton, ProfilePanelTakesClicksOnItsLinkLineOnly) {
  auto* panel = new TKSProfilePanel(&Sprites());
  panel->X = 400;
  panel->Y = 210;
  panel->Caption = "Welcome Jo!";
  panel->LinkText = "click here";
  panel->Command = 8;
  StepUntilIn();
  // The link (100 x 20) sits under the 20 px caption that starts 20 below the position.
  EXPECT_EQ(panel->HitRect(), (TSpriteRect{348, 260, 452, 284}));
  MouseDown(400, 235);  // on the caption
  MouseUp(400, 235);
  EXPECT_FALSE(CommandStarted());
  MouseMove(400, 270);
  EXPECT_EQ(panel->LinkOffsetX, -1);
  MouseDown(400, 270);
  EXPECT_EQ(panel->LinkOffsetY, 3);
  MouseUp(400, 270);
  ASSERT_TRUE(CommandStarted());
  EXPECT_EQ(StartedCommand(), 8);
  // The release takes off the press offset alone, 3 - 4 = -1, because the cursor is still over the
  // link.
  EXPECT_EQ(panel->LinkOffsetX, -1);
  EXPECT_EQ(panel->LinkOffsetY, -1);
}

TEST_F(GuiButton, ControlsDrawWithoutFaultsAtEveryStageOfTheirFade) {
  TKSButton* button = MakeButton("B", 400, 300, 1);
  button->Caption = "Play";
  auto* form = new TKSForm(&Sprites());
  form->Caption = "Title";
  form->Line5 = "only line five";
  // The fade-in takes 25 steps at FadeSpeed 4, so 30 rounds draw the controls before their first
  // step, during the fade and for some frames after it.
  for (int i = 0; i < 30; ++i) {
    DrawFrame();
    Step(1);
  }
  // The pixels come row by row, 800 to a row, so index 300 * 800 + 310 is x 310, y 300, which is
  // 10 px inside the button's left edge. The mask drops the top byte, leaving the colour.
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(EngineObject.Device->ReadScreen(pixels));
  // The button's grey picture covers its centre.
  EXPECT_NE(pixels[300 * 800 + 310] & 0x00FFFFFFu, 0u);
}

}  // namespace
