/*
 * Decides what happens when the hero touches a level object, and finds the next piece of ground or
 * bar that continues the one he is on. ApplyPlayerContacts packs hero and object into a TContact
 * and runs the rule groups in a fixed order: the object's SpriteType picks the groups, its
 * CollideType the rule inside a group. The rules write straight into the hero's fields, and what
 * one sets, above all Blinking and VerticalState, decides whether a later one still applies. Land,
 * CatchBar and GrabLedge store the support rectangle that StepOntoLevelSupport later compares with
 * other objects.
 */
#include "game/KSPlayerContacts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "KSCamera.h"
#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSBox.h"
#include "game/KSGameplayEffects.h"
#include "game/KSLevelTypes.h"
#include "game/KSMyPlayer.h"
#include "game/KSPlayerLevel.h"
#include "kit/KitImages.h"
#include "particles/KSParticleExplode.h"

namespace {

// Where the flying labels land on the HUD.
constexpr TKitPoint PointsAnchor{400.0f, 40.0f};
constexpr TKitPoint EnergyAnchor{47.0f, 40.0f};
constexpr TKitPoint LivesAnchor{127.0f, 40.0f};
constexpr TKitPoint StonesAnchor{207.0f, 40.0f};

constexpr int HazardDamage = 30;
constexpr int FallingStoneDamage = 10;
constexpr int SpecialItemPoints = 50;
constexpr float BounceAnimSpeed = 0.5f;
constexpr float HazardBounceSpeed = 15.5f;
constexpr float TrampolineBounceSpeed = 20.5f;
constexpr float BounceMaxFallSpeed = 6.0f;
constexpr float LandingBand = 20.0f;       // the image's bottom may lie this far below a top
constexpr float StandOnTopOffset = 10.0f;  // the image's foot lies this far above its bottom
constexpr float BarReach = 10.0f;          // a bar is caught this far above its underside
constexpr float HangBelowBar = 35.0f;
constexpr float LedgeReach = 10.0f;        // a corner is grabbed this far beside the body
constexpr float LedgeHangOnFoot = 25.0f;
constexpr float LedgeHangMounted = 45.0f;
constexpr float LedgeStepOnFoot = 25.0f;
constexpr float LedgeStepMounted = 5.0f;
constexpr int ExplodeMaxPieces = 3;
constexpr int ExplodeHold = 20;
constexpr int ExplodeFade = 5;
constexpr float ExplodeSpeed = 2.0f;
constexpr float ExplodeGravity = 0.05f;

// An object's world rectangle, truncated to whole pixels.
struct TBoxRect {
  // The order is left, right, top, bottom, the same as in SetSupport and at the end of TContact.
  // All of them are filled by position, so a swap here would compile and mix up the edges.
  int Left, Right, Top, Bottom;
};

// Halves are taken as floats so that odd sizes are not cut early, then each edge is truncated
// towards zero. WorldX 10 with BodyWidth 27 gives -3.5 and 23.5, stored as -3 and 23.
TBoxRect RectOf(const TBox& box) {
  const float halfWidth = static_cast<float>(box.BodyWidth) / 2.0f;
  const float halfHeight = static_cast<float>(box.BodyHeight) / 2.0f;
  return {static_cast<int>(box.WorldX - halfWidth), static_cast<int>(box.WorldX + halfWidth),
          static_cast<int>(box.WorldY - halfHeight), static_cast<int>(box.WorldY + halfHeight)};
}

// Shared by ApplyPlayerContacts and StepOntoLevelSupport, so that an object the hero can land on
// by contact is also found when he moves on to the next piece.
bool IsSolidKind(int kind) {
  return kind == SpriteKind::Solid || kind == SpriteKind::AnimatedSolid || kind == SpriteKind::WeaponSolid;
}

// What one contact works with: the hero, the object and the measures both rules share.
struct TContact {
  TKSMyPlayer& P;
  TBox& B;
  // Taken once before the rules run. A rule that moves the hero changes P.WorldX and P.WorldY but
  // not these, so later rules in the same contact still measure from where he was at its start.
  float X, Y;    // the hero's world centre
  float H;       // the hero's pattern height
  float hw, hh;  // the hero's half sizes
  int bl, br, bt, bb;  // the object's world rectangle

