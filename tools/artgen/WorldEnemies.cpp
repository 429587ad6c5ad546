// The continents' patrolling enemies, one walk cycle each: boar (Europe), wolf (North
// America), snake (South America), penguin (Antarctica), scorpion (Africa), tiger (Asia)
// and crocodile (Australia). They face right with their feet on the cell's bottom edge;
// the game mirrors them when they walk left. Scowling brows and bared teeth tell the
// player these are the ones to strike.
#include "WorldArt.h"

#include <cmath>

using namespace palette;

namespace world {

using namespace art;

namespace {

// Outline width of the large shapes, the bodies and heads; small parts such as ears, paws and
// teeth pass thinner widths of their own.
constexpr double Line = 2.0;

// The measures and colours that turn the one Quadruped routine into different animals. Enemy fills
// it by position in braces, so the order of the fields matters; Stripes comes last and stays false
// where the list ends at Head.
struct TBeast {
  TRgb Light, Dark, Belly;
  // Pixels, not fractions of the cell. BodyLength and BodyHeight are the full axes of the body
  // ellipse, and Leg also sets the length of the stride.
  double BodyLength, BodyHeight, Leg, LegWidth;
  // Besides the head this picks the tail's shape and thickness, the boar's bristles, the
  // crocodile's back ridges and where the body sits in the cell.
  enum { Boar, Wolf, Tiger, Crocodile } Head;
  bool Stripes = false;
};

// The pupil sits right of the centre and the brow slopes down to the right, so the eye suits a
// head that faces right. Callers draw it after the head it lies on.
void Eye(cairo_t* cr, double x, double y, double r) {
  Circle(cr, x, y, r);
  FillOutline(cr, Hex(0xfffbe8), Ink, 1.1);
  Circle(cr, x + r * 0.3, y + r * 0.1, r * 0.55);
  SetColor(cr, Ink);
  cairo_fill(cr);
  // The angry brow.
  cairo_move_to(cr, x - r * 1.4, y - r * 1.6);
  cairo_line_to(cr, x + r * 1.3, y - r * 0.6);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
}

// hip and ground are y positions, and swing is how far the foot stands right (positive) or left of
// the hip.
void Leg(cairo_t* cr, double x, double hip, double ground, double swing, double width, TRgb c) {
  const double footX = x + swing;
  cairo_move_to(cr, x, hip);
  // The second control point lies straight above the end point, so the leg meets the foot
  // vertically however far it swings.
  cairo_curve_to(cr, x + swing * 0.3, hip + (ground - hip) * 0.5, footX, ground - 6, footX, ground - 2);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, width + 4);
  // The path is stroked twice: ink 4 px wider first, then the colour, which leaves a 2 px rim on
  // both sides. Preserving the path is what lets the second stroke follow the same line.
  cairo_stroke_preserve(cr);
  SetColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  // The paw is a unit circle built under a scale, for width 6 an ellipse 8.4 px by 5.6 px. The
  // scale is undone before outlining, since it would otherwise stretch the line's width too.
  cairo_save(cr);
  cairo_translate(cr, footX + 2, ground - 2.5);
  cairo_scale(cr, width * 0.7, 2.8);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  FillOutline(cr, Darker(c, 0.45), Ink, 1.2);
}

// Paints from back to front: far legs, tail, body, near legs, head. Later parts cover the joints
// of earlier ones, so the order matters. phase is in radians, a full turn being one walk cycle.
void Quadruped(cairo_t* cr, const TBeast& b, double w, double h, double phase) {
  const double ground = h - 1, cx = w * (b.Head == TBeast::Crocodile ? 0.44 : 0.46);
  // The absolute value makes the body rise twice in a cycle, once for each step, by up to 1.8 px.
  const double bob = std::abs(std::sin(phase)) * 1.8;
  // The body's centre is set so that the ellipse hangs a tenth of its height below the top of the
  // leg length. The boar, with Leg 16 and BodyHeight 34, has its centre 29.6 px above the ground
  // and its belly 12.6 px above it, before the bob.
  const double bodyY = ground - b.Leg - b.BodyHeight * 0.4 - bob;
  const double hipL = cx - b.BodyLength * 0.32, hipR = cx + b.BodyLength * 0.3;
  const double stride = b.Leg * 0.45;
  // Far legs first, darker.
  Leg(cr, hipL + 4, bodyY + 4, ground, std::sin(phase + M_PI) * stride, b.LegWidth, Darker(b.Dark, 0.15));
  // The far front leg swings with the near hind one, and the far hind leg with the near front one,
  // half a cycle apart: a trot in diagonal pairs.
  Leg(cr, hipR + 4, bodyY + 4, ground, std::sin(phase) * stride, b.LegWidth, Darker(b.Dark, 0.15));
  // Tail.
  const double tailX = cx - b.BodyLength * 0.5;
  // Starts 4 px inside the body's end, so the body painted later hides the root.
  cairo_move_to(cr, tailX + 4, bodyY - 2);
  if (b.Head == TBeast::Crocodile) {
    cairo_curve_to(cr, tailX - 8, bodyY, tailX - 16, ground - 8, tailX - 24, ground - 6 + std::sin(phase) * 2);
  } else {
    // Two wags per cycle; a whole number of them keeps the loop free of a jump.
    const double wag = std::sin(phase * 2) * 4;
    cairo_curve_to(cr, tailX - 8, bodyY - 6, tailX - 14, bodyY - 14 + wag, tailX - 12, bodyY - 22 + wag);
  }
  SetColor(cr, Ink);
  cairo_set_line_width(cr, b.Head == TBeast::Crocodile ? 14 : b.Head == TBeast::Boar ? 5 : 9);
  cairo_stroke_preserve(cr);
  SetColor(cr, b.Dark);
  cairo_set_line_width(cr, b.Head == TBeast::Crocodile ? 10 : b.Head == TBeast::Boar ? 2.2 : 5.5);
  cairo_stroke(cr);
  // Body.
  cairo_save(cr);
  cairo_translate(cr, cx, bodyY);
  cairo_scale(cr, b.BodyLength / 2, b.BodyHeight / 2);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  LinearSource(cr, cx, bodyY - b.BodyHeight / 2, cx, bodyY + b.BodyHeight / 2, {{0, b.Light}, {0.6, b.Dark}, {1, Darker(b.Dark, 0.2)}});
  // Clipping below consumes the path, so the ellipse is copied here for the final outline. The
  // copy holds user space coordinates and has to be restored under the same transform, as it is
  // after the matching cairo_restore.
  const TSavedPath shape(cr);
  cairo_fill_preserve(cr);
  // From here to the matching restore, belly, stripes and ridges are confined to the body ellipse
  // and may be drawn past its edge.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  // The belly patch reaches from 0.14 to 0.70 of the body height below the centre, while the body
  // ends at 0.5; the clip cuts it to the underside.
  cairo_translate(cr, cx + 4, bodyY + b.BodyHeight * 0.42);
  cairo_scale(cr, b.BodyLength * 0.36, b.BodyHeight * 0.28);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  SetColor(cr, b.Belly);
  cairo_fill(cr);
  if (b.Stripes) {
    for (int i = 0; i < 5; ++i) {
      // For the tiger's length of 56 the stripes stand 8.4 px apart, from about 18 px behind the
      // centre to 16 px in front of it.
      const double x = cx - b.BodyLength * 0.32 + i * b.BodyLength * 0.15;
      cairo_move_to(cr, x, bodyY - b.BodyHeight / 2);
      cairo_curve_to(cr, x + 4, bodyY - b.BodyHeight * 0.2, x - 2, bodyY, x + 2, bodyY + b.BodyHeight * 0.1);
    }
    SetColor(cr, Ink, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  if (b.Head == TBeast::Crocodile) {
    for (double x = cx - b.BodyLength * 0.4; x < cx + b.BodyLength * 0.4; x += 9) {
      cairo_move_to(cr, x - 3, bodyY - b.BodyHeight * 0.36);
      cairo_line_to(cr, x, bodyY - b.BodyHeight * 0.56);
      cairo_line_to(cr, x + 3, bodyY - b.BodyHeight * 0.36);
    }
    SetColor(cr, Darker(b.Dark, 0.3));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  // The clip must go before the outline is drawn, or the outer half of the line would be cut off.
  // Outlining last also keeps the details from covering its inner half.
  cairo_restore(cr);
  shape.Restore();
  Outline(cr, Ink, Line);
  if (b.Head == TBeast::Boar) {
    // Bristly back.
    for (int i = 0; i < 7; ++i) {
      const double x = cx - b.BodyLength * 0.3 + i * b.BodyLength * 0.1;
      // Height of the ellipse at x, so the bristles follow the curve of the back. For the boar it
      // is 17 px above the centre in the middle and 13.6 px at the outermost bristles. The max
      // keeps the square root's argument from going negative.
      const double top = bodyY - b.BodyHeight * 0.5 * std::sqrt(std::max(0.0, 1 - std::pow((x - cx) / (b.BodyLength / 2), 2)));
      cairo_move_to(cr, x, top + 2);
      cairo_line_to(cr, x + 3, top - 5);
    }
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  // Near legs.
  Leg(cr, hipL, bodyY + 6, ground, std::sin(phase) * stride, b.LegWidth, b.Dark);
  Leg(cr, hipR, bodyY + 6, ground, std::sin(phase + M_PI) * stride, b.LegWidth, b.Dark);
  // Head.
  const double hx = cx + b.BodyLength * 0.5, hy = bodyY - b.BodyHeight * 0.2 + std::sin(phase * 2) * 1.2;
  // Head shapes are fixed pixel offsets from (hx, hy), the front end of the body, and do not grow
  // with BodyLength. There is no default case: a new Head value needs its own case or the beast
  // gets no head.
  switch (b.Head) {
    case TBeast::Boar: {
      cairo_new_path(cr);
      cairo_move_to(cr, hx - 14, hy - 14);
      cairo_curve_to(cr, hx, hy - 18, hx + 14, hy - 8, hx + 22, hy - 2);
      cairo_line_to(cr, hx + 24, hy + 10);
      cairo_curve_to(cr, hx + 10, hy + 16, hx - 6, hy + 16, hx - 14, hy + 10);
      cairo_close_path(cr);
      // Both x values are equal, so the gradient runs straight down and x plays no part.
      LinearSource(cr, 0, hy - 16, 0, hy + 16, {{0, b.Light}, {1, b.Dark}});
      cairo_fill_preserve(cr);
      Outline(cr, Ink, Line);
      RoundedRect(cr, hx + 19, hy - 3, 9, 13, 4);
      FillOutline(cr, Hex(0xe49a8a), Ink, 1.4);
      Circle(cr, hx + 24, hy + 2, 1.3);
      Circle(cr, hx + 24, hy + 6, 1.3);
      SetColor(cr, Ink);
      cairo_fill(cr);
      cairo_move_to(cr, hx + 14, hy + 10);
      cairo_curve_to(cr, hx + 18, hy + 6, hx + 20, hy + 2, hx + 18, hy - 4);
      SetColor(cr, Ink);
      cairo_set_line_width(cr, 4.5);
      cairo_stroke_preserve(cr);
      SetColor(cr, Hex(0xfff6e0));
      cairo_set_line_width(cr, 2.4);
      cairo_stroke(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, hx - 8, hy - 12);
      cairo_line_to(cr, hx - 12, hy - 24);
      cairo_line_to(cr, hx, hy - 14);
      cairo_close_path(cr);
      FillOutline(cr, b.Dark, Ink, 1.4);
      Eye(cr, hx + 4, hy - 4, 3.4);
      break;
    }
    case TBeast::Wolf:
    case TBeast::Tiger: {
      // Wolf and tiger share the skull, muzzle and teeth; the tiger differs in its round ears and
      // the cheek stripes.
      const bool tiger = b.Head == TBeast::Tiger;
      // Ears.
      for (double dx : {-8.0, 4.0}) {
        cairo_new_path(cr);
        if (tiger) {
          Circle(cr, hx + dx, hy - 14, 5.5);
        } else {
          cairo_move_to(cr, hx + dx - 5, hy - 10);
          cairo_line_to(cr, hx + dx + 1, hy - 26);
          cairo_line_to(cr, hx + dx + 7, hy - 10);
          cairo_close_path(cr);
        }
        FillOutline(cr, b.Dark, Ink, 1.6);
      }
      // Painted after the ears so that the skull covers their bases.
      Circle(cr, hx, hy - 2, 14);
      LinearSource(cr, 0, hy - 16, 0, hy + 12, {{0, b.Light}, {1, b.Dark}});
      cairo_fill_preserve(cr);
      Outline(cr, Ink, Line);
      // Muzzle with bared teeth.
      cairo_new_path(cr);
      cairo_move_to(cr, hx + 6, hy - 4);
      cairo_curve_to(cr, hx + 16, hy - 6, hx + 24, hy - 2, hx + 26, hy + 3);
      cairo_curve_to(cr, hx + 22, hy + 10, hx + 12, hy + 10, hx + 4, hy + 8);
      cairo_close_path(cr);
      FillOutline(cr, b.Belly, Ink, 1.6);
      Circle(cr, hx + 25, hy + 1, 2.6);
      SetColor(cr, Ink);
      cairo_fill(cr);
      cairo_move_to(cr, hx + 10, hy + 5);
      cairo_line_to(cr, hx + 22, hy + 5);
      Outline(cr, Ink, 1.4);
      for (double x : {hx + 13, hx + 18}) {
        cairo_move_to(cr, x - 1.6, hy + 5);
        cairo_line_to(cr, x, hy + 9);
        cairo_line_to(cr, x + 1.6, hy + 5);
        cairo_close_path(cr);
        FillOutline(cr, Hex(0xffffff), Ink, 0.8);
      }
      if (tiger) {
        cairo_move_to(cr, hx - 10, hy - 8);
        cairo_line_to(cr, hx - 4, hy - 6);
        cairo_move_to(cr, hx - 11, hy);
        cairo_line_to(cr, hx - 5, hy);
        SetColor(cr, Ink);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
      }
      Eye(cr, hx + 4, hy - 5, 3.2);
      break;
    }
    case TBeast::Crocodile: {
      // The jaw drops in the first half of the cycle and rests in the second: the value goes from
      // 3 to 7 and back, then stays 3.
      const double jaw = 3 + std::max(0.0, std::sin(phase)) * 4;
      cairo_new_path(cr);
      cairo_move_to(cr, hx - 10, hy - 8);
      cairo_curve_to(cr, hx + 6, hy - 12, hx + 24, hy - 8, hx + 32, hy - 2);
      cairo_line_to(cr, hx + 32, hy + 2);
      cairo_line_to(cr, hx - 8, hy + 4);
      cairo_close_path(cr);
      LinearSource(cr, 0, hy - 12, 0, hy + 4, {{0, b.Light}, {1, b.Dark}});
      cairo_fill_preserve(cr);
      Outline(cr, Ink, Line);
      cairo_new_path(cr);
      cairo_move_to(cr, hx - 8, hy + 6);
      // Just the front of the lower jaw moves with jaw; the hinge end stays put, so the mouth
      // opens like a wedge.
      cairo_line_to(cr, hx + 30, hy + 4 + jaw);
      cairo_curve_to(cr, hx + 28, hy + 10 + jaw, hx + 10, hy + 14, hx - 8, hy + 12);
      cairo_close_path(cr);
      FillOutline(cr, b.Belly, Ink, 1.6);
      // Five teeth, at 2, 8, 14, 20 and 26 px from hx, gathered in one path and then filled and
      // outlined together.
      for (double x = hx + 2; x < hx + 29; x += 6) {
        cairo_move_to(cr, x - 1.5, hy + 2);
        cairo_line_to(cr, x, hy + 6);
        cairo_line_to(cr, x + 1.5, hy + 2);
        cairo_close_path(cr);
      }
      SetColor(cr, Hex(0xffffff));
      cairo_fill_preserve(cr);
      Outline(cr, Ink, 0.8);
      Circle(cr, hx + 2, hy - 11, 5);
      FillOutline(cr, b.Light, Ink, 1.4);
      Eye(cr, hx + 3, hy - 11, 3);
      break;
    }
  }
}

void Snake(cairo_t* cr, const TTheme& t, double w, double h, double phase) {
  const double ground = h - 6;
  const TRgb light = Hex(0x9ad04a), dark = Hex(0x3a7a22);
  // The body as a thick wave along the ground; its tail on the left.
  cairo_new_path(cr);
  for (double x = 8; x <= w * 0.72; x += 2) {
    // Runs from 0 at the tail to about 1 at the neck. It scales both the 6 px rise and the 5 px
    // wave, so the tail tip lies still on the ground while the front sways.
    const double f = (x - 8) / (w * 0.72 - 8);
    // Subtracting phase makes the crests travel right, towards the head. With no current point
    // yet, the first cairo_line_to acts as a move.
    cairo_line_to(cr, x, ground - 6 * f - std::sin(x * 0.11 - phase) * 5 * f);
  }
  // The neck carries on from the last wave point in the same path, so body and neck are stroked
  // without a seam.
  cairo_curve_to(cr, w * 0.78, ground - 14, w * 0.76, ground - 34, w * 0.8, ground - 44);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 17);
  cairo_stroke_preserve(cr);
  LinearSource(cr, 0, ground - 50, 0, ground + 6, {{0, light}, {1, dark}});
  cairo_set_line_width(cr, 13);
  cairo_stroke_preserve(cr);
  // Bands in the continent's accent.
  const double dash[] = {4, 12};
  cairo_set_dash(cr, dash, 2, -phase * 6);
  SetColor(cr, t.Accent, 0.9);
  cairo_set_line_width(cr, 13);
  cairo_stroke(cr);
  // The dash pattern stays in the context until changed; without this reset the tongue would be
  // stroked with it.
  cairo_set_dash(cr, nullptr, 0, 0);
  // Head, raised and ready to strike.
  const double hx = w * 0.84, hy = ground - 50 + std::sin(phase) * 2;
  cairo_new_path(cr);
  cairo_move_to(cr, hx - 12, hy + 2);
  cairo_curve_to(cr, hx - 12, hy - 12, hx + 10, hy - 14, hx + 16, hy - 2);
  cairo_curve_to(cr, hx + 14, hy + 8, hx - 4, hy + 12, hx - 12, hy + 2);
  cairo_close_path(cr);
  LinearSource(cr, 0, hy - 12, 0, hy + 10, {{0, light}, {1, dark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  Eye(cr, hx + 2, hy - 4, 3.2);
  // The tongue shoots out to 8 px twice a cycle and is 4 px otherwise, also when the sine is
  // exactly zero, as in frame 0.
  const double flick = std::sin(phase * 2) > 0 ? 8 : 4;
  cairo_move_to(cr, hx + 15, hy + 2);
  cairo_line_to(cr, hx + 15 + flick, hy + 3);
  cairo_line_to(cr, hx + 18 + flick, hy);
  cairo_move_to(cr, hx + 15 + flick, hy + 3);
  cairo_line_to(cr, hx + 18 + flick, hy + 6);
  SetColor(cr, Hex(0xd8283a));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

void Penguin(cairo_t* cr, const TTheme& t, double w, double h, double phase) {
  const double ground = h - 1, cx = w / 2, tilt = std::sin(phase) * 0.12, lift = std::abs(std::sin(phase)) * 2;
  // Feet, alternating.
  for (int side = 0; side < 2; ++side) {
    // Each foot takes the half of the sine the other leaves out, so at most one is off the ground.
    const double up = side == 0 ? std::max(0.0, std::sin(phase)) * 4 : std::max(0.0, -std::sin(phase)) * 4;
    cairo_save(cr);
    cairo_translate(cr, cx - 6 + side * 12, ground - 3 - up);
    cairo_scale(cr, 8, 3.5);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    FillOutline(cr, Hex(0xf0a030), Ink, 1.4);
  }
  cairo_save(cr);
  // Moves the origin to the middle of the body's bottom edge, so the waddle pivots there and the
  // coordinates up to the last restore are relative to it, negative y being up. The feet were
  // drawn before this and do not tilt. The body leans right while the left foot is lifted.
  cairo_translate(cr, cx, ground - 6 - lift);
  cairo_rotate(cr, tilt);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -62);
  cairo_curve_to(cr, 18, -62, 22, -36, 22, -20);
  cairo_curve_to(cr, 22, -4, 12, 0, 0, 0);
  cairo_curve_to(cr, -12, 0, -22, -4, -22, -20);
  cairo_curve_to(cr, -22, -36, -18, -62, 0, -62);
  cairo_close_path(cr);
  LinearSource(cr, -22, -62, 22, 0, {{0, Hex(0x4a5468)}, {1, Hex(0x141824)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  cairo_new_path(cr);
  cairo_move_to(cr, 6, -44);
  cairo_curve_to(cr, 18, -40, 17, -18, 14, -10);
  cairo_curve_to(cr, 10, -3, -8, -3, -10, -12);
  cairo_curve_to(cr, -12, -24, -6, -40, 6, -44);
  cairo_close_path(cr);
  VerticalGradient(cr, -44, -4, Hex(0xffffff), Hex(0xd4e0ec));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.4);
  // Flippers, flapping with the step.
  const double flap = std::sin(phase) * 0.3;
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, side * 19, -36);
    // side times side is 1, so this equals side * 0.35 + flap: both flippers turn in the same
    // direction. At the peak of 0.3 the right one stands at 0.65 and the left one at -0.05
    // radians.
    cairo_rotate(cr, side * (0.35 + flap * side));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, side * 8, 8, side * 8, 22, side * 4, 26);
    cairo_curve_to(cr, side * 0, 18, -side * 2, 8, 0, 0);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0x2a3040), Ink, 1.5);
    cairo_restore(cr);
  }
  // A red woollen cap: the continent's accent.
  cairo_new_path(cr);
  cairo_move_to(cr, -13, -56);
  cairo_curve_to(cr, -10, -72, 12, -72, 14, -56);
  cairo_close_path(cr);
  FillOutline(cr, t.Accent, Ink, 1.4);
  Circle(cr, 2, -72, 4);
  FillOutline(cr, Hex(0xffffff), Ink, 1.1);
  Eye(cr, 8, -50, 3.2);
  cairo_new_path(cr);
  cairo_move_to(cr, 14, -46);
  cairo_line_to(cr, 26, -43);
  cairo_line_to(cr, 14, -40);
  cairo_close_path(cr);
  FillOutline(cr, Hex(0xf0a030), Ink, 1.3);
  cairo_restore(cr);
}

void Scorpion(cairo_t* cr, const TTheme&, double w, double h, double phase) {
  const double ground = h - 2, cx = w * 0.5, by = ground - 14;
  const TRgb light = Hex(0xd8a050), dark = Hex(0x7a4a1c);
  // Six legs, stepping in two groups.
  for (int i = 0; i < 3; ++i)
    for (int side = 0; side < 2; ++side) {
      // The remainder binds before the multiplication, giving an offset of 0 or pi. Neighbouring
      // legs therefore get opposite steps, and three legs go forward while the other three go
      // back.
      const double x = cx - 14 + i * 12 + (side ? 3 : 0), step = std::sin(phase + (i + side) % 2 * M_PI) * 4;
      cairo_move_to(cr, x, by);
      cairo_line_to(cr, x - 6 + step, by - 8);
      // The foot moves one and a half times as far as the knee, up to 6 px either way, while the
      // hip stays fixed under the body.
      cairo_line_to(cr, x - 10 + step * 1.5, ground);
      SetColor(cr, Ink);
      cairo_set_line_width(cr, 4.2);
      cairo_stroke_preserve(cr);
      SetColor(cr, side ? dark : light);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  // Tail curling over the back, the sting bobbing.
  const double bob = std::sin(phase * 2) * 3;
  cairo_new_path(cr);
  // The root has no bob and lies inside the body ellipse painted later; the remaining points carry
  // it, so the tail flexes from a fixed base.
  cairo_move_to(cr, cx - 20, by);
  cairo_curve_to(cr, cx - 44, by - 4, cx - 46, by - 44 + bob, cx - 20, by - 50 + bob);
  cairo_curve_to(cr, cx - 8, by - 52 + bob, cx - 2, by - 44 + bob, cx - 4, by - 36 + bob);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 13);
  cairo_stroke_preserve(cr);
  LinearSource(cr, cx - 40, by - 50, cx, by, {{0, light}, {1, dark}});
  cairo_set_line_width(cr, 9);
  cairo_stroke_preserve(cr);
  // Dashes of 1.5 px with 7 px gaps mark the joints of the tail every 8.5 px along its curve.
  const double seg[] = {1.5, 7};
  cairo_set_dash(cr, seg, 2, 0);
  SetColor(cr, Ink, 0.45);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_new_path(cr);
  // Uses the same bob as the tail so that the sting stays on its tip, and overlaps the tail's end.
  cairo_move_to(cr, cx - 8, by - 38 + bob);
  cairo_curve_to(cr, cx, by - 40 + bob, cx + 4, by - 34 + bob, cx + 2, by - 26 + bob);
  cairo_curve_to(cr, cx - 2, by - 32 + bob, cx - 6, by - 32 + bob, cx - 8, by - 38 + bob);
  cairo_close_path(cr);
  FillOutline(cr, Hex(0xc8283a), Ink, 1.4);
  // Body.
  cairo_save(cr);
  cairo_translate(cr, cx, by);
  cairo_scale(cr, 24, 10);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  LinearSource(cr, 0, by - 10, 0, by + 10, {{0, light}, {1, dark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  for (double x : {cx - 10.0, cx, cx + 10}) {
    cairo_move_to(cr, x, by - 9);
    cairo_line_to(cr, x, by + 8);
  }
  SetColor(cr, dark);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // Claws, snapping.
  const double snap = std::max(0.0, std::sin(phase * 2)) * 0.4;
  for (int side = 0; side < 2; ++side) {
    // The second claw sits 6 px lower and 4 px further right, and being painted later in the
    // darker tone it reads as a separate one.
    const double y = by - 2 + side * 6, x = cx + 22 + side * 4;
    cairo_move_to(cr, cx + 18, by + side * 4);
    cairo_line_to(cr, x + 8, y - 6);
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    SetColor(cr, light);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, x + 14, y - 8);
    cairo_new_path(cr);
    cairo_move_to(cr, -6, 0);
    // snap pushes the tips apart: the upper one goes from -6 to -10 and the lower one from 4 to
    // 7.2, so the gap widens from 10 to 17.2 px twice a cycle.
    cairo_curve_to(cr, -4, -10, 8, -10 - snap * 8, 12, -6 - snap * 10);
    cairo_curve_to(cr, 6, -4, 2, -2, 2, 0);
    cairo_curve_to(cr, 6, 0, 10, 2, 12, 4 + snap * 8);
    cairo_curve_to(cr, 6, 8, -4, 8, -6, 0);
    cairo_close_path(cr);
    FillOutline(cr, side ? dark : light, Ink, 1.6);
    cairo_restore(cr);
  }
  Eye(cr, cx + 16, by - 7, 2.8);
}

}  // namespace

void Enemy(cairo_t* cr, const TTheme& t, double w, double h, int frame, int frames) {
  // Dividing by frames rather than frames - 1 leaves the last frame one step short of a full turn,
  // so frame 0 follows it without a repeat. With 8 frames, frame 2 is at pi / 2. The max avoids a
  // division by zero.
  const double phase = 2 * M_PI * frame / std::max(1, frames);
  // The theme's Code alone picks the animal. The beasts' colours are fixed here, and the theme's
  // Accent goes into the snake and the penguin's cap.
  if (t.Code == "eu") {
    Quadruped(cr, {Hex(0x9a7058), Hex(0x5a3a28), Hex(0xc8a488), 58, 34, 16, 6, TBeast::Boar}, w, h, phase);
  } else if (t.Code == "na") {
    Quadruped(cr, {Hex(0xa8a8b4), Hex(0x585a6a), Hex(0xe8e6e0), 54, 26, 22, 5, TBeast::Wolf}, w, h, phase);
  } else if (t.Code == "sa") {
    Snake(cr, t, w, h, phase);
  } else if (t.Code == "an") {
    Penguin(cr, t, w, h, phase);
  } else if (t.Code == "af") {
    Scorpion(cr, t, w, h, phase);
  } else if (t.Code == "as") {
    TBeast tiger{Hex(0xf4a040), Hex(0xc8641c), Hex(0xfff2dc), 56, 26, 20, 6, TBeast::Tiger};
    tiger.Stripes = true;
    Quadruped(cr, tiger, w, h, phase);
  } else {
    // The last branch takes any code not matched above, so a theme with a new code gets the
    // crocodile until it has a branch of its own.
    Quadruped(cr, {Hex(0x9ab06a), Hex(0x4a6a34), Hex(0xe8e0a8), 46, 18, 10, 6, TBeast::Crocodile}, w, h, phase);
  }
}

}  // namespace world
