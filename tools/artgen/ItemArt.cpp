// Pictures of collectable and hazardous things shown in the hint and trophy
// screens (and used by levels): stones, coins, chest, mushroom, pitch, horseshoe,
// potion, the trophy coins and the three special items.
#include "Art.h"

#include <cmath>
#include <string>

using namespace palette;

namespace {

using namespace art;

// Eight corners 45 degrees apart alternate between r and 0.22r, starting straight up, which makes
// a four-pointed star. With r = 5 the points reach 5 and the notches 1.1. The path is emptied
// first so that the first line_to acts as a move_to and no line runs in from an earlier shape.
void Sparkle(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  for (int k = 0; k < 8; ++k) {
    const double a = -M_PI / 2 + k * M_PI / 4, rr = k % 2 ? r * 0.22 : r;
    cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
  }
  cairo_close_path(cr);
  SetColor(cr, Hex(0xfffbe8), 0.95);
  cairo_fill(cr);
}

// The grey catapult stone the hero collects: a smooth pebble with a glint.
void Pebble(cairo_t* cr, double w, double h) {
  // The ellipse is a unit circle drawn under a scale. Cairo keeps path points as already
  // transformed, so the shape survives the restore, and the outline below is stroked at an even
  // width instead of being stretched. At 36 x 32 the radii are 15.12 and 11.52 around (18, 17).
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2 + 1);
  cairo_scale(cr, w * 0.42, h * 0.36);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  SoftShadow(cr, 1, 2, 1.5, 0.45);
  // The small start circle lies up and left of the end circle, at (12.6, 9.6) against (18, 16) for
  // 36 x 32, which places the brightest spot towards the top left.
  RadialSource(cr, w * 0.35, h * 0.3, 1, w / 2, h / 2, w * 0.55, {{0, TRgb{0.9, 0.9, 0.9}}, {0.6, TRgb{0.56, 0.57, 0.61}}, {1, TRgb{0.3, 0.31, 0.36}}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  cairo_move_to(cr, w * 0.3, h * 0.34);
  cairo_curve_to(cr, w * 0.36, h * 0.26, w * 0.46, h * 0.24, w * 0.54, h * 0.26);
  SetColor(cr, Hex(0xffffff), 0.8);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  Sparkle(cr, w * 0.74, h * 0.28, 5);
}

// The falling rock that hurts: a jagged brown boulder with cracks.
void Boulder(cairo_t* cr, double w, double h) {
  // Corners are fractions of w and h, listed clockwise from the left side. The loop joins them in
  // this order, so a new corner belongs between its neighbours or the edges will cross.
  const double pts[][2] = {{0.12, 0.62}, {0.18, 0.3}, {0.38, 0.12}, {0.62, 0.1}, {0.84, 0.26},
                           {0.92, 0.56}, {0.8, 0.86}, {0.5, 0.94}, {0.22, 0.86}};
  cairo_new_path(cr);
  for (const auto& p : pts) cairo_line_to(cr, p[0] * w, p[1] * h);
  cairo_close_path(cr);
  SoftShadow(cr, 1.5, 2.5, 2, 0.5);
  LinearSource(cr, w * 0.2, h * 0.1, w * 0.8, h * 0.95, {{0, TRgb{0.72, 0.6, 0.48}}, {1, TRgb{0.34, 0.25, 0.18}}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 2.0);
  // The second move_to goes back to the bend at (0.46, 0.42), so the long crack branches off
  // exactly there. Both branches share one stroke, which keeps the translucent ink from doubling
  // at the joint.
  cairo_move_to(cr, w * 0.38, h * 0.12);
  cairo_line_to(cr, w * 0.46, h * 0.42);
  cairo_line_to(cr, w * 0.36, h * 0.6);
  cairo_move_to(cr, w * 0.46, h * 0.42);
  cairo_line_to(cr, w * 0.7, h * 0.5);
  cairo_line_to(cr, w * 0.8, h * 0.86);
  SetColor(cr, Ink, 0.75);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // This light edge runs just inside the rim between the corners (0.18, 0.3) and (0.38, 0.12), so
  // it follows them if they move.
  cairo_move_to(cr, w * 0.22, h * 0.34);
  cairo_line_to(cr, w * 0.38, h * 0.18);
  SetColor(cr, Hex(0xf6e6cc), 0.7);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

// The poisonous toadstool: red cap with white spots on a cream stem.
void Toadstool(cairo_t* cr, double w, double h) {
  // The stem comes first and starts at half height. The cap's lower edge hangs from 0.56h at the
  // sides to about 0.605h in the middle, so it covers the stem's open top.
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.38, h * 0.5);
  cairo_curve_to(cr, w * 0.36, h * 0.72, w * 0.3, h * 0.88, w * 0.32, h * 0.94);
  cairo_line_to(cr, w * 0.68, h * 0.94);
  cairo_curve_to(cr, w * 0.7, h * 0.88, w * 0.64, h * 0.72, w * 0.62, h * 0.5);
  cairo_close_path(cr);
  SoftShadow(cr, 1, 2, 1.5, 0.4);
  VerticalGradient(cr, h * 0.5, h * 0.94, Hex(0xfff6e4), Hex(0xd8c4a0));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.06, h * 0.56);
  cairo_curve_to(cr, w * 0.06, h * 0.14, w * 0.94, h * 0.14, w * 0.94, h * 0.56);
  cairo_curve_to(cr, w * 0.7, h * 0.62, w * 0.3, h * 0.62, w * 0.06, h * 0.56);
  cairo_close_path(cr);
  SoftShadow(cr, 1, 2, 1.5, 0.4);
  RadialSource(cr, w * 0.35, h * 0.25, 1, w / 2, h * 0.4, w * 0.55, {{0, TRgb{1.0, 0.45, 0.4}}, {0.6, TRgb{0.82, 0.12, 0.14}}, {1, TRgb{0.5, 0.04, 0.08}}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.8);
  // Each row holds x as a fraction of w, y as a fraction of h and a radius as a fraction of w. At
  // 46 x 46 the first spot is at (13.8, 16.56) with radius 3.22. Nothing clips the spots to the
  // cap, so their places have to keep them on it.
  const double spots[][3] = {{0.3, 0.36, 0.07}, {0.52, 0.26, 0.08}, {0.72, 0.4, 0.065}, {0.5, 0.47, 0.05}, {0.16, 0.5, 0.04}, {0.85, 0.52, 0.04}};
  for (const auto& s : spots) {
    Circle(cr, s[0] * w, s[1] * h, s[2] * w);
    FillOutline(cr, Hex(0xfff8ee), Hex(0x6a1010), 0.8);
  }
}

// The dark pitch pool: a glossy black puddle with bubbles.
void Pitch(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.6);
  cairo_scale(cr, w * 0.46, h * 0.34);
  cairo_new_path(cr);
  // The rim is sampled every 15 degrees on a unit circle, and sin(5a) pushes it in and out by 6
  // percent, giving five soft lobes. The last sample falls on the first one again. The widest
  // reach is 0.46 * 1.06 = 0.4876 of w, which stays inside the picture's half width.
  for (int i = 0; i <= 24; ++i) {
    const double a = i * 2 * M_PI / 24, r = 1 + 0.06 * std::sin(a * 5);
    cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
  }
  cairo_close_path(cr);
  cairo_restore(cr);
  SoftShadow(cr, 1, 2, 1.5, 0.35);
  VerticalGradient(cr, h * 0.3, h * 0.95, Hex(0x3a2e3e), Hex(0x0c080e));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.8);
  // The sheen is a flattened circle made the same way as the pool: scale, draw, restore, and only
  // then colour and fill.
  cairo_save(cr);
  cairo_translate(cr, w * 0.42, h * 0.5);
  cairo_scale(cr, w * 0.24, h * 0.08);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  SetColor(cr, Hex(0x9a8cb0), 0.45);
  cairo_fill(cr);
  // The radius is taken from w for both directions, so bubbles stay round in a picture twice as
  // wide as it is high. The glint sits 0.35 of the radius up and left and is 0.3 of it in size, so
  // it stays inside the bubble. For the second row the radius is 8.64 and the glint's 2.59.
  const double bubbles[][3] = {{0.3, 0.4, 0.07}, {0.62, 0.32, 0.09}, {0.75, 0.5, 0.05}, {0.5, 0.22, 0.045}};
  for (const auto& b : bubbles) {
    Circle(cr, b[0] * w, b[1] * h, b[2] * w);
    SetColor(cr, Hex(0x241a2a));
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.2);
    Circle(cr, b[0] * w - b[2] * w * 0.35, b[1] * h - b[2] * w * 0.35, b[2] * w * 0.3);
    SetColor(cr, Hex(0xd8cce8), 0.8);
    cairo_fill(cr);
  }
}

