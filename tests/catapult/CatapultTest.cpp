// The catapult stage on a real headless game: what the stone does to every kind of
// object, steering and power, the combo, both ends of a stage and the booking into the
// profile. Each test builds its own small stage container.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KSCursor.h"
#include "KSInput.h"
#include "KSGameScreen.h"
#include "SceneTestGame.h"
#include "game/KSBall.h"
#include "game/KSBonusStatistics.h"
#include "game/KSCatapult.h"
#include "game/KSGameBonus.h"
#include "game/KSLevelTypes.h"
#include "game/KSProfiles.h"
#include "kit/KitImages.h"
#include "physics/KSPhysicsWorld.h"
#include "streams/KSPackedStreams.h"

namespace fs = std::filesystem;
using ksbonus::TBox;

namespace {

// One object of a test stage.
struct TObject {
  std::string Name;
  int SpriteType = 0;
  int CollideType = 3;
  int X = 600;
  int Y = 300;
  int Frames = 1;
  int Extra = 0;  // PhysicsType for physics objects, MoveSpeed for patrols
};

std::string MapText(const std::vector<TObject>& objects) {
  std::string text = "[Box]\nCount=" + std::to_string(objects.size() + 1) + "\n";
  // The catapult's marker: track centre 200, height 400.
  text += "[Box0]\nSpriteType=4\nStaticX=200\nStaticY=400\nName=marker\n";
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const TObject& o = objects[i];
    text += "[Box" + std::to_string(i + 1) + "]\nName=" + o.Name + "\nImageName=nil.level\nSpriteType=" +
            std::to_string(o.SpriteType) + "\nCollideType=" + std::to_string(o.CollideType) +
            "\nStaticX=" + std::to_string(o.X) + "\nStaticY=" + std::to_string(o.Y) + "\nFrames=" +
            std::to_string(o.Frames) + "\nSpeed=3\nBodyWidth=40\nBodyHeight=40\nMoveLength=100\nMoveSpeed=" +
            std::to_string(o.Extra) + "\nPhysicsType=" + std::to_string(o.Extra) + "\nMass=0\n";
  }
  return text;
}

// A game with a profile on a catapult step, waiting for the stage to be built.
struct TStageGame {
  TSceneGame Game;
  TProfile* Profile;
  fs::path Folder;

  explicit TStageGame(int stones, int points = 1000) {
    Game.LoadScreenPictures();
    // Pictures the art may not draw yet stand in as plain rectangles.
    Stand("catapult_stone.player", 20, 20, 1);
    Stand("velmor_longstand.player", 80, 120, 18);
    Stand("horse.player", 160, 120, 1);
    for (const char* hud : {"hud_down.hud", "hud_up.hud"}) Stand(hud, 800, 600, 1);
    for (const char* bar : {"hud_energy.hud", "hud_road.hud"}) Stand(bar, 24, 514, 1);
    Stand("nil.level", 8, 8, 8);
    Profile = &Game.AddProfile("Ann");
    Profile->Progress = 2;
    Profile->BonusAddons = stones;
    Profile->Points = points;
    // No container of this game type exists: the stage starts empty and the test adds its own.
    GameProfiles(Game.Engine())->GameType = 9;
    Folder = fs::temp_directory_path() / ("catapult-test-" + std::to_string(::getpid()));
    fs::create_directories(Folder);
  }
  ~TStageGame() { fs::remove_all(Folder); }

