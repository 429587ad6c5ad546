// Pictures of the progress map: the storybook world map between steps, each
// continent lit in its own palette with its props, the two dotted halves of the
// journey and the bead that fills a reached dot.
//
// Every shape is laid out in the map's own 800x600 screen pixels. A continent picture
// is drawn centred on the point the game shows it at, so its coast lands exactly on
// the unlit coast of the map below it, and the journey's dots sit on the screen
// positions the game places its dot sprites at.
#include "Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/KSProgressDots.h"

using namespace palette;

namespace {

using namespace art;

struct TPt {
  double X, Y;
};

// ---------------------------------------------------------------- layout


// The way out ends at dot 42; the way back runs from dot 43 to dot 85.
constexpr int kFirstHalfLastDot = 42;

// The order must match the entries in Continents(), because LitContinent uses the value as an
// index there while PaletteOf and DrawProps switch on it. Australia is handled by the default
// branch in both switches.
enum TContinentId { Europe, NorthAmerica, SouthAmerica, Antarctica, Africa, Asia, Australia };

// Centre and Coast are both in map pixels. PictureSize measures the coast from Centre, and
// LitContinent shifts Centre to the middle of the picture, so moving one without the other changes
// the picture's size and the point it hangs on.
struct TContinentShape {
  const char* Image;
  TPt Centre;                // where the game centres the lit picture
  std::vector<TPt> Coast;    // control points of the coast, clockwise
  unsigned Seed;             // wobble of the coast between control points
};

// Built on the first call and shared by reference afterwards. Neighbouring coast points must
// differ, because CoastPoints divides by the distance between them, and that includes the last and
// the first point.
const std::vector<TContinentShape>& Continents() {
  static const std::vector<TContinentShape> shapes = {
      {"europe.progress", {450, 167},
       {{372, 198}, {368, 176}, {384, 156}, {408, 146}, {422, 134}, {442, 128}, {452, 120}, {464, 112},
        {478, 116}, {480, 130}, {494, 138}, {514, 150}, {522, 170}, {512, 190}, {498, 204}, {478, 208},
        {462, 214}, {458, 228}, {450, 238}, {442, 232}, {438, 220}, {412, 226}, {388, 222}},
       3},
      {"northamerica.progress", {197, 192},
       {{118, 196}, {124, 166}, {140, 142}, {168, 128}, {204, 122}, {236, 128}, {262, 146}, {272, 172},
        {266, 198}, {250, 218}, {236, 240}, {242, 262}, {262, 284}, {282, 306}, {276, 320}, {258, 318},
        {236, 304}, {206, 292}, {176, 276}, {150, 256}, {132, 232}},
       5},
      {"southamerica.progress", {263, 351},
       {{258, 322}, {286, 320}, {312, 332}, {328, 352}, {324, 378}, {306, 402}, {292, 428}, {280, 456},
        {270, 482}, {256, 494}, {244, 482}, {236, 458}, {224, 436}, {214, 412}, {218, 384}, {230, 356},
        {242, 334}},
       7},
      {"antarctica.progress", {396, 469},
       {{318, 480}, {326, 464}, {346, 454}, {372, 446}, {402, 442}, {432, 444}, {458, 448}, {478, 458},
        {484, 472}, {470, 484}, {446, 490}, {418, 494}, {388, 496}, {358, 495}, {332, 490}},
       11},
      {"africa.progress", {441, 295},
       {{396, 258}, {410, 240}, {434, 232}, {462, 234}, {488, 240}, {510, 252}, {522, 270}, {512, 292},
        {498, 318}, {490, 350}, {484, 384}, {474, 414}, {460, 438}, {444, 440}, {434, 416}, {428, 384},
        {420, 350}, {406, 322}, {392, 296}, {388, 274}},
       13},
      {"asia.progress", {620, 214},
       {{532, 206}, {538, 176}, {558, 150}, {590, 134}, {630, 124}, {676, 122}, {718, 128}, {752, 142},
        {774, 164}, {772, 192}, {756, 216}, {740, 240}, {726, 264}, {706, 286}, {686, 280}, {668, 258},
        {648, 254}, {640, 270}, {630, 282}, {620, 268}, {612, 256}, {592, 262}, {570, 252}, {548, 236}},
       17},
      {"australia.progress", {718, 354},
       {{664, 352}, {674, 334}, {694, 322}, {716, 316}, {740, 320}, {762, 334}, {774, 356}, {770, 382},
        {758, 402}, {738, 414}, {714, 414}, {692, 404}, {676, 388}, {664, 370}},
       19},
  };
  return shapes;
}

// The coast points with a little seeded wobble between the control points, so the
// outline reads as a drawn coast rather than a blob. The same points serve the map
// and the lit picture.
std::vector<TPt> CoastPoints(const TContinentShape& shape) {
  // The generator starts from the same seed on each call. CoastPath is traced again for every
  // fill, clip and stroke, and these line up only if the wobble comes out identical each time.
  TRandom random(shape.Seed);
  std::vector<TPt> points;
  const std::size_t n = shape.Coast.size();
  for (std::size_t i = 0; i < n; ++i) {
    const TPt a = shape.Coast[i];
    // The modulo joins the last control point back to the first, so the closing edge gets its two
    // extra points as well.
    const TPt b = shape.Coast[(i + 1) % n];
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double length = std::hypot(dx, dy);
    points.push_back(a);
    for (int k = 1; k <= 2; ++k) {
      const double t = k / 3.0;
      // The push is at most 12% of the edge, capped at 4 pixels, which takes effect from edges of
      // about 33 pixels. Europe's first edge, from (372, 198) to (368, 176), is 22.4 long, so its
      // points move at most 2.7 either way.
      const double push = random.Range(-1.0, 1.0) * std::min(4.0, length * 0.12);
      // (-dy, dx) / length is the unit normal, so the points at one and two thirds of the edge
      // move sideways only. The control points stay exact, and n of them become 3n coast points.
      points.push_back({a.X + dx * t - dy / length * push, a.Y + dy * t + dx / length * push});
    }
  }
  return points;
}

// A smooth closed curve through the points (Catmull-Rom as Bezier segments).
void SmoothClosedPath(cairo_t* cr, const std::vector<TPt>& p) {
  // The list must hold at least one point, since p[0] is read without a test.
  const std::size_t n = p.size();
  cairo_new_path(cr);
  cairo_move_to(cr, p[0].X, p[0].Y);
  for (std::size_t i = 0; i < n; ++i) {
    // n is added before 1 is taken away because the index is unsigned: at i = 0 a plain i - 1
    // would wrap to a huge number and the modulo would pick the wrong neighbour.
    const TPt& p0 = p[(i + n - 1) % n];
    const TPt& p1 = p[i];
    const TPt& p2 = p[(i + 1) % n];
    const TPt& p3 = p[(i + 2) % n];
    // Each handle is a sixth of the line between the two neighbours, which gives matching
    // directions on both sides of a point and no corner there. With p0 = (0, 0), p1 = (6, 0) and
    // p2 = (12, 6) the first handle lies at (8, 1). The curve passes through the points
    // themselves.
    cairo_curve_to(cr, p1.X + (p2.X - p0.X) / 6, p1.Y + (p2.Y - p0.Y) / 6, p2.X - (p3.X - p1.X) / 6,
                   p2.Y - (p3.Y - p1.Y) / 6, p2.X, p2.Y);
  }
  cairo_close_path(cr);
}

// A smooth open curve through the points.
void SmoothOpenPath(cairo_t* cr, const std::vector<TPt>& p) {
  const std::size_t n = p.size();
  cairo_new_path(cr);
  // With fewer than two points the path stays empty, and the caller's stroke then paints nothing.
  if (n < 2) return;
  cairo_move_to(cr, p[0].X, p[0].Y);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // An open curve has no neighbour beyond its ends, so the end point stands in for the missing
    // one, here at the start and through std::min at the finish.
    const TPt& p0 = p[i == 0 ? 0 : i - 1];
    const TPt& p1 = p[i];
    const TPt& p2 = p[i + 1];
    const TPt& p3 = p[std::min(i + 2, n - 1)];
    cairo_curve_to(cr, p1.X + (p2.X - p0.X) / 6, p1.Y + (p2.Y - p0.Y) / 6, p2.X - (p3.X - p1.X) / 6,
                   p2.Y - (p3.Y - p1.Y) / 6, p2.X, p2.Y);
  }
}

// Replaces whatever path cr held. Filling, stroking or clipping without the preserve variant
// clears the path, which is why the callers trace the coast again before each step.
void CoastPath(cairo_t* cr, const TContinentShape& shape) { SmoothClosedPath(cr, CoastPoints(shape)); }

