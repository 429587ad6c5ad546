// Pictures of the scenes around the journey: the sky behind the stories and
// tutorials (the figures themselves are Figures.cpp), the tutorial
// diagrams, the game-over and end pictures, and the weeds and flowers along the
// game-over scene's bottom edge.
#include "Art.h"
#include "Figures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace palette;

namespace {

using namespace art;
using namespace figure;

constexpr double Tau = 2 * M_PI;

// ---------------------------------------------------------------- sky and clouds

// A soft cloud of overlapping puffs, lit from the top left; s is its half width.
void SoftCloud(cairo_t* cr, double x, double y, double s, double alpha, unsigned seed) {
  TRandom random(seed);
  // Centre and radius of one puff in picture coordinates. They are worked out once, so that all
  // the layers below use the same shape.
  struct TPuff {
    double X, Y, R;
  };
  std::vector<TPuff> puffs;
  const int count = 7;
  for (int i = 0; i < count; ++i) {
    // With seven puffs t runs from -0.857 to 0.857 in even steps and is 0 for the fourth. The
    // radius is 0.54s in the middle and about 0.38s at the ends, before a variation of up to 15
    // percent, which gives the cloud its swelling outline.
    const double t = (i + 0.5) / count * 2 - 1;  // -1 .. 1 along the cloud
    const double r = s * (0.32 + 0.22 * (1 - t * t)) * random.Range(0.85, 1.15);
    // Each centre is raised by 0.45 of its own radius, so large and small puffs sink below the
    // base line y in proportion to their size.
    puffs.push_back({x + t * s * 0.8, y - r * 0.45 + random.Range(-0.06, 0.06) * s, r});
  }
  // Builds the whole cloud as a single path, moved down by dy and with its radii scaled by grow.
  // The rectangle closes the gaps between puffs along the base. Because everything is filled at
  // once, overlapping puffs do not become denser when the cloud is translucent.
  const auto path = [&](double dy, double grow) {
    cairo_new_path(cr);
    for (const TPuff& p : puffs) Circle(cr, p.X, p.Y + dy, p.R * grow);
    cairo_rectangle(cr, x - s * 0.8, y - s * 0.3 + dy, s * 1.6, s * 0.3);
  };
  // Shadowed underside, then the lit body, then a glow on the upper left.
  path(s * 0.08, 1.0);
  SetColor(cr, Hex(0xb8c4d8), alpha * 0.55);
  cairo_fill(cr);
  path(0, 0.96);
  VerticalGradient(cr, y - s * 0.7, y + s * 0.05, Hex(0xffffff), Hex(0xe6ecf4), alpha);
  cairo_fill(cr);
  // The glows, unlike the body, are filled one at a time, so each puff keeps a highlight of its
  // own. Each is centred up and left of its puff and fades to nothing at its rim.
  for (const TPuff& p : puffs) {
    Circle(cr, p.X - p.R * 0.25, p.Y - p.R * 0.3, p.R * 0.6);
    RadialGlow(cr, p.X - p.R * 0.25, p.Y - p.R * 0.3, p.R * 0.6, Hex(0xfffdf4), alpha * 0.7, 0.0);
    cairo_fill(cr);
  }
}

// The daytime sky: deep blue at the top, warm near the horizon, a sun glow in the
// top left and soft clouds.
void Sky(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  LinearSource(cr, 0, 0, 0, h,
               {{0, Hex(0x2c64ad)}, {0.4, Hex(0x5f98d2)}, {0.78, Hex(0xa9cde6)}, {1, Hex(0xf4dfb8)}});
  cairo_fill(cr);
  // The fill above used up the rectangle, so it is laid again to carry the sun's glow over the
  // whole sky.
  cairo_rectangle(cr, 0, 0, w, h);
  RadialGlow(cr, 70, 40, 380, Hex(0xfff0cc), 0.45, 0.0);
  cairo_fill(cr);
  // Clouds keep to the corners and the lower band, clear of the texts the scenes
  // draw at the top and in the middle.
  const double clouds[][4] = {{70, 95, 70, 0.8},   {735, 80, 75, 0.8},  {690, 250, 55, 0.55},
                              {60, 430, 60, 0.55}, {170, 540, 95, 0.7}, {520, 560, 110, 0.65},
                              {770, 500, 60, 0.6}};
  // The table's columns are x, y, half width and opacity. The seven clouds get the seeds 11 to 17
  // in table order, so a row inserted in the middle gives every later cloud a different seed.
  unsigned seed = 11;
  for (const auto& c : clouds) SoftCloud(cr, c[0], c[1], c[2], c[3], seed++);
}

// ---------------------------------------------------------------- weeds and flowers

void Blade(cairo_t* cr, TPt base, double length, double bend, double width, TRgb light, TRgb dark) {
  const TPt tip = {base.X + bend * length, base.Y - length};
  cairo_new_path(cr);
  cairo_move_to(cr, base.X - width / 2, base.Y);
  cairo_curve_to(cr, base.X - width / 2, base.Y - length * 0.5, tip.X - bend * length * 0.3, tip.Y + length * 0.3,
                 tip.X, tip.Y);
  cairo_curve_to(cr, tip.X - bend * length * 0.2, tip.Y + length * 0.35, base.X + width / 2, base.Y - length * 0.45,
                 base.X + width / 2, base.Y);
  cairo_close_path(cr);
  LinearSource(cr, base.X, base.Y, tip.X, tip.Y, {{0, dark}, {1, light}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.3);
}

// A broad dock leaf on a stalk.
void Leaf(cairo_t* cr, TPt base, double length, double angle, double width, TRgb light, TRgb dark) {
  // The leaf is shaped pointing straight up and turned about its base, a positive angle leaning it
  // right. The rotation is undone before the gradient is set, so the light comes from the top left
  // whatever the angle.
  cairo_save(cr);
  cairo_translate(cr, base.X, base.Y);
  cairo_rotate(cr, angle);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, width, -length * 0.25, width * 0.8, -length * 0.8, 0, -length);
  cairo_curve_to(cr, -width * 0.8, -length * 0.8, -width, -length * 0.25, 0, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
  LinearSource(cr, base.X - width, base.Y - length, base.X + width, base.Y, {{0, light}, {1, dark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.4);
  cairo_save(cr);
  cairo_translate(cr, base.X, base.Y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, -2);
  cairo_curve_to(cr, 1, -length * 0.4, 1, -length * 0.7, 0, -length * 0.92);
  // Three pairs of side veins leave the midrib at 0.22, 0.44 and 0.66 of the length. They join the
  // midrib's path and are stroked together with it, so the translucent colour does not darken
  // where they meet.
  for (int k = 1; k <= 3; ++k) {
    const double y = -length * (0.22 * k);
    cairo_move_to(cr, 0.6, y);
    cairo_line_to(cr, width * 0.5, y - length * 0.1);
    cairo_move_to(cr, -0.2, y);
    cairo_line_to(cr, -width * 0.5, y - length * 0.1);
  }
  cairo_restore(cr);
  SetColor(cr, dark, 0.8);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

const TRgb GrassLight = Hex(0x9cd060);
const TRgb GrassDark = Hex(0x3f7a2a);

// Weed 1: a tuft of tall grass round two dock leaves, with seed heads.
void WeedTuft(cairo_t* cr, double w, double h) {
  // The roots stand 4 pixels above the lower edge, which leaves room for the outline.
  const TPt base = {w / 2, h - 4};
  TRandom random(21);
  for (int i = 0; i < 9; ++i) {
    // t runs from -0.5 to 0.5 over the nine blades. It spreads the roots over half the width and
    // also sets the lean, so the blades fan outwards from the middle.
    const double t = i / 8.0 - 0.5;
    Blade(cr, {base.X + t * w * 0.5, base.Y}, h * random.Range(0.5, 0.85), t * 0.9 + random.Range(-0.1, 0.1),
          random.Range(5, 8), Mix(GrassLight, Hex(0xffffff), 0.1), Mix(GrassDark, Hex(0x000000), 0.15));
  }
  Leaf(cr, {base.X - 4, base.Y}, h * 0.5, -0.6, w * 0.16, Hex(0x8cc45a), Hex(0x356a24));
  Leaf(cr, {base.X + 4, base.Y}, h * 0.46, 0.55, w * 0.15, Hex(0x8cc45a), Hex(0x356a24));
  for (double x : {-0.18, 0.22}) {
    // A stalk grows from 0.3 of its head's offset, so both stalks rise close together and part on
    // the way up. At w = 110 the left one starts about 6 pixels from the middle and ends almost 20
    // from it.
    const TPt top = {base.X + x * w, base.Y - h * 0.88};
    cairo_move_to(cr, base.X + x * w * 0.3, base.Y);
    cairo_curve_to(cr, base.X + x * w * 0.6, base.Y - h * 0.4, top.X, top.Y + h * 0.3, top.X, top.Y);
    Outline(cr, Hex(0x6a7a30), 1.6);
    // Five grains alternate 2 pixels left and right of the stalk and step down 4 pixels each. The
    // stretched scale is undone before outlining so that the line keeps an even width.
    for (int k = 0; k < 5; ++k) {
      cairo_save(cr);
      cairo_translate(cr, top.X + (k % 2 ? 2.0 : -2.0), top.Y + k * 4.0);
      cairo_scale(cr, 2.4, 3.6);
      Circle(cr, 0, 0, 1);
      cairo_restore(cr);
      FillOutline(cr, Hex(0xd8c070), Ink, 0.9);
    }
  }
}

// Weed 2: a thistle, spiky leaves and purple crowns.
void Thistle(cairo_t* cr, double w, double h) {
  const TPt base = {w / 2, h - 4};
  for (int i = 0; i < 5; ++i) {
    const double t = i / 4.0 - 0.5;
    Blade(cr, {base.X + t * w * 0.4, base.Y}, h * 0.35, t * 1.4, 6, GrassLight, GrassDark);
  }
  // These points are the bases of the crowns. The stems end 6 pixels lower, inside the bulbs
  // centred 8 pixels below the points, so the bulbs have to be painted after them in the second
  // loop.
  const TPt heads[] = {{w * 0.5, h * 0.16}, {w * 0.3, h * 0.34}, {w * 0.72, h * 0.3}};
  for (const TPt& head : heads) {
    cairo_move_to(cr, base.X + (head.X - base.X) * 0.2, base.Y);
    cairo_curve_to(cr, base.X + (head.X - base.X) * 0.5, base.Y - h * 0.3, head.X, head.Y + h * 0.3, head.X,
                   head.Y + 6);
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 4.4);
    // The path is kept for a second, narrower stroke in green. The difference of 2 pixels in width
    // leaves 1 pixel of ink on each side.
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0x5a8a36));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  }
  // Spiky leaves up the stems.
  for (int side = -1; side <= 1; side += 2) {
    // Two leaves on each side, at 0.18h and 0.38h up the plant. The outline goes outwards along
    // the upper edge, round the tip at 0.26w, and returns along the lower edge with j counting
    // down. Raising or lowering the odd steps by 6 pixels makes the spikes.
    for (int k = 0; k < 2; ++k) {
      const TPt at = {base.X + side * 3.0, base.Y - h * (0.18 + k * 0.2)};
      cairo_new_path(cr);
      cairo_move_to(cr, at.X, at.Y);
      for (int j = 1; j <= 4; ++j) {
        const double x = at.X + side * j * w * 0.06, y = at.Y - j * 3.0;
        cairo_line_to(cr, x, y - (j % 2 ? 6.0 : 0.0));
      }
      cairo_line_to(cr, at.X + side * w * 0.26, at.Y - 8);
      for (int j = 4; j >= 1; --j) cairo_line_to(cr, at.X + side * j * w * 0.06, at.Y - j * 3.0 + (j % 2 ? 6.0 : 2.0));
      cairo_close_path(cr);
      FillOutline(cr, Hex(0x6aa044), Ink, 1.2);
    }
  }
  for (const TPt& head : heads) {
    // Green bulb with cross-hatching, then the purple crown.
    Circle(cr, head.X, head.Y + 8, 7);
    FillOutline(cr, Hex(0x7aa84a), Ink, 1.3);
    cairo_new_path(cr);
    // Nine bristles fan over the upper half circle, from left to right in steps of 22.5 degrees.
    // They are collected in one path so that all the ink lies beneath all the purple. Stroked
    // singly, each bristle's ink would cut across its neighbour.
    for (int k = 0; k < 9; ++k) {
      const double ang = M_PI + k * M_PI / 8;
      cairo_move_to(cr, head.X + std::cos(ang) * 2, head.Y + 2 + std::sin(ang) * 2);
      cairo_line_to(cr, head.X + std::cos(ang) * 9, head.Y + 2 + std::sin(ang) * 11);
    }
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 4.2);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xb04aa8));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  }
}

