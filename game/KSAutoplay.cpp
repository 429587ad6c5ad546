#include "game/KSAutoplay.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "KSCamera.h"
#include "KSCommandIds.h"
#include "KSEngine.h"
#include "KSUnit1.h"
#include "game/KSBox.h"
#include "game/KSGameplay.h"
#include "game/KSJourney.h"
#include "game/KSLevelTypes.h"
#include "game/KSMouseSteering.h"
#include "game/KSMyPlayer.h"
#include "game/KSProfiles.h"
#include "gui/KSButton.h"
#include "kit/KitImages.h"
#include "kit/Sprites.h"

#if __has_include("game/KSCatapultPilot.h")
#include "game/KSCatapultPilot.h"
#define KS_HAVE_CATAPULT_PILOT 1
#endif

namespace {

// Buttons the autoplayer presses: the level's ready, hint and tutorial dialogs and the
// won level's continue; never the menu, back-to-menu or pause buttons.
bool PlaysThrough(std::uint8_t command) {
  if (command >= CmdCloseHint1 && command < CmdCloseHint1 + 8) return true;
  return command == CmdReady || command == CmdLevelWon || command == CmdCloseTutorial ||
         command == CmdCloseTutorialBonus || command == CmdCloseStory || command == CmdCloseGameEnd;
}

// A person waits for a dialog to settle before pressing its button.
constexpr std::int64_t DialogReaction = 12;
constexpr std::int64_t DialogFadeOut = 90;
// The hero walks towards a point this far ahead of him.
constexpr float WalkAhead = 260.0f;
// Ground this close below the feet counts as the same floor; a drop deeper than
// SafeDrop counts as a pit.
constexpr float FloorTolerance = 12.0f;
constexpr float SafeDrop = 420.0f;
// The hero jumps this far before the edge of a gap, and looks this far past it.
constexpr float EdgeLead = 18.0f;
constexpr float LookAhead = 36.0f;
// Enemies and blockers this near ahead are attacked; hazards this near are jumped.
constexpr float AttackRange = 150.0f;
constexpr float HazardRange = 70.0f;
// No progress of more than ProgressStep pixels for StuckFrames frames: try something else.
constexpr float ProgressStep = 4.0f;
constexpr std::int64_t StuckFrames = 60;
constexpr int MaxStuckTries = 40;
// Frames after a decision before the next one (a click's effect needs that long to show).
constexpr std::int64_t DecisionGap = 10;

bool Landable(const TBox& box) {
  const int t = box.CollideType;
  return t == CollideKind::Platform || t == CollideKind::SolidPlatform ||
         (t == CollideKind::Drawbridge && box.Angle == 0.0f);
}

bool Harmful(int t) {
  return (t >= CollideKind::Harm10 && t <= CollideKind::Deadly) || t == CollideKind::Hazard ||
         t == CollideKind::Poison || t == CollideKind::FallingStone || t == CollideKind::DarkWater;
}

// Something the weapon removes from the way (an enemy, a blocker, a trigger, a switch).
bool WeaponTarget(const TBox& box) {
  if (box.SpriteType == SpriteKind::Patrol) return true;
  if (box.SpriteType != SpriteKind::WeaponSolid || box.PatternIndex != 0) return false;
  const int t = box.CollideType;
  return t == CollideKind::Wall || t == CollideKind::WeaponTrigger || t == CollideKind::Switch ||
         t == CollideKind::BreakableWall;
}

template <typename Visit>
void ForEachBox(const TKSEngine& engine, Visit&& visit) {
  if (!engine.SpriteEngine) return;
  const TSpriteEngine& sprites = *engine.SpriteEngine;
  for (int i = 0; i < sprites.Count(); ++i) {
    const auto* box = dynamic_cast<const TBox*>(sprites.Items(i));
    if (box != nullptr && !box->IsDead() && box->Active) visit(*box);
  }
}

float Left(const TBox& b) { return b.WorldX - static_cast<float>(b.BodyWidth) / 2.0f; }
float Right(const TBox& b) { return b.WorldX + static_cast<float>(b.BodyWidth) / 2.0f; }
float Top(const TBox& b) { return b.WorldY - static_cast<float>(b.BodyHeight) / 2.0f; }
float Bottom(const TBox& b) { return b.WorldY + static_cast<float>(b.BodyHeight) / 2.0f; }

}  // namespace

