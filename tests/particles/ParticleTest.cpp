// Single particles, emitters and the shared spread and fade rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "ParticleTestEngine.h"
#include "particles/KSParticleExplode.h"
#include "particles/KSParticleFireworks.h"
#include "particles/KSParticleLabel.h"
#include "particles/KSParticlePathdust.h"
#include "particles/KSParticleSimple.h"
#include "particles/KSParticleSpring.h"
#include "particles/KSParticleStardust.h"
#include "particles/KSParticleSystem.h"

namespace {

// Makes a particle at rest at (100, 100), so a test sees just the motion it sets up itself. The
// parent's list holds the particle and its dead sweep removes it; the tests do not delete it.
TKSParticleSimple* MakeSimple(TSprite* parent, std::uint8_t life, std::uint8_t fade) {
  auto* particle = new TKSParticleSimple(parent);
  particle->SetImage("menu.particle");
  particle->Life = life;
  particle->FadeSpeed = fade;
  particle->Speed = 0.0f;
  particle->X = 100.0f;
  particle->Y = 100.0f;
  return particle;
}

}  // namespace

using ParticleTimeline = TParticleTest;

// Life 30, fade 10: in over 26 frames, held until age 30, out over 26 frames.
TEST_F(ParticleTimeline, FadesInHoldsFadesOutAndReleasesItself) {
  TKSParticleSimple* particle = MakeSimple(&Sprites(), 30, 10);
  std::vector<int> alphas;
  for (int frame = 1; frame <= 55; ++frame) {
    // Move alone leaves a dead particle in the list until Dead is called, so its fields can still
    // be read after the last frame.
    Sprites().Move(1.0f);
    alphas.push_back(particle->Alpha);
    ASSERT_FALSE(particle->IsDead()) << "frame " << frame;
  }
  // Entry n holds frame n + 1. Alpha grows by 10 a frame: 250 at frame 25, then 260 is cut to 255.
  EXPECT_EQ(alphas[24], 250);  // frame 25
  EXPECT_EQ(alphas[25], 255);  // frame 26
  for (int frame = 26; frame <= 30; ++frame) EXPECT_EQ(alphas[static_cast<std::size_t>(frame - 1)], 255) << frame;
  EXPECT_EQ(alphas[30], 245);  // frame 31: the fade-out has begun
  // Twenty-five steps down from 255 leave 5, and the next one is cut off at 0 and ends the
  // particle.
  EXPECT_EQ(alphas[54], 5);    // frame 55
  // The scale follows alpha along a quarter sine, 1.57 being about half of pi: close to 0 when
  // faint and about 1 at full alpha.
  EXPECT_FLOAT_EQ(particle->ScaleX, std::sin(5.0f / 255.0f * 1.57f));
  Sprites().Move(1.0f);        // frame 56: alpha 0
  EXPECT_TRUE(particle->IsDead());
  EXPECT_FALSE(particle->Alive);
  // The sweep takes the particle out of the engine; the pointer must not be used after this.
  Sprites().Dead();
  EXPECT_EQ(Sprites().Count(), 0);
  // Whole-number division: 255 / 10 = 25, twice for in and out, plus 30 of life is 80. The
  // particle above was gone at frame 56, so the estimate lies on the long side.
  EXPECT_EQ(ksparticles::LifetimeEstimate(10, 30), 80);
}

TEST_F(ParticleTimeline, KillReleasesOnce) {
  TKSParticleSimple* particle = MakeSimple(&Sprites(), 10, 10);
  particle->Kill();
  particle->Kill();
  // Two entries for one particle would make the sweep handle it twice.
  EXPECT_EQ(Sprites().DeadCount(), 1);
  Sprites().Dead();
  EXPECT_EQ(Sprites().Count(), 0);
}