// Draws count petals evenly around centre, the first at the angle turn. Each is shaped along the x
// axis in a rotated frame and reaches exactly r, while width is the control points' offset, so the
// petal's real half width is only about 0.7 of it. Each petal laps over the one before. The colour
// goes from dark in the middle to light at the rim.
void Petals(cairo_t* cr, TPt centre, int count, double r, double width, double turn, TRgb light, TRgb dark) {
  for (int k = 0; k < count; ++k) {
    const double ang = turn + k * Tau / count;
    cairo_save(cr);
    cairo_translate(cr, centre.X, centre.Y);
    cairo_rotate(cr, ang);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, r * 0.4, -width, r, -width * 0.9, r, 0);
    cairo_curve_to(cr, r, width * 0.9, r * 0.4, width, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    RadialSource(cr, centre.X, centre.Y, 0, centre.X, centre.Y, r, {{0, dark}, {1, light}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.1);
  }
}

// Draws a stem from the root up to the bloom. The control points lie straight above the root and
// straight below the bloom, so it leaves and arrives upright and bends only in between. Callers
// draw the blooms afterwards, which hides the upper end.
void Stem(cairo_t* cr, TPt from, TPt to) {
  cairo_move_to(cr, from.X, from.Y);
  cairo_curve_to(cr, from.X, from.Y - (from.Y - to.Y) * 0.5, to.X, to.Y + (from.Y - to.Y) * 0.4, to.X, to.Y);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 4.0);
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0x5a9a3a));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
}

// Flowers 20: red poppies with dark hearts among grass.
void Poppies(cairo_t* cr, double w, double h) {
  const TPt base = {w / 2, h - 3};
  for (int i = 0; i < 6; ++i) {
    const double t = i / 5.0 - 0.5;
    // The roots span 0.6w and the outer blades lean outwards, by up to 0.4 of their height.
    Blade(cr, {base.X + t * w * 0.6, base.Y}, h * 0.38, t * 0.8, 5, GrassLight, GrassDark);
  }
  const TPt blooms[] = {{w * 0.34, h * 0.3}, {w * 0.64, h * 0.2}, {w * 0.8, h * 0.5}};
  // All the stems are drawn before any bloom, so no stem can cross a flower. A root stands at 0.3
  // of its flower's offset from the middle: for the flower at x = 72 in a picture 90 wide, that is
  // 53.1.
  for (const TPt& b : blooms) Stem(cr, {base.X + (b.X - base.X) * 0.3, base.Y}, b);
  for (const TPt& b : blooms) {
    Petals(cr, b, 4, 11, 9, 0.4, Hex(0xf25a3a), Hex(0xb01818));
    Circle(cr, b.X, b.Y, 3.6);
    FillOutline(cr, Hex(0x2a1a2a), Ink, 0.8);
    Circle(cr, b.X - 4, b.Y - 4, 2.5);
    SetColor(cr, Hex(0xffffff), 0.45);
    cairo_fill(cr);
  }
}

