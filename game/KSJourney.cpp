/*
 * Sorts step numbers into kinds by two fixed lists and counts the steps that are not bonus levels.
 */
#include "game/KSJourney.h"

#include <algorithm>
#include <iterator>

namespace {

// Not simply the multiples of 7: 48 stands in for 49, and 98 is absent.
constexpr int kBonusSteps[] = {7, 14, 21, 28, 35, 42, 48, 56, 63, 70, 77, 84, 91};
constexpr int kCatapultSteps[] = {2,  4,  6,  9,  11, 13, 16, 18, 20, 23, 25, 27, 30, 32,
                                  34, 37, 39, 41, 44, 46, 49, 51, 53, 55, 58, 60, 62, 65,
                                  67, 69, 72, 74, 76, 79, 81, 83, 86, 88, 90, 93, 95, 97};

bool Contains(const auto& steps, int step) {
  return std::find(std::begin(steps), std::end(steps), step) != std::end(steps);
}

}  // namespace

TKSStepKind LevelKind(int step) {
  if (Contains(kBonusSteps, step)) return StepBonus;
  if (Contains(kCatapultSteps, step)) return StepCatapult;
  return StepLevel;
}

// Progress 8 gives 7, since step 7 is a bonus. Zero or a negative value gives 0.
int CountLevels(int progress) {
  // Past the journey every step is an ordinary level, so a huge value needs no loop.
  const int journey = std::min(progress, FinalProgress);
  int count = 0;
  for (int step = 1; step <= journey; ++step) {
    if (LevelKind(step) != StepBonus) ++count;
  }
  // Progress 105 gives 86 for steps 1..99 plus 6, so 92.
  if (progress > journey) count += progress - journey;
  return count;
}
