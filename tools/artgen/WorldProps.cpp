// The continents' decorations: trees, bushes, rocks, buildings, props, flowers and the
// plants and grass drawn in front of the play layer. Every one stands with its foot on
// the picture's bottom edge, so a level puts it on a walkable line by its height.
#include "WorldArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

using namespace palette;

namespace world {

using namespace art;

namespace {

// Both widths are used unscaled by w, h or a tree's scale, so a small picture and a large one
// carry the same weight of ink.
constexpr double Line = 2.0;   // outline of large shapes
constexpr double Thin = 1.4;   // outline of small parts

// A trunk from (x, ground) up to (x + lean, top), tapering from width w0 to w1.
void Trunk(cairo_t* cr, double x, double ground, double top, double w0, double w1, double lean, TRgb light, TRgb dark) {
  cairo_new_path(cr);
  // The foot spreads 3 units past the trunk on each side: with w0 = 26 the base is 32 wide.
  cairo_move_to(cr, x - w0 / 2 - 3, ground);
  // Both control points stay at the trunk's half width, one 6 units above the ground and one 40%
  // of the way up. The flare is therefore used up near the ground, and the taper and lean happen
  // mostly in the upper part.
  cairo_curve_to(cr, x - w0 / 2, ground - 6, x - w0 / 2, ground - (ground - top) * 0.4, x + lean - w1 / 2, top);
  cairo_line_to(cr, x + lean + w1 / 2, top);
  // The right side is the same curve walked downwards, so its control points come in reverse
  // order. Change both sides together or the trunk turns lopsided.
  cairo_curve_to(cr, x + w0 / 2, ground - (ground - top) * 0.4, x + w0 / 2, ground - 6, x + w0 / 2 + 3, ground);
  cairo_close_path(cr);
  // The two y values are equal, so the shade runs across the trunk from left to right and does not
  // depend on its height.
  LinearSource(cr, x - w0 / 2, 0, x + w0 / 2, 0, {{0, light}, {1, dark}});
  // The path has to survive the fill because the outline is drawn along the same edge. This
  // fill-then-outline pair recurs in the shapes below.
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
}

// A canopy of overlapping leaf puffs, lit from the top left.
void Puffs(cairo_t* cr, const double (*puffs)[3], int count, TRgb light, TRgb dark, double top, double bottom) {
  // A row of puffs is centre x, centre y and radius. The array arrives as a bare pointer, so count
  // must match its real length.
  cairo_new_path(cr);
  for (int i = 0; i < count; ++i) Circle(cr, puffs[i][0], puffs[i][1], puffs[i][2]);
  // The ink is stroked first at twice the width and the fill covers its inner half, so
  // only the outer edge of the union is outlined.
  SetColor(cr, Ink);
  // With Line = 2 the stroke is 4 wide and the fill hides the inner 2. The visible ink lies wholly
  // outside the circles, so a canopy reaches 2 units further than its radii say.
  cairo_set_line_width(cr, 2 * Line);
  cairo_stroke_preserve(cr);
  // With the even-odd rule, places covered by two circles would become holes. The rule is set here
  // in case the context was left with another one.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // One gradient spans the whole canopy between top and bottom, so the puffs shade as a single
  // mass and not as separate balls.
  VerticalGradient(cr, top, bottom, light, dark);
  cairo_fill(cr);
  // Inner shading edges between the puffs, then highlights on the lit side.
  for (int i = 0; i < count; ++i) {
    cairo_new_path(cr);
    // Cairo's y axis points down and angles grow clockwise, so 1.05 to 1.55 pi (189 to 279
    // degrees) is the upper left of the circle. At 0.8 of the radius the arc stays inside its own
    // puff.
    cairo_arc(cr, puffs[i][0], puffs[i][1], puffs[i][2] * 0.8, M_PI * 1.05, M_PI * 1.55);
    SetColor(cr, Hex(0xfff8d0), 0.35);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
  }
}

// Draws in the leaf's own frame: the base is at (x, y) and the tip lies length away along angle.
// Angle 0 points right and -pi/2 points straight up. Width is the offset of the control points,
// and such a curve reaches only three quarters of it, so width 4 gives a leaf about 6 across.
void Leaf(cairo_t* cr, double x, double y, double length, double angle, double width, TRgb light, TRgb dark,
          double outline = Thin) {
  cairo_save(cr);
  // The move comes before the turn so that the leaf pivots about its base. In the other order the
  // base itself would swing round the picture's origin.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, length * 0.3, -width, length * 0.7, -width, length, 0);
  cairo_curve_to(cr, length * 0.7, width, length * 0.3, width, 0, 0);
  cairo_close_path(cr);
  // The gradient turns with the leaf. One pointing right has its light half on top, one pointing
  // left (angle pi) has it underneath.
  LinearSource(cr, 0, -width, 0, width, {{0, light}, {1, dark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, outline);
  // The midrib is added without clearing the path, so it relies on Outline having used up the
  // leaf's edge. It runs from 2 units in to 85% of the length to stay clear of the ink at both
  // ends.
  cairo_move_to(cr, 2, 0);
  cairo_line_to(cr, length * 0.85, 0);
  SetColor(cr, dark, 0.8);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---- trees

void Oak(cairo_t* cr, const TTheme& t, double w, double h, double scale) {
  // The foot is set 2 units above the bottom edge, here and in most painters below, so that the
  // outline, half of which lies outside the shape, is not cut off. Scale changes the thickness of
  // wood and puffs, while heights are fractions of h.
  const double cx = w / 2, g = h - 2, s = scale;
  Trunk(cr, cx, g, g - h * 0.5, 26 * s, 16 * s, 2, t.WoodLight, t.WoodDark);
  // Two boughs fork from the trunk into the crown.
  for (double dx : {-34.0, 38.0}) {
    // Both boughs go into one path. The ink for the pair is then laid before the wood of the pair,
    // and no dark edge crosses the place where they fork.
    cairo_move_to(cr, cx, h * 0.62);
    cairo_curve_to(cr, cx + dx * 0.3, h * 0.56, cx + dx * 0.7, h * 0.54, cx + dx * s, h * 0.48);
  }
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 9 * s);
  // Stroking one path twice gives an outlined line: 9 wide in ink, then 5.5 in wood, leaves 1.75
  // of ink on each side at scale 1. The first stroke must keep the path for the second.
  cairo_stroke_preserve(cr);
  SetColor(cr, t.WoodDark);
  cairo_set_line_width(cr, 5.5 * s);
  cairo_stroke(cr);
  const double puffs[][3] = {{cx, h * 0.34, 54 * s}, {cx - 52 * s, h * 0.46, 40 * s}, {cx + 54 * s, h * 0.44, 42 * s},
                             {cx - 24 * s, h * 0.23, 40 * s}, {cx + 28 * s, h * 0.21, 38 * s}, {cx, h * 0.53, 42 * s}};
  // The crown goes on last to hide the ends of the boughs and the top of the trunk, which stops
  // near half height while the lowest puff is centred at 0.53 h.
  Puffs(cr, puffs, 6, t.LeafLight, t.LeafDark, h * 0.06, h * 0.68);
}

void Pine(cairo_t* cr, const TTheme& t, double cx, double ground, double height, double width, bool snow) {
  // The stub of trunk is 16% of the height, but the lowest tier starts at 12%, so the foliage
  // covers the joint.
  cairo_rectangle(cr, cx - width * 0.06, ground - height * 0.16, width * 0.12, height * 0.16);
  FillOutline(cr, t.WoodDark, Ink, Thin);
  // Tiers are painted from the bottom up, so each hangs over the tip of the one below. Tier 0
  // starts 12% up and its tip reaches 42%, while tier 1 starts at 32%, an overlap of 10% of the
  // height.
  for (int tier = 0; tier < 4; ++tier) {
    // Going up, the base climbs by 20% of the height and the half width shrinks by 9% of the
    // width: tier 0 has half = 0.5 width, tier 3 sits 72% up with half = 0.23 width.
    const double base = ground - height * (0.12 + tier * 0.2), half = width * (0.5 - tier * 0.09);
    const double tip = base - height * (tier == 3 ? 0.34 : 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - half, base);
    cairo_curve_to(cr, cx - half * 0.5, base - 4, cx - half * 0.2, tip + 10, cx, tip);
    cairo_curve_to(cr, cx + half * 0.2, tip + 10, cx + half * 0.5, base - 4, cx + half, base);
    // The hem sags 3 units at its middle, three quarters of the control points' offset of 4, which
    // keeps the tier from ending in a flat line.
    cairo_curve_to(cr, cx + half * 0.5, base + 4, cx - half * 0.5, base + 4, cx - half, base);
    cairo_close_path(cr);
    LinearSource(cr, cx - half, tip, cx + half, base, {{0, Lighter(t.LeafLight, 0.1)}, {1, t.LeafDark}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Line);
    if (snow) {
      cairo_new_path(cr);
      // The snow shares the tier's tip but ends unevenly. On the left it comes down to a quarter
      // of the tier's height above the base, on the right only to 45%, so it looks drifted to one
      // side.
      cairo_move_to(cr, cx - half * 0.6, base - (base - tip) * 0.25);
      cairo_curve_to(cr, cx - half * 0.3, tip + 12, cx - 4, tip + 4, cx, tip);
      cairo_curve_to(cr, cx + 4, tip + 6, cx + half * 0.2, tip + 14, cx + half * 0.3, base - (base - tip) * 0.45);
      cairo_curve_to(cr, cx, base - (base - tip) * 0.35, cx - half * 0.3, base - (base - tip) * 0.2, cx - half * 0.6,
                     base - (base - tip) * 0.25);
      cairo_close_path(cr);
      FillOutline(cr, Hex(0xfafcff), Ink, 1.0);
    }
  }
}

void Palm(cairo_t* cr, const TTheme& t, double w, double h) {
  // The crown sits 0.16 w to the right of the foot. Starting at 0.45 w instead of the middle
  // leaves room for that lean.
  const double cx = w * 0.45, g = h - 2, topX = cx + w * 0.16, topY = h * 0.22;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 9, g);
  cairo_curve_to(cr, cx - 6, h * 0.6, topX - 14, h * 0.4, topX - 5, topY);
  cairo_line_to(cr, topX + 5, topY);
  cairo_curve_to(cr, topX - 4, h * 0.4, cx + 6, h * 0.6, cx + 9, g);
  cairo_close_path(cr);
  LinearSource(cr, cx - 9, 0, cx + 9, 0, {{0, Hex(0xc8a06a)}, {1, Hex(0x7a5a34)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  for (double y = g - 14; y > topY + 10; y -= 14) {
    // f runs from 0 at the ground to 1 at the crown, and squaring it makes the rings follow the
    // trunk's bend: halfway up they have moved only a quarter of the lean. The lines are 14 units
    // apart and stop 10 short of the crown.
    const double f = (g - y) / (g - topY), x = cx + (topX - cx) * f * f;
    cairo_move_to(cr, x - 7 + f * 2, y);
    cairo_line_to(cr, x + 7, y - 3);
  }
  SetColor(cr, Hex(0x5a3e22), 0.8);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // Directions of the fronds in radians: -2.8 points left and slightly up, -1.6 almost straight
  // up, and 0.3 right and slightly down.
  const double fronds[] = {-2.8, -2.2, -1.6, -1.0, -0.4, 0.3};
  for (double a : fronds) {
    cairo_save(cr);
    // With the origin moved to the crown, the same frond outline serves for all six angles. The
    // save and restore around it keep one turn from adding to the next.
    cairo_translate(cr, topX, topY);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 24, -14, 52, -8, 70, 16);
    cairo_curve_to(cr, 50, 2, 26, 4, 0, 0);
    cairo_close_path(cr);
    LinearSource(cr, 0, -10, 0, 16, {{0, t.LeafLight}, {1, t.LeafDark}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Thin);
    for (int k = 1; k < 6; ++k) {
      // The five ribs stand at 11 to 55 along a frond that is 70 long, which leaves the narrow tip
      // bare.
      const double x = k * 11;
      cairo_move_to(cr, x, -6 + k * 1.6);
      cairo_line_to(cr, x + 6, 6 + k * 1.2);
    }
    SetColor(cr, t.LeafDark, 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  for (double dx : {-5.0, 4.0}) {
    // Drawn after the fronds and the trunk so that the fruit hangs in front of them.
    Circle(cr, topX + dx, topY + 7, 5);
    FillOutline(cr, Hex(0x7a5a2a), Ink, 1.2);
  }
}

void JungleTree(cairo_t* cr, const TTheme& t, double w, double h) {
  // Heights follow h, but sideways distances are fixed units. The rightmost puff reaches cx + 62 +
  // 32 plus 2 of ink, so the picture must be at least 192 wide to hold the crown.
  const double cx = w / 2, g = h - 2;
  // Buttress roots.
  for (double dx : {-30.0, 26.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + dx, g);
    // The roots rise to a point 50 units up on the trunk's axis. They are drawn first, and the
    // trunk then covers their inner halves so only the spread at the foot shows.
    cairo_curve_to(cr, cx + dx * 0.5, g - 10, cx + dx * 0.3, g - 30, cx, g - 50);
    cairo_line_to(cr, cx, g);
    cairo_close_path(cr);
    FillOutline(cr, t.WoodDark, Ink, Thin);
  }
  Trunk(cr, cx, g, h * 0.35, 24, 16, -4, t.WoodLight, t.WoodDark);
  const double puffs[][3] = {{cx - 56, h * 0.32, 34}, {cx - 20, h * 0.22, 42}, {cx + 26, h * 0.2, 44},
                             {cx + 62, h * 0.3, 32},  {cx, h * 0.34, 40},      {cx - 36, h * 0.12, 30},
                             {cx + 36, h * 0.1, 28}};
  Puffs(cr, puffs, 7, t.LeafLight, t.LeafDark, h * 0.02, h * 0.46);
  // Hanging lianas with leaves.
  for (double x : {cx - 60, cx - 10, cx + 56}) {
    cairo_move_to(cr, x, h * 0.4);
    cairo_curve_to(cr, x - 6, h * 0.5, x + 6, h * 0.6, x, h * 0.68);
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 3.4);
    // The liana is outlined like the boughs of the oak: 3.4 of ink below, 1.6 of green on top.
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0x7a9a3a));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // An angle of 1.2 radians is about 69 degrees below the horizontal, so the leaf hangs down
    // from the liana's end.
    Leaf(cr, x, h * 0.68, 12, 1.2, 4, t.LeafLight, t.LeafDark);
  }
  // A bright flower, the continent's accent.
  Circle(cr, cx + 34, h * 0.26, 5);
  FillOutline(cr, t.AccentLight, Ink, 1.2);
}

void Acacia(cairo_t* cr, const TTheme& t, double w, double h) {
  const double cx = w / 2, g = h - 2;
  Trunk(cr, cx, g, h * 0.4, 16, 10, 8, t.WoodLight, t.WoodDark);
  for (double dx : {-44.0, 50.0}) {
    // The boughs start at cx + 8 because the trunk above was given a lean of 8. If one changes,
    // the other has to follow.
    cairo_move_to(cr, cx + 8, h * 0.42);
    cairo_curve_to(cr, cx + dx * 0.4, h * 0.36, cx + dx * 0.8, h * 0.3, cx + dx, h * 0.24);
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    SetColor(cr, t.WoodDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  // The flat umbrella crown.
  cairo_new_path(cr);
  // The crown is tied to the picture's edges, from 6 to w - 4, and not to the trunk. It is painted
  // after the boughs because their ends at 0.24 h lie inside it.
  cairo_move_to(cr, 6, h * 0.26);
  cairo_curve_to(cr, 10, h * 0.12, w * 0.3, h * 0.08, w * 0.5, h * 0.09);
  cairo_curve_to(cr, w * 0.72, h * 0.07, w - 8, h * 0.12, w - 4, h * 0.24);
  cairo_curve_to(cr, w * 0.7, h * 0.29, w * 0.3, h * 0.3, 6, h * 0.26);
  cairo_close_path(cr);
  VerticalGradient(cr, h * 0.06, h * 0.3, t.LeafLight, t.LeafDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  cairo_move_to(cr, w * 0.14, h * 0.15);
  cairo_curve_to(cr, w * 0.3, h * 0.1, w * 0.5, h * 0.1, w * 0.62, h * 0.11);
  SetColor(cr, Hex(0xfff4c0), 0.45);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
}

void Baobab(cairo_t* cr, const TTheme& t, double w, double h) {
  const double cx = w / 2, g = h - 2;
  cairo_new_path(cr);
  // The trunk keeps its fixed width of about 80 at the foot and 42 at the top, whatever w is,
  // while its height follows h.
  cairo_move_to(cr, cx - 40, g);
  cairo_curve_to(cr, cx - 46, h * 0.6, cx - 30, h * 0.4, cx - 20, h * 0.3);
  cairo_line_to(cr, cx + 22, h * 0.3);
  cairo_curve_to(cr, cx + 32, h * 0.4, cx + 46, h * 0.6, cx + 40, g);
  cairo_close_path(cr);
  LinearSource(cr, cx - 40, 0, cx + 40, 0, {{0, Hex(0xc8a486)}, {1, Hex(0x7a5a48)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  for (double dx : {-18.0, 2.0, 20.0}) {
    cairo_move_to(cr, cx + dx, g - 6);
    cairo_curve_to(cr, cx + dx * 1.1, h * 0.6, cx + dx * 0.8, h * 0.45, cx + dx * 0.7, h * 0.34);
  }
  SetColor(cr, Hex(0x6a4a3a), 0.6);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // Each row is a branch's sideways reach in units and the height of its end as a fraction of h.
  const double branches[][2] = {{-44, 0.14}, {-20, 0.08}, {8, 0.06}, {34, 0.1}, {50, 0.2}};
  for (const auto& b : branches) {
    // A branch starts at 30% of its reach, just below the trunk's top at 0.3 h. The widest one,
    // 50, starts 15 off the axis, still within the trunk's top edge, which runs from -20 to 22.
    cairo_move_to(cr, cx + b[0] * 0.3, h * 0.31);
    cairo_line_to(cr, cx + b[0], h * b[1]);
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0x9a7a62));
    cairo_set_line_width(cr, 3.4);
    cairo_stroke(cr);
    // The tuft is centred on the branch's end and drawn after it, so the blunt end of the stroke
    // is hidden. Its gradient spans just its own 18 units.
    Circle(cr, cx + b[0], h * b[1], 9);
    VerticalGradient(cr, h * b[1] - 9, h * b[1] + 9, t.LeafLight, t.LeafDark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Thin);
  }
}

void Blossom(cairo_t* cr, const TTheme& t, double w, double h) {
  const double cx = w / 2, g = h - 2;
  // Bark and petals have fixed colours here. The theme contributes only its seed.
  Trunk(cr, cx, g, h * 0.45, 20, 12, -6, Hex(0x7a5040), Hex(0x3e2620));
  cairo_move_to(cr, cx - 4, h * 0.5);
  cairo_curve_to(cr, cx - 30, h * 0.44, cx - 50, h * 0.4, cx - 64, h * 0.3);
  // A second sub-path in the same path, so both boughs receive their ink before either receives
  // its wood colour.
  cairo_move_to(cr, cx - 2, h * 0.48);
  cairo_curve_to(cr, cx + 24, h * 0.42, cx + 44, h * 0.36, cx + 62, h * 0.28);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0x5a3a30));
  cairo_set_line_width(cr, 3.4);
  cairo_stroke(cr);
  const double puffs[][3] = {{cx, h * 0.24, 44}, {cx - 50, h * 0.3, 32}, {cx + 50, h * 0.28, 34},
                             {cx - 22, h * 0.14, 32}, {cx + 26, h * 0.13, 30}, {cx - 8, h * 0.36, 32}};
  Puffs(cr, puffs, 6, Hex(0xffe4ee), Hex(0xe48cae), h * 0.02, h * 0.46);
  // The seed comes from the theme, so the petals fall in the same places each time the picture is
  // generated.
  TRandom random(t.Seed + 9);
  for (int i = 0; i < 26; ++i) {
    Circle(cr, random.Range(cx - 70, cx + 70), random.Range(h * 0.06, h * 0.42), random.Range(1.5, 3));
    // Every third petal, starting with the first, takes the darker pink: 9 of the 26. The other 17
    // are near white.
    SetColor(cr, i % 3 ? Hex(0xfff6fa) : Hex(0xd8607e), 0.9);
    cairo_fill(cr);
  }
}

void Bamboo(cairo_t* cr, double w, double h, int stalks) {
  // The seed depends on the number of stalks alone, so the large and the small clump do not repeat
  // each other's stalks.
  TRandom random(stalks * 17 + 5);
  for (int s = 0; s < stalks; ++s) {
    // Stalks are spread evenly from 0.2 w to 0.8 w: four of them stand at 0.2, 0.4, 0.6 and 0.8.
    // The max keeps a single stalk from dividing by zero and puts it at 0.2 w.
    const double x = w * (0.2 + 0.6 * s / std::max(1, stalks - 1)), top = random.Range(4, h * 0.25), lean = random.Range(-8, 8);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 5, h - 1);
    cairo_line_to(cr, x - 4 + lean, top);
    cairo_line_to(cr, x + 4 + lean, top);
    cairo_line_to(cr, x + 5, h - 1);
    cairo_close_path(cr);
    LinearSource(cr, x - 5, 0, x + 5, 0, {{0, Hex(0xd8e48a)}, {0.45, Hex(0x9cb24a)}, {1, Hex(0x566a24)}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Thin);
    // Knots are 34 units apart, and each further stalk starts its own 7 units higher. Without that
    // shift the knots of neighbouring stalks would line up in rows.
    for (double y = h - 30 - s * 7; y > top + 10; y -= 34) {
      // f is the share of the stalk's height reached at y. The stalk leans in a straight line, so
      // lean * f puts the knot and its leaf on the stalk.
      const double f = (h - y) / (h - top);
      cairo_move_to(cr, x - 4.5 + lean * f, y);
      cairo_line_to(cr, x + 4.5 + lean * f, y);
      SetColor(cr, Hex(0x3e4a18));
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      // One draw picks the side. Leaves on the right grow from 3 units right of the axis at angles
      // around 0, those on the left from 3 units left around pi, so they point away from the
      // stalk.
      if (random.Next() < 0.5) Leaf(cr, x + lean * f + 3, y, 22, random.Range(-0.5, 0.4), 4.5, Hex(0xa8d060), Hex(0x4a7a2a));
      else Leaf(cr, x + lean * f - 3, y, 22, M_PI + random.Range(-0.4, 0.5), 4.5, Hex(0xa8d060), Hex(0x4a7a2a));
    }
  }
}

void Eucalyptus(cairo_t* cr, const TTheme& t, double w, double h, double scale) {
  const double cx = w / 2, g = h - 2;
  // Scale thins the tree without shortening it: at 0.8 the trunk goes from 16 wide at the foot to
  // 8 at the top, while its height still follows h.
  Trunk(cr, cx, g, h * 0.3, 20 * scale, 10 * scale, 10, Hex(0xf2ece0), Hex(0xb4a890));
  for (int i = 0; i < 4; ++i) {
    // The four bark marks climb from 20 units above the foot in steps of 34 * scale, so the
    // thinner tree has them closer together.
    const double y = g - 20 - i * 34 * scale;
    cairo_move_to(cr, cx - 6, y);
    cairo_curve_to(cr, cx - 2, y - 6, cx + 2, y - 4, cx + 6, y - 10);
  }
  SetColor(cr, Hex(0xa89070), 0.8);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  const double puffs[][3] = {{cx - 40 * scale, h * 0.3, 30 * scale}, {cx + 8, h * 0.18, 38 * scale},
                             {cx + 50 * scale, h * 0.28, 28 * scale}, {cx - 12, h * 0.32, 26 * scale}};
  Puffs(cr, puffs, 4, t.LeafLight, t.LeafDark, h * 0.04, h * 0.44);
}

void IceSpire(cairo_t* cr, double w, double h, int spires) {
  TRandom random(spires * 31 + 7);
  for (int s = 0; s < spires; ++s) {
    // Spires are spread from 0.25 w to 0.75 w and then shifted by up to 8 units. As with the
    // bamboo, the max only matters for a count of one.
    const double x = w * (0.25 + 0.5 * s / std::max(1, spires - 1)) + random.Range(-8, 8);
    // The tip is no lower than 0.45 h, so it stays above the shoulders, which are fixed at 0.6 h
    // on the left and 0.55 h on the right.
    const double top = random.Range(6, h * 0.45), half = random.Range(w * 0.12, w * 0.2);
    cairo_new_path(cr);
    cairo_move_to(cr, x - half, h - 1);
    cairo_line_to(cr, x - half * 0.6, h * 0.6);
    cairo_line_to(cr, x - 3, top);
    cairo_line_to(cr, x + 4, top + 6);
    cairo_line_to(cr, x + half * 0.7, h * 0.55);
    cairo_line_to(cr, x + half, h - 1);
    cairo_close_path(cr);
    // The gradient belongs to the single spire, from its own left foot to its right. Where spires
    // overlap, the light side of the later one therefore stands out against the dark side of the
    // earlier.
    LinearSource(cr, x - half, 0, x + half, 0, {{0, Hex(0xf6fcff)}, {0.45, Hex(0xb4dcf4)}, {1, Hex(0x5a8ec0)}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Line);
    cairo_move_to(cr, x - half * 0.4, h - 10);
    cairo_line_to(cr, x - 2, top + 12);
    SetColor(cr, Hex(0xffffff), 0.8);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 4, top + 8);
    cairo_line_to(cr, x + half * 0.2, h * 0.7);
    SetColor(cr, Hex(0x3e6a9a), 0.5);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    Glint(cr, x - 1, top + 14, 5);
  }
}

// ---- bushes, rocks

void LeafBush(cairo_t* cr, double w, double h, TRgb light, TRgb dark, TRgb berry, bool berries) {
  const double g = h - 2;
  // Centres are spread by w but radii follow h. A bush that is much wider than tall would
  // therefore show its puffs drifting apart.
  const double puffs[][3] = {{w * 0.26, g - h * 0.3, h * 0.3}, {w * 0.5, g - h * 0.45, h * 0.42},
                             {w * 0.74, g - h * 0.32, h * 0.32}, {w * 0.4, g - h * 0.22, h * 0.26},
                             {w * 0.62, g - h * 0.2, h * 0.26}};
  cairo_new_path(cr);
  for (const auto& p : puffs) Circle(cr, p[0], p[1], p[2]);
  // The box closes the gaps between the round puffs near the ground and gives the bush a flat foot
  // at g.
  cairo_rectangle(cr, w * 0.2, g - h * 0.25, w * 0.6, h * 0.25);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 2 * Line);
  cairo_stroke_preserve(cr);
  // The box and the circles overlap, so the nonzero rule is needed to fill them as one shape, as
  // in Puffs.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  VerticalGradient(cr, 0, g, light, dark);
  cairo_fill(cr);
  for (const auto& p : puffs) {
    cairo_new_path(cr);
    cairo_arc(cr, p[0], p[1], p[2] * 0.75, M_PI * 1.1, M_PI * 1.5);
    SetColor(cr, Hex(0xfff8d0), 0.35);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  if (berries) {
    // The seed is the picture's size, so bushes of the same size carry their berries in the same
    // places and only the colours differ between continents.
    TRandom random(static_cast<unsigned>(w + h));
    for (int i = 0; i < 7; ++i) {
      Circle(cr, random.Range(w * 0.25, w * 0.75), random.Range(g - h * 0.7, g - h * 0.15), 3);
      FillOutline(cr, berry, Ink, 1.0);
    }
  }
}

void SnowMound(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  // The mound starts and ends 2 units from the side edges, which leaves room for its outline.
  cairo_move_to(cr, 2, h - 1);
  cairo_curve_to(cr, w * 0.1, h * 0.4, w * 0.3, h * 0.1, w * 0.5, h * 0.16);
  cairo_curve_to(cr, w * 0.62, h * 0.05, w * 0.86, h * 0.3, w - 2, h - 1);
  cairo_close_path(cr);
  VerticalGradient(cr, 0, h, Hex(0xffffff), Hex(0xb8d0e6));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  cairo_move_to(cr, w * 0.2, h * 0.45);
  cairo_curve_to(cr, w * 0.3, h * 0.25, w * 0.4, h * 0.2, w * 0.5, h * 0.22);
  SetColor(cr, Hex(0xffffff));
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  Glint(cr, w * 0.66, h * 0.3, 4);
}

void Boulder(cairo_t* cr, const TTheme& t, double w, double h) {
  // The points run from the lower left over the top to the lower right. The loop below has their
  // number, 7, written into it.
  const double pts[][2] = {{w * 0.06, h * 0.98}, {w * 0.1, h * 0.5},  {w * 0.3, h * 0.16}, {w * 0.56, h * 0.08},
                           {w * 0.8, h * 0.24},  {w * 0.95, h * 0.6}, {w * 0.96, h * 0.98}};
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  for (int i = 1; i < 7; ++i) {
    const double* a = pts[i - 1];
    const double* b = pts[i];
    // The control points sit a third and two thirds of the way along x, raised 4 units from the
    // edge's two ends. The middle of each edge is thereby lifted by 3 units, which turns the
    // corners of a polygon into worn stone.
    cairo_curve_to(cr, (a[0] * 2 + b[0]) / 3, a[1] - 4, (a[0] + b[0] * 2) / 3, b[1] - 4, b[0], b[1]);
  }
  // The closing line is the flat foot at 0.98 h, the one edge without a bulge.
  cairo_close_path(cr);
  StoneFill(cr, t, 0, 0, w, h);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  cairo_move_to(cr, w * 0.2, h * 0.5);
  cairo_curve_to(cr, w * 0.26, h * 0.32, w * 0.38, h * 0.2, w * 0.54, h * 0.16);
  // Ice gets a nearly white sheen, other stone a fainter one.
  SetColor(cr, Hex(0xffffff), t.Wall == TWallStyle::Ice ? 0.8 : 0.45);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  cairo_move_to(cr, w * 0.56, h * 0.1);
  cairo_line_to(cr, w * 0.6, h * 0.42);
  cairo_line_to(cr, w * 0.74, h * 0.6);
  SetColor(cr, Ink, 0.6);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // The cap follows the ground the rock stands on: snow on snow, a patch in the ground's top
  // colour on grass or moss. Any other surface leaves the rock bare.
  if (t.Surface == TSurface::Snow) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.24, h * 0.24);
    cairo_curve_to(cr, w * 0.4, h * 0.06, w * 0.64, h * 0.02, w * 0.82, h * 0.26);
    cairo_curve_to(cr, w * 0.6, h * 0.2, w * 0.4, h * 0.26, w * 0.24, h * 0.24);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0xffffff), Ink, Thin);
  } else if (t.Surface == TSurface::Grass || t.Surface == TSurface::Moss) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.3, h * 0.18);
    cairo_curve_to(cr, w * 0.42, h * 0.06, w * 0.58, h * 0.06, w * 0.66, h * 0.14);
    cairo_curve_to(cr, w * 0.6, h * 0.24, w * 0.5, h * 0.18, w * 0.44, h * 0.28);
    cairo_curve_to(cr, w * 0.4, h * 0.2, w * 0.34, h * 0.26, w * 0.3, h * 0.18);
    cairo_close_path(cr);
    FillOutline(cr, t.TopLight, Ink, Thin);
  }
}

// ---- flowers, plants, grass

void FlowerHead(cairo_t* cr, double x, double y, double r, TRgb petal, TRgb heart, int petals) {
  for (int i = 0; i < petals; ++i) {
    // Petals are spaced evenly round the full circle, so 8 petals stand 45 degrees apart.
    const double a = i * 2 * M_PI / petals;
    cairo_save(cr);
    // The petal's centre lies 0.6 r from the heart and its long half axis is 0.55 r, so petals
    // reach from 0.05 r to 1.15 r. With r = 7 the flower is about 16 across.
    cairo_translate(cr, x + std::cos(a) * r * 0.6, y + std::sin(a) * r * 0.6);
    cairo_rotate(cr, a);
    cairo_scale(cr, r * 0.55, r * 0.32);
    Circle(cr, 0, 0, 1);
    // The scale is undone before the outline is drawn. Cairo keeps the path across the restore, so
    // the ellipse stays, but the pen is round again and the ink has the same width all round.
    cairo_restore(cr);
    FillOutline(cr, petal, Ink, 1.0);
  }
  // Drawn last to cover the inner ends of the petals.
  Circle(cr, x, y, r * 0.35);
  FillOutline(cr, heart, Ink, 1.0);
}

void Stem(cairo_t* cr, double x0, double y0, double x1, double y1, TRgb c) {
  cairo_move_to(cr, x0, y0);
  // Both control points are at half height, one straight above the foot and one straight below the
  // head. The stem leaves the ground and meets the flower vertically, with an S bend between.
  cairo_curve_to(cr, x0, (y0 + y1) / 2, x1, (y0 + y1) / 2, x1, y1);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 3.4);
  cairo_stroke_preserve(cr);
  SetColor(cr, c);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

void Flowers(cairo_t* cr, const TTheme& t, double w, double h, TRgb petal, TRgb petal2, int petals) {
  // The same seed is used again further down, so this generator must not be shared with other
  // drawing.
  TRandom random(t.Seed + 77);
  const double g = h - 2;
  for (int i = 0; i < 6; ++i) {
    const double x = w * (0.14 + i * 0.145) + random.Range(-3, 3), top = random.Range(h * 0.15, h * 0.5);
    Stem(cr, x, g, x + random.Range(-5, 5), top, t.LeafDark);
    // Odd stems bear their leaf to the upper right, even ones to the upper left, 40% of the way up
    // the stem.
    Leaf(cr, x, g - (g - top) * 0.4, 12, i % 2 ? -0.5 : M_PI + 0.5, 3.5, t.LeafLight, t.LeafDark);
  }
  // Heads are drawn in a second pass so that no stem crosses a flower. Restarting the generator
  // replays the same numbers, which is how each head finds its stem. Both loops must therefore
  // draw the same three values in the same order: the shift of x, the top, and the head's offset.
  random = TRandom(t.Seed + 77);
  for (int i = 0; i < 6; ++i) {
    const double x = w * (0.14 + i * 0.145) + random.Range(-3, 3), top = random.Range(h * 0.15, h * 0.5);
    // The two petal colours alternate: the first flower takes petal2, the next petal.
    FlowerHead(cr, x + random.Range(-5, 5), top, 7, i % 2 ? petal : petal2, Hex(0xf6c040), petals);
  }
}

void Fern(cairo_t* cr, double w, double h, TRgb light, TRgb dark) {
  const double cx = w / 2, g = h - 2;
  // Directions in radians around straight up, which is about -1.57. They reach further to the left
  // than is symmetric by design of the numbers: -2.5 is 0.93 from vertical, -0.65 is 0.92.
  const double angles[] = {-2.5, -2.1, -1.75, -1.4, -1.05, -0.65};
  for (double a : angles) {
    cairo_save(cr);
    cairo_translate(cr, cx, g);
    cairo_rotate(cr, a);
    // Fronds get shorter the more they lean: an upright one is 0.85 h long, the one at -2.5 is
    // 0.93 off vertical and loses about a fifth, ending near 0.68 h.
    const double len = h * 0.85 * (1 - std::abs(a + 1.57) * 0.22);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.4, -4, len * 0.8, -2, len, 8);
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke_preserve(cr);
    SetColor(cr, dark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int k = 1; k < 7; ++k) {
      // f is the place along the frond, from 1/7 to 6/7. The y value follows the spine's sag
      // roughly, and the leaflets shrink from about 16.5 units near the foot to 8.7 near the tip.
      const double f = k / 7.0, x = len * f, y = -3 + f * f * 10, l = 18 * (1 - f * 0.6);
      // Leaflets come in pairs, one on each side of the spine. Their outline is 1.0 instead of
      // Thin, since at this density thicker ink would swallow the green.
      Leaf(cr, x, y, l, -1.1, 3.8, light, dark, 1.0);
      Leaf(cr, x, y, l, 0.9, 3.8, light, dark, 1.0);
    }
    cairo_restore(cr);
  }
}

void GrassTufts(cairo_t* cr, double w, double h, TRgb light, TRgb dark, double lean, unsigned seed) {
  TRandom random(seed);
  // The random step of 10 to 18 sets the density, so a wider picture gets more tufts and not wider
  // ones.
  for (double x = 8; x < w - 6; x += random.Range(10, 18)) {
    const double top = random.Range(h * 0.05, h * 0.5);
    cairo_new_path(cr);
    // Blades are rooted at h itself, not 2 above it, so the ink along their base falls on the
    // picture's edge and the grass seems to rise from below it.
    cairo_move_to(cr, x - 5, h);
    // A tuft is two blades on one base 11 units wide. Lean is added to the tips but not to the
    // roots, so it bends the blades without moving them: with lean 3 the tips lie at x - 6 and x +
    // 8.
    cairo_curve_to(cr, x - 4, h * 0.6, x - 6 + lean, top + 8, x - 9 + lean, top);
    cairo_curve_to(cr, x - 2 + lean, top + 10, x, h * 0.5, x + 1, h * 0.6);
    cairo_curve_to(cr, x + 2, top + 6, x + 3 + lean, top + 2, x + 5 + lean, top - 2);
    cairo_curve_to(cr, x + 5, top + 10, x + 6, h * 0.6, x + 6, h);
    cairo_close_path(cr);
    VerticalGradient(cr, top, h, light, dark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Thin);
  }
}

// ---- buildings

void CastleTower(cairo_t* cr, const TTheme& t, double w, double h) {
  const double g = h - 2;
  // Curtain wall with a gate.
  cairo_new_path(cr);
  cairo_move_to(cr, 10, g);
  cairo_line_to(cr, 10, h * 0.56);
  for (int i = 0; i < 8; ++i) {
    // Each of the 8 rounds makes one merlon and one gap, both mw wide. With w = 180, mw is 10: the
    // first merlon spans 10 to 20 and its gap 20 to 30.
    const double x = 10 + i * (w - 20) / 8.0, mw = (w - 20) / 16.0;
    cairo_line_to(cr, x, h * 0.52);
    cairo_line_to(cr, x + mw, h * 0.52);
    cairo_line_to(cr, x + mw, h * 0.56);
    cairo_line_to(cr, x + 2 * mw, h * 0.56);
  }
  // The last gap ends exactly at w - 10, so this line drops straight down the wall's right side.
  cairo_line_to(cr, w - 10, g);
  cairo_close_path(cr);
  StoneFill(cr, t, 0, h * 0.5, w, g);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  // Draws one tower from its axis, width and the y of its wall top. The roof rises above top, so
  // the caller has to leave room for it: 1.1 times the width, and about 24 more with a flag.
  const auto tower = [&](double cx, double tw, double top, bool flag) {
    cairo_rectangle(cr, cx - tw / 2, top, tw, g - top);
    StoneFill(cr, t, cx - tw / 2, top, cx + tw / 2, g);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Line);
    for (double y = top + 20; y < g - 6; y += 18) {
      cairo_move_to(cr, cx - tw / 2 + 2, y);
      cairo_line_to(cr, cx + tw / 2 - 2, y);
    }
    SetColor(cr, t.StoneDark, 0.5);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    RoundedRect(cr, cx - 5, top + 24, 10, 18, 5);
    FillOutline(cr, Hex(0x3a2418), Ink, Thin);
    cairo_new_path(cr);
    // The roof is 1.3 times as wide as the tower, an overhang of 15% of the width on each side.
    cairo_move_to(cr, cx - tw * 0.65, top);
    cairo_line_to(cr, cx, top - tw * 1.1);
    cairo_line_to(cr, cx + tw * 0.65, top);
    cairo_close_path(cr);
    LinearSource(cr, cx - tw, 0, cx + tw, 0, {{0, Hex(0x7296cc)}, {1, Hex(0x334f84)}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Line);
    if (flag) {
      // For the keep, 54 wide, the pole ends 81.4 units above its wall top at 0.3 h. It fits into
      // the picture only from a height of about 272.
      const double ft = top - tw * 1.1;
      cairo_move_to(cr, cx, ft);
      cairo_line_to(cr, cx, ft - 22);
      Outline(cr, Ink, Thin);
      cairo_move_to(cr, cx, ft - 22);
      cairo_curve_to(cr, cx + 10, ft - 24, cx + 12, ft - 14, cx + 22, ft - 18);
      cairo_line_to(cr, cx, ft - 11);
      cairo_close_path(cr);
      FillOutline(cr, t.AccentLight, Ink, 1.2);
    }
  };
  tower(28, 36, h * 0.42, false);
  tower(w - 28, 36, h * 0.42, false);
  // The keep comes last and is the widest, so it stands in front of the wall and of any side tower
  // it meets.
  tower(w / 2, 54, h * 0.3, true);
  // The gate with its portcullis, in the keep's foot.
  cairo_new_path(cr);
  cairo_move_to(cr, w / 2 - 17, g);
  cairo_line_to(cr, w / 2 - 17, g - 30);
  // From pi to 2 pi the arc passes over the top, because y grows downwards. The gate is 34 wide
  // and 47 high at its crown.
  cairo_arc(cr, w / 2, g - 30, 17, M_PI, 2 * M_PI);
  cairo_line_to(cr, w / 2 + 17, g);
  cairo_close_path(cr);
  FillOutline(cr, Hex(0x3a2418), Ink, Line);
  for (double x = w / 2 - 12; x <= w / 2 + 12; x += 6) {
    // The five bars start lower towards the sides to stay under the arch: the middle one at g -
    // 40, the outer ones 7.2 lower.
    cairo_move_to(cr, x, g - 40 + std::abs(x - w / 2) * 0.6);
    cairo_line_to(cr, x, g - 2);
  }
  for (double y = g - 34; y < g; y += 8) {
    cairo_move_to(cr, w / 2 - 15, y);
    cairo_line_to(cr, w / 2 + 15, y);
  }
  SetColor(cr, Hex(0x7a7a84));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void LogCabin(cairo_t* cr, const TTheme& t, double w, double h) {
  const double g = h - 2, x0 = 24, x1 = w - 24, eave = h * 0.46;
  // Logs are laid from the ground up, 14 units each, until the next would start more than 2 above
  // the eave. The roof hides the uneven end.
  for (double y = g - 14; y >= eave - 2; y -= 14) {
    RoundedRect(cr, x0 - 6, y, x1 - x0 + 12, 14, 7);
    VerticalGradient(cr, y, y + 14, t.WoodLight, t.WoodDark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Thin);
    // Log ends are drawn with each log, so the next log up is painted over them where they touch.
    for (double x : {x0 - 1, x1 + 1}) {
      Circle(cr, x, y + 7, 5);
      FillOutline(cr, Hex(0xe8c48c), Ink, 1.1);
    }
  }
  // Door and window are painted over the finished logs, so their places can change without
  // touching the wall.
  cairo_rectangle(cr, w * 0.44, g - 58, 30, 58);
  FillOutline(cr, Darker(t.WoodDark, 0.2), Ink, Line);
  Circle(cr, w * 0.44 + 24, g - 28, 2.4);
  FillOutline(cr, Brass, Ink, 0.8);
  cairo_rectangle(cr, x0 + 12, g - 70, 32, 26);
  FillOutline(cr, Hex(0xffe08a), Ink, Line);
  cairo_move_to(cr, x0 + 28, g - 70);
  cairo_line_to(cr, x0 + 28, g - 44);
  cairo_move_to(cr, x0 + 12, g - 57);
  cairo_line_to(cr, x0 + 44, g - 57);
  Outline(cr, Ink, Thin);
  // Roof and chimney.
  cairo_rectangle(cr, x1 - 40, h * 0.18, 22, 50);
  StoneFill(cr, t, x1 - 40, h * 0.18, x1 - 18, h * 0.36);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  cairo_new_path(cr);
  // The roof comes after the walls and the chimney and overlaps both. It spans from 6 to w - 6,
  // beyond the logs, which start at 18.
  cairo_move_to(cr, 6, eave + 4);
  cairo_line_to(cr, w / 2, h * 0.2);
  cairo_line_to(cr, w - 6, eave + 4);
  cairo_close_path(cr);
  LinearSource(cr, 0, h * 0.2, 0, eave, {{0, Hex(0x8a5a3a)}, {1, Hex(0x4a2e1c)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  for (int i = 1; i < 5; ++i) {
    const double f = i / 5.0;
    // x and y move by the same share of the slope, so both ends of a course lie on the roof's
    // edges. For i = 1 that share is 0.8, near the ridge, and for i = 4 it is 0.2, near the eave.
    cairo_move_to(cr, 6 + (w / 2 - 6) * (1 - f), eave + 4 - (eave + 4 - h * 0.2) * (1 - f));
    cairo_line_to(cr, w - 6 - (w / 2 - 6) * (1 - f), eave + 4 - (eave + 4 - h * 0.2) * (1 - f));
  }
  SetColor(cr, Ink, 0.45);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    // Smoke starts over the chimney's middle at x1 - 29. The puffs grow from 7 to 11 in radius
    // while their opacity falls from 0.7 to 0.34.
    Circle(cr, x1 - 29 + i * 6, h * 0.14 - i * 12, 7 + i * 2);
    SetColor(cr, Hex(0xf2f0ee), 0.7 - i * 0.18);
    cairo_fill(cr);
  }
}

void StepTemple(cairo_t* cr, const TTheme& t, double w, double h) {
  const double g = h - 2;
  const int steps = 5;
  for (int i = 0; i < steps; ++i) {
    // Each step is 0.12 h high and 0.07 w narrower on either side than the one below, so the half
    // width falls from 0.46 w to 0.18 w.
    const double half = w * (0.46 - i * 0.07), y1 = g - i * h * 0.12, y0 = y1 - h * 0.12;
    cairo_rectangle(cr, w / 2 - half, y0, 2 * half, y1 - y0);
    StoneFill(cr, t, w / 2 - half, y0, w / 2 + half, y1);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Line);
    for (double x = w / 2 - half + 18; x < w / 2 + half - 6; x += 22) {
      cairo_move_to(cr, x, y0 + 2);
      cairo_line_to(cr, x, y1 - 2);
    }
    SetColor(cr, t.StoneDark, 0.6);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  }
  // Shrine on top with its dark door and stairs up the middle.
  const double top = g - steps * h * 0.12;
  // The shrine stands on the fifth step, 0.6 h above the ground, and has a fixed size. With its
  // roof slab 52 units above that, the picture needs a height of about 138.
  cairo_rectangle(cr, w / 2 - 34, top - 44, 68, 44);
  StoneFill(cr, t, w / 2 - 34, top - 44, w / 2 + 34, top);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  cairo_rectangle(cr, w / 2 - 12, top - 30, 24, 30);
  FillOutline(cr, Hex(0x2a1a12), Ink, Thin);
  cairo_rectangle(cr, w / 2 - 40, top - 52, 80, 10);
  StoneFill(cr, t, w / 2 - 40, top - 52, w / 2 + 40, top - 42);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  // The stairs are laid over the finished steps, from the shrine's foot to the ground, and cover
  // the joints behind them.
  cairo_rectangle(cr, w / 2 - 16, top, 32, g - top);
  VerticalGradient(cr, top, g, Lighter(t.StoneLight, 0.2), t.StoneDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Thin);
  for (double y = top + 8; y < g; y += 8) {
    cairo_move_to(cr, w / 2 - 15, y);
    cairo_line_to(cr, w / 2 + 15, y);
  }
  SetColor(cr, Ink, 0.5);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // Jungle creeping over the ruin.
  for (double x : {w * 0.16, w * 0.8}) {
    // The greenery is painted last so that it lies over the stones. The two clumps stand clear of
    // the stairs in the middle.
    const double puffs[][3] = {{x, g - 20, 18}, {x + 14, g - 34, 14}, {x - 12, g - 30, 12}};
    Puffs(cr, puffs, 3, t.LeafLight, t.LeafDark, g - 50, g);
  }
}

void Igloo(cairo_t* cr, double w, double h) {
  // The dome's radius comes from the width alone, so h must be at least 0.42 w plus about 3: a
  // picture 200 wide needs a height of 87.
  const double g = h - 2, cx = w / 2, r = w * 0.42;
  cairo_new_path(cr);
  cairo_arc(cr, cx, g, r, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  VerticalGradient(cr, g - r, g, Hex(0xffffff), Hex(0xb6cee4));
  // The path is set aside here because clipping uses it up and the joints replace it, while the
  // outline still needs it at the end.
  const TSavedPath shape(cr);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  for (int row = 1; row < 6; ++row) {
    // Half the width of the dome at this height, by Pythagoras. With r = 84 and row 3 the line is
    // 42 up and half is about 72.7. The max guards the root against a negative rounding error.
    const double y = g - r * row / 6.0, half = std::sqrt(std::max(0.0, r * r - (g - y) * (g - y)));
    cairo_move_to(cr, cx - half, y);
    cairo_line_to(cr, cx + half, y);
    // Upright joints are 28 apart and start at 20 or 8 by turns, so they do not line up from one
    // course to the next. Each runs down from its row line.
    for (double x = cx - half + (row % 2 ? 20 : 8); x < cx + half; x += 28) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + r / 6.0);
    }
  }
  SetColor(cr, Hex(0x7a9ec4), 0.7);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // The clip has to be lifted before the outline is drawn, or the outer half of the ink would be
  // cut away.
  cairo_restore(cr);
  shape.Restore();
  Outline(cr, Ink, Line);
  cairo_new_path(cr);
  cairo_move_to(cr, cx + r * 0.2, g);
  // The entrance is 60 wide and 74 high in fixed units. The dark opening below is inset by 12 on
  // each side, which leaves the thickness of the snow wall.
  cairo_line_to(cr, cx + r * 0.2, g - 44);
  cairo_arc(cr, cx + r * 0.2 + 30, g - 44, 30, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + r * 0.2 + 60, g);
  cairo_close_path(cr);
  VerticalGradient(cr, g - 74, g, Hex(0xffffff), Hex(0xc2d6ea));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  cairo_new_path(cr);
  cairo_move_to(cr, cx + r * 0.2 + 12, g);
  cairo_line_to(cr, cx + r * 0.2 + 12, g - 34);
  cairo_arc(cr, cx + r * 0.2 + 30, g - 34, 18, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + r * 0.2 + 48, g);
  cairo_close_path(cr);
  FillOutline(cr, Hex(0x2a3a52), Ink, Thin);
  cairo_move_to(cr, cx - r * 0.6, g - r * 0.6);
  cairo_curve_to(cr, cx - r * 0.4, g - r * 0.85, cx - r * 0.1, g - r * 0.95, cx + r * 0.1, g - r * 0.96);
  SetColor(cr, Hex(0xffffff));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// Uses fixed colours. The theme is a parameter only so that the function fits the table's painter
// type.
void MudHut(cairo_t* cr, const TTheme& t, double w, double h) {
  const double g = h - 2, cx = w / 2;
  RoundedRect(cr, cx - w * 0.34, h * 0.5, w * 0.68, g - h * 0.5, 10);
  VerticalGradient(cr, h * 0.5, g, Hex(0xd89a5e), Hex(0x8a5430));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  // Painted band and door.
  cairo_new_path(cr);
  for (double x = cx - w * 0.32; x <= cx + w * 0.32; x += 12) {
    // On an empty path the first line_to acts as a move_to, so the zigzag needs no separate start.
    // That is why the path is cleared before the loop.
    cairo_line_to(cr, x, h * 0.64);
    cairo_line_to(cr, x + 6, h * 0.68);
  }
  SetColor(cr, Hex(0xf4e2c0));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  RoundedRect(cr, cx - 18, g - 64, 36, 64, 16);
  FillOutline(cr, Hex(0x3a2012), Ink, Line);
  // Thatched cone roof.
  cairo_new_path(cr);
  // The roof's rim at 0.54 h lies below the wall's top at 0.5 h, so drawing it after the wall
  // hides the rounded corners there.
  cairo_move_to(cr, cx - w * 0.46, h * 0.54);
  cairo_curve_to(cr, cx - w * 0.3, h * 0.4, cx - 20, h * 0.2, cx, h * 0.08);
  cairo_curve_to(cr, cx + 20, h * 0.2, cx + w * 0.3, h * 0.4, cx + w * 0.46, h * 0.54);
  cairo_curve_to(cr, cx + w * 0.2, h * 0.58, cx - w * 0.2, h * 0.58, cx - w * 0.46, h * 0.54);
  cairo_close_path(cr);
  LinearSource(cr, cx - w * 0.4, h * 0.1, cx + w * 0.4, h * 0.56, {{0, Hex(0xf0d488)}, {1, Hex(0x9a7a38)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  cairo_new_path(cr);
  for (int i = -5; i <= 5; ++i) {
    // Eleven straws fan out from 2 units apart near the peak to 0.085 w apart at the rim. The
    // outermost end at 0.425 w, inside the roof's 0.46 w.
    cairo_move_to(cr, cx + i * 2, h * 0.12);
    cairo_line_to(cr, cx + i * w * 0.085, h * 0.55);
  }
  SetColor(cr, Hex(0x8a6a2a), 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  (void)t;
}

void Pagoda(cairo_t* cr, const TTheme& t, double w, double h) {
  const double g = h - 2, cx = w / 2;
  const int tiers = 3;
  // y is the running height of the building. A storey takes 0.16 h and a roof 20 units, so three
  // tiers and the spire of 30 need a picture at least 177 high.
  double y = g;
  for (int i = 0; i < tiers; ++i) {
    const double half = w * (0.3 - i * 0.06), storey = h * 0.16;
    cairo_rectangle(cr, cx - half, y - storey, 2 * half, storey);
    LinearSource(cr, cx - half, 0, cx + half, 0, {{0, t.WoodLight}, {1, t.WoodDark}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Line);
    for (double x = cx - half + 10; x < cx + half - 6; x += 16) {
      cairo_rectangle(cr, x, y - storey + 10, 8, storey - 18);
      FillOutline(cr, Hex(0xfbe6b0), Ink, 1.1);
    }
    y -= storey;
    // The curved roof of the tier.
    const double rh = half + 26;
    cairo_new_path(cr);
    // The eaves end 36 units outside the storey's wall. For the lowest one, with half = 0.3 w,
    // that fits only when w is at least 180.
    cairo_move_to(cr, cx - rh - 10, y - 2);
    cairo_curve_to(cr, cx - rh, y + 4, cx - rh * 0.6, y - 14, cx - half * 0.3, y - 22);
    cairo_line_to(cr, cx + half * 0.3, y - 22);
    cairo_curve_to(cr, cx + rh * 0.6, y - 14, cx + rh, y + 4, cx + rh + 10, y - 2);
    cairo_curve_to(cr, cx + rh * 0.6, y + 6, cx - rh * 0.6, y + 6, cx - rh - 10, y - 2);
    cairo_close_path(cr);
    LinearSource(cr, 0, y - 22, 0, y + 6, {{0, Hex(0x5a6a7a)}, {1, Hex(0x243040)}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Line);
    // The roof is 22 high but y moves by 20, so the next storey overlaps its ridge by 2 and no gap
    // shows between the tiers.
    y -= 20;
  }
  cairo_move_to(cr, cx, y);
  cairo_line_to(cr, cx, y - 30);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  SetColor(cr, Gold);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    // Three rings on the spire, 8 units apart, shrinking in radius from 4 to 2.8.
    Circle(cr, cx, y - 8 - i * 8, 4 - i * 0.6);
    FillOutline(cr, Gold, Ink, 1.0);
  }
}

void Windpump(cairo_t* cr, const TTheme& t, double w, double h) {
  // The wheel has a radius of 52 around the hub and the tank reaches cx + 110. With their ink they
  // need a picture at least 221 high and 222 wide.
  const double g = h - 2, cx = w / 2, hub = h * 0.24;
  // Lattice tower.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 34, g);
  cairo_line_to(cr, cx - 6, hub + 16);
  cairo_move_to(cr, cx + 34, g);
  cairo_line_to(cr, cx + 6, hub + 16);
  for (int i = 0; i < 5; ++i) {
    // f0 and f1 are the lower and upper ends of one of five panels. The half width tapers from 34
    // to 6 along the legs, so the crossed braces end on the legs in each panel.
    const double f0 = i / 5.0, f1 = (i + 1) / 5.0;
    const double ya = g - (g - hub - 16) * f0, yb = g - (g - hub - 16) * f1;
    const double xa = 34 - 28 * f0, xb = 34 - 28 * f1;
    cairo_move_to(cr, cx - xa, ya);
    cairo_line_to(cr, cx + xb, yb);
    cairo_move_to(cr, cx + xa, ya);
    cairo_line_to(cr, cx - xb, yb);
  }
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 4.4);
  // Legs and braces share one path, so the metal colour runs through the crossings without ink
  // between them.
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0xa8acb4));
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  // Wheel of blades and the tail vane.
  cairo_new_path(cr);
  // The vane starts at the hub and is drawn before the blades, which then cover its root.
  cairo_move_to(cr, cx, hub);
  cairo_line_to(cr, cx + 70, hub - 4);
  cairo_line_to(cr, cx + 70, hub + 14);
  cairo_close_path(cr);
  FillOutline(cr, t.AccentLight, Ink, Line);
  for (int i = 0; i < 16; ++i) {
    // Sixteen blades, 22.5 degrees apart. Each widens from 0.08 radians either side at radius 12
    // to 0.12 at 52, about 12.5 units at the rim where blades are some 20 apart, so gaps remain.
    const double a = i * M_PI / 8;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + std::cos(a - 0.08) * 12, hub + std::sin(a - 0.08) * 12);
    cairo_line_to(cr, cx + std::cos(a - 0.12) * 52, hub + std::sin(a - 0.12) * 52);
    cairo_line_to(cr, cx + std::cos(a + 0.12) * 52, hub + std::sin(a + 0.12) * 52);
    cairo_close_path(cr);
    FillOutline(cr, i % 2 ? Hex(0xdadee6) : Hex(0xa4aab6), Ink, 1.1);
  }
  Circle(cr, cx, hub, 8);
  FillOutline(cr, Hex(0x6a6e78), Ink, Thin);
  // Water tank at the foot.
  RoundedRect(cr, cx + 40, g - 40, 70, 40, 4);
  VerticalGradient(cr, g - 40, g, Hex(0xc8ccd4), Hex(0x6a6e78));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  for (double y = g - 30; y < g; y += 10) {
    cairo_move_to(cr, cx + 42, y);
    cairo_line_to(cr, cx + 108, y);
  }
  SetColor(cr, Hex(0x50545e), 0.7);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
}

// ---- props

void FenceSign(cairo_t* cr, const TTheme& t, double w, double h) {
  const double g = h - 2;
  // The pales have a fixed pitch of 28, so a wider picture gets more of them. The rails follow and
  // pass in front.
  for (double x = 8; x < w - 4; x += 28) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, g);
    cairo_line_to(cr, x, h * 0.55);
    cairo_line_to(cr, x + 5, h * 0.5);
    cairo_line_to(cr, x + 10, h * 0.55);
    cairo_line_to(cr, x + 10, g);
    cairo_close_path(cr);
    VerticalGradient(cr, h * 0.5, g, t.WoodLight, t.WoodDark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Thin);
  }
  for (double y : {h * 0.64, h * 0.82}) {
    cairo_rectangle(cr, 2, y, w - 4, 7);
    VerticalGradient(cr, y, y + 7, t.WoodLight, t.WoodDark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Thin);
  }
  // Signpost with two arrows.
  cairo_rectangle(cr, w * 0.5 - 4, h * 0.1, 8, g - h * 0.1);
  VerticalGradient(cr, 0, g, t.WoodLight, t.WoodDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Thin);
  for (int k = 0; k < 2; ++k) {
    // dir mirrors the board: the upper one points right, from x - 26 to a tip at x + 40, the lower
    // one points left with the same lengths.
    const double y = h * (0.14 + k * 0.18), dir = k ? -1 : 1, x = w * 0.5;
    cairo_new_path(cr);
    cairo_move_to(cr, x - dir * 26, y);
    cairo_line_to(cr, x + dir * 30, y);
    cairo_line_to(cr, x + dir * 40, y + 8);
    cairo_line_to(cr, x + dir * 30, y + 16);
    cairo_line_to(cr, x - dir * 26, y + 16);
    cairo_close_path(cr);
    VerticalGradient(cr, y, y + 16, Hex(0xe8c490), Hex(0xa87a48));
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Thin);
    cairo_move_to(cr, x - dir * 18, y + 8);
    cairo_line_to(cr, x + dir * 22, y + 8);
    SetColor(cr, Hex(0x6a4424), 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
}

void Butte(cairo_t* cr, const TTheme& t, double w, double h) {
  const double g = h - 2;
  cairo_new_path(cr);
  cairo_move_to(cr, 4, g);
  cairo_line_to(cr, w * 0.16, h * 0.6);
  cairo_line_to(cr, w * 0.26, h * 0.52);
  cairo_line_to(cr, w * 0.28, h * 0.18);
  cairo_line_to(cr, w * 0.7, h * 0.14);
  cairo_line_to(cr, w * 0.74, h * 0.5);
  cairo_line_to(cr, w * 0.86, h * 0.58);
  cairo_line_to(cr, w - 4, g);
  cairo_close_path(cr);
  StoneFill(cr, t, 0, h * 0.1, w, g);
  // Kept for the outline, since the clip for the rock layers consumes the path, as in the igloo.
  const TSavedPath shape(cr);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  for (double y = h * 0.26; y < g; y += 14) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y + 2);
  }
  SetColor(cr, t.StoneDark, 0.6);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // The shade is wider than the picture on purpose of coverage only: the clip trims it to the
  // butte's right side.
  cairo_rectangle(cr, w * 0.56, 0, w * 0.5, h);
  SetColor(cr, Ink, 0.12);
  cairo_fill(cr);
  cairo_restore(cr);
  // The outline returns after the clip is gone, so its full width is drawn over the ends of the
  // layers.
  shape.Restore();
  Outline(cr, Ink, Line);
  // A saguaro at its foot.
  const double sx = w * 0.12, sy = g;
  cairo_new_path(cr);
  RoundedRect(cr, sx - 5, sy - 50, 10, 50, 5);
  RoundedRect(cr, sx - 16, sy - 36, 7, 20, 3.5);
  RoundedRect(cr, sx + 9, sy - 42, 7, 22, 3.5);
  cairo_rectangle(cr, sx - 16, sy - 20, 16, 5);
  cairo_rectangle(cr, sx, sy - 26, 16, 5);
  // The trunk, the arms and their joints are overlapping pieces of one path, and the nonzero rule
  // fills them as one body.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  VerticalGradient(cr, sy - 50, sy, Hex(0x8ac060), Hex(0x3a7030));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Thin);
}

void Stele(cairo_t* cr, const TTheme& t, double w, double h) {
  const double g = h - 2, x0 = w * 0.22, x1 = w * 0.78;
  RoundedRect(cr, x0, h * 0.1, x1 - x0, g - h * 0.1, 10);
  StoneFill(cr, t, x0, h * 0.1, x1, g);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  // Carved face.
  const double cx = w / 2, cy = h * 0.42;
  cairo_rectangle(cr, cx - 18, cy - 16, 12, 8);
  cairo_rectangle(cr, cx + 6, cy - 16, 12, 8);
  SetColor(cr, Darker(t.StoneDark, 0.3));
  cairo_fill(cr);
  cairo_move_to(cr, cx, cy - 6);
  cairo_line_to(cr, cx - 5, cy + 8);
  cairo_line_to(cr, cx + 5, cy + 8);
  cairo_move_to(cr, cx - 14, cy + 18);
  cairo_line_to(cr, cx + 14, cy + 18);
  cairo_move_to(cr, x0 + 6, h * 0.72);
  cairo_line_to(cr, x1 - 6, h * 0.72);
  cairo_move_to(cr, x0 + 6, h * 0.8);
  cairo_line_to(cr, x1 - 6, h * 0.8);
  SetColor(cr, Darker(t.StoneDark, 0.3), 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Moss and a vine over the top.
  cairo_new_path(cr);
  cairo_move_to(cr, x0 + 2, h * 0.16);
  cairo_curve_to(cr, x0 + 10, h * 0.06, x1 - 20, h * 0.06, x1 - 6, h * 0.14);
  cairo_curve_to(cr, x1 - 20, h * 0.2, x0 + 20, h * 0.22, x0 + 2, h * 0.16);
  cairo_close_path(cr);
  FillOutline(cr, t.TopLight, Ink, Thin);
  // Four leaves descend the right edge from 0.2 h to 0.62 h, turning from 0.6 to 1.5 radians, so
  // the lowest hangs almost straight down.
  for (int i = 0; i < 4; ++i) Leaf(cr, x1 - 4, h * (0.2 + i * 0.14), 14, 0.6 + i * 0.3, 4, t.LeafLight, t.LeafDark);
}

void Snowman(cairo_t* cr, const TTheme& t, double w, double h) {
  const double g = h - 2, cx = w / 2;
  // Each row is centre y and radius, from the bottom up. The balls overlap by 8 and 5 units and
  // the head ends 121 above the ground, so the picture needs a height of about 124.
  const double balls[][2] = {{g - 30, 30}, {g - 74, 22}, {g - 106, 15}};
  for (const auto& b : balls) {
    Circle(cr, cx, b[0], b[1]);
    // The light's centre is shifted up and left by 0.4 of the radius. The outer circle is 1.1
    // radii, so the darkest tone is not quite reached at the lower right edge.
    RadialSource(cr, cx - b[1] * 0.4, b[0] - b[1] * 0.4, 1, cx, b[0], b[1] * 1.1,
                 {{0, Hex(0xffffff)}, {0.7, Hex(0xeaf2fa)}, {1, Hex(0xa8c2dc)}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Line);
  }
  for (int i = 0; i < 3; ++i) {
    Circle(cr, cx, g - 82 + i * 10, 2.4);
    SetColor(cr, Ink);
    cairo_fill(cr);
  }
  Circle(cr, cx - 5, g - 110, 2);
  Circle(cr, cx + 5, g - 110, 2);
  SetColor(cr, Ink);
  cairo_fill(cr);
  cairo_move_to(cr, cx, g - 106);
  cairo_line_to(cr, cx + 14, g - 103);
  cairo_line_to(cr, cx, g - 101);
  cairo_close_path(cr);
  FillOutline(cr, Hex(0xf08a2a), Ink, 1.0);
  // Scarf in the continent's accent.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 16, g - 94);
  cairo_curve_to(cr, cx - 6, g - 90, cx + 6, g - 90, cx + 16, g - 94);
  cairo_line_to(cr, cx + 16, g - 88);
  cairo_line_to(cr, cx + 20, g - 70);
  cairo_line_to(cr, cx + 12, g - 70);
  cairo_line_to(cr, cx + 9, g - 86);
  cairo_curve_to(cr, cx, g - 84, cx - 10, g - 84, cx - 16, g - 88);
  cairo_close_path(cr);
  FillOutline(cr, t.Accent, Ink, Thin);
  // Stick arms.
  cairo_move_to(cr, cx - 20, g - 76);
  cairo_line_to(cr, cx - 44, g - 92);
  cairo_move_to(cr, cx + 20, g - 76);
  cairo_line_to(cr, cx + 44, g - 90);
  SetColor(cr, Hex(0x5a3a22));
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
}

void ClayPots(cairo_t* cr, const TTheme& t, double w, double h) {
  const double g = h - 2;
  // Each row is the pot's x, its body size and its mouth size. A size of 40 gives r = 20 and a pot
  // 50 high.
  const double pots[][3] = {{w * 0.3, 40, 26}, {w * 0.68, 30, 20}, {w * 0.5, 22, 14}};
  for (int i = 0; i < 3; ++i) {
    const double x = pots[i][0], r = pots[i][1] * 0.5, tall = pots[i][1] + 10;
    // The third pot stands 14 units higher than the other two and is drawn last, over them.
    const double base = i == 2 ? g - 14 : g;
    cairo_new_path(cr);
    cairo_move_to(cr, x - pots[i][2] * 0.3, base - tall);
    cairo_curve_to(cr, x - r * 1.6, base - tall * 0.7, x - r * 1.4, base, x - r * 0.5, base);
    cairo_line_to(cr, x + r * 0.5, base);
    cairo_curve_to(cr, x + r * 1.4, base, x + r * 1.6, base - tall * 0.7, x + pots[i][2] * 0.3, base - tall);
    cairo_close_path(cr);
    LinearSource(cr, x - r, 0, x + r, 0, {{0, Hex(0xe4a064)}, {1, Hex(0x8a4a24)}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Line);
    cairo_move_to(cr, x - r * 1.2, base - tall * 0.5);
    cairo_line_to(cr, x + r * 1.2, base - tall * 0.5);
    SetColor(cr, t.Accent);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, x, base - tall);
    cairo_scale(cr, pots[i][2] * 0.35, 3);
    Circle(cr, 0, 0, 1);
    // The squeezed circle becomes the oval mouth. As with the petals, the scale is undone before
    // the ink goes on so that the line stays even.
    cairo_restore(cr);
    FillOutline(cr, Hex(0x3a2012), Ink, 1.2);
  }
}

void StoneLantern(cairo_t* cr, const TTheme& t, double w, double h) {
  const double g = h - 2, cx = w / 2;
  const auto slab = [&](double half, double y0, double y1) {
    RoundedRect(cr, cx - half, y0, 2 * half, y1 - y0, 3);
    StoneFill(cr, t, cx - half, y0, cx + half, y1);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Line);
  };
  // The slabs are stacked from the ground up, each starting where the last ended. The heights are
  // fixed units and the ball on the roof reaches g - 125, so the picture must be about 128 high.
  slab(30, g - 12, g);
  slab(10, g - 56, g - 12);
  slab(26, g - 64, g - 56);
  slab(20, g - 92, g - 64);
  cairo_rectangle(cr, cx - 10, g - 86, 20, 16);
  RadialGlow(cr, cx, g - 78, 14, Hex(0xffe08a), 1.0, 0.6);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Thin);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 40, g - 92);
  cairo_curve_to(cr, cx - 20, g - 100, cx - 10, g - 110, cx, g - 118);
  cairo_curve_to(cr, cx + 10, g - 110, cx + 20, g - 100, cx + 40, g - 92);
  cairo_close_path(cr);
  StoneFill(cr, t, cx - 40, g - 118, cx + 40, g - 92);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  Circle(cr, cx, g - 120, 5);
  StoneFill(cr, t, cx - 5, g - 125, cx + 5, g - 115);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Thin);
}

