// What touching each kind of level object does to the hero, and the platform work.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HeroTestEngine.h"
#include "game/KSBox.h"
#include "game/KSLevelTypes.h"
#include "game/KSPlayerContacts.h"
#include "game/KSProfiles.h"

using HeroContacts = THeroTest;

namespace {

// The defaults are the hero's figures after each row's reset, so {} in a row reads as nothing
// changed. Values fill in order: {10} is ten points with full energy, and {0, 100, 0, 1} is one
// stone.
struct TFigures {
  int Score = 0;
  int Energy = MaxEnergy;
  int Lives = 0;
  int Stones = 0;
};

// One contact: the loop resets the hero, runs Before, hands him a fresh object of these two types,
// compares After, Consumed and Sound, and runs Check last for what the figures don't show.
struct TContactCase {
  const char* Label;
  int SpriteType;
  int CollideType;
  std::function<void(TKSMyPlayer&)> Before;  // may be empty
  TFigures After;
  // True asks for both signs at once: the object is switched off and marked dead.
  bool Consumed;
  // A name must be among the sounds played; nullptr is stricter and demands that nothing was
  // played at all.
  const char* Sound;  // nullptr: none asked for
  std::function<bool(const TKSMyPlayer&)> Check;  // may be empty
};

}  // namespace

