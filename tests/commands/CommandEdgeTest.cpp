// The sequencer's own rules and the commands whose ticks reach far: the tick cap,
// replacement, level kinds, the first-profile command and the trophy visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "SceneTestGame.h"
#include "game/KSGameplay.h"
#include "game/KSJourney.h"
#include "game/KSProfiles.h"
#include "game/KSGuiScreens.h"
#include "gui/KSEdit.h"
#include "particles/KSParticleLabel.h"
#include "particles/KSParticlePathdust.h"

namespace {

// Command 66 reports itself done while 2 does not, so the pair covers both states of CommandDone.
// The 250 frames run well past the cap: a counter that kept going would read far more than 200.
TEST(CommandsSequencer, TickCounterStopsAt200WhetherTheCommandIsDoneOrNot) {
  for (int command : {66, 2}) {
    TSceneGame game;
    game.Start(command);
    game.RunFrames(250);
    EXPECT_EQ(game.Engine().CommandTick, 200) << command;
    EXPECT_EQ(game.Engine().CommandDone, command == 66) << command;
  }
}

TEST(CommandsSequencer, StartingACommandReplacesTheRunningOneAtOnce) {
  TSceneGame game;
  game.AddProfile("Ada");
  game.Start(77);
  game.RunFrames(1);
  game.Start(66);
  // Ten frames reach beyond tick 4, so if 77 were still being ticked alongside 66, its curtain
  // sound would have been asked for by now.
  game.RunFrames(10);
  EXPECT_FALSE(game.AskedFor("curtain_open.wav"));  // 77 would open the curtains at tick 4
  EXPECT_TRUE(game.Engine().CommandDone);
}

// 70 hands over to 71 within two frames. The counter then reads 0, because 71 has not had a tick
// of its own yet; the next frame is its tick 1, and GuiMenu exists by the end of it.
TEST(CommandsSequencer, ACommandStartingAnotherRestartsTheCounter) {
  TSceneGame game;
  game.LoadScreenPictures();
  game.AddProfile("Ada");
  game.Start(70);
  game.RunFrames(2);
  EXPECT_EQ(game.Engine().Command, 71);
  EXPECT_EQ(game.Engine().CommandTick, 0);
  game.RunFrames(1);
  EXPECT_EQ(game.Engine().CommandTick, 1);
  EXPECT_NE(game.Sprite("GuiMenu"), nullptr);
}

TEST(CommandsSequencer, LevelKinds) {
  struct Case {
    int Step;
    int Kind;
  };
  // The rows crowd around the middle because the pattern shifts there: 7 and 56 are bonus steps,
  // but 49 is a catapult step and 48 takes the bonus instead. Steps 0 and 99 lie outside the
  // journey of 1 to 98 and give kind 0.
  const Case cases[] = {{1, 0},  {2, 1},  {7, 2},  {43, 0}, {44, 1}, {45, 0}, {46, 1}, {47, 0},
                        {48, 2}, {49, 1}, {50, 0}, {56, 2}, {97, 1}, {98, 0}, {99, 0}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(LevelKind(c.Step), c.Kind) << c.Step;
  int bonus = 0;
  int catapult = 0;
  for (int step = 1; step <= 98; ++step) {
    bonus += LevelKind(step) == 2 ? 1 : 0;
    catapult += LevelKind(step) == 1 ? 1 : 0;
  }
  // 13 bonus and 42 catapult steps leave 43 of the 98 steps with kind 0.
  EXPECT_EQ(bonus, 13);
  EXPECT_EQ(catapult, 42);
}

TEST(CommandsSequencer, CountLevelsLeavesOutBonusLevels) {
  EXPECT_EQ(CountLevels(0), 0);  // no step taken
  // Step 7 is a bonus level, so progress 6 and 7 both count 6 levels. Seven bonus steps up to 49
  // give 49 - 7 = 42, and all thirteen give 98 - 13 = 85.
  const std::pair<int, int> cases[] = {{1, 1}, {6, 6}, {7, 6}, {8, 7}, {49, 42}, {98, 85}};
  for (auto [progress, levels] : cases) EXPECT_EQ(CountLevels(progress), levels) << progress;
}

// Where a level's end leads: the end scene after each half of the journey (Progress has
// already moved past the step), game over only once no life is left.
TEST(CommandsSequencer, WhereAWonOrLostLevelLeads) {
  // Progress 50 means step 49 was just won, and 99 means step 98 was; their neighbours 49, 51 and
  // 98 go back to the map.
  const std::pair<int, int> won[] = {{0, CmdProgressMap},  {2, CmdProgressMap},  {49, CmdProgressMap},
                                     {50, CmdGameEnd},     {51, CmdProgressMap}, {98, CmdProgressMap},
                                     {99, CmdGameEnd}};
  for (auto [progress, next] : won) EXPECT_EQ(CommandAfterWin(progress), next) << progress;
  // Zero lives still restarts the level; the game is over only when the count drops below zero.
  const std::pair<int, int> lost[] = {{-1, CmdGameOver}, {0, CmdStartLevel}, {3, CmdStartLevel}};
  for (auto [lifes, next] : lost) EXPECT_EQ(CommandAfterLoss(lifes), next) << lifes;
}

// Three emitters round the middle of the screen: the dust, then two of points above it.
void ExpectMagicDust(TSceneGame& game) {
  const TSpriteEngine& sprites = *game.Engine().SpriteEngine;
  std::vector<const TKSParticlePathdust*> dust;
  for (int i = 0; i < sprites.Count(); ++i) {
    // Dead sprites can still be in the engine's list, so they are left out. The checks below index
    // by list order, which makes the order in which the emitters stand there part of what is
    // tested.
    if (auto* d = dynamic_cast<const TKSParticlePathdust*>(sprites.Items(i)); d && !d->IsDead()) dust.push_back(d);
  }
  // A failed ASSERT returns from this helper only, which protects the indexing below; the calling
  // test carries on.
  ASSERT_EQ(dust.size(), 3u);
  EXPECT_EQ(dust[0]->DustImage, "dust.particle");
  EXPECT_EQ(dust[0]->BlendingEffect, 1);
  EXPECT_EQ(dust[0]->Z, 205);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(dust[i]->DustImage, "points.particle");
    EXPECT_EQ(dust[i]->BlendingEffect, 5);
    EXPECT_EQ(dust[i]->Z, 206);
  }
  for (const TKSParticlePathdust* d : dust) {
    EXPECT_EQ(d->PointCount, 11);  // a closed circle of ten points
    ASSERT_FALSE(d->Path.empty());
    EXPECT_EQ(d->Path.front().X, 400.0f);
    EXPECT_EQ(d->Path.front().Y, 505.0f);
    EXPECT_EQ(d->PathSpeed, 0.15f);
  }
}

// The first-profile screen's Done button.
class FirstProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LoadScreenPictures();
    // Closed curtains and ambient 1 are the starting state that a successful command 13 has to
    // undo: the test of a good name expects the curtains to open and the ambient to return to 0.
    game.Engine().GameScreen->CreateClosedCurtains();
    game.Engine().GameScreen->SetAmbient(1, 202);
    Screens(game.Engine()).ShowGuiStartProfileEdit();
  }
  void Enter(const std::string& name) {
    auto* edit = game.Find<TKSEdit>("GuiStartProfileEdit_StartProfileEditEdit");
    ASSERT_NE(edit, nullptr);
    edit->SetText(name);
    // Cleared right before the command starts, so that later sound checks see only what came after
    // the button press.
    game.ClearSounds();
    game.Start(13);
  }
  TSceneGame game;
};