void TermiteMound(cairo_t* cr, const TTheme& t, double w, double h) {
  const double g = h - 2, cx = w / 2;
  // Each row is a spire's x, the height of its tip as a fraction of h and half the width of its
  // foot.
  const double spires[][3] = {{cx - 20, 0.4, 20}, {cx + 4, 0.06, 26}, {cx + 28, 0.32, 18}};
  cairo_new_path(cr);
  for (const auto& s : spires) {
    cairo_move_to(cr, s[0] - s[2], g);
    cairo_curve_to(cr, s[0] - s[2] * 0.8, h * 0.6, s[0] - 6, h * s[1] + 10, s[0], h * s[1]);
    cairo_curve_to(cr, s[0] + 6, h * s[1] + 10, s[0] + s[2] * 0.8, h * 0.6, s[0] + s[2], g);
    cairo_close_path(cr);
  }
  // The three spires overlap at the foot, and the nonzero rule fills them as one mound.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  LinearSource(cr, cx - 40, 0, cx + 40, 0, {{0, Lighter(t.SoilLight, 0.2)}, {1, t.SoilDark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  TRandom random(t.Seed + 5);
  for (int i = 0; i < 12; ++i) {
    const double x = random.Range(cx - 30, cx + 36), y = random.Range(h * 0.3, g - 6);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + random.Range(-3, 3), y + 7);
  }
  SetColor(cr, t.SoilDark, 0.8);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
}