// All rows share one hero, so a row may rely only on what the loop resets. A new row that changes
// another field needs that field added to the reset, or the rows after it inherit the change.
TEST_F(HeroContacts, EachObjectKindChangesTheFiguresItShould) {
  using namespace CollideKind;
  const auto blinking = [](TKSMyPlayer& p) { p.Blinking = true; };
  const auto energy90 = [](TKSMyPlayer& p) { p.Energy = 90; };
  const auto energy15 = [](TKSMyPlayer& p) { p.Energy = 15; };
  const auto falling = [](TKSMyPlayer& p) { p.SetVerticalState(TKSCameraPlayer::StateFalling); };
  const TContactCase cases[] = {
      {"coin 10", SpriteKind::Animated, Coin10, {}, {10}, true, "player_item.wav", {}},
      {"coin 20", SpriteKind::Physics, Coin20, {}, {20}, true, "player_item.wav", {}},
      {"coin 50", SpriteKind::AnimatedPhysics, Coin50, {}, {50}, true, "player_item.wav", {}},
      {"coin 100", SpriteKind::Animated, Coin100, {}, {100}, true, "player_item.wav", {}},
      {"coin on a solid block does nothing", SpriteKind::Solid, Coin10, {}, {}, false, nullptr, {}},
      {"potion 20 capped", SpriteKind::Animated, Energy20, {}, {0, 100}, true, "player_energy.wav",
       [](const TKSMyPlayer& p) { return p.Blinking; }},
      {"potion 40 at 90 gives 100", SpriteKind::Animated, Energy40, energy90, {0, 100}, true, "player_energy.wav", {}},
      {"potion 60 at 15", SpriteKind::Animated, Energy60, energy15, {0, 75}, true, "player_energy.wav", {}},
      {"potion 80 while blinking still heals", SpriteKind::Animated, Energy80, [](TKSMyPlayer& p) {
         // 10 + 80 gives 90, below the cap, so the full amount shows. Blinking keeps harm and
         // poison off in other rows but must not keep healing off.
         p.Energy = 10;
         p.Blinking = true;
       },
       {0, 90}, true, "player_energy.wav", {}},
      {"stone", SpriteKind::Animated, Stone, {}, {0, 100, 0, 1}, true, "player_bonusaddons.wav", {}},
      {"special item", SpriteKind::Animated, SpecialItem2, {}, {50}, true, "player_specialitem.wav", {}},
      {"poison", SpriteKind::Animated, Poison, {}, {}, true, "player_poison.wav",
       [](const TKSMyPlayer& p) { return p.Poisoned && p.PoisonTicks == 0; }},
      {"poison while blinking stays", SpriteKind::Animated, Poison, blinking, {}, false, nullptr,
       [](const TKSMyPlayer& p) { return !p.Poisoned; }},
      {"dark water is never consumed", SpriteKind::Animated, DarkWater, {}, {}, false, "player_poison.wav",
       [](const TKSMyPlayer& p) { return p.InDarkWater; }},
      {"horseshoe", SpriteKind::Animated, CollideKind::Horseshoe, {}, {}, true, "player_horseshoe.ogg",
       [](const TKSMyPlayer& p) { return p.HorseshoeActive; }},
      {"extra life", SpriteKind::Animated, ExtraLife, {}, {0, 100, 1}, true, "player_life.wav", {}},
      {"finish, mounted", SpriteKind::Animated, Finish, {}, {30}, true, "player_win.wav",
       [](const TKSMyPlayer& p) { return p.State == PlayerWon; }},
      {"hazard on the ground", SpriteKind::Animated, Hazard, {}, {0, 70}, false, nullptr,
       [](const TKSMyPlayer& p) { return p.State == PlayerStand && p.Blinking; }},
      {"hazard while falling bounces", SpriteKind::Animated, Hazard, falling, {0, 70}, false, "player_hit.wav",
       [](const TKSMyPlayer& p) { return p.State == PlayerBounce && p.JumpSpeed == 15.5f && p.JumpRequest; }},
      {"hazard at 20 energy loses", SpriteKind::Animated, Hazard, [](TKSMyPlayer& p) { p.Energy = 20; }, {0, 0},
       false, "player_die.wav", [](const TKSMyPlayer& p) { return p.State == PlayerDead; }},
      {"enemy harm 10", SpriteKind::Patrol, Harm10, {}, {0, 90}, false, "player_hit.wav",
       [](const TKSMyPlayer& p) { return p.Blinking; }},
      {"physics harm 40", SpriteKind::Physics, Harm40, {}, {0, 60}, false, "player_hit.wav", {}},
      {"harm while blinking does nothing", SpriteKind::Patrol, Harm30, blinking, {}, false, nullptr, {}},
      {"deadly", SpriteKind::Patrol, Deadly, {}, {0, 0}, false, "player_die.wav",
       [](const TKSMyPlayer& p) { return p.State == PlayerDead; }},
      {"falling stone shatters", SpriteKind::Physics, FallingStone, {}, {0, 90}, true, "player_hit.wav", {}},
      {"stepping on an enemy from above", SpriteKind::Patrol, Harm20, [](TKSMyPlayer& p) {
         // Falling with his feet far above the enemy is what makes this a step from above. The
         // same kind of contact without these two lines would be ordinary harm.
         p.State = PlayerFall;
         p.FeetY = -1000;
       },
       {}, false, nullptr, {}},
      {"harm on an animated object does nothing", SpriteKind::Animated, Harm20, {}, {}, false, nullptr, {}},
      {"no contact type", SpriteKind::Animated, CollideKind::None, {}, {}, false, nullptr, {}},
  };
  for (const TContactCase& c : cases) {
    SCOPED_TRACE(c.Label);
    // Rows leave him won, dead, bouncing or falling, and contacts are ignored once he has won.
    // This call has to bring him back to standing: the loop sets no State itself, and the hazard
    // row right after the finish row expects a hit.
    StandAt(StartX, StartY);
    Hero->Score = 0;
    Hero->Energy = MaxEnergy;
    Hero->LivesCollected = Hero->StonesCollected = 0;
    Hero->Blinking = Hero->Poisoned = Hero->InDarkWater = Hero->HorseshoeActive = false;
    Hero->FeetY = 0;
    // Before runs after this and after the resets, so whatever a row sets up is what the contact
    // meets.
    SetOnFootBody();
    // Most rows leave this empty, and calling an empty std::function throws
    // std::bad_function_call.
    if (c.Before) c.Before(*Hero);
    TBox& box = AddBox(c.SpriteType, c.CollideType, StartX, StartY, TestBoxSize, TestBoxSize);
    // Cleared right before the contact, so that a sound from the setup or an earlier row cannot
    // satisfy or spoil the check.
    Sounds.clear();
    // The contact rules are called directly, with no tick in between, so movement and input don't
    // blur the figures.
    ApplyPlayerContacts(*Hero, &box);
    EXPECT_EQ(Hero->Score, c.After.Score);
    EXPECT_EQ(Hero->Energy, c.After.Energy);
    EXPECT_EQ(Hero->LivesCollected, c.After.Lives);
    EXPECT_EQ(Hero->StonesCollected, c.After.Stones);
    EXPECT_EQ(!box.Active && box.IsDead(), c.Consumed);
    if (c.Sound != nullptr) {
      EXPECT_TRUE(Played(c.Sound)) << c.Sound;
    } else {
      // The message is evaluated only when the expectation fails, that is when there is a first
      // sound, so front() is not called on an empty list.
      EXPECT_TRUE(Sounds.empty()) << Sounds.front();
    }
    if (c.Check) {
      EXPECT_TRUE(c.Check(*Hero));
    }
    // Rows that don't consume their object leave it lying on the hero's spot, where it could touch
    // him during the next row.
    box.Kill();
    Step(1);
  }
}

