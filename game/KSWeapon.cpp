/*
 * Drives the hero's weapon as two objects that read his state anew each tick: a physics body that
 * swings with an attack, and a hit box that strikes level boxes. The hit box's DoMove places its
 * quadrangle and runs Collision; DoCollision then decides whether the hit counts and passes it to
 * the handler for that kind of box. Enemy hits feed a kill counter, which is checked at the end of
 * the same tick for the double attack bonus. SwingTicks and Reach carry over between ticks and are
 * not reset here.
 */
#include "game/KSWeapon.h"

#include <cmath>

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSBox.h"
#include "game/KSCameraSprite.h"
#include "game/KSGameplay.h"
#include "game/KSGameplayEffects.h"
#include "game/KSLevelTypes.h"
#include "game/KSMyPlayer.h"
#include "kit/KitCanvas.h"
#include "kit/KitImages.h"
#include "particles/KSParticleLabelStretch.h"
#include "kit/KitStateHash.h"

namespace {

constexpr int kDrawRotated = 1;
constexpr float kSwingOffsetX = 40.0f;
constexpr float kCrouchSwingOffsetY = 40.0f;
constexpr float kCrouchSwingAngle = 1.57f;
constexpr float kSwingTicksPerRadian = 10.0f;
constexpr int kEnemyPoints = 15;
constexpr int kDoubleAttackPoints = 10;
constexpr float kStompHalfWidth = 30.0f;
constexpr float kStompHeight = 10.0f;
// The horse's line may overlap this much less than the blocker's picture on each side.
constexpr float kBlockerInset = 10.0f;
constexpr TKitPoint kScoreTarget{400.0f, 40.0f};

// Also covers a null SpriteEngine, which lets callers use the engine without a test of their own
// once this has returned true.
bool LevelRunning() {
  return ::Engine->SpriteEngine && ::Engine->SpriteEngine->FindSprite(GameplayFrameName) != nullptr;
}

std::string PointsText(int points) { return "+" + std::to_string(points) + " " + Tr("GamePlay points"); }

// The top and bottom insets of the hit box from the hero's body, by attack.
struct TReachBand {
  float Top;
  float Bottom;
};
// Both values are subtracted and y grows downwards, so each one lifts its edge. A body from 100 to
// 200 gives PlayerAttack a band from 80 to 160, reaching above the body's top.
TReachBand BandOf(std::uint8_t state) {
  switch (state) {
    case PlayerAttackJump: return {40.0f, 40.0f};
    case PlayerAttack: return {20.0f, 40.0f};
    case PlayerAttackHang: return {10.0f, 20.0f};
    default: return {0.0f, 10.0f};  // the crouching attack
  }
}

void DoubleAttackLabel(const std::string& text, float y) {
  auto* label = new TKSParticleLabelStretch(::Engine->SpriteEngine.get());
  label->Text = text;
  label->SetX(400.0f);
  label->SetY(y);
  label->BlendingEffect = 1;
  label->HoldFrames = 30;
  label->FontIndex = ::Engine->BigFont;
  label->Colors = KSColorPair(KitWhite, KitWhite);
  label->MaxSpacing = label->StretchWidth(text) / 2.0f;
  label->FadeStep = 10;
  label->Mode = 0;
  label->SetZ(56);
}

}  // namespace

// ---------------------------------------------------------------- weapon body

TKSMyWeaponBody::TKSMyWeaponBody(TSprite* parent) : TKSBoxPhysics(parent) {}

