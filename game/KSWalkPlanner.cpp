#include "game/KSWalkPlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "KSCamera.h"
#include "KSCommandIds.h"
#include "KSEngine.h"
#include "KSUnit1.h"
#include "game/KSBox.h"
#include "game/KSCameraSprite.h"
#include "game/KSLevelTypes.h"
#include "game/KSLookAhead.h"
#include "game/KSMouseSteering.h"
#include "game/KSMyPlayer.h"
#include "game/KSPilotInput.h"
#include "game/KSPlayerLevel.h"
#include "kit/Sprites.h"

namespace {

// A hero at rest this many frames in a row has come to rest; one who stands on the
// ground without moving this long is stalled (walking into a wall) and rests too.
constexpr int RestFrames = 3;
constexpr int StallFrames = 20;
constexpr float StallDistance = 0.3f;
// Clicks above the head and below the feet keep this far from the hero's image.
constexpr float ClickClearance = 15.0f;
// A hang-walk click is this far above the hero's centre (below it would let go).
constexpr float HangClickRise = 20.0f;
// Frames a plan may take beyond what its walking needs.
constexpr int PlanSlack = 150;
// The first walk tried; one that gets this share of its way (or MinGoodWalk) without harm
// is taken without trying more; one that comes to grief is tried again this far short of
// the trouble, if that is still MinShortWalk. A walk stops this near its click.
constexpr float FarWalk = 320.0f;
constexpr float GoodWalkShare = 0.75f;
constexpr float MinGoodWalk = 40.0f;
constexpr float EdgeMargin = 4.0f;
constexpr float HarmMargin = 40.0f;
constexpr float MinShortWalk = 8.0f;
constexpr float WalkStopTolerance = 5.0f;
// A full jump flies this many ticks; a clean landing this far on is taken at once.
constexpr float JumpTicks = 72.0f;
constexpr float MinGoodJump = 30.0f;
// What the choice weighs: energy lost (in pixels of progress per point), a target
// struck, a frame spent, a plan that did not come to rest, a mounted level left on foot.
constexpr double DamageCost = 60.0;
constexpr double StuckDamageCost = 4.0;
constexpr double StruckBonus = 300.0;
constexpr double SwitchBonus = 300.0;
constexpr double FrameCost = 0.1;
constexpr double RestlessCost = 400.0;
constexpr double OnFootCost = 250.0;
constexpr double WonScore = 1.0e6;
constexpr double LostScore = -1.0e6;
// Plans in a row without progress after which harm is risked, and after which the
// planner gives up.
constexpr int StuckPlans = 3;
constexpr int HopelessPlans = 30;
// A plan counts as progress when it gets this far or strikes a target.
constexpr float ProgressDistance = 10.0f;
// Level objects this near are worth a strike, a horse this near is worth fetching.
constexpr float TargetAhead = 500.0f;
constexpr float TargetBehind = 60.0f;
constexpr float SwitchBehind = 400.0f;  // a switch passed by is worth going back for
constexpr float StrikeStand = 40.0f;    // a strike on the spot from this far beside the target
constexpr float TargetHeight = 300.0f;
constexpr float HorseReach = 800.0f;
constexpr float HarmAhead = 600.0f;

// An enemy, or a blocker, trigger, switch or breakable wall not yet struck (a struck one
// is no longer active).
bool WeaponTarget(const TBox& box) {
  if (box.SpriteType == SpriteKind::Patrol) return true;
  if (box.SpriteType != SpriteKind::WeaponSolid) return false;
  const int t = box.CollideType;
  return t == CollideKind::Wall || t == CollideKind::WeaponTrigger || t == CollideKind::Switch ||
         t == CollideKind::BreakableWall;
}

bool Harmful(const TBox& box) {
  const int t = box.CollideType;
  return (t >= CollideKind::Harm10 && t <= CollideKind::Deadly) || t == CollideKind::Hazard ||
         t == CollideKind::FallingStone;
}

template <typename Visit>
void ForEachBox(const TKSEngine& engine, Visit&& visit) {
  if (engine.SpriteEngine) ForEachActiveBox(*engine.SpriteEngine, visit);
}

bool Crouched(const TKSMyPlayer& hero) {
  return hero.OnGround() && (hero.State == PlayerCrouch || hero.State == PlayerCrouchStill);
}

// --- plans -------------------------------------------------------------------------

TKSPlanAction ClickHero(float dx, float dy, int after = 0) { return {after, TKSAim::Hero, dx, dy, false, {}}; }

int WalkFrames(float distance, float speed) { return static_cast<int>(std::ceil(std::fabs(distance) / speed)); }

TKSPlan Walk(float d, float speed) {
  return {"walk " + std::to_string(static_cast<int>(d)), {ClickHero(d, 0.0f)}, WalkFrames(d, speed) + PlanSlack};
}

// Walk w pixels (when w > 0; the walk's click lies further by beyond), then jump with dx
// pixels of flight to the right.
TKSPlan Jump(float w, float dx, float speed, float beyond, float headY) {
  TKSPlan p{"jump " + std::to_string(static_cast<int>(w)) + "+" + std::to_string(static_cast<int>(dx)), {}, 0};
  int at = 0;
  if (w > 0.0f) {
    p.Actions.push_back(ClickHero(w + beyond, 0.0f));
    at = std::max(static_cast<int>(TKSPilotInput::MinClickGap), WalkFrames(w, speed));
  }
  p.Actions.push_back(ClickHero(dx, headY, at));
  p.MaxFrames = at + WalkFrames(dx, speed) + PlanSlack + 150;
  return p;
}

// A click on the level object (the hero walks up to an enemy and strikes); with an
// approach, first a walk that far (a click on something low strikes crouched on the spot).
TKSPlan Strike(const std::string& name, float approach = 0.0f, float speed = 1.0f) {
  TKSPlan p{"strike " + name, {}, 400};
  int at = 0;
  if (approach != 0.0f) {
    p.Label += " from " + std::to_string(static_cast<int>(approach));
    p.Actions.push_back(ClickHero(approach, 0.0f));
    at = WalkFrames(approach, speed) + static_cast<int>(TKSPilotInput::MinClickGap);
    p.MaxFrames += at;
  }
  p.Actions.push_back({at, TKSAim::Object, 0.0f, 0.0f, false, name, true});
  return p;
}

// Crouch, crouch-walk d pixels, stand up.
TKSPlan CrouchWalk(float d, float crouchSpeed, float feetY, float headY) {
  const int walk = static_cast<int>(TKSPilotInput::MinClickGap);
  const int up = walk + WalkFrames(d, crouchSpeed) + 4;
  return {"crouch " + std::to_string(static_cast<int>(d)),
          {ClickHero(0.0f, feetY), ClickHero(d, 0.0f, walk), ClickHero(0.0f, headY, up)},
          up + PlanSlack};
}

TKSPlan StandUp(float headY) { return {"stand up", {ClickHero(0.0f, headY)}, PlanSlack}; }

// Stand n frames, then walk d.
TKSPlan WaitWalk(int n, float d, float speed) {
  return {"wait " + std::to_string(n) + " walk " + std::to_string(static_cast<int>(d)), {ClickHero(d, 0.0f, n)},
          n + WalkFrames(d, speed) + PlanSlack};
}

TKSPlan Ride() { return {"ride", {{0, TKSAim::Horse, 0.0f, 0.0f, false, {}}}, 500}; }

TKSPlan HangWalk(float d, float hangSpeed) {
  return {"hang-walk " + std::to_string(static_cast<int>(d)), {ClickHero(d, -HangClickRise)},
          WalkFrames(d, hangSpeed) + PlanSlack + 100};
}

// Hang-walk d (when d > 0), then let go.
TKSPlan LetGo(float d, float hangSpeed, float feetY) {
  TKSPlan p{"let go after " + std::to_string(static_cast<int>(d)), {}, 0};
  int at = 0;
  if (d > 0.0f) {
    p.Actions.push_back(ClickHero(d + 200.0f, -HangClickRise));
    at = std::max(static_cast<int>(TKSPilotInput::MinClickGap), WalkFrames(d, hangSpeed));
  }
  p.Actions.push_back(ClickHero(0.0f, feetY, at));
  p.MaxFrames = at + PlanSlack + 200;
  return p;
}

}  // namespace