// Flowers 19: white daisies and blue cornflowers.
void Daisies(cairo_t* cr, double w, double h) {
  const TPt base = {w / 2, h - 3};
  for (int i = 0; i < 6; ++i) {
    const double t = i / 5.0 - 0.5;
    // The minus sign turns the lean round compared with the poppies, so the outer blades bend in
    // towards the middle.
    Blade(cr, {base.X + t * w * 0.6, base.Y}, h * 0.36, -t * 0.8, 5, GrassLight, GrassDark);
  }
  const TPt daisies[] = {{w * 0.3, h * 0.28}, {w * 0.7, h * 0.36}};
  const TPt cornflowers[] = {{w * 0.52, h * 0.16}, {w * 0.16, h * 0.52}};
  for (const TPt& b : daisies) Stem(cr, {base.X + (b.X - base.X) * 0.3, base.Y}, b);
  for (const TPt& b : cornflowers) Stem(cr, {base.X + (b.X - base.X) * 0.3, base.Y}, b);
  for (const TPt& b : daisies) {
    // Eleven narrow petals make a daisy, and the yellow disc then covers the point where they
    // meet. The cornflowers below use fewer, wider petals and no disc.
    Petals(cr, b, 11, 10, 2.6, 0.1, Hex(0xffffff), Hex(0xe8e0d0));
    Circle(cr, b.X, b.Y, 3.8);
    RadialSource(cr, b.X - 1, b.Y - 1, 0.5, b.X, b.Y, 4, {{0, Hex(0xffe27a)}, {1, Hex(0xd89a18)}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 0.9);
  }
  for (const TPt& b : cornflowers) Petals(cr, b, 8, 9, 3.4, 0.2, Hex(0x7ab0ff), Hex(0x2848b8));
}

// ---------------------------------------------------------------- tutorial diagrams

// A brass-edged walnut board the tutorial diagrams are drawn on, dark enough for the
// cream labels the game draws over it.
void Board(cairo_t* cr, double x, double y, double w, double h) {
  // The walnut is painted at 0.86 opacity, so a little of what lies behind the board comes
  // through. The inner line is inset by 7 pixels and the rivets by 14, both fixed, so they do not
  // scale with the board.
  RoundedRect(cr, x, y, w, h, 22);
  SoftShadow(cr, 2, 3, 3, 0.35);
  VerticalGradient(cr, y, y + h, Mix(Walnut, WalnutDark, 0.2), WalnutDark, 0.86);
  cairo_fill_preserve(cr);
  SetColor(cr, Brass, 0.95);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke_preserve(cr);
  Outline(cr, Ink, 1.0);
  RoundedRect(cr, x + 7, y + 7, w - 14, h - 14, 16);
  SetColor(cr, BrassLight, 0.35);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  for (const auto& [rx, ry] : {std::pair{x + 14, y + 14}, std::pair{x + w - 14, y + 14}, std::pair{x + 14, y + h - 14},
                               std::pair{x + w - 14, y + h - 14}})
    Rivet(cr, rx, ry, 3.2);
}

// A fat arrow from a to b with an outlined head.
void Arrow(cairo_t* cr, TPt a, TPt b, TRgb colour, double width = 9) {
  // (ux, uy) points along the arrow and (-uy, ux) across it; all corners are built from these two,
  // so any direction works. a and b must differ, because their distance is a divisor. From (262,
  // 195) to (150, 195) at width 9 the head is 17.1 long, the neck lies at x = 167.1, the shaft
  // reaches 4.5 to each side and the head 10.8.
  const double dx = b.X - a.X, dy = b.Y - a.Y, len = std::hypot(dx, dy);
  const double ux = dx / len, uy = dy / len, head = width * 1.9;
  const TPt neck = {b.X - ux * head, b.Y - uy * head};
  cairo_new_path(cr);
  cairo_move_to(cr, a.X - uy * width / 2, a.Y + ux * width / 2);
  cairo_line_to(cr, neck.X - uy * width / 2, neck.Y + ux * width / 2);
  cairo_line_to(cr, neck.X - uy * width * 1.2, neck.Y + ux * width * 1.2);
  cairo_line_to(cr, b.X, b.Y);
  cairo_line_to(cr, neck.X + uy * width * 1.2, neck.Y - ux * width * 1.2);
  cairo_line_to(cr, neck.X + uy * width / 2, neck.Y - ux * width / 2);
  cairo_line_to(cr, a.X + uy * width / 2, a.Y - ux * width / 2);
  cairo_close_path(cr);
  SoftShadow(cr, 1, 2, 1.5, 0.35);
  LinearSource(cr, a.X, a.Y - width, a.X, a.Y + width, {{0, Mix(colour, Hex(0xffffff), 0.35)}, {1, colour}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.8);
}

// The game's mouse pointer with a ripple where it clicks.
void ClickMark(cairo_t* cr, double x, double y, double s = 1) {
  // The two ripples have radii of 6s and 12s, the outer at half the opacity of the inner. They are
  // centred on (x, y), which is also the pointer's tip, so that point is the place being clicked.
  for (int k = 1; k <= 2; ++k) {
    Circle(cr, x, y, 6.0 * k * s);
    SetColor(cr, Cream, 0.7 / k);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y + 20 * s);
  cairo_line_to(cr, x + 5 * s, y + 15.5 * s);
  cairo_line_to(cr, x + 9 * s, y + 23 * s);
  cairo_line_to(cr, x + 12 * s, y + 21.5 * s);
  cairo_line_to(cr, x + 8.5 * s, y + 14 * s);
  cairo_line_to(cr, x + 14.5 * s, y + 14 * s);
  cairo_close_path(cr);
  SoftShadow(cr, 1, 1.5, 1.2, 0.4);
  VerticalGradient(cr, y, y + 23 * s, BrassShine, Brass);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.5);
}

// A zone of the screen the player can click, as a translucent dashed panel.
void Zone(cairo_t* cr, double x, double y, double w, double h, TRgb tint) {
  RoundedRect(cr, x, y, w, h, 14);
  SetColor(cr, tint, 0.18);
  cairo_fill_preserve(cr);
  // The dashes apply to every later stroke until they are cleared, so the reset below belongs to
  // this call. The path kept from the tinted fill serves as the border.
  const double dash[] = {7, 5};
  cairo_set_dash(cr, dash, 2, 0);
  SetColor(cr, Cream, 0.85);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// A keyboard key with its legend, top face lit from the top left.
void KeyCap(cairo_t* cr, const TArtFonts& fonts, double x, double y, double w, double h, const std::string& legend,
            double size = 16) {
  RoundedRect(cr, x, y, w, h, 6);
  SoftShadow(cr, 1.5, 3, 2, 0.45);
  VerticalGradient(cr, y, y + h, Hex(0x8a5a36), Hex(0x3a2214));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  // The light top face is inset 4 pixels at the sides, 3 at the top and 7 at the bottom. The
  // deeper strip of dark wood below it reads as the key's front.
  RoundedRect(cr, x + 4, y + 3, w - 8, h - 10, 4);
  VerticalGradient(cr, y + 3, y + h - 7, Hex(0xfff3dc), Hex(0xdcc49a));
  cairo_fill_preserve(cr);
  Outline(cr, Hex(0x6a4a2a), 1.0);
  // The face is selected before TextWidth, so that the legend is centred by the widths of the
  // letters drawn. The legend is placed around (h - 7) / 2, a little above the key's own middle,
  // because the front strip takes up the bottom.
  fonts.UseSans(cr);
  TextPath(cr, legend, x + w / 2 - TextWidth(cr, legend, size) / 2, y + (h - 7) / 2 + size * 0.36, size);
  SetColor(cr, Ink);
  cairo_fill(cr);
}

// A painted caption in cream with a dark outline (used where no label is drawn over
// the picture).
void Caption(cairo_t* cr, const TArtFonts& fonts, const std::string& text, double cx, double baseline, double size) {
  fonts.UseSerif(cr);
  TextPath(cr, text, cx - TextWidth(cr, text, size) / 2, baseline, size);
  // The ink is stroked first and the cream filled over it. The fill hides the inner half of the
  // line, leaving 1.6 pixels of dark edge around letters of full weight.
  SetColor(cr, Ink, 0.9);
  cairo_set_line_width(cr, 3.2);
  cairo_stroke_preserve(cr);
  VerticalGradient(cr, baseline - size, baseline, Cream, Hex(0xd9ccb4));
  cairo_fill(cr);
}

// A grassy strip the diagrams stand on.
void GroundStrip(cairo_t* cr, double x0, double x1, double y) {
  // y is the height of the grass in the middle; the ends drop 14 pixels below it. Figures are
  // placed with their ground at y + 2 so that their feet sink into the grass. The curves use 60
  // pixels at each end, so a strip should be more than 120 wide.
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y + 14);
  cairo_curve_to(cr, x0 + 20, y - 2, x0 + 60, y, (x0 + x1) / 2, y);
  cairo_curve_to(cr, x1 - 60, y, x1 - 20, y - 2, x1, y + 14);
  cairo_curve_to(cr, x1 - 30, y + 22, x0 + 30, y + 22, x0, y + 14);
  cairo_close_path(cr);
  SoftShadow(cr, 0, 3, 2.5, 0.3);
  VerticalGradient(cr, y, y + 22, Hex(0x8cc45a), Hex(0x4a7a2a));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
}

// A goblin-ish forest troll with a club: the enemy the attack tip points at.
void Troll(cairo_t* cr, double cx, double ground, double s) {
  const TRgb skin = Hex(0x7aa05a), skinDark = Hex(0x46683a);
  // All measures count upwards from ground and are multiplied by s, while the outlines keep fixed
  // widths. The legs come first and reach up to 22s, and the body's lower edge at 17s then covers
  // their tops.
  Limb(cr, {{cx - 7 * s, ground - 22 * s}, {cx - 9 * s, ground - 2 * s}}, 8 * s, Hex(0x5a4a3a));
  Limb(cr, {{cx + 7 * s, ground - 22 * s}, {cx + 9 * s, ground - 2 * s}}, 8 * s, Hex(0x5a4a3a));
  cairo_save(cr);
  cairo_translate(cr, cx, ground - 36 * s);
  cairo_scale(cr, 17 * s, 19 * s);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  LinearSource(cr, cx - 15 * s, ground - 55 * s, cx + 15 * s, ground - 18 * s, {{0, Mix(skin, Hex(0xffffff), 0.2)}, {1, skinDark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  // Belly, and the near arm hanging forward.
  cairo_save(cr);
  cairo_translate(cr, cx - 2 * s, ground - 28 * s);
  cairo_scale(cr, 10 * s, 9 * s);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  SetColor(cr, Hex(0xc8d89a), 0.7);
  cairo_fill(cr);
  // The arm is painted after the belly, so it hangs in front of the body. The face follows, with
  // its features left of the middle, so that he looks left.
  Limb(cr, {{cx - 10 * s, ground - 40 * s}, {cx - 18 * s, ground - 28 * s}, {cx - 16 * s, ground - 20 * s}}, 5 * s,
       skin);
  // Face looking left, brow, ears, tusk.
  cairo_move_to(cr, cx - 11 * s, ground - 47 * s);
  cairo_line_to(cr, cx - 3 * s, ground - 45 * s);
  Outline(cr, Ink, 1.8);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 9 * s, ground - 32 * s);
  cairo_line_to(cr, cx - 8 * s, ground - 36 * s);
  cairo_line_to(cr, cx - 6 * s, ground - 31.5 * s);
  cairo_close_path(cr);
  FillOutline(cr, Hex(0xfff6e0), Ink, 0.8);
  Circle(cr, cx - 7 * s, ground - 42 * s, 2.2 * s);
  FillOutline(cr, Hex(0xfff6d0), Ink, 1.0);
  Circle(cr, cx - 7.6 * s, ground - 42 * s, 1.0 * s);
  SetColor(cr, Ink);
  cairo_fill(cr);
  cairo_move_to(cr, cx - 12 * s, ground - 33 * s);
  cairo_curve_to(cr, cx - 8 * s, ground - 30 * s, cx - 3 * s, ground - 30 * s, cx, ground - 32 * s);
  Outline(cr, Ink, 1.4);
  cairo_new_path(cr);
  cairo_move_to(cr, cx + 12 * s, ground - 48 * s);
  cairo_line_to(cr, cx + 24 * s, ground - 56 * s);
  cairo_line_to(cr, cx + 15 * s, ground - 41 * s);
  cairo_close_path(cr);
  FillOutline(cr, skin, Ink, 1.3);
  // The club raised over the shoulder.
  Limb(cr, {{cx + 8 * s, ground - 30 * s}, {cx + 20 * s, ground - 62 * s}}, 5 * s, wood::Mid);
  cairo_save(cr);
  // The calls act on the circle in reverse order: it is stretched to an ellipse, then tilted, then
  // moved to the end of the handle. Scaling before rotating would skew the head instead.
  cairo_translate(cr, cx + 21 * s, ground - 66 * s);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 6.5 * s, 9 * s);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  FillOutline(cr, wood::Light, Ink, 1.4);
}

// A hero in the diagrams: the walk strip's standing frame, or lunging with the sword
// held high for a strike.
void DiagramHero(cairo_t* cr, double cx, double ground, double s, double lunge = 0) {
  TPose p = WalkPose(0.25, cx, ground, s);
  if (lunge > 0) {
    p.FrontUpperArm = -1.7;
    p.FrontForearm = -1.9;
    p.Sword = TSword::InHand;
    p.SwordAngle = std::atan2(30.0, -12.0);
  }
  Velmor(cr, p);
}

// The mouse tutorial: click left or right of the hero to walk, above to jump, below
// to crouch, on an enemy to attack. The labels are drawn by the game at their places.
void MouseTutorial(cairo_t* cr, double w, double) {
  // Only the board's width follows w. Everything else stands at fixed places in an 800 pixel wide
  // picture, tied to the label positions noted beside the zones, so a zone and its label have to
  // be moved together.
  Board(cr, 14, 34, w - 28, 314);
  Zone(cr, 32, 140, 130, 110, Hex(0x6ab0ff));    // walk left, label at (86, 258)
  Zone(cr, 434, 140, 110, 110, Hex(0x6ab0ff));   // walk right, label at (488, 258)
  Zone(cr, 230, 84, 168, 50, Hex(0xffd070));     // jump, label at (314, 72)
  Zone(cr, 230, 254, 168, 46, Hex(0xff9070));    // crouch, label at (314, 314)
  Zone(cr, 590, 90, 180, 150, Hex(0xff6a6a));    // attack, label right-aligned at 775
  GroundStrip(cr, 190, 440, 240);
  DiagramHero(cr, 314, 242, 1.35);
  Arrow(cr, {262, 195}, {150, 195}, Hex(0x4a8ae0));
  Arrow(cr, {366, 195}, {470, 195}, Hex(0x4a8ae0));
  Arrow(cr, {314, 128}, {314, 96}, Hex(0xe8b040), 8);
  Arrow(cr, {354, 248}, {354, 286}, Hex(0xe06a40), 8);
  ClickMark(cr, 96, 184);
  ClickMark(cr, 500, 184);
  ClickMark(cr, 258, 98);
  ClickMark(cr, 380, 268);
  GroundStrip(cr, 600, 760, 232);
  // The troll's ground lies 2 pixels below the top of its strip, as the hero's does on his. With
  // his club raised he is just under 100 pixels tall at this size, so he fits inside the attack
  // zone from y = 90 to 240.
  Troll(cr, 690, 234, 1.3);
  ClickMark(cr, 706, 200);
  // The sword that the click on the enemy means.
  Limb(cr, {{612, 130}, {650, 102}}, 4, Hex(0xdfe6f0));
  // The brass guard is painted after the blade and crosses its lower end.
  Limb(cr, {{606, 126}, {618, 138}}, 3, Brass);
}

// A small horseshoe: mounting and leaving the horse.
void HorseshoeIcon(cairo_t* cr, double cx, double cy, double r) {
  // The open ring leaves a gap of 108 degrees at the bottom. It is stroked twice, 0.75r wide in
  // ink and 0.5r in metal, so at r = 11 about 1.4 pixels of ink show on each side.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, M_PI * 0.8, M_PI * 2.2);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, r * 0.75);
  cairo_stroke_preserve(cr);
  LinearSource(cr, 0, cy - r, 0, cy + r, {{0, BrassShine}, {0.5, Gold}, {1, BrassDark}});
  cairo_set_line_width(cr, r * 0.5);
  cairo_stroke(cr);
}

// The keyboard tutorial: the same moves on the keys (no labels are drawn over it, so
// the picture tells the moves by itself).
void KeyTutorial(cairo_t* cr, const TArtFonts& fonts, double w, double) {
  Board(cr, 14, 34, w - 28, 314);
  GroundStrip(cr, 330, 560, 300);
  DiagramHero(cr, 445, 302, 1.4);
  // Arrow keys, then WASD: walk, look up, crouch.
  const double kx = 40, ky = 150, k = 44;
  // Lays out four keys as an upside-down T: one above, three below, with a step of k + 4 = 48
  // pixels. From x = 40 the upper key stands at 88 and the lower row at 40, 88 and 136, ending at
  // 180. Only x varies; the height is shared by both clusters.
  const auto cluster = [&](double x, const char* up, const char* left, const char* down, const char* right,
                           double size) {
    KeyCap(cr, fonts, x + k + 4, ky, k, k, up, size);
    KeyCap(cr, fonts, x, ky + k + 4, k, k, left, size);
    KeyCap(cr, fonts, x + k + 4, ky + k + 4, k, k, down, size);
    KeyCap(cr, fonts, x + 2 * (k + 4), ky + k + 4, k, k, right, size);
  };
  cluster(kx, "\u2191", "\u2190", "\u2193", "\u2192", 22);
  // The first cluster ends at x = 180 and the second begins at 208. The slash is centred at 195,
  // about the middle of that gap.
  Caption(cr, fonts, "/", kx + 3 * (k + 4) + 11, ky + 1.6 * k, 26);
  cluster(kx + 3 * (k + 4) + 24, "W", "A", "S", "D", 16);
  // The two arrows point away from each other at y = 270, below the lower row of keys, which ends
  // at 242.
  Arrow(cr, {200, 270}, {120, 270}, Hex(0x4a8ae0), 7);
  Arrow(cr, {212, 270}, {292, 270}, Hex(0x4a8ae0), 7);
  // Space: jump (the arc over the hero).
  KeyCap(cr, fonts, 560, 64, 190, 46, "Space");
  // The arc peaks at about (445, 145), straight above the hero at x = 445. An arrow from the Space
  // key points to it, so the hero, the arc and the arrow's tip should be moved together.
  cairo_move_to(cr, 372, 296);
  cairo_curve_to(cr, 384, 96, 506, 96, 518, 288);
  const double dash[] = {6, 6};
  cairo_set_dash(cr, dash, 2, 0);
  SetColor(cr, Hex(0xe8b040), 0.95);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  Arrow(cr, {556, 88}, {470, 150}, Hex(0xe8b040), 7);
  // Ctrl: strike with the sword.
  KeyCap(cr, fonts, 620, 156, 96, 46, "Ctrl");
  // A small sword, drawn as a pale blade with the brass guard over its lower end. The arrow from
  // the Ctrl key points at it.
  Limb(cr, {{548, 206}, {596, 170}}, 4, Hex(0xdfe6f0));
  Limb(cr, {{540, 198}, {554, 212}}, 3, Brass);
  Arrow(cr, {616, 182}, {582, 190}, Hex(0xe06a40), 6);
  // Enter: mount or leave the horse.
  KeyCap(cr, fonts, 620, 246, 96, 46, "Enter");
  HorseshoeIcon(cr, 576, 268, 11);
  Arrow(cr, {616, 270}, {596, 270}, Hex(0x4a8ae0), 6);
}

// The catapult tutorial: press above the catapult for more power, below for less, on
// its middle to fire, left or right of it to roll it.
void BonusTutorial(cairo_t* cr, double w, double) {
  Board(cr, 14, 34, w - 28, 314);
  Zone(cr, 30, 150, 150, 110, Hex(0x6ab0ff));     // move, label at (98, 204)
  Zone(cr, 620, 150, 160, 110, Hex(0x6ab0ff));    // move, label right-aligned at 775
  Zone(cr, 330, 58, 192, 70, Hex(0x80e070));      // power up, label at (426, 84)
  Zone(cr, 330, 262, 192, 52, Hex(0xff9070));     // power down, label at (426, 288)
  GroundStrip(cr, 250, 600, 270);
  // The catapult is painted before the fire zone, so the zone's tint and dashed border lie over
  // it. Both are centred on x = 426, as are the two power zones.
  Catapult(cr, 426, 188, 0, 1.0);
  Zone(cr, 384, 176, 84, 52, Hex(0xffd070));      // fire, label at (426, 202)
  Arrow(cr, {300, 236}, {190, 236}, Hex(0x4a8ae0));
  Arrow(cr, {556, 236}, {612, 236}, Hex(0x4a8ae0));
  // The power arrows stand at x = 560, to the right of the zones that end at 522, so they do not
  // run through the labels.
  Arrow(cr, {560, 150}, {560, 96}, Hex(0x60c050), 8);
  Arrow(cr, {560, 200}, {560, 270}, Hex(0xe06a40), 8);
  // Pointers clear of where the labels go.
  ClickMark(cr, 52, 222);
  ClickMark(cr, 648, 222);
  ClickMark(cr, 348, 74);
  ClickMark(cr, 348, 276);
}

// ---------------------------------------------------------------- game over and end

// The dark ribbon the headline and the line under it are drawn on (centred on 400, 400
// and 400, 430).
void TextRibbon(cairo_t* cr, double cy) {
  // Only the height can be chosen; the sides are fixed for a picture 800 wide. With cy = 400 the
  // band goes from y = 366 to 452 at its ends and the tails hang 12 pixels lower, to 464.
  const double left = 150, right = 650, top = cy - 34, bottom = cy + 52;
  // The tails are painted before the band, which then overlaps their upper inner part. They stick
  // out 46 pixels on each side, to x = 104 and 696, and the swallow-tail notch cuts 16 pixels back
  // in. The sign in side mirrors one shape for both ends.
  for (int side = -1; side <= 1; side += 2) {
    const double edge = side < 0 ? left : right, out = edge + side * 46;
    cairo_new_path(cr);
    cairo_move_to(cr, edge, top + 12);
    cairo_line_to(cr, out, top + 12);
    cairo_line_to(cr, out - side * 16, (top + bottom) / 2 + 12);
    cairo_line_to(cr, out, bottom + 12);
    cairo_line_to(cr, edge, bottom + 12);
    cairo_close_path(cr);
    SoftShadow(cr, 1, 2.5, 2, 0.4);
    VerticalGradient(cr, top, bottom + 12, CrimsonLight, CrimsonDark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.8);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, left, top);
  cairo_curve_to(cr, 300, top - 10, 500, top - 10, right, top);
  cairo_line_to(cr, right, bottom);
  cairo_curve_to(cr, 500, bottom - 10, 300, bottom - 10, left, bottom);
  cairo_close_path(cr);
  SoftShadow(cr, 1.5, 3, 3, 0.45);
  VerticalGradient(cr, top, bottom, Hex(0x5a2a2a), Hex(0x2a0e10));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 2.0);
  // The gold lines copy the band's two edges, moved 6 pixels inwards at the ends and about 7 in
  // the middle. A change to the edge curves has to be repeated here.
  cairo_move_to(cr, left + 10, top + 6);
  cairo_curve_to(cr, 300, top - 3, 500, top - 3, right - 10, top + 6);
  cairo_move_to(cr, left + 10, bottom - 6);
  cairo_curve_to(cr, 300, bottom - 15, 500, bottom - 15, right - 10, bottom - 6);
  SetColor(cr, Gold, 0.85);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

// The values are picture coordinates counted downwards, so a smaller number means a higher ridge.
struct THill {
  double Y0, Y1, Y2;  // heights at the left, middle and right
};

// Fills everything from the ridge down to the bottom edge, so hills have to be drawn from the
// farthest to the nearest. The control points on both sides of the middle share Y1, which keeps
// the crest smooth there. Those near the ends lie 20 pixels above Y0 and Y2, which makes the
// flanks swell.
void Hill(cairo_t* cr, double w, double h, THill hill, TRgb top, TRgb bottom, double outline) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, hill.Y0);
  cairo_curve_to(cr, w * 0.25, hill.Y0 - 20, w * 0.35, hill.Y1, w * 0.5, hill.Y1);
  cairo_curve_to(cr, w * 0.65, hill.Y1, w * 0.75, hill.Y2 - 20, w, hill.Y2);
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  VerticalGradient(cr, std::min({hill.Y0, hill.Y1, hill.Y2}), h, top, bottom);
  cairo_fill_preserve(cr);
  // The fill keeps its path for the outline. With an outline of 0 nothing would use it up, and it
  // would become part of the next shape, so it is dropped explicitly.
  if (outline > 0) Outline(cr, Ink, outline);
  else cairo_new_path(cr);
}