// Draws a coin from the outside in: shaded disc, inner ring at 0.74r, optional mark, then a shine
// along the upper left rim. The mark needs both a font set and a non-empty text, so callers that
// put their own picture on the coin pass nullptr and "".
void Coin(cairo_t* cr, double cx, double cy, double r, TRgb light, TRgb mid, TRgb dark, const TArtFonts* fonts,
          const std::string& mark) {
  Circle(cr, cx, cy, r);
  SoftShadow(cr, 1, 1.8, 1.5, 0.45);
  RadialSource(cr, cx - r * 0.4, cy - r * 0.45, r * 0.1, cx, cy, r * 1.05, {{0, light}, {0.55, mid}, {1, dark}});
  cairo_fill_preserve(cr);
  // The lower bound keeps small coins readable. At r = 13 the factor gives 1.17 and the width
  // stays 1.2, while at r = 28 it grows to 2.52. The ring and the shine are bounded in the same
  // way.
  Outline(cr, Ink, std::max(1.2, r * 0.09));
  Circle(cr, cx, cy, r * 0.74);
  SetColor(cr, dark, 0.8);
  cairo_set_line_width(cr, std::max(0.8, r * 0.07));
  cairo_stroke(cr);
  if (fonts && !mark.empty()) {
    // The face is chosen before the text is measured, so the width used for centring belongs to
    // the letters that are drawn. The baseline lies 0.36 of the size below the centre, which
    // brings the figures themselves to the middle: 5.15 pixels for r = 13.
    fonts->UseSerif(cr);
    const double size = r * 1.1;
    TextPath(cr, mark, cx - TextWidth(cr, mark, size) / 2, cy + size * 0.36, size);
    SetColor(cr, dark);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  // Cairo's angles grow clockwise on screen, so 1.05 pi to 1.45 pi runs from just above the left
  // side to just short of the top. The path has to be empty here, because cairo_arc joins any
  // current point to its start with a line.
  cairo_arc(cr, cx, cy, r * 0.86, M_PI * 1.05, M_PI * 1.45);
  SetColor(cr, Hex(0xffffff), 0.7);
  cairo_set_line_width(cr, std::max(1.0, r * 0.08));
  cairo_stroke(cr);
}

// Layers go from back to front: body, lid, bands, the strip over the joint, lock, keyhole. The
// body starts 3 pixels in and is w - 7 wide, which leaves 4 pixels on the right for the shadow. At
// 60 x 46 it spans x 3 to 56 and y 16.56 to 43.24.
void Chest(cairo_t* cr, double w, double h) {
  const double x = 3, y = h * 0.36, bw = w - 7, bh = h * 0.58;
  cairo_rectangle(cr, x, y, bw, bh);
  SoftShadow(cr, 1.5, 2.5, 2, 0.5);
  VerticalGradient(cr, y, y + bh, Hex(0x9a6236), Hex(0x5a3218));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.8);
  // Domed lid.
  cairo_new_path(cr);
  // The control points lie at 0.02h, but a curve of this kind rises only three quarters of the way
  // to them. The lid's top is therefore at about y = 4.8 when h is 46.
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x, h * 0.02, x + bw, h * 0.02, x + bw, y);
  cairo_close_path(cr);
  VerticalGradient(cr, h * 0.05, y, Hex(0xb87a46), Hex(0x7a4620));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.8);
  // Brass bands, lock and corner studs.
  for (double bx : {x + bw * 0.2, x + bw * 0.8}) {
    // The height is the body's bottom edge minus the band's top, so a band crosses both lid and
    // body and ends level with the chest.
    cairo_rectangle(cr, bx - 3, h * 0.1, 6, y + bh - h * 0.1);
    VerticalGradient(cr, 0, h, BrassLight, BrassDark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.0);
  }
  cairo_rectangle(cr, x, y - 2, bw, 5);
  VerticalGradient(cr, y - 2, y + 3, BrassLight, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.0);
  RoundedRect(cr, w / 2 - 6, y - 1, 12, 13, 2);
  VerticalGradient(cr, y - 1, y + 12, BrassShine, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.1);
  Circle(cr, w / 2 - 0.5, y + 5, 1.8);
  SetColor(cr, Ink);
  cairo_fill(cr);
  Sparkle(cr, w * 0.86, h * 0.18, 5);
}