// --- what the game shows ---------------------------------------------------------

bool StrikableNow(const TBox& box) {
  return box.Active && !box.IsDead() && WeaponTarget(box) &&
         (box.SpriteType == SpriteKind::Patrol || box.PatternIndex == 0);
}

int CountWeaponTargets(const TKSEngine& engine, bool switchesOnly) {
  int n = 0;
  ForEachBox(engine, [&](const TBox& box) {
    const bool counted = !switchesOnly || (box.SpriteType == SpriteKind::WeaponSolid && box.CollideType == CollideKind::Switch);
    n += counted && WeaponTarget(box) && box.Visible ? 1 : 0;
  });
  return n;
}

bool HeroAtRest(const TKSMyPlayer& hero) {
  const std::uint8_t c = hero.MouseCommand;
  if (hero.VerticalState == TKSCameraPlayer::StateHanging) {
    return hero.State == PlayerHang && (c == MouseNone || c == MouseHangStay);
  }
  if (!hero.OnGround()) return false;
  if (Crouched(hero)) return c == MouseNone || c == MouseCrouch || c == MouseCrouchStay;
  const std::uint8_t s = hero.State;
  const bool standing = s == PlayerStand || s == PlayerWalkToStand || s == PlayerLookUp || s == PlayerLookUpEnd ||
                        s == PlayerLongStand;
  return standing && (c == MouseNone || c == MouseStop || c == MouseLookUp || c == MouseLookUpEnd);
}

