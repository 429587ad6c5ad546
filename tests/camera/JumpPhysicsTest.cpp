// Vertical motion of a world-positioned character and the camera sprite.
#include <gtest/gtest.h>

#include "../particles/ParticleTestEngine.h"
#include "KSCamera.h"
#include "game/KSCameraPlayer.h"
#include "game/KSCameraSprite.h"

using JumpPhysics = TParticleTest;

namespace {

// Checks vertical movement by stepping a sprite engine one tick at a time and comparing speed,
// position and state with values worked out by hand. Each test creates its sprites under the
// fixture's engine, sets public fields such as the jump request directly, and lets Move do the
// rest. A request is only picked up by the next Move, so a test must tick once before it can
// expect the rising state. The shared start height of 1000 makes any displacement easy to read;
// smaller values are higher up.
TKSCameraPlayer* MakePlayer(TSprite* parent) {
  auto* player = new TKSCameraPlayer(parent);
  player->WorldY = 1000.0f;
  return player;
}

// Moves until the character leaves the rising state; the number of rising ticks.
int RiseTicks(TSpriteEngine& sprites, TKSCameraPlayer& player) {
  // The limit of 1000 turns a character that never stops rising into a wrong count instead of an
  // endless loop. A character that is not rising gives 0.
  int ticks = 0;
  while (player.VerticalState == TKSCameraPlayer::StateRising && ticks < 1000) {
    sprites.Move(1.0f);
    ++ticks;
  }
  return ticks;
}

}  // namespace

TEST_F(JumpPhysics, HeldJumpRisesThirtyFiveTicks) {
  TKSCameraPlayer* player = MakePlayer(&Sprites());
  player->JumpRequest = true;
  Sprites().Move(1.0f);
  ASSERT_EQ(player->VerticalState, TKSCameraPlayer::StateRising);
  EXPECT_FLOAT_EQ(player->VerticalSpeed, -7.0f);
  EXPECT_FALSE(player->JumpRequest);
  EXPECT_FLOAT_EQ(player->Gravity, 0.2f);
  // 35 ticks bring the speed to 0; the state changes when it turns positive on the 36th.
  EXPECT_EQ(RiseTicks(Sprites(), *player), 36);
  EXPECT_EQ(player->VerticalState, TKSCameraPlayer::StateFalling);
  // Each rising tick moves by the old speed and then adds gravity, and the starting tick does not
  // move at all. The 36 steps run from -7.0 to 0.0, so the height is 1000 - 252 + 126 = 874.
  EXPECT_NEAR(player->WorldY, 1000.0f - 7.0f * 36 + 0.2f * (35 * 36 / 2), 1e-2);
  EXPECT_EQ(player->RiseTicks, 36);
  // The counter survives the change to falling and is cleared by the first falling tick.
  Sprites().Move(1.0f);
  EXPECT_EQ(player->RiseTicks, 0);
  EXPECT_FLOAT_EQ(player->Gravity, 0.2f);
}

TEST_F(JumpPhysics, ReleasingOnTheTenthRisingTickCutsTheSpeedOnce) {
  TKSCameraPlayer* player = MakePlayer(&Sprites());
  player->JumpRequest = true;
  Sprites().Move(1.0f);
  for (int tick = 1; tick <= 9; ++tick) Sprites().Move(1.0f);
  // Nine ticks of 0.2 bring -7.0 to -5.2.
  ASSERT_NEAR(player->VerticalSpeed, -5.2f, 1e-4);
  player->JumpHeld = false;
  const float y = player->WorldY;
  Sprites().Move(1.0f);  // the 10th rising tick
  // The cut comes before the move: -5.2 * 0.6 = -3.12 is travelled in this same tick, then the
  // lower gravity makes the speed -2.935.
  EXPECT_NEAR(player->WorldY, y - 5.2f * 0.6f, 1e-4);
  EXPECT_NEAR(player->VerticalSpeed, -5.2f * 0.6f + 0.185f, 1e-4);
  EXPECT_FLOAT_EQ(player->Gravity, 0.185f);
  // The flag is set again by the cut, so the next tick does not see another release.
  EXPECT_TRUE(player->JumpHeld);
  EXPECT_EQ(player->RiseTicks, 0);
  const float speed = player->VerticalSpeed;
  Sprites().Move(1.0f);  // no second cut
  EXPECT_NEAR(player->VerticalSpeed, speed + 0.185f, 1e-4);
}