struct TKSAutoplayer::TCatapultSlot {
#ifdef KS_HAVE_CATAPULT_PILOT
  explicit TCatapultSlot(TKSEngine& engine) : Pilot(engine) {}
  TKSCatapultPilot Pilot;
#endif
};

std::vector<TKSLedge> LevelLedges() {
  std::vector<TKSLedge> ledges;
  if (::Engine == nullptr) return ledges;
  ForEachBox(*::Engine, [&](const TBox& box) {
    if (Landable(box) && box.BodyWidth > 0) ledges.push_back({Left(box), Right(box), Top(box)});
  });
  return ledges;
}

std::optional<float> GroundBelow(const std::vector<TKSLedge>& ledges, float x, float feetY) {
  std::optional<float> best;
  for (const TKSLedge& l : ledges) {
    if (x <= l.Left || x >= l.Right || l.Top < feetY - FloorTolerance) continue;
    if (!best || l.Top < *best) best = l.Top;
  }
  return best;
}

TKSAutoplayer::TKSAutoplayer(TKSEngine& engine) : FEngine(engine) {
  FStartProgress = engine.Options.Step;
}

TKSAutoplayer::~TKSAutoplayer() = default;

std::vector<TKSScriptEvent> TKSAutoplayer::FrameInput(std::int64_t frame) {
  FFrame = frame;
  FInput.BeginFrame(frame);
  if (FOutcome == TKSAutoplayOutcome::Playing) Decide();
  return FInput.Take(frame);
}

void TKSAutoplayer::Finish(TKSAutoplayOutcome outcome, const std::string& why) {
  FOutcome = outcome;
  const std::int64_t last = FEngine.FrameCount;
  std::cout << "autoplay: step " << FStartProgress << ' '
            << (outcome == TKSAutoplayOutcome::Won ? "won" : outcome == TKSAutoplayOutcome::Lost ? "lost" : "given up")
            << " win-frame " << FWinFrame << " last-frame " << last << " (" << why << ")" << std::endl;
  FEngine.Form.Close();
}

void TKSAutoplayer::Decide() {
  TKSEngine& e = FEngine;
  if (e.Command == CmdShowWin && FWinFrame < 0) FWinFrame = e.FrameCount;
  const TProfile* profile = CurrentProfile(e);
  if (FWinFrame >= 0 && profile != nullptr && profile->Progress > FStartProgress && e.CommandDone &&
      !e.InTransition) {
    Finish(TKSAutoplayOutcome::Won, "booked");
    return;
  }
  if (e.Command == CmdShowLose || e.Command == CmdGameOver) {
    Finish(TKSAutoplayOutcome::Lost, "the level was lost");
    return;
  }
  if (e.FrameCount > FrameBudget) {
    Finish(TKSAutoplayOutcome::GaveUp, "frame budget spent");
    return;
  }
  if (ClickDialogButton()) return;
  if (e.Paused || e.InTransition) return;
  if (LevelKind(FStartProgress) == StepCatapult) {
#ifdef KS_HAVE_CATAPULT_PILOT
    if (e.Command == CmdStartCatapult || e.SpriteEngine->FindSprite("GameBonus") != nullptr) {
      if (!FPilot) FPilot = std::make_unique<TCatapultSlot>(e);
      FPilot->Pilot.Tick(FInput);
    }
#endif
    return;
  }
  TKSMyPlayer* hero = FindPlayer();
  if (hero == nullptr || e.SpriteEngine->FindSprite(GameplayFrameName) == nullptr) return;
  if (LevelKind(FStartProgress) == StepBonus) {
    PlayRain(*hero);
  } else {
    PlayLevel(*hero);
  }
}

bool TKSAutoplayer::ClickDialogButton() {
  const TSpriteEngine* sprites = FEngine.SpriteEngine.get();
  if (sprites == nullptr) return false;
  const TKSButton* found = nullptr;
  for (int i = 0; i < sprites->Count() && found == nullptr; ++i) {
    const auto* button = dynamic_cast<const TKSButton*>(sprites->Items(i));
    if (button == nullptr || button->IsDead() || !button->Visible || !button->Enabled || !button->Active) continue;
    if (!PlaysThrough(button->Command) || button->Alpha < 255) continue;
    if (button->MouseRect.Right <= button->MouseRect.Left) continue;
    // A pressed button stays while its dialog fades out: it is not pressed twice.
    if (button->Name == FDialogClicked && FFrame - FDialogClickFrame < DialogFadeOut) continue;
    found = button;
  }
  if (found == nullptr) {
    FDialogSeen = -1;
    return false;
  }
  if (FDialogSeen < 0) FDialogSeen = FFrame;
  if (FFrame - FDialogSeen < DialogReaction) return true;
  const TSpriteRect& r = found->MouseRect;
  if (FInput.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)) {
    FDialogClicked = found->Name;
    FDialogClickFrame = FFrame;
  }
  return true;
}

