#pragma once
// The building blocks the screen builders share: a screen's frame, a control registered
// with it, and the common layouts (dialog form, menu bar cell, bottom bar, hint form,
// volume slider). Every control is a top-level sprite of the engine's sprite engine.
#include <initializer_list>
#include <string>
#include <string_view>

#include "KSEngine.h"
#include "gui/KSBasicGuiFrame.h"
#include "gui/KSButton.h"
#include "gui/KSForm.h"
#include "kit/Sprites.h"

class TKSTrackBar;

namespace KSGuiBuild {

// Fixed places of the common layouts.
inline constexpr float CenterX = 400.0f;
inline constexpr float CenterY = 300.0f;
inline constexpr float YesX = 280.0f;
inline constexpr float NoX = 520.0f;
inline constexpr float YesNoY = 350.0f;
inline constexpr float OkY = 450.0f;
inline constexpr float MenuBarY = 540.0f;
inline constexpr float BottomBarY = 500.0f;
inline constexpr float HintButtonY = 400.0f;

// The frame of screen name, image "nil.engine".
TKSBasicGuiFrame& Frame(std::string_view name);

// A control of class T named name, listed in frame, at (x, y) with Z z.
template <typename T>
T& Control(TKSBasicGuiFrame& frame, const std::string& name, float x, float y, int z) {
  T* control = new T(Engine->SpriteEngine.get());
  control->SetName(name);
  frame.AddChild(name);
  control->SetX(x);
  control->SetY(y);
  control->SetZ(z);
  return *control;
}

// A button in the big font with the default images.
TKSButton& Button(TKSBasicGuiFrame& frame, const std::string& name, const std::string& caption, float x, float y,
                  int z, int command);

// Sets both image fields of a form and shows the enabled one.
void SetFormImage(TKSForm& form, const std::string& image);
// Line1, Line2, ... in order (at most five).
void SetFormLines(TKSForm& form, std::initializer_list<std::string> lines);

// A form at (x, y) with TopMargin 30 and the given picture.
TKSForm& Form(TKSBasicGuiFrame& frame, const std::string& name, const std::string& caption, const std::string& image,
              float x, float y, int z, std::initializer_list<std::string> lines = {});
// The dialog form: (400, 300), Z 100, TopMargin 30, "GUI_form.engine" unless image says otherwise.
TKSForm& DialogForm(TKSBasicGuiFrame& frame, const std::string& name, const std::string& caption,
                    const std::string& image = "GUI_form.engine", std::initializer_list<std::string> lines = {});
// The hint form: "GUI_smallform.engine" at (400, 300), TopMargin 30.
TKSForm& HintForm(TKSBasicGuiFrame& frame, const std::string& name, const std::string& caption, int z,
                  std::initializer_list<std::string> lines);

// One cell of the menu bar: the panel (Z 38) and its button (Z 39) at (x, 540).
TKSButton& MenuBarCell(TKSBasicGuiFrame& frame, const std::string& panelName, const std::string& buttonName,
                       const std::string& caption, float x, int command);
// The panel of a bottom bar: a cell of the menu bar's kind at (400, 500), Z 100.
TKSForm& BarPanel(TKSBasicGuiFrame& frame, const std::string& name, float x, float y, int z);
// The bottom bar: panel (Z 100) and one button (Z 101) at (400, 500).
TKSButton& BottomBar(TKSBasicGuiFrame& frame, const std::string& panelName, const std::string& buttonName,
                     const std::string& caption, int command);

// The confirmation dialog of screen "Gui<Part>": the panel "Gui<Part>_<Part>Panel"
// ("GUI_panel.engine") with the question, "..._<Part>YES" and "..._<Part>NO"; the pointer on No.
void ConfirmDialog(const std::string& screen, const std::string& caption, std::initializer_list<std::string> lines,
                   const std::string& yesCaption, int yesCommand, const std::string& noCaption, int noCommand);

// A picture control.
void Picture(TKSBasicGuiFrame& frame, const std::string& name, const std::string& image, float x, float y, int z);

// A volume slider name with its knob name + "_Button" at (400, y): Max 100, the track as
// wide as the slider's picture, the knob at value; the knob plays the test sound on release
// and calls onDrag while dragged.
TKSTrackBar& VolumeSlider(TKSBasicGuiFrame& frame, const std::string& name, const std::string& caption, float y,
                          int value, TKSNotifyEvent onDrag, TKSNotifyEvent onRelease);

// Puts the pointer on a screen's default control and shows the hand cursor.
void PlacePointer(const TSprite& control);

// The sprite named name when it exists and is of class T (skipped otherwise).
template <typename T>
T* Find(std::string_view name) {
  if (!Engine || !Engine->SpriteEngine) return nullptr;
  return dynamic_cast<T*>(Engine->SpriteEngine->FindSprite(name));
}

}  // namespace KSGuiBuild