// Dusk after the fall: a darkening sky, the hero's sword in a mound with his cloak
// over it, crows going home.
void GameOverPicture(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  // The dusk colours end at 0.62h, which is y = 372 and also the height of the sun's centre. Below
  // that the last colour continues, and the hills cover most of it.
  LinearSource(cr, 0, 0, 0, h * 0.62, {{0, Hex(0x1e1a3a)}, {0.5, Hex(0x4a3058)}, {0.85, Hex(0xb0586a)}, {1, Hex(0xe89a6a)}});
  cairo_fill(cr);
  Circle(cr, 400, 372, 90);
  RadialGlow(cr, 400, 372, 260, Hex(0xffc890), 0.45, 0.0);
  cairo_fill(cr);
  // The disc spans y 322 to 422, but the farther ridge crosses the middle at 350 and the mound
  // rises to about 340. Only its upper edge remains visible.
  Circle(cr, 400, 372, 50);
  RadialGlow(cr, 400, 372, 52, Hex(0xffd8a0), 0.9, 0.6);
  cairo_fill(cr);
  TRandom random(5);
  // The stars keep to the top 160 pixels and are drawn before the clouds, which then pass in front
  // of them.
  for (int i = 0; i < 40; ++i) {
    Circle(cr, random.Range(0, w), random.Range(0, 160), random.Range(0.6, 1.5));
    SetColor(cr, Hex(0xfff4e0), random.Range(0.3, 0.8));
    cairo_fill(cr);
  }
  for (const auto& [x, y, a] : {std::tuple{200.0, 150.0, 0.62}, std::tuple{610.0, 110.0, 0.58}}) {
    cairo_save(cr);
    // The cloud is drawn at full strength into a group and the finished picture is faded once. Its
    // shadow, body and glows therefore fade together and do not show through one another. The x
    // position also serves as the seed, so moving a cloud changes its seed.
    cairo_push_group(cr);
    SoftCloud(cr, x, y, 110, 1.0, static_cast<unsigned>(x));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, a);
    cairo_restore(cr);
  }
  Hill(cr, w, h, {320, 350, 310}, Hex(0x4a3a5a), Hex(0x2a2038), 0);
  Hill(cr, w, h, {380, 365, 390}, Hex(0x3a3048), Hex(0x1a1424), 1.6);
  // Mound with the sword and the cloak.
  cairo_new_path(cr);
  // The mound peaks at about y = 339.5, and the blade's lower end at 345 lies on it. Mound, blade,
  // cloak and cross-guard are painted in this order, so the cloak hides much of the blade and
  // seems to hang from the guard.
  cairo_move_to(cr, 300, 368);
  cairo_curve_to(cr, 340, 330, 460, 330, 500, 368);
  cairo_close_path(cr);
  VerticalGradient(cr, 330, 368, Hex(0x4a3a3a), Hex(0x2a1e22));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  Limb(cr, {{400, 345}, {400, 250}}, 7, Hex(0xb8c0cc));
  Limb(cr, {{400, 262}, {400, 230}}, 5, Hex(0x5a3020));
  Circle(cr, 400, 226, 5);
  FillOutline(cr, BrassLight, Ink, 1.2);
  // The cloak hung over the cross-guard, falling in folds onto the mound.
  cairo_new_path(cr);
  // One closed contour, running clockwise: the shoulders on the guard, the right edge, the wavy
  // hem from right to left, then back up the left edge. It ends on its starting point, so the hem
  // can be reshaped without disturbing the top.
  cairo_move_to(cr, 380, 266);
  cairo_curve_to(cr, 392, 258, 408, 258, 420, 266);
  cairo_curve_to(cr, 440, 290, 446, 322, 462, 352);
  cairo_curve_to(cr, 446, 358, 430, 352, 418, 356);
  cairo_curve_to(cr, 404, 360, 392, 352, 378, 357);
  cairo_curve_to(cr, 364, 360, 350, 354, 338, 352);
  cairo_curve_to(cr, 354, 322, 360, 290, 380, 266);
  cairo_close_path(cr);
  SoftShadow(cr, 2, 3, 3, 0.4);
  LinearSource(cr, 340, 262, 460, 356, {{0, hero::CloakLight}, {0.5, hero::Cloak}, {1, hero::CloakDark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  // Each pair gives a fold's x at the top and at the hem. The folds start 18 pixels apart in all
  // and end 52 apart, so they spread with the cloth.
  for (const auto& [x0, x1] : {std::pair{392.0, 378.0}, std::pair{402.0, 404.0}, std::pair{410.0, 430.0}}) {
    cairo_move_to(cr, x0, 272);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, 300, x1, 320, x1, 352);
  }
  SetColor(cr, hero::CloakDark, 0.8);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  cairo_move_to(cr, 384, 270);
  cairo_curve_to(cr, 374, 292, 366, 316, 356, 346);
  SetColor(cr, Hex(0xa8c8ff), 0.5);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  Limb(cr, {{378, 262}, {422, 262}}, 6, Brass);
  Circle(cr, 400, 268, 4);
  FillOutline(cr, BrassLight, Ink, 1.0);
  // Crows.
  const double birds[][3] = {{560, 190, 1.0}, {590, 210, 0.8}, {520, 222, 0.7}, {230, 230, 0.7}};
  for (const auto& b : birds) {
    // The third value scales the bird, with 9 pixels as the half span at 1.0. The wings are two
    // mirrored curves meeting at (x, y), and all four birds share one stroke.
    const double x = b[0], y = b[1], k = b[2] * 9;
    cairo_move_to(cr, x - k, y - k * 0.3);
    cairo_curve_to(cr, x - k * 0.6, y - k * 0.6, x - k * 0.2, y - k * 0.4, x, y);
    cairo_curve_to(cr, x + k * 0.2, y - k * 0.4, x + k * 0.6, y - k * 0.6, x + k, y - k * 0.3);
  }
  SetColor(cr, Hex(0x120c18), 0.9);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  // Ground where the weeds stand.
  cairo_rectangle(cr, 0, 470, w, h - 470);
  // The ground starts at y = 470, just below the ribbon's tails at 464, and covers the lower part
  // of the hills.
  VerticalGradient(cr, 470, h, Hex(0x241a2a), Hex(0x120c14));
  cairo_fill(cr);
  TextRibbon(cr, 400);
}

// A small castle on the horizon (home).
void HomeCastle(cairo_t* cr, double x, double ground, double s) {
  const TRgb stone = Hex(0xf0e4cc), stoneDark = Hex(0xb09a7a), roof = Hex(0x3f66a8);
  // Every measure is in units of s above ground. The wall comes first and the towers then cover
  // its two ends and its middle.
  cairo_rectangle(cr, x - 40 * s, ground - 34 * s, 80 * s, 34 * s);
  VerticalGradient(cr, ground - 34 * s, ground, stone, stoneDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.5);
  for (double tx : {-40.0, 0.0, 40.0}) {
    // The middle tower is the taller and wider one. At s = 1.5 its wall is 105 pixels high, and
    // the roof and flagpole bring the whole to about 172. The roof height follows from the tower's
    // width, and its eaves stick out by 0.12 of that width on each side.
    const double tw = tx == 0 ? 24 : 18, th = tx == 0 ? 70 : 52;
    cairo_rectangle(cr, x + (tx - tw / 2) * s, ground - th * s, tw * s, th * s);
    VerticalGradient(cr, ground - th * s, ground, stone, stoneDark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.5);
    cairo_move_to(cr, x + (tx - tw * 0.62) * s, ground - th * s);
    cairo_line_to(cr, x + tx * s, ground - (th + tw * 1.2) * s);
    cairo_line_to(cr, x + (tx + tw * 0.62) * s, ground - th * s);
    cairo_close_path(cr);
    VerticalGradient(cr, ground - (th + tw * 1.2) * s, ground - th * s, Mix(roof, Hex(0xffffff), 0.25), roof);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.5);
    const double top = ground - (th + tw * 1.2) * s;
    cairo_move_to(cr, x + tx * s, top);
    cairo_line_to(cr, x + tx * s, top - 16 * s);
    Outline(cr, Ink, 1.2);
    cairo_move_to(cr, x + tx * s, top - 16 * s);
    cairo_line_to(cr, x + (tx + 14) * s, top - 12 * s);
    cairo_line_to(cr, x + tx * s, top - 8 * s);
    cairo_close_path(cr);
    FillOutline(cr, tx == 0 ? CrimsonLight : Hex(0x4a8ae0), Ink, 1.0);
  }
  // The corner radius is half the door's width, so the top becomes a round arch.
  RoundedRect(cr, x - 8 * s, ground - 20 * s, 16 * s, 20 * s, 8 * s);
  FillOutline(cr, Hex(0x3a2418), Ink, 1.0);
}