  void Stand(const std::string& name, int w, int h, int patterns) {
    TKitImages& images = *Game.Engine().Images;
    if (images.IndexOf(name) >= 0) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w * patterns, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 128, 128, 128, 255));
    images.AddSurface(name, *surface, w, h);
    SDL_FreeSurface(surface);
  }

  // Writes the objects into a stage container with the container code and opens the stage.
  TKSGameBonus& Open(const std::vector<TObject>& objects) {
    TPackedStreams container;
    container.Key = DefaultContainerKey();
    container.Encrypted = true;
    container.AddStream("map.ini", MapText(objects));
    const fs::path file = Folder / "level1-2.ksc";
    container.SaveToFile(file.string());
    Game.Start(79);
    EXPECT_TRUE(Game.RunUntil([&] { return Stage() && Stage()->TransitionDone; }, 300));
    EXPECT_TRUE(Stage()->LoadLevel(file.string()));
    Game.Engine().Paused = false;
    Game.RunFrames(60);  // everything faded in, the stone's cooldown over
    return *Stage();
  }

  TKSGameBonus* Stage() const { return Game.Find<TKSGameBonus>("GameBonus"); }
  TKSBall& Ball() const { return *Game.Find<TKSBall>("GameBonus_Ball"); }
  TKSCatapult& Catapult() const { return *Game.Find<TKSCatapult>("GameBonus_catapult"); }
  ksbonus::THud& Hud() const { return *Game.Find<ksbonus::THud>("GameBonusHud"); }
  TBox* Box(const std::string& name) const { return Game.Find<TBox>(name); }

  // The stone in the air, as a throw leaves it, ready to count what it touches.
  void Throw() {
    Ball().Launch();
    Ball().Cooldown = TKSBall::FullCooldown;
  }

  void PressAt(float x, float y) {
    Game.TestGame().Move(static_cast<int>(x), static_cast<int>(y));
    Game.RunFrames(1);
    Game.Engine().MouseDown(static_cast<int>(TKSMouseButton::Left));
  }
  void Release() { Game.Engine().MouseUp(static_cast<int>(TKSMouseButton::Left)); }
};

template <typename T>
std::string LabelOf(const ::testing::TestParamInfo<T>& param) {
  return param.param.Label;
}

// A coin far off, so that the field is never cleared by the objects under test.
const TObject kFarCoin{"farcoin", SpriteKind::Animated, CollideKind::Coin10, 780, 120};

}  // namespace

// ---- what the stone does to each kind of object

struct THitCase {
  const char* Label;
  TObject Object;
  int Score;
  int Lives;
  int Stones;
  bool UsedUp;     // inactive or gone afterwards
  bool EndsThrow;
  const char* Sound;  // empty: none
};

class StoneHits : public ::testing::TestWithParam<THitCase> {};

