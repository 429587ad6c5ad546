// Mouse steering: what a click means, the hint beside the cursor, the re-aiming.
#include <gtest/gtest.h>

#include "HeroTestEngine.h"
#include "KSCursor.h"
#include "KSGameScreen.h"
#include "game/KSBox.h"
#include "game/KSJourney.h"
#include "game/KSLevelTypes.h"
#include "game/KSMouseSteering.h"
#include "game/KSProfiles.h"

namespace {

// Clicks and hints both read their point from EngineObject.Cursor, so the two helpers can be given
// the same coordinates and compared.
class HeroMouse : public THeroTest {
 protected:
  // A click at the screen point (x, y); the camera stays at the origin, so it is also
  // the world point.
  void ClickAt(float x, float y) {
    EngineObject.Cursor->X = x;
    EngineObject.Cursor->Y = y;
    Hero->MouseClick();
  }
  // Folds an invisible cursor into the text "(hidden)", so a message left over from an earlier
  // point cannot pass for one that is on show.
  std::string HintAt(float x, float y) {
    EngineObject.Cursor->X = x;
    EngineObject.Cursor->Y = y;
    UpdateMouseHint(*Hero);
    return EngineObject.Cursor->HintVisible ? EngineObject.Cursor->Hint : std::string("(hidden)");
  }
  // Sets only what the hero believes is under the cursor and creates no sprite. The name has to
  // match a box added separately if the walk is to find its target.
  void PointAtEnemy(const std::string& name) {
    Hero->PointedSpriteType = SpriteKind::Patrol;
    Hero->PointedCollideType = CollideKind::Harm10;
    Hero->PointedFrame = 0;
    Hero->PointedName = name;
  }
};

struct TClickCase {
  const char* Label;
  bool OnFoot;
  // Passed to SetVerticalState; in the cases below 0 goes with standing, 3 with hanging and 4 with
  // climbing.
  std::uint8_t Vertical;
  std::uint8_t Command;  // pending before the click
  float X, Y;            // the click
  std::uint8_t Expected;
  const char* Hint;      // the message identifier shown there beforehand
};

}  // namespace

TEST_F(HeroMouse, ClicksBecomeCommandsAndHintsSayWhat) {
  // The hero stands at (400, 300), his picture 60 x 120.
  const TClickCase cases[] = {
      {"left", false, 0, MouseNone, 200, 300, MouseWalkLeft, "MouseSteering WALK"},
      {"right", false, 0, MouseNone, 600, 300, MouseWalkRight, "MouseSteering WALK"},
      {"within five pixels walks nowhere", true, 0, MouseNone, 404, 300, MouseNone, "MouseSteering WALK"},
      {"mounted, his own body leaves the horse", false, 0, MouseNone, 404, 300, MouseHorse, "MouseSteering DESCEND"},
      {"above the head jumps", true, 0, MouseNone, 450, 200, MouseJump, "MouseSteering JUMP"},
      {"below the feet crouches", true, 0, MouseNone, 450, 400, MouseCrouch, "MouseSteering CROUCH"},
      {"crouched, a side click crouch-walks", true, 0, MouseCrouch, 300, 330, MouseCrouchWalkLeft,
       "MouseSteering WALK"},
      {"crouched, above the head stands up", true, 0, MouseCrouch, 450, 200, MouseStandUp, "MouseSteering STAND UP"},
      {"hanging, high click hang-walks", true, 3, MouseHangStay, 500, 300, MouseHangWalkRight,
       "MouseSteering HANGWALK"},
      {"hanging, low click lets go", true, 3, MouseHangStay, 500, 350, MouseLetGo, "MouseSteering PUSH"},
      {"climbing keeps to the sides", true, 4, MouseNone, 100, 100 + 150, MouseWalkLeft, "MouseSteering WALK"},
      {"in the HUD band nothing", false, 0, MouseNone, 600, 50, MouseNone, "(hidden)"},
  };
  // The hero's picture spans y 240 to 360 here, so a click at y 200 is above his head and one at
  // 400 below his feet. A click at x 404 is only 4 pixels from his centre, inside the five that
  // need no walk.
  for (const TClickCase& c : cases) {
    SCOPED_TRACE(c.Label);
    SetOnFoot(c.OnFoot);
    StandAt(StartX, StartY);
    // Must follow StandAt, which puts the vertical state back to ground.
    Hero->SetVerticalState(c.Vertical);
    Hero->MouseCommand = c.Command;
    // The hint is taken before the click because the click replaces MouseCommand, and the pending
    // command decides the meaning: the point (450, 200) says JUMP with none pending but STAND UP
    // while crouching.
    EXPECT_EQ(HintAt(c.X, c.Y), c.Hint);
    ClickAt(c.X, c.Y);
    EXPECT_EQ(Hero->MouseCommand, c.Expected);
  }
}

