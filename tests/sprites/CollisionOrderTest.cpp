// The grid search of Collision() makes the same DoCollision calls, in the same order, as
// testing every sprite of the tree, on a crowded scene whose handlers move, kill, switch
// off and create sprites; passing over pairs of inert handlers leaves out no call that acts.
#include "kit/Sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using TCallLog = std::vector<std::string>;

// A small generator per sprite, so that both runs draw the same numbers.
struct TRandom {
  std::uint32_t State;
  std::uint32_t Next() {
    State = State * 1664525u + 1013904223u;
    return State >> 8;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() % 10000u) / 10000.0f; }
};

class TWanderer : public TSprite {
public:
  TWanderer(TSprite* parent, int id, TCallLog& log, bool searches)
      : TSprite(parent), FId(id), FLog(log), FSearches(searches), FRandom{static_cast<std::uint32_t>(id) * 7919u + 1u} {
    Name = "w" + std::to_string(id);
    X = FRandom.Range(0.0f, 1200.0f);
    Y = FRandom.Range(0.0f, 900.0f);
    CollideEnabled = true;
    CollideMode = id % 4;
    FSize = FRandom.Range(10.0f, 60.0f);
    UpdateShape();
  }

  void DoMove(float) override {
    X += FRandom.Range(-6.0f, 6.0f);
    Y += FRandom.Range(-6.0f, 6.0f);
    UpdateShape();
    if (FSearches) FLog.push_back(Name + " hits " + std::to_string(Collision()));
  }

  void DoCollision(TSprite* other) override {
    FLog.push_back(Name + ">" + other->Name);
    switch (FRandom.Next() % 16u) {
      case 0: other->Dead(); break;
      case 1:  // jump away: the rest of this search happens at the new place
        X += FRandom.Range(-150.0f, 150.0f);
        UpdateShape();
        break;
      case 2: CollideEnabled = false; break;
      case 3:  // Unsigned: ids of later generations wrap instead of overflowing.
        new TWanderer(this, static_cast<int>(static_cast<unsigned>(FId) * 1000u + FRandom.Next() % 1000u), FLog,
                      false);
        break;
      default: break;
    }
  }

private:
  void UpdateShape() {
    const float h = 0.5f * FSize;
    CollidePos = {X, Y};
    CollideRadius = h;
    CollideRect = {static_cast<int>(X - h), static_cast<int>(Y - h), static_cast<int>(X + h), static_cast<int>(Y + h)};
    CollideQuadrangle = {TKitPoint{X, Y - h}, TKitPoint{X + h, Y}, TKitPoint{X, Y + h}, TKitPoint{X - h, Y}};
    CollidePolygon = {TKitPoint{X - h, Y - h}, TKitPoint{X + h, Y - 0.5f * h}, TKitPoint{X, Y + h}};
  }

  int FId;
  TCallLog& FLog;
  bool FSearches;
  TRandom FRandom;
  float FSize;
};

TCallLog RunCrowd(TCollisionSearch search) {
  constexpr int Sprites = 300;
  constexpr int Ticks = 40;
  TCallLog log;
  TSpriteEngine engine;
  engine.SetCollisionSearch(search);
  std::vector<TSprite*> made;
  for (int i = 0; i < Sprites; ++i) {
    // Every fifth sprite is the child of an earlier one, so tree order is not creation order.
    TSprite* parent = (i % 5 == 4) ? made[static_cast<std::size_t>(i / 2)] : static_cast<TSprite*>(&engine);
    made.push_back(new TWanderer(parent, i, log, i % 3 != 2));
  }
  for (int tick = 0; tick < Ticks; ++tick) {
    engine.Move(1.0f);
    engine.Dead();
  }
  return log;
}

TEST(SpriteCollisionOrder, GridSearchCallsDoCollisionAsTestingEverySpriteDoes) {
  const TCallLog all = RunCrowd(TCollisionSearch::AllSprites);
  const TCallLog grid = RunCrowd(TCollisionSearch::Grid);
  std::size_t calls = 0;
  for (const std::string& line : all) calls += line.find('>') != std::string::npos;
  ASSERT_GT(calls, 1000u) << "the scene is not crowded enough to say anything";
  for (std::size_t i = 0; i < std::min(all.size(), grid.size()); ++i) ASSERT_EQ(grid[i], all[i]) << "call " << i;
  ASSERT_EQ(grid.size(), all.size());
}

