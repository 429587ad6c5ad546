// Animation, fades, paths and turning.
#include "SpriteFixture.h"

#include <cmath>
#include <numbers>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

class SpriteAnimation : public TSpriteTest {
protected:
  SpriteAnimation() {
    AddImage("walk.player", 8, 8, 8, 1);  // patterns 0..7
    Sprite = new TLoggingSprite(&Engine, Log, "s");
  }

  // Patterns shown after each of n moves.
  std::vector<int> Patterns(int moves) {
    std::vector<int> patterns;
    for (int i = 0; i < moves; ++i) {
      // The pattern is read after the move, so the starting pattern is not in the returned list.
      Sprite->Move(1.0f);
      patterns.push_back(Sprite->PatternIndex);
    }
    return patterns;
  }
  // Empties the whole log, not just the animation entries. Tests also call it without using the
  // result, to discard events from their setup.
  std::vector<std::string> AnimEvents() {
    std::vector<std::string> events;
    for (const std::string& e : Log)
      if (e.find(":anim") != std::string::npos) events.push_back(e);
    Log.clear();
    return events;
  }

  TLoggingSprite* Sprite;
};

// Records every alpha the fader applies.
class TAlphaRecorder : public TFaderSprite {
public:
  using TFaderSprite::TFaderSprite;
  // The fader's moves go through this virtual call, and so do direct calls from a test, which is
  // why the test clears Applied before it counts.
  void SetAlpha(int value) override {
    TFaderSprite::SetAlpha(value);
    Applied.push_back(value);
  }
  std::vector<int> Applied;
};

// The tolerance absorbs float rounding from the interpolation between points.
void ExpectAt(const TSprite& sprite, float x, float y) {
  EXPECT_NEAR(sprite.X, x, 1e-4f);
  EXPECT_NEAR(sprite.Y, y, 1e-4f);
}

// A full turn is 256 steps, so 64 steps are a quarter turn and 128 are half.
constexpr float kStep = std::numbers::pi_v<float> / 128.0f;  // one byte-angle step in radians

}  // namespace

TEST_F(SpriteAnimation, ForwardStopsOnItsLastPatternAndEnds) {
  Sprite->SetAnim("walk.player", 0, 4, 1.0f, false, false, true);
  AnimEvents();
  // Moves one to three show 1, 2 and 3. The fourth runs off the end, is held at 3, reports the end
  // once and switches DoAnimate off, so later moves add no events.
  EXPECT_THAT(Patterns(6), ElementsAre(1, 2, 3, 3, 3, 3));
  EXPECT_TRUE(Sprite->AnimEnded);
  EXPECT_FALSE(Sprite->DoAnimate);
  EXPECT_THAT(AnimEvents(), ElementsAre("s:anim end"));  // once
}

TEST_F(SpriteAnimation, LoopedForwardWrapsWithEndThenStart) {
  Sprite->SetAnim("walk.player", 4, 3, 1.0f, true, false, true);
  EXPECT_EQ(Sprite->PatternIndex, 4);
  EXPECT_THAT(AnimEvents(), ElementsAre("s:anim start"));
  // The range is patterns 4 to 6, so the third move wraps to 4 and not to 0.
  EXPECT_THAT(Patterns(5), ElementsAre(5, 6, 4, 5, 6));
  EXPECT_THAT(AnimEvents(), ElementsAre("s:anim end", "s:anim start"));
  EXPECT_FALSE(Sprite->AnimEnded);
}