TEST_F(HeroMouse, AWalkClickWalksThereAndStops) {
  ClickAt(450, 300);
  EXPECT_FLOAT_EQ(Hero->MouseTarget.X, 450);
  // Ten mounted steps of 2.6 cover about 26 of the 50 pixels, so he is still on his way.
  Ticks(10);
  EXPECT_EQ(Hero->State, PlayerWalkRight);
  Ticks(20);
  // The walk ends within five pixels of the target, and one more step of tolerance allows for
  // where the last step falls.
  EXPECT_NEAR(Hero->WorldX, 450, 5.0f + MountedSpeeds.Walk);
  EXPECT_EQ(Hero->MouseCommand, MouseNone);
  // Gives the stopping strip, eight ticks long, time to play out before he counts as standing.
  Ticks(10);
  EXPECT_EQ(Hero->State, PlayerStand);
}

TEST_F(HeroMouse, AWalkGoesOnOverTheJointOfTwoPiecesOfGround) {
  // Two pieces side by side, tops at the hero's feet: the joint is at x 430.
  SetOnFoot(true);
  // The same height StandAt gives its floor: 300 + 60 - 10 = 350. The pieces are placed by their
  // centres, so they cover x 330 to 430 and 430 to 530.
  const float top = StartY + TestHeroHeight / 2.0f - 10.0f;
  constexpr int pieceWidth = 100, pieceHeight = 40;
  const float pieceY = top + pieceHeight / 2.0f;
  AddBox(SpriteKind::Solid, CollideKind::SolidPlatform, 380, pieceY, pieceWidth, pieceHeight);
  AddBox(SpriteKind::Solid, CollideKind::SolidPlatform, 480, pieceY, pieceWidth, pieceHeight);
  // Replaces the endless floor of StandAt with the first piece alone. Past x 430 he has to take
  // over the second piece or fall.
  Hero->SetSupport(330, 430, static_cast<int>(top), static_cast<int>(top) + pieceHeight);
  Hero->MouseHold = false;  // as after any landing
  ClickAt(500, 300);
  // 100 pixels at 1.6 a tick take about 63 ticks, so 80 leave room to stop.
  Ticks(80);
  EXPECT_NEAR(Hero->WorldX, 500, 5.0f + OnFootSpeeds.Walk);
  EXPECT_EQ(Hero->VerticalState, TKSCameraPlayer::StateGround);
  // The left edge 430 belongs to the second piece, which shows that the support really changed
  // hands; the unchanged height below shows that he did not dip at the joint.
  EXPECT_EQ(Hero->SupportLeft, 430);
  EXPECT_FLOAT_EQ(Hero->WorldY, StartY);
}

TEST_F(HeroMouse, ClickOnTheHorseWalksThereAndMounts) {
  SetOnFoot(true);
  // The fixture parks the horse off the screen at -100, so it has to be brought to the hero's
  // height, 200 pixels to his right.
  Horse->WorldX = 600;
  Horse->WorldY = 300;
  EXPECT_EQ(HintAt(600, 300), "MouseSteering ASCEND");
  ClickAt(600, 300);
  EXPECT_EQ(Hero->MouseCommand, MouseWalkToHorseRight);
  EXPECT_TRUE(Played("player_ascend.wav"));
  // LevelFlag is true on foot, so the loop ends as soon as he mounts. The walk needs at most 125
  // ticks at 1.6 pixels each; the limit of 200 only keeps a failure from looping forever.
  for (int i = 0; i < 200 && Profile().LevelFlag; ++i) Tick();
  EXPECT_FALSE(Profile().LevelFlag);
  EXPECT_FALSE(Horse->Visible);
}