// A sprite whose handler does nothing to the game: it wanders and searches, and counts the
// calls it gets from other idlers only so that the test can tell whether they were made.
class TIdler : public TSprite {
public:
  TIdler(TSprite* parent, int id, bool declared, int& idlerCalls)
      : TSprite(parent), FDeclared(declared), FIdlerCalls(idlerCalls), FRandom{static_cast<std::uint32_t>(id) * 104729u + 7u} {
    Name = "i" + std::to_string(id);
    X = FRandom.Range(0.0f, 1200.0f);
    Y = FRandom.Range(0.0f, 900.0f);
    CollideEnabled = true;
    CollideMode = TCollideMode::CollideQuadrangle;
    FSize = FRandom.Range(30.0f, 90.0f);
    UpdateShape();
  }

  void DoMove(float) override {
    X += FRandom.Range(-4.0f, 4.0f);
    UpdateShape();
    Collision();
  }
  void DoCollision(TSprite* other) override {
    if (dynamic_cast<TIdler*>(other)) ++FIdlerCalls;
  }
  bool CollisionActs() const override { return !FDeclared; }

private:
  void UpdateShape() {
    const float h = 0.5f * FSize;
    CollideQuadrangle = {TKitPoint{X - h, Y - h}, TKitPoint{X + h, Y - h}, TKitPoint{X + h, Y + h}, TKitPoint{X - h, Y + h}};
  }

  bool FDeclared;
  int& FIdlerCalls;
  TRandom FRandom;
  float FSize;
};

struct TMixedRun {
  TCallLog Log;
  int IdlerCalls = 0;
};

// Acting wanderers among many idlers, each kind now and then the child of the other.
TMixedRun RunMixedCrowd(TCollisionSearch search, bool declared) {
  constexpr int Sprites = 400;
  constexpr int Ticks = 30;
  TMixedRun run;
  TSpriteEngine engine;
  engine.SetCollisionSearch(search);
  std::vector<TSprite*> made;
  for (int i = 0; i < Sprites; ++i) {
    TSprite* parent = (i % 7 == 6) ? made[static_cast<std::size_t>(i / 3)] : static_cast<TSprite*>(&engine);
    if (i % 4 == 0)
      made.push_back(new TWanderer(parent, i, run.Log, true));
    else
      made.push_back(new TIdler(parent, i, declared, run.IdlerCalls));
  }
  for (int tick = 0; tick < Ticks; ++tick) {
    engine.Move(1.0f);
    engine.Dead();
  }
  return run;
}

// Declared idlers are not tested against one another; every call that acts comes as before.
TEST(SpriteCollisionOrder, SearchPassingOverIdlersMakesTheSameActingCalls) {
  const TMixedRun reference = RunMixedCrowd(TCollisionSearch::AllSprites, false);
  std::size_t calls = 0;
  for (const std::string& line : reference.Log) calls += line.find('>') != std::string::npos;
  ASSERT_GT(calls, 500u) << "the actors meet too few sprites to say anything";
  ASSERT_GT(reference.IdlerCalls, 1000) << "the idlers meet too few idlers to say anything";
  const struct {
    TCollisionSearch Search;
    bool Declared;
  } cases[] = {{TCollisionSearch::Grid, false}, {TCollisionSearch::Grid, true}, {TCollisionSearch::AllSprites, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Search == TCollisionSearch::Grid ? "grid" : "all sprites") +
                 (c.Declared ? ", declared" : ", undeclared"));
    const TMixedRun run = RunMixedCrowd(c.Search, c.Declared);
    for (std::size_t i = 0; i < std::min(run.Log.size(), reference.Log.size()); ++i)
      ASSERT_EQ(run.Log[i], reference.Log[i]) << "call " << i;
    ASSERT_EQ(run.Log.size(), reference.Log.size());
    if (c.Declared)
      EXPECT_EQ(run.IdlerCalls, 0);
    else
      EXPECT_EQ(run.IdlerCalls, reference.IdlerCalls);
  }
}

// Outside the move pass a search still sees fields written just before it.
TEST(SpriteCollisionOrder, SearchOutsideTheMovePassSeesFreshShapes) {
  TSpriteEngine engine;
  TSprite* a = new TSprite(&engine);
  TSprite* b = new TSprite(&engine);
  for (TSprite* s : {a, b}) {
    s->CollideEnabled = true;
    s->CollideMode = CollideCircle;
    s->CollideRadius = 10.0f;
  }
  a->CollidePos = {0.0f, 0.0f};
  b->CollidePos = {500.0f, 0.0f};
  EXPECT_EQ(a->Collision(), 0);
  b->CollidePos = {15.0f, 0.0f};
  EXPECT_EQ(a->Collision(), 1);
  b->CollideMode = CollideQuadrangle;
  b->CollideQuadrangle = {TKitPoint{1000.0f, 0.0f}, TKitPoint{1010.0f, 0.0f}, TKitPoint{1010.0f, 10.0f},
                          TKitPoint{1000.0f, 10.0f}};
  EXPECT_EQ(a->Collision(), 0);
}

}  // namespace