TEST_F(HeroContacts, ReleaseTriggerLetsTheObjectFollowItsBody) {
  TBox& box = AddBox(SpriteKind::Physics, CollideKind::ReleaseTrigger, StartX, StartY, TestBoxSize, TestBoxSize);
  // Set to false first, so that true afterwards can only come from the contact.
  box.FollowBody = false;
  ApplyPlayerContacts(*Hero, &box);
  EXPECT_TRUE(box.FollowBody);
  EXPECT_FALSE(box.Active);
  EXPECT_TRUE(Played("curtain_close.wav"));
}

// One coin serves both refusals: had the won hero taken it, the score would already show it at the
// end.
TEST_F(HeroContacts, NothingHappensInTheFinalStatesOrWhilePaused) {
  TBox& coin = AddBox(SpriteKind::Animated, CollideKind::Coin10, StartX, StartY, TestBoxSize, TestBoxSize);
  Hero->State = PlayerWon;
  ApplyPlayerContacts(*Hero, &coin);
  // Back to a normal state, so that the pause alone has to stop the second contact.
  Hero->State = PlayerStand;
  EngineObject.Paused = true;
  ApplyPlayerContacts(*Hero, &coin);
  EXPECT_EQ(Hero->Score, 0);
  EXPECT_TRUE(coin.Active);
}

// ---------------------------------------------------------------- platforms

namespace {

// The hero falling with his image's bottom just below a top at y.
void FallOnto(TKSMyPlayer& hero, float x, float top) {
  hero.WorldX = x;
  // With a top at 480 this gives 480 - 60 + 5 = 425. The image's bottom is then at 485, five units
  // into the block, as after a tick of falling. The body rectangle is not set here, so callers
  // call SetOnFootBody next.
  hero.WorldY = top - TestHeroHeight / 2.0f + 5.0f;
  hero.X = hero.WorldX;
  hero.Y = hero.WorldY;
  hero.State = PlayerFall;
  hero.SetVerticalState(TKSCameraPlayer::StateFalling);
}

}  // namespace

TEST_F(HeroContacts, LandingOnATop) {
  // Boxes are placed by their centre: this one spans x 300 to 500 and y 480 to 520, which are the
  // support values expected below.
  TBox& block = AddBox(SpriteKind::Solid, CollideKind::Platform, 400, 500, 200, 40);
  FallOnto(*Hero, 420, 480);
  SetOnFootBody();
  ApplyPlayerContacts(*Hero, &block);
  EXPECT_EQ(Hero->VerticalState, TKSCameraPlayer::StateGround);
  // 480 - 60 + 10 = 430: a standing hero's image reaches ten units below the top he stands on.
  EXPECT_FLOAT_EQ(Hero->WorldY, 480 - TestHeroHeight / 2.0f + 10.0f);
  EXPECT_EQ(Hero->SupportLeft, 300);
  EXPECT_EQ(Hero->SupportRight, 500);
  EXPECT_EQ(Hero->SupportTop, 480);
  EXPECT_TRUE(Played("player_stamp.wav"));
  // Beside the block's width there is no landing and no support.
  FallOnto(*Hero, 520, 480);
  SetOnFootBody();
  ApplyPlayerContacts(*Hero, &block);
  // The landing above had left 500 here, so 0 also shows that the old support is gone.
  EXPECT_EQ(Hero->SupportRight, 0);
}

