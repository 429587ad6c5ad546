#pragma once
// The catapult stage's tally ("GameBonusStatistics"): counts the stage's points up one by
// one, then cashes in the stones left at ten points each, while the catapult drives to
// the middle of the screen.
#include "kit/Sprites.h"

class TBonusStatistics : public TFaderSprite {
 public:
  enum TPhase : int { CountingPoints = 1, CountingStones = 2, Done = 3 };

  // Takes the scene's score and stones and the profile's points as they are now.
  explicit TBonusStatistics(TSprite* parent);

  void DoMove(float delta) override;
  void DoDraw() override;
  const char* ClassName() const override { return "TBonusStatistics"; }
  void Release();

  int StartPoints = 0;
  int ShownPoints = 0;
  int StonesLeft = 0;
  int TotalPoints = 0;
  int Phase = CountingPoints;
  bool Skipped = false;
  bool Finished = false;

 private:
  void Count();
  void DriveCatapult();
};
