// World-positioned particles and the butterflies.
#include <gtest/gtest.h>

#include <cmath>

#include "KSCamera.h"
#include "ParticleTestEngine.h"
#include "particles/KSButterfly.h"
#include "particles/KSCameraParticleSystem.h"
#include "particles/KSParticleFireworks.h"

using CameraParticles = TParticleTest;

// Both particles have zero speed, so a change in X or Y can come from the camera alone. The plain
// one gets its world place through its fields and is checked after a step; the spring is placed by
// PlaceInWorld and checked before one.
TEST_F(CameraParticles, StayAtTheirWorldPlaceWhileTheCameraMoves) {
  TKSCamera& camera = *EngineObject.Camera;
  camera.X = 800.0f;
  camera.Y = 300.0f;
  auto* particle = new TKSCameraParticleSimple(&Sprites());
  particle->SetImage("menu.particle");
  particle->Speed = 0.0f;
  particle->Life = 100;
  particle->WorldX = 1000.0f;
  particle->WorldY = 400.0f;
  auto* spring = new TKSCameraParticleSpring(&Sprites());
  spring->Speed = 0.0f;
  spring->Rise = 0.0f;
  // Placed in the world, it is drawn where the camera shows it at once.
  PlaceInWorld(*spring, 1000.0f, 400.0f, 4);
  // Screen place is world place minus camera place: 1000 - 800 = 200 and 400 - 300 = 100, with no
  // step run yet.
  EXPECT_FLOAT_EQ(spring->X, 200.0f);
  EXPECT_FLOAT_EQ(spring->Y, 100.0f);
  EXPECT_EQ(spring->Z, 4);
  Step(1);
  // The test never sets Camera, so by the end of the first step the particle must have found the
  // engine's camera itself.
  EXPECT_EQ(particle->Camera, &camera);
  EXPECT_FLOAT_EQ(particle->X, 200.0f);
  EXPECT_FLOAT_EQ(particle->Y, 100.0f);
  EXPECT_FLOAT_EQ(spring->X, 200.0f);
  // The camera goes 150 right and 50 up, so the same world point now shows at 1000 - 950 = 50 and
  // 400 - 250 = 150.
  camera.X = 950.0f;
  camera.Y = 250.0f;
  Step(1);
  EXPECT_FLOAT_EQ(particle->WorldX, 1000.0f);
  EXPECT_FLOAT_EQ(particle->X, 50.0f);
  EXPECT_FLOAT_EQ(particle->Y, 150.0f);
  EXPECT_FLOAT_EQ(spring->X, 50.0f);
  EXPECT_FLOAT_EQ(spring->Y, 150.0f);
}

TEST_F(CameraParticles, FireworksBurstAtAWorldPoint) {
  TKSCamera& camera = *EngineObject.Camera;
  camera.X = 800.0f;
  camera.Y = 300.0f;
  auto* burst = new TKSCameraParticleFireworks(&Sprites());
  burst->SetImage("menu.particle");
  burst->Count = 8;
  burst->Speed = 0.0f;
  burst->SpeedRange = 0.0f;
  // The fractions are deliberate: the particles start at the whole world coordinate 1000, while
  // the burst keeps 1000.9 for itself, as the last check shows.
  burst->Burst(1000.9f, 400.2f, 2.0f);
  // The burst's own Count field hides the inherited Count() method, so the base class must be
  // named to get the number of child particles.
  ASSERT_EQ(burst->TKSParticle::Count(), 8);
  // Moving the camera after the burst shows that particles already in flight are placed anew: 1000
  // - 900 = 100.
  camera.X = 900.0f;
  Step(1);
  for (int i = 0; i < 8; ++i) {
    const auto& p = dynamic_cast<const TKSCameraParticleSimple&>(*burst->Items(i));
    EXPECT_EQ(p.Camera, &camera);
    EXPECT_FLOAT_EQ(p.WorldX, 1000.0f);
    EXPECT_FLOAT_EQ(p.X, 100.0f);
    EXPECT_FLOAT_EQ(p.Y, 100.0f);
  }
  EXPECT_FLOAT_EQ(burst->X, 100.9f);
}