  TKitPoint From() const { return {std::round(B.X), std::round(B.Y)}; }
};

std::string Label(int amount, const char* msgid) { return "+" + std::to_string(amount) + " " + Tr(msgid); }

// Clearing Active makes ApplyPlayerContacts turn the object away from now on, so it cannot be
// collected twice. The later groups of the same contact still read the box, so Kill must leave it
// in memory until the call is over.
void Consume(TBox& box) {
  box.Active = false;
  box.Kill();
}

// Starts the blinking or restarts it from zero. It takes no energy itself; while Blinking is set,
// Hazard, Poison and the whole damage group leave the hero alone.
void Hit(TKSMyPlayer& p) {
  p.BlinkTicks = 0;
  p.Blinking = true;
}

// Running out of energy counts as a win in rain mode and as a loss otherwise; the dying sound
// plays in both cases.
void EndByEnergy(TKSMyPlayer& p) {
  if (IsRainMode()) {
    p.Win();
  } else {
    p.Lose();
  }
  PlayPlayerSound("player_die.wav");
}

// A bounce off a hazard or a trampoline: the object plays its animation, the hero jumps.
void Bounce(TContact& c, float jumpSpeed, float dustY, const char* sound) {
  if (c.B.Frames > 1) c.B.PlayOnce();
  c.P.StartJump(BounceAnimSpeed, jumpSpeed, BounceMaxFallSpeed, PlayerBounce);
  // He no longer counts as falling, so the rules that need StateFalling, this bounce among them,
  // do not fire again before his next fall.
  c.P.SetVerticalState(TKSCameraPlayer::StateGround);
  SpawnLandingDust(static_cast<float>(c.P.DustX), dustY);
  PlayPlayerSound(sound);
}

// ---------------------------------------------------------------- group A: pick-ups

void Coin(TContact& c, int points) {
  c.P.Score += points;
  SpawnPointsLabel(c.From(), PointsAnchor, Label(points, "GamePlay points"));
  PlayPlayerSound("player_item.wav");
  Consume(c.B);
}

void Potion(TContact& c, int energy) {
  // A potion also gives the protection of blinking, and the damage group, which runs after the
  // pick-ups, already respects it in this same contact.
  Hit(c.P);
  // Capped at MaxEnergy while the label shows the full amount: 90 plus 40 leaves 100 and displays
  // +40.
  c.P.Energy = std::min(c.P.Energy + energy, MaxEnergy);
  SpawnEnergyLabel(c.From(), EnergyAnchor, Label(energy, "GamePlay energy"));
  PlayPlayerSound("player_energy.wav");
  Consume(c.B);
}

void StoneItem(TContact& c) {
  c.P.StonesCollected += 1;
  SpawnStonesLabel(c.From(), StonesAnchor, Label(1, "GamePlay stone"));
  PlayPlayerSound("player_bonusaddons.wav");
  Consume(c.B);
}

// n must be 1 to 3, since it indexes names as n - 1; PickUps passes just these values.
void SpecialItem(TContact& c, int n) {
  static const char* const names[] = {"Gameplay special item 1", "Gameplay special item 2",
                                      "Gameplay special item 3"};
  c.P.Score += SpecialItemPoints;
  SpawnPointsLabel(c.From(), PointsAnchor, Label(SpecialItemPoints, "GamePlay points"));
  PlayPlayerSound("player_specialitem.wav");
  ShowSpecialItem(Tr(names[n - 1]), n);
  Consume(c.B);
}

void Poison(TContact& c) {
  // Returning before Consume leaves the poison in the level, so it can still take effect once the
  // blinking has ended.
  if (c.P.Blinking) return;
  c.P.PoisonTicks = 0;
  c.P.Poisoned = true;
  SpawnPoisonStars(c.B.WorldX, c.B.WorldY);
  PlayPlayerSound("player_poison.wav");
  Consume(c.B);
}

void DarkWater(TContact& c) {
  // The water is not consumed and overlaps him tick after tick. Without this test DarkTicks would
  // return to zero each time and the burst and sound would repeat.
  if (c.P.InDarkWater) return;
  c.P.DarkTicks = 0;
  c.P.InDarkWater = true;
  SpawnDarkWaterBurst(c.B.WorldX, c.B.WorldY);
  PlayPlayerSound("player_poison.wav");
}

void Horseshoe(TContact& c) {
  // A second horseshoe restarts the running time from zero; the durations do not add up.
  c.P.HorseshoeTicks = 0;
  c.P.HorseshoeActive = true;
  SpawnHorseshoeSpring("horseshoe.level", c.B.WorldX, c.B.WorldY);
  PlayPlayerSound("player_horseshoe.ogg");
  Consume(c.B);
}

void ExtraLife(TContact& c) {
  c.P.LivesCollected += 1;
  SpawnLifeLabel(c.From(), LivesAnchor, Label(1, "GamePlay life"));
  PlayPlayerSound("player_life.wav");
  Consume(c.B);
}

void Finish(TContact& c) {
  Consume(c.B);
  c.P.Win();
  PlayPlayerSound("player_win.wav");
}

void Hazard(TContact& c) {
  // Blinking protects from this damage as from every other: a hero standing in a hazard
  // would otherwise lose 30 energy every tick.
  if (!c.P.Blinking) {
    Hit(c.P);
    c.P.Energy -= HazardDamage;
    // Energy is whole, so this means zero or less: 31 survives one hazard with 1 left, 30 ends the
    // level. The return skips the bounce.
    if (c.P.Energy < 1) {
      EndByEnergy(c.P);
      return;
    }
  }
  // Outside the blinking test on purpose of order: a protected hero loses no energy but is still
  // thrown up when he falls onto the hazard.
  if (c.P.VerticalState == TKSCameraPlayer::StateFalling) {
    Bounce(c, HazardBounceSpeed, std::trunc(c.Y + c.H / 2.0f), "player_hit.wav");
  }
}

void PickUps(TContact& c) {
  switch (c.B.CollideType) {
    case CollideKind::Coin10: return Coin(c, 10);
    case CollideKind::Coin20: return Coin(c, 20);
    case CollideKind::Coin50: return Coin(c, 50);
    case CollideKind::Coin100: return Coin(c, 100);
    case CollideKind::Energy20: return Potion(c, 20);
    case CollideKind::Energy40: return Potion(c, 40);
    case CollideKind::Energy60: return Potion(c, 60);
    case CollideKind::Energy80: return Potion(c, 80);
    case CollideKind::Stone: return StoneItem(c);
    case CollideKind::SpecialItem1: return SpecialItem(c, 1);
    case CollideKind::SpecialItem2: return SpecialItem(c, 2);
    case CollideKind::SpecialItem3: return SpecialItem(c, 3);
    case CollideKind::Poison: return Poison(c);
    case CollideKind::DarkWater: return DarkWater(c);
    case CollideKind::Horseshoe: return Horseshoe(c);
    case CollideKind::ExtraLife: return ExtraLife(c);
    case CollideKind::Finish: return Finish(c);
    case CollideKind::Hazard: return Hazard(c);
    default: return;
  }
}

// ---------------------------------------------------------------- group B: damage

void Harm(TContact& c, int damage) {
  Hit(c.P);
  // May drop to zero or below; Damage tests for that once, after its switch.
  c.P.Energy -= damage;
  PlayPlayerSound("player_hit.wav");
}

void Shatter(TContact& c) {
  Hit(c.P);
  c.P.Energy -= FallingStoneDamage;
  SpawnDebris(c.B.WorldX, c.B.WorldY);
  PlayPlayerSound("player_hit.wav");
  TKSEngine& e = *::Engine;
  // Created with the sprite engine as parent and not deleted here.
  auto* pieces = new TKSParticleSpriteExplode(e.SpriteEngine.get());
  pieces->SetExplodeImage("stone.level");
  // Adding 1 keeps at least one column and one row when the random number is 0.
  pieces->Columns = 1 + e.Random(ExplodeMaxPieces);
  pieces->Rows = 1 + e.Random(ExplodeMaxPieces);
  pieces->Hold = ExplodeHold;
  pieces->FadeSpeed = ExplodeFade;
  pieces->Speed = ExplodeSpeed;
  pieces->Gravity = ExplodeGravity;
  const TKitImage* image = e.Images ? e.Images->Find("stone.level") : nullptr;
  const float w = image != nullptr ? static_cast<float>(image->PatternWidth()) : 0.0f;
  const float h = image != nullptr ? static_cast<float>(image->PatternHeight()) : 0.0f;
  // Shifts by half a pattern so that the pieces are centred on the stone. Without the image both
  // sizes are 0 and the shift vanishes.
  pieces->X = c.B.X - w / 2.0f;
  pieces->Y = c.B.Y - h / 2.0f;
  pieces->SetZ(c.B.Z);
  pieces->Explode();
  Consume(c.B);
}

void Damage(TContact& c) {
  // Coming down on it from above does no harm.
  const int v = c.B.BodyHeight / 2;
  // The comparison is strict and uses the truncated half height: with B.Y 200 and BodyHeight 41, v
  // is 20, so falling feet at 179 are spared and at 180 are hurt.
  if (c.P.State == PlayerFall && static_cast<float>(c.P.FeetY) < c.B.Y - static_cast<float>(v)) return;
  switch (c.B.CollideType) {
    case CollideKind::Harm10: Harm(c, 10); break;
    case CollideKind::Harm20: Harm(c, 20); break;
    case CollideKind::Harm30: Harm(c, 30); break;
    case CollideKind::Harm40: Harm(c, 40); break;
    case CollideKind::Deadly:
      Hit(c.P);
      // Set rather than subtracted, so the test after the switch ends the level whatever energy he
      // had.
      c.P.Energy = -1;
      PlayPlayerSound("player_hit.wav");
      break;
    case CollideKind::FallingStone: Shatter(c); break;
    default: break;
  }
  if (c.P.Energy <= 0) EndByEnergy(c.P);
}

// ---------------------------------------------------------------- group C: release trigger

void Release(TContact& c) {
  // Also marks the trigger as used: ApplyPlayerContacts calls Release only while FollowBody is
  // false.
  c.B.FollowBody = true;
  if (IPhysicsBody body = c.B.Body()) {
    // The body takes over the angle and place the sprite has now, so that following it starts from
    // there and not from wherever the body was.
    body->SetRotation(c.B.Angle);
    body->SetPosition(TVector2{c.B.WorldX, c.B.WorldY});
  }
  c.B.Active = false;
  PlayPlayerSound("curtain_close.wav");
}

// ---------------------------------------------------------------- group D: solids

bool Level(const TBox& box) { return box.Angle == 0.0f; }

// A wall's top is solid too: a hero coming down onto it past its corner stands on it
// instead of sinking into the wall.
bool Landable(const TBox& box) {
  const int t = box.CollideType;
  return t == CollideKind::Platform || t == CollideKind::SolidPlatform || t == CollideKind::Wall ||
         (t == CollideKind::Drawbridge && Level(box));
}

// Unlike Landable this leaves out SolidPlatform: he can stand on one but not hang from its corner.
bool Grabbable(const TBox& box) {
  const int t = box.CollideType;
  return t == CollideKind::Platform || t == CollideKind::Wall || (t == CollideKind::Drawbridge && Level(box));
}

// A plain Platform is not listed, so he passes through it from below or the side, yet can land on
// it or grab its corner.
bool Blocks(const TBox& box) {
  const int t = box.CollideType;
  if (t == CollideKind::SolidPlatform || t == CollideKind::Wall) return true;
  // A breakable wall stops blocking once its animation has begun.
  return t == CollideKind::BreakableWall && box.Frames > 1 && box.PatternIndex == 0 && box.AnimPos == 0.0f;
}

void Land(TContact& c) {
  TKSMyPlayer& p = c.P;
  const float x = c.X;
  const float feet = c.Y + c.H / 2.0f;
  const float top = static_cast<float>(c.bt);
  // His centre must be between the sides and the image's bottom less than LandingBand below the
  // top. With H 100 and top 300, Y 255 puts the bottom at 305 and he lands; at Y 270 it is 320,
  // too deep. A miss also drops the support he had.
  if (!(static_cast<float>(c.bl) < x && x < static_cast<float>(c.br) && feet - LandingBand < top && top < feet)) {
    p.ClearSupport();
    return;
  }
  if (p.State == PlayerAttackJump) {
    // The jump attack goes on as a standing attack.
    if (p.PatternIndex >= p.AnimFrames[AnimAttack1]) {
      // ChangeAnim keeps the current frame, so the blow continues where it was in the air. Only a
      // frame beyond the end of the standing attack starts over: with 5 frames, 3 stays 3 and 6
      // becomes 0.
      p.AnimPos = 0.0f;
      p.PatternIndex = 0;
    }
    p.State = PlayerAttack;
    p.ChangeAnim(AnimAttack1, false);
    p.DoAnimate = true;
  }
  p.SetSupport(c.bl, c.br, c.bt, c.bb);
  p.SetVerticalState(TKSCameraPlayer::StateGround);
  // The image's bottom ends up 10 below the top, inside the landing band: top 300 and H 100 give
  // WorldY 260.
  p.WorldY = top - c.H / 2.0f + StandOnTopOffset;
  SpawnLandingDust(static_cast<float>(p.DustX), top);
  PlayPlayerSound("player_stamp.wav");
  // With MouseHold set, the pending command survives this landing. The flag is then cleared, so
  // the next landing drops the command unless it has been set again.
  if (!p.MouseHold) p.MouseCommand = MouseNone;
  p.MouseHold = false;
}

void CatchBar(TContact& c) {
  TKSMyPlayer& p = c.P;
  if (!(static_cast<float>(c.bl) < c.X && c.X < static_cast<float>(c.br))) return;
  // The top of his body must be higher than 10 above the bar's underside: with bb 200 and hh 40 he
  // catches it while Y is below 230.
  if (!(static_cast<float>(c.bb) - BarReach > c.Y - c.hh)) return;
  p.SetSupport(c.bl, c.br, c.bt, c.bb);
  p.State = PlayerGrab;
  p.SetVerticalState(TKSCameraPlayer::StateHanging);
  // Puts the image's top 35 above the underside: bb 200 and H 100 give WorldY 215.
  p.WorldY = static_cast<float>(c.bb) + c.H / 2.0f - HangBelowBar;
  PlayPlayerSound("player_hanging.wav");
  p.MouseCommand = MouseNone;
}

void PushOut(TContact& c) {
  TKSMyPlayer& p = c.P;
  const float bl = static_cast<float>(c.bl), br = static_cast<float>(c.br);
  const float bt = static_cast<float>(c.bt), bb = static_cast<float>(c.bb);
  const float y = c.Y;
  if (!p.MirrorX) {
    const float x = p.WorldX;
    // Facing right, the block's left edge lies within his width and his body's bottom within its
    // height. He is set back one pixel clear of it: bl 110 and hw 20 give WorldX 89, his right
    // side at 109.
    if (bl < x + c.hw && bt < y + c.hh && bl > x - c.hw && y + c.hh < bb) p.WorldX = bl - c.hw - 1.0f;
  } else {
    const float x = p.WorldX;
    if (br > x - c.hw && bt < y + c.hh && br < x + c.hw && y + c.hh < bb) p.WorldX = br + c.hw + 1.0f;
  }
  // Read again because the push above may have moved him.
  const float x = p.WorldX;
  // The block spans the hero and its bottom lies inside him: he is put on its top.
  if (bb > y - c.hh && br > x + c.hw && bb < y + c.hh && bl < x - c.hw) {
    // Left falling on purpose of the next contact: the height set here lies inside the landing
    // band, so Land can then settle him on a landable block and store its support.
    p.SetVerticalState(TKSCameraPlayer::StateFalling);
    p.WorldY = bt - c.H / 2.0f + StandOnTopOffset;
    SpawnLandingDust(static_cast<float>(p.DustX), bt);
    PlayPlayerSound("player_stamp.wav");
    p.MouseCommand = MouseNone;
  }
}

void GrabLedge(TContact& c) {
  TKSMyPlayer& p = c.P;
  const float bt = static_cast<float>(c.bt);
  // The block's top must lie within the height of his body.
  if (!(c.Y - c.hh < bt && bt < c.Y + c.hh)) return;
  const bool onFoot = TKSMyPlayer::OnFoot();
  const float hang = onFoot ? LedgeHangOnFoot : LedgeHangMounted;
  const float step = onFoot ? LedgeStepOnFoot : LedgeStepMounted;
  if (!p.MirrorX) {
    const float bl = static_cast<float>(c.bl);
    // Only the corner on the side he faces counts. With bl 300 and hw 20, X must be between 270
    // and 330.
    if (!(c.X - c.hw - LedgeReach < bl && bl < c.X + c.hw + LedgeReach)) return;
    p.SetVerticalState(TKSCameraPlayer::StateClimbing);
    p.SetSupport(c.bl, c.br, c.bt, c.bb);
    p.WorldY = bt - hang;
    // On foot the step leads away from the block, mounted towards it: bl 300 and hw 20 give 265 on
    // foot and 295 mounted.
    p.WorldX = onFoot ? bl - c.hw / 2.0f - step : bl - c.hw / 2.0f + step;
    SpawnClimbDust(bl, bt);
    PlayPlayerSound("player_climbing.wav");
    if (!p.MouseHold) p.MouseCommand = MouseNone;
  } else {
    const float br = static_cast<float>(c.br);
    if (!(c.X - c.hw - LedgeReach < br && br < c.X + c.hw + LedgeReach)) return;
    p.SetVerticalState(TKSCameraPlayer::StateClimbing);
    p.SetSupport(c.bl, c.br, c.bt, c.bb);
    p.WorldY = bt - hang;
    p.WorldX = onFoot ? br + c.hw / 2.0f + step : br + c.hw / 2.0f - step;
    SpawnClimbDust(br, bt);
    PlayPlayerSound("player_climbing.wav");
    p.MouseCommand = MouseNone;
    p.MouseHold = false;
  }
}

void Solids(TContact& c) {
  TKSMyPlayer& p = c.P;
  // Asked anew before each rule because the rules change the state: after a landing the hero is no
  // longer falling, so the same wall is not grabbed as a ledge as well.
  const auto falling = [&] { return p.VerticalState == TKSCameraPlayer::StateFalling; };
  if (falling() && Landable(c.B)) Land(c);
  if (c.B.CollideType == CollideKind::Trampoline && falling()) {
    Bounce(c, TrampolineBounceSpeed, static_cast<float>(c.bt), "player_trampoline.wav");
  }
  if (c.B.CollideType == CollideKind::HangingBar && TKSMyPlayer::OnFoot() &&
      (p.VerticalState == TKSCameraPlayer::StateRising || falling())) {
    CatchBar(c);
  }
  if (Blocks(c.B)) PushOut(c);
  if (falling() && Grabbable(c.B)) GrabLedge(c);
}

bool OneOf(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

void ApplyPlayerContacts(TKSMyPlayer& player, TSprite* other) {
  if (::Engine == nullptr || ::Engine->Paused || IsFinalState(player.State)) return;
  // Contacts count only while the "GamePlay" sprite exists.
  if (FindSpriteAs<TSprite>(::Engine->SpriteEngine.get(), "GamePlay") == nullptr) return;
  auto* box = dynamic_cast<TBox*>(other);
  if (box == nullptr || box->CollideType == CollideKind::None || !box->Active) return;
  const TBoxRect rect = RectOf(*box);
  TContact c{player,
             *box,
             player.WorldX,
             player.WorldY,
             player.PatternHeight(),
             static_cast<float>(player.BodyRight - player.BodyLeft) / 2.0f,
             static_cast<float>(player.BodyBottom - player.BodyTop) / 2.0f,
             rect.Left,
             rect.Right,
             rect.Top,
             rect.Bottom};
  const int kind = box->SpriteType;
  // The groups in their order: an earlier one can change what a later one sees.
  if (OneOf(kind, {SpriteKind::Physics, SpriteKind::AnimatedPhysics, SpriteKind::Animated})) {
    PickUps(c);
  }
  // Both tests must follow the pick-ups: a potion or hazard may just have started the blinking,
  // and a hazard or finish may have ended the level.
  if (OneOf(kind, {SpriteKind::Patrol, SpriteKind::Physics, SpriteKind::AnimatedPhysics}) && !player.Blinking &&
      !IsFinalState(player.State)) {
    Damage(c);
  }
  if (OneOf(kind, {SpriteKind::Physics, SpriteKind::AnimatedPhysics}) &&
      box->CollideType == CollideKind::ReleaseTrigger && !box->FollowBody) {
    Release(c);
  }
  if (IsSolidKind(kind)) Solids(c);
}

// Looks for an object level with the current support and under, or for a bar above, the hero's
// centre. The first match in sprite order replaces the support and returns true; otherwise the
// support stays as it was. His position is not touched.
bool StepOntoLevelSupport(TKSMyPlayer& player, TSupportKind kind) {
  const TSpriteEngine* sprites = ::Engine != nullptr ? ::Engine->SpriteEngine.get() : nullptr;
  if (sprites == nullptr) return false;
  const bool bar = kind == TSupportKind::Bar;
  for (int i = 0; i < sprites->Count(); ++i) {
    const auto* box = dynamic_cast<const TBox*>(sprites->Items(i));
    // Killed sprites can still be in the list, so they are passed over here.
    if (box == nullptr || box->IsDead() || !box->Active || !IsSolidKind(box->SpriteType)) continue;
    if (bar ? box->CollideType != CollideKind::HangingBar : !Landable(*box)) continue;
    const TBoxRect rect = RectOf(*box);
    const float x = player.WorldX;
    // Ground is level by its top, a bar (hung from below) by its bottom.
    const bool level = bar ? rect.Bottom == player.SupportBottom : rect.Top == player.SupportTop;
    // The tops or undersides must match to the pixel: with SupportTop 300 and x 405, a floor from
    // 400 to 500 with top 300 is taken, one with top 301 is not.
    if (!level || !(static_cast<float>(rect.Left) < x && x < static_cast<float>(rect.Right))) continue;
    player.SetSupport(rect.Left, rect.Right, rect.Top, rect.Bottom);
    return true;
  }
  return false;
}
