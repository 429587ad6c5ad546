#include "game/KSCatapultPilot.h"

#include <algorithm>
#include <cmath>

#include "KSCamera.h"
#include "KSEngine.h"
#include "KSGameScreen.h"
#include "game/KSBall.h"
#include "game/KSBonusNames.h"
#include "game/KSCatapult.h"
#include "game/KSCatapultAim.h"
#include "game/KSGameBonus.h"
#include "game/KSLevelTypes.h"
#include "game/KSPilotInput.h"
#include "physics/KSPhysicsWorld.h"

using namespace ksaim;
using ksbonus::TBox;
using ksbonus::THud;

namespace {

// What the pilot makes of taking a life or a stone (one more throw) on the way.
constexpr int kLifeWorth = 60;
constexpr int kStoneWorth = 80;
// A throw that surely ends in a win pocket beats any other; one that only might, less so.
constexpr float kSurePocket = 1000.0f;
// Without a sure pocket, items surely taken on the way come first.
constexpr float kSureItems = 500.0f;
constexpr float kLikelyPocket = 400.0f;
constexpr float kBounceWorth = 100.0f;
constexpr float kPerClick = 0.5f;
// Each power step of margin to the edges of a sure range is worth this much, up to kMarginSteps.
constexpr float kMarginWorth = 20.0f;
constexpr int kMarginSteps = 3;
// Power clicks per throw aimed at the planned power (more than the whole bar takes).
constexpr int kMaxTuneClicks = 130;
// A driving mode that has not moved the catapult for this long is over.
constexpr int kStuckLimit = 30;
// Presses this far beyond the catapult's power zones.
constexpr float kZoneInset = 15.0f;
constexpr float kPowerEpsilon = 0.001f;
// A throw within these of one that missed is not tried again.
constexpr float kMissDistanceX = 4.0f;
constexpr float kMissDistancePower = 0.15f;

// What striking an object is worth to the pilot: the points its rule gives, or for a life
// and a stone a worth of their own.
int Worth(const ksbonus::THitRule& rule) {
  switch (rule.Kind) {
    case ksbonus::THitKind::WinPocket:
    case ksbonus::THitKind::Enemy:
    case ksbonus::THitKind::Coin: return rule.Amount;
    case ksbonus::THitKind::SpecialItem: return ksbonus::SpecialItemPoints;
    case ksbonus::THitKind::Life: return kLifeWorth;
    case ksbonus::THitKind::Stone: return kStoneWorth;
    default: return 0;
  }
}

// The stage's objects as the pilot judges them; false for those that play no part.
bool JudgeObject(const TBox& box, TAimObject& out) {
  if (!box.Active) return false;
  const int kind = box.SpriteType;
  const int collide = box.CollideType;
  out.X = box.X;
  out.Y = box.Y;
  out.HalfWidth = static_cast<float>(box.BodyWidth) / 2.0f;
  out.HalfHeight = static_cast<float>(box.BodyHeight) / 2.0f;
  out.Points = 0;
  const ksbonus::THitRule rule = ksbonus::HitRuleFor(kind, collide);
  const int worth = Worth(rule);
  if (kind == SpriteKind::CatapultTarget) {
    if (rule.Kind == ksbonus::THitKind::LosePocket) {
      out.Role = TAimRole::LosePocket;
    } else if (rule.Kind == ksbonus::THitKind::WinPocket) {
      out.Role = TAimRole::WinPocket;
      out.Points = worth;
    } else if (collide == CollideKind::StoneBlocker && box.Frames > 1) {
      out.Role = TAimRole::Blocker;
    } else {
      out.Role = TAimRole::Obstacle;
    }
    return true;
  }
  if (kind == SpriteKind::Patrol) {
    out.Role = TAimRole::Item;
    out.Points = worth;
    return true;
  }
  if (kind == SpriteKind::WeaponSolid) {
    if (collide != CollideKind::WeaponTrigger) return false;
    out.Role = TAimRole::Item;
    // It scores nothing; the pilot only notes that it is no obstacle.
    return true;
  }
  if (kind == SpriteKind::Animated) {
    if (worth == 0) return false;
    out.Role = TAimRole::Item;
    out.Points = worth;
    return true;
  }
  if (SpriteKind::IsPhysics(kind)) {
    // A resting object that waits for the stone is only its picture: the stone passes
    // it and sets it falling. Other pictures that do not follow their body show none.
    if (!box.FollowBody) {
      if (collide != CollideKind::ReleaseTrigger) return false;
      out.Role = TAimRole::Item;
      return true;
    }
    out.Role = TAimRole::Obstacle;
    out.Points = worth;
    return true;
  }
  return false;
}

TAimField ReadField(const TKSEngine& engine, const TKSGameBonus& scene) {
  TAimField field;
  if (engine.World) {
    const TVector2 g = engine.World->Gravity();
    field.GravityX = g.x;
    field.GravityY = g.y;
  }
  const TKSCamera& camera = *engine.Camera;
  field.LostLeft = camera.X - TKSBall::LostMargin;
  field.LostRight = camera.X + static_cast<float>(camera.ScreenWidth()) + TKSBall::LostMargin;
  field.LostBottom = camera.Y + static_cast<float>(camera.ScreenHeight()) + TKSBall::LostMargin;
  const TSpriteEngine* sprites = engine.SpriteEngine.get();
  scene.ForEachNamed<const TBox>(sprites, [&field](const TBox& box) {
    TAimObject object;
    if (JudgeObject(box, object)) field.Objects.push_back(object);
  });
  return field;
}

// The places the catapult can be driven to with one press beside it (a press must land
// beyond the middle band, and the catapult stops within a few pixels of it).
std::vector<float> DrivablePlaces(const TKSCatapult& catapult) {
  const float quarter = static_cast<float>(catapult.Width) / 4.0f;
  std::vector<float> places{catapult.X};
  for (float x = catapult.X; x > catapult.StartX - TKSCatapult::TrackHalfLength;) {
    x -= TKSCatapult::DriveStep;
    if (x - TKSCatapult::StopDistance < catapult.X - quarter) places.push_back(x);
  }
  for (float x = catapult.X; x < catapult.StartX + TKSCatapult::TrackHalfLength;) {
    x += TKSCatapult::DriveStep;
    if (x + TKSCatapult::StopDistance > catapult.X + quarter) places.push_back(x);
  }
  return places;
}

struct TPowerStep {
  float Power;
  int Clicks;  // from the current power, one step a click
};

// Every power the bar can reach from power, in the game's own float steps, lowest first.
std::vector<TPowerStep> ReachablePowers(float power, int maxPower) {
  std::vector<TPowerStep> down;
  for (float p = power; p > THud::MinPower;) {
    p = std::max(p - TKSCatapult::PowerStep, THud::MinPower);
    down.push_back({p, -static_cast<int>(down.size()) - 1});
  }
  std::vector<TPowerStep> powers(down.rbegin(), down.rend());
  powers.push_back({power, 0});
  const auto top = static_cast<float>(maxPower);
  for (float p = power; p < top;) {
    p = std::min(p + TKSCatapult::PowerStep, top);
    powers.push_back({p, static_cast<int>(powers.size()) - static_cast<int>(down.size())});
  }
  return powers;
}

}  // namespace

