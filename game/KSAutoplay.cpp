/*
 * Turns the state of the running engine into pointer input, one frame at a time. FrameInput opens
 * the frame on FInput, lets either a copied walk plan or Decide queue clicks, and returns what was
 * queued. Decide asks about the end of the run first, then about dialogs, then about pause and
 * transition, and only then plays the kind of level at hand, so an earlier answer keeps the later
 * steps from running. Once Finish has set an outcome, Decide is not called again.
 */
#include "game/KSAutoplay.h"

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
#include "game/KSWalkPlanner.h"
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
  // Covers eight ids, CmdCloseHint1 + 0 to + 7, so the hint commands have to stay consecutive.
  if (command >= CmdCloseHint1 && command < CmdCloseHint1 + 8) return true;
  return command == CmdReady || command == CmdLevelWon || command == CmdCloseTutorial ||
         command == CmdCloseTutorialBonus || command == CmdCloseStory || command == CmdCloseGameEnd;
}

// A person waits for a dialog to settle before pressing its button.
constexpr std::int64_t DialogReaction = 12;
// Counted from the last press: a button pressed at frame 200 is passed over up to frame 289 and
// may be pressed again from 290.
constexpr std::int64_t DialogFadeOut = 90;
// Without look-ahead the hero walks towards a point this far ahead, a click at most this often.
constexpr float WalkAhead = 260.0f;
// A click decided at frame 100 holds the next one back until frame 110.
constexpr std::int64_t DecisionGap = 10;
constexpr std::int64_t StallFrames = 40;  // no progress this long: jump

// What the rain brings that the hero would rather not catch.
bool Harmful(int t) {
  // The first test is a range, so it depends on the order in which CollideKind lists its values
  // from Harm10 to Deadly.
  return (t >= CollideKind::Harm10 && t <= CollideKind::Deadly) || t == CollideKind::Hazard ||
         t == CollideKind::Poison || t == CollideKind::FallingStone || t == CollideKind::DarkWater;
}

template <typename Visit>
void ForEachBox(const TKSEngine& engine, Visit&& visit) {
  // Visits nothing while the engine has no sprite engine.
  if (engine.SpriteEngine) ForEachActiveBox(*engine.SpriteEngine, visit);
}

}  // namespace

// Completed here so that the header need not know whether a pilot is compiled in; without one the
// struct is empty and FPilot stays null.
struct TKSAutoplayer::TCatapultSlot {
#ifdef KS_HAVE_CATAPULT_PILOT
  explicit TCatapultSlot(TKSEngine& engine) : Pilot(engine) {}
  TKSCatapultPilot Pilot;
#endif
};

TKSAutoplayer::TKSAutoplayer(TKSEngine& engine) : FEngine(engine) {
  // Kept as the run's reference: the win is recognised by the profile moving past this step, and
  // the kind of level is chosen by it.
  FStartProgress = engine.Options.Step;
}

// Defined where TCatapultSlot and TKSWalkPlanner are complete types, which their unique_ptr
// members need for deletion.
TKSAutoplayer::~TKSAutoplayer() = default;

