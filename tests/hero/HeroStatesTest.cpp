// The hero's state machine under keys: where each input leads from each state.
#include <gtest/gtest.h>

#include <functional>

#include "HeroTestEngine.h"
#include "KSCamera.h"
#include "KSCommandIds.h"
#include "game/KSBox.h"
#include "game/KSLevelTypes.h"
#include "game/KSProfiles.h"

using HeroStates = THeroTest;

namespace {

// One transition: the hero is put into State and Vertical, the keys are held for Ticks ticks, and
// he must end in Expected.
struct TStateCase {
  const char* Label;
  bool OnFoot;
  std::uint8_t State;
  // The rows write this as a number: 0 on the ground, 2 falling, 3 hanging, 4 climbing. It has to
  // fit State, because the state machine reads both.
  std::uint8_t Vertical;
  // The list only points at its values. Written in braces directly in the table they live as long
  // as the table; a row built by a helper function and returned would be left pointing at dead
  // ones.
  std::initializer_list<int> Held;
  // One tick shows a transition. The rows for the dead and the won hero use three, to show that he
  // stays as he is.
  int Ticks;
  std::uint8_t Expected;
};

}  // namespace

TEST_F(HeroStates, InputsLeaveEachStateForTheirNeighbour) {
  const TStateCase cases[] = {
      {"stand, Right: walk right", false, PlayerStand, 0, {KeyRight}, 1, PlayerWalkRight},
      {"stand, A: walk left", false, PlayerStand, 0, {KeyA}, 1, PlayerWalkLeft},
      {"stand, Right and Down: crouch-walk, never walk", true, PlayerStand, 0, {KeyRight, KeyDown}, 1,
       PlayerCrouchWalkRight},
      {"stand, Down: crouch", false, PlayerStand, 0, {KeyDown}, 1, PlayerCrouch},
      {"stand, Up: look up", false, PlayerStand, 0, {KeyUp}, 1, PlayerLookUp},
      {"stand, Space: jump", false, PlayerStand, 0, {KeySpace}, 1, PlayerJump},
      {"jump turned falling: fall", false, PlayerJump, 2, {}, 1, PlayerFall},
      {"climbing: climb", true, PlayerFall, 4, {}, 1, PlayerClimb},
      {"hanging, Right: hang-walk right", true, PlayerHang, 3, {KeyRight}, 1, PlayerHangWalkRight},
      {"hanging, Left: hang-walk left", true, PlayerHang, 3, {KeyLeft}, 1, PlayerHangWalkLeft},
      {"hanging, Down: let go", true, PlayerHang, 3, {KeyDown}, 1, PlayerFall},
      {"stand on foot, Ctrl: attack", true, PlayerStand, 0, {KeyLeftCtrl}, 1, PlayerAttack},
      {"crouch on foot, Ctrl: crouching attack", true, PlayerCrouch, 0, {KeyRightCtrl}, 1, PlayerAttackCrouch},
      {"hang on foot, Ctrl: hanging attack", true, PlayerHang, 3, {KeyLeftCtrl}, 1, PlayerAttackHang},
      {"falling on foot, Ctrl: jump attack", true, PlayerFall, 2, {KeyLeftCtrl}, 1, PlayerAttackJump},
      {"mounted, Ctrl: no attack", false, PlayerStand, 0, {KeyLeftCtrl}, 1, PlayerStand},
      {"dead takes no input", false, PlayerDead, 0, {KeyRight, KeySpace}, 3, PlayerDead},
      {"won takes no input", false, PlayerWon, 0, {KeyLeft, KeyDown}, 3, PlayerWon},
      {"a bounce is a jump on the next tick", false, PlayerBounce, 0, {}, 1, PlayerJump},
  };
  for (const TStateCase& c : cases) {
    SCOPED_TRACE(c.Label);
    SetOnFoot(c.OnFoot);
    StandAt(StartX, StartY);
    Hero->State = c.State;
    // The other tests set this to false to stand for a finished strip; true keeps a state from
    // ending by itself before the keys act.
    Hero->DoAnimate = true;
    Hero->SetVerticalState(c.Vertical);
    Tick();  // no key yet, so a held key is also a press
    // The idle tick may already have moved him on, for example from a jump to a fall, so the
    // starting point is set again.
    Hero->State = c.State;
    Hero->SetVerticalState(c.Vertical);
    Ticks(c.Ticks, c.Held);
    EXPECT_EQ(Hero->State, c.Expected);
    Ticks(20);  // let attacks and jumps finish before the next case
  }
}