// Bunting between two points.
void Bunting(cairo_t* cr, TPt a, TPt b, double sag, int flags) {
  cairo_move_to(cr, a.X, a.Y);
  // The control points lie at thirds of the horizontal distance. That makes x advance evenly along
  // the curve, which the spacing of the flags relies on.
  cairo_curve_to(cr, a.X + (b.X - a.X) / 3, a.Y + sag, b.X - (b.X - a.X) / 3, b.Y + sag, b.X, b.Y);
  Outline(cr, Ink, 1.2);
  const TRgb colours[] = {CrimsonLight, Gold, Hex(0x4a8ae0), Hex(0x6ab04a)};
  for (int i = 1; i <= flags; ++i) {
    // Dividing by flags + 1 leaves out both ends. Seven flags between x = 190 and 310 stand 15
    // pixels apart, and with a sag of 20 the fourth hangs at y = 265.
    const double t = static_cast<double>(i) / (flags + 1);
    const double u = 1 - t;
    // This is the cubic curve of the string evaluated at t, using the same four points as the
    // drawing call. If the string's control points change, both formulas must follow or the flags
    // will leave the line.
    const double x = u * u * u * a.X + 3 * u * u * t * (a.X + (b.X - a.X) / 3) + 3 * u * t * t * (b.X - (b.X - a.X) / 3) + t * t * t * b.X;
    const double y = u * u * u * a.Y + 3 * u * u * t * (a.Y + sag) + 3 * u * t * t * (b.Y + sag) + t * t * t * b.Y;
    cairo_move_to(cr, x - 6, y);
    cairo_line_to(cr, x + 6, y);
    cairo_line_to(cr, x, y + 14);
    cairo_close_path(cr);
    FillOutline(cr, colours[i % 4], Ink, 1.0);
  }
}