TEST_F(SpriteAnimation, PlayModesAndFractionalSpeeds) {
  struct TCase {
    TAnimPlayMode Mode;
    bool Looped;
    float Speed;
    std::vector<int> Expected;
  };
  const TCase cases[] = {
      {AnimBackward, true, 1.0f, {2, 1, 0, 3, 2}},
      {AnimBackward, false, 1.0f, {2, 1, 0, 0, 0}},
      {AnimPingPong, true, 1.0f, {1, 2, 3, 2, 1, 0, 1, 2, 3, 2}},
      {AnimPingPong, false, 1.0f, {1, 2, 3, 2, 1, 0, 0, 0}},
      {AnimForward, true, 0.5f, {0, 1, 1, 2, 2, 3, 3, 0}},
  };
  for (const TCase& c : cases) {
    // Without this, a pattern left by the case before could lie inside 0 to 3 and be kept, and the
    // new case would start in the middle.
    Sprite->PatternIndex = 7;  // outside the range: the animation restarts
    Sprite->SetAnim("walk.player", 0, 4, c.Speed, c.Looped, false, true, c.Mode);
    // Backward play starts from the last pattern, 3; the other modes start from the first.
    EXPECT_EQ(Sprite->PatternIndex, c.Mode == AnimBackward ? 3 : 0);
    // At speed 0.5 the position runs 0.5, 1.0, 1.5 and so on, and its whole part is the pattern:
    // 0, 1, 1, 2. Ping-pong shows its turning patterns once, and without looping it ends when it
    // is back at 0.
    EXPECT_THAT(Patterns(static_cast<int>(c.Expected.size())), ElementsAreArray(c.Expected))
        << "mode " << c.Mode << " looped " << c.Looped;
    EXPECT_EQ(Sprite->AnimEnded, !c.Looped);
  }
}

TEST_F(SpriteAnimation, SetAnimKeepsAPatternInsideTheNewRange) {
  Sprite->SetAnim("walk.player", 0, 8, 1.0f, true, false, true);
  Patterns(2);
  ASSERT_EQ(Sprite->PatternIndex, 2);
  AnimEvents();

  // Walk -> run style switch over the same frames: pattern and position carry on.
  Sprite->SetAnim("walk.player", 0, 4, 1.0f, true);
  // Pattern 2 lies in the new range 0 to 3, so there is no restart and no start event.
  EXPECT_EQ(Sprite->PatternIndex, 2);
  EXPECT_FLOAT_EQ(Sprite->AnimPos, 2.0f);
  EXPECT_TRUE(AnimEvents().empty());
  EXPECT_THAT(Patterns(1), ElementsAre(3));

  // A range starting elsewhere that still holds the pattern: the position follows it.
  Sprite->SetAnim("walk.player", 2, 4, 1.0f, true);
  // Position counts from the start of the range: pattern 3 in a range beginning at 2 gives
  // position 1.
  EXPECT_EQ(Sprite->PatternIndex, 3);
  EXPECT_FLOAT_EQ(Sprite->AnimPos, 1.0f);
  EXPECT_THAT(Patterns(1), ElementsAre(4));

  // Outside the new range: restart at its first pattern.
  Sprite->SetAnim("walk.player", 5, 3, 1.0f, false);
  // The last move left pattern 4, which is outside 5 to 7.
  EXPECT_EQ(Sprite->PatternIndex, 5);
  EXPECT_FLOAT_EQ(Sprite->AnimPos, 0.0f);
  EXPECT_THAT(AnimEvents(), ElementsAre("s:anim start"));

  // The flag form sets mirror and animating; the plain form leaves them.
  Sprite->SetAnim("walk.player", 5, 3, 1.0f, false, true, false);
  EXPECT_TRUE(Sprite->MirrorX);
  EXPECT_FALSE(Sprite->DoAnimate);
  Sprite->SetAnim("walk.player", 0, 2, 1.0f, false);
  EXPECT_TRUE(Sprite->MirrorX);
  EXPECT_FALSE(Sprite->DoAnimate);
  // Pattern 5 was outside the new range, so it was set to 0, but with DoAnimate still off the
  // moves change nothing.
  EXPECT_THAT(Patterns(2), ElementsAre(0, 0));  // not animating
}

TEST_F(SpriteAnimation, RestartingAnEndedAnimationClearsTheEnd) {
  Sprite->SetAnim("walk.player", 0, 2, 1.0f, false, false, true);
  Patterns(3);
  ASSERT_TRUE(Sprite->AnimEnded);
  // "from 0": position and pattern 0, SetAnim, animating on.
  Sprite->AnimPos = 0;
  // Pattern 0 is already in the range, so SetAnim does not restart here; it must still clear the
  // ended flag.
  Sprite->PatternIndex = 0;
  Sprite->SetAnim("walk.player", 0, 2, 1.0f, false);
  // The end of the animation turned this off, and the short form of SetAnim leaves it alone, so
  // the caller has to turn it on again.
  Sprite->DoAnimate = true;
  EXPECT_FALSE(Sprite->AnimEnded);
  EXPECT_THAT(Patterns(3), ElementsAre(1, 1, 1));
  EXPECT_TRUE(Sprite->AnimEnded);
}