TEST_F(HeroMouse, ClickOnTheMountedHeroLeavesTheHorse) {
  ClickAt(400, 300);
  EXPECT_EQ(Hero->MouseCommand, MouseHorse);
  // The click merely leaves MouseHorse pending; the dismount is carried out by the next tick.
  Tick();
  EXPECT_TRUE(Profile().LevelFlag);
  EXPECT_TRUE(Horse->Visible);
}

TEST_F(HeroMouse, ClickOnAnEnemyWalksUpAndStrikes) {
  TBox& enemy = AddBox(SpriteKind::Patrol, CollideKind::Harm10, 700, 300, 60, 100, "Enemy");
  PointAtEnemy("Enemy");
  EXPECT_EQ(HintAt(700, 300), "MouseSteering ATTACK");
  // No tick runs before the checks that follow, so the dismount, the target's name and the walk
  // command all come from the click itself.
  ClickAt(700, 300);
  // Mounted, he leaves the horse first.
  EXPECT_TRUE(Profile().LevelFlag);
  EXPECT_EQ(Hero->TargetName, "Enemy");
  EXPECT_EQ(Hero->MouseCommand, MouseWalkToTargetRight);
  EXPECT_TRUE(Played("player_attackwalk.wav"));
  // Takes the pointer off the enemy, so the approach has to rely on TargetName and not on what is
  // under the cursor.
  Hero->PointedSpriteType = -1;
  bool attacked = false;
  // Stops at the first tick in PlayerAttack, because the attack state passes and a check after a
  // fixed number of ticks could miss it.
  for (int i = 0; i < 400 && !attacked; ++i) {
    Tick();
    attacked = Hero->State == PlayerAttack;
  }
  EXPECT_TRUE(attacked);
  // He strikes from the side he came from, without running through the enemy.
  EXPECT_LT(Hero->WorldX, enemy.WorldX);
  EXPECT_TRUE(Played("player_attack.wav"));
}

TEST_F(HeroMouse, ADestroyedTargetLeavesTheWalkGoing) {
  AddBox(SpriteKind::Patrol, CollideKind::Harm10, 700, 300, 60, 100, "Gone");
  PointAtEnemy("Gone");
  SetOnFoot(true);
  ClickAt(700, 300);
  ASSERT_EQ(Hero->MouseCommand, MouseWalkToTargetRight);
  // The target goes before the first step is taken, and the command must outlive it.
  FindSpriteAs<TBox>(&Sprites(), "Gone")->Kill();
  Ticks(5);
  EXPECT_EQ(Hero->MouseCommand, MouseWalkToTargetRight);
}

TEST_F(HeroMouse, NoHorseHintOrCommandOnBonusLevels) {
  // The fixture starts on step 8, a platform level. The assertion on LevelKind keeps this test
  // from passing for the wrong reason if the order of steps changes.
  Profile().Progress = 7;  // a bonus step
  ASSERT_EQ(LevelKind(7), StepBonus);
  EXPECT_NE(HintAt(400, 300), "MouseSteering DESCEND");
  ClickAt(400, 300);
  EXPECT_NE(Hero->MouseCommand, MouseHorse);
}

TEST_F(HeroMouse, ClicksAreIgnoredWhilePausedAndInFinalStates) {
  // The same click gives MouseWalkRight in the table of cases, so MouseNone here means that it was
  // ignored.
  EngineObject.Paused = true;
  ClickAt(600, 300);
  EXPECT_EQ(Hero->MouseCommand, MouseNone);
  // Lifted before the second half, so that only the dead state can be what blocks the click.
  EngineObject.Paused = false;
  Hero->State = PlayerDead;
  ClickAt(600, 300);
  EXPECT_EQ(Hero->MouseCommand, MouseNone);
}