TKSPlanEnd LevelOutcome(const TKSEngine& engine, const TKSMyPlayer& hero) {
  if (hero.State == PlayerWon || engine.Command == CmdShowWin) return TKSPlanEnd::Won;
  if (hero.State == PlayerDead || engine.Command == CmdShowLose || engine.Command == CmdGameOver) {
    return TKSPlanEnd::Lost;
  }
  return TKSPlanEnd::Playing;
}

// --- playing a plan ----------------------------------------------------------------

TKSPlanRunner::TKSPlanRunner(TKSPlan plan, std::int64_t startFrame, const TKSMyPlayer& hero)
    : FPlan(std::move(plan)),
      FStart(startFrame),
      FLastActionFrame(startFrame - 1),
      FLastEnergy(hero.Energy),
      FTargetsAtStart(-1),
      FStallX(hero.WorldX),
      FLastGroundX(hero.WorldX) {}

bool TKSPlanRunner::Resting(const TKSMyPlayer& hero) {
  FRestFrames = HeroAtRest(hero) ? FRestFrames + 1 : 0;
  if (hero.OnGround() && std::fabs(hero.WorldX - FStallX) < StallDistance && !IsAttackState(hero.State) &&
      hero.State != PlayerClimb) {
    ++FStallFrames;
  } else {
    FStallFrames = 0;
    FStallX = hero.WorldX;
  }
  return FRestFrames >= RestFrames || FStallFrames >= StallFrames;
}

TKSPlanEnd TKSPlanRunner::Observe(const TKSEngine& engine, const TKSMyPlayer& hero, std::int64_t frame) {
  if (FTargetsAtStart < 0) {
    FTargetsAtStart = CountWeaponTargets(engine);
    FSwitchesAtStart = CountWeaponTargets(engine, true);
  }
  const bool hurt = hero.Energy < FLastEnergy;
  if (hurt) FReport.Damage += FLastEnergy - hero.Energy;
  FLastEnergy = hero.Energy;
  if (!FReport.Trouble && (hurt || !hero.OnGround())) {
    FReport.Trouble = true;
    FReport.TroubleHurt = hurt;
    FReport.TroubleX = hurt && hero.OnGround() ? hero.WorldX : FLastGroundX;
  }
  if (hero.OnGround()) FLastGroundX = hero.WorldX;
  const bool resting = Resting(hero);
  TKSPlanEnd end = LevelOutcome(engine, hero);
  if (end == TKSPlanEnd::Playing) {
    if (frame - FStart > FPlan.MaxFrames) {
      end = TKSPlanEnd::OutOfTime;
    } else if (FNext >= FPlan.Actions.size() && frame - FLastActionFrame >= 2 && resting) {
      end = TKSPlanEnd::Rest;
    }
  }
  if (end != TKSPlanEnd::Playing) {
    FReport.End = end;
    FReport.Frames = static_cast<std::int32_t>(frame - FStart);
    FReport.X = hero.WorldX;
    FReport.Y = hero.WorldY;
    FReport.VerticalState = hero.VerticalState;
    FReport.OnFoot = TKSMyPlayer::OnFoot();
    FReport.Struck = FTargetsAtStart - CountWeaponTargets(engine);
    FReport.Switched = FSwitchesAtStart - CountWeaponTargets(engine, true);
  }
  return end;
}

