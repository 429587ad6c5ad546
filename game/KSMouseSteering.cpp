/*
 * Translates left clicks into one pending command on the hero and keeps it pointed the right way
 * until he arrives. HandleMouseClick tries climbing, target, horse and plain movement in that
 * order, and the first that fits settles the click. The result stays on the hero in MouseCommand,
 * MouseTarget and TargetName, which ReaimMouseCommand reads later to swap left, right and arrival
 * commands as he moves. MouseHintFor runs similar tests without changing the hero, so a change to
 * the click rules usually needs a matching one there.
 */
#include "game/KSMouseSteering.h"

#include "KSCamera.h"
#include "KSCursor.h"
#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSBox.h"
#include "game/KSCameraSprite.h"
#include "game/KSLevelTypes.h"
#include "game/KSMyPlayer.h"
#include "game/KSPlayerLevel.h"
#include "game/KSProfiles.h"
#include "kit/KitImages.h"

namespace {

constexpr float DeadZone = 5.0f;        // a click this close to the hero walks nowhere
constexpr float LowAttackLift = 15.0f;  // an enemy clicked this far above a third of the height is low
constexpr float ReachMargin = 20.0f;    // an enemy walking away is met this far inside it
constexpr float FacingReachMargin = 5.0f;
constexpr float PatrolLead = 4.0f;      // ticks of an enemy's patrol the hero allows for
constexpr float JumpAnimSpeed = 0.4f;
constexpr float NormalJumpSpeed = 7.0f;
constexpr float NormalMaxFallSpeed = 5.0f;

struct TSize {
  float W = 0.0f;
  float H = 0.0f;
};

TSize SizeOf(const TSprite& sprite) {
  const TKitImage* image = sprite.Image();
  if (image == nullptr) return {};
  return {static_cast<float>(image->PatternWidth()), static_cast<float>(image->PatternHeight())};
}

TKitPoint CameraPos() {
  const TKSCamera* camera = ::Engine != nullptr ? ::Engine->Camera.get() : nullptr;
  return camera != nullptr ? TKitPoint{camera->X, camera->Y} : TKitPoint{};
}

TKitPoint CursorScreen() {
  return ::Engine != nullptr && ::Engine->Cursor ? ::Engine->Cursor->GetPosition() : TKitPoint{};
}

TKitPoint CursorWorld() {
  const TKitPoint c = CursorScreen();
  const TKitPoint cam = CameraPos();
  return {c.X + cam.X, c.Y + cam.Y};
}

bool InList(int value, std::initializer_list<int> values) {
  for (int v : values) {
    if (v == value) return true;
  }
  return false;
}

bool Crouching(std::uint8_t command) {
  return InList(command, {MouseCrouch, MouseCrouchWalkLeft, MouseCrouchWalkRight, MouseCrouchStay});
}

bool HangWalking(std::uint8_t command) {
  return InList(command, {MouseHangWalkLeft, MouseHangWalkRight, MouseHangStay});
}

// The object under the mouse is an enemy, or a blocker, trigger, switch or breakable
// wall of the weapon that has not run yet.
bool PointsAtTarget(const TKSMyPlayer& p) {
  if (p.PointedSpriteType == SpriteKind::Patrol) return true;
  return p.PointedSpriteType == SpriteKind::WeaponSolid && p.PointedFrame == 0 &&
         InList(p.PointedCollideType, {CollideKind::Wall, CollideKind::WeaponTrigger, CollideKind::Switch, CollideKind::BreakableWall});
}

// Strictly inside (cx ± w/4, cy ± h/2).
bool InsideArea(float x, float y, float cx, float cy, TSize size) {
  // A quarter of the width to either side means only the middle half of the picture counts: a 200
  // by 160 sprite at (500, 300) is hit for x between 450 and 550 and y between 220 and 380.
  return x > cx - size.W / 4.0f && x < cx + size.W / 4.0f && y > cy - size.H / 2.0f && y < cy + size.H / 2.0f;
}

bool InsideHorseArea(const TKSCameraSprite* horse, float x, float y) {
  return horse != nullptr && InsideArea(x, y, horse->WorldX, horse->WorldY, SizeOf(*horse));
}

bool InsideHeroArea(const TKSMyPlayer& p, float x, float y) { return InsideArea(x, y, p.WorldX, p.WorldY, SizeOf(p)); }

bool InAir(const TKSMyPlayer& p) {
  return p.VerticalState == TKSCameraPlayer::StateRising || p.VerticalState == TKSCameraPlayer::StateFalling;
}

void LeaveHorse(TKSMyPlayer& p) {
  // The flag goes first because LoadPlayerAnimations asks OnFoot() which set and speeds to load;
  // with the old flag the mounted set would come back.
  if (TProfile* profile = CurrentProfile(*::Engine)) profile->LevelFlag = LevelFlagOnFoot;
  LoadPlayerAnimations();
  if (TKSCameraSprite* horse = FindHorse()) PlaceHorse(*horse, p);
  PlayPlayerSound("player_stamp.wav");
}

// Left of the hero the command one below the base, right of him the base, close by none.
void Aim(TKSMyPlayer& p, float cx, std::uint8_t base) {
  // Relies on the left commands being numbered one below their right twins. With the hero at 300,
  // a click at 280 gives base - 1 and one at 320 gives base; from 295 to 305 the earlier command
  // simply stays pending.
  if (p.WorldX - DeadZone > cx) {
    p.MouseCommand = static_cast<std::uint8_t>(base - 1);
  } else if (cx > p.WorldX + DeadZone) {
    p.MouseCommand = base;
  }
}

void AttackClick(TKSMyPlayer& p, float cx, float cy) {
  p.TargetName = p.PointedName;
  // Dismounting loads another animation set and with it another picture, so it has to precede the
  // SizeOf call that the limits below are measured with.
  if (!TKSMyPlayer::OnFoot() && p.OnGround()) LeaveHorse(p);
  const TSize size = SizeOf(p);
  const float x = p.WorldX, y = p.WorldY;
  // Example: a hero 150 high at y 300 has the limit at 300 + 50 - 15 = 335, so from the ground a
  // click at 340 strikes low. A hero already in the crouch state strikes low at whatever height
  // was clicked.
  if ((p.OnGround() && cy > y + size.H / 3.0f - LowAttackLift) || p.State == PlayerCrouch) {
    p.MouseCommand = MouseAttackCrouch;
    return;
  }
  if ((cy < y - size.H / 2.0f || InAir(p)) && p.State != PlayerAttackJump) {
    p.StartJump(JumpAnimSpeed, NormalJumpSpeed, NormalMaxFallSpeed, PlayerJump);
    p.MouseCommand = MouseAttackJump;
    return;
  }
  if (HangWalking(p.MouseCommand)) {
    p.MouseCommand = MouseAttackHang;
    return;
  }
  // Beyond half a picture width he has to walk first, and ReaimAtTarget then decides when the
  // target is in reach; nearer than that he strikes at once.
  if (cx < x - size.W / 2.0f) {
    p.MouseCommand = MouseWalkToTargetLeft;
    PlayPlayerSound("player_attackwalk.wav");
  } else if (cx > x + size.W / 2.0f) {
    p.MouseCommand = MouseWalkToTargetRight;
    PlayPlayerSound("player_attackwalk.wav");
  } else {
    p.MouseCommand = MouseAttack;
  }
}

bool HorseClick(TKSMyPlayer& p, float cx, float cy) {
  if (!p.OnGround() || IsBonusLevel()) return false;
  const TKSCameraSprite* horse = FindHorse();
  const bool onFoot = TKSMyPlayer::OnFoot();
  const bool wanted = (onFoot && InsideHorseArea(horse, cx, cy)) || (!onFoot && InsideHeroArea(p, cx, cy));
  if (!wanted) return false;
  if (onFoot) PlayPlayerSound("player_ascend.wav");
  if (InsideHorseArea(horse, p.WorldX, p.WorldY)) {
    p.MouseCommand = MouseHorse;
  } else if (p.WorldX - DeadZone > cx) {
    p.MouseCommand = MouseWalkToHorseLeft;
  } else if (cx <= p.WorldX + DeadZone) {
    p.MouseCommand = MouseHorse;
  } else {
    p.MouseCommand = MouseWalkToHorseRight;
  }
  return true;
}

// The walking, crouch-walking and hang-walking clicks; returns the base command to aim,
// or 0 when the click is settled.
std::uint8_t MoveClick(TKSMyPlayer& p, float cy) {
  const TSize size = SizeOf(p);
  const float y = p.WorldY;
  if (p.VerticalState == TKSCameraPlayer::StateHanging) {
    if (cy <= y + size.H / 3.0f) return MouseHangWalkRight;
    p.MouseCommand = MouseLetGo;
    return MouseNone;
  }
  const bool aboveHead = cy < y - size.H / 2.0f;
  if (aboveHead && !Crouching(p.MouseCommand) && !HangWalking(p.MouseCommand)) {
    p.MouseCommand = MouseJump;
    return MouseNone;
  }
  if (cy > y + size.H / 2.0f && p.OnGround()) {
    p.MouseCommand = MouseCrouch;
    return MouseNone;
  }
  if (Crouching(p.MouseCommand)) {
    if (aboveHead) {
      p.MouseCommand = MouseStandUp;
      return MouseNone;
    }
    return MouseCrouchWalkRight;
  }
  // Comes into play when a hang-walk command is still pending though he no longer hangs, or when
  // the click lies exactly on the head line; the command is left as it is.
  if (cy <= y - size.H / 2.0f) return MouseNone;
  // Landing or grabbing a ledge on the way keeps the walk going.
  if (InAir(p) || p.State == PlayerClimb) p.MouseHold = true;
  return MouseWalkRight;
}

// Walking up to the attack target until it is in reach (led by its patrol speed).
void ReaimAtTarget(TKSMyPlayer& p) {
  const TSpriteEngine* sprites = ::Engine->SpriteEngine.get();
  const TBox* target = FindSpriteAs<TBox>(sprites, p.TargetName);
  if (target == nullptr) return;
  // The target's X is a screen position; the camera offset makes it comparable with the hero's
  // WorldX.
  const float ox = target->X + CameraPos().X;
  const float bw = static_cast<float>(target->BodyWidth);
  const float lead = PatrolLead * target->MoveSpeed;
  const float half = SizeOf(p).W / 2.0f;
  const bool sameWay = target->MirrorX == p.MirrorX;
  const float margin = sameWay ? ReachMargin + lead : FacingReachMargin;
  // Example with a target at 500, 60 wide, speed 1, facing the same way, and a hero 100 wide: lead
  // is 4, margin 24, nearEdge 506. At 400 his right edge 450 is short of 500 - 30 + 24 = 494, so
  // he walks right; at 450 his edge is 500 and the target is in reach; at 600 his left edge 550 is
  // past 506, so he walks left.
  const float nearEdge = sameWay ? ox + bw / 2.0f - ReachMargin - lead : ox + bw / 2.0f - FacingReachMargin;
  if (nearEdge >= p.WorldX - half) {
    p.MouseCommand = ox - bw / 2.0f + margin > p.WorldX + half ? MouseWalkToTargetRight : MouseTargetInReach;
  } else {
    p.MouseCommand = MouseWalkToTargetLeft;
  }
}

// Left of X - 5: left; up to X + 5: arrived; beyond: right.
std::uint8_t Towards(float x, float tx, std::uint8_t left, std::uint8_t arrived, std::uint8_t right) {
  // The 10 pixel wide arrival band is wider than one tick's step at the hero's set speeds, 2.6 at
  // most, so he does not stride back and forth across the point.
  if (x - DeadZone > tx) return left;
  if (tx <= x + DeadZone) return arrived;
  return right;
}

}  // namespace

