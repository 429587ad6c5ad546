// The continents' far scenery behind the play layer. The gameplay frame pans it over
// its extra size as the camera crosses the world and draws it at two thirds opacity
// over the sky, so its top is left clear and its layers grow paler with distance.
#include "WorldArt.h"

#include <cmath>
#include <vector>

using namespace palette;

namespace world {

using namespace art;

namespace {

// A ridge line through evenly spaced heights (fractions of h) across the width,
// filled down to the bottom edge.
void Ridge(cairo_t* cr, double w, double h, const std::vector<double>& heights, TRgb top, TRgb bottom, double outline) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  // Needs at least two heights, since the width is split into one gap fewer than there are points:
  // seven heights across 1200 pixels lie 200 apart.
  const double step = w / (heights.size() - 1);
  cairo_line_to(cr, 0, heights[0] * h);
  for (std::size_t i = 1; i < heights.size(); ++i) {
    // Both control points sit halfway across, each at the height of its own end. The curve is
    // therefore level at every listed height and never rises or dips beyond the two it joins.
    const double x0 = (i - 1) * step, x1 = i * step, mx = (x0 + x1) / 2;
    cairo_curve_to(cr, mx, heights[i - 1] * h, mx, heights[i] * h, x1, heights[i] * h);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  // y grows downwards, so the smallest fraction is the highest crest. Starting the gradient there
  // spends its whole range on the visible land.
  double minY = 1;
  for (double v : heights) minY = std::min(minY, v);
  VerticalGradient(cr, minY * h, h, top, bottom);
  cairo_fill_preserve(cr);
  // The fill kept the path for this stroke. Without an outline the path is dropped, so that it
  // cannot join the next shape.
  if (outline > 0) Outline(cr, Ink, outline);
  else cairo_new_path(cr);
}

// Sharp peaks (mountains, dunes' crests) through points with straight flanks.
void Peaks(cairo_t* cr, double w, double h, const std::vector<double>& heights, TRgb top, TRgb bottom, bool caps) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  const double step = w / (heights.size() - 1);
  for (std::size_t i = 0; i < heights.size(); ++i) cairo_line_to(cr, i * step, heights[i] * h);
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  double minY = 1;
  for (double v : heights) minY = std::min(minY, v);
  VerticalGradient(cr, minY * h, h, top, bottom);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.4);
  if (!caps) return;
  for (std::size_t i = 1; i + 1 < heights.size(); ++i) {
    // A cap goes only on a point at least as high as both neighbours; the first and last points
    // never get one. In Europe's list 0.42 between 0.5 and 0.47 is capped, while the 0.47 after it
    // is skipped.
    if (heights[i] > heights[i - 1] || heights[i] > heights[i + 1]) continue;
    const double x = i * step, y = heights[i] * h;
    // The cap's lower corners lie 30% of the way down each straight flank, so they stay on the
    // mountain's outline. For Europe's first peak at 1200 x 840, the top is at y 352.8 and the
    // left corner 40 pixels to its left at about y 373.
    const double lx = x - step * 0.3, ly = y + (heights[i - 1] - heights[i]) * h * 0.3;
    const double rx = x + step * 0.3, ry = y + (heights[i + 1] - heights[i]) * h * 0.3;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, rx, ry);
    // The three points between the corners make the snow's ragged lower edge, running back from
    // right to left.
    cairo_line_to(cr, x + step * 0.12, ry - 6);
    cairo_line_to(cr, x - step * 0.02, ry + 2);
    cairo_line_to(cr, x - step * 0.14, ly - 4);
    cairo_line_to(cr, lx, ly);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0xf8fbff), Ink, 1.2);
  }
}

