// Overlap tests per collision mode, and the sprites' collision passes.
#include "kit/Collision.h"

#include "SpriteFixture.h"

#include <vector>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

using TPoints = std::vector<TKitPoint>;

// Collision shapes are written as plain values, copied onto sprites by ApplyShape() and judged
// through Collision(). The table test gives each pair of shapes to two new sprites, while the
// scene tests fill the fixture's Engine and check the hit count together with what the
// DoCollision() handlers logged or changed. The last test calls the geometry helpers directly,
// without sprites. Mode tells which of the other fields of a shape matter; the rest stay at their
// zero or empty defaults.
struct TShapeSpec {
  int Mode = CollideCircle;
  TKitPoint Centre{};
  float Radius = 0.0f;
  TSpriteRect Rect{};
  TPoints Points;  // quadrangle (4) or polygon
};

// These four helpers fill TShapeSpec by position, so their initialisers must follow the order of
// its members: Mode, Centre, Radius, Rect, Points.
TShapeSpec Circle(float x, float y, float r) { return TShapeSpec{CollideCircle, {x, y}, r, {}, {}}; }
TShapeSpec Rect(int l, int t, int r, int b) { return TShapeSpec{CollideRectangle, {}, 0.0f, {l, t, r, b}, {}}; }
TShapeSpec Quad(TPoints points) { return TShapeSpec{CollideQuadrangle, {}, 0.0f, {}, std::move(points)}; }
TShapeSpec Poly(TPoints points) { return TShapeSpec{CollidePolygon, {}, 0.0f, {}, std::move(points)}; }

// Works on its own copy, so the shared constants stay as they are. Shifted(Diamond, 2, 0) has its
// left corner at (1, 0), exactly on the right corner of Diamond.
TPoints Shifted(TPoints points, float dx, float dy) {
  for (TKitPoint& p : points) {
    p.X += dx;
    p.Y += dy;
  }
  return points;
}