TEST_P(StoneHits, ScoresAndSounds) {
  const THitCase& c = GetParam();
  TStageGame game(5);
  TKSGameBonus& stage = game.Open({c.Object, kFarCoin});
  game.Throw();
  const int stonesBefore = stage.StonesLeft();
  TBox* box = game.Box(c.Object.Name);
  ASSERT_NE(box, nullptr);
  game.Game.ClearSounds();
  game.Ball().DoCollision(box);
  EXPECT_EQ(stage.Score, c.Score);
  EXPECT_EQ(stage.LivesGained, c.Lives);
  EXPECT_EQ(stage.StonesLeft() - stonesBefore, c.Stones);
  EXPECT_EQ(!box->Active || box->IsDead(), c.UsedUp);
  EXPECT_EQ(game.Ball().Ready, c.EndsThrow);
  EXPECT_FALSE(game.Ball().StageOver);
  if (*c.Sound) {
    EXPECT_TRUE(game.Game.AskedFor(c.Sound)) << c.Sound;
  } else {
    EXPECT_TRUE(game.Game.Sounds().empty());
  }
  // Touching the same object again in the same throw counts nothing more.
  const int score = stage.Score;
  if (!c.EndsThrow) {
    game.Ball().DoCollision(box);
    EXPECT_EQ(stage.Score, c.UsedUp ? score : score + c.Score);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Objects, StoneHits,
    ::testing::Values(
        THitCase{"LosePocket", {"p", SpriteKind::CatapultTarget, CollideKind::LosePocket}, 0, 0, 0, false, true,
                 "catapult_losepocket.wav"},
        THitCase{"WinPocket10", {"p", SpriteKind::CatapultTarget, CollideKind::WinPocket10}, 10, 0, 0, false, true,
                 "catapult_winpocket.wav"},
        THitCase{"WinPocket100", {"p", SpriteKind::CatapultTarget, CollideKind::WinPocket100}, 100, 0, 0, false, true,
                 "catapult_winpocket.wav"},
        THitCase{"AnimatedBlocker", {"b", SpriteKind::CatapultTarget, CollideKind::StoneBlocker, 600, 300, 8}, 0, 0, 0,
                 true, true, "player_hitblocker.wav"},
        THitCase{"StillBlocker", {"b", SpriteKind::CatapultTarget, CollideKind::StoneBlocker, 600, 300, 1}, 0, 0, 0,
                 false, false, ""},
        THitCase{"Enemy", {"e", SpriteKind::Patrol, CollideKind::Harm10}, 15, 0, 0, true, false, "player_hitenemy.wav"},
        THitCase{"Target", {"t", SpriteKind::WeaponSolid, CollideKind::WeaponTrigger, 600, 300, 8}, 0, 0, 0, true,
                 false, ""},
        THitCase{"SpecialItem", {"s", SpriteKind::Animated, CollideKind::SpecialItem2}, 50, 0, 0, true, false,
                 "player_specialitem.wav"},
        THitCase{"Coin20", {"c", SpriteKind::Animated, CollideKind::Coin20}, 20, 0, 0, true, false, "player_item.wav"},
        THitCase{"Coin100OnBody", {"c", SpriteKind::Physics, CollideKind::Coin100}, 100, 0, 0, true, false,
                 "player_item.wav"},
        THitCase{"Life", {"l", SpriteKind::Animated, CollideKind::ExtraLife}, 0, 1, 0, true, false, "player_life.wav"},
        THitCase{"Stone", {"s", SpriteKind::Animated, CollideKind::Stone}, 0, 0, 1, true, false,
                 "player_bonusaddons.wav"},
        THitCase{"DormantBlock", {"d", SpriteKind::Physics, CollideKind::ReleaseTrigger, 600, 300, 1, 1}, 0, 0, 0, true,
                 false, ""},
        THitCase{"NoContact", {"n", SpriteKind::Animated, CollideKind::None}, 0, 0, 0, false, false, ""},
        THitCase{"PlatformBlock", {"w", SpriteKind::Solid, CollideKind::Platform}, 0, 0, 0, false, false, ""}),
    LabelOf<THitCase>);

TEST(StoneHits, DormantObjectStartsFallingFromItsPlace) {
  TStageGame game(5);
  game.Open({{"d", SpriteKind::Physics, CollideKind::ReleaseTrigger, 600, 300, 1, 1}, kFarCoin});
  TBox& box = *game.Box("d");
  EXPECT_FALSE(box.FollowBody);
  game.Throw();
  game.Ball().DoCollision(&box);
  EXPECT_TRUE(box.FollowBody);
  EXPECT_FLOAT_EQ(box.Body()->Position().x, 600.0f);
}

TEST(StoneHits, KnockedOffPhysicsCoinLeavesNoObstacleBehind) {
  TStageGame game(5);
  game.Open({{"c", SpriteKind::Physics, CollideKind::Coin100, 600, 300}, kFarCoin});
  TBox& coin = *game.Box("c");
  const IPhysicsBody coinBody = coin.Body();
  ASSERT_NE(coinBody, nullptr);
  const int bodies = game.Game.Engine().World->Bodies()->Count();
  game.Throw();
  game.Ball().DoCollision(&coin);
  ASSERT_TRUE(coin.IsDead());
  EXPECT_TRUE(coinBody->Removed());
  EXPECT_EQ(game.Game.Engine().World->Bodies()->Count(), bodies);

  // A stone dropped onto the coin's place falls on through it.
  const IPhysicsBody stone = game.Ball().Body();
  ASSERT_NE(stone, nullptr);
  stone->SetPosition({600.0f, 240.0f});
  stone->SetVelocity({0.0f, 3.0f});
  stone->SetRotation(0.0f);
  stone->SetAngularVelocity(0.0f);
  stone->SetForce({0.0f, 0.0f});  // the throw's push, not yet spent
  game.Game.RunFrames(30);
  const float coinBottom = 300.0f + 40.0f / 2.0f;
  EXPECT_GT(stone->Position().y, coinBottom + stone->Size().y / 2.0f);
  EXPECT_NEAR(stone->Position().x, 600.0f, 1.0f);
}

// ---- power and steering

struct TPowerCase {
  const char* Label;
  float PressDy;  // from the catapult's centre, in its heights
  int Frames;
  float Power;
};

class CatapultPower : public ::testing::TestWithParam<TPowerCase> {};

TEST_P(CatapultPower, HeldPressChangesPowerWithinLimits) {
  const TPowerCase& c = GetParam();
  TStageGame game(3);
  game.Open({kFarCoin});
  TKSCatapult& catapult = game.Catapult();
  game.PressAt(catapult.X, catapult.Y + c.PressDy * static_cast<float>(catapult.Height));
  game.Game.RunFrames(c.Frames);
  game.Release();
  game.Game.RunFrames(5);
  EXPECT_NEAR(game.Hud().Power, c.Power, 0.01f);
  EXPECT_EQ(catapult.SteerMode, TKSCatapult::SteerIdle);
}

INSTANTIATE_TEST_SUITE_P(Presses, CatapultPower,
                         ::testing::Values(TPowerCase{"UpTen", -0.45f, 10, 8.5f},
                                           TPowerCase{"DownSix", 0.45f, 6, 6.9f},
                                           TPowerCase{"UpToTheTop", -0.45f, 200, 15.0f},
                                           TPowerCase{"DownToTheBottom", 0.45f, 200, 3.0f}),
                         LabelOf<TPowerCase>);

struct TDriveCase {
  const char* Label;
  float PressDx;  // from the catapult's starting x
  float Expected;  // where it stops, within the stopping distance
};

class CatapultDrive : public ::testing::TestWithParam<TDriveCase> {};

TEST_P(CatapultDrive, StopsAtThePressOrTheTrackEnd) {
  const TDriveCase& c = GetParam();
  TStageGame game(3);
  game.Open({kFarCoin});
  TKSCatapult& catapult = game.Catapult();
  ASSERT_FLOAT_EQ(catapult.StartX, 200.0f);
  game.PressAt(catapult.X + c.PressDx, catapult.Y);
  game.Release();  // driving goes on after the release
  game.Game.RunFrames(120);
  EXPECT_NEAR(catapult.X, c.Expected, TKSCatapult::StopDistance);
  EXPECT_GE(catapult.X, catapult.StartX - TKSCatapult::TrackHalfLength);
  EXPECT_LE(catapult.X, catapult.StartX + TKSCatapult::TrackHalfLength);
}

INSTANTIATE_TEST_SUITE_P(Presses, CatapultDrive,
                         ::testing::Values(TDriveCase{"FarLeft", -200.0f, 140.0f}, TDriveCase{"FarRight", 300.0f, 260.0f},
                                           TDriveCase{"NearLeft", -50.0f, 150.0f},
                                           TDriveCase{"NearRight", 45.0f, 245.0f}),
                         LabelOf<TDriveCase>);

TEST(CatapultFire, MiddlePressThrowsOneStoneWithThePower) {
  TStageGame game(3);
  TKSGameBonus& stage = game.Open({{"p", SpriteKind::CatapultTarget, CollideKind::LosePocket, 700, 560}, kFarCoin});
  TKSCatapult& catapult = game.Catapult();
  game.PressAt(catapult.X, catapult.Y);
  game.Game.RunFrames(3);
  game.Release();
  EXPECT_FALSE(game.Ball().Ready);
  EXPECT_TRUE(game.Ball().FollowBody);
  EXPECT_EQ(stage.StonesLeft(), 2);
  const TVector2 v = game.Ball().Body()->Velocity();
  EXPECT_NEAR(v.x, 7.5f, 0.2f);
  EXPECT_LT(v.y, -6.5f);
  // A press in the top strip (the HUD) does nothing.
  game.PressAt(catapult.X, 50.0f);
  EXPECT_EQ(catapult.SteerMode, TKSCatapult::SteerIdle);
}

TEST(CatapultSteering, PressCountsWhereThePointerIsAtThePress) {
  // The pointer moves and is pressed within one frame: the press belongs to the new
  // place, not to where the drawn cursor still stood.
  struct TCase {
    float FromDy, ToDx, ToDy;  // in the catapult's heights and widths
    std::uint8_t Mode;
  };
  for (const TCase c : {TCase{-0.45f, 0.0f, 0.45f, TKSCatapult::SteerPowerDown},
                        TCase{0.45f, 0.0f, -0.45f, TKSCatapult::SteerPowerUp},
                        TCase{-0.45f, 0.4f, 0.0f, TKSCatapult::SteerRight}}) {
    TStageGame game(3);
    game.Open({kFarCoin});
    TKSCatapult& catapult = game.Catapult();
    const auto w = static_cast<float>(catapult.Width);
    const auto h = static_cast<float>(catapult.Height);
    game.Game.TestGame().Move(static_cast<int>(catapult.X), static_cast<int>(catapult.Y + c.FromDy * h));
    game.Game.RunFrames(2);
    game.Game.TestGame().Move(static_cast<int>(catapult.X + c.ToDx * w), static_cast<int>(catapult.Y + c.ToDy * h));
    game.Game.Engine().MouseDown(static_cast<int>(TKSMouseButton::Left));
    EXPECT_EQ(catapult.SteerMode, c.Mode);
    game.Release();
  }
}

// ---- the combo

TEST(StoneCombo, EveryFourthScoringHitOfAThrowPays) {
  TStageGame game(3);
  std::vector<TObject> coins;
  for (int i = 0; i < 8; ++i) coins.push_back({"coin" + std::to_string(i), SpriteKind::Animated, CollideKind::Coin10});
  coins.push_back(kFarCoin);
  TKSGameBonus& stage = game.Open(coins);
  game.Throw();
  for (int i = 0; i < 3; ++i) game.Ball().DoCollision(game.Box("coin" + std::to_string(i)));
  EXPECT_EQ(stage.Score, 30);
  game.Ball().DoCollision(game.Box("coin3"));
  EXPECT_EQ(stage.Score, 40 + TKSBall::ComboPoints);
  EXPECT_EQ(game.Ball().ComboCount, 0);
  for (int i = 4; i < 8; ++i) game.Ball().DoCollision(game.Box("coin" + std::to_string(i)));
  EXPECT_EQ(stage.Score, 80 + 2 * TKSBall::ComboPoints);
  // A new throw starts counting again.
  game.Ball().DoCollision(game.Box("farcoin"));
  EXPECT_EQ(game.Ball().ComboCount, 1);
  game.Ball().EndThrow();
  game.Throw();
  EXPECT_EQ(game.Ball().ComboCount, 0);
}

// ---- the end of a stage and the booking

TEST(StageEnd, LastStoneInAPocketEndsTheStage) {
  TStageGame game(0, 500);
  TKSGameBonus& stage = game.Open({{"p", SpriteKind::CatapultTarget, CollideKind::WinPocket50}, kFarCoin});
  // A profile without stones still gets one throw.
  EXPECT_EQ(stage.StoneBalance, 1);
  EXPECT_EQ(stage.StonesLeft(), 1);
  EXPECT_FLOAT_EQ(game.Game.Find<TSpriteEx>("GameBonusHud_HudRoad")->ScaleY, 0.0f);
  game.Throw();
  game.Ball().DoCollision(game.Box("p"));
  EXPECT_TRUE(game.Ball().StageOver);
  EXPECT_FALSE(game.Ball().Ready);
  auto* tally = game.Game.Find<TBonusStatistics>("GameBonusStatistics");
  ASSERT_NE(tally, nullptr);
  EXPECT_EQ(tally->StonesLeft, 0);
  EXPECT_EQ(tally->TotalPoints, 550);
  EXPECT_EQ(game.Game.Engine().Command, 82);
  EXPECT_TRUE(game.Game.AskedFor("start.ogg"));
  // The catapult no longer takes presses.
  game.PressAt(game.Catapult().X, game.Catapult().Y);
  EXPECT_EQ(game.Catapult().SteerMode, TKSCatapult::SteerIdle);
}

TEST(StageEnd, TakingEveryItemEndsTheStageAndCashesTheStones) {
  TStageGame game(3, 500);
  TKSGameBonus& stage = game.Open({{"c", SpriteKind::Animated, CollideKind::Coin50},
                                   {"p", SpriteKind::CatapultTarget, CollideKind::LosePocket},
                                   {"deco", SpriteKind::Decoration, CollideKind::None}});
  EXPECT_FALSE(stage.AllItemsCollected());
  game.Throw();
  game.Ball().DoCollision(game.Box("c"));
  EXPECT_TRUE(stage.AllItemsCollected());
  EXPECT_FALSE(game.Ball().StageOver);  // the throw goes on until the pocket
  game.Ball().DoCollision(game.Box("p"));
  ASSERT_TRUE(game.Ball().StageOver);
  auto* tally = game.Game.Find<TBonusStatistics>("GameBonusStatistics");
  ASSERT_NE(tally, nullptr);
  EXPECT_EQ(tally->StonesLeft, 2);
  // The coin, the field's reward (a life or 50 or 100 points) and two stones at ten.
  EXPECT_EQ(tally->TotalPoints, 500 + stage.Score + 20);
  EXPECT_TRUE(stage.Score == 50 || stage.Score == 100 || stage.Score == 150);
  EXPECT_EQ(stage.LivesGained, stage.Score == 50 ? 1 : 0);
  // The tally counts the points one by one, then the stones in steps of ten.
  ASSERT_TRUE(game.Game.RunUntil([&] { return tally->Finished; }, 400));
  EXPECT_EQ(tally->ShownPoints, tally->TotalPoints);
  EXPECT_EQ(tally->StonesLeft, 0);
}

TEST(StageEnd, WinDialogBooksTheStageIntoTheSave) {
  TStageGame game(2, 500);
  TKSGameBonus& stage = game.Open({{"p", SpriteKind::CatapultTarget, CollideKind::WinPocket20}, kFarCoin});
  game.Throw();
  game.Ball().DoCollision(game.Box("p"));  // one stone left
  game.Throw();
  game.Ball().DoCollision(game.Box("p"));  // none left
  ASSERT_TRUE(game.Ball().StageOver);
  EXPECT_EQ(stage.Score, 40);
  game.Game.RunUntil([&] { return game.Game.Engine().CommandDone; }, 20);
  // Pressed while the tally still counts: the numbers jump to their end, nothing is booked.
  game.Game.Start(54);
  game.Game.RunUntil([&] { return game.Game.Engine().CommandDone; }, 20);
  auto* tally = game.Game.Find<TBonusStatistics>("GameBonusStatistics");
  ASSERT_NE(tally, nullptr);
  EXPECT_TRUE(tally->Skipped);
  EXPECT_TRUE(tally->Finished);
  EXPECT_EQ(game.Profile->Points, 500);
  // Pressed again: booked and saved, the stage leaves for the map.
  game.Game.Start(54);
  game.Game.RunUntil([&] { return game.Game.Engine().CommandDone; }, 20);
  EXPECT_EQ(game.Profile->Points, 540);
  EXPECT_EQ(game.Profile->BonusAddons, 0);
  EXPECT_EQ(game.Profile->Progress, 3);
  EXPECT_EQ(game.Profile->Level, 2);
  EXPECT_TRUE(game.Game.RunUntil([&] { return game.Game.Engine().Command == 77; }, 300));
  EXPECT_EQ(game.Game.Find<TKSGameBonus>("GameBonus"), nullptr);
  EXPECT_EQ(game.Game.Find<TSprite>("GameBonus_Ball"), nullptr);

  TPackedStreams streams;
  streams.Key = DefaultContainerKey();
  TKSProfiles reloaded((game.Game.TestGame().SaveDir() / "profiles.sav").string(), streams);
  ASSERT_TRUE(reloaded.Load());
  const TProfile* saved = reloaded.Current();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->Points, 540);
  EXPECT_EQ(saved->BonusAddons, 0);
  EXPECT_EQ(saved->Progress, 3);
}