TEST_F(JumpPhysics, TrampolineFallIsCappedAtMaxFallSpeed) {
  TKSCameraPlayer* player = MakePlayer(&Sprites());
  player->JumpSpeed = 20.5f;
  player->MaxFallSpeed = 6.0f;
  player->JumpRequest = true;
  Sprites().Move(1.0f);
  RiseTicks(Sprites(), *player);
  float fastest = 0.0f;
  for (int tick = 0; tick < 200; ++tick) {
    Sprites().Move(1.0f);
    ASSERT_LE(player->VerticalSpeed, 6.0f);
    fastest = std::max(fastest, player->VerticalSpeed);
  }
  EXPECT_FLOAT_EQ(fastest, 6.0f);
  // The speed now sits at the limit, so one more tick must move exactly 6.
  const float y = player->WorldY;
  Sprites().Move(1.0f);
  EXPECT_FLOAT_EQ(player->WorldY, y + 6.0f);
}

TEST_F(JumpPhysics, JumpRequestedWhilePausedStartsOnTheFirstUnpausedTick) {
  TKSCameraPlayer* player = MakePlayer(&Sprites());
  EngineObject.Paused = true;
  player->JumpRequest = true;
  for (int tick = 0; tick < 5; ++tick) Sprites().Move(1.0f);
  EXPECT_EQ(player->VerticalState, TKSCameraPlayer::StateGround);
  // A paused tick must leave the request pending, or the jump would be lost.
  EXPECT_TRUE(player->JumpRequest);
  EXPECT_FLOAT_EQ(player->WorldY, 1000.0f);
  EngineObject.Paused = false;
  Sprites().Move(1.0f);
  EXPECT_EQ(player->VerticalState, TKSCameraPlayer::StateRising);
  EXPECT_FALSE(player->JumpRequest);
}

TEST_F(JumpPhysics, GroundHangingAndClimbingDoNotMove) {
  TKSCameraPlayer* player = MakePlayer(&Sprites());
  for (std::uint8_t state : {TKSCameraPlayer::StateGround, TKSCameraPlayer::StateHanging,
                             TKSCameraPlayer::StateClimbing}) {
    player->SetVerticalState(state);
    // Set after the state change, which may zero the speed. With 3.0 left in place, a state that
    // wrongly moved would end at 1003.
    player->VerticalSpeed = 3.0f;
    Sprites().Move(1.0f);
    EXPECT_FLOAT_EQ(player->WorldY, 1000.0f) << int(state);
  }
  // Climbing ignores a jump request; only the ground starts a jump.
  player->JumpRequest = true;
  // Relies on climbing being the last state in the loop. The request is used up even though no
  // jump starts.
  Sprites().Move(1.0f);
  EXPECT_EQ(player->VerticalState, TKSCameraPlayer::StateClimbing);
  EXPECT_FALSE(player->JumpRequest);
}

TEST_F(JumpPhysics, SetVerticalStateClearsTheSpeedOnlyForANewGroundOrFall) {
  TKSCameraPlayer* player = MakePlayer(&Sprites());
  struct Case {
    std::uint8_t From, To;
    float Speed;  // expected after the change, from 4.0
  };
  for (const Case c : {Case{1, 2, 0.0f}, Case{2, 0, 0.0f}, Case{2, 2, 4.0f}, Case{2, 3, 4.0f}, Case{3, 4, 4.0f}}) {
    // Written directly so that only the call under test can clear the speed. From 2, going to 0
    // gives 0.0, while staying in 2 keeps 4.0.
    player->VerticalState = c.From;
    player->VerticalSpeed = 4.0f;
    player->SetVerticalState(c.To);
    EXPECT_EQ(player->VerticalState, c.To);
    EXPECT_FLOAT_EQ(player->VerticalSpeed, c.Speed) << int(c.From) << "->" << int(c.To);
  }
}

TEST_F(JumpPhysics, CameraSpriteIsDrawnAtWorldMinusCamera) {
  auto* horse = new TKSCameraSprite(&Sprites());
  horse->Camera = EngineObject.Camera.get();
  horse->WorldX = 1250.0f;
  horse->WorldY = 900.0f;
  EngineObject.Camera->X = 1000.0f;
  EngineObject.Camera->Y = 600.0f;
  Sprites().Move(1.0f);
  // 1250 - 1000 = 250 across and 900 - 600 = 300 down.
  EXPECT_FLOAT_EQ(horse->X, 250.0f);
  EXPECT_FLOAT_EQ(horse->Y, 300.0f);
  horse->Kill();
  // A second Kill must not count the sprite as dead twice.
  horse->Kill();
  EXPECT_EQ(Sprites().DeadCount(), 1);
}