TEST_F(FirstProfile, ANameMakesTheProfileShowsLoadingAndOpensOnTheMenu) {
  Enter("Rowan");
  game.RunFrames(1);
  ASSERT_EQ(GameProfiles(game.Engine())->ProfilesCount, 1);
  EXPECT_EQ(CurrentProfile(game.Engine())->Name, "Rowan");
  EXPECT_TRUE(game.AskedFor("gui_button.wav"));
  ASSERT_EQ(game.CountClass("TKSParticleLabel"), 1);
  // Counted from the start of command 13: 1 + 28 frames are still silent, and frame 30 brings the
  // magic sound and the dust.
  game.RunFrames(28);
  EXPECT_FALSE(game.AskedFor("magic.ogg"));
  game.RunFrames(1);
  EXPECT_TRUE(game.AskedFor("magic.ogg"));
  ExpectMagicDust(game);
  // 30 + 119 = 149 frames leave command 13 running; frame 150 hands over to 71. That matches the
  // loading label's Hold of 150.
  game.RunFrames(119);
  EXPECT_EQ(game.Engine().Command, 13);
  EXPECT_FALSE(game.AskedFor("curtain_open.wav"));
  game.RunFrames(1);
  EXPECT_EQ(game.Engine().Command, 71);
  EXPECT_TRUE(game.AskedFor("curtain_open.wav"));
  EXPECT_EQ(game.Find<TKSFadeScreen>("GameFader")->AmbientKind, 0);
  game.RunFrames(5);
  EXPECT_NE(game.Sprite("GameMenu"), nullptr);
}

