/*
 * Flies the stone and applies the effects of what it touches. DoCollision filters contacts,
 * HitRuleFor turns the object's two type numbers into a rule, and Hit carries that rule out on the
 * scene's score, lives and stones. Launch begins a throw; EndThrow closes it, called from Hit or
 * from DoMove when the stone is lost. EndThrow also decides whether the stage is over and, if so,
 * passes on to FinishStage, which opens the tally.
 */
#include "game/KSBall.h"

#include <cmath>
#include <string>

#include "KSCamera.h"
#include "KSCursor.h"
#include "KSCommandIds.h"
#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSBonusEffects.h"
#include "game/KSBonusNames.h"
#include "game/KSBonusStatistics.h"
#include "game/KSCatapult.h"
#include "game/KSGameBonus.h"
#include "game/KSLevelTypes.h"
#include "game/KSProfiles.h"
#include "kit/KitImages.h"
#include "particles/KSParticleSimple.h"

using namespace ksbonus;

namespace ksbonus {

// Depends only on its two arguments. The range tests need the pocket, coin and special item values
// to stay in ascending order; a pair without a rule yields Kind None, which DoCollision ignores.
THitRule HitRuleFor(int spriteType, int collideType) {
  // Pockets and coins come in four tiers of points, in CollideType order.
  auto tier = [](int first, int type) {
    // Indexed by the distance from the first type, so a type two places after Coin10 is worth 50.
    // The callers' range checks keep the index inside the table.
    static constexpr int kTiers[] = {10, 20, 50, 100};
    return kTiers[type - first];
  };
  switch (spriteType) {
    case SpriteKind::CatapultTarget:
      if (collideType == CollideKind::StoneBlocker) return {THitKind::Blocker, 0};
      if (collideType == CollideKind::LosePocket) return {THitKind::LosePocket, 0};
      if (collideType >= CollideKind::WinPocket10 && collideType <= CollideKind::WinPocket100) {
        return {THitKind::WinPocket, tier(CollideKind::WinPocket10, collideType)};
      }
      return {};
    case SpriteKind::Patrol:
      return {THitKind::Enemy, EnemyPoints};
    case SpriteKind::WeaponSolid:
      return collideType == CollideKind::WeaponTrigger ? THitRule{THitKind::Target, 0} : THitRule{};
    case SpriteKind::Physics:
    case SpriteKind::AnimatedPhysics:
    case SpriteKind::Animated:
      if (collideType >= CollideKind::SpecialItem1 && collideType <= CollideKind::SpecialItem3) {
        return {THitKind::SpecialItem, collideType - CollideKind::SpecialItem1 + 1};
      }
      if (collideType >= CollideKind::Coin10 && collideType <= CollideKind::Coin100) {
        return {THitKind::Coin, tier(CollideKind::Coin10, collideType)};
      }
      if (collideType == CollideKind::ExtraLife) return {THitKind::Life, 1};
      if (collideType == CollideKind::Stone) return {THitKind::Stone, 1};
      // A plain Animated object gets no rule here, because waking an object means handing it over
      // to its physics body.
      if (collideType == CollideKind::ReleaseTrigger && spriteType != SpriteKind::Animated) {
        return {THitKind::Dormant, 0};
      }
      return {};
    default:
      return {};
  }
}

}  // namespace ksbonus

namespace {

TSpriteEngine* Sprites() { return ::Engine->SpriteEngine.get(); }

constexpr const char* kStoneImage = "catapult_stone.player";
// Shared by the constructor and EndThrow, so a stone waits in the same spot before its first throw
// and between throws.
constexpr TKitPoint kWaitingPlace{-100.0f, -100.0f};
// Only the body of a broken blocker is sent here; its picture stays in place to finish the
// animation.
constexpr TVector2 kBrokenBlockerPlace{-500.0f, -500.0f};
constexpr int kStoneZ = 12;

int Random(int range) { return ::Engine->Random(range); }

// One spark of the fire trail; the hot colours are shared by both kinds.
void TrailSpark(float x, float y, int z, const char* image, std::uint8_t blend, int life, int fade, float spin) {
  auto* spark = new TKSParticleSimple(Sprites());
  spark->SetImage(image);
  spark->BlendingEffect = blend;
  spark->Life = static_cast<std::uint8_t>(life);
  spark->FadeSpeed = static_cast<std::uint8_t>(fade);
  spark->Speed = static_cast<float>(Random(10)) / 10.0f + 0.5f;
  // The sum may pass 255 and then wraps in the byte: a draw of 200 gives 263, stored as 7.
  spark->Direction = static_cast<std::uint8_t>(Random(255) + 63);
  spark->Spin = spin;
  spark->Gravity = 0.05f;
  spark->SetRed(255 - Random(55));
  spark->SetGreen(55 + Random(200));
  spark->SetBlue(Random(55));
  spark->SetX(x);
  spark->SetY(y);
  spark->SetZ(z);
}

}  // namespace