// A square of half-diagonal 1 turned by 45 degrees, centred on the origin.
const TPoints Diamond{{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
// Two long thin boxes crossing like a plus sign: no corner of either lies in the other.
const TPoints Bar{{-2, -0.1f}, {2, -0.1f}, {2, 0.1f}, {-2, 0.1f}};
const TPoints Post{{-0.1f, -2}, {0.1f, -2}, {0.1f, 2}, {-0.1f, 2}};
// A U opening upwards; its notch spans x 1..3, y 0..3.
const TPoints Cup{{0, 0}, {1, 0}, {1, 3}, {3, 3}, {3, 0}, {4, 0}, {4, 4}, {0, 4}};

// Overlap is the answer expected whichever of the two shapes does the asking.
struct TCollisionCase {
  const char* Label;
  TShapeSpec A;
  TShapeSpec B;
  bool Overlap;
};

// Switches collision on as well, so a test that wants a disabled sprite must clear CollideEnabled
// after this call. The corner fields are written only for their own mode; a sprite given a second
// shape of another mode keeps the old corners.
void ApplyShape(TSprite& sprite, const TShapeSpec& shape) {
  sprite.CollideEnabled = true;
  sprite.CollideMode = shape.Mode;
  sprite.CollidePos = shape.Centre;
  sprite.CollideRadius = shape.Radius;
  sprite.CollideRect = shape.Rect;
  // Reads exactly four points without checking the size, so a quadrangle must bring at least four.
  // A polygon may have any number, even none.
  if (shape.Mode == CollideQuadrangle)
    for (std::size_t i = 0; i < 4; ++i) sprite.CollideQuadrangle[i] = shape.Points[i];
  if (shape.Mode == CollidePolygon) sprite.CollidePolygon = shape.Points;
}

const std::vector<TCollisionCase>& Cases() {
  static const std::vector<TCollisionCase> cases{
      {"circles touching", Circle(0, 0, 2), Circle(5, 0, 3), true},
      {"circles just apart", Circle(0, 0, 2), Circle(5.01f, 0, 3), false},
      {"circle inside circle", Circle(0, 0, 10), Circle(1, 1, 1), true},
      {"rectangles sharing an edge", Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), true},
      {"rectangles a pixel apart", Rect(0, 0, 10, 10), Rect(11, 0, 20, 10), false},
      {"rectangle inside rectangle", Rect(0, 0, 10, 10), Rect(2, 2, 4, 4), true},
      {"circle on a rectangle's corner", Rect(0, 0, 10, 10), Circle(13, 14, 5), true},
      {"circle off a rectangle's corner, inside its grown box", Rect(0, 0, 10, 10), Circle(13, 14, 4.9f), false},
      {"circle inside a rectangle", Rect(0, 0, 10, 10), Circle(5, 5, 1), true},
      {"turned quadrangles touching at a corner", Quad(Diamond), Quad(Shifted(Diamond, 2, 0)), true},
      {"turned quadrangles just missing", Quad(Diamond), Quad(Shifted(Diamond, 2.01f, 0)), false},
      {"turned quadrangles edge to edge", Quad(Diamond), Quad(Shifted(Diamond, 1, 1)), true},
      {"turned quadrangle and box whose bounds overlap, shapes apart", Quad(Diamond),
       Quad({{0.6f, 0.6f}, {1.6f, 0.6f}, {1.6f, 1.6f}, {0.6f, 1.6f}}), false},
      {"turned quadrangle touched by a box corner", Quad(Diamond),
       Quad({{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}}), true},
      {"quadrangles crossing without a corner inside", Quad(Bar), Quad(Post), true},
      {"quadrangle inside quadrangle", Quad(Shifted(Diamond, 10, 10)),
       Quad({{9.9f, 9.9f}, {10.1f, 9.9f}, {10.1f, 10.1f}, {9.9f, 10.1f}}), true},
      {"quadrangle against a rectangle", Quad(Shifted(Diamond, 0, 0)), Rect(1, -5, 3, 5), true},
      {"quadrangle against a circle just apart", Quad(Diamond), Circle(1.5f, 1.5f, 1.0f), false},
      {"quadrangle against a circle on its edge", Quad(Diamond), Circle(1, 1, 0.7072f), true},
      {"circle in a polygon's notch", Poly(Cup), Circle(2, 1, 0.9f), false},
      {"circle reaching the notch's wall", Poly(Cup), Circle(2, 1, 1.0f), true},
      {"box in the notch", Poly(Cup), Rect(2, 1, 3, 2), true},  // its right edge lies on the wall
      {"box in the notch, clear of the walls", Poly(Cup), Quad({{1.5f, 0.5f}, {2.5f, 0.5f}, {2.5f, 2.5f}, {1.5f, 2.5f}}),
       false},
      {"polygon around a circle", Poly(Cup), Circle(2, 3.5f, 0.1f), true},
      {"empty polygon", Poly({}), Circle(0, 0, 100), false},
  };
  return cases;
}

// Bursts into a new colliding sprite and releases the one it hit.
class TBurstingSprite : public TSpriteEx {
public:
  using TSpriteEx::TSpriteEx;
  // Changes the tree while the search that called it is still running. Each spark is a circle of
  // radius 100 about the origin and so overlaps the hero at once; a search that took in new
  // sprites would count them too.
  void DoCollision(TSprite* other) override {
    ++Hits;
    other->Dead();
    for (int i = 0; i < 10; ++i) {
      auto* spark = new TSpriteEx(Engine());
      ApplyShape(*spark, Circle(0, 0, 100));
    }
  }
  int Hits = 0;
};

}  // namespace

using SpriteCollision = TSpriteTest;

// Runs every case in both orders, so a pair of modes handled in only one direction shows up. The
// sprites are deleted after each run, and the next one starts with fresh fields.
TEST_F(SpriteCollision, OverlapByModeTable) {
  for (const TCollisionCase& c : Cases()) {
    for (const bool swapped : {false, true}) {
      auto* a = new TLoggingSprite(&Engine, Log, "a");
      auto* b = new TLoggingSprite(&Engine, Log, "b");
      ApplyShape(*a, swapped ? c.B : c.A);
      ApplyShape(*b, swapped ? c.A : c.B);
      EXPECT_EQ(a->Collision(b), c.Overlap) << c.Label << (swapped ? " (swapped)" : "");
      delete a;
      delete b;
    }
  }
}

// The sprite that asks gets its call first, then the one it hit, each with the other as argument.
TEST_F(SpriteCollision, HitsCallDoCollisionOnBothSprites) {
  auto* hero = new TLoggingSprite(&Engine, Log, "hero");
  auto* box = new TLoggingSprite(&Engine, Log, "box");
  ApplyShape(*hero, Quad(Diamond));
  ApplyShape(*box, Rect(0, 0, 5, 5));
  Log.clear();
  EXPECT_TRUE(hero->Collision(box));
  EXPECT_THAT(Log, ElementsAre("hero:hit box", "box:hit hero"));

  // Each refusal is tested by itself: the box is enabled again before Dead(), so the second false
  // comes from its being dead. The log must stay empty because a refused pair may call neither
  // handler.
  Log.clear();
  box->CollideEnabled = false;
  EXPECT_FALSE(hero->Collision(box));
  box->CollideEnabled = true;
  box->Dead();
  EXPECT_FALSE(hero->Collision(box));
  EXPECT_FALSE(hero->Collision(hero));
  EXPECT_FALSE(hero->Collision(nullptr));
  EXPECT_TRUE(Log.empty());
}