// A look carries the whole burst, picture, blend, form, count and spread, to the screen's
// fireworks and to their world twin alike.
TEST_F(CameraParticles, BurstsSpawnedFromALookTakeItWhole) {
  TKSCamera& camera = *EngineObject.Camera;
  camera.X = 800.0f;
  camera.Y = 300.0f;
  constexpr TKSBurstLook look{.Image = "menu.particle",
                              .Count = 6,
                              .Spread = {.Life = 40, .LifeRange = 0, .FadeSpeed = 20, .FadeRange = 0, .Speed = 0.0f,
                                         .SpeedRange = 0.0f, .Gravity = 0.25f},
                              .Flat = 1,
                              .BlendingEffect = KitEffectAdd};
  auto* screen = SpawnBurst<TKSParticleFireworks>(&Sprites(), look, 120.0f, 80.0f, 3.0f);
  auto* world = SpawnBurst<TKSCameraParticleFireworks>(&Sprites(), look, 1000.0f, 400.0f, 3.0f);
  // One loop checks both bursts through a TKSParticleFireworks pointer. The world burst is
  // expected at its place less the camera: 1000 - 800 = 200 and 400 - 300 = 100.
  struct TCase {
    const TKSParticleFireworks* Burst;
    float ScreenX, ScreenY;
  };
  for (const TCase& c : {TCase{screen, 120.0f, 80.0f}, TCase{world, 200.0f, 100.0f}}) {
    ASSERT_EQ(c.Burst->TKSParticle::Count(), 6);
    // Integer division comes first: 255 / 20 = 12, doubled is 24, plus a life of 40 makes 64. The
    // zero life and fade ranges make the figure exact.
    EXPECT_EQ(c.Burst->MaxLife, 255 / 20 * 2 + 40);
    for (int i = 0; i < 6; ++i) {
      const auto& p = dynamic_cast<const TKSParticleSimple&>(*c.Burst->Items(i));
      EXPECT_EQ(p.ParticleImage, "menu.particle");
      EXPECT_EQ(p.BlendingEffect, KitEffectAdd);
      EXPECT_EQ(p.Flat, 1);
      EXPECT_EQ(p.Life, 40);
      EXPECT_FLOAT_EQ(p.Gravity, 0.25f);
      // No step has run since the spawn, so the world particles must already have their screen
      // place here, not after their first move.
      EXPECT_FLOAT_EQ(p.X, c.ScreenX);
      EXPECT_FLOAT_EQ(p.Y, c.ScreenY);
    }
  }
}

TEST_F(CameraParticles, StardustEmitsAtItsWorldPoint) {
  TKSCamera& camera = *EngineObject.Camera;
  camera.X = 100.0f;
  auto* dust = new TKSCameraParticleStardust(&Sprites());
  dust->SetImage("dust.particle");
  // A limit of one and a chance of 1 give exactly one particle in the single step below, and the
  // zero speeds leave it at the emitter's point.
  dust->MaxCount = 1;
  dust->EmitChance = 1;
  dust->Speed = 0.0f;
  dust->SpeedRange = 0.0f;
  dust->WorldX = 500.0f;
  dust->WorldY = 50.0f;
  Step(1);
  ASSERT_EQ(dust->Count(), 1);
  const auto& p = dynamic_cast<const TKSCameraParticleSimple&>(*dust->Items(0));
  EXPECT_FLOAT_EQ(p.WorldX, 500.0f);
  EXPECT_FLOAT_EQ(p.X, 400.0f);
  EXPECT_FLOAT_EQ(dust->X, 400.0f);
}