// The arc runs clockwise from lower left over the top to lower right and leaves a gap of about 101
// degrees at the bottom. The same path is stroked twice, wide in ink and narrower in brass. At w =
// 44 the widths are 11 and 8.36, so 1.32 pixels of ink show on each side.
void Horseshoe(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h * 0.44, r = w * 0.33;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, M_PI * 0.78, M_PI * 2.22);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, w * 0.25);
  cairo_stroke_preserve(cr);
  LinearSource(cr, 0, cy - r, 0, cy + r, {{0, BrassShine}, {0.5, Gold}, {1, BrassDark}});
  cairo_set_line_width(cr, w * 0.19);
  // Butt caps end the brass flat at the arc's two angles. The cap style stays set on the context,
  // so it is put to round again straight after the stroke, before anything else is drawn.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The seven nail holes step by 0.19 pi from 0.86 pi to 2 pi and lie on the arc's own radius, in
  // the middle of the brass. A change to the arc's angles has to keep this range within them.
  for (int i = 0; i < 7; ++i) {
    const double a = M_PI * (0.86 + i * 0.19);
    Circle(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, w * 0.028);
    SetColor(cr, Ink);
    cairo_fill(cr);
  }
  Sparkle(cr, w * 0.8, h * 0.16, 5);
}

// A riding saddle on a crimson blanket: the hint about getting on and off the horse.
void Saddle(cairo_t* cr, double w, double h) {
  // Blanket.
  RoundedRect(cr, w * 0.08, h * 0.36, w * 0.84, h * 0.34, 5);
  SoftShadow(cr, 1.2, 2, 1.8, 0.45);
  VerticalGradient(cr, h * 0.36, h * 0.7, CrimsonLight, CrimsonDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.5);
  cairo_move_to(cr, w * 0.11, h * 0.64);
  cairo_line_to(cr, w * 0.89, h * 0.64);
  SetColor(cr, GoldLight, 0.9);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Seat with the raised pommel (right) and cantle (left).
  cairo_new_path(cr);
  // One closed contour: up the cantle, along the dip of the seat, over the pommel, then back along
  // the straight lower edge. It covers the blanket's upper part, and the flap drawn next covers
  // the middle of that lower edge.
  cairo_move_to(cr, w * 0.14, h * 0.42);
  cairo_curve_to(cr, w * 0.12, h * 0.2, w * 0.2, h * 0.12, w * 0.28, h * 0.18);
  cairo_curve_to(cr, w * 0.4, h * 0.3, w * 0.58, h * 0.3, w * 0.7, h * 0.22);
  cairo_curve_to(cr, w * 0.76, h * 0.1, w * 0.86, h * 0.1, w * 0.86, h * 0.22);
  cairo_curve_to(cr, w * 0.86, h * 0.34, w * 0.82, h * 0.44, w * 0.76, h * 0.5);
  cairo_line_to(cr, w * 0.2, h * 0.5);
  cairo_close_path(cr);
  VerticalGradient(cr, h * 0.1, h * 0.5, Hex(0xb9794a), Hex(0x6a3a1c));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  cairo_move_to(cr, w * 0.3, h * 0.24);
  cairo_curve_to(cr, w * 0.42, h * 0.33, w * 0.56, h * 0.33, w * 0.68, h * 0.26);
  SetColor(cr, Hex(0xf2c9a0), 0.55);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Flap, strap and stirrup.
  RoundedRect(cr, w * 0.38, h * 0.44, w * 0.24, h * 0.24, 4);
  VerticalGradient(cr, h * 0.44, h * 0.68, Hex(0x9a6034), Hex(0x5a3018));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.3);
  cairo_rectangle(cr, w * 0.47, h * 0.5, w * 0.06, h * 0.3);
  FillOutline(cr, Hex(0x4a2a16), Ink, 1.0);
  cairo_new_path(cr);
  // The arch peaks at about 0.82h, where the strap above ends at 0.8h, so the two meet. Ink 4.2
  // wide under brass 2.2 wide leaves a rim of 1 pixel on each side.
  cairo_move_to(cr, w * 0.4, h * 0.94);
  cairo_curve_to(cr, w * 0.4, h * 0.78, w * 0.6, h * 0.78, w * 0.6, h * 0.94);
  cairo_close_path(cr);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 4.2);
  cairo_stroke_preserve(cr);
  VerticalGradient(cr, h * 0.78, h * 0.94, BrassShine, BrassDark);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  Rivet(cr, w * 0.8, h * 0.3, 1.8);
  Sparkle(cr, w * 0.9, h * 0.08, 4.5);
}

