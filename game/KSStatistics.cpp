/*
 * Takes start and target numbers from the current profile and the hero once, on construction, then
 * raises the shown numbers tick by tick while Won is set. Points, stones and energy are counted in
 * that order, and Finished ends the run. Drawing goes through the line methods, so SkipCounting
 * changes what is displayed without moving the counters. The profile is only read here, not
 * updated.
 */
#include "game/KSStatistics.h"

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSJourney.h"
#include "game/KSMyPlayer.h"
#include "game/KSProfiles.h"
#include "gui/KSBasicGUI.h"
#include "kit/KitFonts.h"

namespace {

constexpr float kLabelsLeft = 100.0f;
constexpr float kTotalsRight = 700.0f;

struct TLine {
  const char* Label;
  float Y;
  bool RightAligned;
};

}  // namespace

TStatistics::TStatistics(TSprite* parent) : TFaderSprite(parent) {
  Alive = true;
  SkipCounting = false;
  Finished = false;
  Phase = PhasePoints;
  const TProfile* profile = CurrentProfile(*::Engine);
  StartPoints = PointsShown = profile ? profile->Points : 0;
  StartStones = StonesShown = profile ? profile->BonusAddons : 0;
  EnergyShown = 0;
  const TKSMyPlayer* player = FindPlayer();
  // The target is a snapshot: 120 profile points and a Score of 35 give 155, and later changes to
  // Score are not picked up. Without a hero it equals the start, so that phase is passed over.
  TargetPoints = StartPoints + (player ? player->Score : 0);
  TargetStones = StartStones + (player ? player->StonesCollected : 0);
  EnergyBonus = player ? player->Energy : 0;
  BonusLevel = profile && LevelKind(profile->Progress) == StepBonus;
}

void TStatistics::DoMove(float delta) {
  TFaderSprite::DoMove(delta);
  if (!Won || Finished || SkipCounting) return;
  PlayGameSound("counter.wav");
  // A phase whose number is reached hands over at once, so no tick counts nothing.
  if (Phase == PhasePoints && PointsShown >= TargetPoints) Phase = PhaseStones;
  // These tests run in phase order, so one tick can pass several finished phases. With no points
  // or stones gained and an energy bonus of 3, the first tick already shows energy 1.
  if (Phase == PhaseStones && StonesShown >= TargetStones) Phase = PhaseEnergy;
  if (Phase == PhaseEnergy && EnergyShown >= EnergyBonus) Phase = PhaseDone;
  switch (Phase) {
    case PhasePoints:
      ++PointsShown;
      break;
    case PhaseStones:
      ++StonesShown;
      break;
    case PhaseEnergy:
      ++EnergyShown;
      break;
    default:
      Finished = true;
      break;
  }
}

// Shows the level's gain alone: 155 reached from a start of 120 reads 35.
int TStatistics::PointsLine() const { return (SkipCounting ? TargetPoints : PointsShown) - StartPoints; }
int TStatistics::StonesLine() const { return (SkipCounting ? TargetStones : StonesShown) - StartStones; }
int TStatistics::EnergyLine() const { return SkipCounting ? EnergyBonus : EnergyShown; }
// Energy counts as points here: a start of 120, a Score of 35 and an energy bonus of 50 end at
// 205.
int TStatistics::TotalPointsLine() const {
  return SkipCounting ? TargetPoints + EnergyBonus : PointsShown + EnergyShown;
}
int TStatistics::TotalStonesLine() const { return SkipCounting ? TargetStones : StonesShown; }

void TStatistics::DoDraw() {
  TFaderSprite::DoDraw();
  if (!FindPlayer() || !::Engine->Fonts) return;
  TKitFont* big = ::Engine->Fonts->Font(::Engine->BigFont);
  TKitFont* small = ::Engine->Fonts->Font(::Engine->SmallFont);
  if (!big || !small) return;
  big->Scale = 1.0f;
  small->Scale = 1.0f;
  const float opacity = static_cast<float>(Alpha) / 255.0f;
  const TKSColorPair colors = ::Engine->GUI ? ::Engine->GUI->NormalColor : TKSGuiStyle{}.NormalColor;
  auto centred = [&](TKitFont& font, const std::string& text, float y) {
    font.Draw(text, 400.0f - font.TextWidth(text) / 2.0f, y, colors.First, colors.Second, opacity);
  };
  if (!Won) {
    centred(*small, Tr("GameplayStatistics Don't Worry And Try Again!"), 430.0f);
    return;
  }
  centred(*big,
          Tr(BonusLevel ? "GameplayStatistics Bonus Completed!" : "GameplayStatistics Level Completed!"), 100.0f);
  if (Finished) centred(*small, Tr("GameplayStatistics Next Challenge!"), 430.0f);
  const TLine lines[] = {{"GameplayStatistics Points:", 200.0f, false},
                         {"GameplayStatistics BonusAddons:", 230.0f, false},
                         {"GameplayStatistics BonusForEnergy:", 260.0f, false},
                         {"GameplayStatistics Total Points:", 200.0f, true},
                         {"GameplayStatistics Total BonusAddons:", 230.0f, true}};
  // Paired with the lines above by index, so both arrays must keep the same order and length.
  const int numbers[] = {PointsLine(), StonesLine(), EnergyLine(), TotalPointsLine(), TotalStonesLine()};
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    const std::string text = Tr(lines[i].Label) + " " + std::to_string(numbers[i]);
    // Right-aligned text is measured anew on each draw, so it still ends at 700 when the number
    // gains a digit.
    const float x = lines[i].RightAligned ? kTotalsRight - big->TextWidth(text) : kLabelsLeft;
    big->Draw(text, x, lines[i].Y, colors.First, colors.Second, opacity);
  }
}
