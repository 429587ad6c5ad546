/*
 * Turns one tick of keyboard input, together with the hero's single pending mouse command, into a
 * state, an animation, a step in the world and sounds. RunPlayerInputRules wraps hero and keys in
 * a TTick and hands it to the functions of the Rules table one after another. The rules pass
 * nothing to each other directly: what one writes into State, VerticalState or MouseCommand is
 * what the next one reads in the same tick. A movement therefore usually needs several rules over
 * several ticks, one to start it, one to notice its end and one to return to standing.
 */
#include "game/KSPlayerInput.h"

#include "KSCamera.h"
#include "KSCommandIds.h"
#include "KSEngine.h"
#include "KSGameScreen.h"
#include "game/KSCameraSprite.h"
#include "game/KSMouseSteering.h"
#include "game/KSMyPlayer.h"
#include "game/KSPlayerLevel.h"
#include "game/KSProfiles.h"
#include "gui/KSBasicGUI.h"

namespace {

constexpr int IdleChance = 200;    // one tick in this many starts an idle move
// Drawn on every tick while MouseLookUp is pending, so the length of such a look upwards varies.
constexpr int LookUpEndChance = 50;
constexpr float PoisonedWalkSpeed = 1.0f;
constexpr float ClimbStepOnFoot = 35.0f;   // the step onto the top after a climb
constexpr float ClimbStepMounted = 45.0f;
constexpr float StandOnTopOffset = 10.0f;  // the image's foot lies this far above its bottom
constexpr float JumpAnimSpeed = 0.4f;
constexpr float NormalJumpSpeed = 7.0f;
constexpr float NormalMaxFallSpeed = 5.0f;

// Lives for one run of the rules. Both members are references, so a change to the hero is seen at
// once by the rules that follow.
struct TTick {
  TKSMyPlayer& P;
  const TPlayerKeys& K;