// Trophy coins: a gold medal with a different emblem for each of the eight awards.
void TrophyEmblem(cairo_t* cr, int k, double cx, double cy, double s) {
  const TRgb ink = Hex(0x6b4210);
  cairo_new_path(cr);
  // Each branch only builds a path, which the shared fill at the end paints. The horseshoe is the
  // exception: it is an open arc that has to be stroked, so it paints itself and returns. All
  // measures are fractions of s around (cx, cy).
  switch (k) {
    case 1:  // star
      for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? s * 0.2 : s * 0.5;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
      }
      cairo_close_path(cr);
      break;
    case 2:  // horseshoe
      cairo_arc(cr, cx, cy - s * 0.05, s * 0.32, M_PI * 0.8, M_PI * 2.2);
      cairo_set_line_width(cr, s * 0.18);
      SetColor(cr, ink);
      cairo_stroke(cr);
      return;
    case 3:  // tower
      cairo_rectangle(cr, cx - s * 0.18, cy - s * 0.25, s * 0.36, s * 0.7);
      // The battlements are 0.12s wide at a pitch of 0.18s, spanning the tower from -0.24s to
      // 0.24s with gaps of 0.06s. They reach 0.03s down into the body so that no seam shows.
      for (int i = 0; i < 3; ++i) cairo_rectangle(cr, cx - s * 0.24 + i * s * 0.18, cy - s * 0.42, s * 0.12, s * 0.2);
      break;
    case 4:  // crown
      cairo_move_to(cr, cx - s * 0.45, cy + s * 0.3);
      cairo_line_to(cr, cx - s * 0.45, cy - s * 0.3);
      cairo_line_to(cr, cx - s * 0.2, cy);
      cairo_line_to(cr, cx, cy - s * 0.42);
      cairo_line_to(cr, cx + s * 0.2, cy);
      cairo_line_to(cr, cx + s * 0.45, cy - s * 0.3);
      cairo_line_to(cr, cx + s * 0.45, cy + s * 0.3);
      cairo_close_path(cr);
      break;
    case 5:  // sun
      Circle(cr, cx, cy, s * 0.2);
      // Twelve wedges 30 degrees apart start at 0.27s, leaving a ring of 0.07s free around the
      // disc, and come to a point at 0.48s.
      for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, cx + std::cos(a - 0.12) * s * 0.27, cy + std::sin(a - 0.12) * s * 0.27);
        cairo_line_to(cr, cx + std::cos(a) * s * 0.48, cy + std::sin(a) * s * 0.48);
        cairo_line_to(cr, cx + std::cos(a + 0.12) * s * 0.27, cy + std::sin(a + 0.12) * s * 0.27);
        cairo_close_path(cr);
      }
      break;
    case 6:  // ship
      cairo_move_to(cr, cx - s * 0.45, cy + s * 0.12);
      cairo_line_to(cr, cx + s * 0.45, cy + s * 0.12);
      cairo_line_to(cr, cx + s * 0.3, cy + s * 0.35);
      cairo_line_to(cr, cx - s * 0.3, cy + s * 0.35);
      cairo_close_path(cr);
      cairo_move_to(cr, cx - s * 0.02, cy + s * 0.06);
      cairo_line_to(cr, cx - s * 0.02, cy - s * 0.45);
      cairo_line_to(cr, cx + s * 0.34, cy + s * 0.02);
      cairo_close_path(cr);
      cairo_move_to(cr, cx - s * 0.08, cy - s * 0.32);
      cairo_line_to(cr, cx - s * 0.36, cy + s * 0.04);
      cairo_line_to(cr, cx - s * 0.08, cy + s * 0.04);
      cairo_close_path(cr);
      break;
    case 7:  // key
      Circle(cr, cx - s * 0.22, cy, s * 0.18);
      cairo_rectangle(cr, cx - s * 0.08, cy - s * 0.06, s * 0.56, s * 0.12);
      cairo_rectangle(cr, cx + s * 0.26, cy, s * 0.08, s * 0.2);
      cairo_rectangle(cr, cx + s * 0.4, cy, s * 0.08, s * 0.16);
      break;
    default:  // laurel around a heart
      // Two mirrored curves run from the tip at 0.36s below the centre to the notch 0.16s above it
      // and back, forming a heart. Award 8 arrives here because it has no case of its own.
      cairo_move_to(cr, cx, cy + s * 0.36);
      cairo_curve_to(cr, cx - s * 0.55, cy, cx - s * 0.3, cy - s * 0.45, cx, cy - s * 0.16);
      cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.45, cx + s * 0.55, cy, cx, cy + s * 0.36);
      cairo_close_path(cr);
      break;
  }
  // Several emblems are built from overlapping pieces, such as the key's shaft and bits. The
  // winding rule fills the shared areas solid, where the even-odd rule would cut holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SetColor(cr, ink);
  cairo_fill(cr);
}