// Half way: the red outback at sunset, Velmor on his horse on a rise, looking towards
// home across the far side of the world.
void HalfwayPicture(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  LinearSource(cr, 0, 0, 0, h * 0.6, {{0, Hex(0x3a4a9a)}, {0.45, Hex(0xd0708a)}, {0.8, Hex(0xf6a85a)}, {1, Hex(0xffd88a)}});
  cairo_fill(cr);
  Circle(cr, 620, 300, 70);
  RadialGlow(cr, 620, 300, 300, Hex(0xffe0a0), 0.5, 0.0);
  cairo_fill(cr);
  Circle(cr, 620, 300, 44);
  // The glow's centre is moved 8 pixels up and left of the disc, so the sun is a little brighter
  // on that side.
  RadialGlow(cr, 612, 292, 46, Hex(0xfff2c8), 1.0, 0.9);
  cairo_fill(cr);
  SoftCloud(cr, 170, 120, 100, 0.45, 3);
  SoftCloud(cr, 520, 90, 80, 0.4, 4);
  // The great red rock on the plain.
  cairo_new_path(cr);
  // The rock's flat foot at y = 330 would show as a hard line. The plain drawn next rises above it
  // there and covers it, so the rock has to come before the hills.
  cairo_move_to(cr, 60, 330);
  cairo_curve_to(cr, 70, 270, 100, 250, 180, 248);
  cairo_curve_to(cr, 260, 246, 330, 250, 350, 270);
  cairo_curve_to(cr, 370, 290, 372, 320, 380, 330);
  cairo_close_path(cr);
  VerticalGradient(cr, 246, 330, Hex(0xd8643a), Hex(0x8a3218));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.8);
  for (double x : {120.0, 170.0, 230.0, 290.0}) {
    cairo_move_to(cr, x, 254);
    cairo_curve_to(cr, x + 6, 280, x - 4, 300, x + 2, 326);
  }
  SetColor(cr, Hex(0x6a2410), 0.6);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  Hill(cr, w, h, {330, 336, 326}, Hex(0xc85a30), Hex(0x8a3418), 0);
  Hill(cr, w, h, {380, 348, 392}, Hex(0xb04a24), Hex(0x5a2210), 1.8);
  // Spiky tufts of desert grass.
  TRandom random(9);
  for (int i = 0; i < 12; ++i) {
    // The tufts are kept between y = 480 and 590, below the ribbon.
    const double x = random.Range(20, 780), y = random.Range(480, 590), size = random.Range(14, 24);
    for (int k = 0; k < 7; ++k) {
      const double t = k / 6.0 - 0.5;
      // The middle blade has the full size and the outermost only 0.6 of it, and the lean grows
      // with the distance from the middle, which gives a round tuft.
      Blade(cr, {x + t * size * 0.8, y}, size * (1 - std::abs(t) * 0.8), t * 1.2, 3.2, Hex(0xc8c070),
            Hex(0x7a8a3a));
    }
  }
  // Velmor on the rise, facing home (left).
  cairo_save(cr);
  // Mirrors the rider to make him face left. The origin is moved to x = 560 first and then
  // flipped, and the rider is drawn at x = 0, so he turns about his own position. His height is
  // unaffected by the flip.
  cairo_translate(cr, 560, 0);
  cairo_scale(cr, -1, 1);
  Rider(cr, 0.1, 0, 352, 1.2);
  cairo_restore(cr);
  TextRibbon(cr, 400);
}

