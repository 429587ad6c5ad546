/*
 * Runs the end-of-stage tally as a small state machine advanced by one step per move. The
 * constructor takes a snapshot of score, stones and profile points, Count moves the shown numbers
 * towards the total fixed there, and DoDraw prints them. The profile is only read here, so the
 * counting is purely for show. Each move also nudges the catapult, found by name, towards the
 * middle.
 */
#include "game/KSBonusStatistics.h"

#include <string>

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSBall.h"
#include "game/KSBonusNames.h"
#include "game/KSCatapult.h"
#include "game/KSGameBonus.h"
#include "game/KSProfiles.h"
#include "gui/KSGuiText.h"

using namespace ksbonus;

namespace {

constexpr TKSColorPair kTallyColors = KSColorPair(KitColor(255, 245, 230), KitColor(185, 175, 160));
constexpr float kCentreX = 400.0f;
constexpr float kCentreY = 300.0f;
// The catapult stops within this of the middle.
constexpr float kDriveSlack = 2.0f;
constexpr float kDriveStep = 2.0f;

// Centres horizontally only; top is the upper edge of the text, so a caller wanting vertical
// centring subtracts half the height itself.
void DrawCentred(int font, const std::string& text, float top, float alpha) {
  GuiDrawText(font, text, kCentreX - GuiTextWidth(font, text, 1.0f) / 2.0f, top, 1.0f, kTallyColors, alpha);
}

}  // namespace

TBonusStatistics::TBonusStatistics(TSprite* parent) : TFaderSprite(parent) {
  SetName(StatisticsName);
  SetImageName("sky.sky");
  SetAlpha(0);
  SetDrawMode(1);
  SetX(kCentreX);
  SetY(kCentreY);
  SetZ(0);
  ScaleX = ScaleY = 1.0f;
  Alive = true;
  const TKSGameBonus* scene = Scene();
  const TProfile* profile = Profile();
  StartPoints = ShownPoints = profile ? profile->Points : 0;
  StonesLeft = scene ? scene->StonesLeft() : 0;
  // With 100 profile points, a score of 30 and 2 stones, the total is 30 + 100 + 20 = 150. A
  // missing scene or profile counts as 0.
  TotalPoints = (scene ? scene->Score : 0) + StartPoints + TKSBall::PointsPerStone * StonesLeft;
  Phase = CountingPoints;
}

// The Alive check makes a second call harmless, so Dead runs once at most through here.
void TBonusStatistics::Release() {
  if (!Alive) return;
  Alive = false;
  Dead();
}

// In the example of 150, points climb from 100 to 130, the total less the 20 still held in stones.
// The two stones then add 10 each. Every change of phase takes a call of its own, and Finished is
// set one call after Done is reached.
void TBonusStatistics::Count() {
  switch (Phase) {
    case CountingPoints:
      if (ShownPoints < TotalPoints - TKSBall::PointsPerStone * StonesLeft) {
        ++ShownPoints;
      } else {
        Phase = CountingStones;
      }
      break;
    case CountingStones:
      if (StonesLeft >= 1) {
        --StonesLeft;
        ShownPoints += TKSBall::PointsPerStone;
      } else {
        Phase = Done;
      }
      break;
    default:
      Finished = true;
      break;
  }
}

// The axes move separately, 2 pixels a call. The slack stops a swing around the middle: from 399
// the catapult steps to 401, which is not above 402, so it rests there instead of stepping back.
void TBonusStatistics::DriveCatapult() {
  auto* catapult = FindSpriteAs<TKSCatapult>(::Engine->SpriteEngine.get(), CatapultName);
  if (!catapult) return;
  if (catapult->X < kCentreX) {
    catapult->SetX(catapult->X + kDriveStep);
  } else if (catapult->X > kCentreX + kDriveSlack) {
    catapult->SetX(catapult->X - kDriveStep);
  }
  if (catapult->Y < kCentreY) {
    catapult->SetY(catapult->Y + kDriveStep);
  } else if (catapult->Y > kCentreY + kDriveSlack) {
    catapult->SetY(catapult->Y - kDriveStep);
  }
}

void TBonusStatistics::DoMove(float delta) {
  TFaderSprite::DoMove(delta);
  // Finished is tested before Count, so the move that completes the tally still sounds. Skipping
  // silences the counter but does not stop the counting.
  if (!Finished && !Skipped) PlayGameSound("counter.wav");
  Count();
  DriveCatapult();
}

void TBonusStatistics::DoDraw() {
  TFaderSprite::DoDraw();
  if (!Scene()) return;
  const float alpha = static_cast<float>(Alpha) / 255.0f;
  const int big = ::Engine->BigFont;
  const int small = ::Engine->SmallFont;
  DrawCentred(big, Tr("GameplayStatistics Level Completed!"), 100.0f, alpha);
  if (Finished) {
    const std::string next = Tr("GameplayStatistics Next Challenge!");
    DrawCentred(small, next, 430.0f - GuiTextHeight(small, next, 1.0f) / 2.0f, alpha);
  }
  // Skipping shows the end values without touching the counters. These match what a full count
  // arrives at, and the points then include those earned by stones.
  const int points = Skipped ? TotalPoints - StartPoints : ShownPoints - StartPoints;
  const int stones = Skipped ? 0 : StonesLeft;
  const int total = Skipped ? TotalPoints : ShownPoints;
  DrawCentred(big, Tr("GameplayStatistics Points:") + " " + std::to_string(points), 170.0f, alpha);
  DrawCentred(big, Tr("GameplayStatistics Stones:") + " " + std::to_string(stones), 200.0f, alpha);
  DrawCentred(big, Tr("GameplayStatistics Total Points:") + " " + std::to_string(total), 230.0f, alpha);
}