// The 4 pixel margin leaves room for the outline and the shadow. At size 64 the radius is 28, the
// beads sit at 24.08 with a radius of 1.12, and the emblem gets s = 30.8. That keeps the emblem
// inside the coin's inner ring at 20.72.
void TrophyCoin(cairo_t* cr, int k, double size) {
  const double c = size / 2, r = size / 2 - 4;
  Coin(cr, c, c, r, Hex(0xfff2b8), Gold, Hex(0x8a5a14), nullptr, "");
  // Beaded rim.
  for (int i = 0; i < 28; ++i) {
    const double a = i * 2 * M_PI / 28;
    Circle(cr, c + std::cos(a) * r * 0.86, c + std::sin(a) * r * 0.86, r * 0.04);
  }
  SetColor(cr, Hex(0x8a5a14), 0.8);
  cairo_fill(cr);
  TrophyEmblem(cr, k, c, c, r * 1.1);
}

// Sixteen triangles fan out from the centre, each 0.24 radians wide in a step of about 0.39, so
// gaps remain between the rays. They are filled as one path with a glow that fades to nothing at
// radius c, which hides their cut ends. A softer disc of 0.72c lies on top.
void CoinBack(cairo_t* cr, double size) {
  const double c = size / 2;
  for (int i = 0; i < 16; ++i) {
    const double a = i * 2 * M_PI / 16;
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c + std::cos(a - 0.12) * c, c + std::sin(a - 0.12) * c);
    cairo_line_to(cr, c + std::cos(a + 0.12) * c, c + std::sin(a + 0.12) * c);
    cairo_close_path(cr);
  }
  RadialGlow(cr, c, c, c, Hex(0xffe9a0), 0.75, 0.0);
  cairo_fill(cr);
  Circle(cr, c, c, c * 0.72);
  RadialGlow(cr, c, c, c * 0.72, Hex(0xfff4cc), 0.8, 0.0);
  cairo_fill(cr);
}