TEST_F(HeroStates, WalkingStopsThroughWalkToStand) {
  Ticks(3, {KeyRight});
  ASSERT_EQ(Hero->State, PlayerWalkRight);
  // Walking starts in the very tick the key goes down, so three ticks make three full steps: 3 *
  // 2.6 = 7.8 units.
  EXPECT_NEAR(Hero->WorldX, StartX + 3 * MountedSpeeds.Walk, 1e-3);
  EXPECT_TRUE(Played("playerhorse_move.wav"));
  Tick();
  EXPECT_EQ(Hero->State, PlayerWalkToStand);
  // A strip of 4 frames at 0.5 a tick lasts 8 ticks, so 10 see it through. The other tests here
  // wait 10 for the same reason.
  Ticks(10);
  EXPECT_EQ(Hero->State, PlayerStand);
}

TEST_F(HeroStates, CrouchAndStandUp) {
  Ticks(2, {KeyS});
  ASSERT_EQ(Hero->State, PlayerCrouch);
  EXPECT_TRUE(Played("player_crouch.wav"));
  Tick();
  EXPECT_EQ(Hero->State, PlayerStandUp);
  Ticks(10);
  EXPECT_EQ(Hero->State, PlayerStand);
}

TEST_F(HeroStates, LookUpAndBack) {
  // Longer than the 8 ticks of the strip: he keeps looking up for as long as the key is held, not
  // just until the animation ends.
  Ticks(10, {KeyW});
  ASSERT_EQ(Hero->State, PlayerLookUp);
  Tick();
  EXPECT_EQ(Hero->State, PlayerLookUpEnd);
  Ticks(10);
  EXPECT_EQ(Hero->State, PlayerStand);
}

TEST_F(HeroStates, JumpRisesFallsAndComesBackToTheGroundState) {
  Tick({KeySpace});
  ASSERT_EQ(Hero->State, PlayerJump);
  EXPECT_TRUE(Played("player_jump.wav"));
  // The first tick only enters the jump state; the rise begins with the second.
  Tick({KeySpace});
  EXPECT_EQ(Hero->VerticalState, TKSCameraPlayer::StateRising);
  // The limit ends the loop if the rise never does; the fall expected below then fails the test
  // instead of hanging it.
  int ticks = 0;
  while (Hero->VerticalState == TKSCameraPlayer::StateRising && ticks++ < 100) Tick({KeySpace});
  Tick({KeySpace});
  EXPECT_EQ(Hero->State, PlayerFall);
  // Landing is the contact rules' work; on the ground again the fall ends.
  Hero->SetVerticalState(TKSCameraPlayer::StateGround);
  // Twelve is a window, not just a minimum: the fall must have ended by then, while the 8 ticks of
  // the next strip must not have run out yet.
  Ticks(12);
  EXPECT_EQ(Hero->State, PlayerWalkToStand);
  Ticks(12);
  EXPECT_EQ(Hero->State, PlayerStand);
}

TEST_F(HeroStates, GrabbedBarSettlesIntoHanging) {
  SetOnFoot(true);
  // These are the state and vertical state in which catching a bar leaves him, here without a bar
  // or a contact.
  Hero->State = PlayerGrab;
  Hero->SetVerticalState(TKSCameraPlayer::StateHanging);
  Hero->DoAnimate = false;
  Tick();
  EXPECT_EQ(Hero->State, PlayerJumpToHang);
  EXPECT_EQ(Hero->MouseCommand, MouseHangStay);
  Ticks(10);
  EXPECT_EQ(Hero->State, PlayerHang);
  Ticks(2, {KeyRight});
  EXPECT_EQ(Hero->State, PlayerHangWalkRight);
  // Measured once he is already moving, so that the tick that changes the state doesn't count.
  const float x = Hero->WorldX;
  Tick({KeyRight});
  EXPECT_NEAR(Hero->WorldX, x + OnFootSpeeds.Hang, 1e-3);
  // Unlike walking, a hang-walk has no state in between: letting go of the key returns him
  // straight to hanging.
  Tick();
  EXPECT_EQ(Hero->State, PlayerHang);
}

