/*
 * Turns mouse presses into the catapult's driving, power changes and shots. MouseDown picks a
 * SteerMode through ZoneAt and stores the pressed point; DoMove acts on that mode each tick, fires
 * when the stone is ready and decides whether a drive goes on. The wheels, hero, horse and stone
 * are separate sprites, found by name whenever they are needed, so a missing part is simply passed
 * over. Without the stone, though, neither DoMove nor MouseDown steers.
 */
#include "game/KSCatapult.h"

#include "KSCursor.h"
#include "KSCommandIds.h"
#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSBall.h"
#include "game/KSBonusNames.h"
#include "game/KSGameBonus.h"
#include "game/KSProfiles.h"
#include "kit/KitKeyboard.h"

using namespace ksbonus;

namespace {

TSpriteEngine* Sprites() { return ::Engine->SpriteEngine.get(); }

constexpr const char* kBodyImage = "catapult_body.player";
constexpr const char* kWheelImage = "catapult_wheel.player";
constexpr const char* kHeroImage = "velmor_longstand.player";
constexpr const char* kHorseImage = "horse.player";
constexpr const char* kMoveSound = "catapult_move.wav";
constexpr const char* kPowerSound = "catapult_changepower.wav";
constexpr int kEscapeKey = 1;
// The horse stands beside the catapult once the hero has found it again.
constexpr int kHorseFromProgress = 6;
// Where the parts stand relative to the catapult (the hero and horse by its track).
constexpr float kWheelOffsetX = 44.0f;
constexpr float kWheelOffsetY = 60.0f;
// About half a turn in radians: the wheels share one picture and start in opposite positions.
constexpr float kRightWheelAngle = 3.14f;
constexpr float kHeroOffsetX = 60.0f;
constexpr float kHeroOffsetY = -5.0f;
constexpr float kHorseOffsetX = 80.0f;
constexpr float kHorseOffsetY = -10.0f;

template <typename T>
T* MakePart(const char* name, const char* image, int z) {
  // Placed by the catapult as it moves.
  auto* part = MakeSceneSprite<T>(Sprites(), name, image, 0.0f, 0.0f, z);
  part->SetDrawMode(1);
  return part;
}

// Either sprite counts as an open menu; DoMove asks this so that a held Escape key does not order
// another pause.
bool GameplayMenuOpen() {
  return FindSpriteAs<TSprite>(Sprites(), "GuiGameplayMenu") ||
         FindSpriteAs<TSprite>(Sprites(), "GuiGameplayMenu_GameplayMenuForm");
}

}  // namespace

TKSCatapult::TKSCatapult(TSprite* parent) : TFaderSprite(parent) {
  SetName(CatapultName);
  SetImageName(kBodyImage);
  SetDrawMode(1);
  Alive = true;
  MakePart<TSpriteEx>(WheelLeftName, kWheelImage, 10);
  MakePart<TSpriteEx>(WheelRightName, kWheelImage, 10)->Angle = kRightWheelAngle;
  MakePart<TAnimatedSprite>(PlayerName, kHeroImage, 8);
  // Without a profile there is no horse; PlaceParts and Release then find nothing under its name.
  const TProfile* profile = Profile();
  if (profile && profile->Progress >= kHorseFromProgress) MakePart<TAnimatedSprite>(HorseName, kHorseImage, 7);
  new TKSBall(Sprites());
}

// The parts go before the Alive test, so a repeated call still removes any that are left, while
// the catapult itself is released once.
void TKSCatapult::Release() {
  if (auto* ball = FindSpriteAs<TKSBall>(Sprites(), BallName)) ball->Kill();
  for (const char* name : {WheelLeftName, WheelRightName, PlayerName, HorseName}) {
    if (TSprite* part = FindSpriteAs<TSprite>(Sprites(), name)) part->Dead();
  }
  if (!Alive) return;
  Alive = false;
  Dead();
}

// The height is tested first, so a point above and to the left raises the power instead of
// driving. For a picture 200 by 120 centred on (400, 400), power goes up above y 360 and down
// below y 440; between them x under 350 is left, 350 to 450 fires, and beyond that is right.
TKSCatapult::TSteerMode TKSCatapult::ZoneAt(float x, float y) const {
  const auto w = static_cast<float>(Width);
  const auto h = static_cast<float>(Height);
  if (y < Y - h / 3.0f) return SteerPowerUp;
  if (y > Y + h / 3.0f) return SteerPowerDown;
  if (x < X - w / 4.0f) return SteerLeft;
  if (x <= X + w / 4.0f) return SteerFire;
  return SteerRight;
}

void TKSCatapult::MouseDown() {
  const TKSBall* ball = FindSpriteAs<TKSBall>(Sprites(), BallName);
  const TKSCursor* cursor = ::Engine->Cursor.get();
  // An ignored press leaves the mode and target as they were, so a drive under way carries on.
  if (::Engine->Paused || !ball || !cursor || cursor->Y < TopStrip) return;
  TargetX = cursor->X;
  TargetY = cursor->Y;
  if (ball->StageOver) {
    SteerMode = SteerIdle;
    return;
  }
  SteerMode = ZoneAt(cursor->X, cursor->Y);
  switch (SteerMode) {
    case SteerPowerUp:
    case SteerPowerDown:
      PlayGameSound(kPowerSound);
      break;
    case SteerLeft:
    case SteerRight:
      PlayGameSound(kMoveSound);
      break;
    default:
      break;
  }
}