std::vector<TKSScriptEvent> TKSAutoplayer::FrameInput(std::int64_t frame) {
  FFrame = frame;
  FInput.BeginFrame(frame);
  if (FWalk && FWalk->IsCopy()) {
    // A copy trying a plan for the original: that plan is all it plays.
    FWalk->CopyFrame(FInput, frame);
  } else if (FOutcome == TKSAutoplayOutcome::Playing) {
    Decide();
  }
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
  // Only the first sighting is stored. The command can change afterwards, so later frames go by
  // FWinFrame.
  if (e.Command == CmdShowWin && FWinFrame < 0) FWinFrame = e.FrameCount;
  const TProfile* profile = CurrentProfile(e);
  // Seeing the win dialog is not enough: with a starting step of 12 the profile must show at least
  // 13, the command must have run and no transition may be under way.
  if (FWinFrame >= 0 && profile != nullptr && profile->Progress > FStartProgress && e.CommandDone &&
      !e.InTransition) {
    Finish(TKSAutoplayOutcome::Won, "booked");
    return;
  }
  if (e.Command == CmdShowLose || e.Command == CmdGameOver) {
    Finish(TKSAutoplayOutcome::Lost, "the level was lost");
    return;
  }
  // Frame 18000 is still played; 18001 ends the run.
  if (e.FrameCount > FrameBudget) {
    Finish(TKSAutoplayOutcome::GaveUp, "frame budget spent");
    return;
  }
  // Asked before the pause test, so a dialog can be answered while the game is paused.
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

// Returns true while a button is waiting, even if nothing was clicked this frame, so that Decide
// does not play behind an open dialog.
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
    // Forgetting the sighting gives the next dialog its own full reaction time.
    FDialogSeen = -1;
    return false;
  }
  // A button first seen at frame 50 is pressed from frame 62 on.
  if (FDialogSeen < 0) FDialogSeen = FFrame;
  if (FFrame - FDialogSeen < DialogReaction) return true;
  const TSpriteRect& r = found->MouseRect;
  if (FInput.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)) {
    FDialogClicked = found->Name;
    FDialogClickFrame = FFrame;
  }
  return true;
}

// With the camera at x 1000, world x 1260 becomes screen x 260. A point outside the playfield
// returns false without a click, and callers then leave FLastDecision alone, so they may try again
// next frame.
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
  // If no item qualifies this stays at the maximum and fails the upper limit below, so no click is
  // made.
  float bestDistance = std::numeric_limits<float>::max();
  ForEachBox(FEngine, [&](const TBox& box) {
    if (box.Name.rfind(RainItemPrefix, 0) != 0 || !box.Visible || Harmful(box.CollideType)) return;
    // Y grows downwards: an item with a larger WorldY has already fallen past the hero.
    if (box.WorldY > hero.WorldY) return;
    const float d = std::fabs(box.WorldX - hero.WorldX);
    if (d < bestDistance) {
      bestDistance = d;
      bestX = box.WorldX;
    }
  });
  if (bestDistance > 30.0f && bestDistance < 400.0f && ClickWorld(bestX, hero.WorldY)) FLastDecision = FFrame;
}

void TKSAutoplayer::PlayLevel(TKSMyPlayer& hero) {
  if (!FEngine.Form.Headless()) {
    WalkOn(hero);
    return;
  }
  if (!FWalk) FWalk = std::make_unique<TKSWalkPlanner>(FEngine);
  if (!FWalk->Frame(hero, FInput, FFrame)) Finish(TKSAutoplayOutcome::GaveUp, "no way forward");
}

void TKSAutoplayer::WalkOn(TKSMyPlayer& hero) {
  if (hero.WorldX > FWalkBestX + 1.0f) {
    FWalkBestX = hero.WorldX;
    FWalkBestFrame = FFrame;
  }
  if (!FInput.CanClick() || FFrame - FLastDecision < DecisionGap || !hero.OnGround()) return;
  // The timer restarts even if the click is refused, so jumps are tried at least StallFrames
  // apart.
  if (FFrame - FWalkBestFrame > StallFrames) {
    // Held up (a step, a wall): a jump ahead.
    FWalkBestFrame = FFrame;
    if (ClickWorld(hero.WorldX + WalkAhead, hero.WorldY - hero.PatternHeight())) FLastDecision = FFrame;
    return;
  }
  // Renews the target once half the distance is used up: a hero who clicked from x 500 towards 760
  // clicks again on reaching 630.
  const bool walking = hero.MouseCommand == MouseWalkRight && hero.MouseTarget.X > hero.WorldX + WalkAhead / 2.0f;
  if (!walking && ClickWorld(hero.WorldX + WalkAhead, hero.WorldY)) FLastDecision = FFrame;
}

std::unique_ptr<TKSInputSource> MakeAutoplayer(TKSEngine& engine) {
  return std::make_unique<TKSAutoplayer>(engine);
}
