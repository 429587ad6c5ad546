#pragma once
// A new player's first run, as timed input for the real executable: the first-profile
// screen, the main menu, options, profiles and the play dialog.
#include <cstdint>
#include <string>
#include <vector>

#include "ScenarioSupport.h"

// One input action at a frame counted from the moment the first-profile screen is
// ready; Ready names the control that must be fully shown the frame before (empty: none).
struct TFirstRunStep {
  int Offset;
  std::string Action;
  std::string Ready;
};

// The player's name and the second profile's.
inline const std::string kPlayerName = "Mira";
inline const std::string kSecondName = "Ada";

const std::vector<TFirstRunStep>& FirstRunSteps();
// Frames (from the ready frame) at which the run's checks read dumps.
std::vector<int> FirstRunCheckOffsets();
// The frame after which the first run stops: the story has begun.
constexpr int kFirstRunEndOffset = 760;

// The first frame at which the first-profile screen is fully shown and idle, found in
// the dumps of a run without input; -1 when it never is.
std::int64_t FirstProfileReadyFrame(const std::vector<TEngineDump>& dumps);

// The script for a first run whose first-profile screen is ready at readyFrame.
std::vector<std::string> FirstRunScript(std::int64_t readyFrame);