void TKSPlanRunner::Act(const TKSEngine& engine, const TKSMyPlayer& hero, TKSPilotInput& input, std::int64_t frame) {
  while (FNext < FPlan.Actions.size()) {
    const TKSPlanAction& a = FPlan.Actions[FNext];
    if (frame - FStart < a.After || (FNext > 0 && frame == FLastActionFrame)) return;
    float wx = hero.WorldX;
    float wy = hero.WorldY;
    if (a.Aim == TKSAim::Object) {
      const auto* box = dynamic_cast<const TBox*>(engine.SpriteEngine->FindSprite(a.Object));
      if (box == nullptr || box->IsDead()) {
        ++FNext;  // gone already: nothing to click
        continue;
      }
      if (a.AwaitStrike && !StrikableNow(*box)) return;
      wx = box->WorldX;
      wy = box->WorldY;
    } else if (a.Aim == TKSAim::Horse) {
      const TKSCameraSprite* horse = FindHorse();
      if (horse == nullptr) {
        ++FNext;
        continue;
      }
      wx = horse->WorldX;
      wy = horse->WorldY;
    }
    const float cx = engine.Camera ? engine.Camera->X : 0.0f;
    const float cy = engine.Camera ? engine.Camera->Y : 0.0f;
    const int sx = static_cast<int>(std::lround(std::clamp(wx + a.Dx - cx, 0.0f, TKSPilotInput::ScreenWidth - 1.0f)));
    const int sy = static_cast<int>(
        std::lround(std::clamp(wy + a.Dy - cy, HudBandHeight + 2.0f, TKSPilotInput::ScreenHeight - 1.0f)));
    if (a.MoveOnly) {
      input.Move(sx, sy);
    } else if (!input.Click(sx, sy)) {
      return;  // the click gap: the next frames try again
    }
    ++FNext;
    FLastActionFrame = frame;
  }
}

// --- choosing plans ----------------------------------------------------------------

TKSWalkPlanner::TKSWalkPlanner(TKSEngine& engine)
    : FEngine(engine),
      FLook(std::make_unique<TKSLookAhead>([&form = engine.Form] { form.FlushOutputs(); },
                                           [&form = engine.Form] { form.SilenceOutputs(); })) {
  FLogging = std::getenv("SENTINEL_AUTOPLAY_LOG") != nullptr;
}

TKSWalkPlanner::~TKSWalkPlanner() = default;

void TKSWalkPlanner::Log(const std::string& line) const {
  if (FLogging && !IsCopy()) std::cerr << "autoplay: frame " << FEngine.FrameCount << ' ' << line << '\n';
}

bool TKSWalkPlanner::Frame(TKSMyPlayer& hero, TKSPilotInput& input, std::int64_t frame) {
  if (!FMountKnown) {
    FStartedMounted = !TKSMyPlayer::OnFoot();
    FMountKnown = true;
  }
  if (FRunner) {
    const TKSPlanEnd end = FRunner->Observe(FEngine, hero, frame);
    if (end == TKSPlanEnd::Playing) {
      FRunner->Act(FEngine, hero, input, frame);
      return true;
    }
    FRunner.reset();
    if (end == TKSPlanEnd::Won || end == TKSPlanEnd::Lost) return true;
    // A plan ends at a rest (or a stall, or its time): the next is chosen from here.
  } else if (LevelOutcome(FEngine, hero) != TKSPlanEnd::Playing || !HeroAtRest(hero)) {
    return true;  // the level's start: the hero lands first
  }
  std::optional<TKSPlan> plan = Choose(hero, input, frame);
  if (IsCopy()) return true;
  if (!plan) return false;
  FRunner = std::make_unique<TKSPlanRunner>(std::move(*plan), frame, hero);
  FRunner->Observe(FEngine, hero, frame);
  FRunner->Act(FEngine, hero, input, frame);
  return true;
}

