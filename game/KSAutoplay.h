#pragma once
// The player program of --autoplay: each frame it reads the running game and answers with
// pointer moves and clicks through TKSPilotInput alone, as a person at the mouse would. It
// clicks through the level's dialogs, walks a platform level to its finish, waits out a
// bonus level's rain catching what falls near, hands catapult stages to their pilot, and
// ends the run once the step is won and booked, lost, or its frame budget is spent.
// Headless, a walking level's plans are tried first in copies of the running game
// (TKSWalkPlanner); with a window the hero only walks on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KSInputSource.h"
#include "game/KSPilotInput.h"

class TKSEngine;
class TKSMyPlayer;
class TKSWalkPlanner;

// How the autoplayer's run ended, as it reports it on standard output.
enum class TKSAutoplayOutcome { Playing, Won, Lost, GaveUp };

class TKSAutoplayer : public TKSInputSource {
 public:
  // Frames a step may take before the autoplayer gives up (about ten minutes of play).
  static constexpr std::int64_t FrameBudget = 18000;

  explicit TKSAutoplayer(TKSEngine& engine);
  ~TKSAutoplayer() override;

  std::vector<TKSScriptEvent> FrameInput(std::int64_t frame) override;

  TKSAutoplayOutcome Outcome() const { return FOutcome; }
  // The frame at whose end command 82 (the won level's dialog) ran first; -1 before.
  std::int64_t WinFrame() const { return FWinFrame; }

 private:
  void Decide();
  void Finish(TKSAutoplayOutcome outcome, const std::string& why);
  bool ClickDialogButton();
  void PlayLevel(TKSMyPlayer& hero);
  void PlayRain(TKSMyPlayer& hero);
  // Screen point of a world point, kept out of the HUD band and inside the screen.
  bool ClickWorld(float wx, float wy);
  // With a window: no look-ahead, the hero walks on.
  void WalkOn(TKSMyPlayer& hero);

  TKSEngine& FEngine;
  TKSPilotInput FInput;
  // The catapult stages' pilot, made at the stage's first frame.
  struct TCatapultSlot;
  std::unique_ptr<TCatapultSlot> FPilot;
  TKSAutoplayOutcome FOutcome = TKSAutoplayOutcome::Playing;
  std::int64_t FWinFrame = -1;
  std::int64_t FFrame = 0;
  int FStartProgress = 0;
  std::unique_ptr<TKSWalkPlanner> FWalk;
  std::int64_t FLastDecision = 0;
  // Walking on without look-ahead: the furthest x reached and when.
  float FWalkBestX = -1.0e9f;
  std::int64_t FWalkBestFrame = 0;
  std::int64_t FDialogSeen = -1;
  std::string FDialogClicked;
  std::int64_t FDialogClickFrame = 0;
};

// The autoplayer for that engine, as the window's input source.
std::unique_ptr<TKSInputSource> MakeAutoplayer(TKSEngine& engine);