TKSBall::TKSBall(TSprite* parent) : TKSBoxPhysics(parent) {
  SetName(BallName);
  SetImageName(kStoneImage);
  SetX(kWaitingPlace.X);
  SetY(kWaitingPlace.Y);
  // Starts invisible so that the FadeIn below brings the stone up from nothing.
  SetAlpha(0);
  SetZ(kStoneZ);
  Alive = true;
  CreateBody(Width - 2, Height - 2, 1.0f, 1.0f, 1.0f);
  FadeIn(255, 255, 255, static_cast<float>(::Engine->FrameFadeSpeed));
}

void TKSBall::Kill() { TKSBoxPhysics::Kill(); }

// Adds four sparks per move, one of the first kind and three of the second, at a Z one above the
// stone's.
void TKSBall::EmitTrail() {
  const int z = Z + 1;
  TrailSpark(X, Y, z, "hitenemy.particle", 1, 7 + Random(20), 7 + Random(10), 0.005f);
  for (int i = 0; i < 3; ++i) {
    TrailSpark(X, Y, z, "fire.particle", 5, 5 + Random(20), 10 + Random(10),
               static_cast<float>(Random(5)) / 10.0f + 0.01f);
  }
}

bool TKSBall::Lost() {
  // Levels close the field with pockets; a stone that still gets out, or comes to rest
  // somewhere, would leave the stage waiting for ever.
  const TKSCamera& camera = *::Engine->Camera;
  // With the camera at x 200 and a screen 800 wide, the stone is lost below x 100 or above 1100.
  // The top edge is not tested, since a stone thrown high can still come down.
  const float left = camera.X - LostMargin;
  const float right = camera.X + static_cast<float>(camera.ScreenWidth()) + LostMargin;
  const float bottom = camera.Y + static_cast<float>(camera.ScreenHeight()) + LostMargin;
  if (X < left || X > right || Y > bottom) return true;
  const IPhysicsBody body = Body();
  if (!body) return false;
  const TVector2 v = body->Velocity();
  // One faster frame sets the count back to zero, so only RestFrames slow frames in a row count as
  // lying still.
  StillFrames = std::hypot(v.x, v.y) < RestSpeed ? StillFrames + 1 : 0;
  return StillFrames >= RestFrames;
}

void TKSBall::DoMove(float delta) {
  TKSBoxPhysics::DoMove(delta);
  // EndThrow resets this to 0, so contacts count again only after five moves.
  Cooldown = std::min(Cooldown + 1, FullCooldown);
  EmitTrail();
  // FollowBody marks a stone in flight. Without that test a parked stone would be found lying
  // still and end a throw that never began.
  if (FollowBody && !::Engine->Paused && Lost()) EndThrow();
}

void TKSBall::Launch() {
  TKSGameBonus* scene = Scene();
  const auto* catapult = FindSpriteAs<TKSCatapult>(Sprites(), CatapultName);
  const auto* hud = FindSpriteAs<THud>(Sprites(), HudName);
  const IPhysicsBody body = Body();
  // Checked before anything changes, so a failed launch costs no stone. The HUD is not required:
  // StartPower is used without it.
  if (!scene || !catapult || !body) return;
  scene->StoneBalance -= 1;
  Ready = false;
  StillFrames = 0;
  // A catapult at 300, 400 puts the stone at 255, 390. The body is then moved to the same point,
  // so picture and physics start together.
  SetX(catapult->X + CupOffsetX);
  SetY(catapult->Y + CupOffsetY);
  FollowBody = true;
  const float power = hud ? hud->Power : THud::StartPower;
  // Clears the speed left from the previous throw, which would otherwise add to the new one.
  body->SetVelocity({0.0f, 0.0f});
  body->SetPosition({X, Y});
  // Equal parts right and up, as y grows downwards; the power changes the strength of the throw,
  // not its angle.
  body->SetForce({power, -power});
  FadeIn(255, 255, 255, static_cast<float>(::Engine->FrameFadeSpeed));
  PlayGameSound("catapult_fire.wav");
  // A combo has to be completed within one throw.
  ComboCount = 0;
}

