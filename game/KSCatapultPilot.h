#pragma once
// A player program for the catapult stage. It looks at the stage as a person sees it
// (targets, pockets, the catapult, the power bar, the stones left), works out where a
// throw from each place and power would end, and then steers the catapult there with
// left clicks only: beside it to drive, above or below it to change the power, on its
// middle to fire. A throw that ends elsewhere than foreseen is not tried again.
#include <cstdint>
#include <vector>

class TKSEngine;
class TKSPilotInput;
class TKSCatapult;

class TKSCatapultPilot {
 public:
  explicit TKSCatapultPilot(TKSEngine& engine);
  // Once a frame while a catapult stage (command 79 scene "GameBonus") runs and no dialog is open.
  void Tick(TKSPilotInput& input);

 private:
  struct TPlan {
    float X = 0.0f;          // where the catapult fires from
    float Power = 0.0f;      // the power aimed at
    float PowerLow = 0.0f;   // any power in [PowerLow, PowerHigh] gives the same end
    float PowerHigh = 0.0f;
    int Expected = 0;        // points the throw should bring
    bool Pocket = false;     // it should end in a win pocket
  };
  struct TMiss {
    float X = 0.0f;
    float Power = 0.0f;
  };

  bool MakePlan(const TKSCatapult& catapult, float power, int maxPower);
  bool Missed(float x, float power) const;
  void Learn(int gained);

  TKSEngine& FEngine;
  TPlan FPlan;
  bool FHasPlan = false;
  bool FInFlight = false;
  int FScoreAtFire = 0;
  TPlan FFired;
  std::vector<TMiss> FMisses;
  // Power clicks that did not bring the power into the planned range, this throw.
  int FTuneClicks = 0;
  // Frames the catapult has kept a driving mode without moving.
  int FStuckFrames = 0;
  float FLastX = 0.0f;
};