// Outside an attack the body is turned upright and the sprite rests on the hero. During one, the
// sprite is placed from the hero's X and Y, and the physics body separately from his WorldX and
// WorldY.
void TKSMyWeaponBody::DoMove(float delta) {
  TKSBoxPhysics::DoMove(delta);
  if (!LevelRunning()) return;
  TKSMyPlayer* player = FindPlayer();
  if (!player) return;
  const IPhysicsBody body = Body();
  if (!IsAttackState(player->State)) {
    if (body) body->SetRotation(0.0f);
    X = std::trunc(player->X);
    Y = std::trunc(player->Y);
    FollowBody = false;
    return;
  }
  ++SwingTicks;
  FollowBody = true;
  const float dx = player->MirrorX ? -kSwingOffsetX : kSwingOffsetX;
  const bool crouching = player->State == PlayerAttackCrouch;
  const float dy = crouching ? kCrouchSwingOffsetY : 0.0f;
  X = std::trunc(player->X + dx);
  Y = std::trunc(player->Y + dy);
  if (!body) return;
  // The position is dictated every tick, so leftover velocity must not carry the body away from
  // the hero in between.
  body->SetVelocity(TVector2{0.0f, 0.0f});
  body->SetPosition(TVector2{std::trunc(player->WorldX) + dx, std::trunc(player->WorldY) + dy});
  if (crouching) {
    body->SetRotation(kCrouchSwingAngle);
  } else {
    // Both variants swing forwards: the turn's sense follows the facing.
    const bool clockwise = player->MirrorX != AttackVariant;
    // The angle grows by a tenth of a radian per tick: at SwingTicks 5 it is 0.5, positive when
    // facing left with AttackVariant false and negative when facing right.
    const float swing = static_cast<float>(SwingTicks) / kSwingTicksPerRadian;
    body->SetRotation(clockwise ? swing : -swing);
  }
}

// ---------------------------------------------------------------- hit box

TKSMyWeapon::TKSMyWeapon(TSprite* parent) : TSpriteEx(parent) {
  CollideEnabled = true;
  CollideMode = TCollideMode::CollideQuadrangle;
  Angle = 0.0f;
  Alive = true;
  SetDrawMode(kDrawRotated);
}

// Adds one step per call and stays at MaxReach once there. The value survives the end of an
// attack, so whoever starts a new one must clear it if the weapon is to extend from the body
// again.
void TKSMyWeapon::GrowReach() { Reach = Reach > MaxReach - 1 ? MaxReach : Reach + ReachStep; }

void TKSMyWeapon::DoMove(float delta) {
  TSpriteEx::DoMove(delta);
  if (!LevelRunning()) return;
  TKSMyPlayer* player = FindPlayer();
  if (!player) return;
  // Raised again only by a branch that places the quadrangle in this tick, which keeps DoDraw from
  // outlining the shape of an attack that is over.
  Armed = false;
  const bool onFoot = TKSMyPlayer::OnFoot();
  if (onFoot && IsAttackState(player->State)) {
    GrowReach();
    const bool left = player->MirrorX;
    // The box starts at the body's edge on the side he faces. With a Reach of 25, a BodyRight of
    // 130 gives 130 to 155, and a BodyLeft of 100 gives 100 to 75, so x1 may be the smaller one.
    const float x0 = static_cast<float>(left ? player->BodyLeft : player->BodyRight);
    const float x1 = x0 + static_cast<float>(left ? -Reach : Reach);
    const TReachBand band = BandOf(player->State);
    const float top = static_cast<float>(player->BodyTop) - band.Top;
    const float bottom = static_cast<float>(player->BodyBottom) - band.Bottom;
    CollideQuadrangle = {TKitPoint{x0, top}, TKitPoint{x1, top}, TKitPoint{x1, bottom}, TKitPoint{x0, bottom}};
    X = x0;
    Y = player->Y;
    CollidePos = TKitPoint{X, Y};
    Armed = true;
    Collision();
  } else if (!onFoot && (player->State == PlayerJump || player->State == PlayerFall)) {
    // Reach advances here too, although the stomp box below has a fixed size; the value still
    // enters the state hash.
    GrowReach();
    X = player->X;
    Y = static_cast<float>(player->BodyBottom);
    // A box 60 wide and 10 high just below the body: X 400 gives 370 to 430. It is tested on every
    // jump or fall in the saddle, and DoCollision drops the hits when the horseshoe is not active.
    const float left = std::trunc(X - kStompHalfWidth);
    const float right = std::trunc(X + kStompHalfWidth);
    const float top = std::trunc(Y);
    CollideQuadrangle = {TKitPoint{left, top}, TKitPoint{right, top}, TKitPoint{right, top + kStompHeight},
                         TKitPoint{left, top + kStompHeight}};
    CollidePos = TKitPoint{X, Y};
    Armed = true;
    Collision();
  }
  // Comes after Collision so that kills made in this tick are counted, and runs without an attack
  // too, so that an open window can expire.
  StepDoubleAttack();
}

