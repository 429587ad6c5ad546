#include "KSCatapultRun.h"

#include "KSGameScreen.h"
#include "KSTestGame.h"
#include "game/KSBall.h"
#include "game/KSBonusStatistics.h"
#include "game/KSBonusNames.h"
#include "game/KSCatapultPilot.h"

#include "game/KSGameBonus.h"
#include "game/KSPilotInput.h"
#include "game/KSProfiles.h"

namespace {

constexpr const char* kReadyButton = "GuiGameplayReady_GameplayReadyButton";
constexpr const char* kWinButton = "GuiWin_WinContinue";
constexpr const char* kGameplayMenu = "GuiGameplayMenu";
constexpr int kLastHint = 8;

// The middle of a button, where a person presses it; false when it is not up yet.
bool ButtonCentre(const TKSEngine& engine, const char* name, int& x, int& y) {
  const auto* button = FindSpriteAs<TSpriteEx>(engine.SpriteEngine.get(), name);
  if (!button || !button->Visible || engine.InTransition) return false;
  const TSpriteRect& r = button->MouseRect;
  if (r.Right <= r.Left || r.Bottom <= r.Top) return false;
  x = (r.Left + r.Right) / 2;
  y = (r.Top + r.Bottom) / 2;
  return true;
}

// The OK of the ready dialog or of a hint over the stage, when one is up.
bool DialogButton(const TKSEngine& engine, int& x, int& y) {
  if (ButtonCentre(engine, kReadyButton, x, y)) return true;
  for (int hint = 1; hint <= kLastHint; ++hint) {
    const std::string screen = "GuiHint" + std::to_string(hint);
    if (ButtonCentre(engine, (screen + "_" + screen + "Button").c_str(), x, y)) return true;
  }
  return false;
}

}  // namespace

TKSCatapultRunResult PlayCatapultStep(int step, int stones, std::int64_t frameLimit, const std::string& saveDir) {
  TKSRunOptions options = TKSTestGame::DefaultOptions();
  // As the executable runs headless: only frames kept as screenshots are painted.
  options.PaintEveryFrame = false;
  options.Step = step;
  TKSTestGame game(options, saveDir);
  TKSEngine& engine = game.Engine();
  if (TProfile* profile = CurrentProfile(engine)) profile->BonusAddons = stones;
  TKSPilotInput input;
  TKSCatapultPilot pilot(engine);
  TKSCatapultRunResult result;
  bool wasReady = true;
  bool pressedWin = false;
  while (engine.FrameCount < frameLimit && !game.Closed()) {
    const std::int64_t frame = engine.FrameCount + 1;
    input.BeginFrame(frame);
    const TKSGameBonus* scene = ksbonus::Scene();
    const auto* ball = FindSpriteAs<TKSBall>(engine.SpriteEngine.get(), ksbonus::BallName);
    int x = 0;
    int y = 0;
    if (ButtonCentre(engine, kWinButton, x, y)) {
      result.Won = true;
      // A person reads the tally to its end before going on.
      const auto* tally = FindSpriteAs<TBonusStatistics>(engine.SpriteEngine.get(), ksbonus::StatisticsName);
      if ((!tally || tally->Finished || pressedWin) && input.Click(x, y)) {
        if (!pressedWin) result.WinFrame = frame;
        pressedWin = true;
      }
    } else if (DialogButton(engine, x, y)) {
      input.Click(x, y);
    } else if (scene && ball && !engine.Paused && !FindSpriteAs<TSprite>(engine.SpriteEngine.get(), kGameplayMenu)) {
      if (result.StageFrame < 0) result.StageFrame = frame;
      if (ball->StageOver && result.OverFrame < 0) result.OverFrame = frame;
      if (wasReady && !ball->Ready && !ball->StageOver) {
        ++result.Throws;
        if (result.FireFrame < 0) result.FireFrame = frame - 1;
      }
      wasReady = ball->Ready;
      result.Score = scene->Score;
      result.StonesLeft = scene->StonesLeft();
      pilot.Tick(input);
    }
    for (TKSScriptEvent& e : input.Take(frame)) {
      game.Form().Inject(e);
      result.Events.push_back(std::move(e));
    }
    game.RunFrames(1);
    // Booked: the journey has moved on to the next step.
    const TProfile* profile = CurrentProfile(engine);
    if (pressedWin && profile && profile->Progress == step + 1) {
      result.Booked = true;
      break;
    }
  }
  // Events of later frames (a release) would still be given by the script.
  for (TKSScriptEvent& e : input.Take(INT64_MAX)) result.Events.push_back(std::move(e));
  result.EndFrame = engine.FrameCount;
  return result;
}

std::vector<std::string> ScriptLines(const std::vector<TKSScriptEvent>& events) {
  std::vector<std::string> lines;
  lines.reserve(events.size());
  for (const TKSScriptEvent& e : events) lines.push_back(FormatScriptEvent(e));
  return lines;
}
