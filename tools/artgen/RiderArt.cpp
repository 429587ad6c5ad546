// Velmor on his horse: every strip of the mounted animation set
// (assets/player/mounted.ini), and the horse on its own. The game centres a
// 200 x 180 cell on the rider's position; the body fills 35 px to either side and
// reaches from 40 px above the centre down to the hooves 80 px below.
#include "Art.h"
#include "HeroStrips.h"

#include <cmath>
#include <string>
#include <vector>

using namespace figure;
using namespace strips;

namespace {

constexpr int CellW = 200;
constexpr double BodyX = CellW / 2.0;
constexpr double HorseScale = 0.92;
constexpr double RiderScale = 1.1;
// Y grows downward, so this lies above Ground by the scaled fetlock height. Planted hooves are
// aimed here, not at Ground, which leaves room for the hoof below the fetlock.
constexpr double FetlockY = Ground - horse::FetlockHeight * HorseScale;
// The walk covers 67 px a cycle: 2.6 px a tick for the 26 ticks of 18 patterns.
constexpr double Stride = 2.6 * 18 / 0.7;
// The crouched walk: 0.5 px a tick over 90 ticks.
constexpr double CrouchStride = 0.5 * 18 / 0.2;

// One drawable moment of the animation. The frame functions return it, and AddRiderArt draws from
// it.
struct TMounted {
  THorsePose Horse;
  TPose Rider;
  bool WithRider = true;
};

// WithRider is taken from a and not blended, so both poses should agree on it. The strips:: prefix
// selects the versions for the two poses instead of this function.
TMounted Blend(const TMounted& a, const TMounted& b, double t) {
  return {strips::Blend(a.Horse, b.Horse, t), strips::Blend(a.Rider, b.Rider, t), a.WithRider};
}

// The rider is worked out from the finished horse pose. Changing the horse afterwards leaves the
// rider where he was, so pose the horse first, call this, then adjust the rider.
TMounted Ridden(const THorsePose& h) { return {h, RiderPose(h, RiderScale), true}; }

// A positive breath lowers the body. The hooves are placed after that shift, so they stay at
// ground height while the body moves. A caller that changes the pitch or centre later must place
// or bend the legs again.
THorsePose Standing(double breath = 0) {
  THorsePose h = HorseStanding(BodyX - 1, Ground, HorseScale);
  h.Centre.Y += breath;
  for (int leg = 0; leg < 4; ++leg) {
    const TPt root = HorseLegRoot(h, leg);
    // The offsets stagger the legs in diagonal pairs: near hind and far fore go 1.84 px ahead of
    // their roots, the other two 1.38 px behind.
    ReachHoof(h, leg, {root.X + ((leg == NearHind || leg == FarFore) ? 2 : -1.5) * HorseScale, FetlockY});
  }
  return h;
}

// The rider bent low over the neck.
void Duck(TMounted& m, double amount) {
  // Lean and hip change before the hand is placed, because the Lerp starts from where the leaned
  // hand now is. At amount 0 the hand stays put, at 1 it rests 30 px ahead of and 22 px above the
  // horse's centre. The cloak value is set whatever the amount.
  m.Rider.Lean += 0.95 * amount;
  m.Rider.HeadTilt += 0.6 * amount;
  m.Rider.Hip.X += 3 * amount;
  ReachFrontHand(m.Rider, Lerp(FrontHand(m.Rider), {m.Horse.Centre.X + 30, m.Horse.Centre.Y - 22}, amount));
  m.Rider.CloakFlutter = 0.5;
}

// ---------------------------------------------------------------- the strips

TMounted StandFrame(double t) {
  // One full turn for t from 0 to 1, so the last pose runs into the first when the strip loops.
  // The neck lags out of step by a phase of 0.5, so at t = 0 it is already slightly off zero.
  const double a = 2 * M_PI * t;
  THorsePose h = Standing(0.6 * std::sin(a));
  h.Tail = 0.5 * std::sin(a);
  h.Neck = 0.04 * std::sin(a + 0.5);
  TMounted m = Ridden(h);
  m.Rider.CloakFlutter = 0.45 + 0.1 * std::sin(a);
  return m;
}

TMounted WalkFrame(double t) {
  TMounted m = Ridden(HorseWalk(t, BodyX - 1, Ground, HorseScale, Stride));
  m.Rider.CloakFlutter = 0.65 + 0.15 * std::sin(2 * M_PI * t);
  return m;
}

TMounted CrouchWalkFrame(double t) {
  THorsePose h = HorseWalk(t, BodyX - 1, Ground, HorseScale, CrouchStride);
  // Replaces the neck angle that HorseWalk set. The sine runs twice per cycle, so the head nods
  // between -0.24 and -0.16 twice and still closes the loop.
  h.Neck = -0.2 + 0.04 * std::sin(4 * M_PI * t);
  TMounted m = Ridden(h);
  Duck(m, 1);
  return m;
}

TMounted CrouchFrame(double t) {
  THorsePose h = Standing();
  // The neck sinks to -0.2, the mean neck angle of CrouchWalkFrame, so the crouched walk can
  // follow without a jerk of the head.
  h.Neck = -0.2 * Ease(t);
  TMounted m = Ridden(h);
  Duck(m, Ease(t));
  return m;
}

TMounted WalkToStandFrame(double t) {
  // Leaves the walk at a fixed phase, 0.55, and settles on StandFrame(0), the pose the standing
  // strip begins with.
  return Keyed<TMounted>({{0, WalkFrame(0.55)}, {0.6, StandFrame(0.1)}, {1, StandFrame(0)}}, t);
}

TMounted LookUpFrame(double t) {
  TMounted up = StandFrame(0);
  up.Horse.Neck = 0.25;
  // The rider is rebuilt for the raised neck. This discards what StandFrame set on him, so his own
  // changes have to come after it.
  up = Ridden(up.Horse);
  up.Rider.HeadTilt = 0.55;
  up.Rider.Lean = -0.08;
  ReachFrontHand(up.Rider, {BodyX + 8, up.Rider.Hip.Y - 40});
  return Keyed<TMounted>({{0, StandFrame(0)}, {1, up}}, t);
}

// The horse gathers on its hind legs, springs with the forelegs tucked and flies.
THorsePose Leaping(double pitch, double lift, double tuck) {
  // Standing supplies the body, then the leg angles are set directly, since the hooves no longer
  // rest on the ground. With tuck 1 the forelegs get 1.0 and -1.4, the hind legs -0.6 and -0.9. A
  // positive pitch raises the forehand.
  THorsePose h = Standing();
  h.Pitch = pitch;
  h.Centre.Y -= lift;
  for (int leg : {NearFore, FarFore}) {
    h.Upper[leg] = 0.9 * tuck + 0.1;
    h.Lower[leg] = -1.4 * tuck;
  }
  for (int leg : {NearHind, FarHind}) {
    h.Upper[leg] = -0.5 * tuck - 0.1;
    h.Lower[leg] = -0.9 * tuck;
  }
  return h;
}

TMounted JumpFrame(double t) {
  THorsePose gather = Standing(4);
  gather.Pitch = 0.12;
  // Pitching the body moves the leg roots, so the hooves are placed anew: the hind ones on the
  // ground, the fore ones 10 px above it.
  for (int leg : {NearHind, FarHind}) {
    const TPt root = HorseLegRoot(gather, leg);
    ReachHoof(gather, leg, {root.X + 8, FetlockY});
  }
  for (int leg : {NearFore, FarFore}) {
    const TPt root = HorseLegRoot(gather, leg);
    ReachHoof(gather, leg, {root.X + 6, FetlockY - 10});
  }
  TMounted crouch = Ridden(gather);
  crouch.Rider.Lean += 0.3;
  TMounted push = Ridden(Leaping(0.3, 10, 0.6));
  // The hind legs are still thrusting here, so they replace the tucked angles from Leaping(0.3,
  // 10, 0.6), which would be -0.4 and -0.54.
  for (int leg : {NearHind, FarHind}) push.Horse.Upper[leg] = -0.7, push.Horse.Lower[leg] = -0.4;
  push = {push.Horse, RiderPose(push.Horse, RiderScale), true};
  push.Rider.Lean += 0.45;
  TMounted fly = Ridden(Leaping(0.12, 16, 1));
  fly.Rider.Lean += 0.35;
  fly.Rider.CloakFlutter = 1;
  TMounted level = Ridden(Leaping(0.0, 16, 0.9));
  level.Rider.Lean += 0.3;
  level.Rider.CloakFlutter = 1;
  // The crouch is keyed twice to hold it until 0.15 before the spring.
  return Keyed<TMounted>({{0, crouch}, {0.15, crouch}, {0.35, push}, {0.65, fly}, {1, level}}, t);
}

TMounted FallFrame(double t) {
  // Starts from the last pose of the jump, so the fall strip carries on from it. A change to the
  // end of JumpFrame changes this start too.
  TMounted top = JumpFrame(1);
  THorsePose reach = Standing();
  reach.Pitch = -0.1;
  reach.Centre.Y -= 6;
  for (int leg : {NearFore, FarFore}) {
    reach.Upper[leg] = 0.35;
    reach.Lower[leg] = 0.2;
  }
  for (int leg : {NearHind, FarHind}) {
    reach.Upper[leg] = -0.35;
    reach.Lower[leg] = -0.3;
  }
  TMounted down = Ridden(reach);
  down.Rider.Lean -= 0.15;
  down.Rider.CloakFlutter = 1;
  return Keyed<TMounted>({{0, top}, {1, down}}, t);
}

// The horse lowers its head to crop the grass, swishes its tail and looks up again;
// Velmor pats its neck.
TMounted LongStandFrame(double t) {
  const auto grazing = [](double neck, double tail, bool pat) {
    THorsePose h = Standing();
    h.Neck = neck;
    h.Tail = tail;
    TMounted m = Ridden(h);
    if (pat) ReachFrontHand(m.Rider, {h.Centre.X + 24, h.Centre.Y - 16});
    m.Rider.CloakFlutter = 0.45;
    return m;
  };
  // The first and last keys are the same pose. In between, the tail changes sign from key to key,
  // which makes the swish, and the hand reaches the neck at 0.4 and 0.75.
  return Keyed<TMounted>({{0, grazing(0, 0, false)},
                          {0.25, grazing(-1.0, 0.6, false)},
                          {0.4, grazing(-1.05, -0.6, true)},
                          {0.55, grazing(-0.95, 0.6, false)},
                          {0.75, grazing(0.1, -0.4, true)},
                          {0.9, grazing(0.05, 0.3, false)},
                          {1, grazing(0, 0, false)}},
                         t);
}

TMounted DieFrame(double t) {
  TMounted start = StandFrame(0);
  THorsePose stumble = Standing(6);
  stumble.Pitch = -0.12;
  stumble.Neck = -0.4;
  for (int leg : {NearFore, FarFore}) {
    const TPt root = HorseLegRoot(stumble, leg);
    ReachHoof(stumble, leg, {root.X + 10, FetlockY});
  }
  TMounted s1 = Ridden(stumble);
  s1.Rider.Lean -= 0.3;
  s1.Rider.MouthOpen = true;
  // Lying down: the body on the ground, legs folded under, head down.
  THorsePose down = Standing();
  // Puts the body's centre 26 * 0.92, about 24 px, above the ground. The legs are folded by angle,
  // because there is no room to stand on them.
  down.Centre.Y = Ground - 26 * HorseScale;
  down.Neck = -0.55;
  down.Pitch = -0.03;
  down.EyesClosed = true;
  for (int leg : {NearFore, FarFore}) {
    down.Upper[leg] = 1.3;
    down.Lower[leg] = -1.5;
  }
  for (int leg : {NearHind, FarHind}) {
    down.Upper[leg] = 1.2;
    down.Lower[leg] = -1.5;
  }
  TMounted lying = Ridden(down);
  lying.Rider.Lean += 0.9;
  lying.Rider.HeadTilt = -0.2;
  lying.Rider.EyesClosed = true;
  ReachFrontHand(lying.Rider, {down.Centre.X + 30, down.Centre.Y - 14});
  ReachBackHand(lying.Rider, {down.Centre.X + 22, down.Centre.Y - 12});
  // Halfway between stumbling and lying. The rider's eyes are set closed explicitly, so this key
  // does not depend on how blending treats a flag.
  TMounted sinking = Blend(s1, lying, 0.5);
  sinking.Rider.EyesClosed = true;
  // Lying is keyed at 0.85 and again at 1, so the strip ends at rest.
  return Keyed<TMounted>({{0, start}, {0.2, s1}, {0.6, sinking}, {0.85, lying}, {1, lying}}, t);
}

// The horse rears on its hind legs while Velmor lifts his sword.
THorsePose Rearing(double pitch) {
  THorsePose h = Standing();
  const TPt pivot = {BodyX - 24, FetlockY};
  h.Pitch = pitch;
  // Turn the body round the hind hooves.
  const double c = std::cos(-pitch), s = std::sin(-pitch);
  // Offsets from the pivot are taken before Centre is overwritten. The angle is negated because Y
  // grows downward: the part ahead of the pivot must rise. At pitch 0.5 the centre swings up and
  // back, and the 6 * sin term lowers it again by about 2.9 px.
  const double dx = h.Centre.X - pivot.X, dy = h.Centre.Y - pivot.Y;
  h.Centre = {pivot.X + dx * c - dy * s, pivot.Y + dx * s + dy * c + 6 * std::sin(pitch)};
  for (int leg : {NearHind, FarHind}) {
    // Read after the turn, so the hooves follow the moved hips: near hind 7 px ahead of its root,
    // far hind 1 px.
    const TPt root = HorseLegRoot(h, leg);
    ReachHoof(h, leg, {root.X + 4 + (leg == FarHind ? -3 : 3), FetlockY});
  }
  for (int leg : {NearFore, FarFore}) {
    h.Upper[leg] = 0.6 + (leg == FarFore ? 0.3 : 0);
    h.Lower[leg] = -0.6 + (leg == FarFore ? 0.3 : 0);
  }
  h.Neck = 0.2;
  h.Tail = -0.6;
  return h;
}

TMounted WinFrame(double t) {
  const auto cheering = [](double pitch, double arm, bool shout) {
    // Rearing lifts the forelegs by fixed angles even at pitch 0, so a level pose has to come from
    // Standing. The last key uses this: the horse is back on four feet with the sword still
    // raised.
    TMounted m = Ridden(pitch > 0 ? Rearing(pitch) : Standing());
    m.Rider.Sword = TSword::InHand;
    m.Rider.SwordAngle = Lerp(1.9, M_PI - 0.2, arm);
    ReachFrontHand(m.Rider, Lerp(TPt{m.Rider.Hip.X + 18, m.Rider.Hip.Y - 20}, TPt{m.Rider.Hip.X + 6, m.Rider.Hip.Y - 62}, arm));
    m.Rider.MouthOpen = shout;
    m.Rider.HeadTilt = 0.25 * arm;
    m.Rider.CloakFlutter = 0.8;
    return m;
  };
  return Keyed<TMounted>({{0, StandFrame(0)},
                          {0.15, cheering(0, 0, false)},
                          {0.45, cheering(0.5, 1, true)},
                          {0.65, cheering(0.55, 1, true)},
                          {0.85, cheering(0.1, 1, true)},
                          {1, cheering(0, 1, true)}},
                         t);
}

// A ledge is grabbed with its corner 12.5 px ahead of and 45 px below the sprite's
// centre; the climb ends with the horse on top 45 px further on (drawn 4 px short,
// so the muzzle stays inside the cell).
constexpr double CornerX = CellW / 2.0 + 12.5;
constexpr double LedgeY = CellHeight / 2.0 + 45;

TMounted ClimbFrame(double t) {
  // Hoof targets are cell coordinates and do not follow the body, so centre and pitch must be
  // final before the legs reach for them. The far hooves are set 4 px back so both of a pair show.
  const auto onTop = [](double dx, double dy, double pitch, TPt foreHoof, TPt hindHoof) {
    THorsePose h = Standing();
    h.Centre.X += dx;
    h.Centre.Y += dy;
    h.Pitch = pitch;
    for (int leg : {NearFore, FarFore})
      ReachHoof(h, leg, {foreHoof.X + (leg == FarFore ? -4 : 0), foreHoof.Y});
    for (int leg : {NearHind, FarHind})
      ReachHoof(h, leg, {hindHoof.X + (leg == FarHind ? -4 : 0), hindHoof.Y});
    TMounted m = Ridden(h);
    // The rider leans in proportion to the pitch: 0.385 at 0.55, 0.084 at 0.12.
    m.Rider.Lean += 0.35 * pitch / 0.5;
    return m;
  };
  const double top = LedgeY - horse::FetlockHeight * HorseScale;
  // Through the three poses the forehooves stay on the ledge, moving from 10 to 36 px past the
  // corner. The hind hooves rise from 40 px below its top to 2 px above it, still short of the
  // corner.
  TMounted reach = onTop(-18, -4, 0.55, {CornerX + 10, top}, {CornerX - 58, top + 40});
  TMounted heave = onTop(4, -22, 0.35, {CornerX + 22, top}, {CornerX - 30, top + 14});
  TMounted over = onTop(26, -34, 0.12, {CornerX + 36, top}, {CornerX - 6, top - 2});
  THorsePose end = Standing();
  end.Centre.X += 41;
  // Negative, as the ledge is higher than the ground: 45 px below the cell's centre against 80, so
  // the body rises 35 px.
  end.Centre.Y += LedgeY - Ground;
  // The same stagger as in Standing, repeated at the new centre and ledge height, so the climb
  // ends in a plain standing pose.
  for (int leg = 0; leg < 4; ++leg) {
    const TPt root = HorseLegRoot(end, leg);
    ReachHoof(end, leg, {root.X + ((leg == NearHind || leg == FarFore) ? 2 : -1.5) * HorseScale, top});
  }
  return Keyed<TMounted>({{0, reach}, {0.35, heave}, {0.7, over}, {1, Ridden(end)}}, t);
}

// A swing of the sword from the saddle.
TMounted AttackFrame(double t) {
  // The hand offset is measured from the hip, and the hand is placed after the lean so that it
  // ends on its target.
  const auto swinging = [](double angle, TPt handOffset, double smear, double lean) {
    TMounted m = StandFrame(0);
    m.Rider.Sword = TSword::InHand;
    m.Rider.SwordAngle = angle;
    m.Rider.Smear = smear;
    m.Rider.Lean += lean;
    ReachFrontHand(m.Rider, {m.Rider.Hip.X + handOffset.X, m.Rider.Hip.Y + handOffset.Y});
    return m;
  };
  // The sword angle falls from behind the head to 0.8 and recovers slightly. The smear is nonzero
  // at just the two keys of the fast downstroke.
  return Keyed<TMounted>({{0, swinging(M_PI + 0.7, {-10, -56}, 0, -0.1)},
                          {0.2, swinging(M_PI, {2, -62}, 0, 0)},
                          {0.45, swinging(M_PI / 2, {30, -30}, 1.7, 0.25)},
                          {0.6, swinging(0.8, {26, -14}, 0.9, 0.3)},
                          {0.85, swinging(0.9, {20, -16}, 0, 0.1)},
                          {1, StandFrame(0)}},
                         t);
}

// Works on its own copy and leaves the horse's pose as it was, so the riderless strips match the
// mounted ones frame for frame.
TMounted HorseAlone(TMounted m) {
  m.WithRider = false;
  return m;
}

// Frame is a plain function pointer, so a lambda in the table must capture nothing. A strip marked
// Looped needs a function whose poses at t = 0 and t = 1 agree.
struct TStripSpec {
  const char* Name;
  int Frames;
  bool Looped;
  TMounted (*Frame)(double);
};

// Pattern counts are those of assets/player/mounted.ini.
constexpr TStripSpec Specs[] = {
    {"velmorhorse_stand.player", 8, true, StandFrame},
    {"velmorhorse_walk.player", 18, true, WalkFrame},
    {"velmorhorse_jump.player", 10, false, JumpFrame},
    {"velmorhorse_crouch.player", 6, false, CrouchFrame},
    {"velmorhorse_die.player", 12, false, DieFrame},
    {"velmorhorse_win.player", 12, false, WinFrame},
    {"velmorhorse_fall.player", 6, false, FallFrame},
    {"velmorhorse_lookup.player", 6, false, LookUpFrame},
    {"velmorhorse_longstand.player", 16, false, LongStandFrame},
    {"velmorhorse_walktostand.player", 6, false, WalkToStandFrame},
    {"velmorhorse_crouchwalk.player", 18, true, CrouchWalkFrame},
    {"velmorhorse_climb.player", 12, false, ClimbFrame},
    {"velmorhorse_attack.player", 8, false, AttackFrame},
    // The horse on its own, where Velmor has dismounted (the same cell, so it
    // stands exactly where the mounted hero stood).
    {"horse.player", 8, true, [](double t) { return HorseAlone(StandFrame(t)); }},
    {"horse_walk.player", 18, true, [](double t) { return HorseAlone(WalkFrame(t)); }},
};

}  // namespace

// Adds one catalogue entry per strip, with the sheet size worked out from its frame count. Nothing
// is drawn here; each entry carries a function that draws its sheet when called.
void AddRiderArt(TArtCatalogue& c) {
  for (const TStripSpec& spec : Specs) {
    const int columns = Columns(spec.Frames);
    c.push_back({spec.Name, "rider", CellW * columns, CellHeight * Rows(spec.Frames), CellW, CellHeight,
                 [spec, columns](cairo_t* cr, const TArtFonts&) {
                   // The outer lambda holds copies of spec and columns, so it can run after the
                   // loop has ended. This inner one borrows them by reference while the strip is
                   // being drawn.
                   Strip(cr, columns, spec.Frames, CellW, CellHeight, [&](int i) {
                     // Turns the frame index into t, by Loop for repeating strips and Once for
                     // those played through a single time.
                     const TMounted m = spec.Frame(spec.Looped ? Loop(i, spec.Frames) : Once(i, spec.Frames));
                     if (m.WithRider) Mounted(cr, m.Horse, m.Rider);
                     else Horse(cr, m.Horse);
                   });
                 }});
  }
}
