#pragma once
// A catapult step played in a real headless game the way the player program plays it:
// a person's clicks on the ready and win dialogs, the catapult pilot in between, every
// press and move handed to the window's input path. What was given is kept as a script
// that the executable can replay.
#include <cstdint>
#include <string>
#include <vector>

#include "KSScript.h"

struct TKSCatapultRunResult {
  bool Won = false;           // the win dialog came up
  bool Booked = false;        // its button booked the stage: the profile went on a step
  int Score = 0;              // the stage's own points at its end
  int StonesLeft = 0;
  int Throws = 0;
  std::int64_t StageFrame = -1;  // first frame the stage ran unpaused
  std::int64_t FireFrame = -1;   // frame of the first throw
  std::int64_t OverFrame = -1;   // frame the stage ended
  std::int64_t WinFrame = -1;    // frame of the first press on the win dialog, the tally counted out
  std::int64_t EndFrame = -1;    // last frame played
  std::vector<TKSScriptEvent> Events;
};

// Plays step from a new profile (its stones), at most frameLimit frames, in saveDir (a
// fresh folder when empty). Stops once the win dialog's button has booked the stage (the
// profile is at the next step), or when the limit is reached.
TKSCatapultRunResult PlayCatapultStep(int step, int stones, std::int64_t frameLimit, const std::string& saveDir = {});

// The events as script lines.
std::vector<std::string> ScriptLines(const std::vector<TKSScriptEvent>& events);
