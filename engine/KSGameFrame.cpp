/*
 * Runs a scene as a chain of fades: construction raises the engine's InTransition flag, a
 * completed fade-in lowers it, and a completed fade-out or wait releases the scene and issues the
 * next command. StartTransition picks the phase and DoMove watches for its end.
 */
#include "KSGameFrame.h"

#include "KSEngine.h"
#include "kit/KitStateHash.h"

TKSGameFrame::TKSGameFrame(TSprite* parent) : TFaderSprite(parent) {
  ::Engine->InTransition = true;
  SetAlpha(0);
  SetImageName("nil.engine");
  NextCommand = 66;
  FadeSpeed = ::Engine->FrameFadeSpeed;
  SetX(0.0f);
  SetY(0.0f);
  SetZ(0);
  Alive = true;
  WaitLength = 0;
  WaitTicks = 0;
}

void TKSGameFrame::StartTransition(std::uint8_t mode, std::uint8_t nextCommand) {
  NextCommand = nextCommand;
  TransitionDone = false;
  TransitionMode = mode;
  const auto speed = static_cast<float>(FadeSpeed);
  switch (mode) {
    case ModeFadeIn:
      FadeIn(255, 255, 255, speed);
      break;
    case ModeFadeOut:
      FadeOut(255, 255, 255, speed);
      break;
    case ModeWait:
      WaitTicks = 0;
      // Derived from the 255 steps of alpha: FadeSpeed 2 waits 255 / 2 = 127 ticks. The test keeps
      // a zero speed out of the division.
      WaitLength = FadeSpeed > 0 ? 255 / FadeSpeed : 0;
      break;
    default:
      break;
  }
  // Window events are taken once per frame by the window's loop, so there is nothing
  // pending to hand over here.
}

void TKSGameFrame::DoMove(float delta) {
  TFaderSprite::DoMove(delta);
  if (!Alive) return;
  // The end found in one move is acted on in the next. After a fade-in this branch just idles.
  if (TransitionDone) {
    if (TransitionMode == ModeFadeOut || TransitionMode == ModeWait) {
      // Read before Kill, so the command does not depend on a member of a released scene.
      const std::uint8_t next = NextCommand;
      Kill();
      ::Engine->SetCommand(next);
    }
    return;
  }
  switch (TransitionMode) {
    case ModeFadeIn:
      if (Alpha == 255 && FadeFinished) {
        TransitionDone = true;
        ::Engine->InTransition = false;
      }
      break;
    case ModeFadeOut:
      if (Alpha == 0 && FadeFinished) TransitionDone = true;
      break;
    case ModeWait:
      if (++WaitTicks == WaitLength) TransitionDone = true;
      break;
    default:
      break;
  }
}

void TKSGameFrame::HashState(TKitStateHash& hash) const {
  TFaderSprite::HashState(hash);
  hash.AddAll(WaitTicks, WaitLength, FadeSpeed, TransitionMode, NextCommand, TransitionDone);
}