void HandleMouseClick(TKSMyPlayer& p) {
  if (::Engine == nullptr || ::Engine->Paused) return;
  if (p.State == PlayerDead || p.State == PlayerWon || p.State == PlayerBounce) return;
  if (CursorScreen().Y < HudBandHeight) return;
  const TKitPoint click = CursorWorld();
  const float cx = click.X, cy = click.Y;
  // Stored in world coordinates, so the point stays put in the level while the camera scrolls.
  p.MouseTarget = click;
  // While climbing, a click only picks the direction of the walk: he is not turned, and targets
  // and the horse are ignored.
  if (p.VerticalState == TKSCameraPlayer::StateClimbing) {
    p.MouseHold = true;
    if (cx < p.WorldX - DeadZone) {
      p.MouseCommand = MouseWalkLeft;
    } else if (cx > p.WorldX + DeadZone) {
      p.MouseCommand = MouseWalkRight;
    }
    return;
  }
  p.MirrorX = cx <= p.WorldX;
  if (PointsAtTarget(p)) {
    AttackClick(p, cx, cy);
    return;
  }
  if (HorseClick(p, cx, cy)) return;
  const std::uint8_t base = MoveClick(p, cy);
  if (base != MouseNone) Aim(p, cx, base);
}

std::string MouseHintFor(const TKSMyPlayer& p, float ux, float uy) {
  const TSize size = SizeOf(p);
  const float y = p.WorldY;
  const bool bonus = IsBonusLevel();
  const bool onFoot = TKSMyPlayer::OnFoot();
  // The order decides: a target hides the horse, and the horse hides movement, as in
  // HandleMouseClick.
  if (PointsAtTarget(p)) return "MouseSteering ATTACK";
  if (!bonus && onFoot && InsideHorseArea(FindHorse(), ux, uy)) return "MouseSteering ASCEND";
  if (!bonus && !onFoot && InsideHeroArea(p, ux, uy)) return "MouseSteering DESCEND";
  if (HangWalking(p.MouseCommand)) return uy <= y + size.H / 3.0f ? "MouseSteering HANGWALK" : "MouseSteering PUSH";
  if (uy < y - size.H / 2.0f && !Crouching(p.MouseCommand)) return "MouseSteering JUMP";
  if (uy > y + size.H / 2.0f && p.OnGround()) return "MouseSteering CROUCH";
  if (Crouching(p.MouseCommand)) {
    if (uy < y - size.H / 2.0f) return "MouseSteering STAND UP";
    if (uy > y + size.H / 3.0f) return "MouseSteering CROUCHWALK";
  }
  return "MouseSteering WALK";
}