// Bars hung in a row: the hero hang-walks right off one whose right end is at x 430 and
// goes on under the next when it hangs level with the first; one hung higher is a gap
// he drops from.
TEST_F(HeroStates, TheJointOfLevelBarsIsNoDrop) {
  const struct {
    const char* Label;
    // Added to the gap, not to the hero: 30 puts the next underside at 245 while he hangs for one
    // at 275.
    int NextBottomAbove;  // the next bar's bottom this far above the first's
    bool Drops;
  } cases[] = {
      {"a level bar", 0, false},
      {"a bar hung higher", 30, true},
  };
  constexpr int joint = 430, barWidth = 100, barHeight = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    SetOnFoot(true);
    // 300 - 60 + 35 = 275, the underside under which a hero at StartY hangs. It is the catching
    // rule solved for the bar, so he needs no correction at the start.
    const int bottom = static_cast<int>(StartY) - TestHeroHeight / 2 + 35;
    TBox& first = AddBox(SpriteKind::Solid, CollideKind::HangingBar, joint - barWidth / 2, bottom - barHeight / 2,
                         barWidth, barHeight);
    const int nextBottom = bottom - c.NextBottomAbove;
    TBox& next = AddBox(SpriteKind::Solid, CollideKind::HangingBar, joint + barWidth / 2,
                        nextBottom - barHeight / 2, barWidth, barHeight);
    StandAt(joint - 20.0f, StartY);
    // The order is left, right, top, bottom: 330, 430, 255, 275. It must match the first bar,
    // since he is hung here without a contact.
    Hero->SetSupport(joint - barWidth, joint, bottom - barHeight, bottom);
    Hero->SetVerticalState(TKSCameraPlayer::StateHanging);
    Hero->State = PlayerHangWalkRight;
    // A hang-walk led by the mouse: a drop and a fresh grab would end it.
    Hero->MouseCommand = MouseHangWalkRight;
    // At 490, beyond the 460 where the loop stops, so reaching the target cannot end the hang-walk
    // first.
    Hero->MouseTarget = {joint + 60.0f, Hero->WorldY};
    Hero->MouseHold = false;
    Sounds.clear();
    bool dropped = false;
    for (int t = 0; t < 60 && Hero->WorldX < joint + 30.0f; ++t) {
      Tick();
      // Looked at in every tick, because a short drop and a new grab would leave him hanging again
      // at the end.
      dropped = dropped || Hero->VerticalState != TKSCameraPlayer::StateHanging || Hero->State == PlayerGrab;
    }
    EXPECT_EQ(dropped, c.Drops);
    if (!c.Drops) {
      EXPECT_GT(Hero->WorldX, joint + 20.0f) << "he did not get past the joint";
      // The support now starts at the joint, so it was handed over to the second bar and not
      // merely kept from the first.
      EXPECT_EQ(Hero->SupportLeft, joint);
      EXPECT_EQ(Hero->SupportBottom, nextBottom);
      EXPECT_EQ(Hero->MouseCommand, MouseHangWalkRight) << "the hang-walk ended at the joint";
      EXPECT_FALSE(Played("player_hanging.wav")) << "a fresh grab at the joint";
    }
    // Both rows use the same joint. A level bar left over from the first would carry him across
    // the gap in the second.
    for (TBox* box : {&first, &next}) box->Kill();
    Tick();
  }
}

TEST_F(HeroStates, ClimbEndsStandingOnTheTopAStepAhead) {
  SetOnFoot(true);
  // Wide enough to hold him after the step as well: from 400 he ends at 435, inside 380 to 600, so
  // he doesn't fall at once.
  Hero->SetSupport(380, 600, 250, 300);
  Hero->SetVerticalState(TKSCameraPlayer::StateClimbing);
  Hero->State = PlayerFall;
  Tick();
  ASSERT_EQ(Hero->State, PlayerClimb);
  const float x = Hero->WorldX;
  Ticks(10);
  EXPECT_EQ(Hero->State, PlayerStand);
  EXPECT_EQ(Hero->VerticalState, TKSCameraPlayer::StateGround);
  EXPECT_NEAR(Hero->WorldX, x + 35.0f, 1e-3);
  // 250 - 60 + 10 = 200, the same standing height as after a landing.
  EXPECT_NEAR(Hero->WorldY, 250.0f - TestHeroHeight / 2.0f + 10.0f, 1e-3);
}

TEST_F(HeroStates, AttacksReturnToTheirStates) {
  SetOnFoot(true);
  struct {
    const char* Label;
    std::uint8_t State;
    std::uint8_t Vertical;
    std::uint8_t After;
  } const cases[] = {
      {"standing", PlayerAttack, 0, PlayerStand},
      {"crouching, no key", PlayerAttackCrouch, 0, PlayerStandUp},
      {"hanging", PlayerAttackHang, 3, PlayerHang},
      {"jumping", PlayerAttackJump, 2, PlayerFall},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    StandAt(StartX, StartY);
    Hero->SetVerticalState(c.Vertical);
    Hero->State = c.State;
    // Marks the strip as played through, so that a single tick shows where the attack leads.
    Hero->DoAnimate = false;
    Tick();
    EXPECT_EQ(Hero->State, c.After);
  }
}