void TKSMyWeapon::DoDraw() {
  TSpriteEx::DoDraw();
  if (!Armed || ::Engine->UserMode) return;
  TKitCanvas* canvas = EngineCanvas();
  if (!canvas) return;
  for (std::size_t i = 0; i < CollideQuadrangle.size(); ++i) {
    const TKitPoint& a = CollideQuadrangle[i];
    // The modulo joins the last corner back to the first and closes the outline.
    const TKitPoint& b = CollideQuadrangle[(i + 1) % CollideQuadrangle.size()];
    canvas->Line(a.X, a.Y, b.X, b.Y, OutlineRed, OutlineRed);
  }
}

// The window opened by HitEnemy is already at tick 1 when this runs in the same tick. Expiry is
// tested before the kills, so a kill made in the tick that passes KillWindowLength earns no bonus.
void TKSMyWeapon::StepDoubleAttack() {
  if (!KillWindow) return;
  ++KillWindowTicks;
  if (KillWindowTicks > KillWindowLength) {
    KillWindow = false;
    Kills = 0;
    return;
  }
  if (Kills != DoubleAttackKills) return;
  DoubleAttackLabel(Tr("GamePlay DOUBLE ATTACK!"), 510.0f);
  DoubleAttackLabel(PointsText(kDoubleAttackPoints), 540.0f);
  // Comes on top of the 15 points HitEnemy has already given for each enemy.
  if (TKSMyPlayer* player = FindPlayer()) player->Score += kDoubleAttackPoints;
  KillWindow = false;
  Kills = 0;
  KillWindowTicks = 0;
}

void TKSMyWeapon::DoCollision(TSprite* other) {
  if (!LevelRunning()) return;
  TKSMyPlayer* player = FindPlayer();
  if (!player || !::Engine->SpriteEngine->FindSprite(GameplayHorseName)) return;
  const bool stomping = !TKSMyPlayer::OnFoot() && player->HorseshoeActive &&
                        (player->State == PlayerJump || player->State == PlayerFall);
  if (!IsAttackState(player->State) && !stomping) return;
  auto* box = dynamic_cast<TBox*>(other);
  // An attack overlaps the same box for many ticks. The handlers clear Active on a hit, and this
  // test then keeps the box from being struck again.
  if (!box || !box->Active || box->CollideType == CollideKind::None) return;
  if (box->SpriteType == SpriteKind::Patrol) {
    HitEnemy(*box);
    return;
  }
  if (box->SpriteType != SpriteKind::WeaponSolid) return;
  // True only for an animated box still at its very first frame; a box with a single frame never
  // passes, so its trigger or breakable wall does not react.
  const bool untouched = box->Frames > 1 && box->PatternIndex == 0 && box->AnimPos == 0.0f;
  switch (box->CollideType) {
    case CollideKind::Wall:
      HitBlocker(*box);
      break;
    case CollideKind::WeaponTrigger:
      if (!untouched) break;
      box->PlayOnce();
      // The box is not killed, unlike an enemy or a blocker, so it stays to play its animation.
      box->Active = false;
      box->OnMouseLeave();
      break;
    case CollideKind::BreakableWall:
      if (!untouched) break;
      box->PlayOnce();
      PlayGameSound("player_hitblocker.wav");
      SpawnDebris(box->WorldX, box->WorldY);
      box->Active = false;
      break;
    case CollideKind::Switch:
      HitSwitch(*box);
      break;
    default:
      break;
  }
}

