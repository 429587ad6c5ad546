// The main menu's background: a storybook landscape of Marisol (castle, hills, the
// sea with the sentinel's lighthouse), kept calm where the title, the greeting and
// the menu bar sit.
#include "Art.h"

#include <cmath>
#include <vector>

using namespace palette;

namespace {

using namespace art;

// A vertex in drawing units. Y grows downwards, so a smaller Y is a higher point on a hill.
struct TPoint {
  double X, Y;
};

// A closed ridge: a smooth curve through the points, closed along the bottom edge.
void Ridge(cairo_t* cr, const std::vector<TPoint>& pts, double bottom) {
  // The list must hold at least one point, since front() and back() are read unchecked. Points
  // should run from left to right, or the curve doubles back on itself.
  cairo_new_path(cr);
  cairo_move_to(cr, pts.front().X, bottom);
  cairo_line_to(cr, pts.front().X, pts.front().Y);
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const TPoint a = pts[i - 1], b = pts[i];
    // Both control points sit halfway across, at the heights of a and b, so every segment leaves
    // and arrives level and neighbours join without a kink. From (0, 262) to (70, 218) the
    // controls are (35, 262) and (35, 218). The crest therefore never rises above or falls below
    // the listed points.
    const double mx = (a.X + b.X) / 2;
    cairo_curve_to(cr, mx, a.Y, mx, b.Y, b.X, b.Y);
  }
  cairo_line_to(cr, pts.back().X, bottom);
  cairo_close_path(cr);
}

// Here bottom is both the closing edge and the end of the gradient, while top feeds the gradient
// alone and clips nothing. Pass the highest point of the list as top to use the full colour range.
// An outline of 0 leaves the ridge without an ink line, as the distant mountains want.
void FillRidge(cairo_t* cr, const std::vector<TPoint>& pts, double top, double bottom, TRgb light, TRgb dark,
               double outline) {
  Ridge(cr, pts, bottom);
  VerticalGradient(cr, top, bottom, light, dark);
  cairo_fill_preserve(cr);
  // The fill kept the path. When nothing strokes it, it has to be dropped here, or the next shape
  // would be added to the ridge and painted with it.
  if (outline > 0) Outline(cr, Ink, outline);
  else cairo_new_path(cr);
}

// The main puff has its centre at (x, y) and radius s; the others are placed and sized as
// fractions of s. The cloud reaches 1.6 s to the left and 1.7 s to the right, so s = 30 covers
// about 99 units. All puffs share one path and one fill, which keeps a translucent cloud from
// showing darker patches where circles overlap.
void Cloud(cairo_t* cr, double x, double y, double s, double alpha) {
  const double puffs[][3] = {{0, 0, 1.0}, {-0.9, 0.25, 0.7}, {0.95, 0.2, 0.75}, {-0.4, -0.35, 0.75}, {0.45, -0.3, 0.8}};
  cairo_new_path(cr);
  for (const auto& p : puffs) Circle(cr, x + p[0] * s, y + p[1] * s, p[2] * s);
  SetColor(cr, Hex(0xc9b8a8), alpha * 0.55);
  cairo_save(cr);
  cairo_translate(cr, 0, s * 0.12);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  for (const auto& p : puffs) Circle(cr, x + p[0] * s, y + p[1] * s, p[2] * s);
  VerticalGradient(cr, y - s, y + s, Hex(0xfffdf6), Hex(0xf3dcc4), alpha);
  cairo_fill(cr);
}