TEST_F(ParticleTimeline, SpinWrapsAndGravityAccumulates) {
  TKSParticleSimple* particle = MakeSimple(&Sprites(), 50, 10);
  particle->Spin = 100.0f;
  particle->Gravity = 0.5f;
  Sprites().Move(1.0f);
  Sprites().Move(1.0f);
  EXPECT_FLOAT_EQ(particle->SpinAngle, 200.0f);
  // Gravity adds to the falling speed and the speed adds to Y: 0.5 in the first frame, 1.0 in the
  // second, 101.5 in all.
  EXPECT_FLOAT_EQ(particle->Y, 100.0f + 0.5f + 1.0f);
  Sprites().Move(1.0f);  // 300 is past a full byte turn: back to 0
  // The wrap restarts at 0 and does not carry the rest over; going below 0 restarts at 255 in the
  // same way.
  EXPECT_FLOAT_EQ(particle->SpinAngle, 0.0f);
  EXPECT_FLOAT_EQ(particle->Angle, 0.0f);
  particle->Spin = -1.0f;
  Sprites().Move(1.0f);
  EXPECT_FLOAT_EQ(particle->SpinAngle, 255.0f);
}

// Dx and Dy are the expected move for a speed of 1. Direction is a byte angle with 256 to the full
// turn: 0 is right, 64 down, 128 left and 192 up, as Y grows downwards.
struct DirectionCase {
  int Direction;
  int Flat;
  float Dx;
  float Dy;
};

// Joins the shared particle fixture with the parameter, so each case runs on a fresh engine.
class ParticleDirection : public TParticleTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(ParticleDirection, MovesAlongTableOrFlatForm) {
  const DirectionCase c = GetParam();
  TKSParticleSimple* particle = MakeSimple(&Sprites(), 50, 10);
  particle->Speed = 2.0f;
  particle->Direction = static_cast<std::uint8_t>(c.Direction);
  particle->Flat = static_cast<std::uint8_t>(c.Flat);
  Sprites().Move(1.0f);
  // The test moves at speed 2, so the table values count double: direction 32 gives about 1.414 on
  // both axes. The tolerance leaves room for rounding.
  EXPECT_NEAR(particle->X - 100.0f, 2.0f * c.Dx, 1e-3);
  EXPECT_NEAR(particle->Y - 100.0f, 2.0f * c.Dy, 1e-3);
}

// Direction 32 is an eighth of a turn, so both parts are 0.70711. Direction 2 is 2.8 degrees,
// which gives cosine 0.99880 and sine 0.04907.
INSTANTIATE_TEST_SUITE_P(Particles, ParticleDirection,
                         ::testing::Values(DirectionCase{64, 0, 0.0f, 1.0f},    // down, full speed
                                           DirectionCase{64, 1, 0.0f, 0.5f},    // flat: half the vertical speed
                                           DirectionCase{192, 0, 0.0f, -1.0f},  // up
                                           DirectionCase{192, 1, 0.0f, -0.5f},
                                           DirectionCase{0, 1, 1.0f, 0.0f},     // right, both forms
                                           DirectionCase{128, 0, -1.0f, 0.0f},
                                           DirectionCase{32, 0, 0.70711f, 0.70711f},
                                           DirectionCase{2, 0, 0.99880f, 0.04907f}));  // 2 is not "flat"

// A colour channel, the width of its spread and the exact ends of the band that results from them.
struct ChannelCase {
  int Channel;
  int Range;
  int Low;   // smallest possible result
  int High;  // largest possible result
};

class ParticleColourSpread : public TParticleTest, public ::testing::WithParamInterface<ChannelCase> {};

// Every result inside the band and both ends of the band reached.
TEST_P(ParticleColourSpread, StaysInItsBandAndReachesBothEnds) {
  const ChannelCase c = GetParam();
  std::set<int> seen;
  // The widest band here has 63 values, so 4000 draws make it practically certain that both ends
  // turn up.
  for (int i = 0; i < 4000; ++i) seen.insert(ksparticles::SpreadChannel(c.Channel, c.Range));
  // The set is sorted, so its first and last entries are the smallest and largest results seen.
  EXPECT_EQ(*seen.begin(), c.Low);
  EXPECT_EQ(*seen.rbegin(), c.High);
}

