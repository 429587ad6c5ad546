#pragma once
// The tally "GameplayStatistics" shown once a level has ended: won, it counts the level's
// points, stones and energy bonus into the profile's totals one per tick; lost, it
// encourages another try.
#include "kit/Sprites.h"

class TStatistics : public TFaderSprite {
 public:
  // Counting phases.
  static constexpr int PhasePoints = 1;
  static constexpr int PhaseStones = 2;
  static constexpr int PhaseEnergy = 3;
  static constexpr int PhaseDone = 4;

  explicit TStatistics(TSprite* parent);
  void DoMove(float delta) override;
  void DoDraw() override;
  const char* ClassName() const override { return "TStatistics"; }


  // The numbers a line shows: counting or, with SkipCounting, the final ones.
  int PointsLine() const;
  int StonesLine() const;
  int EnergyLine() const;
  int TotalPointsLine() const;
  int TotalStonesLine() const;

  bool Won = false;
  bool SkipCounting = false;
  bool Finished = false;
  int PointsShown = 0;
  int StonesShown = 0;
  int StartPoints = 0;
  int StartStones = 0;
  int EnergyShown = 0;
  int TargetPoints = 0;
  int TargetStones = 0;
  int EnergyBonus = 0;
  int Phase = PhasePoints;
  bool BonusLevel = false;
};