  bool Mc(std::initializer_list<int> commands) const {
    for (int c : commands) {
      if (P.MouseCommand == c) return true;
    }
    return false;
  }
  bool In(std::initializer_list<int> states) const {
    for (int s : states) {
      if (P.State == s) return true;
    }
    return false;
  }
  // Crouch and LookUp give way while this holds, which leaves the sideways keys to the walking and
  // crouch-walking rules.
  bool HorizontalHeld() const { return K.AnyHeld({KeyRight, KeyLeft, KeyD, KeyA}); }
};

// Null without an engine and also when the engine has no camera, so the result must be tested
// before use.
TKSCamera* Cam() { return ::Engine != nullptr ? ::Engine->Camera.get() : nullptr; }

// Camera and sprite each keep their own facing; setting both here keeps them in agreement.
// ClimbEnds later reads MirrorX to choose the direction of its step.
void Face(TKSMyPlayer& p, bool left) {
  if (TKSCamera* camera = Cam()) camera->FacingLeft = left;
  p.MirrorX = left;
}

// Walk and StopWalking both take the name from here, so starting, testing and stopping refer to
// the same sound for the same mount.
std::string WalkSound() { return TKSMyPlayer::OnFoot() ? "player_move.wav" : "playerhorse_move.wav"; }

// The mounted set is loaded while LevelFlag is 0, the on-foot set while it is 1.
void SetMount(bool onFoot) {
  // The flag has to change before the load, because the set is chosen by it; the other way round
  // the old set would be loaded again.
  if (TProfile* profile = ::Engine != nullptr ? CurrentProfile(*::Engine) : nullptr) profile->LevelFlag = onFoot;
  LoadPlayerAnimations();
}

// ---- rule 1: Escape opens the in-game menu
void EscapeMenu(TTick& t) {
  // The key is tested as held, so this runs on every tick it stays down. The two lookups below
  // stop further pause commands once the menu exists under either name.
  if (!t.K.Held(KeyEscape) || ::Engine == nullptr) return;
  const TSpriteEngine* sprites = ::Engine->SpriteEngine.get();
  if (FindSpriteAs<TSprite>(sprites, "GuiGameplayMenu") != nullptr) return;
  if (FindSpriteAs<TSprite>(sprites, "GuiGameplayMenu_GameplayMenuForm") != nullptr) return;
  ::Engine->SetCommand(CmdPause);
}

// ---- rules 2-5: walking
void Walk(TTick& t, bool left) {
  // In the air the hero still turns and moves sideways, but state, animation and sound stay as
  // they are, so a jump can be steered without ceasing to be a jump.
  TKSMyPlayer& p = t.P;
  const bool wanted = left ? (t.K.Held(KeyLeft) || t.K.Held(KeyA) ||
                              t.Mc({MouseWalkLeft, MouseWalkToTargetLeft, MouseWalkToHorseLeft}))
                           : (t.K.Held(KeyRight) || t.K.Held(KeyD) ||
                              t.Mc({MouseWalkRight, MouseWalkToTargetRight, MouseWalkToHorseRight}));
  if (!wanted) return;
  // Down together with a side key belongs to CrouchWalk; without this return both rules would move
  // the hero in one tick.
  if (t.K.Held(KeyDown) || t.K.Held(KeyS)) return;
  // Hanging and ClimbEnds move the hero sideways by their own amounts.
  if (p.VerticalState == TKSCameraPlayer::StateHanging || p.VerticalState == TKSCameraPlayer::StateClimbing) return;
  // The jump attack passes this test, so the hero can still be steered during it.
  if (IsGroundAttackState(p.State)) return;
  Face(p, left);
  // Poison and dark water replace the walking speed instead of scaling it, and both together slow
  // him no further than one.
  const float speed = (p.Poisoned || p.InDarkWater) ? PoisonedWalkSpeed : p.WalkSpeed;
  // With both sides held the two steps cancel out: from 100 at speed 3, WalkRight goes to 103 and
  // WalkLeft back to 100. The left rule runs later, so the hero ends up facing left.
  p.WorldX += left ? -speed : speed;
  if (!p.OnGround()) return;
  p.State = left ? PlayerWalkLeft : PlayerWalkRight;
  p.ChangeAnim(AnimWalk, true);
  p.DoAnimate = true;
  // Without the test the sound would be started again on every tick of the walk.
  if (!PlayerSoundPlaying(WalkSound())) PlayPlayerSound(WalkSound());
}

// Acts just for the side the hero is walking to: letting go of a left key while he walks right
// changes nothing.
void StopWalking(TTick& t, bool left) {
  TKSMyPlayer& p = t.P;
  const bool released = left ? (t.K.Released(KeyLeft) || t.K.Released(KeyA))
                             : (t.K.Released(KeyRight) || t.K.Released(KeyD));
  if (!released && !t.Mc({MouseStop, MouseTargetInReach})) return;
  if (p.State != (left ? PlayerWalkLeft : PlayerWalkRight)) return;
  StopPlayerSound(WalkSound());
  if (p.OnGround()) {
    p.State = PlayerWalkToStand;
    p.StartAnim(AnimWalkToStand, false);
  }
  if (p.MouseCommand == MouseStop) p.MouseCommand = MouseNone;
  // The target has been reached, so the walk turns into an attack. Attack stands later in the
  // table and can take up the command in this same tick.
  if (p.MouseCommand == MouseTargetInReach) p.MouseCommand = MouseAttack;
}

void WalkRight(TTick& t) { Walk(t, false); }
void StopRight(TTick& t) { StopWalking(t, false); }
void WalkLeft(TTick& t) { Walk(t, true); }
void StopLeft(TTick& t) { StopWalking(t, true); }

// A movement that ends in standing: once ending and its animation has stopped on the
// ground, the hero stands.
void StandWhenDone(TKSMyPlayer& p, bool ending) {
  if (ending && p.AnimStopped() && p.OnGround()) {
    p.State = PlayerStand;
    p.ChangeAnim(AnimStand, true);
  }
}

// ---- rule 6
void WalkToStandEnds(TTick& t) {
  TKSMyPlayer& p = t.P;
  // A pending MouseStop lets other states end here too, once their animation has stopped on the
  // ground.
  StandWhenDone(p, p.State == PlayerWalkToStand || p.MouseCommand == MouseStop);
}

// ---- rules 7-13: crouch-walking
void StandUpFromCrouch(TKSMyPlayer& p) {
  p.State = PlayerStandUp;
  // Standing up is the crouch animation played backward; StandUpEnds waits for it to stop.
  p.StartAnim(AnimCrouch, false, true, AnimBackward);
}

// Needs a side and a downward key at once, or the one mouse command that stands for both.
void CrouchWalk(TTick& t, bool left) {
  TKSMyPlayer& p = t.P;
  const int command = left ? MouseCrouchWalkLeft : MouseCrouchWalkRight;
  const bool side = left ? (t.K.Held(KeyLeft) || t.K.Held(KeyA)) : (t.K.Held(KeyRight) || t.K.Held(KeyD));
  if (!(side || p.MouseCommand == command)) return;
  // Each downward key is cancelled by its own opposite alone. Up with Down gives false, but Up
  // with Down and S gives true as long as W is not held.
  const bool down = (!t.K.Held(KeyUp) && t.K.Held(KeyDown)) || (!t.K.Held(KeyW) && t.K.Held(KeyS));
  if (!(down || p.MouseCommand == command)) return;
  if (p.VerticalState == TKSCameraPlayer::StateClimbing || IsAttackState(p.State)) return;
  Face(p, left);
  p.WorldX += left ? -p.CrouchSpeed : p.CrouchSpeed;
  if (!p.OnGround()) return;
  // Coming from these three states the hero is already down, so the sound is not repeated on every
  // tick.
  if (!t.In({PlayerCrouchWalkLeft, PlayerCrouchWalkRight, PlayerCrouch})) PlayPlayerSound("player_crouch.wav");
  p.State = left ? PlayerCrouchWalkLeft : PlayerCrouchWalkRight;
  p.ChangeAnim(AnimCrouchwalk, true);
}

// Letting go of the side while Down or S stays held freezes the crouch-walk on its present frame
// instead of raising the hero.
void CrouchWalkPause(TTick& t, bool left) {
  TKSMyPlayer& p = t.P;
  const bool released = left ? (t.K.Released(KeyLeft) || t.K.Released(KeyA))
                             : (t.K.Released(KeyRight) || t.K.Released(KeyD));
  if (!released || !(t.K.Held(KeyDown) || t.K.Held(KeyS))) return;
  if (p.State == (left ? PlayerCrouchWalkLeft : PlayerCrouchWalkRight) && p.OnGround()) {
    p.State = PlayerCrouchStill;
    p.DoAnimate = false;
  }
}

void CrouchStillEnds(TTick& t, bool left) {
  TKSMyPlayer& p = t.P;
  // Both variants run in each tick and a single side key satisfies just one of them, so in
  // practice it is Down or S that keeps the hero in PlayerCrouchStill.
  const bool held = left ? t.K.AnyHeld({KeyLeft, KeyA, KeyDown, KeyS}) : t.K.AnyHeld({KeyRight, KeyD, KeyDown, KeyS});
  if (!held && p.State == PlayerCrouchStill && p.OnGround()) StandUpFromCrouch(p);
}

void CrouchWalkRight(TTick& t) { CrouchWalk(t, false); }
void CrouchPauseRight(TTick& t) { CrouchWalkPause(t, false); }
void CrouchStillEndsRight(TTick& t) { CrouchStillEnds(t, false); }
void CrouchWalkLeft(TTick& t) { CrouchWalk(t, true); }
void CrouchPauseLeft(TTick& t) { CrouchWalkPause(t, true); }
void CrouchStillEndsLeft(TTick& t) { CrouchStillEnds(t, true); }

void CrouchWalkEnds(TTick& t) {
  TKSMyPlayer& p = t.P;
  if (!t.In({PlayerCrouchWalkLeft, PlayerCrouchWalkRight})) return;
  // Catches a crouch-walk whose end no release rule saw, for instance when its mouse command was
  // replaced by another one.
  if (t.Mc({MouseCrouchWalkLeft, MouseCrouchWalkRight, MouseCrouch})) return;
  if (t.K.AnyHeld({KeyUp, KeyLeft, KeyRight, KeyDown, KeyW, KeyA, KeyD, KeyS})) return;
  StandUpFromCrouch(p);
}

// ---- rules 14-16: crouching
void Crouch(TTick& t) {
  TKSMyPlayer& p = t.P;
  if (!(t.K.Held(KeyDown) || t.K.Held(KeyS) || t.Mc({MouseCrouch, MouseCrouchStay}))) return;
  if (t.HorizontalHeld()) return;
  // PlayerCrouch is in the list so that holding the key does not start the crouch, and its sound,
  // anew on every tick.
  if (!p.OnGround() || t.In({PlayerCrouchStill, PlayerAttack, PlayerAttackCrouch, PlayerAttackHang, PlayerCrouch}))
    return;
  p.State = PlayerCrouch;
  const TProfile* profile = ::Engine != nullptr ? CurrentProfile(*::Engine) : nullptr;
  if (p.MouseCommand == MouseCrouch || (profile != nullptr && profile->UnKey)) p.StartAnim(AnimCrouch, false);
  if (p.MouseCommand == MouseCrouchStay) p.StartAnim(AnimCrouch, false, true);
  p.DoAnimate = true;
  PlayPlayerSound("player_crouch.wav");
}

void StandUp(TTick& t) {
  TKSMyPlayer& p = t.P;
  if (!(t.K.Released(KeyDown) || t.K.Released(KeyS) || p.MouseCommand == MouseStandUp)) return;
  if (p.State != PlayerCrouch || !p.OnGround()) return;
  p.State = PlayerStandUp;
  p.ChangeAnim(AnimCrouch, false, AnimBackward);
  p.DoAnimate = true;
  // A MouseCrouch left pending would send the hero down again on the next tick, since
  // PlayerStandUp does not stop Crouch.
  p.MouseCommand = MouseNone;
}

void StandUpEnds(TTick& t) { StandWhenDone(t.P, t.P.State == PlayerStandUp); }

// ---- rules 17-19: looking up
void LookUp(TTick& t) {
  TKSMyPlayer& p = t.P;
  if (!(t.K.Held(KeyUp) || t.K.Held(KeyW) || p.MouseCommand == MouseLookUp)) return;
  if (t.HorizontalHeld()) return;
  // The last test keeps a held key from restarting the animation on every tick.
  if (!p.OnGround() || IsAttackState(p.State) || p.State == PlayerLookUp) return;
  p.State = PlayerLookUp;
  p.StartAnim(AnimLookUp, false);
}

void LookUpRelease(TTick& t) {
  TKSMyPlayer& p = t.P;
  if (!(t.K.Released(KeyUp) || t.K.Released(KeyW) || p.MouseCommand == MouseLookUpEnd)) return;
  if (p.State != PlayerLookUp || !p.AnimStopped() || !p.OnGround()) return;
  p.State = PlayerLookUpEnd;
  // Played back, the look-up lowers the head again.
  p.ChangeAnim(AnimLookUp, false, AnimBackward);
  p.DoAnimate = true;
  // Replaces whatever command was pending. A remaining MouseLookUp would raise the head again on
  // the next tick, because LookUp is blocked by PlayerLookUp but not by PlayerLookUpEnd.
  p.MouseCommand = MouseStop;
}

void LookUpEnds(TTick& t) { StandWhenDone(t.P, t.P.State == PlayerLookUpEnd); }

// ---- rules 20-23: jumping and falling
void Jump(TTick& t) {
  TKSMyPlayer& p = t.P;
  // Pressed and not held: keeping Space down does not make the hero jump again on landing.
  if (!(t.K.Pressed(KeySpace) || p.MouseCommand == MouseJump)) return;
  if (!p.OnGround() || IsGroundAttackState(p.State)) return;
  p.StartJump(JumpAnimSpeed, NormalJumpSpeed, NormalMaxFallSpeed, PlayerJump);
  p.JumpHeld = true;
  PlayPlayerSound("player_jump.wav");
  if (!TKSMyPlayer::OnFoot()) SetWeaponReachZero();
}

void JumpRelease(TTick& t) {
  if (t.K.Released(KeySpace)) t.P.JumpHeld = false;
}

void JumpTopped(TTick& t) {
  TKSMyPlayer& p = t.P;
  // A jump attack has its own state and is left alone here; AttackEnds moves it on to falling.
  if (p.VerticalState == TKSCameraPlayer::StateFalling && p.State == PlayerJump) {
    p.State = PlayerFall;
    p.StartAnim(AnimFall, false);
  }
}

void Landed(TTick& t) {
  TKSMyPlayer& p = t.P;
  if (p.State == PlayerFall && p.AnimStopped() && p.OnGround()) {
    // Landing borrows the end of a walk. WalkToStandEnds comes earlier in the table, so it can
    // finish the movement on the next tick at the soonest.
    p.State = PlayerWalkToStand;
    p.StartAnim(AnimWalkToStand, false);
  }
}

// ---- rules 24-25: climbing a ledge
void Climb(TTick& t) {
  TKSMyPlayer& p = t.P;
  if (p.VerticalState != TKSCameraPlayer::StateClimbing) return;
  // An attack in progress is allowed to finish; AttackEnds then changes the state and the climb
  // begins on the following tick.
  if (t.In({PlayerClimb, PlayerAttack, PlayerAttackCrouch, PlayerAttackHang})) return;
  p.State = PlayerClimb;
  p.StartAnim(AnimClimb, false);
}

void ClimbEnds(TTick& t) {
  TKSMyPlayer& p = t.P;
  if (p.State != PlayerClimb || !p.AnimStopped()) return;
  p.SetVerticalState(TKSCameraPlayer::StateGround);
  p.State = PlayerStand;
  const float step = TKSMyPlayer::OnFoot() ? ClimbStepOnFoot : ClimbStepMounted;
  p.WorldX += p.MirrorX ? -step : step;
  p.StartAnim(AnimStand, true);
  // WorldY is the middle of the image. With the support at 400 and a pattern 120 high it becomes
  // 400 - 60 + 10 = 350, so the image ends at 410 and the foot stands on 400.
  p.WorldY = static_cast<float>(p.SupportTop) - p.PatternHeight() / 2.0f + StandOnTopOffset;
}

// ---- rules 26-27: hanging from a bar
void HangSettles(TTick& t) {
  TKSMyPlayer& p = t.P;
  // Grab, jump to hang and hang follow one another, each waiting for the animation before it to
  // stop. The else below keeps two stages from passing in one tick.
  if (p.VerticalState != TKSCameraPlayer::StateHanging || !p.AnimStopped()) return;
  if (p.State == PlayerGrab) {
    p.MouseCommand = MouseHangStay;
    p.State = PlayerJumpToHang;
    p.StartAnim(AnimJumpToHang, false);
  } else if (p.State == PlayerJumpToHang) {
    p.MouseCommand = MouseHangStay;
    p.State = PlayerHang;
    p.StartAnim(AnimHang, true);
  }
}

void Hanging(TTick& t) {
  TKSMyPlayer& p = t.P;
  // The hanging attack counts as a ground attack here, so the hero does not move along the bar
  // while he strikes.
  const bool hanging = p.VerticalState == TKSCameraPlayer::StateHanging && !IsGroundAttackState(p.State);
  if (!hanging && !t.Mc({MouseHangWalkLeft, MouseHangWalkRight})) return;
  if (t.K.Held(KeyRight) || t.K.Held(KeyD) || p.MouseCommand == MouseHangWalkRight) {
    Face(p, false);
    p.WorldX += p.HangSpeed;
    if (p.State != PlayerHangWalkRight) {
      p.State = PlayerHangWalkRight;
      p.StartAnim(AnimHangwalk, true);
    }
  }
  if (t.K.Held(KeyLeft) || t.K.Held(KeyA) || p.MouseCommand == MouseHangWalkLeft) {
    Face(p, true);
    p.WorldX -= p.HangSpeed;
    if (p.State != PlayerHangWalkLeft) {
      p.State = PlayerHangWalkLeft;
      p.StartAnim(AnimHangwalk, true);
    }
  }
  const bool released =
      t.K.Released(KeyLeft) || t.K.Released(KeyRight) || t.K.Released(KeyA) || t.K.Released(KeyD);
  if (t.In({PlayerHangWalkLeft, PlayerHangWalkRight}) && (released || p.MouseCommand == MouseHangStay)) {
    p.State = PlayerHang;
    p.StartAnim(AnimHang, true);
  }
  // Comes last so that letting go wins: with Right and Down held he takes one step along the bar
  // and then falls.
  if (t.K.Held(KeyDown) || t.K.Held(KeyS) || p.MouseCommand == MouseLetGo) {
    p.SetVerticalState(TKSCameraPlayer::StateFalling);
    p.State = PlayerFall;
    p.StartAnim(AnimFall, false);
  }
}

// ---- rule 28: idling
void Idle(TTick& t) {
  TKSMyPlayer& p = t.P;
  if (p.State == PlayerStand && ::Engine != nullptr && ::Engine->Random(IdleChance) == 1) {
    if (::Engine->Random(2) == 1) {
      // The look upwards is not started here but left as a command, which LookUp picks up on the
      // next tick unless a control key cancels it first.
      p.MouseCommand = MouseLookUp;
    } else {
      p.State = PlayerLongStand;
      p.StartAnim(AnimLongStand, false);
      if (TKSMyPlayer::OnFoot()) PlayPlayerSound("player_longstand.wav");
    }
  }
  if (p.State == PlayerLongStand && p.AnimStopped()) {
    p.State = PlayerStand;
    p.StartAnim(AnimStand, true);
  }
  if (p.MouseCommand == MouseLookUp && ::Engine != nullptr && ::Engine->Random(LookUpEndChance) == 1) {
    p.MouseCommand = MouseLookUpEnd;
  }
}

// ---- rule 29: attacks, on foot only
void BeginAttack(TKSMyPlayer& p, std::uint8_t state, TPlayerAnim anim, int variant, const char* sound) {
  // Keeps state, animation, weapon swing and sound together. A variant of -1 leaves the weapon's
  // last choice untouched.
  p.State = state;
  p.StartAnim(anim, false);
  StartWeaponSwing(variant);
  PlayPlayerSound(sound);
}

void Attack(TTick& t) {
  TKSMyPlayer& p = t.P;
  if (!TKSMyPlayer::OnFoot() || IsAttackState(p.State)) return;
  const bool ctrl = t.K.Pressed(KeyRightCtrl) || t.K.Pressed(KeyLeftCtrl);
  if (!ctrl && !t.Mc({MouseAttack, MouseAttackCrouch, MouseAttackHang, MouseAttackJump})) return;
  // Four separate tests, not alternatives. An attack state is in none of the lists, so without a
  // pending attack command a key press starts a single attack.
  if (t.In({PlayerStand, PlayerWalkLeft, PlayerWalkRight, PlayerWalkToStand, PlayerLookUpEnd, PlayerLookUp,
            PlayerLongStand}) ||
      p.MouseCommand == MouseAttack) {
    // The same number picks the animation and the weapon's swing, so the two match; without an
    // engine it is the first.
    const int variant = ::Engine != nullptr ? ::Engine->Random(2) : 0;
    BeginAttack(p, PlayerAttack, variant == 0 ? AnimAttack1 : AnimAttack2, variant, "player_attack.wav");
  }
  if (t.In({PlayerCrouch, PlayerStandUp, PlayerCrouchWalkLeft, PlayerCrouchWalkRight, PlayerCrouchStill}) ||
      p.MouseCommand == MouseAttackCrouch) {
    BeginAttack(p, PlayerAttackCrouch, AnimAttackCrouch, -1, "player_attackcrouch.wav");
  }
  if (t.In({PlayerHang, PlayerHangWalkLeft, PlayerHangWalkRight}) || p.MouseCommand == MouseAttackHang) {
    BeginAttack(p, PlayerAttackHang, AnimAttackHang, -1, "player_attackhang.wav");
  }
  if (t.In({PlayerJump, PlayerFall}) || p.MouseCommand == MouseAttackJump) {
    // The jump attack shares the hanging attack's sound.
    BeginAttack(p, PlayerAttackJump, AnimAttackJump, -1, "player_attackhang.wav");
  }
}

void AttackEnds(TTick& t) {
  TKSMyPlayer& p = t.P;
  if (!TKSMyPlayer::OnFoot() || !IsAttackState(p.State) || !p.AnimStopped()) return;
  switch (p.State) {
    case PlayerAttack:
      p.State = PlayerStand;
      p.StartAnim(AnimStand, true);
      p.MouseCommand = MouseNone;
      break;
    case PlayerAttackCrouch:
      // With a downward or side key still held the hero stays down after the blow; otherwise he
      // rises through PlayerStandUp.
      if (!t.K.AnyHeld({KeyDown, KeyRight, KeyLeft, KeyS, KeyD, KeyA})) {
        p.State = PlayerStandUp;
        p.StartAnim(AnimCrouch, false, true, AnimBackward);
      } else {
        p.State = PlayerCrouch;
        p.StartAnim(AnimCrouch, false, true);
      }
      p.MouseCommand = MouseNone;
      break;
    case PlayerAttackHang:
      p.State = PlayerHang;
      p.StartAnim(AnimHang, true);
      p.MouseCommand = MouseHangStay;
      break;
    default:  // the jump attack
      // The hero goes on falling even if he has already touched the ground; Landed then ends the
      // fall when its animation has stopped.
      p.State = PlayerFall;
      p.StartAnim(AnimFall, false, true);
      p.MouseCommand = MouseNone;
      break;
  }
}

// ---- rule 30: mounting and leaving the horse
void MountOrDismount(TTick& t) {
  TKSMyPlayer& p = t.P;
  if (IsBonusLevel()) return;
  if (!(t.K.Pressed(KeyEnter) || p.MouseCommand == MouseHorse) || !p.OnGround()) return;
  TKSCameraSprite* horse = FindHorse();
  if (TKSMyPlayer::OnFoot()) {
    // The hero's own middle must lie inside the horse's image. He then takes over its place and
    // facing, so the change of image causes no jump.
    if (horse != nullptr && InsideHorse(*horse, p.WorldX, p.WorldY, 2.0f)) {
      horse->Visible = false;
      SetMount(false);
      p.WorldX = horse->WorldX;
      p.WorldY = horse->WorldY;
      p.MirrorX = horse->MirrorX;
      p.Visible = true;
    }
  } else {
    SetMount(true);
    if (horse != nullptr) PlaceHorse(*horse, p);
    PlayPlayerSound("player_stamp.wav");
  }
  // Also reached when no horse was close enough: the command is used up and the hero stands in
  // either case.
  p.StartAnim(AnimStand, true);
  p.State = PlayerStand;
  p.MouseCommand = MouseNone;
}

// ---- rule 31: keys override the mouse
void KeysCancelMouse(TTick& t) {
  // Runs after the rules that act on commands, so a command still has its effect in the tick a key
  // goes down, and before Steering, which then has no cancelled command to re-aim.
  for (int key : PlayerCommandKeys) {
    if (t.K.Held(key)) {
      t.P.MouseCommand = MouseNone;
      return;
    }
  }
}

// ---- rule 32: the hint beside the cursor and the re-aiming of the pending command
void Steering(TTick& t) {
  UpdateMouseHint(t.P);
  ReaimMouseCommand(t.P);
}

using TRule = void (*)(TTick&);
// In their order: an earlier rule changes what a later one sees.
constexpr TRule Rules[] = {
    EscapeMenu,       WalkRight,       StopRight,          WalkLeft,       StopLeft,
    WalkToStandEnds,  CrouchWalkRight, CrouchPauseRight,   CrouchStillEndsRight,
    CrouchWalkLeft,   CrouchPauseLeft, CrouchStillEndsLeft, CrouchWalkEnds, Crouch,
    StandUp,          StandUpEnds,     LookUp,             LookUpRelease,  LookUpEnds,
    Jump,             JumpRelease,     JumpTopped,         Landed,         Climb,
    ClimbEnds,        HangSettles,     Hanging,            Idle,           Attack,
    AttackEnds,       MountOrDismount, KeysCancelMouse,    Steering,
};

}  // namespace

// No rule can end the run; each one decides for itself whether to act. A new rule therefore needs
// its own guards and the right place in the table.
void RunPlayerInputRules(TKSMyPlayer& player, const TPlayerKeys& keys) {
  TTick tick{player, keys};
  for (TRule rule : Rules) {
    rule(tick);
  }
}