void UpdateMouseHint(const TKSMyPlayer& p) {
  if (::Engine == nullptr || !::Engine->Cursor) return;
  TKSCursor& cursor = *::Engine->Cursor;
  if (cursor.GetPosition().Y <= HudBandHeight) {
    cursor.HintVisible = false;
    return;
  }
  const TKitPoint at = CursorWorld();
  cursor.HintVisible = true;
  cursor.Hint = Tr(MouseHintFor(p, at.X, at.Y));
}

void ReaimMouseCommand(TKSMyPlayer& p) {
  if (::Engine == nullptr) return;
  const float x = p.WorldX;
  const float tx = p.MouseTarget.X;
  switch (p.MouseCommand) {
    case MouseWalkLeft:
    case MouseWalkRight:
      p.MouseCommand = Towards(x, tx, MouseWalkLeft, MouseStop, MouseWalkRight);
      break;
    case MouseWalkToTargetLeft:
    case MouseWalkToTargetRight:
      ReaimAtTarget(p);
      break;
    case MouseWalkToHorseLeft:
    case MouseWalkToHorseRight:
      p.MouseCommand = Towards(x, tx, MouseWalkToHorseLeft, MouseHorse, MouseWalkToHorseRight);
      break;
    case MouseHangWalkLeft:
    case MouseHangWalkRight:
      // Arrival gives a stay command and not MouseStop, so HangWalking, and in the next case
      // Crouching, still hold for the next click.
      p.MouseCommand = Towards(x, tx, MouseHangWalkLeft, MouseHangStay, MouseHangWalkRight);
      break;
    case MouseCrouchWalkLeft:
    case MouseCrouchWalkRight:
      p.MouseCommand = Towards(x, tx, MouseCrouchWalkLeft, MouseCrouchStay, MouseCrouchWalkRight);
      break;
    case MouseJump:
    case MouseAttackJump: {
      // In the air the hero drifts towards the cursor itself.
      const float ux = CursorWorld().X;
      // Once the cursor is more than 5 away the jump command turns into a plain walk, which later
      // calls aim at MouseTarget; nearer than that it stays and is tested again.
      if (x - DeadZone > ux) {
        p.MouseCommand = MouseWalkLeft;
      } else if (ux > x + DeadZone) {
        p.MouseCommand = MouseWalkRight;
      }
      break;
    }
    default:
      break;
  }
}