// Room around a lit continent for its glow.
constexpr double kGlowMargin = 16;

// The size of a continent's picture: centred on its Centre and holding the coast and
// its glow.
TPt PictureSize(const TContinentShape& shape) {
  // Half sizes are measured from Centre and not from the coast's own middle, so the picture stays
  // symmetrical about the point it is placed by, even if one side is left emptier.
  double halfW = 0, halfH = 0;
  for (const TPt& p : CoastPoints(shape)) {
    halfW = std::max(halfW, std::abs(p.X - shape.Centre.X));
    halfH = std::max(halfH, std::abs(p.Y - shape.Centre.Y));
  }
  // Rounding the half size up and doubling it gives whole, even numbers: a half width of 82.4
  // becomes 2 * ceil(98.4) = 198. Centre then falls on a whole pixel, and the conversion to int in
  // AddProgressArt loses nothing.
  return {2 * std::ceil(halfW + kGlowMargin), 2 * std::ceil(halfH + kGlowMargin)};
}

// ---------------------------------------------------------------- props

// A rounded hill from x0 to x1 standing on baseY, peak height h.
void Hill(cairo_t* cr, double x0, double x1, double baseY, double h, TRgb top, TRgb bottom) {
  const double mid = (x0 + x1) / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, baseY);
  // The handles sit at about h, and a cubic curve rises to roughly three quarters of its handles,
  // so h = 16 draws a crest about 12 pixels high.
  cairo_curve_to(cr, x0 + (mid - x0) * 0.4, baseY - h, mid + (x1 - mid) * 0.2, baseY - h * 1.02, x1, baseY);
  cairo_close_path(cr);
  VerticalGradient(cr, baseY - h, baseY, top, bottom);
  cairo_fill_preserve(cr);
  Outline(cr, Mix(bottom, Ink, 0.55), 0.9);
}