void TKSWalkPlanner::CopyFrame(TKSPilotInput& input, std::int64_t frame) {
  TKSMyPlayer* hero = FindPlayer();
  if (hero == nullptr) {
    FCopyReport.End = TKSPlanEnd::Lost;
    FLook->Send(FCopyReport);
  }
  const TKSPlanEnd end = FCopy->Observe(FEngine, *hero, frame);
  if (!FCopyWatching) {
    if (end == TKSPlanEnd::Playing) {
      FCopy->Act(FEngine, *hero, input, frame);
      return;
    }
    FCopyReport = FCopy->Report();
    if (end != TKSPlanEnd::Rest) FLook->Send(FCopyReport);
    FCopyWatching = true;
    FCopyRestFrame = frame;
    return;
  }
  // Standing there a moment longer: whatever hurts him now counts against the plan.
  const TKSPlanEnd outcome = LevelOutcome(FEngine, *hero);
  FCopyReport.Damage = FCopy->Damage();
  if (outcome == TKSPlanEnd::Lost) FCopyReport.End = TKSPlanEnd::Lost;
  if (outcome != TKSPlanEnd::Playing || frame - FCopyRestFrame >= WatchFrames) FLook->Send(FCopyReport);
}

std::optional<TKSProbeReport> TKSWalkPlanner::Try(const TKSPlan& plan, const TKSMyPlayer& hero, TKSPilotInput& input,
                                                  std::int64_t frame) {
  switch (FLook->Fork()) {
    case TKSLookAhead::TSide::Copy:
      FCopy = std::make_unique<TKSPlanRunner>(plan, frame, hero);
      FCopy->Observe(FEngine, hero, frame);
      FCopy->Act(FEngine, hero, input, frame);
      return std::nullopt;
    case TKSLookAhead::TSide::Original:
      return FLook->Wait<TKSProbeReport>();
    case TKSLookAhead::TSide::Failed:
      break;
  }
  return std::nullopt;
}

double TKSWalkPlanner::Score(const TKSProbeReport& r, const TKSMyPlayer& hero) const {
  if (r.End == TKSPlanEnd::Won) return WonScore - r.Frames;
  if (r.End == TKSPlanEnd::Lost) return LostScore;
  double s = r.X - hero.WorldX;
  s -= (FBarren >= StuckPlans ? StuckDamageCost : DamageCost) * r.Damage;
  s -= FrameCost * r.Frames;
  s += StruckBonus * r.Struck + SwitchBonus * r.Switched;
  if (r.End == TKSPlanEnd::OutOfTime) s -= RestlessCost;
  if (FStartedMounted && r.OnFoot) s -= OnFootCost;
  return s;
}

// The candidates tried for one choice, with what the hero's picture and mount make of clicks.
struct TKSWalkPlanner::TSearch {
  TSearch(TKSWalkPlanner& planner, const TKSMyPlayer& hero, TKSPilotInput& input, std::int64_t frame)
      : Planner(planner),
        Hero(hero),
        Input(input),
        Frame(frame),
        X0(hero.WorldX),
        HeadY(-(hero.PatternHeight() / 2.0f + ClickClearance)),
        FeetY(hero.PatternHeight() / 2.0f + ClickClearance),
        OnFoot(TKSMyPlayer::OnFoot()),
        Speed(hero.WalkSpeed),
        // A mounted hero's click on his own body (within a quarter of his width) leaves the horse.
        Nearest(OnFoot ? 0.0f : hero.PatternWidth() / 4.0f + 6.0f) {}

  struct TTried {
    TKSPlan Plan;
    TKSProbeReport Report;
    double Score;
  };