// LevelFlag is true while he is on foot. The idle ticks between the Enters release the key, so
// that each Enter counts as a new press.
TEST_F(HeroStates, MountingAndLeavingTheHorse) {
  // Mounted, Enter leaves the horse where the hero stands.
  Tick({KeyEnter});
  EXPECT_TRUE(Profile().LevelFlag);
  EXPECT_TRUE(Horse->Visible);
  EXPECT_FLOAT_EQ(Horse->WorldX, StartX);
  EXPECT_TRUE(Played("player_stamp.wav"));
  // On foot beside the horse, Enter mounts it.
  Tick();
  Tick({KeyEnter});
  EXPECT_FALSE(Profile().LevelFlag);
  EXPECT_FALSE(Horse->Visible);
  // On foot away from the horse, nothing changes but the stand.
  Tick();
  // He was mounted again, so this Enter leaves the horse at his side once more; the next line
  // moves it out of reach.
  Tick({KeyEnter});
  Horse->WorldX = 2000.0f;
  Tick();
  Tick({KeyEnter});
  EXPECT_TRUE(Profile().LevelFlag);
  Tick();
  Tick({KeyEnter});
  EXPECT_TRUE(Profile().LevelFlag);
}

// While a key is held nothing is taken in: Down doesn't crouch him, and the waiting mouse command
// is neither followed nor cancelled. UnKey stays false to the end, so it is letting go of the key
// that ends the freeze.
TEST_F(HeroStates, LockedProfileHoldingAKeyFreezesTheInputStage) {
  Profile().UnKey = false;
  Hero->MouseCommand = MouseWalkRight;
  Hero->MouseTarget = {StartX + 300.0f, StartY};
  Ticks(3, {KeyDown});
  EXPECT_EQ(Hero->State, PlayerStand);
  EXPECT_FLOAT_EQ(Hero->WorldX, StartX);
  EXPECT_EQ(Hero->MouseCommand, MouseWalkRight);
  // Let go, and the mouse command walks him.
  Tick();
  EXPECT_EQ(Hero->State, PlayerWalkRight);
  EXPECT_GT(Hero->WorldX, StartX);
}

TEST_F(HeroStates, KeysCancelAPendingMouseCommandButSpaceDoesNot) {
  Hero->MouseCommand = MouseWalkRight;
  Hero->MouseTarget = {StartX + 300.0f, StartY};
  Tick({KeySpace});
  EXPECT_NE(Hero->MouseCommand, MouseNone);
  StandAt(StartX, StartY);
  // The target is still the one set above, so only the command has to be renewed.
  Hero->MouseCommand = MouseWalkRight;
  Tick({KeyUp});
  EXPECT_EQ(Hero->MouseCommand, MouseNone);
}