// The nearest point of near is (5, 5), about 7.07 from the hero's centre and within its radius of
// 10. The circle of far is about 141 away against radii adding up to 15, yet its child nested is
// hit, as its corner (-9, 0) lies inside the hero's circle.
TEST_F(SpriteCollision, CollisionAgainstEverySpriteOfTheTree) {
  auto* hero = new TLoggingSprite(&Engine, Log, "hero");
  auto* near = new TLoggingSprite(&Engine, Log, "near");
  auto* far = new TLoggingSprite(&Engine, Log, "far");
  auto* nested = new TLoggingSprite(far, Log, "nested");  // children count too
  auto* disabled = new TLoggingSprite(&Engine, Log, "disabled");
  ApplyShape(*hero, Circle(0, 0, 10));
  ApplyShape(*near, Rect(5, 5, 20, 20));
  ApplyShape(*far, Circle(100, 100, 5));
  ApplyShape(*nested, Quad(Shifted(Diamond, -10, 0)));
  ApplyShape(*disabled, Circle(0, 0, 1));
  // Its circle lies wholly inside the hero's, so only this flag keeps it out of the count.
  disabled->CollideEnabled = false;
  Log.clear();

  EXPECT_EQ(hero->Collision(), 2);
  EXPECT_THAT(Log, UnorderedElementsAre("hero:hit near", "near:hit hero", "hero:hit nested", "nested:hit hero"));
}

TEST_F(SpriteCollision, HandlersMayCreateAndReleaseSpritesDuringThePass) {
  auto* hero = new TBurstingSprite(&Engine);
  ApplyShape(*hero, Circle(0, 0, 10));
  for (int i = 0; i < 3; ++i) ApplyShape(*new TSpriteEx(&Engine), Circle(1, 1, 1));
  // The three targets are hit; the sparks made on the way wait for the next pass.
  EXPECT_EQ(hero->Collision(), 3);
  EXPECT_EQ(hero->Hits, 3);
  // Dead() on a sprite only marks it; the three remain counted until the engine's own Dead()
  // sweeps them.
  EXPECT_EQ(Engine.DeadCount(), 3);
  Engine.Dead();
  // Three hits made ten sparks each. This pass meets those 30, while the 300 sparks its own hits
  // create wait in turn.
  EXPECT_EQ(hero->Collision(), 30);
}

// End points and edges belong to the shape. The gap of 0.01 in the second T junction must still
// count as apart, which limits how much tolerance the helpers may have.
TEST(CollisionShapes, SegmentsAndPoints) {
  using kitcollision::PointInPolygon;
  using kitcollision::SegmentsIntersect;
  EXPECT_TRUE(SegmentsIntersect({0, 0}, {2, 2}, {0, 2}, {2, 0}));
  EXPECT_TRUE(SegmentsIntersect({0, 0}, {2, 0}, {1, 0}, {3, 0}));   // collinear overlap
  EXPECT_FALSE(SegmentsIntersect({0, 0}, {1, 0}, {2, 0}, {3, 0}));  // collinear apart
  EXPECT_TRUE(SegmentsIntersect({0, 0}, {2, 0}, {1, 0}, {1, 5}));   // T junction
  EXPECT_FALSE(SegmentsIntersect({0, 0}, {2, 0}, {1, 0.01f}, {1, 5}));
  EXPECT_TRUE(PointInPolygon({0, 0}, Diamond));
  EXPECT_TRUE(PointInPolygon({1, 0}, Diamond));  // on a corner
  // Inside the bounding box of Diamond, but 0.6 + 0.6 = 1.2 is beyond its edge x + y = 1.
  EXPECT_FALSE(PointInPolygon({0.6f, 0.6f}, Diamond));
  EXPECT_FALSE(PointInPolygon({2, 1}, Cup));  // in the notch
  EXPECT_TRUE(PointInPolygon({0.5f, 1}, Cup));
}
