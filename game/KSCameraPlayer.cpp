/*
 * Runs a character's jump as a small state machine that changes WorldY and VerticalSpeed once per
 * unpaused tick. Speeds and gravities are per tick, so the vertical step does not use delta.
 * Outside code sets JumpRequest and JumpHeld and, through SetVerticalState, reports landing or
 * losing the ground.
 */
#include "game/KSCameraPlayer.h"

#include "KSEngine.h"
#include "kit/KitStateHash.h"

TKSCameraPlayerSprite::TKSCameraPlayerSprite(TSprite* parent) : TFaderSprite(parent) {
  X = 0.0f;
  Y = 0.0f;
  Alive = true;
}

TKSCameraPlayer::TKSCameraPlayer(TSprite* parent) : TKSCameraPlayerSprite(parent) {}

void TKSCameraPlayer::SetVerticalState(std::uint8_t state) {
  if (state == VerticalState) return;
  VerticalState = state;
  if (state == StateGround || state == StateFalling) VerticalSpeed = 0.0f;
}

void TKSCameraPlayer::DoMove(float delta) {
  TKSCameraPlayerSprite::DoMove(delta);
  // A pending jump request waits out the pause.
  if (::Engine != nullptr && ::Engine->Paused) return;
  StepVertical();
  // Cleared in every state, so a request made in the air is dropped and not kept for the landing.
  JumpRequest = false;
}

void TKSCameraPlayer::StepVertical() {
  switch (VerticalState) {
    case StateGround:
      if (JumpRequest) {
        JumpHeld = true;
        Gravity = RiseGravity;
        VerticalState = StateRising;
        VerticalSpeed = -JumpSpeed;
      }
      break;
    case StateRising:
      if (JumpHeld) {
        ++RiseTicks;
      } else {
        // Let go early: the rest of the rise is cut once per jump.
        Gravity = CutGravity;
        VerticalSpeed *= CutFactor;
        // Set back to true so that the cut is not repeated on the next tick: a speed of -5 becomes
        // -3 once and does not go on shrinking by the factor.
        JumpHeld = true;
        RiseTicks = 0;
      }
      if (RiseTicks > LongRiseTicks) Gravity = LongRiseGravity;
      WorldY += VerticalSpeed;
      VerticalSpeed += Gravity;
      // Assigned directly so that the fall goes on from the small speed just reached;
      // SetVerticalState would reset it to 0.
      if (VerticalSpeed > 0.0f) VerticalState = StateFalling;
      break;
    case StateFalling:
      RiseTicks = 0;
      Gravity = FallGravity;
      WorldY += VerticalSpeed;
      VerticalSpeed += Gravity;
      if (VerticalSpeed > MaxFallSpeed) VerticalSpeed = MaxFallSpeed;
      break;
    default:
      break;  // hanging and climbing: the owner moves the character
  }
}

void TKSCameraPlayerSprite::HashState(TKitStateHash& hash) const {
  TFaderSprite::HashState(hash);
  hash.AddAll(VerticalSpeed, WorldX, WorldY);
}

void TKSCameraPlayer::HashState(TKitStateHash& hash) const {
  TKSCameraPlayerSprite::HashState(hash);
  hash.AddAll(RiseTicks, Gravity, JumpSpeed, MaxFallSpeed, JumpRequest, VerticalState, RiseGravity, CutGravity,
              CutFactor, LongRiseTicks, LongRiseGravity, FallGravity, JumpHeld);
}
