// Velmor on foot: every strip of his on-foot animation set (assets/player/onfoot.ini).
// The game centres a 160 x 180 cell on the hero's position and fits his body 20 px
// ahead of the middle, from 20 px above the centre down to the feet 80 px below.
#include "Art.h"
#include "HeroStrips.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace figure;
using namespace strips;

namespace {

constexpr int CellW = 160;
constexpr double BodyX = CellW / 2.0 + 20;  // the collision body's middle
constexpr double S = 1.2;                   // about 100 px from heel to crown
constexpr double AnkleY = Ground - hero::AnkleHeight * S;
constexpr double Up = M_PI;                 // angle of a blade pointing straight up
// Up and back over the shoulder, past straight up, so that a blend towards Up turns
// the short way (forward over the head) rather than down through the legs.
constexpr double OverShoulder = Up + 0.7;

// Feet planted at the given offsets from the body's middle.
void Plant(TPose& p, double front, double back, double lift = 0) {
  ReachFrontFoot(p, {BodyX + front, AnkleY - lift});
  ReachBackFoot(p, {BodyX + back, AnkleY});
}

// The hand resting on the sheathed sword's hilt.
TPt Hilt(const TPose& p) { return {p.Hip.X + 4 * S, p.Hip.Y - 6.5 * S}; }

TPose Standing(double dip = 0) {
  TPose p;
  p.Scale = S;
  p.Hip = {BodyX - 1, StandingHipY(Ground, S) + dip};
  p.Lean = 0.03;
  Plant(p, 5, -6);
  ReachFrontHand(p, Hilt(p));
  p.BackUpperArm = -0.08;
  p.BackForearm = 0.12;
  p.CloakFlutter = 0.22;
  return p;
}

// The stance with the sword out: knees soft, sword hand forward.
TPose Guard(double angle, TPt hand, double lean = 0.1, double dip = 4) {
  TPose p = Standing(dip);
  p.Lean = lean;
  Plant(p, 12, -12);
  p.Sword = TSword::InHand;
  p.SwordAngle = angle;
  ReachFrontHand(p, hand);
  ReachBackHand(p, {p.Hip.X - 8 * S, p.Hip.Y - 6 * S});
  return p;
}

// Putting the sword back: the hand at the scabbard's mouth, the blade going in.
TPose Sheathing(double dip = 2) {
  TPose p = Standing(dip);
  p.Sword = TSword::InHand;
  p.SwordAngle = -0.72;
  ReachFrontHand(p, {p.Hip.X + 1 * S, p.Hip.Y - 3 * S});
  return p;
}

TPose Crouched() {
  TPose p;
  p.Scale = S;
  p.Hip = {BodyX - 6, Ground - 30};
  p.Lean = 0.5;
  p.HeadTilt = 0.1;
  Plant(p, 14, -10);
  p.FrontFoot = 0;
  p.BackFoot = 0.35;
  ReachFrontHand(p, {BodyX + 16, Ground - 38});
  ReachBackHand(p, {BodyX + 8, Ground - 36});
  p.CloakFlutter = 0.1;
  return p;
}

// In the air with the knees drawn up; rise 0..1 lifts the arms.
TPose Tucked(double rise) {
  TPose p;
  p.Scale = S;
  p.Hip = {BodyX - 2, Ground - 52};
  p.Lean = 0.12;
  p.FrontThigh = 1.2;
  p.FrontShin = 0.05;
  p.BackThigh = 0.35;
  p.BackShin = -0.55;
  p.FrontFoot = 0.5;
  p.BackFoot = 0.8;
  p.FrontUpperArm = Lerp(1.2, 2.5, rise);
  p.FrontForearm = Lerp(1.9, 2.9, rise);
  p.BackUpperArm = Lerp(-0.7, 2.2, rise);
  p.BackForearm = Lerp(-0.2, 2.6, rise);
  p.CloakFlutter = 1;
  return p;
}

// Falling with the legs reaching for the ground and the arms out.
TPose Dropping() {
  TPose p;
  p.Scale = S;
  p.Hip = {BodyX - 1, StandingHipY(Ground, S) - 4};
  p.Lean = 0.05;
  p.FrontThigh = 0.35;
  p.FrontShin = 0.0;
  p.BackThigh = -0.15;
  p.BackShin = -0.45;
  p.FrontFoot = 0.45;
  p.BackFoot = 0.6;
  p.FrontUpperArm = 2.0;
  p.FrontForearm = 2.5;
  p.BackUpperArm = -2.0;
  p.BackForearm = -2.4;
  p.CloakFlutter = 1;
  return p;
}

using TKeys = std::vector<std::pair<double, TPose>>;

// ---------------------------------------------------------------- the strips

TPose StandFrame(double t) {
  TPose p = Standing(0.8 * std::sin(2 * M_PI * t));
  p.CloakFlutter = 0.22 + 0.08 * std::sin(2 * M_PI * t + 1);
  p.BackUpperArm = -0.08 + 0.04 * std::sin(2 * M_PI * t);
  p.HeadTilt = 0.03 * std::sin(2 * M_PI * t);
  return p;
}

TPose WalkToStandFrame(double t) {
  TPose landing = Standing(9);
  Plant(landing, 12, -12);
  landing.Lean = 0.22;
  landing.BackUpperArm = -0.5;
  landing.BackForearm = -0.2;
  landing.CloakFlutter = 0.6;
  TPose settle = Standing(-1.5);
  return Keyed<TPose>({{0, landing}, {0.6, settle}, {1, Standing()}}, t);
}

TPose JumpFrame(double t) {
  TPose crouch = Standing(11);
  Plant(crouch, 8, -9);
  crouch.Lean = 0.4;
  crouch.FrontUpperArm = -0.8;
  crouch.FrontForearm = -0.5;
  crouch.BackUpperArm = -0.9;
  crouch.BackForearm = -0.6;
  TPose push = Standing(-10);
  Plant(push, 3, -10, 6);
  push.FrontFoot = 1.0;
  push.BackFoot = 1.1;
  push.Lean = 0.1;
  push.FrontUpperArm = 2.3;
  push.FrontForearm = 2.6;
  push.BackUpperArm = 2.0;
  push.BackForearm = 2.4;
  push.CloakFlutter = 0.8;
  return Keyed<TPose>({{0, crouch}, {0.12, crouch}, {0.3, push}, {0.6, Tucked(1)}, {1, Tucked(0.6)}}, t);
}

TPose FallFrame(double t) { return Keyed<TPose>({{0, Tucked(0.6)}, {1, Dropping()}}, t); }

TPose CrouchFrame(double t) { return Keyed<TPose>({{0, Standing()}, {1, Crouched()}}, t); }

TPose CrouchWalkFrame(double t) {
  TPose p = WalkPose(t, BodyX - 4, Ground, S, 24, 0.35);
  TPose c = Crouched();
  p.Lean = c.Lean;
  p.HeadTilt = c.HeadTilt;
  p.CloakFlutter = 0.2 + 0.05 * std::sin(4 * M_PI * t);
  ReachFrontHand(p, {BodyX + 16 + 3 * std::sin(2 * M_PI * t), Ground - 38});
  ReachBackHand(p, {BodyX + 6 - 3 * std::sin(2 * M_PI * t), Ground - 37});
  return p;
}

TPose LookUpFrame(double t) {
  TPose up = Standing();
  up.Lean = -0.06;
  up.HeadTilt = 0.55;
  // The near hand shades the eyes.
  ReachFrontHand(up, {BodyX + 8, Ground - 96});
  return Keyed<TPose>({{0, Standing()}, {1, up}}, t);
}

TPose DieFrame(double t) {
  TPose hit = Standing(-1);
  hit.Lean = -0.3;
  hit.HeadTilt = 0.35;
  hit.FrontUpperArm = 1.4;
  hit.FrontForearm = 2.0;
  hit.BackUpperArm = -1.2;
  hit.BackForearm = -1.6;
  hit.MouthOpen = true;
  hit.CloakFlutter = 0.7;
  TPose kneel;
  kneel.Scale = S;
  kneel.Hip = {BodyX - 4, Ground - 30};
  kneel.Lean = 0.15;
  kneel.HeadTilt = -0.2;
  ReachFrontFoot(kneel, {BodyX + 10, AnkleY});
  ReachBackFoot(kneel, {BodyX - 24, AnkleY - 2});
  kneel.BackFoot = 1.3;
  kneel.FrontUpperArm = 0.2;
  kneel.FrontForearm = 0.3;
  kneel.BackUpperArm = 0.1;
  kneel.BackForearm = 0.2;
  kneel.EyesClosed = true;
  kneel.CloakFlutter = 0.3;
  // Lying on his back, head to the rear, the cloak spread under him.
  TPose lying;
  lying.Scale = S;
  lying.Hip = {BodyX + 6, Ground - 9};
  lying.Turn = -1.5;
  lying.Lean = 0.05;
  lying.FrontThigh = 0.35;
  lying.FrontShin = -0.15;
  lying.BackThigh = 0.15;
  lying.BackShin = -0.3;
  lying.FrontFoot = -1.2;
  lying.BackFoot = -1.2;
  lying.FrontUpperArm = 0.7;
  lying.FrontForearm = 1.2;
  lying.BackUpperArm = -0.4;
  lying.BackForearm = -0.9;
  lying.EyesClosed = true;
  lying.CloakFlutter = 0.9;
  TPose toppling = Blend(kneel, lying, 0.5);
  toppling.Hip.Y -= 6;
  return Keyed<TPose>({{0, Standing()}, {0.15, hit}, {0.45, kneel}, {0.7, toppling}, {0.9, lying}, {1, lying}}, t);
}

TPose WinFrame(double t) {
  TPose grab = Standing(1);
  TPose drawn = Guard(1.9, {BodyX + 20, Ground - 62}, 0.05, 2);
  TPose raised = Standing(-2);
  Plant(raised, 10, -10);
  raised.Lean = -0.08;
  raised.HeadTilt = 0.3;
  raised.Sword = TSword::InHand;
  raised.SwordAngle = Up - 0.15;
  raised.MouthOpen = true;
  ReachFrontHand(raised, {BodyX + 10, Ground - 124});
  ReachBackHand(raised, {BodyX - 18, Ground - 104});
  raised.CloakFlutter = 0.7;
  TPose hop = raised;
  hop.Hip.Y -= 5;
  ReachFrontHand(hop, {BodyX + 10, Ground - 130});
  Plant(hop, 10, -10, 4);
  return Keyed<TPose>({{0, Standing()}, {0.12, grab}, {0.3, drawn}, {0.55, raised}, {0.72, hop}, {0.86, raised},
                       {1, raised}},
                      t);
}

// Drawing the sword, raising it, then sweeping it forward towards the target, and
// back into the scabbard: the idle flourish, and the catapult's signal to throw.
TPose LongStandFrame(double t) {
  TPose grab = Standing(1);
  TPose high = Standing(-1);
  high.Sword = TSword::InHand;
  high.SwordAngle = Up + 0.5;
  high.Lean = -0.06;
  high.HeadTilt = 0.15;
  ReachFrontHand(high, {BodyX - 4, Ground - 122});
  ReachBackHand(high, {BodyX - 16, Ground - 70});
  TPose point = Standing(3);
  Plant(point, 16, -10);
  point.Lean = 0.12;
  point.Sword = TSword::InHand;
  point.SwordAngle = 2.05;
  point.MouthOpen = true;
  ReachFrontHand(point, {BodyX + 26, Ground - 92});
  ReachBackHand(point, {BodyX - 20, Ground - 62});
  point.CloakFlutter = 0.5;
  TPose swing = Blend(high, point, 0.55);
  swing.Smear = 1.2;
  TPose hold = point;
  hold.MouthOpen = false;
  hold.Smear = 0;
  return Keyed<TPose>({{0, Standing()}, {0.08, grab}, {0.3, high}, {0.42, swing}, {0.5, point}, {0.78, hold},
                       {0.9, Sheathing()}, {1, Standing()}},
                      t);
}

// The first strike: from over the shoulder down and forward (the blade turns
// clockwise when facing right).
TPose Attack1Frame(double t) {
  TPose wind = Guard(OverShoulder, {BodyX - 12, Ground - 112}, -0.12, 2);
  TPose top = Guard(Up, {BodyX + 2, Ground - 124}, 0.0, 1);
  TPose strike = Guard(M_PI / 2, {BodyX + 32, Ground - 84}, 0.3, 8);
  Plant(strike, 22, -14);
  strike.Smear = 1.7;
  strike.CloakFlutter = 0.7;
  TPose low = Guard(0.75, {BodyX + 28, Ground - 62}, 0.32, 9);
  Plant(low, 22, -14);
  low.Smear = 1.0;
  TPose rest = Guard(0.9, {BodyX + 20, Ground - 64}, 0.15, 5);
  return Keyed<TPose>({{0, wind}, {0.15, top}, {0.42, strike}, {0.58, low}, {0.78, rest}, {1, Sheathing()}}, t);
}

// The second strike: a rising cut from low behind to high in front (anticlockwise).
TPose Attack2Frame(double t) {
  TPose wind = Guard(-0.5, {BodyX - 14, Ground - 58}, 0.25, 8);
  TPose low = Guard(0.6, {BodyX + 16, Ground - 58}, 0.25, 8);
  low.Smear = -0.8;
  TPose strike = Guard(2.0, {BodyX + 32, Ground - 96}, 0.05, 3);
  Plant(strike, 22, -14);
  strike.Smear = -1.6;
  strike.CloakFlutter = 0.7;
  TPose high = Guard(2.9, {BodyX + 18, Ground - 120}, -0.1, 1);
  high.Smear = -0.8;
  TPose rest = Guard(2.2, {BodyX + 18, Ground - 96}, 0.0, 2);
  return Keyed<TPose>({{0, wind}, {0.2, low}, {0.45, strike}, {0.6, high}, {0.8, rest}, {1, Sheathing()}}, t);
}

TPose AttackCrouchFrame(double t) {
  const auto crouchedWith = [](double angle, TPt hand, double smear) {
    TPose p = Crouched();
    p.Sword = TSword::InHand;
    p.SwordAngle = angle;
    p.Smear = smear;
    ReachFrontHand(p, hand);
    ReachBackHand(p, {BodyX - 2, Ground - 32});
    return p;
  };
  TPose wind = crouchedWith(OverShoulder, {BodyX - 6, Ground - 80}, 0);
  TPose sweep = crouchedWith(1.6, {BodyX + 30, Ground - 46}, 1.9);
  sweep.Hip.X += 4;
  Plant(sweep, 24, -10);
  TPose low = crouchedWith(1.15, {BodyX + 26, Ground - 34}, 0.9);
  TPose back = crouchedWith(-0.7, {BodyX + 4, Ground - 30}, 0);
  return Keyed<TPose>({{0, wind}, {0.38, sweep}, {0.6, low}, {0.85, back}, {1, back}}, t);
}

// ---------------------------------------------------------------- hanging

// The bar's underside is 55 px above the sprite's centre when the hero hangs.
constexpr double BarY = CellHeight / 2.0 - 55 - 2;

// Hanging from the bar by both hands at the given offsets, swung by angle round them.
TPose Hanging(double front, double back, double swing, double kick = 0, double frontLift = 0, double backLift = 0) {
  TPose p;
  p.Scale = S;
  const TPt grip = {BodyX + (front + back) / 2, BarY};
  const TPt hip = {BodyX - 1, BarY + 57};
  p.Hip = {grip.X + (hip.X - grip.X) * std::cos(swing) - (hip.Y - grip.Y) * std::sin(swing),
           grip.Y + (hip.X - grip.X) * std::sin(swing) + (hip.Y - grip.Y) * std::cos(swing)};
  // The body leans a little forward of the hands, so the arms rise behind the face.
  p.Turn = swing + 0.22;
  p.HeadTilt = 0.3;
  p.FrontThigh = 0.25 + kick;
  p.FrontShin = -0.1 + kick * 0.4;
  p.BackThigh = -0.1 - kick * 0.6;
  p.BackShin = -0.35 - kick * 0.3;
  p.FrontFoot = 0.7;
  p.BackFoot = 0.9;
  ReachFrontHand(p, {BodyX + front, BarY - frontLift});
  ReachBackHand(p, {BodyX + back, BarY - backLift});
  p.CloakFlutter = 0.15;
  return p;
}

TPose JumpToHangFrame(double t) {
  return Keyed<TPose>({{0, Hanging(4, -4, 0.4, 0.4)},
                       {0.35, Hanging(4, -4, -0.28, -0.3)},
                       {0.7, Hanging(4, -4, 0.12, 0.1)},
                       {1, Hanging(4, -4, 0, 0)}},
                      t);
}

TPose HangFrame(double t) {
  const double a = 2 * M_PI * t;
  return Hanging(4, -4, 0.05 * std::sin(a), 0.1 * std::sin(a + 0.8));
}

// Hand over hand: each hand holds while the body passes under it, then reaches on.
TPose HangWalkFrame(double t) {
  const double travel = 40;  // pixels a cycle (the game moves 1 px a tick for 40 ticks)
  const double hold = 0.6;
  const auto hand = [&](double phase, double& x, double& lift) {
    phase -= std::floor(phase);
    if (phase < hold) {
      x = travel * hold / 2 - travel * phase;
      lift = 0;
    } else {
      const double u = (phase - hold) / (1 - hold);
      x = -travel * hold / 2 + travel * hold * Ease(u);
      lift = 7 * std::sin(M_PI * u);
    }
  };
  double fx = 0, fl = 0, bx = 0, bl = 0;
  hand(t, fx, fl);
  hand(t + 0.5, bx, bl);
  const double a = 2 * M_PI * t;
  return Hanging(fx + 4, bx - 2, 0.06 * std::sin(2 * a), 0.25 * std::sin(a), fl, bl);
}

TPose AttackHangFrame(double t) {
  const auto oneHand = [](double angle, TPt hand, double smear, double swing) {
    TPose p = Hanging(0, 0, swing, 0.3);
    p.Sword = TSword::InHand;
    p.SwordAngle = angle;
    p.Smear = smear;
    ReachBackHand(p, {BodyX, BarY});
    ReachFrontHand(p, hand);
    return p;
  };
  TPose wind = oneHand(Up - 0.3, {BodyX + 4, BarY + 14}, 0, 0.05);
  TPose strike = oneHand(1.7, {BodyX + 30, BarY + 40}, 1.6, -0.1);
  TPose low = oneHand(0.9, {BodyX + 24, BarY + 52}, 0.8, -0.05);
  return Keyed<TPose>({{0, wind}, {0.4, strike}, {0.6, low}, {0.85, Hanging(4, -4, 0.05, 0.1)}, {1, Hanging(4, -4, 0, 0)}},
                      t);
}

// The jump strike: tucked in the air, the same phases as the first strike so that
// landing can carry it on frame by frame.
TPose AttackJumpFrame(double t) {
  const auto airborne = [](double angle, TPt hand, double smear) {
    TPose p = Tucked(0.3);
    p.Sword = TSword::InHand;
    p.SwordAngle = angle;
    p.Smear = smear;
    ReachFrontHand(p, hand);
    ReachBackHand(p, {BodyX - 18, Ground - 96});
    return p;
  };
  TPose wind = airborne(OverShoulder, {BodyX - 10, Ground - 120}, 0);
  TPose top = airborne(Up, {BodyX + 2, Ground - 130}, 0);
  TPose strike = airborne(M_PI / 2, {BodyX + 32, Ground - 92}, 1.7);
  TPose low = airborne(0.75, {BodyX + 28, Ground - 70}, 1.0);
  TPose rest = airborne(0.9, {BodyX + 20, Ground - 74}, 0);
  return Keyed<TPose>({{0, wind}, {0.15, top}, {0.42, strike}, {0.58, low}, {0.78, rest}, {1, rest}}, t);
}

// ---------------------------------------------------------------- climbing

// A ledge is grabbed with its corner 32.5 px ahead of and 25 px below the sprite's
// centre; when the climb ends the hero stands on it 35 px further on.
constexpr double CornerX = CellW / 2.0 + 32.5;
constexpr double LedgeY = CellHeight / 2.0 + 25;
constexpr double ClimbStep = 35;

TPose ClimbFrame(double t) {
  // Pulled up with the elbows over the edge, the feet against the wall.
  TPose hang;
  hang.Scale = S;
  hang.Hip = {CornerX - 12, LedgeY + 24};
  hang.Lean = 0.35;
  hang.HeadTilt = 0.2;
  ReachFrontFoot(hang, {CornerX - 4, LedgeY + 44});
  ReachBackFoot(hang, {CornerX - 6, LedgeY + 52});
  hang.FrontFoot = -0.6;
  hang.BackFoot = -0.4;
  ReachFrontHand(hang, {CornerX + 8, LedgeY - 3});
  ReachBackHand(hang, {CornerX + 4, LedgeY - 3});
  hang.CloakFlutter = 0.2;
  // Arms straight, the chest over the edge, a knee coming up.
  TPose press = hang;
  press.Hip = {CornerX - 4, LedgeY + 8};
  press.Lean = 0.55;
  ReachFrontFoot(press, {CornerX + 6, LedgeY - 4});
  ReachBackFoot(press, {CornerX - 6, LedgeY + 34});
  press.FrontFoot = 0.3;
  ReachFrontHand(press, {CornerX + 12, LedgeY - 3});
  ReachBackHand(press, {CornerX + 8, LedgeY - 3});
  // Kneeling on the top.
  TPose kneel;
  kneel.Scale = S;
  kneel.Hip = {CornerX + 8, LedgeY - 28};
  kneel.Lean = 0.4;
  ReachFrontFoot(kneel, {CornerX + 24, LedgeY - hero::AnkleHeight * S});
  ReachBackFoot(kneel, {CornerX - 6, LedgeY - 6});
  kneel.BackFoot = 1.2;
  ReachFrontHand(kneel, {CornerX + 26, LedgeY - 30});
  ReachBackHand(kneel, {CornerX + 18, LedgeY - 6});
  kneel.CloakFlutter = 0.3;
  // Standing where the stand strip takes over, moved on and up.
  TPose stand = Standing();
  const double dx = ClimbStep, dy = LedgeY - Ground;
  stand.Hip.X += dx;
  stand.Hip.Y += dy;
  ReachFrontFoot(stand, {BodyX + dx + 5, LedgeY - hero::AnkleHeight * S});
  ReachBackFoot(stand, {BodyX + dx - 6, LedgeY - hero::AnkleHeight * S});
  ReachFrontHand(stand, Hilt(stand));
  TPose rising = Blend(kneel, stand, 0.5);
  rising.Hip.Y -= 4;
  ReachFrontFoot(rising, {BodyX + dx + 4, LedgeY - hero::AnkleHeight * S});
  ReachBackFoot(rising, {BodyX + dx - 14, LedgeY - hero::AnkleHeight * S - 2});
  return Keyed<TPose>({{0, hang}, {0.3, press}, {0.6, kneel}, {0.8, rising}, {1, stand}}, t);
}

struct TStripSpec {
  const char* Name;
  int Frames;
  bool Looped;
  TPose (*Frame)(double);
};

// Pattern counts are those of assets/player/onfoot.ini.
constexpr TStripSpec Specs[] = {
    {"velmor_stand.player", 8, true, StandFrame},
    {"velmor_walk.player", 32, true, [](double t) { return WalkPose(t, BodyX - 2, Ground, S, 64); }},
    {"velmor_jump.player", 10, false, JumpFrame},
    {"velmor_crouch.player", 6, false, CrouchFrame},
    {"velmor_die.player", 12, false, DieFrame},
    {"velmor_win.player", 12, false, WinFrame},
    {"velmor_fall.player", 6, false, FallFrame},
    {"velmor_lookup.player", 6, false, LookUpFrame},
    {"velmor_longstand.player", 18, false, LongStandFrame},
    {"velmor_walktostand.player", 6, false, WalkToStandFrame},
    {"velmor_crouchwalk.player", 12, true, CrouchWalkFrame},
    {"velmor_climb.player", 12, false, ClimbFrame},
    {"velmor_jumptohang.player", 6, false, JumpToHangFrame},
    {"velmor_hang.player", 8, true, HangFrame},
    {"velmor_hangwalk.player", 12, true, HangWalkFrame},
    {"velmor_attack1.player", 8, false, Attack1Frame},
    {"velmor_attack2.player", 8, false, Attack2Frame},
    {"velmor_attackhang.player", 8, false, AttackHangFrame},
    {"velmor_attackcrouch.player", 8, false, AttackCrouchFrame},
    {"velmor_attackjump.player", 8, false, AttackJumpFrame},
};

}  // namespace

void AddHeroArt(TArtCatalogue& c) {
  for (const TStripSpec& spec : Specs) {
    const int columns = Columns(spec.Frames);
    c.push_back({spec.Name, "hero", CellW * columns, CellHeight * Rows(spec.Frames), CellW, CellHeight,
                 [spec, columns](cairo_t* cr, const TArtFonts&) {
                   Strip(cr, columns, spec.Frames, CellW, CellHeight, [&](int i) {
                     Velmor(cr, spec.Frame(spec.Looped ? Loop(i, spec.Frames) : Once(i, spec.Frames)));
                   });
                 }});
  }
}