// A haze over what is already drawn, so the nearer layers stand out.
void Haze(cairo_t* cr, double w, double h, TRgb c, double alpha) {
  cairo_rectangle(cr, 0, 0, w, h);
  SetColor(cr, c, alpha);
  // ATOP tints only pixels that are already painted and keeps their alpha, so the clear sky stays
  // clear. The haze pales all that was drawn before it, which makes the place of each call in the
  // layer order matter.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_fill(cr);
  // The operator stays set on the context. Left at ATOP, later shapes would not show where the
  // picture is still transparent.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// One of the continent's decorations, shrunk and set on the ground line at x.
void Far(cairo_t* cr, const TTheme& t, const std::string& kind, double x, double ground, double scale, double w, double h) {
  cairo_save(cr);
  // w and h are the decoration's unscaled size. The shift comes before the scaling, so it counts
  // in picture pixels: a 280 x 280 building at scale 0.6 is 168 wide and starts 84 left of x, with
  // its bottom on the ground line.
  cairo_translate(cr, x - w * scale / 2, ground - h * scale);
  cairo_scale(cr, scale, scale);
  Decoration(cr, t, kind, w, h);
  cairo_restore(cr);
}

void Clouds(cairo_t* cr, double w, double h, unsigned seed) {
  TRandom random(seed);
  for (int i = 0; i < 5; ++i) {
    // The three values are drawn in this order from one sequence, so adding or swapping a draw
    // moves this cloud and those after it.
    const double x = random.Range(60, w - 60), y = random.Range(h * 0.08, h * 0.3), s = random.Range(22, 40);
    // Each puff is an x offset, a y offset and a radius, all as fractions of the cloud's size s.
    const double puffs[][3] = {{0, 0, 1.0}, {-0.9, 0.25, 0.7}, {0.95, 0.2, 0.75}, {-0.4, -0.35, 0.75}, {0.45, -0.3, 0.8}};
    cairo_new_path(cr);
    for (const auto& p : puffs) Circle(cr, x + p[0] * s, y + p[1] * s, p[2] * s);
    // The puffs overlap in one path. The winding rule fills them as one solid shape, where
    // even-odd would cut holes at the overlaps.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    VerticalGradient(cr, y - s, y + s, Hex(0xfffdf6), Hex(0xf0dcc8), 0.9);
    cairo_fill(cr);
  }
}

}  // namespace

