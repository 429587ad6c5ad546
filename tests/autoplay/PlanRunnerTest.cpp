// Plans on the hero's small test level: where their clicks go, when the hero is at rest,
// and what a plan's report says about where trouble began and what it cost.
#include <gtest/gtest.h>

#include <functional>

#include "HeroTestEngine.h"
#include "KSCursor.h"
#include "game/KSBox.h"
#include "game/KSLevelTypes.h"
#include "game/KSMouseSteering.h"
#include "game/KSPilotInput.h"
#include "game/KSWalkPlanner.h"

namespace {

// Fixture that drives a plan runner against a live hero: Play feeds the clicks to the engine and
// logs them in Events, and the tests then compare Downs() with the runner's Report().
class AutoplayPlan : public THeroTest {
 protected:
  AutoplayPlan() { SetOnFoot(true); }

  // Plays the plan as the game would: each frame the runner reads the last one and gives
  // its clicks (the cursor goes there, a press clicks), then the frame runs and after it
  // runs. The end the plan came to; Playing when frames ran out first.
  TKSPlanEnd Play(TKSPlanRunner& runner, int frames, const std::function<void(int)>& after = {}) {
    for (int f = 0; f < frames; ++f) {
      Input.BeginFrame(f);
      // Observe comes before Act, so on the frame where the plan ends no further click is given
      // and no tick runs; the hero stays exactly as the report saw him.
      const TKSPlanEnd end = runner.Observe(EngineObject, *Hero, f);
      if (end != TKSPlanEnd::Playing) return end;
      runner.Act(EngineObject, *Hero, Input, f);
      for (const TKSScriptEvent& e : Input.Take(f)) {
        Events.push_back(e);
        // The cursor has to be in place before MouseClick, which takes no position of its own.
        // Moves and releases only shift the cursor and are logged.
        EngineObject.Cursor->X = static_cast<float>(e.X);
        EngineObject.Cursor->Y = static_cast<float>(e.Y);
        if (e.Action == TKSScriptAction::Down) Hero->MouseClick();
      }
      Tick();
      // Whatever the callback changes after frame f is first seen by Observe and Act on frame f +
      // 1.
      if (after) after(f);
    }
    return TKSPlanEnd::Playing;
  }
  std::vector<TKSScriptEvent> Downs() const {
    std::vector<TKSScriptEvent> downs;
    for (const TKSScriptEvent& e : Events) {
      if (e.Action == TKSScriptAction::Down) downs.push_back(e);
    }
    return downs;
  }
  TKSPlanRunner Runner(std::vector<TKSPlanAction> actions, int maxFrames = 300) {
    return TKSPlanRunner({"test", std::move(actions), maxFrames}, 0, *Hero);
  }
  // An action aimed relative to the hero, with no object name and no wait for a strikable target:
  // AtHero(100, 0) clicks 100 pixels to his right at his own height.
  static TKSPlanAction AtHero(float dx, float dy, int after = 0) { return {after, TKSAim::Hero, dx, dy, false, {}}; }

  TKSPilotInput Input;
  std::vector<TKSScriptEvent> Events;
};

struct TRestCase {
  const char* Label;
  std::uint8_t Vertical;
  std::uint8_t State;
  std::uint8_t Command;
  bool AtRest;
};

}  // namespace