// Home again: the castle of Marisol by the sea, decked out for the hero's return.
void HomecomingPicture(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  LinearSource(cr, 0, 0, 0, h * 0.62, {{0, Hex(0x3f7fc4)}, {0.55, Hex(0x8ec0e6)}, {0.9, Hex(0xfbe3b4)}, {1, Hex(0xffd090)}});
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  RadialGlow(cr, 120, 80, 480, Hex(0xfff4d0), 0.55, 0.0);
  cairo_fill(cr);
  SoftCloud(cr, 600, 100, 100, 0.9, 7);
  SoftCloud(cr, 260, 170, 70, 0.75, 8);
  // Sea on the right.
  cairo_rectangle(cr, 420, 300, 380, 80);
  // The water reaches from x = 420 to the right edge. The hill drawn afterwards covers its lower
  // part and forms the shore.
  VerticalGradient(cr, 300, 380, Hex(0x5b9ccc), Hex(0x2f6a9e));
  cairo_fill(cr);
  TRandom random(12);
  // The glints are 12 pixel dashes placed inside the water's area and gathered into one path, so
  // crossing dashes do not become brighter.
  for (int i = 0; i < 30; ++i) {
    const double x = random.Range(430, 790), y = random.Range(305, 360);
    cairo_move_to(cr, x - 6, y);
    cairo_line_to(cr, x + 6, y);
  }
  SetColor(cr, Hex(0xfff6d8), 0.7);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  Hill(cr, w, h, {300, 318, 372}, Hex(0x9cc46a), Hex(0x6f9e48), 1.6);
  HomeCastle(cr, 250, 312, 1.5);
  // The string is fixed at x = 190 and 310, the middles of the castle's side towers: 250 plus or
  // minus 40 * 1.5. It has to move with the castle and its scale.
  Bunting(cr, {190, 250}, {310, 250}, 20, 7);
  Hill(cr, w, h, {420, 372, 410}, Hex(0x8cc45a), Hex(0x4a7a2a), 1.6);
  // Flowers along the road home.
  for (const auto& [x, y, poppies] : {std::tuple{60.0, 440.0, true}, std::tuple{700.0, 470.0, false},
                                      std::tuple{40.0, 520.0, false}, std::tuple{730.0, 540.0, true}}) {
    cairo_save(cr);
    // The coordinates give the middle of a clump's lower edge, and the shift turns them into the
    // corner of a 90 x 80 drawing. (60, 440) becomes (15, 360). The save and restore keep the
    // shifts from adding up.
    cairo_translate(cr, x - 45, y - 80);
    if (poppies) Poppies(cr, 90, 80);
    else Daisies(cr, 90, 80);
    cairo_restore(cr);
  }
  // Velmor arriving home on his horse.
  Rider(cr, 0.3, 600, 382, 1.2);
  // The ribbon is painted last so that nothing in the scene covers the place for the headline.
  TextRibbon(cr, 400);
}

}  // namespace