// Random(n) gives 0 to n - 1, so a range of 20 has 20 values: 128 - 10 = 118 up to 118 + 19 = 137.
// Near 0 or 255 the band is pushed up against the end, so it keeps its width and does not pile up
// on the limit: 250 with range 20 gives 255 - 19 = 236 to 255.
INSTANTIATE_TEST_SUITE_P(Particles, ParticleColourSpread,
                         ::testing::Values(ChannelCase{250, 20, 236, 255},  // near the top: 255 - Random(20)
                                           ChannelCase{5, 20, 0, 19},       // near the bottom: Random(20)
                                           ChannelCase{128, 20, 118, 137},  // inside: C - 10 + Random(20)
                                           ChannelCase{255, 0, 255, 255},   // no spread
                                           ChannelCase{200, 63, 169, 231},
                                           ChannelCase{255, 63, 193, 255}));

TEST_F(TParticleTest, ValueSpreadsCoverTheirRange) {
  std::set<int> ints;
  std::set<int> hundredths;
  for (int i = 0; i < 2000; ++i) {
    ints.insert(ksparticles::Spread(10, 5));
    // Rounded to whole hundredths, so float noise does not split one value into two entries.
    hundredths.insert(static_cast<int>(std::lround(ksparticles::Spread(1.0f, 0.1f) * 100.0f)));
  }
  // Half of 5 is 2 in whole numbers, so the spread runs from 10 - 2 to 10 + 2.
  EXPECT_EQ(ints, (std::set<int>{8, 9, 10, 11, 12}));
  EXPECT_EQ(*hundredths.begin(), 96);   // 1.0 - 0.09 + 0.05
  EXPECT_EQ(*hundredths.rbegin(), 105);  // 1.0 - 0 + 0.05
  EXPECT_EQ(ksparticles::Spread(7, 0), 7);
  // The result is held within 1 to 255. The lower end matters for fade speeds, since the lifetime
  // estimate divides by them.
  EXPECT_EQ(ksparticles::PositiveByte(0), 1);
  EXPECT_EQ(ksparticles::PositiveByte(-4), 1);
  EXPECT_EQ(ksparticles::PositiveByte(300), 255);
}

using ParticleFireworks = TParticleTest;

TEST_F(ParticleFireworks, BurstSpreadsDirectionsEvenlyAndCopiesParameters) {
  auto* burst = new TKSParticleFireworks(&Sprites());
  burst->SetImage("menu.particle");
  burst->BlendingEffect = 5;
  burst->Count = 4;
  // Ranges of zero switch the random part off, which makes the lifetime checked below exact.
  burst->LifeRange = 0;
  burst->FadeRange = 0;
  burst->SpeedRange = 0.0f;
  burst->Gravity = 0.25f;
  burst->Flat = 1;
  // The fractions are dropped for the particles: X 120, Y 80 and layer 3.
  burst->Burst(120.7f, 80.2f, 3.9f);
  // The field still holds the number asked for, and the qualified call below counts the children
  // really made.
  ASSERT_EQ(burst->Count, 4);
  ASSERT_EQ(burst->TKSParticle::Count(), 4);
  std::vector<int> directions;
  for (int i = 0; i < 4; ++i) {
    const auto* p = dynamic_cast<const TKSParticleSimple*>(burst->Items(i));
    ASSERT_NE(p, nullptr);
    directions.push_back(p->Direction);
    EXPECT_EQ(p->X, 120.0f);
    EXPECT_EQ(p->Y, 80.0f);
    EXPECT_EQ(p->Z, 3);
    EXPECT_EQ(p->BlendingEffect, 5);
    EXPECT_EQ(p->Flat, 1);
    EXPECT_FLOAT_EQ(p->Gravity, 0.25f);
    EXPECT_EQ(p->ParticleImage, "menu.particle");
  }
  // The byte circle is shared out as i * 255 / 4 and cut to whole numbers: 63.75 becomes 63, 127.5
  // becomes 127 and 191.25 becomes 191.
  EXPECT_EQ(directions, (std::vector<int>{0, 63, 127, 191}));
  EXPECT_EQ(burst->LastLife, 255 / 10 * 2 + 10);
  // The four particles have equal settings, so the longest estimate equals the last one: 25 * 2 +
  // 10 = 60.
  EXPECT_EQ(burst->MaxLife, 60);
}

