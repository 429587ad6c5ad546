// Velmor, his horse and the catapult as posable figures (see Figures.h).
#include "Figures.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace figure {

using namespace art;
using palette::Brass;
using palette::BrassLight;
using palette::Crimson;
using palette::CrimsonDark;
using palette::CrimsonLight;
using palette::GoldLight;
using palette::Ink;

namespace {

constexpr double Tau = 2 * M_PI;

// p turned by angle (positive clockwise on the screen) round centre.
TPt Turned(TPt p, TPt centre, double angle) {
  const double c = std::cos(angle), s = std::sin(angle), dx = p.X - centre.X, dy = p.Y - centre.Y;
  return {centre.X + dx * c - dy * s, centre.Y + dx * s + dy * c};
}

double Smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Turns the drawing round a point.
void TurnAbout(cairo_t* cr, TPt centre, double angle) {
  cairo_translate(cr, centre.X, centre.Y);
  cairo_rotate(cr, angle);
  cairo_translate(cr, -centre.X, -centre.Y);
}

}  // namespace

TPt Polar(TPt from, double length, double angleFromDown) {
  return {from.X + std::sin(angleFromDown) * length, from.Y + std::cos(angleFromDown) * length};
}

double AngleFromDown(TPt a, TPt b) { return std::atan2(b.X - a.X, b.Y - a.Y); }

