// The gameplay frame in the real game, in process: what a won or lost level books into
// the profile and where the game goes next, the tally's counting, the bonus level's
// item rain, the HUD's road bar, the release of a level left through its menu, and the
// logs that hang on joints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KSEngine.h"
#include "KSTestGame.h"
#include "game/KSBonusEffects.h"
#include "game/KSBox.h"
#include "game/KSGameplay.h"
#include "game/KSGameplayEffects.h"
#include "game/KSHud.h"
#include "game/KSLevelTypes.h"
#include "game/KSMyPlayer.h"
#include "game/KSProfiles.h"
#include "game/KSStatistics.h"
#include "gui/KSGuiText.h"
#include "particles/KSParticleLabelBomb.h"
#include "physics/KSPhysicsWorld.h"

namespace {

constexpr int kLevelLimit = 900;   // frames for a step to load and show its ready dialog
constexpr int kDialogLimit = 400;  // frames for a dialog to come up
constexpr int kButtonX = 400, kButtonY = 500;  // the win and lose dialogs' Continue

template <typename T>
T* Find(const TKSTestGame& game, const std::string& name) {
  return dynamic_cast<T*>(game.Engine().SpriteEngine->FindSprite(name));
}

bool Shown(const TKSTestGame& game, const std::string& name) {
  const TSprite* sprite = game.Engine().SpriteEngine->FindSprite(name);
  const auto* ex = dynamic_cast<const TSpriteEx*>(sprite);
  return ex != nullptr && ex->Visible && ex->Alpha == 255;
}

// A game started at a step (mount as the flag asks); true once its level stands under the
// ready dialog.
class TStepGame {
 public:
  explicit TStepGame(int step, std::optional<bool> onFoot = std::nullopt) : Game(Options(step, onFoot)) {}

  bool ReachLevel() {
    return Game.RunUntil(
        [&] {
          const TKSEngine& e = Game.Engine();
          return e.Command == 78 && e.CommandDone && Hero() != nullptr && !e.InTransition;
        },
        kLevelLimit);
  }
  // Go, then the step's hint if it has one: the level runs.
  void Unpause() {
    Game.Click(400, 400);
    Game.RunUntil([&] { return !Game.Engine().Paused || Shown(Game, "GuiHint1_GuiHint1Button"); }, kDialogLimit);
    if (Game.Engine().Paused) {
      Game.RunFrames(2);
      Game.Click(400, 400);
      Game.RunUntil([&] { return !Game.Engine().Paused; }, kDialogLimit);
    }
  }
  bool ClickWhenShown(const std::string& button) {
    if (!Game.RunUntil([&] { return Shown(Game, button) && !Game.Engine().InTransition; }, kDialogLimit)) return false;
    Game.Click(kButtonX, kButtonY);
    return true;
  }
  TKSMyPlayer* Hero() const { return Find<TKSMyPlayer>(Game, GameplayPlayerName); }
  TKSGameplay* Frame() const { return Find<TKSGameplay>(Game, GameplayFrameName); }
  TStatistics* Tally() const { return Find<TStatistics>(Game, GameplayStatisticsName); }
  TProfile& Profile() const { return *CurrentProfile(Game.Engine()); }

  TKSTestGame Game;

 private:
  static TKSRunOptions Options(int step, std::optional<bool> onFoot) {
    TKSRunOptions o = TKSTestGame::DefaultOptions();
    o.Step = step;
    o.StepOnFoot = onFoot;
    o.PaintEveryFrame = false;  // nothing here looks at pictures
    return o;
  }
};

struct TBookingCase {
  const char* Label;
  int Step;
  std::optional<bool> OnFoot;
  bool Won;
  int StartLifes;
  int Score, Energy, Lives, Stones;  // the hero's at the end of the level
  // What the profile gains, and the command that follows the dialog.
  int GainedPoints, GainedLifes, GainedStones, GainedProgress, GainedLevels;
  int Next;
};

}  // namespace

