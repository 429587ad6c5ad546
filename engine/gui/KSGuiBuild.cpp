/*
 * Assembles GUI screens from named sprites. A screen starts with Frame, because each control made
 * afterwards adds its name to that frame; the larger layouts are then combinations of Form,
 * BarPanel and Button with fixed places and Z orders. Parts refer to one another by name, so names
 * must match exactly. The builders use the global Engine and its sprite engine unchecked, so both
 * must exist before a screen is built.
 */
#include "gui/KSGuiBuild.h"

#include <utility>

#include "KSCursor.h"
#include "gui/KSImage.h"
#include "gui/KSTrackBar.h"
#include "kit/KitImages.h"

namespace KSGuiBuild {

TKSBasicGuiFrame& Frame(std::string_view name) {
  // One screen of a name at a time: a copy still fading out goes now, and is freed at
  // once, or every lookup of its controls' names (the commands' check boxes, the
  // full-screen key) would find the dying copy instead of the one shown.
  if (auto* old = Find<TKSBasicGuiFrame>(name); old && !old->IsDead()) {
    // Kill comes first and Dead then frees the frame, so references kept from an earlier Frame
    // call with this name are invalid afterwards.
    old->Kill();
    Engine->SpriteEngine->Dead();
  }
  auto* frame = new TKSBasicGuiFrame(Engine->SpriteEngine.get());
  frame->SetName(std::string(name));
  frame->SetImageName("nil.engine");
  return *frame;
}

TKSButton& Button(TKSBasicGuiFrame& frame, const std::string& name, const std::string& caption, float x, float y,
                  int z, int command) {
  auto& button = Control<TKSButton>(frame, name, x, y, z);
  button.Caption = caption;
  // Command is one byte: a number outside 0 to 255 wraps, so 256 would be stored as 0.
  button.Command = static_cast<std::uint8_t>(command);
  return button;
}

void SetFormImage(TKSForm& form, const std::string& image) {
  form.ImageEnabled = image;
  form.ImageDisabled = image;
  form.SetImageName(image);
}

void SetFormLines(TKSForm& form, std::initializer_list<std::string> lines) {
  std::string* slots[] = {&form.Line1, &form.Line2, &form.Line3, &form.Line4, &form.Line5};
  std::size_t index = 0;
  for (const std::string& line : lines) {
    // Lines past the fifth are dropped. With fewer, the remaining slots keep what they held: two
    // lines set Line1 and Line2 only.
    if (index == std::size(slots)) break;
    *slots[index++] = line;
  }
}

TKSForm& Form(TKSBasicGuiFrame& frame, const std::string& name, const std::string& caption, const std::string& image,
              float x, float y, int z, std::initializer_list<std::string> lines) {
  auto& form = Control<TKSForm>(frame, name, x, y, z);
  form.Caption = caption;
  SetFormLines(form, lines);
  SetFormImage(form, image);
  form.TopMargin = 30;
  return form;
}

TKSForm& DialogForm(TKSBasicGuiFrame& frame, const std::string& name, const std::string& caption,
                    const std::string& image, std::initializer_list<std::string> lines) {
  return Form(frame, name, caption, image, CenterX, CenterY, 100, lines);
}

TKSForm& HintForm(TKSBasicGuiFrame& frame, const std::string& name, const std::string& caption, int z,
                  std::initializer_list<std::string> lines) {
  return Form(frame, name, caption, "GUI_smallform.engine", CenterX, CenterY, z, lines);
}

TKSForm& BarPanel(TKSBasicGuiFrame& frame, const std::string& name, float x, float y, int z) {
  auto& panel = Control<TKSForm>(frame, name, x, y, z);
  SetFormImage(panel, "GUI_smallpanel.engine");
  panel.TopMargin = 10;
  return panel;
}

TKSButton& MenuBarCell(TKSBasicGuiFrame& frame, const std::string& panelName, const std::string& buttonName,
                       const std::string& caption, float x, int command) {
  BarPanel(frame, panelName, x, MenuBarY, 38);
  return Button(frame, buttonName, caption, x, MenuBarY, 39, command);
}

TKSButton& BottomBar(TKSBasicGuiFrame& frame, const std::string& panelName, const std::string& buttonName,
                     const std::string& caption, int command) {
  BarPanel(frame, panelName, CenterX, BottomBarY, 100);
  return Button(frame, buttonName, caption, CenterX, BottomBarY, 101, command);
}

void ConfirmDialog(const std::string& screen, const std::string& caption, std::initializer_list<std::string> lines,
                   const std::string& yesCaption, int yesCommand, const std::string& noCaption, int noCommand) {
  // The name must have at least three characters, or substr throws std::out_of_range. For
  // "GuiExit" the panel becomes "GuiExit_ExitPanel" and the buttons "GuiExit_ExitYES" and
  // "GuiExit_ExitNO".
  const std::string part = screen + "_" + screen.substr(3);  // "GuiExit" -> "GuiExit_Exit"
  auto& frame = Frame(screen);
  DialogForm(frame, part + "Panel", caption, "GUI_panel.engine", lines);
  Button(frame, part + "YES", yesCaption, YesX, YesNoY, 101, yesCommand);
  PlacePointer(Button(frame, part + "NO", noCaption, NoX, YesNoY, 101, noCommand));
}

void Picture(TKSBasicGuiFrame& frame, const std::string& name, const std::string& image, float x, float y, int z) {
  Control<TKSImage>(frame, name, x, y, z).SetImageName(image);
}

TKSTrackBar& VolumeSlider(TKSBasicGuiFrame& frame, const std::string& name, const std::string& caption, float y,
                          int value, TKSNotifyEvent onDrag, TKSNotifyEvent onRelease) {
  // The knob is made before the slider because the slider is linked to it through knob.Name; its Z
  // of 102 puts it one above the slider's 101.
  auto& knob = Control<TKSTrackBarButton>(frame, name + "_Button", CenterX, y, 102);
  knob.OnRelease = std::move(onRelease);
  knob.OnDrag = std::move(onDrag);
  auto& slider = Control<TKSTrackBar>(frame, name, CenterX, y, 101);
  slider.KnobName = knob.Name;
  slider.Caption = caption;
  const TKitImage* picture = Engine->Images ? Engine->Images->Find(slider.ImageName) : nullptr;
  // Without an image store or a picture of that name, the slider's own Width serves as the track
  // width.
  slider.TrackWidth = picture ? picture->PatternWidth() : slider.Width;
  slider.Max = 100;
  // The position is set last, when the knob's name, the track width and Max already have their
  // final values.
  slider.SetPosition(value);
  return slider;
}

void PlacePointer(const TSprite& control) {
  // The game cursor moves the pointer and shows the hand; without one, only the hand.
  if (Engine->Cursor) {
    Engine->Cursor->PlaceAt(control.X, control.Y);
  } else {
    GuiSetPanelCursor(KSCursorHand);
  }
}

}  // namespace KSGuiBuild