TKSCatapultPilot::TKSCatapultPilot(TKSEngine& engine) : FEngine(engine) {}

bool TKSCatapultPilot::Missed(float x, float power) const {
  return std::any_of(FMisses.begin(), FMisses.end(), [&](const TMiss& m) {
    return std::fabs(m.X - x) <= kMissDistanceX && std::fabs(m.Power - power) < kMissDistancePower;
  });
}

void TKSCatapultPilot::Learn(int gained) {
  if (FFired.Pocket && gained < FFired.Expected) FMisses.push_back({FFired.X, FFired.Power});
}

bool TKSCatapultPilot::MakePlan(const TKSCatapult& catapult, float power, int maxPower) {
  const TKSGameBonus* scene = ksbonus::Scene();
  const TKSBall* ball = FindSpriteAs<TKSBall>(FEngine.SpriteEngine.get(), ksbonus::BallName);
  if (!scene || !ball) return false;
  const TAimField field = ReadField(FEngine, *scene);
  const float half = static_cast<float>(ball->BodyWidth) / 2.0f;
  // The stone turns as it flies: its reach lies between its own square and that turned by 45 degrees.
  const float turnedHalf = half * std::sqrt(2.0f);
  const std::vector<TPowerStep> powers = ReachablePowers(power, maxPower);
  float best = -1.0f;
  for (const float x : DrivablePlaces(catapult)) {
    const float fromX = x + TKSBall::CupOffsetX;
    const float fromY = catapult.Y + TKSBall::CupOffsetY;
    std::vector<TAimOutcome> plain, turned;
    plain.reserve(powers.size());
    turned.reserve(powers.size());
    for (const TPowerStep& p : powers) {
      plain.push_back(PredictThrow(field, fromX, fromY, p.Power, half));
      turned.push_back(PredictThrow(field, fromX, fromY, p.Power, turnedHalf));
    }
    // A sure pocket: the same pocket for both reaches and for the neighbouring powers.
    const std::size_t n = powers.size();
    std::vector<bool> sure(n, false);
    for (std::size_t i = 0; i < n; ++i) {
      const TAimOutcome& o = plain[i];
      if (o.End != TAimEnd::Pocket) continue;
      auto same = [&o](const TAimOutcome& other) { return other.End == TAimEnd::Pocket && other.Object == o.Object; };
      sure[i] = same(turned[i]) && (i == 0 || same(plain[i - 1])) && (i + 1 == n || same(plain[i + 1]));
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (Missed(x, powers[i].Power)) continue;
      const TAimOutcome& o = plain[i];
      // Items count when they are taken whatever the stone's turn and the next power up or down.
      int items = std::min(o.ItemPoints, turned[i].ItemPoints);
      if (i > 0) items = std::min(items, plain[i - 1].ItemPoints);
      if (i + 1 < n) items = std::min(items, plain[i + 1].ItemPoints);
      float value = static_cast<float>(items);
      std::size_t low = i;
      std::size_t high = i;
      if (sure[i]) {
        while (low > 0 && sure[low - 1] && plain[low - 1].Object == o.Object) --low;
        while (high + 1 < n && sure[high + 1] && plain[high + 1].Object == o.Object) ++high;
        const auto margin = static_cast<int>(std::min(i - low, high - i));
        value += kSurePocket + static_cast<float>(o.PocketPoints) +
                 kMarginWorth * static_cast<float>(std::min(margin, kMarginSteps));
      } else if (items > 0) {
        value += kSureItems + (o.End == TAimEnd::Pocket ? static_cast<float>(o.PocketPoints) / 2.0f : 0.0f);
      } else if (o.End == TAimEnd::Pocket) {
        value += kLikelyPocket + static_cast<float>(o.PocketPoints);
      } else if (o.End == TAimEnd::Bounce) {
        value += kBounceWorth;
      }
      const int clicks = std::abs(powers[i].Clicks) + (x == catapult.X ? 0 : 1);
      value -= kPerClick * static_cast<float>(clicks);
      if (value <= best) continue;
      best = value;
      FPlan.X = x;
      FPlan.Power = powers[i].Power;
      FPlan.PowerLow = powers[low].Power;
      FPlan.PowerHigh = powers[high].Power;
      FPlan.Pocket = o.End == TAimEnd::Pocket;
      FPlan.Expected = FPlan.Pocket ? o.PocketPoints : 0;
    }
  }
  return best >= 0.0f;
}