void RoundTree(cairo_t* cr, double x, double ground, double s, TRgb leaf, TRgb leafDark) {
  cairo_rectangle(cr, x - s * 0.09, ground - s * 0.7, s * 0.18, s * 0.7);
  FillOutline(cr, Hex(0x6b4326), Ink, 1.4);
  cairo_new_path(cr);
  Circle(cr, x, ground - s * 1.05, s * 0.5);
  Circle(cr, x - s * 0.36, ground - s * 0.78, s * 0.36);
  Circle(cr, x + s * 0.38, ground - s * 0.8, s * 0.38);
  VerticalGradient(cr, ground - s * 1.55, ground - s * 0.45, leaf, leafDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  // The highlight sits up and to the left inside the largest leaf circle, far enough from its edge
  // to leave the ink line untouched.
  Circle(cr, x - s * 0.16, ground - s * 1.2, s * 0.2);
  SetColor(cr, Hex(0xfff6c8), 0.22);
  cairo_fill(cr);
}

void Pine(cairo_t* cr, double x, double ground, double s, TRgb c) {
  cairo_rectangle(cr, x - s * 0.06, ground - s * 0.25, s * 0.12, s * 0.25);
  FillOutline(cr, Hex(0x5a3820), Ink, 1.2);
  cairo_new_path(cr);
  for (int tier = 0; tier < 3; ++tier) {
    // Tiers start 0.2, 0.52 and 0.84 s above the ground and narrow upwards. Each tip is 0.55 s
    // above its base, so it overlaps the tier above and no gap opens. All three triangles run the
    // same way round, which keeps the overlaps filled under cairo's default winding rule.
    const double base = ground - s * (0.2 + tier * 0.32), half = s * (0.42 - tier * 0.1);
    cairo_move_to(cr, x - half, base);
    cairo_line_to(cr, x, base - s * 0.55);
    cairo_line_to(cr, x + half, base);
    cairo_close_path(cr);
  }
  VerticalGradient(cr, ground - s * 1.3, ground, Mix(c, Hex(0xffffff), 0.15), Mix(c, Hex(0x000000), 0.35));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.3);
}

// The wall comes first, then the side towers over its ends, and the tall middle tower last. With s
// = 62 the tip of the flagpole is about 113 units above ground.
void Castle(cairo_t* cr, double x, double ground, double s) {
  const TRgb stone = Hex(0xe8dcc6), stoneDark = Hex(0xa89478), roof = Hex(0x4a6fa8);
  // The height h excludes the roof, which adds 1.1 w and overhangs the walls by 0.12 w on each
  // side. The flag is scaled by s instead of w, so it does not change with the tower's width.
  const auto tower = [&](double cx, double w, double h, bool flag) {
    cairo_rectangle(cr, cx - w / 2, ground - h, w, h);
    VerticalGradient(cr, ground - h, ground, stone, stoneDark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.5);
    cairo_move_to(cr, cx - w * 0.62, ground - h);
    cairo_line_to(cr, cx, ground - h - w * 1.1);
    cairo_line_to(cr, cx + w * 0.62, ground - h);
    cairo_close_path(cr);
    VerticalGradient(cr, ground - h - w * 1.1, ground - h, Mix(roof, Hex(0xffffff), 0.25), roof);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.5);
    RoundedRect(cr, cx - w * 0.14, ground - h * 0.72, w * 0.28, h * 0.2, w * 0.14);
    FillOutline(cr, Hex(0x3a2418), Ink, 0.8);
    if (flag) {
      const double top = ground - h - w * 1.1;
      cairo_move_to(cr, cx, top);
      cairo_line_to(cr, cx, top - s * 0.28);
      Outline(cr, Ink, 1.2);
      cairo_move_to(cr, cx, top - s * 0.28);
      cairo_curve_to(cr, cx + s * 0.12, top - s * 0.3, cx + s * 0.14, top - s * 0.18, cx + s * 0.26, top - s * 0.22);
      cairo_line_to(cr, cx, top - s * 0.15);
      cairo_close_path(cr);
      FillOutline(cr, CrimsonLight, Ink, 1.0);
    }
  };
  // Curtain wall with battlements between the towers.
  cairo_new_path(cr);
  cairo_move_to(cr, x - s * 0.7, ground);
  cairo_line_to(cr, x - s * 0.7, ground - s * 0.45);
  for (int i = 0; i < 9; ++i) {
    // Nine equal steps span the wall's 1.4 s. Each has a merlon 0.08 s wide and a slightly
    // narrower gap, so for s = 62 a step of 9.6 splits into about 5.0 and 4.7. The ninth step ends
    // exactly at x + 0.7 s, from where the outline drops straight to the ground.
    const double bx = x - s * 0.7 + i * s * 1.4 / 9;
    cairo_line_to(cr, bx, ground - s * 0.52);
    cairo_line_to(cr, bx + s * 0.08, ground - s * 0.52);
    cairo_line_to(cr, bx + s * 0.08, ground - s * 0.45);
    cairo_line_to(cr, bx + s * 1.4 / 9, ground - s * 0.45);
  }
  cairo_line_to(cr, x + s * 0.7, ground);
  cairo_close_path(cr);
  VerticalGradient(cr, ground - s * 0.52, ground, stone, stoneDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.5);
  RoundedRect(cr, x - s * 0.12, ground - s * 0.3, s * 0.24, s * 0.3, s * 0.12);
  FillOutline(cr, Hex(0x3a2418), Ink, 1.2);
  tower(x - s * 0.72, s * 0.3, s * 0.8, false);
  tower(x + s * 0.72, s * 0.3, s * 0.8, false);
  tower(x, s * 0.36, s * 1.15, true);
}

