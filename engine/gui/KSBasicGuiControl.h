#pragma once
// Base of every GUI control: a fading sprite at the top of the sprite engine, found by
// its unique name, that pops in while it fades in and takes mouse input only while it
// is fully in and Enabled.
#include <cstdint>
#include <functional>
#include <string>

#include "gui/KSGuiStyle.h"
#include "kit/Sprites.h"

// A handler connected by a screen builder; an empty one is not called.
using TKSNotifyEvent = std::function<void()>;

// Panel cursor numbers of Engine->SetPanelCursor.
constexpr std::int16_t KSCursorHand = -21;
constexpr std::int16_t KSCursorDefault = 0;

// The GUI style of the running engine (Engine->GUI), or the constructor values when
// there is no GUI object yet.
const TKSGuiStyle& GuiStyle();

// Round to nearest, halves to even, as every hit rectangle uses.
int GuiRound(float value);

class TKSBasicGuiControl : public TFaderSprite {
 public:
  // Created on parent (the sprite engine) invisible: colour and alpha 0, draw mode 1.
  explicit TKSBasicGuiControl(TSprite* parent);
  const char* ClassName() const override { return "TKSBasicGuiControl"; }

  virtual void SetEnabled(bool enabled);

  // The kit's mouse rectangle under the toolkit's name.
  TSpriteRect& HitRect() { return MouseRect; }
  const TSpriteRect& HitRect() const { return MouseRect; }

  bool Enabled = true;

 protected:
  // White fade-in at the style's FadeSpeed, as every control starts.
  void StartFadeIn();
  // Enabled := enabled with the matching picture; a disabled control gives the pointer
  // back its default shape, since it no longer reacts under it.
  void ShowEnabledState(bool enabled, const std::string& normalImage, const std::string& disabledImage);
  // The fade step, then ApplyPopInScale.
  void PopIn(float delta);
  // Both scales := sin(alpha / 255 * pi / 2): grows while fading in, shrinks while out.
  void ApplyPopInScale();
  // Both scales exactly 1 (the control is fully popped in).
  bool FullScale() const { return ScaleX == 1.0f && ScaleY == 1.0f; }
  // HitRect := the image rectangle centred on the position, grown by margin.
  void SetCenteredHitRect(float margin = 0.0f);
  void ClearHitRect() { MouseRect = TSpriteRect{}; }
  // Hand cursor while the mouse is inside HitRect.
  void HandCursorWhileInside() const;
  // Mouse position of the sprite engine, virtual-screen pixels.
  float CursorX() const;
  float CursorY() const;
  // Alpha as a 0..1 text alpha.
  float TextAlpha() const { return static_cast<float>(Alpha) / 255.0f; }
};

// A control pressed by a mouse press inside it that acts when the button is released
// over it: the press and its rules are kept here, the look of each state by the control.
// While held, the look is moved by PressShift (ShiftLook says what moves).
class TKSPressableControl : public TKSBasicGuiControl {
 public:
  using TKSBasicGuiControl::TKSBasicGuiControl;
  const char* ClassName() const override { return "TKSPressableControl"; }

  bool Pressed = false;

 protected:
  // The mouse went down over the control.
  void BeginPress();
  // The mouse came up over the control: true when a press was held (the control then
  // acts); the look moves back either way the press ends.
  bool EndPress();
  // The pointer left the control: a held press is dropped without acting, and the
  // pointer takes its default shape again.
  void CancelPress();
  // Moves the pressed look by (dx, dy): the control itself unless it says otherwise.
  virtual void ShiftLook(float dx, float dy);

  TKitPoint PressShift;
};

// Engine->SetPanelCursor when there is an engine.
void GuiSetPanelCursor(std::int16_t cursor);
// Starts command N of the engine's sequencer.
void GuiStartCommand(std::uint8_t command);
// Plays a sound effect; a missing sound engine or effect plays nothing.
void GuiPlaySound(const std::string& name);
// Whether the game cursor reports the left button held (true without a cursor, so a
// drag only ends on a reported release).
bool GuiCursorPressed();