// Won: points = score (with the team's finish bonus of 30, or 50 on a bonus level, when
// mounted) + remaining energy + 100 when mounted; the lives and stones picked up; one
// step on; one completed level unless a bonus level. Lost: the lives picked up, one life
// less, the step again, or the game over screen after the last life.
// A scene's name list keeps whole blocks of 512 entries, and its walk visits each entry
// whose name finds a live sprite of the class asked for, a twice-listed name twice.
TEST(GameplayBoxNames, GrowInBlocksAndWalkTheLiveObjectsOfTheirNames) {
  TKSTestGame game;
  TSpriteEngine* sprites = game.Engine().SpriteEngine.get();
  auto make = [sprites](const char* name) {
    auto* sprite = new TSpriteEx(sprites);
    sprite->SetName(name);
    return sprite;
  };
  make("a");
  make("b")->Dead();
  TKSBoxNameList list;
  const std::pair<int, std::size_t> growth[] = {{1, 512}, {512, 512}, {513, 1024}};
  for (auto [count, capacity] : growth) {
    while (list.BoxNameCount < count) {
      const int before = list.BoxNameCount;
      EXPECT_EQ(list.AddBoxName(before % 3 == 0 ? "a" : before % 3 == 1 ? "b" : "missing"), before);
    }
    EXPECT_EQ(list.BoxNames.size(), capacity) << count;
  }
  int visits = 0;
  list.ForEachNamed<TSpriteEx>(sprites, [&visits](TSpriteEx& sprite) {
    EXPECT_EQ(sprite.Name, "a");
    ++visits;
  });
  EXPECT_EQ(visits, 171);  // entries 0, 3, ..., 510 of 513
  list.ForEachNamed<TKSGameplay>(sprites, [](TKSGameplay&) { ADD_FAILURE() << "no frame is named"; });
  list.ClearBoxNames();
  EXPECT_EQ(list.BoxNameCount, 0);
  EXPECT_TRUE(list.BoxNames.empty());
}