using SpriteFade = TSpriteTest;

TEST_F(SpriteFade, FadeInTakesHundredOverSpeedMovesAndFinishesThreeMovesLater) {
  auto* fader = new TAlphaRecorder(&Engine);
  fader->SetAlpha(0);
  // Drops the entry from the SetAlpha(0) above, so that the final count covers only moves.
  fader->Applied.clear();
  fader->FadeIn(255, 200, 100, 2);
  std::vector<bool> finished;
  for (int move = 1; move <= 54; ++move) {
    fader->Move(1.0f);
    finished.push_back(fader->FadeFinished);
    if (move == 1) {
      EXPECT_EQ(fader->Alpha, 5);  // round(255 * 0.02)
    }
    if (move == 49) {
      EXPECT_EQ(fader->Alpha, 250);
    }
    if (move == 50) {
      EXPECT_EQ(fader->Alpha, 255);
      EXPECT_FLOAT_EQ(fader->FaderPos, 100.0f);
    }
  }
  // The fade is at its end after 100 / 2 = 50 moves, but the finished flag follows three moves
  // later, at 53.
  for (int move = 1; move <= 54; ++move) EXPECT_EQ(finished[static_cast<std::size_t>(move - 1)], move >= 53) << move;
  EXPECT_EQ(fader->Red, 255);
  EXPECT_EQ(fader->Green, 200);
  EXPECT_EQ(fader->Blue, 100);
  EXPECT_EQ(fader->Applied.size(), 54u);  // through SetAlpha on every move
}

TEST_F(SpriteFade, SpeedIsClampedAndTheColourIsReappliedAfterTheFade) {
  auto* fader = new TFaderSprite(&Engine);
  EXPECT_FLOAT_EQ(fader->FaderSpeed, 0.1f);
  fader->SetAlpha(0);
  fader->Move(1.0f);
  EXPECT_EQ(fader->Alpha, 0);  // no fade started: the colour is left alone

  fader->FadeOut(10, 20, 30, 250);  // above 100: one move
  EXPECT_FLOAT_EQ(fader->FaderSpeed, 100.0f);
  fader->Move(1.0f);
  EXPECT_EQ(fader->Alpha, 0);
  EXPECT_EQ(fader->Red, 10);

  fader->SetRed(255);  // a tint lasts one move
  fader->Move(1.0f);
  EXPECT_EQ(fader->Red, 10);

  fader->FadeEnd = KitColor(50, 50, 50, 255);  // a new end colour shows at once
  fader->Move(1.0f);
  EXPECT_EQ(fader->Red, 50);
  EXPECT_EQ(fader->Alpha, 255);

  // A negative speed becomes 0, so the fade keeps its starting colour and does not finish.
  fader->FadeIn(255, 255, 255, -4);  // below 0: stands still
  EXPECT_FLOAT_EQ(fader->FaderSpeed, 0.0f);
  for (int i = 0; i < 10; ++i) fader->Move(1.0f);
  EXPECT_EQ(fader->Alpha, 0);
  EXPECT_FALSE(fader->FadeFinished);

  fader->FadeOut(255, 255, 255, 25);
  fader->Move(1.0f);
  fader->Move(1.0f);
  // Two moves at 25 are half of the fade, and 255 * 0.5 = 127.5 rounds to 128.
  EXPECT_EQ(fader->Alpha, 128);  // halfway, rounded
}

TEST_F(SpriteFade, SmallDefaultStepsStillReachTheEnd) {
  auto* fader = new TFaderSprite(&Engine);
  fader->FadeIn(255, 255, 255, 0.1f);
  int moves = 0;
  // The limit turns a fade that does not finish into a failed check instead of an endless loop.
  while (!fader->FadeFinished && moves < 2000) {
    fader->Move(1.0f);
    ++moves;
  }
  // 100 / 0.1 = 1000 moves for the fade, plus the same three before it reports finished.
  EXPECT_EQ(moves, 1003);
  EXPECT_EQ(fader->Alpha, 255);
}

using SpritePath = TSpriteTest;