TEST_F(FirstProfile, AnEmptyOrTakenNameKeepsTheDialogForAnotherTry) {
  game.AddProfile("Ada");
  // "ADA" differs from the existing "Ada" only in case, so it counts as taken. Both names run in
  // the same game: the second round finds its edit field only because the first refusal left the
  // dialog open.
  for (const std::string name : {"", "ADA"}) {
    const int before = GameProfiles(game.Engine())->ProfilesCount;
    Enter(name);
    // 160 frames go past frame 150, where an accepted name would have moved on to command 71.
    game.RunFrames(160);
    EXPECT_EQ(GameProfiles(game.Engine())->ProfilesCount, before) << name;
    EXPECT_TRUE(game.Engine().CommandDone) << name;
    EXPECT_EQ(game.Engine().Command, 13) << name;
    EXPECT_EQ(game.CountClass("TKSParticleLabel"), 0) << name;
    EXPECT_FALSE(game.AskedFor("magic.ogg")) << name;
    EXPECT_NE(game.Sprite("GuiStartProfileEdit"), nullptr) << name;
    EXPECT_EQ(game.Sprite("GameMenu"), nullptr) << name;
  }
}

TEST(CommandsSequencer, LoadingLabelOfTheFirstProfile) {
  TSceneGame game;
  Screens(game.Engine()).ShowGuiStartProfileEdit();
  game.Find<TKSEdit>("GuiStartProfileEdit_StartProfileEditEdit")->SetText("Rowan");
  game.Start(13);
  game.RunFrames(1);
  const TSpriteEngine& sprites = *game.Engine().SpriteEngine;
  const TKSParticleLabel* label = nullptr;
  for (int i = 0; i < sprites.Count(); ++i) {
    if (auto* l = dynamic_cast<const TKSParticleLabel*>(sprites.Items(i))) label = l;
  }
  ASSERT_NE(label, nullptr);
  // Compared through Tr, so the check follows the active language instead of the English text.
  EXPECT_EQ(label->Text, Tr("Loading..."));
  EXPECT_EQ(label->Hold, 150);
  EXPECT_EQ(label->Z, 205);
  EXPECT_EQ(label->FontIndex, game.Engine().BigFont);
  EXPECT_LT(label->X, 400.0f);  // centred on x 400
  EXPECT_GT(label->X, 300.0f);
}

TEST(CommandsSequencer, OneTrophyPerVisitOfTheMap) {
  TSceneGame game;
  game.LoadScreenPictures();
  TProfile& p = game.AddProfile("Ada");
  p.Points = 60000;  // every trophy is due
  game.Start(77);
  game.RunFrames(40);
  EXPECT_EQ(game.Engine().TrophyIndex, 1);
  EXPECT_EQ(game.Count("GuiTrophy"), 1);
  // Counting the requests, not just looking for one, catches a notice that is raised again during
  // the 40 frames.
  EXPECT_EQ(std::count(game.Sounds().begin(), game.Sounds().end(), "magic.ogg"), 1);
  // The notice's OK records it; the next visit brings the next one.
  game.Start(74);
  game.RunFrames(40);
  EXPECT_TRUE(p.Trophy[1]);
  EXPECT_FALSE(p.Trophy[2]);
  game.Start(77);
  // Trophy 1 is now recorded, so the same points lead to trophy 2 on this visit.
  game.RunFrames(3);
  EXPECT_EQ(game.Engine().TrophyIndex, 2);
}

}  // namespace

namespace {

TEST(CommandsSequencer, BackToTheMenuWithoutALevelSceneStillReachesTheMenu) {
  TSceneGame game;
  game.LoadScreenPictures();
  game.AddProfile("Ada");
  game.Start(49);
  game.RunFrames(3);
  // Neither "GamePlay" nor "GameBonus" exists to fade out and start 65 itself.
  EXPECT_EQ(game.Engine().Command, 65);
  // 49 has already passed control to 65; these frames give 65 the time to build the menu.
  game.RunFrames(10);
  EXPECT_NE(game.Sprite("GameMenu"), nullptr);
}

}  // namespace