// Paints from back to front: clouds, the continent's own layers, then two rolls of land common to
// all. Shapes are placed by fractions of w and h, but dune widths, karst widths and cloud sizes
// are in pixels and do not grow with the picture.
void Background(cairo_t* cr, const TTheme& t, double w, double h) {
  const TRgb farTop = t.FarLight, farBottom = t.FarDark;
  const TRgb midTop = Mix(t.FarDark, t.TopDark, 0.45), midBottom = Mix(t.FarDark, t.SoilDark, 0.5);
  const TRgb nearTop = Mix(t.TopLight, t.FarDark, 0.25), nearBottom = Mix(t.TopDark, t.SoilDark, 0.4);
  Clouds(cr, w, h, t.Seed);
  if (t.Code == "eu") {
    Peaks(cr, w, h, {0.5, 0.42, 0.47, 0.36, 0.45, 0.4, 0.49, 0.38, 0.46, 0.5}, farTop, farBottom, true);
    Ridge(cr, w, h, {0.56, 0.5, 0.54, 0.49, 0.55, 0.52, 0.57}, midTop, midBottom, 1.4);
    // The building and two trees come before the haze and fade with the middle ridge; the near
    // ridge and its trees come after it and keep their full colour.
    Far(cr, t, "building", w * 0.3, h * 0.52, 0.6, 280, 280);
    Far(cr, t, "tree_2", w * 0.72, h * 0.55, 0.5, 160, 220);
    Far(cr, t, "tree_2", w * 0.76, h * 0.56, 0.42, 160, 220);
    Haze(cr, w, h, t.FarLight, 0.25);
    Ridge(cr, w, h, {0.66, 0.6, 0.64, 0.58, 0.63, 0.6, 0.66, 0.62}, nearTop, nearBottom, 1.6);
    for (double x : {0.1, 0.42, 0.58, 0.9}) Far(cr, t, "tree_1", w * x, h * 0.65, 0.45, 200, 280);
  } else if (t.Code == "na") {
    // Canyon mesas far away, then the pine forest.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    const double mesa[][2] = {{0, 0.5}, {0.08, 0.5}, {0.1, 0.4}, {0.26, 0.39}, {0.28, 0.5}, {0.5, 0.52}, {0.52, 0.36},
                              {0.6, 0.35}, {0.62, 0.47}, {0.78, 0.48}, {0.8, 0.41}, {0.96, 0.4}, {0.98, 0.5}, {1, 0.5}};
    for (const auto& p : mesa) cairo_line_to(cr, p[0] * w, p[1] * h);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    // The clip below uses up the current path, so a copy is kept for drawing the outline over the
    // rock layers.
    const TSavedPath mesas(cr);
    VerticalGradient(cr, h * 0.35, h * 0.7, Mix(t.StoneLight, t.FarLight, 0.4), Mix(t.StoneDark, t.FarDark, 0.4));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // The canyon's rock layers, only on the mesas.
    for (double y = 0.42; y < 0.56; y += 0.035) {
      cairo_move_to(cr, 0, y * h);
      cairo_line_to(cr, w, y * h + 3);
    }
    SetColor(cr, Mix(t.StoneDark, t.FarDark, 0.5), 0.4);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The clip has to go before the outline is drawn, or the outer half of the stroke would be cut
    // off.
    cairo_restore(cr);
    mesas.Restore();
    Outline(cr, Ink, 1.4);
    Ridge(cr, w, h, {0.58, 0.55, 0.57, 0.54, 0.58, 0.56}, midTop, midBottom, 1.4);
    Haze(cr, w, h, t.FarLight, 0.2);
    // The trees stand 75 pixels apart at a width of 1200. Ground line and scale cycle with periods
    // 3 and 4, so a pairing repeats only after 12 trees. Tree 5 stands at 0.654 of the height with
    // scale 0.46.
    for (int i = 0; i < 16; ++i) Far(cr, t, "tree_1", w * (i + 0.5) / 16, h * (0.63 + (i % 3) * 0.012), 0.42 + (i % 4) * 0.04, 200, 280);
    Ridge(cr, w, h, {0.7, 0.67, 0.69, 0.66, 0.7}, nearTop, nearBottom, 1.6);
  } else if (t.Code == "sa") {
    Peaks(cr, w, h, {0.46, 0.38, 0.44, 0.32, 0.42, 0.36, 0.45}, farTop, farBottom, false);
    Haze(cr, w, h, Hex(0xeaf6f0), 0.3);
    Ridge(cr, w, h, {0.56, 0.5, 0.55, 0.48, 0.54, 0.5, 0.56}, midTop, midBottom, 1.4);
    Far(cr, t, "building", w * 0.62, h * 0.54, 0.55, 280, 280);
    // The second haze falls on the building and middle ridge once, while the peaks behind them
    // have now been paled twice.
    Haze(cr, w, h, Hex(0xeaf6f0), 0.18);
    // Every third tree, starting with the first, is a tree_2. The ridge drawn next hides their
    // feet wherever it rises above 0.68 of the height.
    for (int i = 0; i < 10; ++i) Far(cr, t, i % 3 ? "tree_1" : "tree_2", w * (i + 0.5) / 10, h * 0.68, 0.55 + (i % 2) * 0.08, 200, 280);
    Ridge(cr, w, h, {0.7, 0.67, 0.69, 0.66, 0.7}, nearTop, nearBottom, 1.6);
  } else if (t.Code == "an") {
    Peaks(cr, w, h, {0.5, 0.36, 0.46, 0.3, 0.44, 0.34, 0.48, 0.38, 0.5}, Hex(0xf4f8fc), Hex(0xa8c4e0), false);
    Haze(cr, w, h, t.FarLight, 0.15);
    // The frozen sea with icebergs.
    cairo_rectangle(cr, 0, h * 0.56, w, h * 0.44);
    // The sea is opaque from 0.56 of the height down, cutting the peaks off at a straight horizon.
    VerticalGradient(cr, h * 0.56, h, Hex(0x6a9ac8), Hex(0x3a6a9a));
    cairo_fill(cr);
    for (double x : {0.14, 0.46, 0.8}) Far(cr, t, "tree_1", w * x, h * 0.6, 0.55, 200, 280);
    Ridge(cr, w, h, {0.66, 0.63, 0.65, 0.62, 0.66, 0.64}, Hex(0xffffff), Hex(0xc0d4e8), 1.6);
    Far(cr, t, "building", w * 0.3, h * 0.66, 0.4, 280, 280);
  } else if (t.Code == "af") {
    Ridge(cr, w, h, {0.52, 0.47, 0.5, 0.46, 0.51, 0.48}, farTop, farBottom, 0);
    // Dunes, each lit on its left flank.
    for (int i = 0; i < 4; ++i) {
      // The crests lie 336 pixels apart at a width of 1200 and each dune is 460 wide, so
      // neighbours overlap and the later one lies in front. Their tops alternate between 0.5 and
      // 0.53 of the height.
      const double x = w * (0.1 + i * 0.28), top = h * (0.5 + (i % 2) * 0.03);
      cairo_new_path(cr);
      cairo_move_to(cr, x - 220, h * 0.62);
      cairo_curve_to(cr, x - 120, h * 0.6, x - 40, top, x, top);
      cairo_curve_to(cr, x + 60, top + 10, x + 150, h * 0.6, x + 240, h * 0.62);
      cairo_close_path(cr);
      VerticalGradient(cr, top, h * 0.62, Mix(t.TopLight, t.FarLight, 0.3), Mix(t.TopDark, t.FarDark, 0.4));
      cairo_fill_preserve(cr);
      Outline(cr, Ink, 1.3);
    }
    Haze(cr, w, h, t.FarLight, 0.18);
    Ridge(cr, w, h, {0.64, 0.62, 0.63, 0.61, 0.64}, Mix(t.TopLight, t.FarLight, 0.2), Mix(t.TopDark, t.SoilDark, 0.3), 1.6);
    for (double x : {0.12, 0.5, 0.84}) Far(cr, t, "tree_1", w * x, h * 0.63, 0.5, 200, 280);
    Far(cr, t, "tree_2", w * 0.32, h * 0.63, 0.45, 160, 220);
    Far(cr, t, "building", w * 0.68, h * 0.64, 0.3, 280, 280);
  } else if (t.Code == "as") {
    // Misty karst mountains, then the temple on its hill.
    for (int layer = 0; layer < 3; ++layer) {
      // A generator per row gives each its own layout, and changing one row leaves the others in
      // place.
      TRandom random(t.Seed + layer);
      const double base = h * (0.5 + layer * 0.05);
      for (int i = 0; i < 7; ++i) {
        const double x = random.Range(0, w), top = base - random.Range(h * 0.08, h * 0.16), half = random.Range(40, 80);
        cairo_new_path(cr);
        cairo_move_to(cr, x - half * 1.4, base + 20);
        // The flanks flare at the foot, climb steeply and meet level at the top, which gives the
        // rounded karst shape.
        cairo_curve_to(cr, x - half, base - 10, x - half * 0.7, top, x, top);
        cairo_curve_to(cr, x + half * 0.7, top, x + half, base - 10, x + half * 1.4, base + 20);
        cairo_close_path(cr);
        VerticalGradient(cr, top, base + 20, Mix(farTop, midTop, layer * 0.4), Mix(farBottom, midBottom, layer * 0.4));
        cairo_fill_preserve(cr);
        Outline(cr, Ink, 1.2);
      }
      // Hazing after each row builds up the distance: the first row is covered three times and
      // keeps about 47% of its own colour (0.78 cubed), the last keeps 78%.
      Haze(cr, w, h, Hex(0xf4eef0), 0.22);
    }
    Ridge(cr, w, h, {0.64, 0.6, 0.63, 0.59, 0.64}, nearTop, nearBottom, 1.6);
    Far(cr, t, "building", w * 0.4, h * 0.62, 0.55, 280, 280);
    for (double x : {0.12, 0.7, 0.9}) Far(cr, t, "tree_1", w * x, h * 0.64, 0.45, 200, 280);
  } else {
    // The outback: flat red plain to the horizon and the great red rock.
    Ridge(cr, w, h, {0.55, 0.54, 0.55, 0.54, 0.55}, farTop, farBottom, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.48, h * 0.56);
    cairo_curve_to(cr, w * 0.5, h * 0.44, w * 0.54, h * 0.42, w * 0.62, h * 0.42);
    cairo_curve_to(cr, w * 0.72, h * 0.42, w * 0.76, h * 0.44, w * 0.8, h * 0.56);
    cairo_close_path(cr);
    VerticalGradient(cr, h * 0.42, h * 0.56, Mix(t.StoneLight, t.FarLight, 0.2), t.StoneDark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.4);
    for (double x = 0.52; x < 0.78; x += 0.035) {
      cairo_move_to(cr, w * x, h * 0.45);
      // Each groove leans 6 pixels to the right at a width of 1200. All are gathered in one path
      // and stroked together below.
      cairo_line_to(cr, w * (x + 0.005), h * 0.555);
    }
    SetColor(cr, t.StoneDark, 0.5);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    Haze(cr, w, h, t.FarLight, 0.2);
    Ridge(cr, w, h, {0.62, 0.6, 0.61, 0.6, 0.62}, Mix(t.TopLight, t.FarLight, 0.2), Mix(t.TopDark, t.SoilDark, 0.3), 1.6);
    for (double x : {0.1, 0.3, 0.86}) Far(cr, t, "tree_1", w * x, h * 0.62, 0.45, 200, 280);
    Far(cr, t, "building", w * 0.2, h * 0.62, 0.35, 280, 280);
  }
  // Two nearer rolls of land fill the lower part the camera sees deep in the world.
  const TRgb landTop = Mix(t.TopLight, t.TopDark, 0.35), landBottom = Mix(t.TopDark, t.SoilDark, 0.35);
  Ridge(cr, w, h, {0.78, 0.75, 0.77, 0.74, 0.78, 0.76, 0.79}, landTop, landBottom, 1.6);
  // The offset gives the scatter a seed apart from the clouds and the karst rows.
  TRandom random(t.Seed + 31);
  for (int i = 0; i < 9; ++i) {
    // Each piece has its own slot, 133 pixels wide at a width of 1200, and strays at most 30 from
    // the middle. Neighbouring centres thus stay at least 73 pixels apart.
    const double x = w * (i + 0.5) / 9 + random.Range(-30, 30), ground = h * (0.78 + random.Range(0, 0.02));
    switch (i % 3) {
      case 0: Far(cr, t, "bush", x, ground, 0.55, 128, 80); break;
      case 1: Far(cr, t, "tree_2", x, ground, 0.5, 160, 220); break;
      default: Far(cr, t, "rock", x, ground, 0.5, 112, 72); break;
    }
  }
  Ridge(cr, w, h, {0.9, 0.87, 0.89, 0.86, 0.9, 0.88}, Mix(landTop, t.TopDark, 0.4), Darker(landBottom, 0.15), 1.8);
  // The size must change together with the kind, because Far uses it to centre the piece and set
  // it on the ground: 160 x 48 for grass, 96 x 56 for flowers.
  for (int i = 0; i < 6; ++i) Far(cr, t, i % 2 ? "flowers" : "grass", w * (i + 0.4) / 6, h * 0.9, 0.7, i % 2 ? 96 : 160, i % 2 ? 56 : 48);
  // The ground of the far scenery darkens towards the bottom, where the play layer stands.
  cairo_rectangle(cr, 0, h * 0.75, w, h * 0.25);
  // The fade starts fully clear, so no edge shows at 0.75 of the height. It needs no ATOP: every
  // branch has filled the full width from 0.7 or higher, so no open sky is left to tint.
  VerticalFade(cr, h * 0.75, h, Darker(t.SoilDark, 0.2), 0.0, 0.55);
  cairo_fill(cr);
}

}  // namespace world