void Compass(cairo_t* cr, double s) {
  const double c = s / 2, r = s * 0.4;
  Coin(cr, c, c, r, Hex(0xfff2b8), Gold, Hex(0x7a4e12), nullptr, "");
  Circle(cr, c, c, r * 0.72);
  VerticalGradient(cr, c - r, c + r, Hex(0xfaf3e2), Hex(0xd9c8a4));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.4);
  // One needle, drawn pointing up, is turned by a quarter each round, and only the first, the
  // upward one, is crimson. Later needles lap over earlier ones at their bases, so the hub has to
  // be drawn after the loop to cover the joint.
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, i * M_PI / 2);
    cairo_move_to(cr, 0, -r * 0.64);
    cairo_line_to(cr, r * 0.12, 0);
    cairo_line_to(cr, -r * 0.12, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    FillOutline(cr, i == 0 ? Crimson : Hex(0x3a3a4a), Ink, 1.0);
  }
  Circle(cr, c, c, r * 0.08);
  FillOutline(cr, BrassLight, Ink, 0.8);
  Circle(cr, c, c - r - 4, 5);
  SetColor(cr, Brass);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  Outline(cr, Ink, 1.0);
  Sparkle(cr, s * 0.82, s * 0.2, 7);
}

void MapScroll(cairo_t* cr, double s) {
  RoundedRect(cr, s * 0.14, s * 0.2, s * 0.72, s * 0.58, 4);
  SoftShadow(cr, 1.5, 2.5, 2, 0.45);
  VerticalGradient(cr, s * 0.2, s * 0.78, Hex(0xfaf0d6), Hex(0xd9bf8a));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  // The rollers are centred on the sheet's left and right edges and painted after it, hiding both
  // edges. Their corner radius is half their width, which makes the ends fully round.
  for (double x : {s * 0.14, s * 0.86}) {
    RoundedRect(cr, x - s * 0.06, s * 0.14, s * 0.12, s * 0.7, s * 0.06);
    VerticalGradient(cr, s * 0.14, s * 0.84, Hex(0xc8925a), Hex(0x7a4a24));
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.5);
  }
  cairo_move_to(cr, s * 0.26, s * 0.64);
  cairo_curve_to(cr, s * 0.36, s * 0.4, s * 0.5, s * 0.7, s * 0.6, s * 0.42);
  cairo_curve_to(cr, s * 0.64, s * 0.34, s * 0.7, s * 0.34, s * 0.72, s * 0.34);
  // The dash pattern stays on the context until it is changed, so it is cleared right after the
  // route is stroked. Otherwise the cross and later outlines would be broken up too. The route
  // ends at (0.72, 0.34), where the arms of the cross meet.
  const double dash[] = {3, 3};
  cairo_set_dash(cr, dash, 2, 0);
  SetColor(cr, Crimson);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_move_to(cr, s * 0.68, s * 0.3);
  cairo_line_to(cr, s * 0.76, s * 0.38);
  cairo_move_to(cr, s * 0.76, s * 0.3);
  cairo_line_to(cr, s * 0.68, s * 0.38);
  Outline(cr, Crimson, 2.4);
  Sparkle(cr, s * 0.84, s * 0.12, 7);
}