// The position is the middle of the foot and s scales the shape, as in the other props that take
// s, while the outlines keep a fixed width.
void Castle(cairo_t* cr, double x, double baseY, double s) {
  const TRgb stone = Hex(0xe8dcc4), shade = Hex(0xb3a184), roof = Hex(0xb23a2c);
  const auto tower = [&](double cx, double w, double h) {
    cairo_rectangle(cr, cx - w / 2, baseY - h, w, h);
    LinearSource(cr, cx - w / 2, 0, cx + w / 2, 0, {{0, stone}, {1, shade}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 0.9);
    cairo_move_to(cr, cx - w / 2 - 1 * s, baseY - h);
    cairo_line_to(cr, cx, baseY - h - w * 0.95);
    cairo_line_to(cr, cx + w / 2 + 1 * s, baseY - h);
    cairo_close_path(cr);
    FillOutline(cr, roof, Ink, 0.9);
  };
  cairo_rectangle(cr, x - 7 * s, baseY - 7 * s, 14 * s, 7 * s);
  LinearSource(cr, x - 7 * s, 0, x + 7 * s, 0, {{0, stone}, {1, shade}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 0.9);
  tower(x - 6 * s, 4.5 * s, 11 * s);
  tower(x + 6 * s, 4.5 * s, 11 * s);
  // The keep is drawn last so that it stands in front of the wall and side towers. Its roof adds
  // 0.95 of the 5.5 width to the height of 14, about 5.2, and the pennant pole below starts at
  // that sum; a change of the keep's size has to be carried over there.
  tower(x, 5.5 * s, 14 * s);
  RoundedRect(cr, x - 1.5 * s, baseY - 4 * s, 3 * s, 4 * s, 1.4 * s);
  SetColor(cr, Ink, 0.85);
  cairo_fill(cr);
  // A pennant on the keep.
  cairo_move_to(cr, x, baseY - 14 * s - 5.2 * s);
  cairo_line_to(cr, x, baseY - 14 * s - 9 * s);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  cairo_move_to(cr, x, baseY - 14 * s - 9 * s);
  cairo_line_to(cr, x + 4 * s, baseY - 14 * s - 8 * s);
  cairo_line_to(cr, x, baseY - 14 * s - 7 * s);
  cairo_close_path(cr);
  SetColor(cr, Gold);
  cairo_fill(cr);
}

void Pine(cairo_t* cr, double x, double baseY, double h, TRgb green) {
  cairo_rectangle(cr, x - h * 0.05, baseY - h * 0.18, h * 0.1, h * 0.18);
  SetColor(cr, Hex(0x5a3a1e));
  cairo_fill(cr);
  // Tiers are painted from the bottom up, each lapping over the one below. Their feet are at 0.14,
  // 0.38 and 0.62 of h and each is 0.42 high, so the top ends at 1.04 h. The trunk reaches 0.18 h
  // and disappears under the lowest tier.
  for (int tier = 0; tier < 3; ++tier) {
    const double bottom = baseY - h * (0.14 + tier * 0.24);
    const double w = h * (0.36 - tier * 0.08);
    cairo_move_to(cr, x - w, bottom);
    cairo_line_to(cr, x, bottom - h * 0.42);
    cairo_line_to(cr, x + w, bottom);
    cairo_close_path(cr);
    LinearSource(cr, x - w, 0, x + w, 0, {{0, Mix(green, Hex(0xffffff), 0.2)}, {1, Mix(green, Ink, 0.35)}});
    cairo_fill_preserve(cr);
    Outline(cr, Mix(green, Ink, 0.7), 0.8);
  }
}

// A flat-topped canyon mesa with banded red rock.
void Mesa(cairo_t* cr, double x, double baseY, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2, baseY);
  // The sides lean differently: the left edge comes in by 0.14 of the width and the right by 0.2,
  // which keeps the rock from looking like a regular trapezium.
  cairo_line_to(cr, x - w * 0.36, baseY - h);
  cairo_line_to(cr, x + w * 0.3, baseY - h);
  cairo_line_to(cr, x + w / 2, baseY);
  cairo_close_path(cr);
  LinearSource(cr, x - w / 2, baseY - h, x + w / 2, baseY,
               {{0, Hex(0xe58a4e)}, {0.5, Hex(0xc2582e)}, {1, Hex(0x8c3a1e)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.0);
  for (int band = 1; band <= 2; ++band) {
    const double y = baseY - h * band / 3.0;
    cairo_move_to(cr, x - w * (0.5 - 0.14 * band / 1.0 * 0.5), y);
    cairo_line_to(cr, x + w * (0.5 - 0.2 * band / 2.0 * 0.5), y);
    SetColor(cr, Hex(0x7a2e14), 0.5);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

// A broad-leaved jungle tree.
void JungleTree(cairo_t* cr, double x, double baseY, double h) {
  cairo_move_to(cr, x, baseY);
  cairo_curve_to(cr, x - 1, baseY - h * 0.3, x + 2, baseY - h * 0.5, x, baseY - h * 0.62);
  SetColor(cr, Hex(0x5b3a1c));
  cairo_set_line_width(cr, h * 0.09);
  cairo_stroke(cr);
  // Each row holds a sideways offset, a height above the foot and a radius, all as fractions of h.
  // The last puff is painted in front and covers the trunk's end at 0.62 h. The crown tops out at
  // 0.86 + 0.28 = 1.14 h.
  const double puffs[][3] = {{-0.22, 0.7, 0.24}, {0.22, 0.72, 0.24}, {0, 0.86, 0.28}, {0.0, 0.64, 0.22}};
  for (const auto& p : puffs) {
    Circle(cr, x + p[0] * h, baseY - p[1] * h, p[2] * h);
    // The light's focus is moved up and left by 0.4 of the radius on both axes, about 0.57 in all,
    // and so stays inside the puff.
    RadialSource(cr, x + p[0] * h - p[2] * h * 0.4, baseY - p[1] * h - p[2] * h * 0.4, 0, x + p[0] * h,
                 baseY - p[1] * h, p[2] * h, {{0, Hex(0x7fd05a)}, {0.6, Hex(0x2f8f3a)}, {1, Hex(0x1d5e2a)}});
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x123a1a), 0.8);
  }
}

void Palm(cairo_t* cr, double x, double baseY, double h) {
  cairo_move_to(cr, x, baseY);
  cairo_curve_to(cr, x + h * 0.05, baseY - h * 0.4, x + h * 0.18, baseY - h * 0.7, x + h * 0.12, baseY - h * 0.9);
  SetColor(cr, Hex(0x7a5530));
  cairo_set_line_width(cr, h * 0.07);
  cairo_stroke(cr);
  const TPt top = {x + h * 0.12, baseY - h * 0.9};
  for (int i = 0; i < 6; ++i) {
    // Six fronds fan from left to right over the upper half circle, turned by 0.1 so the two sides
    // differ.
    const double a = -M_PI + i * M_PI / 5 + 0.1;
    // The added 0.12 h lets the tips droop. The outer fronds end below the crown, while the middle
    // ones still end above it.
    const TPt tip = {top.X + std::cos(a) * h * 0.42, top.Y + std::sin(a) * h * 0.3 + h * 0.12};
    cairo_move_to(cr, top.X, top.Y);
    cairo_curve_to(cr, top.X + std::cos(a) * h * 0.2, top.Y - h * 0.12, tip.X, tip.Y - h * 0.08, tip.X, tip.Y);
    SetColor(cr, Hex(0x2f8a34));
    cairo_set_line_width(cr, h * 0.08);
    cairo_stroke(cr);
  }
}

// A river winding through land, a soft blue ribbon.
void River(cairo_t* cr, const std::vector<TPt>& points, double width) {
  // The same curve is stroked twice: first 1.2 wider in dark blue, then at its own width, which
  // leaves a bank of 0.6 on either side. The first stroke clears the path, so it has to be built
  // again.
  SmoothOpenPath(cr, points);
  SetColor(cr, Hex(0x2c6e9c));
  cairo_set_line_width(cr, width + 1.2);
  cairo_stroke(cr);
  SmoothOpenPath(cr, points);
  SetColor(cr, Hex(0x7cc4ea));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Iceberg(cairo_t* cr, double x, double baseY, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2, baseY);
  cairo_line_to(cr, x - w * 0.3, baseY - h * 0.6);
  cairo_line_to(cr, x - w * 0.05, baseY - h);
  cairo_line_to(cr, x + w * 0.15, baseY - h * 0.7);
  cairo_line_to(cr, x + w * 0.3, baseY - h * 0.8);
  cairo_line_to(cr, x + w / 2, baseY);
  cairo_close_path(cr);
  LinearSource(cr, x - w / 2, baseY - h, x + w / 2, baseY, {{0, Hex(0xffffff)}, {0.55, Hex(0xd6ecfa)}, {1, Hex(0x8fbfe0)}});
  cairo_fill_preserve(cr);
  Outline(cr, Hex(0x3a6a8c), 0.9);
  // A crease from the peak to the base splits the berg into two faces.
  cairo_move_to(cr, x - w * 0.05, baseY - h);
  cairo_line_to(cr, x + w * 0.02, baseY);
  SetColor(cr, Hex(0x9cc8e6), 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void Penguin(cairo_t* cr, double x, double baseY, double h) {
  cairo_save(cr);
  cairo_translate(cr, x, baseY - h / 2);
  // The unit circle becomes an ellipse of half height h / 2 around a centre h / 2 above the
  // ground, so the feet touch baseY. The matrix is restored before the outline so the line keeps
  // an even width.
  cairo_scale(cr, h * 0.3, h / 2);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  FillOutline(cr, Hex(0x1e2430), Ink, 0.8);
  cairo_save(cr);
  cairo_translate(cr, x + h * 0.04, baseY - h * 0.42);
  cairo_scale(cr, h * 0.18, h * 0.34);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  SetColor(cr, Hex(0xfbfbf6));
  cairo_fill(cr);
  cairo_move_to(cr, x + h * 0.22, baseY - h * 0.8);
  cairo_line_to(cr, x + h * 0.42, baseY - h * 0.75);
  // The beak is left open because cairo closes each subpath itself when filling.
  cairo_line_to(cr, x + h * 0.22, baseY - h * 0.7);
  SetColor(cr, Hex(0xf0a02a));
  cairo_fill(cr);
}

void Acacia(cairo_t* cr, double x, double baseY, double h) {
  cairo_move_to(cr, x, baseY);
  cairo_line_to(cr, x + h * 0.04, baseY - h * 0.55);
  cairo_move_to(cr, x + h * 0.02, baseY - h * 0.35);
  cairo_line_to(cr, x - h * 0.25, baseY - h * 0.7);
  cairo_move_to(cr, x + h * 0.03, baseY - h * 0.45);
  cairo_line_to(cr, x + h * 0.28, baseY - h * 0.72);
  SetColor(cr, Hex(0x4a2e18));
  cairo_set_line_width(cr, h * 0.06);
  // The round cap stays set on cr after this tree and also affects props drawn later, until
  // LitContinent restores the state after DrawProps.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, x, baseY - h * 0.78);
  // The crown spans 0.78 h plus or minus 0.16 h, which is the range from 0.62 to 0.94 that the
  // gradient below uses; the two belong together.
  cairo_scale(cr, h * 0.55, h * 0.16);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  VerticalGradient(cr, baseY - h * 0.94, baseY - h * 0.62, Hex(0x8fae3a), Hex(0x4f6e1e));
  cairo_fill_preserve(cr);
  Outline(cr, Hex(0x2e3e10), 0.8);
}

void Dune(cairo_t* cr, double x0, double x1, double baseY, double h) {
  // Hill supplies the body, including its lower real crest; the line added afterwards is a
  // translucent stroke over it.
  Hill(cr, x0, x1, baseY, h, Hex(0xf6d58a), Hex(0xd89c48));
  // The dune's sharp crest line.
  const double mid = (x0 + x1) / 2;
  cairo_move_to(cr, x0 + (x1 - x0) * 0.2, baseY - h * 0.45);
  cairo_curve_to(cr, mid - (x1 - x0) * 0.05, baseY - h * 0.8, mid + (x1 - x0) * 0.1, baseY - h * 0.6, x1 - (x1 - x0) * 0.1,
                 baseY - h * 0.12);
  SetColor(cr, Hex(0xb87a30), 0.6);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void Pagoda(cairo_t* cr, double x, double baseY, double s) {
  const TRgb wall = Hex(0xe9d6b0), roof = Hex(0xb8322a), roofDark = Hex(0x7a1a16);
  // The tiers narrow from 10 to 7.8 to 5.6 and stand 6.5 apart, all times s. A roof rises 8 above
  // its tier's foot, so the next storey, painted later, covers the ridge below it. The spire's
  // heights are fixed numbers for three tiers and do not follow a change of the count.
  for (int tier = 0; tier < 3; ++tier) {
    const double w = (10 - tier * 2.2) * s;
    const double bottom = baseY - tier * 6.5 * s;
    cairo_rectangle(cr, x - w * 0.55, bottom - 5 * s, w * 1.1, 5 * s);
    FillOutline(cr, wall, Ink, 0.8);
    cairo_move_to(cr, x - w - 2.5 * s, bottom - 4.2 * s);
    cairo_curve_to(cr, x - w * 0.6, bottom - 5 * s, x - w * 0.3, bottom - 7.5 * s, x, bottom - 8 * s);
    cairo_curve_to(cr, x + w * 0.3, bottom - 7.5 * s, x + w * 0.6, bottom - 5 * s, x + w + 2.5 * s, bottom - 4.2 * s);
    cairo_close_path(cr);
    LinearSource(cr, x, bottom - 8 * s, x, bottom - 4 * s, {{0, roof}, {1, roofDark}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 0.8);
  }
  cairo_move_to(cr, x, baseY - 21.5 * s);
  cairo_line_to(cr, x, baseY - 26 * s);
  SetColor(cr, Gold);
  cairo_set_line_width(cr, 1.1 * s);
  cairo_stroke(cr);
}

void Bamboo(cairo_t* cr, double x, double baseY, double h, unsigned seed) {
  // The seed fixes the stems' places and heights, so a clump looks the same on each run, and
  // clumps with different seeds differ.
  TRandom random(seed);
  for (int i = 0; i < 4; ++i) {
    const double sx = x + i * h * 0.12 + random.Range(-1, 1);
    const double top = baseY - h * random.Range(0.75, 1.0);
    cairo_move_to(cr, sx, baseY);
    cairo_line_to(cr, sx + h * 0.04, top);
    SetColor(cr, Hex(0x3f7a2a));
    cairo_set_line_width(cr, h * 0.07);
    cairo_stroke(cr);
    for (double y = baseY - h * 0.2; y > top; y -= h * 0.2) {
      // t is how far up the stem the joint lies, from 0 at the ground to 1 at the top. Multiplied
      // by the stem's lean of 0.04 h, it keeps the marks centred on the slanted stem.
      const double t = (baseY - y) / (baseY - top);
      cairo_move_to(cr, sx + h * 0.04 * t - h * 0.04, y);
      cairo_line_to(cr, sx + h * 0.04 * t + h * 0.04, y);
      SetColor(cr, Hex(0x25501c));
      cairo_set_line_width(cr, 0.7);
      cairo_stroke(cr);
    }
    cairo_move_to(cr, sx + h * 0.04, top + h * 0.05);
    cairo_curve_to(cr, sx + h * 0.15, top - h * 0.02, sx + h * 0.22, top + h * 0.02, sx + h * 0.26, top + h * 0.08);
    SetColor(cr, Hex(0x6fb04a));
    cairo_set_line_width(cr, h * 0.06);
    cairo_stroke(cr);
  }
}

void Mountain(cairo_t* cr, double x, double baseY, double w, double h, TRgb rock) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2, baseY);
  cairo_line_to(cr, x, baseY - h);
  cairo_line_to(cr, x + w / 2, baseY);
  cairo_close_path(cr);
  LinearSource(cr, x - w / 2, 0, x + w / 2, 0, {{0, Mix(rock, Hex(0xffffff), 0.25)}, {1, Mix(rock, Ink, 0.35)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 0.9);
  // The snow starts exactly on the slopes: at 0.66 of the height a mountain is still 0.34 of its
  // width across, 0.17 on either side. The two points between, at 0.72 and 0.64, make the ragged
  // lower edge.
  cairo_move_to(cr, x - w * 0.17, baseY - h * 0.66);
  cairo_line_to(cr, x, baseY - h);
  cairo_line_to(cr, x + w * 0.17, baseY - h * 0.66);
  cairo_line_to(cr, x + w * 0.05, baseY - h * 0.72);
  cairo_line_to(cr, x - w * 0.04, baseY - h * 0.64);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xfdfdf8));
  cairo_fill(cr);
}

// The great red rock of the outback.
void RedRock(cairo_t* cr, double x, double baseY, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2, baseY);
  cairo_curve_to(cr, x - w * 0.46, baseY - h * 0.9, x - w * 0.3, baseY - h, x, baseY - h);
  cairo_curve_to(cr, x + w * 0.3, baseY - h, x + w * 0.46, baseY - h * 0.9, x + w / 2, baseY);
  cairo_close_path(cr);
  LinearSource(cr, x - w / 2, baseY - h, x + w / 2, baseY, {{0, Hex(0xf08a4a)}, {0.6, Hex(0xc44c22)}, {1, Hex(0x8a2c12)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.0);
  for (int i = 1; i <= 3; ++i) {
    // The three cracks start at 0.15 w left of the middle, at the middle and 0.15 w right of it.
    const double gx = x - w * 0.3 + i * w * 0.15;
    cairo_move_to(cr, gx, baseY - h * 0.85);
    cairo_line_to(cr, gx + w * 0.03, baseY - h * 0.2);
    SetColor(cr, Hex(0x7a2810), 0.55);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

// The animal faces right, with its nose at x + 6 s and the tail reaching back to x - 11 s, so it
// takes up more room on the left of the given point.
void Kangaroo(cairo_t* cr, double x, double baseY, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - 7 * s, baseY);
  cairo_curve_to(cr, x - 3 * s, baseY - 1 * s, x - 2 * s, baseY - 6 * s, x - 1 * s, baseY - 9 * s);
  cairo_curve_to(cr, x + 1 * s, baseY - 13 * s, x + 3 * s, baseY - 14 * s, x + 4 * s, baseY - 15 * s);
  cairo_line_to(cr, x + 6 * s, baseY - 14 * s);
  cairo_curve_to(cr, x + 4 * s, baseY - 12 * s, x + 3 * s, baseY - 8 * s, x + 2 * s, baseY - 5 * s);
  cairo_line_to(cr, x + 4 * s, baseY);
  cairo_close_path(cr);
  SetColor(cr, Hex(0x5a2c16));
  cairo_fill(cr);
  // The tail.
  cairo_move_to(cr, x - 1.5 * s, baseY - 4 * s);
  cairo_curve_to(cr, x - 6 * s, baseY - 3 * s, x - 9 * s, baseY - 1 * s, x - 11 * s, baseY + 0.5 * s);
  SetColor(cr, Hex(0x5a2c16));
  cairo_set_line_width(cr, 1.6 * s);
  cairo_stroke(cr);
}

void GrassTufts(cairo_t* cr, const TContinentShape& shape, TRgb colour, int count, unsigned seed) {
  TRandom random(seed);
  const TPt size = PictureSize(shape);
  for (int i = 0; i < count; ++i) {
    // Tufts are spread over the whole picture rectangle with no test against the coast. The clip
    // set by LitContinent cuts off those that fall in the sea, so count is an upper limit on what
    // shows.
    const double x = shape.Centre.X + random.Range(-0.5, 0.5) * size.X;
    const double y = shape.Centre.Y + random.Range(-0.5, 0.5) * size.Y;
    for (int b = -1; b <= 1; ++b) {
      // The blades stand 1.4 apart at the root and 2.6 apart at the tip, which opens them into a
      // small fan.
      cairo_move_to(cr, x + b * 1.4, y);
      cairo_line_to(cr, x + b * 2.6, y - 3.2);
    }
    SetColor(cr, colour, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

// ---------------------------------------------------------------- continents, lit

struct TLandPalette {
  TRgb Light, Mid, Dark, Coast;
};

// Ids without a case of their own, Australia among the continents, get the red desert colours of
// the default branch.
TLandPalette PaletteOf(int id) {
  switch (id) {
    case Europe: return {Hex(0xb8e07a), Hex(0x78b84a), Hex(0x3f7f2e), Hex(0xe8d9a0)};
    case NorthAmerica: return {Hex(0xa8d48a), Hex(0x5e9e56), Hex(0x2f6a3a), Hex(0xe2cf9c)};
    case SouthAmerica: return {Hex(0x8fd46a), Hex(0x3f9a3e), Hex(0x1e6630), Hex(0xe6d49a)};
    case Antarctica: return {Hex(0xffffff), Hex(0xe4f2fb), Hex(0xa6cbe6), Hex(0xf4fbff)};
    case Africa: return {Hex(0xf4dc8e), Hex(0xdcb45a), Hex(0xa8782e), Hex(0xf6e6b4)};
    case Asia: return {Hex(0xd4e48a), Hex(0x9cc060), Hex(0x5e8a3a), Hex(0xece0a8)};
    default: return {Hex(0xf4a86a), Hex(0xd8743c), Hex(0x9c4420), Hex(0xf2d4a0)};
  }
}

// A small cottage with a red roof.
void Cottage(cairo_t* cr, double x, double baseY, double s) {
  cairo_rectangle(cr, x - 4 * s, baseY - 5 * s, 8 * s, 5 * s);
  FillOutline(cr, Hex(0xf2e6cc), Ink, 0.8);
  cairo_move_to(cr, x - 5.5 * s, baseY - 5 * s);
  cairo_line_to(cr, x, baseY - 9.5 * s);
  cairo_line_to(cr, x + 5.5 * s, baseY - 5 * s);
  cairo_close_path(cr);
  FillOutline(cr, Hex(0xc0462e), Ink, 0.8);
}

// A round bush of the outback or the savanna.
void Bush(cairo_t* cr, double x, double baseY, double r, TRgb colour) {
  // The side puffs come first and the higher middle one last, in front. Comparing dx with 0.0 is
  // exact here because the value comes straight from the list.
  for (const double dx : {-0.6, 0.6, 0.0}) {
    Circle(cr, x + dx * r, baseY - r * (dx == 0.0 ? 1.1 : 0.8), r * 0.75);
    RadialSource(cr, x + dx * r - r * 0.3, baseY - r * 1.3, 0, x + dx * r, baseY - r, r,
                 {{0, Mix(colour, Hex(0xffffff), 0.3)}, {1, Mix(colour, Ink, 0.3)}});
    cairo_fill_preserve(cr);
    Outline(cr, Mix(colour, Ink, 0.7), 0.7);
  }
}

// A stretch of crenellated wall following the points.
void Wall(cairo_t* cr, const std::vector<TPt>& points) {
  SmoothOpenPath(cr, points);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 4.2);
  cairo_stroke(cr);
  SmoothOpenPath(cr, points);
  SetColor(cr, Hex(0xd8c49a));
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  // The battlements stand only at the given points, so the spacing of the points decides how dense
  // they are. The curve between them passes through their feet.
  for (const TPt& p : points) {
    cairo_rectangle(cr, p.X - 2.5, p.Y - 6, 5, 6);
    FillOutline(cr, Hex(0xe4d2a8), Ink, 0.8);
  }
}

// Whether the point lies inside the coast by at least margin, and clear of every dot
// of the journey (the beads and rings are drawn over the land).
bool FreeSpot(cairo_t* cr, const TContinentShape& shape, TPt p, double margin) {
  // The context serves as a geometry tool here and nothing is painted. The caller's current path
  // is lost.
  CoastPath(cr, shape);
  bool inside = true;
  // Five probes approximate the room a prop needs. The upward one is 1.6 times as far because
  // props rise from their foot: a margin of 7 asks for 11.2 pixels of land above. cairo_in_fill
  // ignores the clip and tests the coast itself.
  for (const TPt& d : {TPt{0, 0}, TPt{margin, 0}, TPt{-margin, 0}, TPt{0, margin}, TPt{0, -margin * 1.6}})
    inside = inside && cairo_in_fill(cr, p.X + d.X, p.Y + d.Y);
  // The coast must not stay behind as the current path, since several props begin drawing without
  // clearing it and would fill or stroke it along with their own shape.
  cairo_new_path(cr);
  if (!inside) return false;
  for (const TKSMapPoint& dot : KSProgressDots) {
    // Distance is taken from 4 pixels above the foot, nearer the prop's body. For a foot at (100,
    // 200), a dot at (100, 190) is 6 away and rules the spot out, while one at (100, 207) is 11
    // away and does not.
    if (std::hypot(dot.X - p.X, dot.Y - (p.Y - 4)) < 10) return false;
  }
  return true;
}

// Up to count spots spread over the land, at least spacing apart, bottom-most last so
// props drawn in this order overlap from back to front.
std::vector<TPt> ScatterSpots(cairo_t* cr, const TContinentShape& shape, int count, double spacing, unsigned seed,
                              std::vector<TPt>& taken, double margin = 7) {
  // taken is read and extended: it brings in the landmarks and earlier scatters, and leaves with
  // the new spots added. A fixed seed repeats the same layout as long as the coast, the dots and
  // the earlier entries stay unchanged.
  TRandom random(seed);
  double x0, y0, x1, y1;
  CoastPath(cr, shape);
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
  std::vector<TPt> spots;
  // Sixty tries per wanted spot bound the search, 960 for 16 trees. On crowded land the loop gives
  // up and returns fewer spots, possibly none.
  for (int attempt = 0; attempt < count * 60 && static_cast<int>(spots.size()) < count; ++attempt) {
    // Values inside braces are evaluated from left to right, so x takes the first random number
    // and y the second.
    const TPt p = {random.Range(x0, x1), random.Range(y0, y1)};
    if (!FreeSpot(cr, shape, p, margin)) continue;
    // The distance is checked with the current spacing against all earlier entries. A later
    // scatter with a smaller spacing may therefore come closer to old props than they did to one
    // another.
    const bool crowded = std::any_of(taken.begin(), taken.end(),
                                     [&](const TPt& q) { return std::hypot(q.X - p.X, q.Y - p.Y) < spacing; });
    if (crowded) continue;
    spots.push_back(p);
    taken.push_back(p);
  }
  std::sort(spots.begin(), spots.end(), [](const TPt& a, const TPt& b) { return a.Y < b.Y; });
  return spots;
}

// Props of each continent: a few fixed landmarks, then scattered vegetation.
void DrawProps(cairo_t* cr, int id, const TContinentShape& shape) {
  // Holds the spots in use on this continent. Landmarks have to be entered before the first
  // scatter that should keep away from them; shapes left out, such as Europe's hills and the
  // rivers, can have props standing on them.
  std::vector<TPt> taken;
  const auto scatter = [&](int count, double spacing, unsigned seed, const std::function<void(TPt, int)>& draw) {
    int i = 0;
    // The index is counted after the sort by height on the map, so variations by i run from the
    // back row to the front.
    for (const TPt& p : ScatterSpots(cr, shape, count, spacing, seed, taken)) draw(p, i++);
  };
  switch (id) {
    case Europe:
      Hill(cr, 368, 430, 214, 16, Hex(0x9cd46a), Hex(0x5a9a3e));
      Hill(cr, 440, 526, 206, 22, Hex(0x9cd46a), Hex(0x5a9a3e));
      Hill(cr, 396, 470, 230, 14, Hex(0x8cc85e), Hex(0x4e8a36));
      Mountain(cr, 506, 206, 26, 20, Hex(0x9a8e7e));
      River(cr, {{420, 224}, {428, 212}, {446, 206}, {466, 200}, {486, 198}}, 1.4);
      // The entry lies 4 pixels above the mountain's foot at (506, 206), closer to its body.
      taken.insert(taken.end(), {{506, 202}});
      // Large props with wide spacing go first, and smaller ones fill the gaps: 30 for castles, 16
      // for cottages, 10 for pines. In reverse order the pines could use up the room for castles.
      scatter(3, 30, 101, [&](TPt p, int) { Castle(cr, p.X, p.Y, 0.85); });
      scatter(6, 16, 103, [&](TPt p, int) { Cottage(cr, p.X, p.Y, 0.9); });
      scatter(16, 10, 107, [&](TPt p, int i) { Pine(cr, p.X, p.Y, 11 + i % 3 * 2, Hex(0x3f8a3a)); });
      break;
    case NorthAmerica:
      River(cr, {{170, 138}, {178, 170}, {200, 205}, {196, 240}, {206, 262}}, 1.6);
      taken.insert(taken.end(), {{214, 232}, {244, 258}});
      Mesa(cr, 214, 232, 40, 20);
      Mesa(cr, 244, 258, 28, 15);
      Mountain(cr, 146, 232, 30, 26, Hex(0x8a7e74));
      Mountain(cr, 166, 236, 24, 20, Hex(0x8a7e74));
      taken.insert(taken.end(), {{146, 228}, {166, 232}});
      scatter(26, 11, 111, [&](TPt p, int i) {
        // The line at y = 250 divides the vegetation, with bushes south of it and pines of 14, 16
        // or 18 pixels north of it.
        if (p.Y > 250) Bush(cr, p.X, p.Y, 3.5, Hex(0x8a9a4a));
        else Pine(cr, p.X, p.Y, 14 + i % 3 * 2, Hex(0x2f6e3a));
      });
      break;
    case SouthAmerica:
      River(cr, {{236, 358}, {256, 362}, {264, 354}, {290, 364}, {318, 356}}, 1.8);
      Mountain(cr, 254, 478, 16, 18, Hex(0x8a7e74));
      Mountain(cr, 236, 432, 18, 20, Hex(0x8a7e74));
      taken.insert(taken.end(), {{254, 474}, {236, 428}});
      scatter(24, 12, 113, [&](TPt p, int i) {
        // Indices 0, 5, 10 and so on become palms, the rest jungle trees of 17, 20 or 23 pixels.
        if (i % 5 == 0) Palm(cr, p.X, p.Y, 17);
        else JungleTree(cr, p.X, p.Y, 17 + i % 3 * 3);
      });
      break;
    case Antarctica:
      // The bergs are set 4 pixels lower than their tested spot. Penguins follow in a second
      // scatter, so they are painted over the ice where the two overlap.
      scatter(6, 22, 117, [&](TPt p, int i) { Iceberg(cr, p.X, p.Y + 4, 20 + i % 3 * 5, 14 + i % 2 * 6); });
      scatter(7, 8, 119, [&](TPt p, int i) { Penguin(cr, p.X, p.Y, 8 + i % 3); });
      break;
    case Africa:
      Dune(cr, 398, 452, 264, 16);
      Dune(cr, 466, 518, 262, 14);
      Dune(cr, 418, 482, 290, 18);
      River(cr, {{466, 250}, {470, 290}, {476, 310}, {470, 332}}, 1.4);
      // The tufts are painted before the scattered props so that trees and bushes cover them.
      GrassTufts(cr, shape, Hex(0x7a5a1e), 70, 23);
      taken.insert(taken.end(), {{425, 258}, {492, 256}, {450, 284}});
      scatter(16, 13, 123, [&](TPt p, int i) {
        // North of y = 300 the spots become small dunes 24 pixels wide; south of it acacias and
        // bushes alternate.
        if (p.Y < 300) Dune(cr, p.X - 12, p.X + 12, p.Y + 2, 7);
        else if (i % 2 == 0) Acacia(cr, p.X, p.Y, 20 + i % 3 * 3);
        else Bush(cr, p.X, p.Y, 3.4, Hex(0x8a9a3a));
      });
      break;
    case Asia:
      Wall(cr, {{560, 156}, {574, 150}, {590, 152}, {606, 146}, {622, 148}, {638, 142}});
      Mountain(cr, 600, 192, 40, 34, Hex(0x9a8e7e));
      Mountain(cr, 626, 188, 32, 28, Hex(0x9a8e7e));
      Mountain(cr, 578, 198, 28, 22, Hex(0x9a8e7e));
      River(cr, {{650, 140}, {664, 170}, {676, 200}, {680, 226}, {676, 250}}, 1.6);
      // Besides the mountains, three points along the wall are entered, which keeps the pagodas
      // and plants off it.
      taken.insert(taken.end(), {{600, 186}, {626, 182}, {578, 192}, {560, 152}, {590, 150}, {620, 146}});
      scatter(3, 40, 127, [&](TPt p, int) { Pagoda(cr, p.X, p.Y, 1.1); });
      // A clump grows to the right from its x, so it is moved 5 pixels left to sit around the
      // tested spot. Adding i to the seed gives each clump its own shape.
      scatter(12, 16, 131, [&](TPt p, int i) { Bamboo(cr, p.X - 5, p.Y, 22 + i % 3 * 4, 131 + i); });
      scatter(10, 12, 137, [&](TPt p, int) { Bush(cr, p.X, p.Y, 3.4, Hex(0x5e9a3a)); });
      break;
    default:
      GrassTufts(cr, shape, Hex(0x7a3414), 50, 29);
      RedRock(cr, 694, 402, 34, 15);
      taken.insert(taken.end(), {{694, 398}});
      scatter(3, 24, 139, [&](TPt p, int i) { Kangaroo(cr, p.X, p.Y, 0.8 + i % 2 * 0.2); });
      scatter(12, 11, 141, [&](TPt p, int) { Bush(cr, p.X, p.Y, 3.2, Hex(0x8a8a3a)); });
      break;
  }
}

// The lit continent: glow round the coast, its land palette lit from the top left,
// coastal sand, its props clipped to the coast, and the ink outline.
void LitContinent(cairo_t* cr, int id) {
  // id must be an index into Continents(); it is not checked.
  const TContinentShape& shape = Continents()[static_cast<std::size_t>(id)];
  const TPt size = PictureSize(shape);
  // From here on drawing uses map coordinates, with Centre landing in the middle of the picture.
  // The coast, the props and the journey dots tested by FreeSpot can then share one set of
  // numbers.
  cairo_translate(cr, size.X / 2 - shape.Centre.X, size.Y / 2 - shape.Centre.Y);
  const TLandPalette colours = PaletteOf(id);
  // Glow: widening soft strokes of warm light.
  for (int i = 7; i >= 1; --i) {
    CoastPath(cr, shape);
    SetColor(cr, Hex(0xfff3c0), 0.13);
    // Widths run from 28 down to 4. The widest reaches 14 pixels beyond the coast and fits in the
    // margin of 16. The faint layers add up towards the shore, from 0.13 alpha at the outside to
    // about 0.62 where all seven overlap.
    cairo_set_line_width(cr, i * 4.0);
    // Round joins keep the wide strokes from throwing spikes at sharp bends of the coast.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  double x0, y0, x1, y1;
  CoastPath(cr, shape);
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  // The focus lies 30% across and 25% down the land's bounding box. UnlitLand uses the same
  // fractions, so a continent keeps its light direction when its lit picture covers the map.
  RadialSource(cr, x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.25, 0, (x0 + x1) / 2, (y0 + y1) / 2,
               std::max(x1 - x0, y1 - y0) * 0.75, {{0, colours.Light}, {0.55, colours.Mid}, {1, colours.Dark}});
  cairo_fill(cr);
  cairo_save(cr);
  CoastPath(cr, shape);
  cairo_clip(cr);
  // Sand along the coast, inside the outline.
  CoastPath(cr, shape);
  SetColor(cr, colours.Coast, 0.85);
  // The clip hides the outer half of this stroke, leaving 2.5 pixels of sand inside the coast.
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  DrawProps(cr, id, shape);
  cairo_restore(cr);
  // The outline comes after the restore so that its full width shows, and it covers the edges
  // where props were cut by the clip.
  CoastPath(cr, shape);
  Outline(cr, Ink, 2.0);
}

// ---------------------------------------------------------------- the map

void MapFrame(cairo_t* cr, double w, double h) {
  // Walnut board behind everything: the bands above and below the map hold the texts,
  // the coins and the button bar.
  cairo_rectangle(cr, 0, 0, w, h);
  VerticalGradient(cr, 0, h, Hex(0x4a2c18), Hex(0x24130a));
  cairo_fill(cr);
  // The fixed seed gives the same wood grain on each run.
  TRandom grain(91);
  for (int i = 0; i < 90; ++i) {
    const double y = grain.Range(0, h);
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, w * 0.3, y + grain.Range(-6, 6), w * 0.7, y + grain.Range(-6, 6), w, y + grain.Range(-4, 4));
    SetColor(cr, grain.Next() < 0.5 ? Hex(0x6a4428) : Hex(0x1a0c06), 0.18);
    cairo_set_line_width(cr, grain.Range(0.5, 1.6));
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 0, 0, w, h);
  RadialGlow(cr, 120, 40, 520, Hex(0xffd9a0), 0.12, 0.0);
  cairo_fill(cr);
}

// The sunken brass sockets the trophy coins land in.
void CoinSockets(cairo_t* cr) {
  for (int k = 1; k <= 8; ++k) {
    // The centres are 63, 133, 203, 273 on the left and 523, 593, 663, 733 on the right. With
    // radius 30 the inner sockets end at 303 and begin again at 493, and TitlePlate fits between
    // them from 314 to 486.
    const double x = k <= 4 ? 63 + 70 * (k - 1) : 523 + 70 * (k - 5);
    const double y = 65;
    Circle(cr, x, y, 30);
    RadialSource(cr, x - 8, y - 8, 2, x, y, 30, {{0, Hex(0x2a160a)}, {0.8, Hex(0x1a0c05)}, {1, Hex(0x3a2212)}});
    cairo_fill(cr);
    Circle(cr, x, y, 30);
    LinearSource(cr, x - 30, y - 30, x + 30, y + 30, {{0, BrassLight}, {0.5, Brass}, {1, BrassDark}});
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    Circle(cr, x, y, 23);
    SetColor(cr, BrassDark, 0.5);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  // A brass rail behind the title, joining the two rows of sockets.
  for (const double y : {98.0, 101.0}) {
    cairo_move_to(cr, 14, y);
    cairo_line_to(cr, 786, y);
    SetColor(cr, y < 100 ? BrassLight : BrassDark, 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
}

// The chart's rectangle in screen pixels, shared by the sea, the graticule and the frame. Coasts,
// islands, ship and compass have their own fixed positions and do not follow a change made here.
constexpr double kMapLeft = 10, kMapTop = 104, kMapRight = 790, kMapBottom = 501;

void Sea(cairo_t* cr) {
  RoundedRect(cr, kMapLeft, kMapTop, kMapRight - kMapLeft, kMapBottom - kMapTop, 10);
  LinearSource(cr, 0, kMapTop, 0, kMapBottom, {{0, Hex(0x4f93b0)}, {0.5, Hex(0x3b7ea0)}, {1, Hex(0x2c6488)}});
  cairo_fill(cr);
  RoundedRect(cr, kMapLeft, kMapTop, kMapRight - kMapLeft, kMapBottom - kMapTop, 10);
  RadialGlow(cr, 120, 120, 600, Hex(0xeaf6ff), 0.22, 0.0);
  cairo_fill(cr);
}

// Faint lines of latitude and longitude across the sea.
void Graticule(cairo_t* cr) {
  cairo_save(cr);
  RoundedRect(cr, kMapLeft, kMapTop, kMapRight - kMapLeft, kMapBottom - kMapTop, 10);
  // Keeps the lines within the chart's rounded corners.
  cairo_clip(cr);
  for (double y = 140; y < kMapBottom; y += 72) {
    cairo_move_to(cr, kMapLeft, y);
    cairo_curve_to(cr, 260, y + 8, 540, y + 8, kMapRight, y);
  }
  for (double x = 80; x < kMapRight; x += 110) {
    cairo_move_to(cr, x, kMapTop);
    cairo_curve_to(cr, x - 10, 250, x - 10, 370, x, kMapBottom);
  }
  // All lines form one path and are stroked once. Separate translucent strokes would show darker
  // or lighter dots at the crossings.
  SetColor(cr, Hex(0xd8eef8), 0.16);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Ripple lines round every coast, as old sea charts draw them.
void CoastRipples(cairo_t* cr) {
  for (const TContinentShape& shape : Continents()) {
    for (int ring = 4; ring >= 1; --ring) {
      CoastPath(cr, shape);
      // The rings are 20, 15, 10 and 5 pixels wide with alpha from 0.18 down to 0.12, and they
      // build up towards the shore. Half of each lies on the land side and is hidden once
      // UnlitLand paints over it.
      SetColor(cr, Hex(0x9fd2e6), 0.10 + 0.02 * ring);
      cairo_set_line_width(cr, ring * 5.0);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    }
    CoastPath(cr, shape);
    SetColor(cr, Hex(0xe4f4fa), 0.45);
    cairo_set_line_width(cr, 7.0);
    cairo_stroke(cr);
  }
}

// Unlit land: warm parchment with a soft shade and a faint inland hatching.
void UnlitLand(cairo_t* cr) {
  for (const TContinentShape& shape : Continents()) {
    CoastPath(cr, shape);
    SoftShadow(cr, 2, 3, 3, 0.10);
    double x0, y0, x1, y1;
    // The coast is traced afresh for the fill instead of relying on what SoftShadow leaves as the
    // current path.
    CoastPath(cr, shape);
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    RadialSource(cr, x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.25, 0, (x0 + x1) / 2, (y0 + y1) / 2,
                 std::max(x1 - x0, y1 - y0) * 0.8, {{0, Hex(0xeedfb8)}, {0.6, Hex(0xd9c294)}, {1, Hex(0xbfa170)}});
    cairo_fill(cr);
    cairo_save(cr);
    CoastPath(cr, shape);
    cairo_clip(cr);
    // The hatching runs at 45 degrees, rising to the right by the box's full height. Starting that
    // height left of x0 lets the first line meet the top left corner: for a box from 200 to 300
    // that is 80 high, d starts at 120. The clip trims the rest.
    for (double d = x0 - (y1 - y0); d < x1; d += 7) {
      cairo_move_to(cr, d, y1);
      cairo_line_to(cr, d + (y1 - y0), y0);
    }
    SetColor(cr, Hex(0x8a6a3e), 0.12);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    CoastPath(cr, shape);
    SetColor(cr, Hex(0x9a7a48), 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    CoastPath(cr, shape);
    Outline(cr, Hex(0x5a3a1e), 1.6);
  }
}

// A few small islands, unlit, in the seas between the continents.
void Islands(cairo_t* cr) {
  // Each row holds the centre followed by the half width and half height of an ellipse.
  const double islands[][4] = {{286, 140, 9, 5}, {300, 150, 5, 3}, {690, 300, 9, 4}, {712, 296, 6, 3},
                               {742, 298, 8, 4}, {530, 330, 6, 4}, {104, 300, 7, 4}, {770, 424, 6, 4},
                               {360, 130, 7, 4}};
  for (const auto& island : islands) {
    cairo_save(cr);
    cairo_translate(cr, island[0], island[1]);
    cairo_scale(cr, island[2], island[3]);
    Circle(cr, 0, 0, 1);
    // Restored before the outline, which would otherwise be stretched along with the ellipse.
    cairo_restore(cr);
    FillOutline(cr, Hex(0xdcc79a), Hex(0x5a3a1e), 1.0);
  }
}

void CompassRose(cairo_t* cr, double cx, double cy, double r) {
  Circle(cr, cx, cy, r * 0.78);
  SetColor(cr, Hex(0xf4e6c4), 0.35);
  cairo_fill_preserve(cr);
  Outline(cr, Hex(0x3a2412), 1.0);
  Circle(cr, cx, cy, r * 0.62);
  Outline(cr, Hex(0x3a2412), 0.7);
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4 - M_PI / 2;
    // Even points are the long main directions, starting at the top, and odd ones the short
    // diagonals. At r = 34 they are 34 and 20.4 long, so the short ones end just inside the inner
    // circle at 21.1.
    const double length = i % 2 == 0 ? r : r * 0.6;
    const double side = a + M_PI / 2;
    const double bw = r * 0.14;
    for (int half = 0; half < 2; ++half) {
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + std::cos(a) * length, cy + std::sin(a) * length);
      const double s = half == 0 ? 1 : -1;
      // The shoulder lies bw to the side and bw forward along the point, so each half is a narrow
      // triangle from the centre to the tip.
      cairo_line_to(cr, cx + std::cos(side) * bw * s + std::cos(a) * bw, cy + std::sin(side) * bw * s + std::sin(a) * bw);
      cairo_close_path(cr);
      // One half of each point is light and the other dark, and the sides swap between long and
      // short points.
      const bool lit = (half == 0) == (i % 2 == 0);
      SetColor(cr, lit ? Hex(0xf6e2a8) : Hex(0xa8782e));
      cairo_fill_preserve(cr);
      Outline(cr, Hex(0x3a2412), 0.7);
    }
  }
  // The north mark.
  cairo_move_to(cr, cx - 3, cy - r - 4);
  // A single line through four corners, up, diagonally down and up again, forms the letter N.
  cairo_line_to(cr, cx - 3, cy - r - 12);
  cairo_line_to(cr, cx + 3, cy - r - 4);
  cairo_line_to(cr, cx + 3, cy - r - 12);
  SetColor(cr, Hex(0xf6e2a8));
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  Circle(cr, cx, cy, r * 0.1);
  FillOutline(cr, Gold, Hex(0x3a2412), 0.7);
}

void SailingShip(cairo_t* cr, double x, double y, double s) {
  // Hull.
  cairo_move_to(cr, x - 16 * s, y - 4 * s);
  cairo_line_to(cr, x + 18 * s, y - 4 * s);
  cairo_curve_to(cr, x + 14 * s, y + 3 * s, x + 8 * s, y + 5 * s, x, y + 5 * s);
  cairo_curve_to(cr, x - 8 * s, y + 5 * s, x - 13 * s, y + 2 * s, x - 16 * s, y - 4 * s);
  cairo_close_path(cr);
  VerticalGradient(cr, y - 4 * s, y + 5 * s, Hex(0x8a5a30), Hex(0x4a2c16));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.0);
  // Masts and sails.
  for (const double mx : {-5.0, 7.0}) {
    cairo_move_to(cr, x + mx * s, y - 4 * s);
    cairo_line_to(cr, x + mx * s, y - 26 * s);
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_move_to(cr, x + (mx - 6) * s, y - 23 * s);
    // Both side edges of the sail bow to the right, so it looks filled by wind from the left; the
    // pennant on the second mast points the same way.
    cairo_curve_to(cr, x + (mx - 3) * s, y - 17 * s, x + (mx - 3) * s, y - 12 * s, x + (mx - 6) * s, y - 8 * s);
    cairo_line_to(cr, x + (mx + 6) * s, y - 8 * s);
    cairo_curve_to(cr, x + (mx + 9) * s, y - 12 * s, x + (mx + 9) * s, y - 17 * s, x + (mx + 6) * s, y - 23 * s);
    cairo_close_path(cr);
    LinearSource(cr, x + (mx - 6) * s, 0, x + (mx + 8) * s, 0, {{0, Hex(0xfffaf0)}, {1, Hex(0xd8ccb0)}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 0.9);
  }
  cairo_move_to(cr, x + 7 * s, y - 26 * s);
  cairo_line_to(cr, x + 13 * s, y - 24 * s);
  cairo_line_to(cr, x + 7 * s, y - 22 * s);
  SetColor(cr, Crimson);
  cairo_fill(cr);
}

// Little wave marks scattered over the open sea, clear of the land and the route.
void WaveMarks(cairo_t* cr) {
  const double marks[][2] = {{60, 150}, {92, 360}, {150, 470}, {330, 250}, {350, 330}, {540, 380}, {600, 440},
                             {610, 320}, {780, 260}, {500, 470}, {200, 350}, {560, 140}, {330, 420}, {40, 260}};
  // The positions are fixed numbers and are not tested against coasts or dots here, so they need
  // another look when a continent or the route moves.
  for (const auto& m : marks) {
    for (int k = 0; k < 2; ++k) {
      // A mark is two small waves, the second 9 pixels right and 5 down, stroked together.
      const double x = m[0] + k * 9, y = m[1] + k * 5;
      cairo_move_to(cr, x - 6, y);
      cairo_curve_to(cr, x - 3, y - 4, x, y - 4, x + 1, y);
      cairo_curve_to(cr, x + 2, y - 3, x + 4, y - 3, x + 6, y);
    }
    SetColor(cr, Hex(0xe8f6fb), 0.55);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  }
}

// The parchment edge of the chart and its brass frame.
void ChartFrame(cairo_t* cr) {
  RoundedRect(cr, kMapLeft, kMapTop, kMapRight - kMapLeft, kMapBottom - kMapTop, 10);
  cairo_set_line_width(cr, 9);
  SetColor(cr, Hex(0x1a0c05), 0.35);
  cairo_stroke(cr);
  cairo_save(cr);
  RoundedRect(cr, kMapLeft, kMapTop, kMapRight - kMapLeft, kMapBottom - kMapTop, 10);
  // The clip keeps the inner half of the following 14 pixel stroke, a 7 pixel shade that makes the
  // chart look sunken. It falls on any land near the edge too, because the frame is drawn after
  // the continents.
  cairo_clip(cr);
  RoundedRect(cr, kMapLeft, kMapTop, kMapRight - kMapLeft, kMapBottom - kMapTop, 10);
  SetColor(cr, Hex(0x14283a), 0.35);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The brass line runs 2 pixels outside the chart, and its corner radius is 2 larger as well, so
  // the curves stay parallel.
  RoundedRect(cr, kMapLeft - 2, kMapTop - 2, kMapRight - kMapLeft + 4, kMapBottom - kMapTop + 4, 12);
  LinearSource(cr, 0, kMapTop, 0, kMapBottom, {{0, BrassLight}, {0.5, Brass}, {1, BrassDark}});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (const TPt& corner : {TPt{kMapLeft + 6, kMapTop + 6}, TPt{kMapRight - 6, kMapTop + 6},
                            TPt{kMapLeft + 6, kMapBottom - 6}, TPt{kMapRight - 6, kMapBottom - 6}})
    Rivet(cr, corner.X, corner.Y, 3.2);
}

// The dark plaque the "Journey" label stands on in the lower right of the chart.
void LabelPlaque(cairo_t* cr) {
  constexpr double top = 455, height = 30;
  RoundedRect(cr, 624, top, 160, height, 8);
  SoftShadow(cr, 1, 2, 2, 0.25);
  RoundedRect(cr, 624, top, 160, height, 8);
  VerticalGradient(cr, top, top + height, LeatherTop, LeatherBottom);
  cairo_fill_preserve(cr);
  LinearSource(cr, 0, top, 0, top + height, {{0, BrassLight}, {1, BrassDark}});
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

// The plate the title and the score stand on, between the two rows of coins.
void TitlePlate(cairo_t* cr) {
  RoundedRect(cr, 314, 22, 172, 70, 12);
  SoftShadow(cr, 1.5, 2.5, 3, 0.3);
  LeatherPlate(cr, 314, 22, 172, 70, 12, 3);
}

// The order is the layering: board and fittings, then the sea with its lines and marks, then land
// that covers the inner half of the ripples and whatever crosses it, and last the frame and plaque
// over the chart. Lit continents and the journey are separate pictures and are not painted here.
void ProgressMap(cairo_t* cr, double w, double h) {
  MapFrame(cr, w, h);
  CoinSockets(cr);
  TitlePlate(cr);
  Sea(cr);
  Graticule(cr);
  WaveMarks(cr);
  CoastRipples(cr);
  Islands(cr);
  UnlitLand(cr);
  CompassRose(cr, 92, 424, 34);
  SailingShip(cr, 580, 402, 1.0);
  ChartFrame(cr);
  LabelPlaque(cr);
}

// ---------------------------------------------------------------- the journey

// One half of the journey: a dashed ink route through its dots over a pale band, and
// an empty ring at every dot for the bead to fill.
void JourneyHalf(cairo_t* cr, int firstDot, int lastDot) {
  std::vector<TPt> points;
  for (int n = firstDot; n <= lastDot; ++n) {
    // Dots are counted from 1 but stored from 0, so both limits must lie between 1 and the table's
    // length.
    const TKSMapPoint& dot = KSProgressDots[static_cast<std::size_t>(n - 1)];
    points.push_back(TPt{static_cast<double>(dot.X), static_cast<double>(dot.Y)});
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SmoothOpenPath(cr, points);
  SetColor(cr, Hex(0xfff6dc), 0.55);
  cairo_set_line_width(cr, 4.6);
  cairo_stroke(cr);
  // Round caps add half the line width at both ends: at width 2 a dash of 4 shows as 6 and the gap
  // of 4 as 2.
  const double dashes[] = {4.0, 4.0};
  cairo_set_dash(cr, dashes, 2, 0);
  SmoothOpenPath(cr, points);
  SetColor(cr, Hex(0x7a1e14), 0.95);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  // The dash pattern is part of the context and would otherwise break up the ring outlines below.
  cairo_set_dash(cr, nullptr, 0, 0);
  // The rings come last, covering the route where it passes through the dots.
  for (const TPt& p : points) {
    Circle(cr, p.X, p.Y, 4.6);
    SetColor(cr, Hex(0xfff6dc), 0.95);
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x5a1a10), 1.3);
  }
}

// The bead of a reached dot: a glossy crimson drop with a brass ring.
void DotBead(cairo_t* cr, double size) {
  // The inset of 1.5 leaves room for the brass ring. At size 14 the radius is 5.5 and the ring's
  // outer edge 6.2, enough to cover the empty ring of JourneyHalf, whose radius of 4.6 grows to
  // about 5.3 with its outline.
  const double c = size / 2, r = size / 2 - 1.5;
  Circle(cr, c, c, r);
  RadialSource(cr, c - r * 0.35, c - r * 0.4, r * 0.1, c, c, r,
               {{0, Hex(0xffb4a0)}, {0.45, CrimsonLight}, {1, CrimsonDark}});
  cairo_fill_preserve(cr);
  LinearSource(cr, 0, 0, size, size, {{0, BrassLight}, {1, BrassDark}});
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  Circle(cr, c - r * 0.3, c - r * 0.35, r * 0.28);
  SetColor(cr, Hex(0xffffff), 0.75);
  cairo_fill(cr);
}

// The card under a continent's text: dark walnut, a little see-through, with a brass
// line inside the edge; the game stretches it to the text.
void MemoCard(cairo_t* cr, double w, double h) {
  // The inset of 3 pixels leaves space for the shadow and the outer half of the brass line inside
  // the picture.
  RoundedRect(cr, 3, 3, w - 6, h - 6, 14);
  SoftShadow(cr, 1.5, 2.5, 3, 0.25);
  RoundedRect(cr, 3, 3, w - 6, h - 6, 14);
  VerticalGradient(cr, 3, h - 3, Hex(0x4a2c1a), Hex(0x24130a), 0.86);
  cairo_fill(cr);
  RoundedRect(cr, 3, 3, w - 6, h - 6, 14);
  RadialGlow(cr, w * 0.25, h * 0.15, w * 0.7, Hex(0xffd9a0), 0.10, 0.0);
  cairo_fill(cr);
  RoundedRect(cr, 3, 3, w - 6, h - 6, 14);
  LinearSource(cr, 0, 0, w, h, {{0, BrassLight}, {0.5, Brass}, {1, BrassDark}});
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // The inner line lies 6 pixels further in and has a smaller corner radius, 10 instead of 14, to
  // follow the outer corner.
  RoundedRect(cr, 9, 9, w - 18, h - 18, 10);
  SetColor(cr, Brass, 0.45);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

}  // namespace

// Registers the pictures with their sizes and stores the drawing as functions for later. The
// continents' sizes are computed now from their coasts, so they follow a change to a coast without
// further edits.
void AddProgressArt(TArtCatalogue& c) {
  const auto add = [&c](std::string name, int w, int h, std::function<void(cairo_t*, const TArtFonts&)> draw) {
    c.push_back({std::move(name), "progress", w, h, 0, 0, std::move(draw)});
  };
  add("game_progress.image", 800, 600, [](cairo_t* cr, const TArtFonts&) { ProgressMap(cr, 800, 600); });
  const std::vector<TContinentShape>& shapes = Continents();
  for (std::size_t id = 0; id < shapes.size(); ++id) {
    const TPt size = PictureSize(shapes[id]);
    add(shapes[id].Image, static_cast<int>(size.X), static_cast<int>(size.Y),
        [id](cairo_t* cr, const TArtFonts&) { LitContinent(cr, static_cast<int>(id)); });
  }
  // The two halves are full-screen pictures, so the dots keep their screen positions without an
  // offset. They meet between dots 42 and 43, and no line is drawn across that gap.
  add("path.progress", 800, 600, [](cairo_t* cr, const TArtFonts&) { JourneyHalf(cr, 1, kFirstHalfLastDot); });
  add("path2.progress", 800, 600, [](cairo_t* cr, const TArtFonts&) { JourneyHalf(cr, kFirstHalfLastDot + 1, 85); });
  add("memo.progress", 360, 240, [](cairo_t* cr, const TArtFonts&) { MemoCard(cr, 360, 240); });
  add("dot.progress", 14, 14, [](cairo_t* cr, const TArtFonts&) { DotBead(cr, 14); });
}