TEST_F(HeroContacts, WallsPushTheHeroOutOnBothSides) {
  // Spans x 380 to 420 and y 100 to 500, tall enough that neither its top nor its bottom comes
  // into play.
  TBox& wall = AddBox(SpriteKind::Solid, CollideKind::Wall, 400, 300, 40, 400);
  // Facing right, his right side inside the wall's left edge.
  Hero->WorldX = 370;
  Hero->X = 370;
  Hero->MirrorX = false;
  SetOnFootBody();
  ApplyPlayerContacts(*Hero, &wall);
  // 380 - 15 - 1 = 364: half the body's width away from the edge, plus one unit so that he no
  // longer touches it. The left-facing case mirrors this to 436.
  EXPECT_FLOAT_EQ(Hero->WorldX, 380 - 15 - 1);
  // Facing left, his left side inside the wall's right edge.
  Hero->WorldX = 430;
  Hero->X = 430;
  Hero->MirrorX = true;
  SetOnFootBody();
  ApplyPlayerContacts(*Hero, &wall);
  EXPECT_FLOAT_EQ(Hero->WorldX, 420 + 15 + 1);
}

TEST_F(HeroContacts, LedgeGrabBesideATopCorner) {
  SetOnFoot(true);
  TBox& block = AddBox(SpriteKind::Solid, CollideKind::Platform, 500, 400, 200, 100);
  // Falling right past the block's left corner at (400, 350).
  Hero->WorldX = 390;
  Hero->WorldY = 360;
  Hero->X = Hero->WorldX;
  Hero->Y = Hero->WorldY;
  Hero->MirrorX = false;
  Hero->SetVerticalState(TKSCameraPlayer::StateFalling);
  // The mouse command is pending but its button is not held; the grab must cancel it, or it would
  // go on steering him during the climb.
  Hero->MouseHold = false;
  Hero->MouseCommand = MouseWalkRight;
  SetOnFootBody();
  ApplyPlayerContacts(*Hero, &block);
  EXPECT_EQ(Hero->VerticalState, TKSCameraPlayer::StateClimbing);
  EXPECT_FLOAT_EQ(Hero->WorldY, 350 - 25);
  // 400 - 7.5 - 25 = 367.5. The climb later carries him 35 forward, to 402.5, which is just past
  // the corner and so on the block.
  EXPECT_FLOAT_EQ(Hero->WorldX, 400 - 7.5f - 25);
  EXPECT_EQ(Hero->MouseCommand, MouseNone);
  EXPECT_TRUE(Played("player_climbing.wav"));
}