void TKSMyWeapon::HitEnemy(TBox& box) {
  if (TKSMyPlayer* player = FindPlayer()) player->Score += kEnemyPoints;
  PlayGameSound("player_hitenemy.wav");
  SpawnEnemyHit(std::trunc(box.WorldX), std::trunc(box.WorldY));
  SpawnPointsLabel(TKitPoint{box.X, box.Y}, kScoreTarget, PointsText(kEnemyPoints));
  box.Active = false;
  box.OnMouseLeave();
  box.Kill();
  ++Kills;
  // Only the first kill starts the clock. Later kills raise the count without extending the time,
  // so the window is measured from the first one.
  if (!KillWindow) {
    KillWindowTicks = 0;
    KillWindow = true;
  }
}

void TKSMyWeapon::HitBlocker(TBox& box) {
  const auto* horse = FindSpriteAs<TKSCameraSprite>(::Engine->SpriteEngine.get(), GameplayHorseName);
  if (horse) {
    const TKitImage* image = horse->Image();
    // The zone around the blocker takes the horse's picture size. For a width of 100 and a blocker
    // at 500 it spans 460 to 540: a horse at 461 protects the blocker, one at 459 only touches the
    // edge and does not. Without an image the sizes are 0, no overlap is possible and the blocker
    // breaks.
    const float hw = image ? static_cast<float>(image->PatternWidth()) : 0.0f;
    const float hh = image ? static_cast<float>(image->PatternHeight()) : 0.0f;
    const float zoneLeft = std::trunc(box.WorldX - hw / 2.0f + kBlockerInset);
    const float zoneTop = std::trunc(box.WorldY - hh / 2.0f);
    const float zoneRight = std::trunc(box.WorldX + hw / 2.0f - kBlockerInset);
    const float zoneBottom = std::trunc(box.WorldY + hh / 2.0f);
    const float lineLeft = std::trunc(horse->WorldX - 1.0f);
    const float lineRight = std::trunc(horse->WorldX + 1.0f);
    const float lineTop = std::trunc(horse->WorldY - hh / 2.0f);
    const float lineBottom = std::trunc(horse->WorldY + hh / 2.0f);
    const bool horseAtBlocker =
        lineLeft < zoneRight && zoneLeft < lineRight && lineTop < zoneBottom && zoneTop < lineBottom;
    // The hero cannot break the blocker his horse stands at: it could not follow him.
    if (horseAtBlocker) return;
  }
  PlayGameSound("player_hitblocker.wav");
  SpawnDebris(box.WorldX, box.WorldY);
  box.Active = false;
  box.OnMouseLeave();
  box.Kill();
}

void TKSMyWeapon::HitSwitch(TBox& box) {
  // Only sets the flag on the box named by LinkName. If none is found, the switch still plays its
  // effects and is used up.
  if (auto* target = FindSpriteAs<TBox>(::Engine->SpriteEngine.get(), box.LinkName)) target->Lowering = true;
  SpawnButtonStars(box.WorldX, box.WorldY);
  PlayGameSound("player_button.wav");
  box.Active = false;
}

void TKSMyWeaponBody::HashState(TKitStateHash& hash) const {
  TKSBoxPhysics::HashState(hash);
  hash.AddAll(SwingTicks, AttackVariant);
}

void TKSMyWeapon::HashState(TKitStateHash& hash) const {
  TSpriteEx::HashState(hash);
  // These fields carry over from tick to tick and shape later hits and bonuses. The quadrangle is
  // rebuilt from the hero whenever the weapon is armed, so it is not added here.
  hash.AddAll(Reach, KillWindow, Kills, KillWindowTicks, Armed);
}
