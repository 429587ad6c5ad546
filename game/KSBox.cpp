/*
 * Runs a level object through each tick and reports it to the hero while the mouse is over it.
 * DoMove lets the physics base act first; then, only while the gameplay frame and the hero exist,
 * it sets the mouse rectangle, patrols, places the sprite on the screen, bubbles and lowers.
 * Patrol moves the world position, and PlaceOnScreen derives X and Y from WorldPlace and the
 * camera. The mouse handlers and Kill share the hero's Pointed fields, so a killed object does not
 * remain his target.
 */
#include "game/KSBox.h"

#include <cmath>

#include "KSCamera.h"
#include "KSEngine.h"
#include "KSGameScreen.h"
#include "game/KSGameplay.h"
#include "game/KSGameplayEffects.h"
#include "game/KSLevelTypes.h"
#include "game/KSMyPlayer.h"
#include "kit/KitImages.h"
#include "kit/KitStateHash.h"

namespace {

constexpr std::uint8_t kBlendNormal = 1;
constexpr std::uint8_t kBlendHighlight = 16;
constexpr int kBubbleChance = 50;

}  // namespace

TBox::TBox(TSprite* parent) : TLevelObject(parent) {}

void TBox::DoCollision(TSprite* /*other*/) {}

void TBox::StartAnimation() { Animate(true, !CollideKind::WaitsForTrigger(CollideType)); }

void TBox::PlayOnce() { Animate(false, true); }

void TBox::DoMove(float delta) {
  TKSBoxPhysics::DoMove(delta);
  TSpriteEngine* sprites = Engine();
  if (!sprites || !sprites->FindSprite(GameplayFrameName)) return;
  TKSMyPlayer* player = FindPlayer();
  if (!player) return;
  if (const TKitImage* image = Image()) {
    const float w = static_cast<float>(image->PatternWidth());
    const float h = static_cast<float>(image->PatternHeight());
    // X and Y are the centre: a pattern 64 wide at X 100.5 spans 68.5 to 132.5, truncated to 68
    // and 132.
    SetMouseRect(static_cast<int>(std::trunc(X - w / 2.0f)), static_cast<int>(std::trunc(Y - h / 2.0f)),
                 static_cast<int>(std::trunc(X + w / 2.0f)), static_cast<int>(std::trunc(Y + h / 2.0f)));
  }
  if (SpriteType == SpriteKind::Patrol) Patrol();
  PlaceOnScreen();
  if (!IsFinalState(player->State)) Bubble();
  if (Lowering) Lower();
}

// Walks to and fro around StartX, with MirrorX remembering the direction. With StartX 100,
// MoveLength 80 and MoveSpeed 3 the ends are 60 and 140: from 139 it steps to 142, then turns and
// steps back to 139, so it can pass an end by less than one step.
void TBox::Patrol() {
  if (::Engine->Paused) {
    DoAnimate = false;
    return;
  }
  DoAnimate = true;
  const float half = MoveLength / 2.0f;
  // At either end it turns and steps the new way in the same tick.
  if (!MirrorX) {
    if (WorldX < StartX + half) {
      WorldX += MoveSpeed;
    } else {
      MirrorX = true;
      WorldX -= MoveSpeed;
    }
  } else {
    if (WorldX > StartX - half) {
      WorldX -= MoveSpeed;
    } else {
      MirrorX = false;
      WorldX += MoveSpeed;
    }
  }
}

void TBox::PlaceOnScreen() {
  const TKSCamera* camera = ::Engine->Camera.get();
  const TKitPoint at = WorldPlace();
  X = at.X - (camera ? camera->X : 0.0f);
  Y = at.Y - (camera ? camera->Y : 0.0f);
}

void TBox::Bubble() {
  if (SpriteType != SpriteKind::Animated || CollideType != CollideKind::DarkWater) return;
  // On average one tick in 50 gets past this test.
  if (::Engine->Random(kBubbleChance) != 0) return;
  const TKitImage* image = Image();
  const int w = image ? image->PatternWidth() : 0;
  const int h = image ? image->PatternHeight() : 0;
  const float x = std::trunc(WorldX) - static_cast<float>(w) / 2.0f + static_cast<float>(::Engine->Random(w));
  const float y = std::trunc(WorldY) - static_cast<float>(h) / 2.0f + static_cast<float>(::Engine->Random(h));
  SpawnBubble(x, y, Z + 1);
}

void TBox::Lower() {
  Angle -= DrawbridgeLowerStep;
  // The steps do not add up to exactly 0 in floats: the last one lands there.
  if (Angle < DrawbridgeLowerStep / 2.0f) {
    Angle = 0.0f;
    PlayGameSound("curtain_center.wav");
    // Ends the calls from DoMove, so the sound plays once and the angle stays at 0.
    Lowering = false;
  }
}

void TBox::Kill() {
  if (!Alive) return;
  TLevelObject::Kill();
  if (!SpriteKind::IsPointable(SpriteType)) return;
  // Only the hero's pointer at this object goes: another object he points at stays.
  TKSMyPlayer* player = FindPlayer();
  if (player && player->PointedName == Name) {
    player->PointedSpriteType = -1;
    player->PointedCollideType = -1;
    player->PointedFrame = -1;
    player->PointedName.clear();
  }
}

// Only highlights; the hero's Pointed fields are filled by OnMouseMove.
void TBox::OnMouseEnter() {
  if (Active && SpriteKind::IsPointable(SpriteType)) BlendingEffect = kBlendHighlight;
}

void TBox::OnMouseMove() {
  if (!Active || !SpriteKind::IsPointable(SpriteType)) return;
  TKSMyPlayer* player = FindPlayer();
  if (!player) return;
  BlendingEffect = kBlendHighlight;
  player->PointedSpriteType = SpriteType;
  player->PointedCollideType = CollideType;
  player->PointedFrame = PatternIndex;
  player->PointedName = Name;
}

// Does not test Active, so an object switched off under the mouse still loses its highlight and
// its hold on the hero's pointer.
void TBox::OnMouseLeave() {
  TKSMyPlayer* player = FindPlayer();
  if (!player) return;
  BlendingEffect = kBlendNormal;
  if (!SpriteKind::IsPointable(SpriteType)) return;
  player->PointedSpriteType = -1;
  player->PointedCollideType = -1;
  player->PointedFrame = -1;
  player->PointedName.clear();
}

void TBox::HashState(TKitStateHash& hash) const {
  TKSBoxPhysics::HashState(hash);
  hash.AddAll(SpriteType, PhysicsType, CollideType, Mass, Friction, Torque, WorldX, WorldY, Frames, AnimSpeed);
  hash.AddAll(MoveSpeed, MoveLength, StartX, StartY, LinkName, Lowering, Active);
}