// The announcements' texts, in a platform level as on a catapult stage, stand centred on
// the screen's middle column at their own heights before they burst into letters.
TEST(GameplayAnnouncements, TextsStandCentredOnTheScreen) {
  TKSTestGame game;
  const int font = game.Engine().BigFont;
  ASSERT_GT(GuiTextWidth(font, "Well done", 1.0f), 0.0f) << "the big font is loaded";
  struct TCase {
    const char* Label;
    std::function<void()> Show;
    std::vector<std::pair<std::string, float>> Lines;  // text, centre height
  };
  const TKSColorPair colours = KSColorPair(KitWhite, KitWhite);
  const TCase cases[] = {
      {"level praise", [] { ShowPraise("Well done", "+50 points"); }, {{"Well done", 310.0f}, {"+50 points", 340.0f}}},
      {"stage cleared", [&] { ksbonus::AllItemsShow("All taken", "+100 points", colours); },
       {{"All taken", 310.0f}, {"+100 points", 340.0f}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    c.Show();
    for (const auto& [text, centreY] : c.Lines) {
      const TKSParticleLabelBomb* bomb = nullptr;
      const TSpriteEngine& sprites = *game.Engine().SpriteEngine;
      for (int i = 0; i < sprites.Count(); ++i) {
        const auto* candidate = dynamic_cast<const TKSParticleLabelBomb*>(sprites.Items(i));
        if (candidate && candidate->Text == text) bomb = candidate;
      }
      ASSERT_NE(bomb, nullptr) << text;
      EXPECT_NEAR(static_cast<float>(bomb->TextX) + GuiTextWidth(font, text, 1.0f) / 2.0f, 400.0f, 1.0f) << text;
      EXPECT_NEAR(static_cast<float>(bomb->TextY) + GuiTextHeight(font, text, 1.0f) / 2.0f, centreY, 1.0f) << text;
    }
  }
}

TEST(GameplayBooking, WhatALevelGivesTheProfileAndWhereTheGameGoesNext) {
  const TBookingCase cases[] = {
      {"won on foot", 1, std::nullopt, true, 4, 120, 35, 1, 2, 155, 1, 2, 1, 1, 77},
      {"won mounted", 8, std::nullopt, true, 4, 120, 35, 0, 0, 120 + 30 + 35 + 100, 0, 0, 1, 1, 77},
      {"won on foot on a mounted step", 8, true, true, 4, 120, 35, 0, 0, 155, 0, 0, 1, 1, 77},
      {"a bonus level", 7, std::nullopt, true, 4, 120, 35, 0, 3, 120 + 50 + 35 + 100, 0, 3, 1, 0, 77},
      {"the journey's last step", 98, std::nullopt, true, 4, 10, 100, 0, 0, 10 + 30 + 100 + 100, 0, 0, 1, 1, 83},
      {"lost", 1, std::nullopt, false, 4, 120, 0, 1, 2, 0, 0, 0, 0, 0, 78},
      {"the last life lost", 1, std::nullopt, false, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 81},
  };
  for (const TBookingCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TStepGame step(c.Step, c.OnFoot);
    ASSERT_TRUE(step.ReachLevel());
    step.Unpause();
    TProfile& profile = step.Profile();
    profile.Lifes = c.StartLifes;
    const TProfile before = profile;
    TKSMyPlayer& hero = *step.Hero();
    hero.Score = c.Score;
    hero.Energy = c.Energy;
    hero.LivesCollected = c.Lives;
    hero.StonesCollected = c.Stones;
    if (c.Won) {
      hero.Win();
      // The first Continue shows the tally's final numbers, the second books the level.
      ASSERT_TRUE(step.ClickWhenShown("GuiWin_WinContinue"));
      step.Game.RunFrames(5);
      ASSERT_TRUE(step.ClickWhenShown("GuiWin_WinContinue"));
    } else {
      hero.Lose();
      ASSERT_TRUE(step.ClickWhenShown("GuiLose_LoseContinue"));
    }
    ASSERT_TRUE(step.Game.RunUntil([&] { return step.Game.Engine().Command == c.Next; }, kDialogLimit))
        << "command " << int(step.Game.Engine().Command);
    const TProfile& after = step.Profile();
    EXPECT_EQ(after.Points - before.Points, c.GainedPoints);
    EXPECT_EQ(after.Lifes - before.Lifes, c.GainedLifes);
    EXPECT_EQ(after.BonusAddons - before.BonusAddons, c.GainedStones);
    EXPECT_EQ(after.Progress - before.Progress, c.GainedProgress);
    EXPECT_EQ(after.Level - before.Level, c.GainedLevels);
    if (c.Next == 81) {
      EXPECT_FALSE(after.Continue);
    }
  }
}

TEST(GameplayTally, CountsOnePerTickAndSkipsToTheEndOnAClick) {
  TStepGame step(1);
  ASSERT_TRUE(step.ReachLevel());
  step.Unpause();
  TKSMyPlayer& hero = *step.Hero();
  hero.Score = 120;
  hero.Energy = 35;
  hero.StonesCollected = 2;
  hero.Win();
  TStatistics* tally = step.Tally();
  ASSERT_NE(tally, nullptr);
  EXPECT_EQ(tally->TotalPointsLine(), 0);
  // Points, then stones, then energy, one per tick each.
  step.Game.RunFrames(60);
  const int early = tally->PointsLine();
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 120);
  step.Game.RunFrames(10);
  EXPECT_EQ(tally->PointsLine(), early + 10);
  EXPECT_EQ(tally->EnergyLine(), 0);
  ASSERT_TRUE(step.Game.RunUntil([&] { return tally->Finished; }, 300));
  EXPECT_EQ(tally->PointsLine(), 120);
  EXPECT_EQ(tally->StonesLine(), 2);
  EXPECT_EQ(tally->EnergyLine(), 35);
  EXPECT_EQ(tally->TotalPointsLine(), 155);
  EXPECT_FALSE(tally->SkipCounting);
}

// A click on Continue while it counts shows the final numbers at once and finishes it.
TEST(GameplayTally, AClickWhileItCountsShowsTheEnd) {
  TStepGame skipped(1);
  ASSERT_TRUE(skipped.ReachLevel());
  skipped.Unpause();
  skipped.Hero()->Score = 120;
  skipped.Hero()->Energy = 35;
  skipped.Hero()->Win();
  ASSERT_TRUE(skipped.ClickWhenShown("GuiWin_WinContinue"));
  skipped.Game.RunFrames(3);
  TStatistics* fast = skipped.Tally();
  ASSERT_NE(fast, nullptr);
  EXPECT_TRUE(fast->SkipCounting);
  EXPECT_TRUE(fast->Finished);
  EXPECT_EQ(fast->TotalPointsLine(), 155);
  EXPECT_EQ(skipped.Profile().Progress, 1) << "the first click must not book the level";
}

TEST(GameplayRain, FortyOneItemsMadeOnceAndDroppedEachOnlyOnce) {
  TStepGame step(7);  // a bonus level
  ASSERT_TRUE(step.ReachLevel());
  TKSGameplay* frame = step.Frame();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->RainMode);
  const auto items = [&] {
    std::set<std::string> names;
    for (int i = 0; i < step.Game.Engine().SpriteEngine->Count(); ++i) {
      const std::string& name = step.Game.Engine().SpriteEngine->Items(i)->Name;
      if (name.rfind(RainItemPrefix, 0) == 0) names.insert(name);
    }
    return names;
  };
  ASSERT_EQ(items().size(), static_cast<std::size_t>(RainItemCount));
  // Switching the rain on again makes no second set.
  frame->SetRainMode(true);
  EXPECT_EQ(items().size(), static_cast<std::size_t>(RainItemCount));
  const int kinds[][2] = {{0, CollideKind::Coin20}, {5, CollideKind::Energy20}, {10, CollideKind::Stone},
                          {15, CollideKind::FallingStone}, {30, CollideKind::Coin10}, {40, CollideKind::Coin10}};
  for (const auto& [n, kind] : kinds) {
    const TBox* item = Find<TBox>(step.Game, RainItemPrefix + std::to_string(n));
    ASSERT_NE(item, nullptr) << n;
    EXPECT_EQ(item->CollideType, kind) << n;
    EXPECT_FALSE(item->FollowBody) << n;
  }
  step.Unpause();
  std::set<int> dropped;
  for (int tick = 0; tick < 1500 && step.Frame() && !step.Tally(); ++tick) {
    step.Game.RunFrames(1);
    for (int n = 0; n < RainItemCount; ++n) {
      const TBox* item = Find<TBox>(step.Game, RainItemPrefix + std::to_string(n));
      if (item == nullptr) {
        dropped.insert(n);  // picked up by the hero or gone
        continue;
      }
      if (item->FollowBody) dropped.insert(n);
      if (dropped.count(n) != 0 && item->Active) {
        EXPECT_TRUE(item->FollowBody) << "item " << n << " was lifted again at tick " << tick;
      }
    }
  }
  EXPECT_GT(dropped.size(), 5u) << "the rain hardly fell";
}