bool TKSAutoplayer::ClickWorld(float wx, float wy) {
  const TKSCamera* camera = FEngine.Camera.get();
  const float sx = wx - (camera ? camera->X : 0.0f);
  const float sy = wy - (camera ? camera->Y : 0.0f);
  if (sy <= HudBandHeight + 1.0f || sy >= TKSPilotInput::ScreenHeight || sx < 0.0f ||
      sx >= TKSPilotInput::ScreenWidth) {
    return false;
  }
  return FInput.Click(static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)));
}

void TKSAutoplayer::PlayRain(TKSMyPlayer& hero) {
  // Stand under the nearest good item that is falling; stay put otherwise.
  if (!FInput.CanClick() || FFrame - FLastDecision < DecisionGap) return;
  float bestX = 0.0f;
  float bestDistance = std::numeric_limits<float>::max();
  ForEachBox(FEngine, [&](const TBox& box) {
    if (box.Name.rfind(RainItemPrefix, 0) != 0 || !box.Visible || Harmful(box.CollideType)) return;
    if (box.WorldY > hero.WorldY) return;
    const float d = std::fabs(box.WorldX - hero.WorldX);
    if (d < bestDistance) {
      bestDistance = d;
      bestX = box.WorldX;
    }
  });
  if (bestDistance > 30.0f && bestDistance < 400.0f && ClickWorld(bestX, hero.WorldY)) FLastDecision = FFrame;
}