// The chain is painted first and hangs down to 0.38s. The pendant starts at 0.34s and so covers
// the place where the two halves of the chain meet.
void Amulet(cairo_t* cr, double s) {
  const double c = s / 2;
  cairo_move_to(cr, c - s * 0.28, s * 0.06);
  cairo_curve_to(cr, c - s * 0.3, s * 0.3, c - s * 0.1, s * 0.36, c, s * 0.38);
  cairo_curve_to(cr, c + s * 0.1, s * 0.36, c + s * 0.3, s * 0.3, c + s * 0.28, s * 0.06);
  SetColor(cr, BrassDark);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, c, s * 0.34);
  cairo_line_to(cr, c + s * 0.26, s * 0.58);
  cairo_line_to(cr, c, s * 0.92);
  cairo_line_to(cr, c - s * 0.26, s * 0.58);
  cairo_close_path(cr);
  SoftShadow(cr, 1.5, 2.5, 2, 0.45);
  VerticalGradient(cr, s * 0.34, s * 0.92, BrassShine, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  cairo_new_path(cr);
  cairo_move_to(cr, c, s * 0.44);
  cairo_line_to(cr, c + s * 0.15, s * 0.6);
  cairo_line_to(cr, c, s * 0.8);
  cairo_line_to(cr, c - s * 0.15, s * 0.6);
  cairo_close_path(cr);
  LinearSource(cr, c - s * 0.15, s * 0.44, c + s * 0.15, s * 0.8, {{0, TRgb{0.7, 0.95, 1.0}}, {0.5, TRgb{0.2, 0.6, 0.85}}, {1, TRgb{0.08, 0.25, 0.5}}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.2);
  cairo_move_to(cr, c - s * 0.06, s * 0.5);
  cairo_line_to(cr, c - s * 0.1, s * 0.58);
  SetColor(cr, Hex(0xffffff), 0.9);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  Sparkle(cr, s * 0.78, s * 0.4, 7);
}

// The emblem is drawn into a group and then painted once at 16 percent. Fading its pieces one by
// one would let the lower ones show through wherever they overlap.
void CreditsWatermark(cairo_t* cr, double s) {
  cairo_push_group(cr);
  Emblem(cr, s / 2, s / 2, s * 0.95);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.16);
}

}  // namespace