// ---- the HUD's stone bar

struct TBarCase {
  int Left;
  int Initial;
  float Scale;
};

class StoneBar : public ::testing::TestWithParam<TBarCase> {};

TEST_P(StoneBar, ShowsTheShareThrown) {
  EXPECT_FLOAT_EQ(ksbonus::THud::StoneBarScale(GetParam().Left, GetParam().Initial), GetParam().Scale);
}

INSTANTIATE_TEST_SUITE_P(Stones, StoneBar,
                         ::testing::Values(TBarCase{4, 4, 0.0f}, TBarCase{2, 4, 0.5f}, TBarCase{1, 4, 0.75f},
                                           TBarCase{0, 4, 1.0f}, TBarCase{1, 0, 0.0f}, TBarCase{6, 4, 0.0f}));

// ---- a patrolling enemy

TEST(StagePatrol, OscillatesAroundItsStart) {
  TStageGame game(3);
  game.Open({{"e", SpriteKind::Patrol, CollideKind::Harm10, 500, 300, 1, 20}, kFarCoin});
  TBox& enemy = *game.Box("e");
  float low = enemy.WorldX;
  float high = enemy.WorldX;
  for (int i = 0; i < 200; ++i) {
    game.Game.RunFrames(1);
    low = std::min(low, enemy.WorldX);
    high = std::max(high, enemy.WorldX);
  }
  EXPECT_FLOAT_EQ(low, 450.0f);
  EXPECT_FLOAT_EQ(high, 550.0f);
}
