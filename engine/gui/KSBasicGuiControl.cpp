/*
 * Gives the GUI controls their shared behaviour: scaling tied to the fade, a hit rectangle around
 * the position, the pointer shape and the press state. The free functions reach the global engine
 * and, while it is absent, do nothing or return a fallback. A control's move step calls PopIn
 * first, so that Alpha is current when the scale, and then the hit area, depend on it.
 */
#include "gui/KSBasicGuiControl.h"

#include <cmath>
#include <numbers>

#include "KSCursor.h"
#include "KSEngine.h"
#include "gui/KSBasicGUI.h"
#include "sound/KSSoundEngine.h"

const TKSGuiStyle& GuiStyle() {
  // Static, so the returned reference stays valid after the call.
  static const TKSGuiStyle defaults{};
  if (Engine && Engine->GUI) return *Engine->GUI;
  return defaults;
}

int GuiRound(float value) { return static_cast<int>(std::nearbyint(value)); }

void GuiSetPanelCursor(std::int16_t cursor) {
  if (Engine) Engine->SetPanelCursor(cursor);
}

void GuiStartCommand(std::uint8_t command) {
  if (Engine) Engine->SetCommand(command);
}

void GuiPlaySound(const std::string& name) {
  if (!Engine || !Engine->SoundEngine) return;
  try {
    Engine->SoundEngine->Sound(name).Play(false);
  } catch (const ESoundNotFound&) {
    // A build without that effect stays silent.
  }
}

bool GuiCursorPressed() {
  if (!Engine || !Engine->Cursor) return true;
  return Engine->Cursor->Pressed;
}

TKSBasicGuiControl::TKSBasicGuiControl(TSprite* parent) : TFaderSprite(parent) {
  SetRed(0);
  SetGreen(0);
  SetBlue(0);
  SetAlpha(0);
  SetDrawMode(1);
  Alive = true;
  Enabled = true;
}

void TKSBasicGuiControl::SetEnabled(bool enabled) { Enabled = enabled; }

void TKSPressableControl::BeginPress() {
  Pressed = true;
  ShiftLook(PressShift.X, PressShift.Y);
}

bool TKSPressableControl::EndPress() {
  // CancelPress may already have moved the look back; a release after it must neither shift again
  // nor count as a click.
  if (!Pressed) return false;
  Pressed = false;
  ShiftLook(-PressShift.X, -PressShift.Y);
  return true;
}

void TKSPressableControl::CancelPress() {
  EndPress();
  GuiSetPanelCursor(KSCursorDefault);
}

void TKSPressableControl::ShiftLook(float dx, float dy) {
  X += dx;
  Y += dy;
}

void TKSBasicGuiControl::ShowEnabledState(bool enabled, const std::string& normalImage,
                                          const std::string& disabledImage) {
  Enabled = enabled;
  SetImageName(enabled ? normalImage : disabledImage);
  if (!enabled) GuiSetPanelCursor(KSCursorDefault);
}

void TKSBasicGuiControl::StartFadeIn() { FadeIn(255, 255, 255, static_cast<float>(GuiStyle().FadeSpeed)); }

void TKSBasicGuiControl::PopIn(float delta) {
  TFaderSprite::DoMove(delta);
  ApplyPopInScale();
}

void TKSBasicGuiControl::ApplyPopInScale() {
  // Alpha 0 gives 0, 128 about 0.71, and 255 exactly 1 as a float, which FullScale compares for.
  const double scale = std::sin(static_cast<double>(Alpha) / 255.0 * std::numbers::pi / 2.0);
  ScaleX = static_cast<float>(scale);
  ScaleY = static_cast<float>(scale);
}

void TKSBasicGuiControl::SetCenteredHitRect(float margin) {
  const float halfW = static_cast<float>(Width) / 2.0f + margin;
  const float halfH = static_cast<float>(Height) / 2.0f + margin;
  // Uses the unscaled size. With X 50, Width 101 and no margin, -0.5 and 100.5 round to 0 and 100.
  MouseRect = TSpriteRect{GuiRound(X - halfW), GuiRound(Y - halfH), GuiRound(X + halfW), GuiRound(Y + halfH)};
}

void TKSBasicGuiControl::HandCursorWhileInside() const {
  if (MouseRect.Contains(CursorX(), CursorY())) GuiSetPanelCursor(KSCursorHand);
}

float TKSBasicGuiControl::CursorX() const {
  // Engine() is the sprite's own accessor, not the global pointer used above.
  const TSpriteEngine* engine = Engine();
  return engine ? static_cast<float>(engine->MouseX) + engine->WorldX : 0.0f;
}

float TKSBasicGuiControl::CursorY() const {
  const TSpriteEngine* engine = Engine();
  return engine ? static_cast<float>(engine->MouseY) + engine->WorldY : 0.0f;
}