// The emitter goes once its longest estimate has passed, taking what is left with it.
TEST_F(ParticleFireworks, ReleasesItselfAfterTheLongestLifetime) {
  auto* burst = new TKSParticleFireworks(&Sprites());
  burst->SetImage("menu.particle");
  burst->Count = 15;
  burst->Life = 200;
  burst->LifeRange = 0;
  burst->FadeSpeed = 50;
  burst->FadeRange = 0;
  burst->Burst(400, 300, 1);
  const int lifetime = burst->MaxLife;  // 255 div 50 * 2 + 200 = 210
  ASSERT_EQ(lifetime, 210);
  // After 211 steps Age equals MaxLife and the emitter is still there; it goes on the step that
  // takes Age past it.
  Step(lifetime + 1);  // Age runs from -1 to MaxLife
  ASSERT_EQ(Sprites().Count(), 1);
  Step(1);
  EXPECT_EQ(Sprites().Count(), 0);
  EXPECT_EQ(Sprites().SpriteCount(), 0);
}

TEST_F(ParticleFireworks, ZeroLifeAndFadeBecomeOne) {
  auto* burst = new TKSParticleFireworks(&Sprites());
  burst->Count = 3;
  burst->Life = 0;
  burst->LifeRange = 0;
  burst->FadeSpeed = 0;
  burst->FadeRange = 0;
  burst->Burst(0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    const auto* p = dynamic_cast<const TKSParticleSimple*>(burst->Items(i));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Life, 1);
    EXPECT_EQ(p->FadeSpeed, 1);
  }
  // With both values raised to 1 the estimate is 255 / 1 * 2 + 1 = 511; a fade speed of 0 would
  // have been a division by zero.
  EXPECT_EQ(burst->MaxLife, 255 * 2 + 1);
}

using ParticleStardust = TParticleTest;

// With a certain emission: three particles on the first three frames, then the emitter
// outlives its last particle's estimate (60 frames) before it goes.
TEST_F(ParticleStardust, EmitsItsCountThenDiesAfterTheLastLifetime) {
  auto* dust = new TKSParticleStardust(&Sprites());
  dust->SetImage("dust.particle");
  dust->MaxCount = 3;
  dust->EmitChance = 1;
  dust->LifeRange = 0;
  dust->FadeRange = 0;
  dust->Direction = 64;
  dust->DirectionRange = 0;
  dust->X = 250.5f;
  dust->Y = 40.0f;
  dust->SetZ(4);
  Step(3);
  EXPECT_EQ(dust->Emitted, 3);
  // Taken from the particle's estimate: 255 / 10 * 2 + 10 = 60.
  EXPECT_EQ(dust->TimeToLive, 60);
  int children = 0;
  for (int i = 0; i < dust->Count(); ++i) {
    if (const auto* p = dynamic_cast<const TKSParticleSimple*>(dust->Items(i))) {
      ++children;
      EXPECT_EQ(p->Direction, 64);
      // The layer set on the emitter with SetZ is passed on to its particles.
      EXPECT_EQ(p->Z, 4);
      EXPECT_EQ(p->Flat, 0);
    }
  }
  EXPECT_EQ(children, 3);
  // The third particle came in frame 3, so the wait of 60 frames lasts through frame 63.
  Step(60);
  EXPECT_EQ(Sprites().Count(), 1) << "frame 63";
  Step(1);
  EXPECT_EQ(Sprites().Count(), 0) << "frame 64";
}

TEST_F(ParticleStardust, DirectionSpreadWrapsAroundTheCircle) {
  auto* dust = new TKSParticleStardust(&Sprites());
  dust->SetImage("dust.particle");
  dust->MaxCount = 400;
  dust->EmitChance = 1;
  dust->Direction = 0;
  dust->DirectionRange = 63;  // 0 + 31 - Random(63): -31..31, as bytes 225..255 and 0..31
  dust->Life = 250;           // every particle outlives the run
  dust->LifeRange = 0;
  dust->FadeSpeed = 1;
  dust->FadeRange = 0;
  // One particle a frame, so 400 steps reach MaxCount exactly.
  Step(400);
  ASSERT_EQ(dust->Count(), 400);
  std::set<int> directions;
  for (int i = 0; i < dust->Count(); ++i) {
    directions.insert(dynamic_cast<const TKSParticleSimple&>(*dust->Items(i)).Direction);
  }
  // A negative direction wraps as a byte: -31 becomes 256 - 31 = 225. Nothing between 32 and 224
  // may occur.
  for (int d : directions) EXPECT_TRUE(d <= 31 || d >= 225) << d;
  EXPECT_TRUE(directions.count(225) == 1 && directions.count(31) == 1);
}