TEST_F(AutoplayPlan, TheHeroIsAtRestOnlyWithNothingLeftToCarryOut) {
  using P = TKSCameraPlayer;
  // Rest needs vertical state, pose and mouse command to agree. A standing pose with MouseJump
  // pending is not rest, nor is an attack with MouseNone, while MouseStop, MouseLookUp and the two
  // stay commands count as nothing left to do.
  const TRestCase cases[] = {
      {"standing", P::StateGround, PlayerStand, MouseNone, true},
      {"stopped", P::StateGround, PlayerWalkToStand, MouseStop, true},
      {"idle, looking up", P::StateGround, PlayerLookUp, MouseLookUp, true},
      {"walking", P::StateGround, PlayerWalkRight, MouseWalkRight, false},
      {"standing with a jump pending", P::StateGround, PlayerStand, MouseJump, false},
      {"walking to an enemy", P::StateGround, PlayerWalkRight, MouseWalkToTargetRight, false},
      {"striking", P::StateGround, PlayerAttack, MouseNone, false},
      {"crouched", P::StateGround, PlayerCrouch, MouseCrouchStay, true},
      {"crouch-walking", P::StateGround, PlayerCrouchWalkRight, MouseCrouchWalkRight, false},
      {"hanging", P::StateHanging, PlayerHang, MouseHangStay, true},
      {"hang-walking", P::StateHanging, PlayerHangWalkRight, MouseHangWalkRight, false},
      {"catching the bar", P::StateHanging, PlayerGrab, MouseNone, false},
      {"falling", P::StateFalling, PlayerFall, MouseNone, false},
      {"climbing", P::StateClimbing, PlayerClimb, MouseNone, false},
  };
  for (const TRestCase& c : cases) {
    // Each case overwrites all three values and no tick runs, so nothing carries over from the
    // case before and the engine cannot alter the combination under test.
    Hero->SetVerticalState(c.Vertical);
    Hero->State = c.State;
    Hero->MouseCommand = c.Command;
    EXPECT_EQ(HeroAtRest(*Hero), c.AtRest) << c.Label;
  }
}

TEST_F(AutoplayPlan, AWalkClicksBesideTheHeroAndRestsWhereHeStops) {
  TKSPlanRunner runner = Runner({AtHero(100.0f, 0.0f)});
  ASSERT_EQ(Play(runner, 300), TKSPlanEnd::Rest);
  const std::vector<TKSScriptEvent> downs = Downs();
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].Frame, 0);
  EXPECT_EQ(downs[0].X, static_cast<int>(StartX) + 100);
  EXPECT_EQ(downs[0].Y, static_cast<int>(StartY));
  const TKSProbeReport r = runner.Report();
  EXPECT_EQ(r.End, TKSPlanEnd::Rest);
  // A walk stops within five pixels of its click.
  EXPECT_GE(r.X, StartX + 94.0f);
  EXPECT_LE(r.X, StartX + 100.0f);
  EXPECT_EQ(r.Damage, 0);
  EXPECT_FALSE(r.Trouble);
  EXPECT_EQ(r.VerticalState, TKSCameraPlayer::StateGround);
}

TEST_F(AutoplayPlan, ClicksKeepThePilotsGapSkipAMissingObjectAndStayBelowTheHud) {
  // The missing object must cost neither a frame nor a click gap: the second action still clicks
  // on frame 0. The third aims 1000 pixels above the hero, so its height has to be brought back
  // into the playfield.
  TKSPlanRunner runner = Runner({{0, TKSAim::Object, 0.0f, 0.0f, false, "NoSuchObject"},
                                 AtHero(60.0f, 0.0f),
                                 AtHero(0.0f, -1000.0f)});
  // Frames 0 to 11 are played, so the third action's click appears only while MinClickGap is at
  // most 11.
  Play(runner, 12);
  const std::vector<TKSScriptEvent> downs = Downs();
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].Frame, 0);
  EXPECT_EQ(downs[0].X, static_cast<int>(StartX) + 60);
  EXPECT_EQ(downs[1].Frame, TKSPilotInput::MinClickGap);
  EXPECT_GT(downs[1].Y, static_cast<int>(HudBandHeight));
  EXPECT_LT(downs[1].Y, static_cast<int>(StartY - TestHeroHeight / 2));
}