void TKSBall::DoCollision(TSprite* other) {
  auto* box = dynamic_cast<TBox*>(other);
  // Hit clears Active on blockers, targets and woken objects, so this test also keeps them from
  // answering twice.
  if (!Scene() || !box || box->CollideType == CollideKind::None || Cooldown != FullCooldown || !box->Active) {
    return;
  }
  const THitRule rule = HitRuleFor(box->SpriteType, box->CollideType);
  if (rule.Kind != THitKind::None) Hit(*box, rule);
}

// Relies on DoCollision having found a scene. Branches that return without EndThrow let the stone
// fly on.
void TKSBall::Hit(TBox& box, const THitRule& rule) {
  TKSGameBonus& scene = *Scene();
  const TKitPoint from{std::round(box.X), std::round(box.Y)};
  const int worldX = static_cast<int>(std::trunc(box.WorldX));
  const int worldY = static_cast<int>(std::trunc(box.WorldY));
  // Blockers and targets play their animation once, and only from its rest pose.
  const bool atRest = box.Frames > 1 && box.PatternIndex == 0 && box.AnimPos == 0.0f;
  auto points = [&](int amount) {
    scene.Score += amount;
    PointsLabel(from, ScoreTarget, RewardText(amount, Tr("GamePlay points")));
  };
  // A taken object goes and counts towards a combo.
  auto taken = [&] {
    box.Kill();
    ComboStep();
  };
  switch (rule.Kind) {
    case THitKind::Blocker:
      // A blocker with a single frame, or one already playing, neither breaks nor stops the stone.
      if (!atRest) return;
      box.Animate(false, true);
      box.Active = false;
      // Released before the body is moved away, or the picture would follow it.
      box.FollowBody = false;
      if (const IPhysicsBody body = box.Body()) body->SetPosition(kBrokenBlockerPlace);
      PlayGameSound("player_hitblocker.wav");
      DustBurst(worldX, worldY);
      EndThrow();
      return;
    case THitKind::LosePocket:
      PlayGameSound("catapult_losepocket.wav");
      EndThrow();
      return;
    case THitKind::WinPocket:
      points(rule.Amount);
      PlayGameSound("catapult_winpocket.wav");
      // Points and combo are booked before EndThrow, which may already open the tally.
      ComboStep();
      EndThrow();
      return;
    case THitKind::Enemy:
      points(rule.Amount);
      HitBurst(worldX, worldY);
      PlayGameSound("player_hitenemy.wav");
      taken();
      return;
    case THitKind::Target:
      if (!atRest) return;
      box.Animate(false, true);
      box.Active = false;
      return;
    case THitKind::SpecialItem: {
      points(SpecialItemPoints);
      PlayGameSound("player_specialitem.wav");
      const std::string names[] = {Tr("Gameplay special item 1"), Tr("Gameplay special item 2"),
                                   Tr("Gameplay special item 3")};
      // Amount runs from 1 to 3, the array from 0 to 2.
      SpecialItemShow(names[rule.Amount - 1], rule.Amount);
      taken();
      return;
    }
    case THitKind::Coin:
      points(rule.Amount);
      PlayGameSound("player_item.wav");
      taken();
      return;
    case THitKind::Life:
      scene.LivesGained += 1;
      LifeLabel(from, LivesTarget, RewardText(1, Tr("GamePlay life")));
      PlayGameSound("player_life.wav");
      taken();
      return;
    case THitKind::Stone:
      scene.StoneBalance += 1;
      StoneLabel(from, StonesTarget, RewardText(1, Tr("GamePlay stone")));
      PlayGameSound("player_bonusaddons.wav");
      taken();
      return;
    case THitKind::Dormant:
      // Only an object still resting at its level place is set going.
      if (box.FollowBody) return;
      // Later contacts are ignored from here on, and the body is set to the object's level place
      // and angle so that it starts falling from there.
      box.Active = false;
      box.FollowBody = true;
      if (const IPhysicsBody body = box.Body()) {
        body->SetRotation(box.Angle);
        body->SetPosition({box.WorldX, box.WorldY});
      }
      return;
    case THitKind::None:
      return;
  }
}