using ParticlePathdust = TParticleTest;

TEST_F(ParticlePathdust, CircleHasElevenPointsClosingAtTheStart) {
  auto* dust = new TKSParticlePathdust(&Sprites());
  dust->SetDustImage("dust.particle");
  EXPECT_EQ(dust->DustWidth, TestDotSize);
  // The circle begins at its lowest point, Y 300 + 100 = 400, and goes round in ten equal steps.
  // Point 5 is therefore at the top and point 10 closes on point 0.
  dust->SetCircle(TKitPoint{400.0f, 300.0f}, 100.0f);
  ASSERT_EQ(dust->PointCount, 11);
  ASSERT_EQ(dust->Path.size(), 11u);
  EXPECT_FLOAT_EQ(dust->X, 400.0f);
  EXPECT_FLOAT_EQ(dust->Y, 400.0f);
  EXPECT_FLOAT_EQ(dust->Path[0].X, 400.0f);
  EXPECT_FLOAT_EQ(dust->Path[0].Y, 400.0f);
  EXPECT_FLOAT_EQ(dust->Path[5].X, 400.0f);
  EXPECT_FLOAT_EQ(dust->Path[5].Y, 200.0f);
  EXPECT_FLOAT_EQ(dust->Path[10].X, 400.0f);
  EXPECT_FLOAT_EQ(dust->Path[10].Y, 400.0f);
  for (const TKitPoint& p : dust->Path) EXPECT_NEAR(std::hypot(p.X - 400.0f, p.Y - 300.0f), 100.0f, 1.5f);
  // SetCircle starts both the run and the emission; no further call is needed.
  EXPECT_TRUE(dust->Running && dust->Emitting);
}

// Emits along the way, stops at the path's end and goes once its dust has had its time.
TEST_F(ParticlePathdust, EmitsAlongThePathThenReleasesItself) {
  auto* dust = new TKSParticlePathdust(&Sprites());
  dust->SetDustImage("dust.particle");
  dust->EmitChance = 1;
  dust->LifeRange = 0;
  dust->FadeRange = 0;
  dust->PathSpeed = 0.1f;
  dust->SetPath(TKitPoint{100, 100}, TKitPoint{200, 50}, TKitPoint{300, 100});
  EXPECT_EQ(dust->PointCount, 3);
  bool died = false;
  int lastEmission = 0;
  // The limit of 200 frames ends the loop even if the emitter does not go.
  for (int frame = 1; frame <= 200 && !died; ++frame) {
    const int before = dust->Count();
    Step(1);
    died = Sprites().Count() == 0;
    // The order of the test matters: once the engine is empty the emitter has been released and
    // dust must not be read.
    if (!died && dust->Count() > before) lastEmission = frame;
  }
  EXPECT_TRUE(died);
  // Later than frame 10 means that dust was still emitted on the second leg.
  EXPECT_GT(lastEmission, 10);
  EXPECT_LE(lastEmission, 21);  // two legs of ten frames each
}

TEST_F(ParticlePathdust, MissingDustImageFailsClearly) {
  auto* dust = new TKSParticlePathdust(&Sprites());
  // An unknown picture name has to raise an error at once, not leave an emitter that draws
  // nothing.
  EXPECT_THROW(dust->SetDustImage("no.such.picture"), ESpriteError);
}

using ParticleLabel = TParticleTest;

TEST_F(ParticleLabel, DriftsInTheFlatFormAndFadesOut) {
  auto* label = new TKSParticleLabel(&Sprites());
  label->Text = "+100";
  label->Speed = 2.0f;
  label->Direction = 192;
  label->Hold = 30;
  label->FadeSpeed = 51;
  label->X = 300.0f;
  label->Y = 300.0f;
  Step(5);
  EXPECT_EQ(label->Alpha, 255);
  // Direction 192 is straight up, and the flat form halves the vertical speed: 2 becomes 1 a
  // frame, so five frames end at 295.
  EXPECT_NEAR(label->Y, 300.0f - 5 * 1.0f, 1e-3);  // half speed upwards
  Step(25);
  EXPECT_EQ(label->Alpha, 255);
  EXPECT_FALSE(label->IsDead());
  // The fade-out takes 255 / 51 = 5 frames after the hold of 30. The label has then been released,
  // so the engine's count is checked and not the label.
  Step(5);
  EXPECT_EQ(Sprites().Count(), 0);
}