TEST_F(AutoplayPlan, AStrikeWaitsUntilTheGlowingSwitchShowsItsFirstPattern) {
  TBox& glowing = AddBox(SpriteKind::WeaponSolid, CollideKind::Switch, StartX + 150.0f, StartY + 20.0f, 40, 56, "Switch");
  // Any pattern but the first holds the strike back; the final true in the action below is what
  // asks for this wait.
  glowing.PatternIndex = 2;
  TKSPlanRunner runner = Runner({{0, TKSAim::Object, 0.0f, 0.0f, false, "Switch", true}});
  Play(runner, 12, [&](int f) {
    if (f == 5) glowing.PatternIndex = 0;
  });
  const std::vector<TKSScriptEvent> downs = Downs();
  ASSERT_EQ(downs.size(), 1u);
  // The pattern turns to 0 after frame 5 has run, so frame 6 is the first on which the runner can
  // see it and click.
  EXPECT_EQ(downs[0].Frame, 6);
  EXPECT_EQ(downs[0].X, static_cast<int>(StartX) + 150);
  EXPECT_EQ(downs[0].Y, static_cast<int>(StartY) + 20);
  EXPECT_TRUE(StrikableNow(glowing));
  // The pattern is still 0 here, so this shows that an inactive switch is refused whatever it
  // displays.
  glowing.Active = false;  // struck
  EXPECT_FALSE(StrikableNow(glowing));
}

TEST_F(AutoplayPlan, TroubleIsWhereTheHeroLastStoodBeforeHeFellOffTheEdge) {
  constexpr int edge = 450;
  // The ground under the hero ends at this x, short of the click 200 pixels to his right, so the
  // walk carries him over the edge.
  Hero->SupportRight = edge;
  TKSPlanRunner runner = Runner({AtHero(200.0f, 0.0f)}, 120);
  // The plan's own limit of 120 frames must end it. If Play's 200 frames ran out first, the result
  // would be Playing instead.
  EXPECT_EQ(Play(runner, 200), TKSPlanEnd::OutOfTime);
  const TKSProbeReport r = runner.Report();
  ASSERT_TRUE(r.Trouble);
  EXPECT_GE(r.TroubleX, edge - 1.0f);
  // The hero advances by whole steps, so his last standing position may lie up to one WalkSpeed
  // past the edge; the 0.01 absorbs float rounding.
  EXPECT_LE(r.TroubleX, edge + Hero->WalkSpeed + 0.01f);
  EXPECT_GT(r.X, r.TroubleX);
  EXPECT_NE(r.VerticalState, TKSCameraPlayer::StateGround);
}

TEST_F(AutoplayPlan, EveryHitCountsAndAPotionBetweenThemUndoesNone) {
  float hitAt = 0.0f;
  TKSPlanRunner runner = Runner({AtHero(100.0f, 0.0f)});
  const TKSPlanEnd end = Play(runner, 300, [&](int f) {
    if (f == 10) {
      // Energy goes down 20, up 20, then down 10: a net loss of 10, but the report must add up the
      // losses alone, 20 + 10 = 30. The walk has to last beyond frame 30 for the second hit to
      // count.
      Hero->Energy -= 20;
      hitAt = Hero->WorldX;
    }
    if (f == 20) Hero->Energy += 20;
    if (f == 30) Hero->Energy -= 10;
  });
  EXPECT_EQ(end, TKSPlanEnd::Rest);
  const TKSProbeReport r = runner.Report();
  EXPECT_EQ(r.Damage, 30);
  ASSERT_TRUE(r.Trouble);
  // Trouble stays at the first hit, not the later one. The position matches because the runner
  // observes the loss at the start of frame 11, before the hero moves again.
  EXPECT_FLOAT_EQ(r.TroubleX, hitAt);
  // Guards the check above: had the hero not yet moved, a report that merely gave his starting
  // position would pass too.
  EXPECT_GT(hitAt, StartX);
}

TEST_F(AutoplayPlan, AHeroWalkingIntoAWallComesToRestThere) {
  constexpr float wallLeft = 470.0f;
  // The box is placed by its centre, so 10 pixels of half width put its left face at wallLeft. The
  // click lies beyond it and can never be reached.
  AddBox(SpriteKind::Solid, CollideKind::SolidPlatform, wallLeft + 10.0f, StartY, 20, 400);
  TKSPlanRunner runner = Runner({AtHero(300.0f, 0.0f)});
  ASSERT_EQ(Play(runner, 300), TKSPlanEnd::Rest);
  const TKSProbeReport r = runner.Report();
  EXPECT_LT(r.X, wallLeft);
  EXPECT_GT(r.X, wallLeft - 40.0f);
  // Being blocked must be recognised as rest well before the 300-frame limit, not by waiting for
  // time to run out.
  EXPECT_LT(r.Frames, 150);
}