void Limb(cairo_t* cr, std::initializer_list<TPt> points, double width, TRgb colour) {
  const auto path = [&]() {
    cairo_new_path(cr);
    bool first = true;
    for (const TPt& p : points) {
      if (first) cairo_move_to(cr, p.X, p.Y);
      else cairo_line_to(cr, p.X, p.Y);
      first = false;
    }
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  path();
  SetColor(cr, Ink);
  cairo_set_line_width(cr, width + 2.4);
  cairo_stroke(cr);
  path();
  SetColor(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

double ReachAngle(TPt root, TPt target, double first, double second, bool bendForward) {
  const double d = std::clamp(std::hypot(target.X - root.X, target.Y - root.Y), std::abs(first - second) + 1e-3,
                              first + second - 1e-3);
  const double base = AngleFromDown(root, target);
  const double bend = std::acos(std::clamp((first * first + d * d - second * second) / (2 * first * d), -1.0, 1.0));
  return bendForward ? base + bend : base - bend;
}

// ---------------------------------------------------------------- Velmor

namespace {

// Places in the torso's own frame (origin at the hip, upright), at scale 1.
constexpr TPt NeckAt = {0, -hero::Spine};
constexpr TPt FrontShoulderAt = {0.5, -23.5};
constexpr TPt BackShoulderAt = {-2.5, -23.5};

// A torso place before the figure's turn: leaned round the hip.
TPt LocalTorso(const TPose& p, TPt at) {
  return Turned({p.Hip.X + at.X * p.Scale, p.Hip.Y + at.Y * p.Scale}, p.Hip, p.Lean);
}

TPt Wrist(TPt shoulder, double upper, double fore, double s) {
  return Polar(Polar(shoulder, hero::UpperArm * s, upper), hero::Forearm * s, fore);
}

void Leg(cairo_t* cr, TPt hip, double thigh, double shin, double foot, double s, TRgb trousers, TRgb boot) {
  const TPt knee = Polar(hip, hero::Thigh * s, thigh);
  const TPt ankle = Polar(knee, hero::Shin * s, shin);
  Limb(cr, {hip, knee, ankle}, 7.2 * s, trousers);
  // The boot: the shin's lower part and a foot pointing forward at its pitch.
  const TPt bootTop = Polar(knee, 10 * s, shin);
  const TPt toe = {ankle.X + std::cos(foot) * 7 * s, ankle.Y + std::sin(foot) * 7 * s + 0.5 * s};
  Limb(cr, {bootTop, ankle, toe}, 6.4 * s, boot);
}

void Arm(cairo_t* cr, TPt shoulder, double upper, double fore, double s, TRgb sleeve) {
  const TPt elbow = Polar(shoulder, hero::UpperArm * s, upper);
  const TPt wrist = Polar(elbow, hero::Forearm * s, fore);
  Limb(cr, {shoulder, elbow, wrist}, 5.4 * s, sleeve);
  Circle(cr, wrist.X, wrist.Y, 2.9 * s);
  FillOutline(cr, hero::Skin, Ink, 1.2);
}

const TRgb SteelLight = Hex(0xf6faff);
const TRgb Steel = Hex(0xc4ccd8);
const TRgb SteelDark = Hex(0x7e8798);
const TRgb Leather = Hex(0x5a3420);
constexpr double BladeLength = 34;

// The sword held at hand, the blade pointing along angle.
void SwordInHand(cairo_t* cr, TPt hand, double angle, double s) {
  const double length = BladeLength * s, width = 3.4 * s;
  const TPt guard = Polar(hand, 3.6 * s, angle);
  const TPt tip = Polar(hand, length, angle);
  const TPt side = {std::cos(angle) * width / 2, -std::sin(angle) * width / 2};
  const TPt taper = Polar(hand, length - 5 * s, angle);
  cairo_new_path(cr);
  cairo_move_to(cr, guard.X + side.X, guard.Y + side.Y);
  cairo_line_to(cr, taper.X + side.X, taper.Y + side.Y);
  cairo_line_to(cr, tip.X, tip.Y);
  cairo_line_to(cr, taper.X - side.X, taper.Y - side.Y);
  cairo_line_to(cr, guard.X - side.X, guard.Y - side.Y);
  cairo_close_path(cr);
  LinearSource(cr, guard.X + side.X * 1.5, guard.Y + side.Y * 1.5, guard.X - side.X * 1.5, guard.Y - side.Y * 1.5,
               {{0, SteelLight}, {0.5, Steel}, {1, SteelDark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.3);
  // Fuller down the middle, crossguard and pommel.
  const TPt fullerEnd = Polar(hand, length - 9 * s, angle);
  cairo_move_to(cr, guard.X, guard.Y);
  cairo_line_to(cr, fullerEnd.X, fullerEnd.Y);
  SetColor(cr, SteelDark, 0.7);
  cairo_set_line_width(cr, 0.8 * s);
  cairo_stroke(cr);
  const TPt cross = {std::cos(angle) * 5 * s, -std::sin(angle) * 5 * s};
  Limb(cr, {{guard.X + cross.X, guard.Y + cross.Y}, {guard.X - cross.X, guard.Y - cross.Y}}, 2.2 * s, Brass);
  const TPt pommel = Polar(hand, -4.6 * s, angle);
  Limb(cr, {guard, pommel}, 2.2 * s, Leather);
  Circle(cr, pommel.X, pommel.Y, 1.9 * s);
  FillOutline(cr, BrassLight, Ink, 1.0);
}

// The swept arc behind a swinging blade: slices that brighten towards the blade.
// sweep is signed like cairo's angles (positive clockwise on the screen).
void SwordSmear(cairo_t* cr, TPt centre, TPt hand, double angle, double sweep, double s) {
  const TPt tip = Polar(hand, BladeLength * s, angle);
  const TPt mid = Polar(hand, 10 * s, angle);
  const double outer = std::hypot(tip.X - centre.X, tip.Y - centre.Y);
  const double inner = std::max(4.0 * s, std::hypot(mid.X - centre.X, mid.Y - centre.Y));
  const double end = std::atan2(tip.Y - centre.Y, tip.X - centre.X);
  const double start = end - sweep;
  const int slices = 14;
  for (int i = 0; i < slices; ++i) {
    const double a0 = start + sweep * i / slices, a1 = start + sweep * (i + 1) / slices;
    const double t = (i + 1.0) / slices;
    const double in = inner + (outer - inner) * (1 - t) * 0.6;
    cairo_new_path(cr);
    if (sweep > 0) {
      cairo_arc(cr, centre.X, centre.Y, outer, a0, a1);
      cairo_arc_negative(cr, centre.X, centre.Y, in, a1, a0);
    } else {
      cairo_arc_negative(cr, centre.X, centre.Y, outer, a0, a1);
      cairo_arc(cr, centre.X, centre.Y, in, a1, a0);
    }
    cairo_close_path(cr);
    SetColor(cr, Hex(0xeaf6ff), 0.08 + 0.6 * t * t);
    cairo_fill(cr);
  }
  // A crisp rim along the tip's path.
  cairo_new_path(cr);
  if (sweep > 0) cairo_arc(cr, centre.X, centre.Y, outer, start + sweep * 0.35, end);
  else cairo_arc_negative(cr, centre.X, centre.Y, outer, start + sweep * 0.35, end);
  SetColor(cr, Hex(0xffffff), 0.85);
  cairo_set_line_width(cr, 1.4 * s);
  cairo_stroke(cr);
}

// Target given in the drawing's frame, into the unturned frame the limbs use.
TPt Unturned(const TPose& p, TPt target) { return Turned(target, p.Hip, -p.Turn); }

void ReachLeg(const TPose& p, TPt hip, TPt ankle, double& thigh, double& shin) {
  thigh = ReachAngle(hip, ankle, hero::Thigh * p.Scale, hero::Shin * p.Scale, true);
  shin = AngleFromDown(Polar(hip, hero::Thigh * p.Scale, thigh), ankle);
}

void ReachArm(const TPose& p, TPt shoulder, TPt hand, double& upper, double& fore) {
  // Elbows bend backwards, down and behind a raised hand.
  upper = ReachAngle(shoulder, hand, hero::UpperArm * p.Scale, hero::Forearm * p.Scale, false);
  fore = AngleFromDown(Polar(shoulder, hero::UpperArm * p.Scale, upper), hand);
}

}  // namespace

TPt FrontShoulder(const TPose& p) { return Turned(LocalTorso(p, FrontShoulderAt), p.Hip, p.Turn); }
TPt BackShoulder(const TPose& p) { return Turned(LocalTorso(p, BackShoulderAt), p.Hip, p.Turn); }

TPt FrontHand(const TPose& p) {
  return Turned(Wrist(LocalTorso(p, FrontShoulderAt), p.FrontUpperArm, p.FrontForearm, p.Scale), p.Hip, p.Turn);
}

void ReachFrontFoot(TPose& p, TPt ankle) {
  ReachLeg(p, {p.Hip.X + 1.5 * p.Scale, p.Hip.Y}, Unturned(p, ankle), p.FrontThigh, p.FrontShin);
}
void ReachBackFoot(TPose& p, TPt ankle) {
  ReachLeg(p, {p.Hip.X - 1.5 * p.Scale, p.Hip.Y}, Unturned(p, ankle), p.BackThigh, p.BackShin);
}
void ReachFrontHand(TPose& p, TPt hand) {
  ReachArm(p, LocalTorso(p, FrontShoulderAt), Unturned(p, hand), p.FrontUpperArm, p.FrontForearm);
}
void ReachBackHand(TPose& p, TPt hand) {
  ReachArm(p, LocalTorso(p, BackShoulderAt), Unturned(p, hand), p.BackUpperArm, p.BackForearm);
}

double StandingHipY(double ground, double scale) {
  return ground - hero::AnkleHeight * scale - (hero::Thigh + hero::Shin) * scale * 0.985;
}

void Velmor(cairo_t* cr, const TPose& p) {
  const double s = p.Scale;
  const TPt hip = p.Hip;
  cairo_save(cr);
  TurnAbout(cr, hip, p.Turn);
  const TPt neck = LocalTorso(p, NeckAt);
  const TPt shoulderBack = LocalTorso(p, BackShoulderAt);
  const TPt shoulderFront = LocalTorso(p, FrontShoulderAt);

  // The far arm and leg, shaded.
  Arm(cr, shoulderBack, p.BackUpperArm, p.BackForearm, s, Mix(hero::Tunic, hero::TunicDark, 0.7));
  if (!p.HideBackLeg)
    Leg(cr, {hip.X - 1.5 * s, hip.Y}, p.BackThigh, p.BackShin, p.BackFoot, s,
        Mix(hero::Trousers, Hex(0x000000), 0.25), Mix(hero::Boot, Hex(0x000000), 0.2));

  // The torso's own frame: upright, origin at the hip.
  cairo_save(cr);
  TurnAbout(cr, hip, p.Lean);
  // The cloak, hanging from the shoulders and streaming behind; its hem keeps
  // hanging downwards when the body leans.
  const double lift = p.CloakFlutter;
  const TPt hem = Turned({hip.X - (15 + 10 * lift) * s, hip.Y + (22 - 12 * lift) * s}, hip,
                         -p.Lean * 0.7 - p.Turn * 0.4);
  const TPt c0 = {hip.X + 3 * s, hip.Y - 26 * s};
  cairo_new_path(cr);
  cairo_move_to(cr, c0.X, c0.Y);
  cairo_curve_to(cr, hip.X - 10 * s, hip.Y - 24 * s, hip.X - 14 * s, hip.Y - 12 * s, hem.X, hem.Y);
  cairo_curve_to(cr, hem.X + 6 * s, hem.Y + 4 * s * (1 - lift), hip.X - 4 * s, hip.Y + 15 * s, hip.X - 1 * s,
                 hip.Y + 13 * s);
  cairo_curve_to(cr, hip.X - 3 * s, hip.Y - 6 * s, hip.X - 1 * s, hip.Y - 19 * s, c0.X, c0.Y);
  cairo_close_path(cr);
  LinearSource(cr, c0.X, c0.Y, hem.X, hem.Y, {{0, hero::CloakLight}, {0.45, hero::Cloak}, {1, hero::CloakDark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);

  // Torso: a tunic with a belt.
  cairo_new_path(cr);
  cairo_move_to(cr, hip.X - 6 * s, hip.Y - 25 * s);
  cairo_curve_to(cr, hip.X - 7.5 * s, hip.Y - 15 * s, hip.X - 8 * s, hip.Y - 6 * s, hip.X - 7 * s, hip.Y + 4 * s);
  cairo_line_to(cr, hip.X + 7 * s, hip.Y + 4 * s);
  cairo_curve_to(cr, hip.X + 7.5 * s, hip.Y - 8 * s, hip.X + 7.5 * s, hip.Y - 17 * s, hip.X + 5 * s, hip.Y - 25 * s);
  cairo_close_path(cr);
  LinearSource(cr, hip.X - 6 * s, hip.Y - 27 * s, hip.X + 8 * s, hip.Y,
               {{0, Hex(0xf2e6c8)}, {0.6, hero::Tunic}, {1, hero::TunicDark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.5);
  cairo_move_to(cr, hip.X - 7.2 * s, hip.Y - 3 * s);
  cairo_line_to(cr, hip.X + 7.2 * s, hip.Y - 3 * s);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 3.6 * s);
  cairo_stroke(cr);
  cairo_move_to(cr, hip.X - 6.4 * s, hip.Y - 3 * s);
  cairo_line_to(cr, hip.X + 6.4 * s, hip.Y - 3 * s);
  SetColor(cr, Hex(0x6a3a1a));
  cairo_set_line_width(cr, 2.2 * s);
  cairo_stroke(cr);
  RoundedRect(cr, hip.X + 1.5 * s, hip.Y - 5 * s, 4 * s, 4 * s, 0.8 * s);
  FillOutline(cr, BrassLight, Ink, 0.9);
  cairo_restore(cr);

  // The scabbard at the hip, and the hilt above it while the sword is in it.
  const TPt mouth = {hip.X - 2 * s, hip.Y + 0.5 * s};
  const TPt chape = {hip.X - 16 * s, hip.Y + 17 * s};
  Limb(cr, {mouth, chape}, 3.2 * s, Leather);
  Circle(cr, chape.X, chape.Y, 1.7 * s);
  FillOutline(cr, Brass, Ink, 0.9);
  if (p.Sword == TSword::Sheathed) {
    const TPt grip = {hip.X + 4 * s, hip.Y - 6.5 * s};
    Limb(cr, {mouth, grip}, 2.2 * s, Leather);
    Limb(cr, {{mouth.X - 3.2 * s, mouth.Y - 2.6 * s}, {mouth.X + 2.6 * s, mouth.Y + 3.2 * s}}, 2.0 * s, Brass);
    Circle(cr, grip.X, grip.Y, 1.8 * s);
    FillOutline(cr, BrassLight, Ink, 1.0);
  }

  // The near leg.
  Leg(cr, {hip.X + 1.5 * s, hip.Y}, p.FrontThigh, p.FrontShin, p.FrontFoot, s, hero::Trousers, hero::Boot);

  // Head: it follows the torso part of the way and tilts on its own.
  cairo_save(cr);
  TurnAbout(cr, neck, -p.Lean * 0.45 - p.HeadTilt - p.Turn * 0.15);
  const TPt head = {neck.X + 1.5 * s, neck.Y - 8.5 * s};
  Circle(cr, head.X, head.Y, 8.6 * s);
  RadialSource(cr, head.X - 3 * s, head.Y - 3 * s, 1, head.X, head.Y, 9 * s,
               {{0, Hex(0xffe2c4)}, {0.7, hero::Skin}, {1, hero::SkinShade}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.5);
  // Hair: a cap of chestnut locks over the crown and the back of the head.
  cairo_new_path(cr);
  cairo_move_to(cr, head.X + 8.4 * s, head.Y - 2.5 * s);
  cairo_curve_to(cr, head.X + 7 * s, head.Y - 11 * s, head.X - 8 * s, head.Y - 12.5 * s, head.X - 9.4 * s,
                 head.Y - 2 * s);
  cairo_curve_to(cr, head.X - 10 * s, head.Y + 3 * s, head.X - 7 * s, head.Y + 7 * s, head.X - 4.5 * s,
                 head.Y + 7.5 * s);
  cairo_curve_to(cr, head.X - 4 * s, head.Y + 3 * s, head.X - 2 * s, head.Y - 1 * s, head.X + 0.5 * s,
                 head.Y - 3.5 * s);
  cairo_curve_to(cr, head.X + 3 * s, head.Y - 2.5 * s, head.X + 6 * s, head.Y - 4 * s, head.X + 8.4 * s,
                 head.Y - 2.5 * s);
  cairo_close_path(cr);
  VerticalGradient(cr, head.Y - 12 * s, head.Y + 8 * s, Hex(0x9a5a2c), hero::Hair);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.3);
  // Eye, brow, mouth and a blush.
  if (p.EyesClosed) {
    cairo_move_to(cr, head.X + 3.2 * s, head.Y + 0.2 * s);
    cairo_curve_to(cr, head.X + 4 * s, head.Y + 1.2 * s, head.X + 5.4 * s, head.Y + 1.2 * s, head.X + 6 * s,
                   head.Y + 0.2 * s);
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 0.9 * s);
    cairo_stroke(cr);
  } else {
    Circle(cr, head.X + 4.6 * s, head.Y + 0.2 * s, 1.15 * s);
    SetColor(cr, Ink);
    cairo_fill(cr);
  }
  cairo_move_to(cr, head.X + 3 * s, head.Y - 2.4 * s);
  cairo_line_to(cr, head.X + 6.2 * s, head.Y - 2.8 * s);
  SetColor(cr, hero::Hair);
  cairo_set_line_width(cr, 1.1 * s);
  cairo_stroke(cr);
  if (p.MouthOpen) {
    cairo_save(cr);
    cairo_translate(cr, head.X + 5.4 * s, head.Y + 4.6 * s);
    cairo_scale(cr, 1.0, 1.3);
    cairo_arc(cr, 0, 0, 1.3 * s, 0, Tau);
    cairo_restore(cr);
    FillOutline(cr, Hex(0x8a2a22), Ink, 0.7);
  } else {
    cairo_move_to(cr, head.X + 4.2 * s, head.Y + 4.4 * s);
    cairo_curve_to(cr, head.X + 5.2 * s, head.Y + 5.2 * s, head.X + 6.4 * s, head.Y + 4.8 * s, head.X + 7 * s,
                   head.Y + 3.8 * s);
    SetColor(cr, Hex(0x8a3a2a));
    cairo_set_line_width(cr, 0.9 * s);
    cairo_stroke(cr);
  }
  Circle(cr, head.X + 2.6 * s, head.Y + 3.2 * s, 1.6 * s);
  SetColor(cr, Hex(0xf08a7a), 0.45);
  cairo_fill(cr);
  cairo_restore(cr);

  // Hood gathered round the neck, with a brass clasp.
  cairo_save(cr);
  TurnAbout(cr, hip, p.Lean);
  const TPt n = {hip.X, hip.Y - hero::Spine * s};
  cairo_new_path(cr);
  cairo_move_to(cr, n.X - 7 * s, n.Y + 1 * s);
  cairo_curve_to(cr, n.X - 5 * s, n.Y - 3 * s, n.X + 5 * s, n.Y - 3 * s, n.X + 6 * s, n.Y + 1 * s);
  cairo_curve_to(cr, n.X + 4 * s, n.Y + 5 * s, n.X - 4 * s, n.Y + 5 * s, n.X - 7 * s, n.Y + 1 * s);
  cairo_close_path(cr);
  VerticalGradient(cr, n.Y - 3 * s, n.Y + 5 * s, hero::CloakLight, hero::CloakDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.3);
  Circle(cr, n.X + 2.5 * s, n.Y + 2 * s, 1.8 * s);
  FillOutline(cr, BrassLight, Ink, 0.8);
  cairo_restore(cr);

  // The sword in hand and its swing, then the near arm over them.
  const TPt hand = Wrist(shoulderFront, p.FrontUpperArm, p.FrontForearm, s);
  if (p.Sword == TSword::InHand) {
    if (std::abs(p.Smear) > 0.05) SwordSmear(cr, shoulderFront, hand, p.SwordAngle, p.Smear, s);
    SwordInHand(cr, hand, p.SwordAngle, s);
  }
  Arm(cr, shoulderFront, p.FrontUpperArm, p.FrontForearm, s, hero::Tunic);
  cairo_restore(cr);
}

TPose WalkPose(double t, double cx, double ground, double scale, double stride, double crouch) {
  t -= std::floor(t);
  TPose p;
  p.Scale = scale;
  const double duty = 0.6;              // share of the cycle a foot is on the ground
  const double travel = stride * duty;  // how far a planted foot moves back under the hip
  const double ankleY = ground - hero::AnkleHeight * scale;
  const double lift = 7 * scale;
  struct TFoot {
    TPt Ankle;
    double Pitch;
    bool Planted;
  };
  const auto foot = [&](double phase) {
    phase -= std::floor(phase);
    TFoot f{};
    if (phase < duty) {
      const double u = phase / duty;
      f.Ankle = {cx + travel / 2 - travel * u, ankleY};
      // Heel strike with the toe raised, flat, then the heel rising before toe-off.
      f.Pitch = u < 0.15 ? -0.3 * (1 - u / 0.15) : (u > 0.75 ? 0.55 * (u - 0.75) / 0.25 : 0);
      if (u > 0.75) f.Ankle.Y -= 3.5 * scale * (u - 0.75) / 0.25;
      f.Planted = true;
    } else {
      const double u = (phase - duty) / (1 - duty);
      f.Ankle = {cx - travel / 2 + travel * Smooth(u), ankleY - 3.5 * scale * (1 - u) - lift * std::sin(M_PI * u)};
      f.Pitch = 0.55 * (1 - u) - 0.3 * Smooth(u);
      f.Planted = false;
    }
    return f;
  };
  const TFoot front = foot(t), back = foot(t + 0.5);
  // The hip rides as high as the planted feet allow: lowest with the feet apart.
  const double reach = (hero::Thigh + hero::Shin) * scale * 0.985;
  double hipY = ankleY - reach * 0.99;
  for (const TFoot& f : {front, back}) {
    if (!f.Planted) continue;
    const double dx = f.Ankle.X - cx;
    hipY = std::max(hipY, f.Ankle.Y - std::sqrt(std::max(0.0, reach * reach - dx * dx)));
  }
  p.Hip = {cx, hipY + crouch * reach};
  p.Lean = 0.07;
  ReachFrontFoot(p, front.Ankle);
  ReachBackFoot(p, back.Ankle);
  p.FrontFoot = front.Pitch;
  p.BackFoot = back.Pitch;
  // Arms swing against the legs.
  const double swingFront = (front.Ankle.X - cx) / (travel / 2);
  p.FrontUpperArm = -0.42 * swingFront;
  p.FrontForearm = p.FrontUpperArm + 0.35 + 0.2 * std::max(0.0, swingFront);
  p.BackUpperArm = 0.42 * swingFront;
  p.BackForearm = p.BackUpperArm + 0.35 + 0.2 * std::max(0.0, -swingFront);
  p.CloakFlutter = 0.45 + 0.2 * std::sin(2 * Tau * t);
  return p;
}

// ---------------------------------------------------------------- the horse

namespace {

// Leg roots in the body's frame at scale 1 (Centre at 0, 0).
constexpr TPt LegRootAt[4] = {{-22, 3}, {22, 4}, {-25, 2}, {20, 3}};
constexpr bool HindLeg[4] = {true, false, true, false};

double UpperBone(int leg) { return HindLeg[leg] ? horse::HindUpper : horse::ForeUpper; }
double LowerBone(int leg) { return HindLeg[leg] ? horse::HindLower : horse::ForeLower; }

// A body-frame point (scale 1) into the drawing: scaled, pitched round the centre.
TPt BodyPoint(const THorsePose& p, TPt local) {
  return Turned({p.Centre.X + local.X * p.Scale, p.Centre.Y + local.Y * p.Scale}, p.Centre, -p.Pitch);
}

void HorseLeg(cairo_t* cr, const THorsePose& p, int leg, TRgb coat) {
  const double s = p.Scale;
  const bool hind = HindLeg[leg];
  const TPt top = HorseLegRoot(p, leg);
  const TPt joint = Polar(top, UpperBone(leg) * s, p.Upper[leg]);
  const TPt fetlock = Polar(joint, LowerBone(leg) * s, p.Lower[leg]);
  const TPt hoof = Polar(fetlock, 4.5 * s, p.Lower[leg] + (hind ? 0.25 : 0.2));
  // The thigh or forearm tapers from the body down to the joint.
  const double w0 = (hind ? 8.5 : 7) * s, w1 = 3.2 * s;
  const double a = p.Upper[leg];
  const TPt n = {std::cos(a), -std::sin(a)};
  // Its top runs into the body, so only the sides and the joint are outlined.
  const TPt above = Polar(top, -4 * s, a);
  const auto side = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, above.X - n.X * w0, above.Y - n.Y * w0);
    cairo_line_to(cr, joint.X - n.X * w1, joint.Y - n.Y * w1);
    cairo_arc_negative(cr, joint.X, joint.Y, w1, std::atan2(-n.Y, -n.X), std::atan2(n.Y, n.X));
    cairo_line_to(cr, above.X + n.X * w0, above.Y + n.Y * w0);
  };
  side();
  cairo_close_path(cr);
  LinearSource(cr, top.X, top.Y, joint.X, joint.Y, {{0, Mix(coat, horse::CoatDark, 0.35)}, {1, coat}});
  cairo_fill(cr);
  side();
  Outline(cr, Ink, 1.4);
  Limb(cr, {joint, fetlock, hoof}, 5.2 * s, coat);
  Limb(cr, {Polar(hoof, -2.4 * s, p.Lower[leg]), Polar(hoof, 1.8 * s, p.Lower[leg])}, 6.6 * s, horse::Hoof);
}

// The head and neck turn round the withers; the body's points near the neck follow
// part of the way, so the outline bends smoothly.
TPt NeckPoint(const THorsePose& p, TPt at, double weight = -1) {
  const double w = weight >= 0 ? weight : Smooth((at.X - 16) / 18);
  return Turned(at, {28, -10}, -p.Neck * w);
}

}  // namespace

TPt HorseLegRoot(const THorsePose& p, int leg) { return BodyPoint(p, LegRootAt[leg]); }

void ReachHoof(THorsePose& p, int leg, TPt fetlock) {
  const TPt root = HorseLegRoot(p, leg);
  const double upper = UpperBone(leg) * p.Scale, lower = LowerBone(leg) * p.Scale;
  // Fore knees fold forward, hocks backward.
  p.Upper[leg] = ReachAngle(root, fetlock, upper, lower, !HindLeg[leg]);
  p.Lower[leg] = AngleFromDown(Polar(root, upper, p.Upper[leg]), fetlock);
}

THorsePose HorseStanding(double cx, double ground, double scale) {
  THorsePose p;
  p.Scale = scale;
  p.Centre = {cx, ground - (horse::BodyHeight + 2.5) * scale};
  for (int leg = 0; leg < 4; ++leg) {
    const TPt root = HorseLegRoot(p, leg);
    const double spread = (leg == NearHind || leg == FarFore) ? 2 : -1.5;
    ReachHoof(p, leg, {root.X + spread * scale, ground - horse::FetlockHeight * scale});
  }
  return p;
}

THorsePose HorseWalk(double t, double cx, double ground, double scale, double stride) {
  t -= std::floor(t);
  THorsePose p;
  p.Scale = scale;
  p.Centre = {cx, ground - horse::BodyHeight * scale + 1.0 * scale * std::cos(2 * Tau * t)};
  p.Neck = 0.05 * std::sin(2 * Tau * t + 0.8);
  p.Tail = 0.4 * std::sin(Tau * t);
  const double duty = 0.55;
  const double travel = stride * duty;
  // Lateral four-beat walk: near hind, near fore, far hind, far fore a quarter apart.
  const double offset[4] = {0, 0.25, 0.5, 0.75};
  const double fetlockY = ground - horse::FetlockHeight * scale;
  for (int leg = 0; leg < 4; ++leg) {
    const double phase = t - offset[leg] - std::floor(t - offset[leg]);
    const double rootX = cx + LegRootAt[leg].X * scale;
    TPt target;
    if (phase < duty) {
      const double u = phase / duty;
      target = {rootX + travel / 2 - travel * u, fetlockY};
    } else {
      const double u = (phase - duty) / (1 - duty);
      target = {rootX - travel / 2 + travel * Smooth(u),
                fetlockY - (HindLeg[leg] ? 8 : 11) * scale * std::sin(M_PI * u)};
    }
    ReachHoof(p, leg, target);
  }
  return p;
}

TPt SaddleSeat(const THorsePose& p) { return BodyPoint(p, {2, -14}); }

TPt Horse(cairo_t* cr, const THorsePose& p) {
  const double s = p.Scale;
  const TRgb far = Mix(horse::Coat, Hex(0x000000), 0.3);
  HorseLeg(cr, p, FarHind, far);
  HorseLeg(cr, p, FarFore, far);

  cairo_save(cr);
  TurnAbout(cr, p.Centre, -p.Pitch);
  cairo_translate(cr, p.Centre.X, p.Centre.Y);
  cairo_scale(cr, s, s);
  // From here on the body's frame at scale 1: outline widths are divided by it.
  const double ink = 1 / s;

  // Tail.
  const TPt root = {-36, -12};
  const double swing = p.Tail * 5;
  cairo_new_path(cr);
  cairo_move_to(cr, root.X + 2, root.Y - 2);
  cairo_curve_to(cr, root.X - 12, root.Y, root.X - 14 + swing * 0.5, root.Y + 22, root.X - 9 + swing, root.Y + 40);
  cairo_curve_to(cr, root.X - 3 + swing, root.Y + 28, root.X - 2, root.Y + 10, root.X + 4, root.Y + 4);
  cairo_close_path(cr);
  VerticalGradient(cr, root.Y, root.Y + 40, Hex(0x6a3418), horse::Mane);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.5 * ink);

  // Body, neck and head as one outline, nose to the right.
  const TPt pts[] = {
      {-34, -14}, {-28, -20}, {-12, -16},  // croup
      {0, -14},                            // back
      {12, -15},  {20, -20},  {26, -24},   // withers
      {32, -34},  {38, -42},  {44, -45},   // crest of the neck to the poll
      {50, -46},  {60, -34},  {63, -24},   // forehead down the face to the muzzle
      {64, -20},  {60, -17},  {55, -18},   // muzzle and chin
      {50, -20},  {46, -24},  {41, -22},   // jaw
      {36, -16},  {35, -2},   {32, 8},     // throat to the chest
      {26, 16},   {0, 18},    {-20, 16},   // belly
      {-32, 14},  {-38, 2},   {-34, -14},  // hindquarters
  };
  const auto q = [&](TPt a) { return NeckPoint(p, a); };
  cairo_new_path(cr);
  cairo_move_to(cr, q(pts[0]).X, q(pts[0]).Y);
  for (std::size_t i = 1; i + 2 < std::size(pts); i += 3) {
    const TPt a = q(pts[i]), b = q(pts[i + 1]), c = q(pts[i + 2]);
    cairo_curve_to(cr, a.X, a.Y, b.X, b.Y, c.X, c.Y);
  }
  cairo_close_path(cr);
  SoftShadow(cr, 0, 1.5, 1.5, 0.25);
  LinearSource(cr, -10, -40, 14, 18, {{0, horse::CoatLight}, {0.5, horse::Coat}, {1, horse::CoatDark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.7 * ink);
  // Head details ride with the neck.
  const auto h = [&](double x, double y) { return NeckPoint(p, {x, y}, 1); };
  const TPt cheek = h(47, -28);
  Circle(cr, cheek.X, cheek.Y, 5);
  SetColor(cr, horse::CoatDark, 0.35);
  cairo_fill(cr);
  const TPt nostril = h(60.5, -21.5), eye = h(50, -37);
  Circle(cr, nostril.X, nostril.Y, 1.0);
  SetColor(cr, Ink);
  cairo_fill(cr);
  if (p.EyesClosed) {
    cairo_move_to(cr, eye.X - 1.8, eye.Y);
    cairo_line_to(cr, eye.X + 1.8, eye.Y + 0.4);
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 1.0 * ink);
    cairo_stroke(cr);
  } else {
    Circle(cr, eye.X, eye.Y, 1.6);
    SetColor(cr, Ink);
    cairo_fill(cr);
    Circle(cr, eye.X + 0.5, eye.Y - 0.5, 0.5);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
  }
  const TPt ear0 = h(41, -44), ear1 = h(44, -54), ear2 = h(47, -45);
  cairo_new_path(cr);
  cairo_move_to(cr, ear0.X, ear0.Y);
  cairo_line_to(cr, ear1.X, ear1.Y);
  cairo_line_to(cr, ear2.X, ear2.Y);
  cairo_close_path(cr);
  FillOutline(cr, horse::Coat, Ink, 1.3 * ink);
  const TPt blaze0 = h(52, -43), blaze1 = h(58, -34), blaze2 = h(62, -23);
  cairo_move_to(cr, blaze0.X, blaze0.Y);
  cairo_curve_to(cr, blaze1.X, blaze1.Y, blaze1.X + 1, blaze1.Y + 4, blaze2.X, blaze2.Y);
  SetColor(cr, Hex(0xfff2e0), 0.92);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  // Mane along the crest of the neck.
  const TPt m0 = q({22, -20}), m0b = q({24, -30}), m1b = q({36, -44}), m2 = h(43, -46);
  const TPt m1c = q({30, -36}), m0c = q({20, -24});
  cairo_new_path(cr);
  cairo_move_to(cr, m0.X, m0.Y);
  cairo_curve_to(cr, m0b.X, m0b.Y, m1b.X, m1b.Y, m2.X, m2.Y);
  cairo_curve_to(cr, m1c.X - 4, m1c.Y + p.Tail, m0c.X - 4, m0c.Y, m0.X - 6, m0.Y + 2);
  cairo_close_path(cr);
  FillOutline(cr, horse::Mane, Ink, 1.3 * ink);
  // Bridle and reins.
  const TPt b0 = h(45, -44), b1 = h(57, -22), r1 = {14, -26};
  cairo_move_to(cr, b0.X, b0.Y);
  cairo_line_to(cr, b1.X, b1.Y);
  cairo_move_to(cr, b1.X, b1.Y);
  cairo_curve_to(cr, b1.X - 14, b1.Y + 4, r1.X + 12, r1.Y + 6, r1.X, r1.Y);
  SetColor(cr, Hex(0x3a2010));
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);

  // Saddle blanket and saddle.
  const TPt saddle = {2, -14};
  RoundedRect(cr, saddle.X - 14, saddle.Y - 1, 26, 17, 3);
  VerticalGradient(cr, saddle.Y, saddle.Y + 16, CrimsonLight, CrimsonDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.3 * ink);
  cairo_move_to(cr, saddle.X - 13, saddle.Y + 13);
  cairo_line_to(cr, saddle.X + 11, saddle.Y + 13);
  SetColor(cr, GoldLight, 0.9);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, saddle.X - 11, saddle.Y - 4);
  cairo_curve_to(cr, saddle.X - 6, saddle.Y + 1, saddle.X + 4, saddle.Y + 1, saddle.X + 9, saddle.Y - 3);
  cairo_line_to(cr, saddle.X + 9, saddle.Y + 3);
  cairo_line_to(cr, saddle.X - 11, saddle.Y + 3);
  cairo_close_path(cr);
  FillOutline(cr, Hex(0x7a4420), Ink, 1.3 * ink);
  cairo_restore(cr);

  // Near legs.
  HorseLeg(cr, p, NearHind, horse::Coat);
  HorseLeg(cr, p, NearFore, horse::Coat);
  return SaddleSeat(p);
}

TPose RiderPose(const THorsePose& horse, double riderScale) {
  const double s = riderScale;
  const TPt seat = SaddleSeat(horse);
  TPose p;
  p.Scale = s;
  p.Hip = {seat.X - 1 * s, seat.Y - 4 * s};
  p.Lean = 0.05 - horse.Pitch * 0.6;
  p.FrontThigh = 0.85 + horse.Pitch * 0.3;
  p.FrontShin = -0.12;
  p.BackThigh = 0.8 + horse.Pitch * 0.3;
  p.BackShin = -0.15;
  p.FrontFoot = 0.25;
  p.BackFoot = 0.25;
  // Hands on the reins above the withers.
  ReachFrontHand(p, BodyPoint(horse, {16, -24}));
  ReachBackHand(p, BodyPoint(horse, {14, -25}));
  p.CloakFlutter = 0.7;
  p.HideBackLeg = true;
  return p;
}

void Mounted(cairo_t* cr, const THorsePose& horse, const TPose& rider) {
  Horse(cr, horse);
  Velmor(cr, rider);
}

void Rider(cairo_t* cr, double t, double cx, double ground, double s) {
  // The scene pictures were laid out for a shorter-legged horse at scale s: a
  // slightly smaller horse keeps their overall height.
  const double horseScale = s * 0.92;
  const THorsePose h = HorseWalk(t, cx, ground, horseScale, 60 * horseScale);
  TPose r = RiderPose(h, s);
  r.CloakFlutter = 0.7 + 0.2 * std::sin(Tau * t);
  Mounted(cr, h, r);
}

// ---------------------------------------------------------------- the catapult

// A squared timber from a to b, w wide, with grain.
void Beam(cairo_t* cr, TPt a, TPt b, double w, TRgb light, TRgb dark) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, len = std::hypot(dx, dy);
  const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, a.X + nx, a.Y + ny);
  cairo_line_to(cr, b.X + nx, b.Y + ny);
  cairo_line_to(cr, b.X - nx, b.Y - ny);
  cairo_line_to(cr, a.X - nx, a.Y - ny);
  cairo_close_path(cr);
  LinearSource(cr, a.X - nx, a.Y - ny, a.X + nx, a.Y + ny, {{0, light}, {1, dark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  cairo_move_to(cr, a.X + dx * 0.15 + nx * 0.2, a.Y + dy * 0.15 + ny * 0.2);
  cairo_line_to(cr, a.X + dx * 0.7 + nx * 0.2, a.Y + dy * 0.7 + ny * 0.2);
  SetColor(cr, dark, 0.5);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// The catapult's body centred on (cx, cy) (its wheels' axles lie 44 to either side
// and 60 below), throwing to the right; swing 0 is cocked, 1 thrown.
void CatapultBody(cairo_t* cr, double cx, double cy, double swing, double s) {
  const auto at = [&](double x, double y) { return TPt{cx + x * s, cy + y * s}; };
  // Base frame along the axles.
  Beam(cr, at(-64, 56), at(64, 56), 11 * s);
  // The stop bar the arm strikes, on a frame leaning forward.
  Beam(cr, at(-14, 52), at(26, -26), 8 * s);
  Beam(cr, at(50, 52), at(26, -26), 8 * s);
  Beam(cr, at(16, -22), at(36, -22), 7 * s, Crimson, CrimsonDark);
  // Pivot block and the winch.
  Beam(cr, at(-26, 38), at(10, 38), 12 * s);
  Circle(cr, cx - 40 * s, cy + 26 * s, 7 * s);
  FillOutline(cr, wood::Mid, Ink, 1.4);
  for (int k = 0; k < 4; ++k) {
    const double ang = k * M_PI / 4;
    cairo_move_to(cr, cx - 40 * s + std::cos(ang) * 11 * s, cy + 26 * s + std::sin(ang) * 11 * s);
    cairo_line_to(cr, cx - 40 * s - std::cos(ang) * 11 * s, cy + 26 * s - std::sin(ang) * 11 * s);
  }
  Outline(cr, Ink, 2.2 * s);
  // The arm: from the pivot, lying back to the left when cocked, upright against the
  // stop bar when thrown.
  const TPt pivot = at(-6, 36);
  const double angle = (-156 + swing * 94) * M_PI / 180;  // screen angle, 0 right, negative up
  const double length = 64 * s;
  const TPt tip = {pivot.X + std::cos(angle) * length, pivot.Y + std::sin(angle) * length};
  const TPt tail = {pivot.X - std::cos(angle) * 10 * s, pivot.Y - std::sin(angle) * 10 * s};
  Beam(cr, tail, tip, 8 * s);
  // Rope from the winch to the arm while it is cocked.
  if (swing < 0.5) {
    const TPt mid = {pivot.X + std::cos(angle) * 30 * s, pivot.Y + std::sin(angle) * 30 * s};
    cairo_move_to(cr, cx - 40 * s, cy + 26 * s);
    cairo_line_to(cr, mid.X, mid.Y);
    SetColor(cr, Hex(0xe6d2a0), 1.0 - swing * 2);
    cairo_set_line_width(cr, 1.5 * s);
    cairo_stroke(cr);
  }
  // The cup at the tip, opening away from the arm's far side.
  cairo_save(cr);
  cairo_translate(cr, tip.X, tip.Y);
  cairo_rotate(cr, angle + M_PI / 2);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 11 * s, 0, M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
  LinearSource(cr, tip.X - 10 * s, tip.Y - 10 * s, tip.X + 10 * s, tip.Y + 10 * s, {{0, wood::Light}, {1, wood::Dark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  Rivet(cr, pivot.X, pivot.Y, 3.2 * s);
  Rivet(cr, cx - 58 * s, cy + 56 * s, 2.2 * s);
  Rivet(cr, cx + 58 * s, cy + 56 * s, 2.2 * s);
}

void CatapultWheel(cairo_t* cr, double cx, double cy, double r) {
  Circle(cr, cx, cy, r);
  Circle(cr, cx, cy, r * 0.72);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  LinearSource(cr, cx - r, cy - r, cx + r, cy + r, {{0, wood::Light}, {1, wood::Dark}});
  cairo_fill_preserve(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Outline(cr, Ink, 1.6);
  for (int k = 0; k < 4; ++k) {
    const double ang = k * M_PI / 4;
    Beam(cr, {cx + std::cos(ang) * r * 0.74, cy + std::sin(ang) * r * 0.74},
         {cx - std::cos(ang) * r * 0.74, cy - std::sin(ang) * r * 0.74}, r * 0.16);
  }
  // Iron tyre studs and the hub.
  for (int k = 0; k < 8; ++k) {
    const double ang = k * M_PI / 4 + M_PI / 8;
    Circle(cr, cx + std::cos(ang) * r * 0.86, cy + std::sin(ang) * r * 0.86, r * 0.05);
    SetColor(cr, Ink);
    cairo_fill(cr);
  }
  Circle(cr, cx, cy, r * 0.2);
  FillOutline(cr, wood::Mid, Ink, 1.3);
  Rivet(cr, cx, cy, r * 0.09);
}

// The whole catapult as the tutorials show it.
void Catapult(cairo_t* cr, double cx, double cy, double swing, double s) {
  CatapultBody(cr, cx, cy, swing, s);
  CatapultWheel(cr, cx - 44 * s, cy + 60 * s, 23 * s);
  CatapultWheel(cr, cx + 44 * s, cy + 60 * s, 23 * s);
}

}  // namespace figure