// The shaft alone is s high; lamp room and roof bring the total to 1.38 s. At s = 70 that is about
// 97 units.
void Lighthouse(cairo_t* cr, double x, double ground, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - s * 0.16, ground);
  cairo_line_to(cr, x - s * 0.1, ground - s);
  cairo_line_to(cr, x + s * 0.1, ground - s);
  cairo_line_to(cr, x + s * 0.16, ground);
  cairo_close_path(cr);
  VerticalGradient(cr, ground - s, ground, Hex(0xfaf0de), Hex(0xc9b493));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // The clip follows the tapering shaft, so the red bands can be plain rectangles wider than the
  // tower. It must be lifted by the restore before the lamp's glow, which spreads beyond the
  // shaft.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  for (int band = 0; band < 2; ++band) {
    cairo_rectangle(cr, x - s, ground - s * (0.35 + band * 0.35), 2 * s, s * 0.14);
  }
  SetColor(cr, CrimsonLight);
  cairo_fill(cr);
  cairo_restore(cr);
  Outline(cr, Ink, 1.5);
  // Lamp room with its glow.
  Circle(cr, x, ground - s * 1.1, s * 0.5);
  RadialGlow(cr, x, ground - s * 1.1, s * 0.5, Hex(0xfff2b0), 0.7, 0.0);
  cairo_fill(cr);
  // The lamp room is painted over its glow, then the roof, and last the dark gallery, which hides
  // the joint between shaft and lamp room.
  cairo_rectangle(cr, x - s * 0.09, ground - s * 1.2, s * 0.18, s * 0.2);
  FillOutline(cr, Hex(0xffe27a), Ink, 1.2);
  cairo_move_to(cr, x - s * 0.14, ground - s * 1.2);
  cairo_line_to(cr, x, ground - s * 1.38);
  cairo_line_to(cr, x + s * 0.14, ground - s * 1.2);
  cairo_close_path(cr);
  FillOutline(cr, Crimson, Ink, 1.3);
  cairo_rectangle(cr, x - s * 0.15, ground - s * 1.02, s * 0.3, s * 0.04);
  FillOutline(cr, Hex(0x3a2a20), Ink, 0.8);
}

// Position and size are random, but colours go round in a fixed cycle of four, so they stay evenly
// mixed for any count.
void Flowers(cairo_t* cr, TRandom& random, double x0, double x1, double y0, double y1, int count) {
  const TRgb colours[] = {Hex(0xfff3f0), Hex(0xf6d04d), Hex(0xe8677a), Hex(0xb9a3ee)};
  for (int i = 0; i < count; ++i) {
    const double x = random.Range(x0, x1), y = random.Range(y0, y1);
    // Flowers lower in the strip are nearer and so larger: the factor runs from 0.7 at y0 to
    // almost 1.3 at y1. The added 1 keeps the division valid when y0 equals y1.
    const double r = random.Range(1.6, 2.8) * (0.7 + (y - y0) / (y1 - y0 + 1) * 0.6);
    Circle(cr, x, y, r);
    FillOutline(cr, colours[i % 4], Hex(0x4a2c18), 0.6);
    Circle(cr, x, y, r * 0.35);
    SetColor(cr, Hex(0xf0a020));
    cairo_fill(cr);
  }
}