void AddItemArt(TArtCatalogue& c) {
  // Stores the name, the size and a drawing function for later use. The functions repeat the size
  // as plain numbers, so a changed width or height has to be changed in the drawing call as well.
  const auto add = [&c](std::string name, int w, int h, std::function<void(cairo_t*, const TArtFonts&)> draw) {
    c.push_back({std::move(name), "items", w, h, 0, 0, std::move(draw)});
  };
  add("kamien.level", 36, 32, [](cairo_t* cr, const TArtFonts&) { Pebble(cr, 36, 32); });
  add("stone.level", 56, 50, [](cairo_t* cr, const TArtFonts&) { Boulder(cr, 56, 50); });
  add("toadstool.level", 46, 46, [](cairo_t* cr, const TArtFonts&) { Toadstool(cr, 46, 46); });
  add("pitch.level", 96, 48, [](cairo_t* cr, const TArtFonts&) { Pitch(cr, 96, 48); });
  add("moneta.level", 32, 32, [](cairo_t* cr, const TArtFonts& f) {
    Coin(cr, 16, 15.5, 13, Hex(0xfff2b8), Gold, Hex(0x8a5a14), &f, "20");
  });
  add("moneta2.level", 28, 28, [](cairo_t* cr, const TArtFonts& f) {
    Coin(cr, 14, 13.5, 11, Hex(0xffffff), Hex(0xc4ccd6), Hex(0x5e6672), &f, "10");
  });
  add("kufer.level", 60, 46, [](cairo_t* cr, const TArtFonts&) { Chest(cr, 60, 46); });
  add("horseshoe.level", 44, 44, [](cairo_t* cr, const TArtFonts&) { Horseshoe(cr, 44, 44); });
  add("hint3.level", 60, 52, [](cairo_t* cr, const TArtFonts&) { Saddle(cr, 60, 52); });
  add("logo.level", 300, 300, [](cairo_t* cr, const TArtFonts&) { CreditsWatermark(cr, 300); });
  add("coinback.trophy", 112, 112, [](cairo_t* cr, const TArtFonts&) { CoinBack(cr, 112); });
  // k is captured by value, since the stored function runs after the loop variable has gone. The
  // numbers 1 to 8 choose the emblem as well as the name.
  for (int k = 1; k <= 8; ++k)
    add("coin" + std::to_string(k) + ".trophy", 64, 64, [k](cairo_t* cr, const TArtFonts&) { TrophyCoin(cr, k, 64); });
  add("special_item1.level", 80, 80, [](cairo_t* cr, const TArtFonts&) { Compass(cr, 80); });
  add("special_item2.level", 80, 80, [](cairo_t* cr, const TArtFonts&) { MapScroll(cr, 80); });
  add("special_item3.level", 80, 80, [](cairo_t* cr, const TArtFonts&) { Amulet(cr, 80); });
  // An entry whose drawing function leaves its 4 x 4 picture untouched.
  add("nil.level", 4, 4, [](cairo_t*, const TArtFonts&) {});
}