TEST(GameplayHud, TheRoadBarShowsTheWayToTheFinish) {
  TStepGame step(1);
  ASSERT_TRUE(step.ReachLevel());
  const TKSGameplay& frame = *step.Frame();
  ASSERT_GT(frame.RoadLength, 0);
  THud* hud = Find<THud>(step.Game, GameplayHudName);
  ASSERT_NE(hud, nullptr);
  TKSMyPlayer& hero = *step.Hero();
  const float sx = static_cast<float>(frame.StartPoint.X), sy = static_cast<float>(frame.StartPoint.Y);
  const float ex = static_cast<float>(frame.EndPoint.X), ey = static_cast<float>(frame.EndPoint.Y);
  const struct {
    const char* Where;
    float T;  // along the way from the start marker to the finish
    float Scale;
  } places[] = {{"start", 0.0f, 0.0f}, {"middle", 0.5f, 0.5f}, {"end", 1.0f, 1.0f}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.Where);
    hero.WorldX = sx + (ex - sx) * p.T;
    hero.WorldY = sy + (ey - sy) * p.T;
    // The level's distance is from the start marker to the finish; a tolerance of a few
    // pixels of that distance for the hero's own rounding.
    EXPECT_NEAR(hud->RoadScale(), p.Scale, 0.02f);
  }
  // The bar on screen follows: its height grows upwards from the HUD's bottom line.
  step.Game.RunFrames(1);
  const auto* bar = dynamic_cast<const TSpriteEx*>(step.Game.Engine().SpriteEngine->FindSprite("GameplayHud_HudRoad"));
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR(bar->Y + static_cast<float>(bar->Height) * bar->ScaleY, THud::BarBottom, 1.0f);
}