void TKSCatapult::MouseUp() {
  // Driving goes on to the pressed point; the other modes last while the button is held.
  if (SteerMode != SteerLeft && SteerMode != SteerRight) SteerMode = SteerIdle;
}

void TKSCatapult::PlaceParts() {
  auto place = [this](const char* name, float x, float y) {
    if (auto* part = FindSpriteAs<TSpriteEx>(Sprites(), name)) {
      part->SetX(x);
      part->SetY(y);
      // The parts take over the catapult's alpha and so fade together with it.
      part->SetAlpha(Alpha);
    }
  };
  place(WheelLeftName, X - kWheelOffsetX, Y + kWheelOffsetY);
  place(WheelRightName, X + kWheelOffsetX, Y + kWheelOffsetY);
  // Hero and horse are placed from StartX, not X, so they stand still while the catapult drives.
  place(PlayerName, StartX + kHeroOffsetX, Y + kHeroOffsetY);
  place(HorseName, StartX + kHorseOffsetX, Y + kHorseOffsetY);
}

// Does one tick of the current mode. The wheels turn only when the catapult really moves: 2 pixels
// with 0.08 radians is the roll of a wheel of radius 25. At the end of the track both stop, but
// SteerMode is left unchanged.
void TKSCatapult::Steer() {
  auto turnWheels = [](float by) {
    for (const char* name : {WheelLeftName, WheelRightName}) {
      if (auto* wheel = FindSpriteAs<TSpriteEx>(Sprites(), name)) wheel->Angle += by;
    }
  };
  if (SteerMode == SteerLeft && X > StartX - TrackHalfLength) {
    SetX(X - DriveStep);
    turnWheels(-WheelTurn);
  } else if (SteerMode == SteerRight && X < StartX + TrackHalfLength) {
    SetX(X + DriveStep);
    turnWheels(WheelTurn);
  }
  if (auto* hud = FindSpriteAs<THud>(Sprites(), HudName)) {
    // Power changes by 0.1 each tick while the button is held, and is clamped so that the last
    // step lands exactly on the limit.
    if (SteerMode == SteerPowerUp) hud->Power = std::min(hud->Power + PowerStep, static_cast<float>(hud->MaxPower));
    if (SteerMode == SteerPowerDown) hud->Power = std::max(hud->Power - PowerStep, THud::MinPower);
  }
}

void TKSCatapult::Fire(TKSBall& ball) {
  // Position and pattern are reset first, so that a second shot plays from the first pattern
  // again; the hero gets the same treatment.
  AnimPos = 0.0f;
  SetPatternIndex(0);
  SetAnim(ImageName, 0, FireFrames, FireAnimSpeed, false, AnimForward);
  DoAnimate = true;
  if (auto* hero = FindSpriteAs<TAnimatedSprite>(Sprites(), PlayerName)) {
    hero->AnimPos = 0.0f;
    hero->SetPatternIndex(0);
    hero->SetAnim(hero->ImageName, 0, HeroFireFrames, FireAnimSpeed, false, AnimForward);
    hero->DoAnimate = true;
  }
  ball.SetAnim(ball.ImageName, 0, 1, 0.1f, true, AnimForward);
  ball.DoAnimate = true;
  ball.Launch();
}

void TKSCatapult::ShowHint() {
  TKSCursor* cursor = ::Engine->Cursor.get();
  if (!cursor) return;
  if (cursor->Y <= TopStrip) {
    cursor->HintVisible = false;
    return;
  }
  switch (ZoneAt(cursor->X, cursor->Y)) {
    case SteerPowerUp:
      cursor->Hint = Tr("MouseSteering POWER UP");
      break;
    case SteerPowerDown:
      cursor->Hint = Tr("MouseSteering POWER DOWN");
      break;
    case SteerFire:
      cursor->Hint = Tr("MouseSteering FIRE");
      break;
    // Left and right share one hint; ZoneAt never returns SteerIdle.
    default:
      cursor->Hint = Tr("MouseSteering MOVE");
      break;
  }
  cursor->HintVisible = true;
}

void TKSCatapult::DoMove(float delta) {
  TFaderSprite::DoMove(delta);
  TKSBall* ball = FindSpriteAs<TKSBall>(Sprites(), BallName);
  if (!ball) return;
  // Comes before the StageOver return, so the wheels and the alpha still follow a catapult that is
  // moved after the stage has ended.
  PlaceParts();
  if (!::Engine->Paused && ball->StageOver) return;
  if (::Engine->Keyboard && ::Engine->Keyboard->Held(kEscapeKey) && !GameplayMenuOpen()) {
    ::Engine->SetCommand(CmdPause);
  }
  Steer();
  // The mode stays SteerFire while the button is held, so the next stone is thrown as soon as it
  // is ready.
  if (SteerMode == SteerFire && ball->Ready) Fire(*ball);
  ShowHint();
  // Checks the target after the step just made. With the target at 350 the catapult drives left
  // from 400, still goes on at 356 (351 is above 350) and stops at 354. A target out of reach past
  // the track's end keeps the driving mode on until another press replaces it.
  if (SteerMode == SteerLeft || SteerMode == SteerRight) {
    if (X - StopDistance > TargetX) {
      SteerMode = SteerLeft;
    } else if (TargetX <= X + StopDistance) {
      SteerMode = SteerIdle;
    } else {
      SteerMode = SteerRight;
    }
  }
}