using ParticleSpring = TParticleTest;

TEST_F(ParticleSpring, WobblesForItsBouncesThenFalls) {
  auto* spring = new TKSParticleSpring(&Sprites());
  spring->SetImage("crate.image");
  spring->X = 200.0f;
  spring->Y = 300.0f;
  int frames = 0;
  // The wobble ends once BounceIndex has passed Bounces; the frame limit keeps a spring that never
  // gets there from hanging the test.
  while (spring->BounceIndex <= spring->Bounces && frames < 200) {
    Sprites().Move(1.0f);
    ++frames;
    EXPECT_GE(spring->ScaleY, 1.0f - 1e-4f);
  }
  ASSERT_LT(frames, 200);
  // Kept to measure one frame of the fall: Fall must grow by exactly 0.2 while the scale is back
  // at 1.
  const float fall = spring->Fall;
  Sprites().Move(1.0f);
  EXPECT_FLOAT_EQ(spring->ScaleX, 1.0f);
  EXPECT_FLOAT_EQ(spring->Fall, fall + 0.2f);
}

using ParticleExplode = TParticleTest;

TEST_F(ParticleExplode, TilesCoverThePictureAndGoWithTheExploder) {
  auto* exploder = new TKSParticleSpriteExplode(&Sprites());
  exploder->SetExplodeImage("crate.image");
  EXPECT_FLOAT_EQ(exploder->TileWidth, 10.0f);
  EXPECT_FLOAT_EQ(exploder->TileHeight, 8.0f);
  exploder->X = 100.0f;
  exploder->Y = 100.0f;
  exploder->SetZ(6);
  // Called after position and layer are set, since the tiles are checked for both before a single
  // frame has run.
  exploder->Explode();
  ASSERT_EQ(exploder->Count(), 25);
  std::set<std::pair<int, int>> cells;
  for (int i = 0; i < 25; ++i) {
    const auto& tile = dynamic_cast<const TKSParticleExplode&>(*exploder->Items(i));
    cells.insert({tile.Column, tile.Row});
    EXPECT_EQ(tile.Z, 6);
    EXPECT_EQ(tile.X, 100.0f);
  }
  // A set drops duplicates, so 25 entries for 25 tiles mean that no two tiles show the same cell.
  EXPECT_EQ(cells.size(), 25u);
  // This frame and the 44 in the loop make 45, at which the exploder must still be there.
  Frame();
  // 255 div 10 + 20 = 45: the exploder goes on its 46th move.
  for (int i = 1; i < 45; ++i) Frame();
  ASSERT_EQ(Sprites().Count(), 1);
  Frame();
  EXPECT_EQ(Sprites().Count(), 0);
}

TEST_F(ParticleExplode, NothingForTheEmptyPicture) {
  auto* exploder = new TKSParticleSpriteExplode(&Sprites());
  // No picture has been set, so there is nothing to cut up and Explode adds no tiles.
  exploder->Explode();
  EXPECT_EQ(exploder->Count(), 0);
}

TEST_F(ParticleExplode, TileHoldsThenFades) {
  auto* tile = new TKSParticleExplode(&Sprites());
  tile->Hold = 3;
  tile->FadeSpeed = 100;
  tile->Speed = 0.0f;
  tile->Gravity = 0.0f;
  std::vector<int> alphas;
  // Ends early when the tile dies in its fifth move, which is why five values are expected and not
  // six.
  for (int i = 0; i < 6 && !tile->IsDead(); ++i) {
    Sprites().Move(1.0f);
    alphas.push_back(tile->TSpriteEx::Alpha);
  }
  // A tile starts at full alpha without fading in. The third move already takes off 100, and the
  // last step would go from 55 to -45 but stops at 0.
  EXPECT_EQ(alphas, (std::vector<int>{255, 255, 155, 55, 0}));
  EXPECT_TRUE(tile->IsDead());
}