TEST(GameplayRelease, ALevelLeftThroughItsMenuReleasesEverythingItMade) {
  TStepGame step(5);  // level objects, an enemy, the horse
  // The map before the level: what the game had without it.
  ASSERT_TRUE(step.Game.RunUntil(
      [&] { return step.Game.Engine().Command == 77 && step.Game.Engine().CommandDone; }, kLevelLimit));
  step.Game.RunFrames(5);
  ASSERT_TRUE(step.ReachLevel());
  step.Unpause();
  step.Game.RunFrames(30);
  ASSERT_GT(step.Game.Engine().World->Bodies()->Count(), 0);
  const int inLevel = step.Game.Engine().SpriteEngine->Count();
  // Menu, back to the main menu, yes.
  const auto clickOn = [&](const std::string& button) {
    ASSERT_TRUE(step.Game.RunUntil([&] { return Shown(step.Game, button); }, kDialogLimit)) << button;
    step.Game.RunFrames(2);
    const TSprite* sprite = step.Game.Engine().SpriteEngine->FindSprite(button);
    step.Game.Click(static_cast<int>(sprite->X), static_cast<int>(sprite->Y));
  };
  clickOn("GuiGameplay_GameplayButtonMenu");
  clickOn("GuiGameplayMenu_GameplayMenuBackToMenu");
  clickOn("GuiBackToMainMenu_BackToMainMenuYES");
  ASSERT_TRUE(step.Game.RunUntil([&] { return step.Frame() == nullptr; }, kLevelLimit)) << "the level stayed";
  step.Game.RunFrames(2);
  const TSpriteEngine& sprites = *step.Game.Engine().SpriteEngine;
  for (int i = 0; i < sprites.Count(); ++i) {
    const std::string& name = sprites.Items(i)->Name;
    EXPECT_NE(name.rfind("Gameplay", 0), 0u) << name << " outlived the level";
    EXPECT_NE(name.rfind("addbox", 0), 0u) << name << " outlived the level";
    EXPECT_EQ(dynamic_cast<const TBox*>(sprites.Items(i)), nullptr) << name << " outlived the level";
  }
  EXPECT_LT(sprites.Count(), inLevel);
  EXPECT_EQ(step.Game.Engine().World->Bodies()->Count(), 0);
  EXPECT_EQ(step.Game.Engine().World->Joints()->Count(), 0);
}

// The jungle's logs hang from their pins and swing: started aside, each one passes under
// its pivot within its first swing and never leaves it by more than its reach. A pin that
// touches its log wedges the log aside, where it stays.
TEST(GameplayLogs, HangFromTheirPinsAndSwingUnderThem) {
  constexpr int kSwingFrames = 150;  // a free swing passes the lowest point after about 50
  constexpr float kUnder = 8.0f;     // pixels beside the pivot that count as under it
  for (const int step : {15, 17, 38}) {
    SCOPED_TRACE("step " + std::to_string(step));
    TStepGame s(step);
    ASSERT_TRUE(s.ReachLevel());
    s.Unpause();
    ASSERT_FALSE(s.Game.Engine().Paused);
    const std::vector<IPhysicsJoint>& joints = s.Game.Engine().World->Joints()->Items();
    ASSERT_FALSE(joints.empty()) << "the step has no logs on joints";
    struct TLog {
      IPhysicsBody Body;
      TVector2 Pivot;
      float Reach;
      bool PassedUnder = false;
      float Farthest = 0.0f;
    };
    std::vector<TLog> logs;
    for (const IPhysicsJoint& joint : joints) {
      const IPhysicsBody log = joint->Body1()->InvMass() == 0.0f ? joint->Body2() : joint->Body1();
      const TVector2 off = log->Position() - joint->Anchor();
      logs.push_back(TLog{log, joint->Anchor(), std::sqrt(Dot(off, off))});
    }
    for (int frame = 0; frame < kSwingFrames; ++frame) {
      s.Game.RunFrames(1);
      for (TLog& log : logs) {
        const TVector2 off = log.Body->Position() - log.Pivot;
        log.Farthest = std::max(log.Farthest, std::sqrt(Dot(off, off)));
        if (std::abs(off.x) < kUnder && off.y > 0.0f) log.PassedUnder = true;
      }
    }
    for (const TLog& log : logs) {
      SCOPED_TRACE("pivot " + std::to_string(log.Pivot.x) + ", " + std::to_string(log.Pivot.y));
      EXPECT_TRUE(log.PassedUnder) << "the log stands at " << log.Body->Position().x << ", "
                                   << log.Body->Position().y << " turned " << log.Body->Rotation();
      EXPECT_LT(log.Farthest, log.Reach + 2.0f) << "the log left its pin";
    }
  }
}