// While paused a camera label keeps its screen place but still ages and fades.
TEST_F(CameraParticles, LabelFreezesItsScreenPlaceWhilePaused) {
  TKSCamera& camera = *EngineObject.Camera;
  auto* label = new TKSCameraParticleLabel(&Sprites());
  label->FontIndex = EngineObject.SmallFont;
  label->Text = "+50";  // 30 x 20 in the test font
  label->WorldX = 500.0f;
  label->WorldY = 300.0f;
  label->Hold = 20;
  label->FadeSpeed = 20;
  Step(1);
  // The label is centred on its world point, so half its 30 x 20 size comes off: 485 and 290.
  EXPECT_FLOAT_EQ(label->X, 500.0f - 15.0f);
  EXPECT_FLOAT_EQ(label->Y, 300.0f - 10.0f);
  EngineObject.Paused = true;
  camera.X = 200.0f;
  Step(3);
  EXPECT_FLOAT_EQ(label->X, 485.0f);
  // One step before the pause and three during it make age 4, and four fade steps of 20 make alpha
  // 80.
  EXPECT_EQ(label->Age, 4);
  EXPECT_EQ(label->Alpha, 80);
  EngineObject.Paused = false;
  Step(1);
  // The first step after the pause catches up with the camera: 500 - 200 - 15 = 285.
  EXPECT_FLOAT_EQ(label->X, 500.0f - 200.0f - 15.0f);
  // Uncentred, the world point is the label's top left corner, so the half size is no longer taken
  // off.
  label->Centered = false;
  Step(1);
  EXPECT_FLOAT_EQ(label->X, 300.0f);
  EXPECT_FLOAT_EQ(label->Y, 300.0f);
}

namespace {

// A points label as the gameplay makes one: rises, holds 30 ticks, fades at 10.
TKSCameraParticleLabel* PointsLabel(TSprite& parent, int font, float x, float y) {
  auto* label = new TKSCameraParticleLabel(&parent);
  label->FontIndex = font;
  label->Text = "+50";  // 30 x 20 in the test font
  label->Hold = 30;
  label->FadeSpeed = 10;
  label->Speed = 2.5f;
  label->Direction = 192;
  label->Gravity = 0.01f;
  label->WorldX = x;
  label->WorldY = y;
  return label;
}

// The comparisons are strict, so labels that merely share an edge do not cover each other: 20 high
// with tops at 380 and 400, the test 400 < 380 + 20 fails.
bool Cover(const TKSCameraParticleLabel& a, const TKSCameraParticleLabel& b) {
  const TKitRect p = a.WorldBounds(), q = b.WorldBounds();
  return p.Left < q.Left + q.Width && q.Left < p.Left + p.Width && p.Top < q.Top + q.Height &&
         q.Top < p.Top + p.Height;
}

}  // namespace