void TKSCatapultPilot::Tick(TKSPilotInput& input) {
  const TSpriteEngine* sprites = FEngine.SpriteEngine.get();
  const TKSGameBonus* scene = ksbonus::Scene();
  const auto* catapult = FindSpriteAs<TKSCatapult>(sprites, ksbonus::CatapultName);
  const auto* ball = FindSpriteAs<TKSBall>(sprites, ksbonus::BallName);
  const auto* hud = FindSpriteAs<THud>(sprites, ksbonus::HudName);
  if (!scene || !catapult || !ball || !hud || FEngine.Paused || ball->StageOver) return;

  if (!ball->Ready) {
    FInFlight = true;
    return;
  }
  if (FInFlight) {
    FInFlight = false;
    Learn(scene->Score - FScoreAtFire);
    FHasPlan = false;
  }
  // Wait while the catapult drives or a held press acts; a driving mode stuck at the end
  // of the track is ended by the next press.
  if (catapult->SteerMode != TKSCatapult::SteerIdle) {
    FStuckFrames = catapult->X == FLastX ? FStuckFrames + 1 : 0;
    FLastX = catapult->X;
    if (FStuckFrames < kStuckLimit) return;
  } else {
    FStuckFrames = 0;
  }
  if (!input.CanClick()) return;

  if (!FHasPlan) {
    FHasPlan = MakePlan(*catapult, hud->Power, hud->MaxPower);
    FTuneClicks = 0;
    if (!FHasPlan) {
      FPlan = TPlan{catapult->X, hud->Power, hud->Power, hud->Power, 0, false};
      FHasPlan = true;
    }
  }
  const auto w = static_cast<float>(catapult->Width);
  const auto h = static_cast<float>(catapult->Height);
  const float x = catapult->X;
  const float y = catapult->Y;
  const int cx = static_cast<int>(std::lround(x));
  const int cy = static_cast<int>(std::lround(y));
  if (FPlan.X != x) {
    // Pressed just past the planned place, the catapult stops right on it.
    const float target = FPlan.X < x ? FPlan.X - TKSCatapult::StopDistance : FPlan.X + TKSCatapult::StopDistance;
    const bool reachable = FPlan.X < x ? target < x - w / 4.0f : target > x + w / 4.0f;
    if (reachable) {
      input.Click(static_cast<int>(std::lround(target)), cy);
      return;
    }
    FHasPlan = false;  // the catapult is not where the plan needs it: plan again from here
    return;
  }
  const float power = hud->Power;
  // The planned power itself, one step a click; should the steps not meet it, any
  // power that ends the throw the same way.
  const bool onTarget = std::fabs(power - FPlan.Power) < TKSCatapult::PowerStep / 2.0f;
  const bool inRange = power >= FPlan.PowerLow - kPowerEpsilon && power <= FPlan.PowerHigh + kPowerEpsilon;
  if (!onTarget && (FTuneClicks < kMaxTuneClicks || !inRange) && FTuneClicks < 2 * kMaxTuneClicks) {
    ++FTuneClicks;
    const float top = std::max(y - h / 3.0f - kZoneInset, TKSCatapult::TopStrip + 1.0f);
    const float bottom = std::min(y + h / 3.0f + kZoneInset, static_cast<float>(TKSPilotInput::ScreenHeight - 1));
    input.Click(cx, static_cast<int>(std::lround(power < FPlan.Power ? top : bottom)));
    return;
  }
  FFired = FPlan;
  FFired.Power = power;
  FScoreAtFire = scene->Score;
  input.Click(cx, cy);
}