  // Tries a plan; true when the search ends: in a copy, or when this plan is to be taken
  // at once (it wins the level, or passes takeNow).
  template <typename Take>
  bool Attempt(TKSPlan plan, Take&& takeNow) {
    const std::optional<TKSProbeReport> r = Planner.Try(plan, Hero, Input, Frame);
    if (!r) return Planner.IsCopy();
    Tried.push_back({std::move(plan), *r, Planner.Score(*r, Hero)});
    TakeLast = r->End == TKSPlanEnd::Won || takeNow(*r);
    return TakeLast;
  }
  bool Attempt(TKSPlan plan) {
    return Attempt(std::move(plan), [](const TKSProbeReport&) { return false; });
  }
  // Safe, on the same mount and position, and at least least pixels further.
  auto Clean(float least) const {
    return [this, least](const TKSProbeReport& r) {
      return r.End == TKSPlanEnd::Rest && r.Damage == 0 && r.X - X0 >= least && r.OnFoot == OnFoot &&
             r.VerticalState == Hero.VerticalState;
    };
  }
  // A safe landing further on, or on a bar.
  auto CleanJump() const {
    return [this](const TKSProbeReport& r) {
      return r.End == TKSPlanEnd::Rest && r.Damage == 0 && r.OnFoot == OnFoot &&
             (r.X - X0 >= MinGoodJump || r.VerticalState == TKSCameraPlayer::StateHanging);
    };
  }
  // The plan taken at once, else the best of all; nullptr when none was tried.
  const TTried* Best() const {
    if (Tried.empty()) return nullptr;
    const TTried* best = &Tried.back();
    if (!TakeLast) {
      for (const TTried& t : Tried) {
        if (t.Score > best->Score) best = &t;
      }
    }
    return best;
  }

  TKSWalkPlanner& Planner;
  const TKSMyPlayer& Hero;
  TKSPilotInput& Input;
  const std::int64_t Frame;
  const float X0;
  const float HeadY;  // click offsets above the head and below the feet
  const float FeetY;
  const bool OnFoot;
  const float Speed;
  const float Nearest;  // the shortest walk a click can ask for
  std::vector<TTried> Tried;
  bool TakeLast = false;
};

void TKSWalkPlanner::SearchHanging(TSearch& s) {
  const float hs = s.Hero.HangSpeed;
  if (s.Attempt(HangWalk(200.0f, hs), s.Clean(200.0f * GoodWalkShare))) return;
  for (float d : {100.0f, 50.0f}) {
    if (s.Attempt(HangWalk(d, hs))) return;
  }
  for (float d : {0.0f, 25.0f, 50.0f, 100.0f, 150.0f}) {
    if (s.Attempt(LetGo(d, hs, s.FeetY))) return;
  }
}

void TKSWalkPlanner::SearchCrouched(TSearch& s) {
  if (s.Attempt(StandUp(s.HeadY))) return;
  for (float d : {150.0f, 300.0f}) {
    if (s.Attempt(CrouchWalk(d, s.Hero.CrouchSpeed, s.FeetY, s.HeadY))) return;
  }
}

