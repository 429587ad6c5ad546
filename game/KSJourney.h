#pragma once
// The journey's 98 steps: which kind each step is and how far a profile has come.

// What a step of the journey is.
enum TKSStepKind : int {
  StepLevel = 0,     // an ordinary platform level
  StepCatapult = 1,  // a catapult stage
  StepBonus = 2,     // a platform level with items raining down
};

// The game ends after step 98; its first part after step 49.
constexpr int FinalProgress = 99;
constexpr int HalfwayProgress = 50;

// The kind of a step; every value outside the journey is an ordinary level.
TKSStepKind LevelKind(int step);

// The number of steps 1..progress that are not bonus levels (a profile's Level).
int CountLevels(int progress);