namespace {

// The hero as the simulation moves him: centre, half body, image height, speeds.
struct TSimHero {
  float X = 0.0f;
  float Y = 0.0f;
  float HalfW = 0.0f;
  float HalfH = 0.0f;
  float ImageH = 0.0f;
  float Vx = 0.0f;
  bool OnFoot = true;
};

enum class TSimEnd { Walking, Landed, Bar, Blocked, Hurt, Fell, Finish };

struct TSimResult {
  TSimEnd End = TSimEnd::Walking;
  float X = 0.0f;
  float Top = 0.0f;   // the ledge landed on
  int Ticks = 0;
};

constexpr float RiseGravity = 0.2f;
constexpr float FallGravity = 0.2f;
constexpr float MaxFall = 5.0f;
constexpr float JumpSpeed = 7.0f;
constexpr float LandingBand = 20.0f;
constexpr float StandOffset = 10.0f;
constexpr float BarReach = 10.0f;
constexpr float BelowWorld = 900.0f;  // this far below the lowest ledge is a fall out of the world

bool Blocks(const TBox& b) {
  const int t = b.CollideType;
  if (t == CollideKind::SolidPlatform || t == CollideKind::Wall) return true;
  return t == CollideKind::BreakableWall && b.Frames > 1 && b.PatternIndex == 0 && b.AnimPos == 0.0f;
}

bool Deadly(int t) { return t == CollideKind::Deadly || t == CollideKind::Hazard; }

// What the level holds that the simulation asks about, gathered once a decision.
struct TSimLevel {
  std::vector<const TBox*> Ground;
  std::vector<const TBox*> Walls;
  std::vector<const TBox*> Harm;
  std::vector<const TBox*> Bars;
  float FinishLeft = std::numeric_limits<float>::max();
  float Lowest = 0.0f;
};

TSimLevel GatherLevel(const TKSEngine& engine) {
  TSimLevel level;
  ForEachBox(engine, [&](const TBox& b) {
    if (b.BodyWidth <= 0 || b.BodyHeight <= 0) return;
    if (Landable(b)) level.Ground.push_back(&b);
    if (Blocks(b)) level.Walls.push_back(&b);
    if (Harmful(b.CollideType)) level.Harm.push_back(&b);
    if (b.CollideType == CollideKind::HangingBar) level.Bars.push_back(&b);
    if (b.CollideType == CollideKind::Finish) level.FinishLeft = std::min(level.FinishLeft, Left(b));
    level.Lowest = std::max(level.Lowest, Bottom(b));
  });
  return level;
}

bool Overlaps(const TSimHero& h, const TBox& b) {
  return h.X + h.HalfW > Left(b) && h.X - h.HalfW < Right(b) && h.Y + h.HalfH > Top(b) && h.Y - h.HalfH < Bottom(b);
}

// The ledge the feet stand on, if any (the hero stands StandOffset below a top).
const TBox* GroundUnder(const TSimLevel& level, const TSimHero& h) {
  const float feet = h.Y + h.ImageH / 2.0f;
  for (const TBox* b : level.Ground) {
    if (h.X > Left(*b) && h.X < Right(*b) && std::fabs(Top(*b) + StandOffset - feet) < 3.0f) return b;
  }
  return nullptr;
}

// Moves the hero right by Vx, stopped by the near side of a wall; false when stopped.
bool StepRight(const TSimLevel& level, TSimHero& h) {
  h.X += h.Vx;
  for (const TBox* b : level.Walls) {
    const float bl = Left(*b);
    if (bl < h.X + h.HalfW && bl > h.X - h.HalfW && Top(*b) < h.Y + h.HalfH && h.Y + h.HalfH < Bottom(*b)) {
      h.X = bl - h.HalfW - 1.0f;
      return false;
    }
  }
  return true;
}

// From standing at h: walk for walkTicks (0: not at all), then jump when jump is set, and
// follow the hero until he lands, catches a bar, is hurt, falls out, or the ticks run out.
TSimResult Simulate(const TSimLevel& level, TSimHero h, int walkTicks, bool jump, int maxTicks) {
  TSimResult r;
  bool inAir = false;
  float v = 0.0f;
  int blocked = 0;
  for (int t = 0; t < maxTicks; ++t) {
    r.Ticks = t;
    if (!inAir && t >= walkTicks && jump) {
      inAir = true;
      v = -JumpSpeed;
    }
    const bool moved = (inAir || t < walkTicks || !jump) ? StepRight(level, h) : true;
    blocked = moved ? 0 : blocked + 1;
    if (!inAir) {
      if (blocked > 2) {
        r.End = TSimEnd::Blocked;
        break;
      }
      if (GroundUnder(level, h) == nullptr) {
        inAir = true;
        v = 0.0f;
      }
    } else {
      const float oldFeet = h.Y + h.ImageH / 2.0f;
      h.Y += v;
      v += v < 0.0f ? RiseGravity : FallGravity;
      if (v > MaxFall) v = MaxFall;
      const float feet = h.Y + h.ImageH / 2.0f;
      if (v > 0.0f) {
        bool landed = false;
        for (const TBox* b : level.Ground) {
          const float top = Top(*b);
          if (h.X > Left(*b) && h.X < Right(*b) && feet - LandingBand < top && top < feet && oldFeet <= top + 1.0f) {
            r.End = TSimEnd::Landed;
            r.Top = top;
            h.Y = top - h.ImageH / 2.0f + StandOffset;
            landed = true;
            break;
          }
        }
        if (landed) break;
      }
      if (h.OnFoot) {
        bool caught = false;
        for (const TBox* b : level.Bars) {
          if (Overlaps(h, *b) && h.X > Left(*b) && h.X < Right(*b) && Bottom(*b) - BarReach > h.Y - h.HalfH) {
            caught = true;
            break;
          }
        }
        if (caught) {
          r.End = TSimEnd::Bar;
          break;
        }
      }
      if (h.Y > level.Lowest + BelowWorld) {
        r.End = TSimEnd::Fell;
        break;
      }
    }
    bool hurt = false;
    for (const TBox* b : level.Harm) hurt = hurt || Overlaps(h, *b);
    if (hurt) {
      r.End = TSimEnd::Hurt;
      break;
    }
    if (h.X + h.HalfW >= level.FinishLeft) {
      r.End = TSimEnd::Finish;
      break;
    }
    if (t == maxTicks - 1) r.End = inAir ? TSimEnd::Fell : TSimEnd::Walking;
  }
  r.X = h.X;
  return r;
}

bool Safe(const TSimResult& r) {
  return r.End == TSimEnd::Walking || r.End == TSimEnd::Landed || r.End == TSimEnd::Bar || r.End == TSimEnd::Finish;
}

// Ticks of walking the look-ahead covers, and the jumps tried within it.
constexpr int WalkHorizon = 45;
constexpr int AirHorizon = 200;
constexpr int JumpDelayStep = 2;
constexpr int JumpDelayMax = 40;

}  // namespace