// A wall's top is caught at its corner by a hero falling beside it, and stood on by one
// who comes down onto it past the corner, who would otherwise sink into the wall.
TEST_F(HeroContacts, AWallsTopIsGrabbedAtItsCornerAndStoodOnPastIt) {
  SetOnFoot(true);
  constexpr float top = 350.0f;
  TBox& wall = AddBox(SpriteKind::Solid, CollideKind::Wall, 428, 450, 56, 200);  // x 400 to 456
  const struct {
    const char* Label;
    float X, Y;
    std::uint8_t Vertical;
    // Zero can serve as the mark because no row stands at height 0.
    float StandsAtY;  // 0: not standing
  } cases[] = {
      {"beside the corner: grabbed", 390.0f, 360.0f, TKSCameraPlayer::StateClimbing, 0.0f},
      {"over the top: landed", 430.0f, top - TestHeroHeight / 2.0f + 5.0f, TKSCameraPlayer::StateGround,
       top - TestHeroHeight / 2.0f + 10.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    FallOnto(*Hero, c.X, top);
    // Replaces the landing height from FallOnto with the row's own. For the second row both are
    // 350 - 60 + 5 = 295, and landing moves him to 300.
    Hero->WorldY = Hero->Y = c.Y;
    Hero->MirrorX = false;
    // Without this the second row could pass the SupportTop check on the value the first one left.
    Hero->ClearSupport();
    SetOnFootBody();
    ApplyPlayerContacts(*Hero, &wall);
    EXPECT_EQ(Hero->VerticalState, c.Vertical);
    // A grab records the support too, since the climb takes its final height from it.
    EXPECT_EQ(Hero->SupportTop, static_cast<int>(top));
    if (c.StandsAtY != 0.0f) {
      EXPECT_FLOAT_EQ(Hero->WorldY, c.StandsAtY);
    }
  }
}

TEST_F(HeroContacts, BarCaughtFromBelowOnFootButNotMounted) {
  // Spans y 190 to 210. The hero at 240 has his image's top at 180, so it reaches across the bar.
  TBox& bar = AddBox(SpriteKind::Solid, CollideKind::HangingBar, 400, 200, 300, 20);
  for (bool onFoot : {true, false}) {
    SCOPED_TRACE(onFoot ? "on foot" : "mounted");
    SetOnFoot(onFoot);
    StandAt(400, 240);
    // Comes after StandAt, which puts him on the ground; a bar is caught here on the way up.
    Hero->SetVerticalState(TKSCameraPlayer::StateRising);
    SetOnFootBody();
    ApplyPlayerContacts(*Hero, &bar);
    if (onFoot) {
      EXPECT_EQ(Hero->State, PlayerGrab);
      EXPECT_EQ(Hero->VerticalState, TKSCameraPlayer::StateHanging);
      // 210 + 60 - 35 = 235: he hangs with his image's top 35 above the bar's underside.
      EXPECT_FLOAT_EQ(Hero->WorldY, 210 + TestHeroHeight / 2.0f - 35);
    } else {
      EXPECT_EQ(Hero->VerticalState, TKSCameraPlayer::StateRising);
    }
  }
}

TEST_F(HeroContacts, TrampolineAndHazardBounceAtTheirSpeeds) {
  struct {
    const char* Label;
    int SpriteType;
    int CollideType;
    float Speed;
    const char* Sound;
  } const cases[] = {
      {"trampoline", SpriteKind::Solid, CollideKind::Trampoline, 20.5f, "player_trampoline.wav"},
      {"hazard", SpriteKind::Animated, CollideKind::Hazard, 15.5f, "player_hit.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    StandAt(StartX, StartY);
    Hero->Blinking = false;
    Hero->SetVerticalState(TKSCameraPlayer::StateFalling);
    SetOnFootBody();
    // Centred on the bottom of his image, 300 + 60 = 360, so he meets it with his feet.
    TBox& box = AddBox(c.SpriteType, c.CollideType, StartX, StartY + 60, 100, 20);
    ApplyPlayerContacts(*Hero, &box);
    // The contact itself only sets up the bounce: the state, the speeds and the request. The tick
    // further down turns that into a jump.
    EXPECT_EQ(Hero->State, PlayerBounce);
    EXPECT_FLOAT_EQ(Hero->JumpSpeed, c.Speed);
    EXPECT_FLOAT_EQ(Hero->MaxFallSpeed, 6.0f);
    EXPECT_FLOAT_EQ(Hero->AnimSpeeds[AnimJump], 0.5f);
    EXPECT_TRUE(Played(c.Sound));
    // The next move starts the jump.
    Tick();
    EXPECT_EQ(Hero->VerticalState, TKSCameraPlayer::StateRising);
    // Heights grow downwards, so a jump speed of 20.5 becomes a vertical speed of -20.5.
    EXPECT_FLOAT_EQ(Hero->VerticalSpeed, -c.Speed);
    EXPECT_EQ(Hero->State, PlayerJump);
    box.Kill();
  }
}

TEST_F(HeroContacts, RaisedDrawbridgeCannotBeStoodOnALoweredOneCan) {
  TBox& bridge = AddBox(SpriteKind::Solid, CollideKind::Drawbridge, 400, 500, 200, 40);
  bridge.Angle = DrawbridgeRaisedAngle;
  FallOnto(*Hero, 420, 480);
  SetOnFootBody();
  ApplyPlayerContacts(*Hero, &bridge);
  EXPECT_EQ(Hero->VerticalState, TKSCameraPlayer::StateFalling);
  bridge.Angle = 0.0f;
  // The refused contact left him falling in the same place, so the angle is the one thing that
  // differs between the two calls.
  ApplyPlayerContacts(*Hero, &bridge);
  EXPECT_EQ(Hero->VerticalState, TKSCameraPlayer::StateGround);
}