TEST_F(SpritePath, FollowsThePointsAndStopsAtTheLast) {
  auto* path = new TPathSprite(&Engine);
  EXPECT_FLOAT_EQ(path->PathSpeed, 0.01f);
  // Speed is a share of the segment per move, not a distance. Both segments take four moves, in
  // steps of 25 on the long one and 12.5 on the short one.
  path->PathSpeed = 0.25f;
  path->AddPathPoint(0, 0);
  path->AddPathPoint(100, 0);
  path->AddPathPoint(100, 50);
  ASSERT_NE(path->NextPathPoint(), nullptr);
  EXPECT_FLOAT_EQ(path->NextPathPoint()->X, 100.0f);

  path->Move(1.0f);
  ExpectAt(*path, 25, 0);
  for (int i = 0; i < 3; ++i) path->Move(1.0f);
  ExpectAt(*path, 100, 0);
  EXPECT_EQ(path->PathIndex, 1);
  path->Move(1.0f);
  ExpectAt(*path, 100, 12.5f);
  // Three moves would reach the end; the two extra ones show that the sprite stays there.
  for (int i = 0; i < 5; ++i) path->Move(1.0f);
  ExpectAt(*path, 100, 50);
  EXPECT_EQ(path->PathIndex, 2);
  EXPECT_EQ(path->NextPathPoint(), nullptr);

  // A caller parking the index beyond the path stops it for good.
  path->PathIndex = 10;
  // A value that is not on the path, so any write to X by Move would show.
  path->X = 7;
  path->Move(1.0f);
  EXPECT_FLOAT_EQ(path->X, 7.0f);

  path->ClearPath();
  EXPECT_TRUE(path->Path.empty());
  EXPECT_EQ(path->PathIndex, 0);
  EXPECT_FLOAT_EQ(path->PathProgress, 0.0f);
  path->Move(1.0f);
  EXPECT_FLOAT_EQ(path->X, 7.0f);
}

TEST_F(SpritePath, LoopedPathsReturnToTheFirstPoint) {
  auto* path = new TPathSprite(&Engine);
  path->PathLooped = true;
  path->PathSpeed = 0.5f;
  path->AddPathPoint(0, 0);
  path->AddPathPoint(10, 0);
  path->AddPathPoint(10, 10);
  // The closing segment from the last point to the first takes two moves like the others, passing
  // through (5, 5), and then the path starts over.
  const float expected[][2] = {{5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 5}, {0, 0}, {5, 0}};
  for (const auto& point : expected) {
    path->Move(1.0f);
    ExpectAt(*path, point[0], point[1]);
  }
  EXPECT_EQ(path->PathIndex, 0);

  path->PathMoving = false;
  path->Move(1.0f);
  ExpectAt(*path, 5, 0);
}

TEST_F(SpritePath, TurnTowardsTakesTheShortWayAtTheGivenSpeed) {
  auto* sprite = new TPathSprite(&Engine);
  sprite->X = 100;
  sprite->Y = 100;
  sprite->TurnTowards(100, 200, 5);  // straight down is 64 steps clockwise
  EXPECT_NEAR(sprite->Angle, 5 * kStep, 1e-5f);
  // Only 59 steps are left, so a speed of 255 lands on the target and does not overshoot.
  sprite->TurnTowards(100, 200, 255);  // at once
  EXPECT_NEAR(sprite->Angle, 64 * kStep, 1e-5f);

  sprite->Angle = 0;
  sprite->TurnTowards(100, 0, 5);  // straight up: the short way is anticlockwise
  // Five steps back from 0 wrap to 256 - 5 = 251, so the angle does not go negative.
  EXPECT_NEAR(sprite->Angle, 251 * kStep, 1e-4f);
  sprite->TurnTowards(100, 0, 200);
  EXPECT_NEAR(sprite->Angle, 192 * kStep, 1e-4f);

  sprite->TurnTowards(100, 100, 5);  // its own position: no direction
  EXPECT_NEAR(sprite->Angle, 192 * kStep, 1e-4f);

  sprite->Angle = 0;
  sprite->TurnTowards(0, 100, 255);  // left is half a turn away either way
  // Both ways round are 128 steps long, and either one ends on the same angle.
  EXPECT_NEAR(std::fabs(sprite->Angle - 128 * kStep), 0.0f, 1e-4f);
}