// Coins taken in a row: each label starts at its coin, and the labels already flying
// make room above it instead of being drawn over. Labels apart keep their own path.
TEST_F(CameraParticles, LabelsTakenInARowStackUpwardsInsteadOfCovering) {
  // Labels are 30 wide, so a Dx of 12 or -20 still overlaps sideways, while 60 leaves a gap of 30.
  struct TCase {
    const char* Label;
    float Dx, Dy;  // of the newer label's start from the older's
    int Delay;     // ticks between them
    bool Crowded;  // the two would cover each other without making room
  };
  const TCase cases[] = {
      {"same coin at once", 0, 0, 0, true},
      {"next coin a few ticks on", 12, 0, 6, true},
      {"coin to the left", -20, 4, 3, true},
      {"coin above", 5, -8, 4, true},
      {"coin far to the right", 60, 0, 5, false},
      {"long after", 0, 0, 30, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    // A lone twin of each label, far away, shows the path it would take alone.
    auto* older = PointsLabel(Sprites(), EngineObject.SmallFont, 1000.0f, 400.0f);
    // Each twin is made in the same tick and at the same height as its partner, so their WorldY
    // values can be compared directly at the end.
    auto* olderAlone = PointsLabel(Sprites(), EngineObject.SmallFont, 3000.0f, 400.0f);
    Step(c.Delay);
    auto* newer = PointsLabel(Sprites(), EngineObject.SmallFont, 1000.0f + c.Dx, 400.0f + c.Dy);
    auto* newerAlone = PointsLabel(Sprites(), EngineObject.SmallFont, 5000.0f + c.Dx, 400.0f + c.Dy);
    Step(1);
    EXPECT_EQ(Cover(*older, *newer), c.Crowded) << "the case does not set up what it says";
    // The upper of the two (the older at one height) makes room; the lower keeps its path.
    const bool olderUpper = older->WorldBounds().Top <= newer->WorldBounds().Top;
    // Which label is the upper one is settled before these steps, because making room changes the
    // heights.
    Step(20);
    EXPECT_FALSE(Cover(*older, *newer)) << "older at " << older->WorldY << ", newer at " << newer->WorldY;
    if (c.Crowded) {
      auto* upper = olderUpper ? older : newer;
      auto* lower = olderUpper ? newer : older;
      EXPECT_LT(upper->WorldY, lower->WorldY);
      EXPECT_FLOAT_EQ(lower->WorldY, (olderUpper ? newerAlone : olderAlone)->WorldY);
    } else {
      EXPECT_FLOAT_EQ(older->WorldY, olderAlone->WorldY);
      EXPECT_FLOAT_EQ(newer->WorldY, newerAlone->WorldY);
    }
    EXPECT_FLOAT_EQ(newer->X, newer->WorldBounds().Left - EngineObject.Camera->X);
    // Kill just marks the labels; the sweep in the next step removes them. Left alive, they would
    // crowd the next case, which starts at the same world point.
    for (auto* label : {older, olderAlone, newer, newerAlone}) label->Kill();
    Step(1);
  }
}

using Butterflies = TParticleTest;

struct BoundsCase {
  int MinX, MinY, MaxX, MaxY, Distance;
};

class ButterflyBounds : public TParticleTest, public ::testing::WithParamInterface<BoundsCase> {};

// Start takes the bounds in the reverse order of BoundsCase: MaxY, MaxX, MinY, MinX.
TEST_P(ButterflyBounds, PathPointsNeverLeaveTheRectangle) {
  const BoundsCase c = GetParam();
  auto* butterfly = new TKSButterfly(&Sprites());
  butterfly->SetImageName("butterfly.image");
  butterfly->PathPoints = 6;
  butterfly->Start(6, c.Distance, c.MaxY, c.MaxX, c.MinY, c.MinX);
  EXPECT_EQ(butterfly->StepSize, static_cast<int>(std::lround(c.Distance / std::sqrt(2.0))));
  for (int round = 0; round < 300; ++round) {
    // Seven entries are the starting place plus six path points. The loop begins at 1 because each
    // point is also compared with the one before it.
    ASSERT_EQ(butterfly->Path.size(), 7u);
    for (std::size_t i = 1; i < butterfly->Path.size(); ++i) {
      const TKitPoint& p = butterfly->Path[i];
      ASSERT_GE(p.X, static_cast<float>(c.MinX));
      ASSERT_LE(p.X, static_cast<float>(c.MaxX));
      ASSERT_GE(p.Y, static_cast<float>(c.MinY));
      ASSERT_LE(p.Y, static_cast<float>(c.MaxY));
      EXPECT_LE(std::fabs(p.X - butterfly->Path[i - 1].X), static_cast<float>(butterfly->StepSize));
    }
    // The size check at the top of the next round also proves that no points of the old path
    // remain.
    butterfly->ClearPath();
    butterfly->NewPath();
  }
}

// The last case has 141 / sqrt(2) = 99.7, rounded to a step of 100, so an unlimited step could
// leave the 40 x 30 box from any point in it.
INSTANTIATE_TEST_SUITE_P(Particles, ButterflyBounds,
                         ::testing::Values(BoundsCase{0, 0, 800, 600, 99},     // StepSize 70
                                           BoundsCase{100, 50, 300, 200, 99},
                                           BoundsCase{0, 0, 40, 30, 141}));    // steps wider than the box

// It wanders off the end of each path onto a new one and stays inside while flying.
TEST_F(Butterflies, RespawnsAPathAtTheEndOfTheOld) {
  auto* butterfly = new TKSButterfly(&Sprites());
  butterfly->SetImageName("butterfly.image");
  butterfly->Start(3, 99, 600, 800, 0, 0);
  butterfly->PathSpeed = 0.5f;
  for (int i = 0; i < 100; ++i) {
    Step(1);
    // Three legs have indexes 0 to 2, so reaching 3 would mean the butterfly sat at the end of its
    // path without getting a new one.
    ASSERT_LT(butterfly->PathIndex, 3);
    ASSERT_GE(butterfly->X, 0.0f);
    ASSERT_LE(butterfly->X, 800.0f);
  }
  EXPECT_FALSE(butterfly->Finished);
  // With respawning off, the next path end is final, and ten steps are enough to get there.
  butterfly->Respawn = false;
  Step(10);
  EXPECT_TRUE(butterfly->Finished);
  EXPECT_EQ(butterfly->PathIndex, 6);
}

TEST_F(Butterflies, ClickSendsItToTheBorderOnce) {
  auto* butterfly = new TKSButterfly(&Sprites());
  butterfly->SetImageName("butterfly.image");
  butterfly->Start(5, 99, 600, 800, 0, 0);
  Step(1);
  // This is the value the menu butterfly takes under the mouse; setting it by hand makes the
  // click's reset to 1 visible.
  butterfly->BlendingEffect = 16;
  butterfly->OnMouseDown();
  ASSERT_TRUE(butterfly->Fleeing);
  ASSERT_EQ(butterfly->Path.size(), 2u);
  const TKitPoint target = butterfly->Path[1];
  const bool onBorder = target.X == 0.0f || target.X == 800.0f || target.Y == 0.0f || target.Y == 600.0f;
  EXPECT_TRUE(onBorder) << target.X << "," << target.Y;
  EXPECT_EQ(butterfly->BlendingEffect, 1);
  // A fleeing butterfly ignores further clicks.
  const std::vector<TKitPoint> path = butterfly->Path;
  butterfly->OnMouseDown();
  ASSERT_EQ(butterfly->Path.size(), 2u);
  // A second flight would also have two points, so the size alone could not reveal it; the target
  // itself must be unchanged.
  EXPECT_EQ(butterfly->Path[1].X, path[1].X);
  EXPECT_EQ(butterfly->Path[1].Y, path[1].Y);
  // At the border it comes back: new path, no longer fleeing.
  Step(25);
  EXPECT_FALSE(butterfly->Fleeing);
  // The starting place plus the five points asked for in Start.
  EXPECT_EQ(butterfly->Path.size(), 6u);
}

TEST_F(Butterflies, FrozenButterflyIgnoresTheMouseAndStandsStill) {
  auto* butterfly = new TKSMyButterfly(&Sprites());
  butterfly->SetImageName("butterfly.image");
  butterfly->Start(5, 99, 600, 800, 0, 0);
  butterfly->Frozen = true;
  const float x = butterfly->X;
  Step(10);
  EXPECT_EQ(butterfly->X, x);
  butterfly->OnMouseEnter();
  EXPECT_EQ(butterfly->BlendingEffect, 1);
  butterfly->OnMouseDown();
  EXPECT_FALSE(butterfly->Fleeing);
  EXPECT_EQ(Sprites().Count(), 1);  // no burst, no sparkles
  // The same mouse call now takes effect, so it was Frozen that blocked it above.
  butterfly->Frozen = false;
  butterfly->OnMouseEnter();
  EXPECT_EQ(butterfly->BlendingEffect, 16);
  butterfly->OnMouseLeave();
  EXPECT_EQ(butterfly->BlendingEffect, 1);
}

TEST_F(Butterflies, MenuButterflyBurstsOnClickAndTrailsSparkles) {
  auto* butterfly = new TKSMyButterfly(&Sprites());
  butterfly->SetImageName("butterfly.image");
  butterfly->Start(5, 99, 600, 800, 0, 0);
  Step(50);
  EXPECT_GT(CountClass("TKSParticleSimple"), 0);
  // The bursts are counted before the click, so the checks rest on the difference and not on what
  // the 50 steps left behind.
  const int before = CountClass("TKSParticleFireworks");
  butterfly->OnMouseDown();
  EXPECT_EQ(CountClass("TKSParticleFireworks"), before + 1);
  butterfly->OnMouseDown();  // fleeing now: nothing more
  EXPECT_EQ(CountClass("TKSParticleFireworks"), before + 1);
}

// No step runs between the calls: the sweep would take the dead butterfly away while the test
// still uses it. A dead count of 1 shows the second Kill did not queue it again.
TEST_F(Butterflies, KillEmptiesThePathAndReleasesOnce) {
  auto* butterfly = new TKSButterfly(&Sprites());
  butterfly->Start(5, 99, 600, 800, 0, 0);
  butterfly->Kill();
  butterfly->Kill();
  EXPECT_TRUE(butterfly->Path.empty());
  EXPECT_EQ(Sprites().DeadCount(), 1);
}