// ---- the table: what each continent shows for each kind

using TPainter = std::function<void(cairo_t*, const TTheme&, double, double)>;

// Built once on the first call and then shared. A key is the theme's code, an underscore and the
// kind. Functions with the painter's signature go in directly, the others through a lambda that
// fixes their extra arguments. A kind left out here falls back to the shared drawings in
// Decoration, and an entry added here overrides them.
const std::map<std::string, TPainter>& Painters() {
  static const std::map<std::string, TPainter> painters = {
      // Europe: oaks, pines, the castle, a fence with its signpost, daisies and ferns.
      {"eu_tree_1", [](cairo_t* cr, const TTheme& t, double w, double h) { Oak(cr, t, w, h, 1.0); }},
      {"eu_tree_2", [](cairo_t* cr, const TTheme& t, double w, double h) { Pine(cr, t, w / 2, h - 2, h - 4, w * 0.8, false); }},
      {"eu_building", CastleTower},
      {"eu_prop", FenceSign},
      {"eu_flowers", [](cairo_t* cr, const TTheme& t, double w, double h) { Flowers(cr, t, w, h, Hex(0xfffaf0), Hex(0xe0404a), 8); }},
      {"eu_plant", [](cairo_t* cr, const TTheme& t, double w, double h) { Fern(cr, w, h, t.LeafLight, t.LeafDark); }},
      // North America: tall pines, the log cabin, a canyon butte, lupines.
      {"na_tree_1", [](cairo_t* cr, const TTheme& t, double w, double h) { Pine(cr, t, w / 2, h - 2, h - 4, w * 0.9, false); }},
      {"na_tree_2", [](cairo_t* cr, const TTheme& t, double w, double h) {
         // The shorter pine is drawn first, so the taller one stands in front where they overlap.
         Pine(cr, t, w * 0.35, h - 2, h * 0.8, w * 0.6, false);
         Pine(cr, t, w * 0.68, h - 2, h - 4, w * 0.62, false);
       }},
      {"na_building", LogCabin},
      {"na_prop", Butte},
      {"na_flowers", [](cairo_t* cr, const TTheme& t, double w, double h) { Flowers(cr, t, w, h, Hex(0x8a7ae0), Hex(0xf4d04a), 6); }},
      {"na_plant", [](cairo_t* cr, const TTheme& t, double w, double h) { Fern(cr, w, h, t.LeafLight, t.LeafDark); }},
      // South America: the jungle giant, palms, the temple ruin, a carved stone, orchids.
      {"sa_tree_1", JungleTree},
      {"sa_tree_2", Palm},
      {"sa_building", StepTemple},
      {"sa_prop", Stele},
      {"sa_flowers", [](cairo_t* cr, const TTheme& t, double w, double h) { Flowers(cr, t, w, h, Hex(0xf070b0), Hex(0xffa030), 5); }},
      {"sa_plant", [](cairo_t* cr, const TTheme& t, double w, double h) {
         // Five leaves fan out from one foot, 0.45 radians apart, with the middle one upright. Odd
         // ones are 0.75 h long and even ones 0.7 h.
         for (int i = 0; i < 5; ++i)
           Leaf(cr, w / 2, h - 2, h * (0.7 + 0.05 * (i % 2)), -M_PI / 2 + (i - 2) * 0.45, 13, t.LeafLight, t.LeafDark);
       }},
      // Antarctica: ice spires, snow mounds, the igloo, the snowman.
      {"an_tree_1", [](cairo_t* cr, const TTheme&, double w, double h) { IceSpire(cr, w, h, 3); }},
      {"an_tree_2", [](cairo_t* cr, const TTheme& t, double w, double h) {
         // The snowy pine keeps its green under the snow.
         TTheme evergreen = t;
         // The change is made to a copy, so the theme's own leaf colours stay as they are for its
         // other decorations.
         evergreen.LeafLight = Hex(0x5a9a64);
         evergreen.LeafDark = Hex(0x1e4a34);
         Pine(cr, evergreen, w / 2, h - 2, h - 4, w * 0.8, true);
       }},
      {"an_bush", [](cairo_t* cr, const TTheme&, double w, double h) { SnowMound(cr, w, h); }},
      {"an_building", [](cairo_t* cr, const TTheme&, double w, double h) { Igloo(cr, w, h); }},
      {"an_prop", Snowman},
      {"an_flowers", [](cairo_t* cr, const TTheme&, double w, double h) { IceSpire(cr, w, h, 4); }},
      {"an_plant", [](cairo_t* cr, const TTheme&, double w, double h) { IceSpire(cr, w, h, 2); }},
      {"an_grass", [](cairo_t* cr, const TTheme&, double w, double h) { SnowMound(cr, w, h); }},
      // Africa: acacia and baobab, the thatched hut, clay pots, dry grass.
      {"af_tree_1", Acacia},
      {"af_tree_2", Baobab},
      {"af_building", MudHut},
      {"af_prop", ClayPots},
      {"af_flowers", [](cairo_t* cr, const TTheme& t, double w, double h) { Flowers(cr, t, w, h, Hex(0xf8a030), Hex(0xe04a2a), 7); }},
      {"af_plant", [](cairo_t* cr, const TTheme&, double w, double h) { GrassTufts(cr, w, h, Hex(0xf4d47a), Hex(0xa07a30), 6, 5); }},
      {"af_grass", [](cairo_t* cr, const TTheme&, double w, double h) { GrassTufts(cr, w, h, Hex(0xf4d47a), Hex(0xa07a30), 4, 9); }},
      // Asia: the blossom tree, bamboo, the pagoda, a stone lantern.
      {"as_tree_1", Blossom},
      {"as_tree_2", [](cairo_t* cr, const TTheme&, double w, double h) { Bamboo(cr, w, h, 4); }},
      {"as_building", Pagoda},
      {"as_prop", StoneLantern},
      {"as_flowers", [](cairo_t* cr, const TTheme& t, double w, double h) { Flowers(cr, t, w, h, Hex(0xffd0e0), Hex(0xf4f0e8), 10); }},
      {"as_plant", [](cairo_t* cr, const TTheme&, double w, double h) { Bamboo(cr, w, h, 2); }},
      // Australia: gum trees, the windpump, a termite mound, desert peas, spinifex.
      {"au_tree_1", [](cairo_t* cr, const TTheme& t, double w, double h) { Eucalyptus(cr, t, w, h, 1.0); }},
      {"au_tree_2", [](cairo_t* cr, const TTheme& t, double w, double h) { Eucalyptus(cr, t, w, h, 0.8); }},
      {"au_building", Windpump},
      {"au_prop", TermiteMound},
      {"au_flowers", [](cairo_t* cr, const TTheme& t, double w, double h) { Flowers(cr, t, w, h, Hex(0xe02a2a), Hex(0xf4c030), 5); }},
      {"au_plant", [](cairo_t* cr, const TTheme&, double w, double h) { GrassTufts(cr, w, h, Hex(0xb8c070), Hex(0x5a6a30), 2, 13); }},
      {"au_grass", [](cairo_t* cr, const TTheme&, double w, double h) { GrassTufts(cr, w, h, Hex(0xb8c070), Hex(0x5a6a30), 3, 17); }},
  };
  return painters;
}

}  // namespace