void TKSWalkPlanner::SearchStanding(TSearch& s) {
  const TKSMyPlayer& hero = s.Hero;
  const float x0 = s.X0;
  const TKSCameraSprite* horse = FindHorse();
  const bool horseNear = s.OnFoot && horse != nullptr && horse->Visible && std::fabs(horse->WorldX - x0) < HorseReach;
  // A level begun on horseback goes on on horseback: the rider got off to strike.
  if (FStartedMounted && horseNear) {
    const auto mounted = [](const TKSProbeReport& r) { return r.End == TKSPlanEnd::Rest && r.Damage == 0 && !r.OnFoot; };
    if (s.Attempt(Ride(), mounted)) return;
  }
  // Walking on when it is safe is the common case: a clean walk is taken at once; one
  // that comes to grief is cut short before the trouble.
  const float far = std::max(FarWalk, s.Nearest);
  if (s.Attempt(Walk(far, s.Speed), s.Clean(std::min(far * GoodWalkShare, MinGoodWalk)))) return;
  if (const TKSProbeReport r = s.Tried.empty() ? TKSProbeReport{} : s.Tried.back().Report; r.Trouble) {
    // Short of an edge by a step; short of what hurts by room to crouch or wait in.
    const float margin = r.TroubleHurt ? (hero.BodyRight - hero.BodyLeft) / 2.0f + HarmMargin : EdgeMargin;
    const float d = r.TroubleX - x0 - margin;
    if (d >= std::max(s.Nearest, MinShortWalk) && s.Attempt(Walk(d, s.Speed), s.Clean(d * GoodWalkShare))) return;
  }
  // Jumps from here or after a short run, the longest flight first; a clean landing
  // further on is taken at once.
  const float flight = JumpTicks * s.Speed;
  const float beyond = s.OnFoot ? WalkStopTolerance : s.Nearest + WalkStopTolerance;
  const std::vector<float> runUps = s.OnFoot ? std::vector<float>{0.0f, 10.0f, 16.0f}
                                             : std::vector<float>{0.0f, 21.0f, 30.0f};
  for (float run : runUps) {
    for (float share : {1.35f, 0.75f, 0.5f, 0.25f, 0.0f}) {
      if (s.Attempt(Jump(run, flight * share, s.Speed, beyond, s.HeadY), s.CleanJump())) return;
    }
  }
  // What stands in the way: strike it, or crouch under what hurts at head height.
  struct TTarget {
    std::string Name;
    float Dx;
  };
  std::vector<TTarget> targets;
  bool harmAhead = false;
  const float h = hero.PatternHeight();
  ForEachBox(FEngine, [&](const TBox& box) {
    const float dx = box.WorldX - x0;
    const bool isSwitch = box.SpriteType == SpriteKind::WeaponSolid && box.CollideType == CollideKind::Switch;
    if (WeaponTarget(box) && box.Visible && dx > -(isSwitch ? SwitchBehind : TargetBehind) && dx < TargetAhead &&
        std::fabs(box.WorldY - hero.WorldY) < TargetHeight) {
      targets.push_back({box.Name, dx});
    }
    if (Harmful(box) && dx > 0.0f && dx < HarmAhead && box.WorldY < hero.WorldY + h / 2.0f - 40.0f) {
      harmAhead = true;
    }
  });
  for (const TTarget& t : targets) {
    if (s.Attempt(Strike(t.Name))) return;
    const float approach = t.Dx + (t.Dx > 0.0f ? -StrikeStand : StrikeStand);
    if (std::fabs(approach) >= std::max(s.Nearest, MinShortWalk) && s.Attempt(Strike(t.Name, approach, s.Speed))) return;
  }
  if (harmAhead) {
    for (float d : {140.0f, 220.0f, 320.0f}) {
      if (s.Attempt(CrouchWalk(d, hero.CrouchSpeed, s.FeetY, s.HeadY))) return;
    }
  }
  // Let what moves pass, fetch the horse, or step back.
  for (int n : {30, 60, 120, 200}) {
    if (s.Attempt(WaitWalk(n, std::max(160.0f, s.Nearest), s.Speed))) return;
  }
  if (horseNear && !FStartedMounted && s.Attempt(Ride())) return;
  for (float d : {60.0f, 150.0f}) {
    if (s.Attempt(Walk(-std::max(d, s.Nearest), s.Speed))) return;
  }
}

std::optional<TKSPlan> TKSWalkPlanner::Choose(const TKSMyPlayer& hero, TKSPilotInput& input, std::int64_t frame) {
  TSearch search(*this, hero, input, frame);
  if (hero.VerticalState == TKSCameraPlayer::StateHanging) {
    SearchHanging(search);
  } else if (Crouched(hero)) {
    SearchCrouched(search);
  } else {
    SearchStanding(search);
  }
  const TSearch::TTried* best = search.Best();
  if (IsCopy() || best == nullptr) return std::nullopt;
  if (best->Report.End == TKSPlanEnd::Lost) {
    Log("every plan loses the level");
    return std::nullopt;
  }
  const float x0 = hero.WorldX;
  const bool progress = best->Report.X - x0 >= ProgressDistance || best->Report.Struck > 0 ||
                        best->Report.End == TKSPlanEnd::Won;
  FBarren = progress ? 0 : FBarren + 1;
  if (FLogging) {
    std::ostringstream line;
    line << "at " << x0 << ": " << best->Plan.Label << " (of " << search.Tried.size() << ") to "
         << best->Report.X << " in " << best->Report.Frames << " damage " << best->Report.Damage << " score "
         << best->Score;
    Log(line.str());
  }
  if (FBarren > HopelessPlans) {
    Log("no way forward");
    return std::nullopt;
  }
  return best->Plan;
}