void TKSAutoplayer::PlayLevel(TKSMyPlayer& hero) {
  const float x = hero.WorldX;
  const float h = hero.PatternHeight();
  if (x > FBestX + ProgressStep) {
    FBestX = x;
    FBestFrame = FFrame;
  }
  if (!FInput.CanClick() || FFrame - FLastDecision < DecisionGap) return;
  const bool onGround = hero.OnGround();
  const bool hanging = hero.VerticalState == TKSCameraPlayer::StateHanging;
  const bool climbing = hero.VerticalState == TKSCameraPlayer::StateClimbing;
  const auto decided = [&](bool clicked) {
    if (clicked) FLastDecision = FFrame;
    return clicked;
  };

  // Enemies and blockers in front: strike them.
  const TBox* target = nullptr;
  ForEachBox(FEngine, [&](const TBox& box) {
    if (!WeaponTarget(box) || !box.Visible) return;
    const float dx = box.WorldX - x;
    if (dx < -20.0f || dx > AttackRange || std::fabs(box.WorldY - hero.WorldY) > h) return;
    if (target == nullptr || box.WorldX < target->WorldX) target = &box;
  });
  if (target != nullptr && onGround && decided(ClickWorld(target->WorldX, target->WorldY))) return;

  const TSimLevel level = GatherLevel(FEngine);
  TSimHero sim;
  sim.X = x;
  sim.Y = hero.WorldY;
  sim.HalfW = static_cast<float>(hero.BodyRight - hero.BodyLeft) / 2.0f;
  sim.HalfH = static_cast<float>(hero.BodyBottom - hero.BodyTop) / 2.0f;
  sim.ImageH = h;
  sim.Vx = hero.WalkSpeed;
  sim.OnFoot = TKSMyPlayer::OnFoot();

  if (hanging) {
    // Along the bar; let go once the fall from here is safe and leads on.
    const TSimResult drop = Simulate(level, sim, 0, false, AirHorizon);
    if (Safe(drop) && drop.End != TSimEnd::Bar && hero.SupportRight - x < 40.0f) {
      decided(ClickWorld(x, hero.WorldY + h));
      return;
    }
    decided(ClickWorld(x + WalkAhead, hero.WorldY - h / 4.0f));
    return;
  }
  if (climbing || !onGround) return;

  const bool stuck = FFrame - FBestFrame > StuckFrames;
  if (stuck) {
    if (++FStuckTries > MaxStuckTries) {
      Finish(TKSAutoplayOutcome::GaveUp, "no way forward");
      return;
    }
    FBestFrame = FFrame;
    // Alternate a near and a far jump.
    const float reach = (FStuckTries % 2 == 1) ? 80.0f : 200.0f;
    decided(ClickWorld(x + reach, hero.WorldY - h));
    return;
  }

  const TSimResult walk = Simulate(level, sim, WalkHorizon, false, WalkHorizon + AirHorizon);
  const bool walkFine = Safe(walk);
  if (walkFine && walk.End != TSimEnd::Blocked) {
    FTakeoff.reset();
  } else {
    if (!FTakeoff) {
      // The take-offs that land safely further on; the middle of the first run of them
      // leaves the most room for error either way.
      int first = -1, last = -1;
      for (int d = 1; d <= JumpDelayMax; d += JumpDelayStep) {
        const TSimResult jump = Simulate(level, sim, d, true, d + AirHorizon);
        const bool good = Safe(jump) && jump.X > x + 20.0f;
        if (good && first < 0) first = d;
        if (good) last = d;
        if (!good && first >= 0) break;
      }
      if (first >= 0) FTakeoff = x + sim.Vx * static_cast<float>(first + last) / 2.0f;
    }
    if (FTakeoff && x >= *FTakeoff - sim.Vx * 2.0f) {
      if (decided(ClickWorld(x + 200.0f, hero.WorldY - h))) FTakeoff.reset();
      return;
    }
    if (!FTakeoff && !Safe(walk)) {
      // Nothing safe ahead: stand still rather than walk into it.
      if (hero.MouseCommand == MouseWalkRight) decided(ClickWorld(x + 6.0f, hero.WorldY));
      return;
    }
  }
  const bool walking = hero.MouseCommand == MouseWalkRight || hero.MouseCommand == MouseWalkToTargetRight;
  if (!walking || hero.MouseTarget.X < x + WalkAhead / 2.0f) decided(ClickWorld(x + WalkAhead, hero.WorldY));
}

std::unique_ptr<TKSInputSource> MakeAutoplayer(TKSEngine& engine) {
  return std::make_unique<TKSAutoplayer>(engine);
}