void AddMetaArt(TArtCatalogue& c) {
  // Collects the arguments of one entry under the group "meta"; pw and ph are passed on unchanged
  // and are 0 for every picture here.
  const auto add = [&c](std::string name, int w, int h, int pw, int ph,
                        std::function<void(cairo_t*, const TArtFonts&)> draw) {
    c.push_back({std::move(name), "meta", w, h, pw, ph, std::move(draw)});
  };
  add("sky.sky", 800, 600, 0, 0, [](cairo_t* cr, const TArtFonts&) { Sky(cr, 800, 600); });
  // The tutorial and end pictures use fixed coordinates laid out for 800 x 600, so changing the
  // numbers here alone would not scale them.
  add("game_tutorial1.image", 800, 600, 0, 0, [](cairo_t* cr, const TArtFonts&) { MouseTutorial(cr, 800, 600); });
  add("game_keytutorial1.image", 800, 600, 0, 0,
      [](cairo_t* cr, const TArtFonts& f) { KeyTutorial(cr, f, 800, 600); });
  add("game_tutorialbonus1.image", 800, 600, 0, 0,
      [](cairo_t* cr, const TArtFonts&) { BonusTutorial(cr, 800, 600); });
  add("game_over.image", 800, 600, 0, 0, [](cairo_t* cr, const TArtFonts&) { GameOverPicture(cr, 800, 600); });
  add("game_end.image", 800, 600, 0, 0, [](cairo_t* cr, const TArtFonts&) { HalfwayPicture(cr, 800, 600); });
  add("game_end2.image", 800, 600, 0, 0, [](cairo_t* cr, const TArtFonts&) { HomecomingPicture(cr, 800, 600); });
  // The plants are laid out from the width and height they receive, but leaf widths, petals and
  // lines are partly fixed in pixels. Another size therefore changes their proportions as well.
  add("chwast1.level", 110, 120, 0, 0, [](cairo_t* cr, const TArtFonts&) { WeedTuft(cr, 110, 120); });
  add("chwast2.level", 110, 120, 0, 0, [](cairo_t* cr, const TArtFonts&) { Thistle(cr, 110, 120); });
  add("kwiatek20.level", 90, 80, 0, 0, [](cairo_t* cr, const TArtFonts&) { Poppies(cr, 90, 80); });
  add("kwiatek19.level", 90, 80, 0, 0, [](cairo_t* cr, const TArtFonts&) { Daisies(cr, 90, 80); });
}