TEST_F(HeroStates, WalkingSpeedsOfBothMountsAndPoison) {
  struct {
    const char* Label;
    bool OnFoot;
    bool Poisoned;
    std::initializer_list<int> Keys;
    float Step;
  } const cases[] = {
      {"mounted walk", false, false, {KeyRight}, 2.6f},
      {"on foot walk", true, false, {KeyRight}, 1.6f},
      {"poisoned walk", true, true, {KeyRight}, 1.0f},
      {"mounted crouch-walk", false, false, {KeyRight, KeyDown}, 0.5f},
      {"on foot crouch-walk", true, false, {KeyRight, KeyDown}, 0.4f},
      {"poisoned crouch-walk keeps its speed", true, true, {KeyRight, KeyDown}, 0.4f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    SetOnFoot(c.OnFoot);
    StandAt(StartX, StartY);
    Hero->Poisoned = c.Poisoned;
    // A new poisoning starts its count at zero, so every row begins with a fresh one.
    Hero->PoisonTicks = 0;
    Tick(c.Keys);
    // The first tick brings him into the walk; the step is taken from the second, when the speed
    // applies in full.
    const float x = Hero->WorldX;
    Tick(c.Keys);
    EXPECT_NEAR(Hero->WorldX - x, c.Step, 1e-4);
    Tick();
  }
}

TEST_F(HeroStates, LosingTheSupportStartsAFall) {
  // He stands at 400, well beyond the right end at 200, so a single tick must notice that nothing
  // carries him.
  Hero->SetSupport(100, 200, 300, 400);
  Tick();
  EXPECT_EQ(Hero->VerticalState, TKSCameraPlayer::StateFalling);
  EXPECT_EQ(Hero->State, PlayerFall);
}

// Ground laid in pieces: the hero starts on one whose right end is at x 430, and walks or
// crouch-walks right onto the next. Thorns hang at the height of his head over the joint,
// a little ahead of him, so that he has crouched before he comes under them.
TEST_F(HeroStates, TheJointOfLevelGroundIsNoFallButAStepDownIs) {
  const struct {
    const char* Label;
    int NextTopBelow;  // the next piece's top this far below the first's
    std::initializer_list<int> Held;
    std::uint8_t Command;  // a pending crouch-walk of the mouse, towards x 500
    // Enough for the distance: from 340 a crouch-walk of 0.4 a tick gets to 460 in 300 ticks and
    // needs 400 to reach the mouse's target at 500. Walking at 1.6 passes the joint in under 60.
    int Ticks;
    bool Falls;
  } cases[] = {
      {"crouch-walking with the keys under the thorns", 0, {KeyRight, KeyDown}, MouseNone, 300, false},
      {"crouch-walking by the mouse", 0, {}, MouseCrouchWalkRight, 450, false},
      {"walking down a step", 30, {KeyRight}, MouseNone, 100, true},
  };
  constexpr int joint = 430, pieceWidth = 100, pieceHeight = 40;
  // 300 + 60 - 10 = 350, the top on which a hero at StartY stands exactly, so that he starts
  // without a landing.
  const int top = static_cast<int>(StartY) + TestHeroHeight / 2 - 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    SetOnFoot(true);
    StandAt(StartX - 60.0f, StartY);
    Hero->Energy = MaxEnergy;
    TBox& first = AddBox(SpriteKind::Solid, CollideKind::SolidPlatform, joint - pieceWidth / 2,
                         top + pieceHeight / 2, pieceWidth, pieceHeight);
    TBox& next = AddBox(SpriteKind::Solid, CollideKind::SolidPlatform, joint + pieceWidth / 2,
                        top + c.NextTopBelow + pieceHeight / 2, pieceWidth, pieceHeight);
    // Above a crouching hero's body, inside a standing one's.
    TBox& thorns = AddBox(SpriteKind::Physics, CollideKind::Harm20, joint, StartY - 20.0f, 60, 10);
    Hero->SetSupport(joint - pieceWidth, joint, top, top + pieceHeight);
    Hero->MouseCommand = c.Command;
    Hero->MouseTarget = {500.0f, StartY};
    Hero->MouseHold = false;
    Sounds.clear();
    bool fell = false;
    for (int t = 0; t < c.Ticks; ++t) {
      Tick(c.Held);
      // Kept over all ticks, since he lands on the lower piece and is on the ground again by the
      // end.
      fell = fell || Hero->VerticalState != TKSCameraPlayer::StateGround;
    }
    EXPECT_GT(Hero->WorldX, joint + 20.0f) << "he did not get past the joint";
    EXPECT_EQ(fell, c.Falls);
    // The row with the step walks upright through the thorns and then lands, so neither its energy
    // nor its sounds are compared.
    if (!c.Falls) {
      EXPECT_EQ(Hero->Energy, MaxEnergy) << "he stood up under the thorns";
      EXPECT_EQ(Hero->SupportLeft, joint);
      EXPECT_FALSE(Played("player_stamp.wav")) << "a landing at the joint";
    }
    if (c.Command != MouseNone) {
      // The command counts as done within 5 units of the target; one more step of 0.4 is allowed
      // for.
      EXPECT_NEAR(Hero->WorldX, Hero->MouseTarget.X, 5.0f + OnFootSpeeds.Crouch) << "the crouch-walk ended early";
    }
    for (TBox* box : {&first, &next, &thorns}) box->Kill();
    Tick();
  }
}

TEST_F(HeroStates, FallingOutOfTheWorldLosesTheLevelOnce) {
  Hero->WorldY = EngineObject.Camera->WorldHeight + 150.0f;
  Hero->SetVerticalState(TKSCameraPlayer::StateFalling);
  Tick();
  EXPECT_EQ(Hero->State, PlayerDead);
  EXPECT_EQ(Hero->Energy, 0);
  EXPECT_TRUE(Played("player_die.wav"));
  EXPECT_EQ(EngineObject.Command, CmdShowLose);
  // He is still below the world, but already dead, so the loss must not be played a second time.
  Sounds.clear();
  Tick();
  EXPECT_FALSE(Played("player_die.wav"));
}
