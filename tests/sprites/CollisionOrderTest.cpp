// The grid search of Collision() makes the same DoCollision calls, in the same order, as
// testing every sprite of the tree, on a crowded scene whose handlers move, kill, switch
// off and create sprites.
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