void GrassTufts(cairo_t* cr, TRandom& random, double x0, double x1, double y, double spread, TRgb c) {
  // The random step is at least 6, so the loop always ends. All blades gather in one path and are
  // stroked together afterwards, which is why the colour and line width are set after the loop.
  for (double x = x0; x < x1; x += random.Range(6, 14)) {
    const double gy = y + random.Range(-spread, spread), h = random.Range(5, 10);
    cairo_move_to(cr, x - 3, gy);
    cairo_curve_to(cr, x - 2, gy - h * 0.6, x - 1, gy - h, x - 3.5, gy - h * 1.1);
    cairo_move_to(cr, x, gy);
    cairo_line_to(cr, x + 0.5, gy - h * 1.3);
    cairo_move_to(cr, x + 3, gy);
    cairo_curve_to(cr, x + 2, gy - h * 0.6, x + 2.5, gy - h, x + 5, gy - h * 0.9);
  }
  SetColor(cr, c);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

// Painted from back to front, so each layer hides the lower edges of those before it and the order
// matters. The width and height reach just the sky, the sea, the horizon line and the bottom
// shade; the other coordinates are fixed for 800 by 600.
void MenuLandscape(cairo_t* cr, double w, double h) {
  // One generator with a fixed seed serves the glitter, both flower fields and the grass in turn.
  // Adding or removing a single draw shifts everything random that comes after it.
  TRandom random(7);
  // Sky: deep blue at the top, warm gold at the horizon; the sun rises over the sea.
  cairo_rectangle(cr, 0, 0, w, h);
  // Stops are fractions of 360 units: 0.45 lies at y 162 and 0.8 at y 288, just above the sun's
  // centre.
  LinearSource(cr, 0, 0, 0, 360, {{0, TRgb{0.30, 0.52, 0.78}}, {0.45, TRgb{0.55, 0.74, 0.90}}, {0.8, TRgb{0.98, 0.88, 0.70}}, {1, TRgb{1.0, 0.82, 0.55}}});
  cairo_fill(cr);
  const double sunX = 560, sunY = 300;
  for (int i = 0; i < 18; ++i) {
    // With y pointing down, angles from pi to 2 pi cover the upper half. The 18 rays are 10
    // degrees apart, from 185 to 355 degrees, and each is about 5 degrees wide, so light and gap
    // are nearly equal.
    const double a = M_PI + (i + 0.5) * M_PI / 18;
    cairo_move_to(cr, sunX, sunY);
    cairo_line_to(cr, sunX + std::cos(a - 0.045) * 700, sunY + std::sin(a - 0.045) * 700);
    cairo_line_to(cr, sunX + std::cos(a + 0.045) * 700, sunY + std::sin(a + 0.045) * 700);
    cairo_close_path(cr);
  }
  RadialGlow(cr, sunX, sunY, 560, Hex(0xfff4cf), 0.28, 0.0);
  cairo_fill(cr);
  Circle(cr, sunX, sunY, 160);
  RadialGlow(cr, sunX, sunY, 160, Hex(0xfff2c0), 0.75, 0.0);
  cairo_fill(cr);
  Circle(cr, sunX, sunY, 46);
  RadialGlow(cr, sunX - 8, sunY - 10, 48, Hex(0xfffbe8), 1.0, 1.0);
  cairo_fill(cr);
  Cloud(cr, 110, 70, 30, 0.95);
  Cloud(cr, 700, 95, 26, 0.9);
  Cloud(cr, 300, 205, 18, 0.75);
  Cloud(cr, 735, 215, 16, 0.7);
  Cloud(cr, 60, 190, 14, 0.65);

  // Swallows over the hills.
  const double birds[][3] = {{96, 146, 1.0}, {122, 158, 0.8}, {76, 164, 0.7}, {690, 168, 0.9}, {714, 182, 0.7}};
  for (const auto& b : birds) {
    // The third number scales a half wingspan of 7 units, so 0.8 gives a bird 11.2 units wide.
    const double x = b[0], y = b[1], k = b[2] * 7;
    cairo_move_to(cr, x - k, y - k * 0.3);
    cairo_curve_to(cr, x - k * 0.6, y - k * 0.6, x - k * 0.2, y - k * 0.4, x, y);
    cairo_curve_to(cr, x + k * 0.2, y - k * 0.4, x + k * 0.6, y - k * 0.6, x + k, y - k * 0.3);
  }
  SetColor(cr, Hex(0x2b2a3a), 0.85);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);

  // Far mountains (muted blue) behind the greeting, so cream text reads on them.
  FillRidge(cr, {{0, 262}, {70, 218}, {150, 246}, {235, 196}, {330, 238}, {410, 206}, {500, 248}, {560, 232},
                 {630, 256}, {700, 226}, {800, 250}},
            196, 340, Hex(0x5d6d98), Hex(0x7d89a8), 0);
  // Snow caps.
  for (TPoint peak : {TPoint{70, 218}, TPoint{235, 196}, TPoint{410, 206}, TPoint{700, 226}}) {
    // These peaks repeat vertices of the ridge above and must be moved together with them, or the
    // snow floats off the mountain.
    cairo_move_to(cr, peak.X - 22, peak.Y + 14);
    cairo_curve_to(cr, peak.X - 10, peak.Y + 2, peak.X - 6, peak.Y, peak.X, peak.Y);
    cairo_curve_to(cr, peak.X + 6, peak.Y, peak.X + 10, peak.Y + 2, peak.X + 22, peak.Y + 14);
    cairo_curve_to(cr, peak.X + 10, peak.Y + 10, peak.X + 4, peak.Y + 16, peak.X - 4, peak.Y + 11);
    cairo_curve_to(cr, peak.X - 10, peak.Y + 16, peak.X - 14, peak.Y + 9, peak.X - 22, peak.Y + 14);
    SetColor(cr, Hex(0xf4f1ee), 0.85);
    cairo_fill(cr);
  }
  FillRidge(cr, {{0, 290}, {90, 262}, {200, 284}, {300, 258}, {420, 280}, {520, 270}, {600, 292}, {800, 282}}, 258,
            360, Hex(0x4d6288), Hex(0x647a9c), 0);

  // The sea on the right, glittering under the sun.
  cairo_rectangle(cr, 380, 318, w - 380, 90);
  VerticalGradient(cr, 318, 400, Hex(0x5b9ccc), Hex(0x2f6a9e));
  cairo_fill(cr);
  for (int i = 0; i < 40; ++i) {
    // The spread around the sun widens from 0.4 for the first glint to 1.05 for the last, which
    // packs the glitter most densely below the sun.
    const double gx = sunX + random.Range(-180, 200) * (0.4 + i / 60.0), gy = random.Range(322, 360);
    cairo_move_to(cr, gx - random.Range(4, 12), gy);
    cairo_line_to(cr, gx + random.Range(4, 12), gy);
  }
  SetColor(cr, Hex(0xfff6d8), 0.75);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // The half unit centres a line of width 1 on one pixel row, so it stays crisp instead of
  // smearing over two.
  cairo_move_to(cr, 380, 318.5);
  cairo_line_to(cr, w, 318.5);
  SetColor(cr, Hex(0xfff0c8), 0.8);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);

  // Far hills with the castle on the left.
  FillRidge(cr, {{0, 312}, {80, 296}, {170, 302}, {260, 318}, {360, 326}, {460, 346}}, 296, 420, Hex(0x9cc46a),
            Hex(0x6f9e48), 1.6);
  Castle(cr, 150, 302, 62);
  // Pines right of x 200 stand 8 units lower, because the hill falls away on that side.
  for (double px : {40.0, 62.0, 250.0, 272.0, 300.0}) Pine(cr, px, 312 + (px > 200 ? 8 : 0), 30, Hex(0x3f7a3a));

  // Cliff and lighthouse on the right.
  cairo_new_path(cr);
  // The cliff runs down to y 420 so that its flat base disappears behind the meadow painted next.
  cairo_move_to(cr, 640, 420);
  cairo_curve_to(cr, 650, 360, 672, 312, 702, 300);
  cairo_line_to(cr, 760, 296);
  cairo_curve_to(cr, 780, 298, 795, 310, 800, 320);
  cairo_line_to(cr, 800, 420);
  cairo_close_path(cr);
  VerticalGradient(cr, 296, 420, Hex(0xb08a62), Hex(0x6a4a30));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  cairo_move_to(cr, 700, 301);
  cairo_curve_to(cr, 730, 292, 770, 292, 800, 306);
  cairo_line_to(cr, 800, 312);
  cairo_curve_to(cr, 770, 300, 730, 302, 696, 312);
  cairo_close_path(cr);
  FillOutline(cr, Hex(0x8cbc5c), Ink, 1.2);
  Lighthouse(cr, 748, 298, 70);

  // Middle meadow with the winding road towards the castle.
  FillRidge(cr, {{0, 372}, {120, 350}, {260, 362}, {400, 388}, {540, 372}, {660, 392}, {800, 380}}, 350, 520,
            Hex(0x8fc25a), Hex(0x5a9440), 1.8);
  cairo_new_path(cr);
  // The road goes up its right edge, crosses a far end about 12 units wide, and comes back down
  // the left edge to a base 80 wide; that narrowing gives the depth. Both edges must be changed
  // together. The foreground hill later covers its lower part.
  cairo_move_to(cr, 330, 600);
  cairo_curve_to(cr, 360, 520, 470, 470, 380, 430);
  cairo_curve_to(cr, 300, 398, 230, 392, 190, 354);
  cairo_line_to(cr, 178, 356);
  cairo_curve_to(cr, 210, 398, 280, 412, 350, 438);
  cairo_curve_to(cr, 420, 470, 300, 520, 250, 600);
  cairo_close_path(cr);
  VerticalGradient(cr, 354, 600, Hex(0xf0d9a6), Hex(0xc9a56c));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.4);
  RoundTree(cr, 520, 392, 44, Hex(0x7fb548), Hex(0x3f7a32));
  RoundTree(cr, 585, 396, 36, Hex(0x86bc4e), Hex(0x467f34));
  RoundTree(cr, 90, 372, 40, Hex(0x7fb548), Hex(0x3f7a32));
  Flowers(cr, random, 20, 780, 392, 470, 70);

  // Foreground: darker hills framing the menu bar.
  FillRidge(cr, {{0, 452}, {140, 430}, {300, 470}, {420, 486}, {560, 462}, {700, 436}, {800, 448}}, 430, 600,
            Hex(0x5e9a3a), Hex(0x2c5a22), 2.0);
  GrassTufts(cr, random, 0, 800, 500, 40, Hex(0x2a5220));
  Flowers(cr, random, 10, 790, 470, 580, 60);
  // The two large trees deliberately run past the picture's sides, where the surface cuts them
  // off.
  RoundTree(cr, 38, 470, 70, Hex(0x6aa63e), Hex(0x2f6426));
  RoundTree(cr, 770, 462, 76, Hex(0x6aa63e), Hex(0x2f6426));
  Pine(cr, 700, 470, 64, Hex(0x2f6a34));
  // Bottom shade behind the menu bar.
  cairo_rectangle(cr, 0, 470, w, 130);
  VerticalGradient(cr, 470, 600, Hex(0x102008), Hex(0x081004), 0.0);
  {
    // The shade grows from nothing at y 470 to 0.55 at the bottom, so it has no visible upper
    // edge. The fill after this block applies it to the rectangle laid out above.
    VerticalFade(cr, 470, 600, TRgb{0.04, 0.08, 0.02}, 0.0, 0.55);
  }
  cairo_fill(cr);
}

}  // namespace

void AddSceneArt(TArtCatalogue& c) {
  // Nothing is drawn at this point; the entry stores a function to be called later. The size
  // appears both in the entry and inside that function, and the two must agree.
  c.push_back({"game_menu.menu", "scene", 800, 600, 0, 0,
               [](cairo_t* cr, const TArtFonts&) { MenuLandscape(cr, 800, 600); }});
}