void Decoration(cairo_t* cr, const TTheme& t, const std::string& kind, double w, double h) {
  // The continent's own painter is looked up first, so it wins over a shared drawing of the same
  // kind. The context is not saved here: line width, colour and fill rule are left as the last
  // shape set them.
  const auto& painters = Painters();
  const auto own = painters.find(t.Code + "_" + kind);
  if (own != painters.end()) {
    own->second(cr, t, w, h);
    return;
  }
  // Kinds every continent draws the same way in its own colours.
  if (kind == "bush") {
    // On sand and red dirt the bush is mixed towards straw and bears no berries.
    const bool dry = t.Surface == TSurface::Sand || t.Surface == TSurface::RedDirt;
    LeafBush(cr, w, h, dry ? Mix(t.LeafLight, Hex(0xc8b060), 0.3) : t.LeafLight, t.LeafDark, t.AccentLight, !dry);
  } else if (kind == "rock") {
    Boulder(cr, t, w, h);
  } else if (kind == "grass") {
    // Seeding with the theme gives each seed its own row of tufts, repeatable from run to run.
    GrassTufts(cr, w, h, t.TopLight, t.TopDark, 3, t.Seed);
  } else {
    // An unknown kind, or one this continent lacks, such as a misspelt name, stops with both names
    // in the message instead of leaving an empty picture.
    throw std::runtime_error("no decoration " + kind + " for " + t.Code);
  }
}

}  // namespace world
