#include "game/KSStatistics.h"

TStatistics::TStatistics(TSprite* parent) : TFaderSprite(parent) { Alive = true; }
void TStatistics::Kill() {
  if (!Alive) return;
  Alive = false;
  Dead();
}
void TStatistics::DoMove(float delta) { TFaderSprite::DoMove(delta); }
void TStatistics::DoDraw() { TFaderSprite::DoDraw(); }
int TStatistics::PointsLine() const { return 0; }
int TStatistics::StonesLine() const { return 0; }
int TStatistics::EnergyLine() const { return 0; }
int TStatistics::TotalPointsLine() const { return 0; }
int TStatistics::TotalStonesLine() const { return 0; }