// Pays on every fourth hit of a throw: four coins of 10 bring 40 points plus ComboPoints, 50 in
// all. The counter then starts afresh, so the eighth hit pays again.
void TKSBall::ComboStep() {
  ComboCount += 1;
  if (ComboCount < ComboLength) return;
  ComboCount = 0;
  std::string praise;
  switch (Random(4)) {
    case 0:
      praise = Tr("GamePlay EXCELLENT!");
      break;
    case 1:
      praise = Tr("Gameplay GREAT!");
      break;
    case 2:
      praise = Tr("Gameplay MAGNIFICIENT!");
      break;
    default:
      praise = Tr("Gameplay SUPER!");
      break;
  }
  ComboPraise(praise, RewardText(ComboPoints, Tr("GamePlay points")));
  if (TKSGameBonus* scene = Scene()) scene->Score += ComboPoints;
}

void TKSBall::EndThrow() {
  // Blocks contacts at once, so a second object touched in the same moment cannot end the throw
  // again.
  Cooldown = 0;
  FollowBody = false;
  StillFrames = 0;
  SetX(kWaitingPlace.X);
  SetY(kWaitingPlace.Y);
  // Allows the next throw for now; FinishStage takes it back if the stage is over.
  Ready = true;
  FadeOut(255, 255, 255, static_cast<float>(::Engine->FrameFadeSpeed));
  if (auto* hero = FindSpriteAs<TAnimatedSprite>(Sprites(), PlayerName)) hero->SetPatternIndex(0);
  if (auto* catapult = FindSpriteAs<TKSCatapult>(Sprites(), CatapultName)) {
    const TKitImage* image = catapult->Image();
    // Runs the catapult's animation backwards to return it to its loaded pose; a missing image
    // counts as one pattern.
    catapult->SetAnim(catapult->ImageName, 0, image ? image->PatternCount() : 1, TKSCatapult::FireAnimSpeed, false,
                      AnimBackward);
    catapult->DoAnimate = true;
  }
  TKSGameBonus* scene = Scene();
  if (!scene) return;
  // Having no stones left ends the stage as well, but only a cleared field earns the extra reward.
  const bool cleared = scene->AllItemsCollected();
  if (scene->StonesLeft() < 1 || cleared) StageOver = true;
  if (cleared) {
    std::string reward;
    TKSColorPair colors;
    // Draws 0 to 4 give a life, 5 to 7 give 100 points and 8 gives 50.
    const int draw = Random(9);
    if (draw <= 4) {
      scene->LivesGained += 1;
      reward = RewardText(1, Tr("GamePlay life"));
      PlayGameSound("player_life.wav");
      colors = KSColorPair(KitColor(192, 255, 255), KitColor(186, 201, 201));
    } else {
      const int amount = draw <= 7 ? 100 : 50;
      scene->Score += amount;
      reward = RewardText(amount, Tr("GamePlay points"));
      PlayGameSound("player_item.wav");
      colors = KSColorPair(KitColor(255, 255, 192), KitColor(223, 223, 160));
    }
    AllItemsShow(Tr("GameCatapult ALL ITEMS COLLECTED!"), reward, colors);
  }
  // Comes last so that the clearing reward is booked before the tally is created.
  if (StageOver) FinishStage();
}

// Called only from EndThrow, after it has made sure that there is a scene.
void TKSBall::FinishStage() {
  TKSGameBonus& scene = *Scene();
  Ready = false;
  const auto speed = static_cast<float>(::Engine->FrameFadeSpeed);
  scene.FadeOutObjects();
  scene.FadeOut(255, 255, 255, speed);
  auto* tally = new TBonusStatistics(Sprites());
  tally->FadeIn(255, 255, 255, speed);
  PlayGameSound("start.ogg");
  if (::Engine->Cursor) ::Engine->Cursor->HintVisible = false;
  ::Engine->SetCommand(CmdShowWin);
}
