// The continents' terrain kit: sky, ground and earth that tile, platforms, blocks,
// ledges, walls, bars, trampolines, hazards, drawbridges, switches, breakable walls,
// blockers and weapon triggers, each in its continent's materials. The walkable
// lines sit where level_pieces.txt says, so the listed bodies match the pictures.
#include "WorldArt.h"

#include <algorithm>
#include <cmath>

using namespace palette;

namespace world {

using namespace art;

namespace {

// Stroke width for the silhouette of a piece. Parts inside a piece use thinner ink, about 0.8 to
// 1.8, so the body's edge stays the strongest line.
constexpr double OutlineWidth = 2.0;
// Repeat length of every feature along a surface, so ground pieces of any width tile.
constexpr double Period = 100.0;
// Ground leaves the strip above this line unpainted except for the surface details. Grass blades
// reach up to 8.5 * 1.2, about 10 units, above the line, so a smaller value would cut their tips
// at the top of the picture.
constexpr double GroundLine = 10.0;  // walkable line of ground pieces
constexpr double PlatformLine = 6.0;

// Lower edge of a surface cover at x: a wave that repeats every Period.
double CoverEdge(double x, double y, double depth) {
  // One Period is a full turn of u. The two sines below use the whole multiples 2 and 3 of it, so
  // the edge has the same height at x and x + 100; a fractional multiple would leave a step at the
  // seam. The wave strays at most 2.2 + 1.4 = 3.6 units from depth.
  const double u = 2 * M_PI * x / Period;
  return y + depth + 2.2 * std::sin(u * 2) + 1.4 * std::sin(u * 3 + 1.0);
}

// The cover band (grass, snow, sand, moss, red dirt) along [x0, x1] with its walkable
// line at y; depth is the band's thickness. Features repeat every Period, so a cover
// drawn from 0 to any multiple of it continues seamlessly in the next piece.
void Cover(cairo_t* cr, const TTheme& t, double x0, double x1, double y, double depth, bool outlineTop = true) {
  // Starts from an empty path, so points left over from a caller do not join the band.
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  // Runs back from right to left, so the straight top and the wavy bottom form one ring. The 0.01
  // lets the last step reach x0 despite rounding.
  for (double x = x1; x >= x0 - 0.01; x -= 2) cairo_line_to(cr, x, CoverEdge(x, y, depth));
  cairo_close_path(cr);
  VerticalGradient(cr, y, y + depth + 3, t.TopLight, t.TopDark);
  cairo_fill(cr);
  // Ink under the cover's edge, lighter than the outline so the cover reads as one layer.
  cairo_new_path(cr);
  // Follows the same wave from left to right as an open line, so the ink does not run up the ends
  // of the band, where two pieces meet. With no current point, the first cairo_line_to acts as a
  // move.
  for (double x = x0; x <= x1 + 0.01; x += 2) cairo_line_to(cr, x, CoverEdge(x, y, depth));
  SetColor(cr, Ink, 0.55);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // A light rim just under the top: the top-left light.
  cairo_move_to(cr, x0, y + 2);
  cairo_line_to(cr, x1, y + 2);
  SetColor(cr, Lighter(t.TopLight, 0.5), 0.6);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);

  // Surface details, at positions taken from the place within the repeat.
  for (double base = std::floor(x0 / Period) * Period; base < x1; base += Period) {
    // Seeded afresh inside the loop, so each repeat draws the same numbers and gets the same
    // details. One generator shared by the repeats would make neighbouring stretches differ and
    // break the tiling.
    TRandom random(t.Seed * 7 + 3);
    // Wide details get 5 slots of 20 units in a repeat, narrow ones 9 slots of about 11.
    const int count = t.Surface == TSurface::Snow || t.Surface == TSurface::Sand ? 5 : 9;
    for (int i = 0; i < count; ++i) {
      // The middle of slot i, moved by up to 3 units. With 5 slots, slot 0 lands between 7 and 13
      // and slot 1 between 27 and 33, so the order along the surface is kept.
      const double x = base + (i + 0.5) * Period / count + random.Range(-3, 3);
      const double k = random.Range(0.7, 1.2);
      // Only red dirt uses this value, but it is drawn for the other surfaces too. Adding or
      // removing a draw here shifts the details that follow in the repeat.
      const double extra = random.Range(0, 4);
      // Skips details centred within 3 units of an end. The test stands after the draws, so a
      // skipped detail still uses up its numbers and the others keep their places.
      if (x < x0 + 3 || x > x1 - 3) continue;
      switch (t.Surface) {
        case TSurface::Grass:
        case TSurface::Moss: {
          // A tuft is one closed outline of two blades: the left one leans out to x - 6 and is 7 *
          // k high, the right one leans the other way and is 8.5 * k high.
          cairo_move_to(cr, x - 3, y + 1);
          cairo_curve_to(cr, x - 3, y - 3 * k, x - 4, y - 5 * k, x - 6, y - 7 * k);
          cairo_curve_to(cr, x - 2, y - 5 * k, x - 1, y - 3 * k, x, y + 1);
          cairo_curve_to(cr, x + 0.5, y - 4 * k, x + 1.5, y - 7 * k, x + 2.5, y - 8.5 * k);
          cairo_curve_to(cr, x + 2.5, y - 5 * k, x + 3, y - 2 * k, x + 3.5, y + 1);
          cairo_close_path(cr);
          FillOutline(cr, t.TopLight, Darker(t.TopDark, 0.35), 0.9);
          // Strands hang from details 0, 3 and 6 of the nine.
          if (t.Surface == TSurface::Moss && i % 3 == 0) {
            // Moss hangs over the cover's edge.
            const double e = CoverEdge(x, y, depth);
            cairo_move_to(cr, x - 2, e - 1);
            cairo_curve_to(cr, x - 2, e + 5, x + 1, e + 7, x, e + 10 * k);
            cairo_curve_to(cr, x + 2, e + 6, x + 3, e + 3, x + 3, e - 1);
            cairo_close_path(cr);
            FillOutline(cr, t.TopDark, Darker(t.TopDark, 0.4), 0.8);
          }
          break;
        }
        case TSurface::Snow: {
          // Icicles under the snow's edge, and a sparkle on top.
          const double e = CoverEdge(x, y, depth);
          cairo_move_to(cr, x - 2.5, e - 1);
          cairo_line_to(cr, x, e + 7 * k);
          cairo_line_to(cr, x + 2.5, e - 1);
          cairo_close_path(cr);
          FillOutline(cr, Hex(0xe6f4ff), Hex(0x4a6a8c), 0.8);
          if (i % 2 == 0) Glint(cr, x + 6, y + 5, 2.6, 0.9);
          break;
        }
        case TSurface::Sand: {
          cairo_move_to(cr, x - 6, y + 6);
          cairo_curve_to(cr, x - 2, y + 4, x + 2, y + 4, x + 6, y + 6);
          SetColor(cr, Darker(t.TopDark, 0.1), 0.7);
          cairo_set_line_width(cr, 1.1);
          cairo_stroke(cr);
          break;
        }
        case TSurface::RedDirt: {
          if (i % 3 == 0) {
            // Spinifex tufts: spiky grey-green grass on the red dirt.
            for (int b = -2; b <= 2; ++b) {
              cairo_move_to(cr, x + b * 1.2, y + 1);
              // The five blades fan out from a narrow foot, 2.4 units to either side, to 6.4 at
              // the tips. The outer tips end 3 units lower than the middle one, which rounds the
              // tuft.
              cairo_line_to(cr, x + b * 3.2, y - 7 * k + std::abs(b) * 1.5);
            }
            SetColor(cr, Hex(0x7e8a4a));
            cairo_set_line_width(cr, 1.3);
            cairo_stroke(cr);
          } else {
            // Grit lies 6 to 10 units below the walkable line, by the extra drawn above.
            Circle(cr, x, y + 6 + extra, 0.8 + k * 0.6);
            SetColor(cr, Darker(t.TopDark, 0.2), 0.8);
            cairo_fill(cr);
          }
          break;
        }
      }
    }
  }
  // The line overshoots by 2 at both ends, so it runs through the seam between neighbouring
  // pieces. Callers that ink the whole body themselves pass false, or the top would be stroked
  // twice.
  if (outlineTop) {
    cairo_move_to(cr, x0 - 2, y);
    cairo_line_to(cr, x1 + 2, y);
    Outline(cr, Ink, OutlineWidth);
  }
}

// Pebbles and strata in soil, repeating every Period along x between y0 and y1.
void SoilDetail(cairo_t* cr, const TTheme& t, double x0, double x1, double y0, double y1, unsigned salt) {
  for (double base = std::floor(x0 / Period) * Period; base < x1; base += Period) {
    // The salt gives the layers different stones under the same seed: Ground passes 1 and Earth 2.
    // Seeding inside the loop makes the repeats alike, as in Cover.
    TRandom random(t.Seed * 13 + salt);
    for (int i = 0; i < 4; ++i) {
      // The heights need y1 - y0 of more than 12 for the range to run upwards. Centres stay 10
      // units off the repeat's ends while the radius is at most 6.5, so a stone does not cross a
      // seam.
      const double x = base + random.Range(10, Period - 10), y = random.Range(y0 + 6, y1 - 6);
      const double rx = random.Range(3, 6.5), ry = rx * random.Range(0.55, 0.8);
      // A stone that would pass the end of the piece is left out whole. This happens only when the
      // width is not a multiple of Period.
      if (x - rx < x0 + 1 || x + rx > x1 - 1) continue;
      // The scale turns a unit circle into an ellipse. Cairo keeps the path through cairo_restore,
      // so the scale is gone before the stroke and the ink has the same width all round.
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, rx, ry);
      Circle(cr, 0, 0, 1);
      cairo_restore(cr);
      VerticalGradient(cr, y - ry, y + ry, Lighter(t.SoilLight, 0.25), Darker(t.SoilDark, 0.1));
      cairo_fill_preserve(cr);
      Outline(cr, Ink, 1.0);
      Circle(cr, x - rx * 0.35, y - ry * 0.4, rx * 0.25);
      SetColor(cr, Hex(0xffffff), 0.35);
      cairo_fill(cr);
    }
    for (int i = 0; i < 2; ++i) {
      // The stroke is 32 long and starts at most 60 into the repeat, so it ends by 92 and stays
      // clear of the seam.
      const double y = random.Range(y0 + 8, y1 - 4), x = base + random.Range(8, Period - 40);
      if (x < x0 || x + 32 > x1) continue;
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 10, y - 2, x + 20, y + 2, x + 32, y);
      SetColor(cr, Darker(t.SoilDark, 0.25), 0.5);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
  }
}

// The outline of a rough rock body as the current path: top flat at y0 from x0 to x1,
// sides narrowing by inset and the bottom wobbling.
void RockShape(cairo_t* cr, double x0, double x1, double y0, double y1, double inset, TRandom& random) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0 + 3, y0);
  cairo_line_to(cr, x1 - 3, y0);
  cairo_curve_to(cr, x1, y0, x1, y0 + 3, x1, y0 + 6);
  const int steps = 6;
  for (int i = 1; i <= steps; ++i) {
    const double f = static_cast<double>(i) / steps;
    // The inset grows with the square of f: halfway down the side has moved in by only a quarter
    // of it, so the body stays broad under the walkable top and tapers near the foot. At f = 1 the
    // height is y1 - 4, where the bottom edge takes over.
    cairo_line_to(cr, x1 - inset * f * f + random.Range(-1.5, 1.5), y0 + 6 + (y1 - y0 - 10) * f);
  }
  // A double on purpose: i / bottomSteps below would be 0 for these values of i in whole numbers.
  const double bottomSteps = 8;
  for (int i = 1; i < bottomSteps; ++i) {
    const double f = i / bottomSteps;
    const double x = x1 - inset - (x1 - x0 - 2 * inset) * f;
    // The sine lets the bottom sag by 3 in the middle and fade out towards the corners. With the
    // jitter the lowest point is about y1 + 0.5, so callers pass a y1 a little above the picture's
    // edge.
    cairo_line_to(cr, x, y1 - 4 + 3 * std::sin(f * M_PI) + random.Range(-1.5, 1.5));
  }
  // Climbs the left side from the bottom up to close the ring. It draws new jitter instead of
  // mirroring the right side. The whole shape takes 19 draws from the caller's generator, so a
  // change in the step counts also moves the cracks drawn later from it.
  for (int i = steps; i >= 1; --i) {
    const double f = static_cast<double>(i) / steps;
    cairo_line_to(cr, x0 + inset * f * f + random.Range(-1.5, 1.5), y0 + 6 + (y1 - y0 - 10) * f);
  }
  cairo_line_to(cr, x0, y0 + 6);
  cairo_curve_to(cr, x0, y0 + 3, x0, y0, x0 + 3, y0);
  cairo_close_path(cr);
}

// Cracks of a rock face: short dark strokes.
void Cracks(cairo_t* cr, double x0, double y0, double x1, double y1, int count, TRandom& random, TRgb dark) {
  for (int i = 0; i < count; ++i) {
    double x = random.Range(x0, x1), y = random.Range(y0, y1);
    cairo_move_to(cr, x, y);
    for (int s = 0; s < 3; ++s) {
      x += random.Range(-5, 5);
      y += random.Range(3, 7);
      // Only the drawn point is held inside the face; x itself wanders on. A lower limit for y is
      // not needed, since y only grows. std::clamp requires x0 <= x1, so the face must not have a
      // negative width.
      cairo_line_to(cr, std::clamp(x, x0, x1), std::min(y, y1));
    }
    SetColor(cr, dark, 0.7);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  }
}

// Light strokes on ice.
void IceFacets(cairo_t* cr, double x0, double y0, double x1, double y1, TRandom& random) {
  for (int i = 0; i < 4; ++i) {
    // The std::max keeps the range valid on thin faces. With y0 = 22 and y1 = 22 it gives 26 to 27
    // instead of 26 to 8.
    const double x = random.Range(x0 + 4, x1 - 10), y = random.Range(y0 + 4, std::max(y0 + 5, y1 - 14));
    cairo_move_to(cr, x, y + 12);
    cairo_line_to(cr, x + 6, y);
    cairo_line_to(cr, x + 9, y + 3);
    SetColor(cr, Hex(0xffffff), 0.55);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
  }
}

// The face of a rock piece: ice facets or cracks, by the continent.
void RockFace(cairo_t* cr, const TTheme& t, double x0, double y0, double x1, double y1, int cracks, TRandom& random) {
  // The crack count has no effect on ice, which gets its fixed four strokes.
  if (t.Wall == TWallStyle::Ice) IceFacets(cr, x0, y0, x1, y1, random);
  else Cracks(cr, x0, y0, x1, y1, cracks, random, Darker(t.StoneDark, 0.2));
}

}  // namespace

TRgb Lighter(TRgb c, double t) { return Mix(c, Hex(0xffffff), t); }
TRgb Darker(TRgb c, double t) { return Mix(c, Hex(0x000000), t); }

// Sets the source only; the caller still has to fill the path. The gradient's end point lies 60%
// across the box and at its bottom, so the light falls slantwise from the top left. For a box from
// 0 to 100 the axis ends at x = 60.
void StoneFill(cairo_t* cr, const TTheme& t, double x0, double y0, double x1, double y1) {
  LinearSource(cr, x0, y0, x1 * 0.6 + x0 * 0.4, y1,
               {{0, Lighter(t.StoneLight, 0.15)}, {0.55, t.StoneLight}, {1, t.StoneDark}});
}

// Draws one stone with its top-left corner at x, y. Shade runs from 0 to 1: at 1 the light tone
// has moved half way to the dark one and the dark tone a fifth of the way to black. Wall and
// BreakWall draw it at random, so neighbouring bricks differ.
void Brick(cairo_t* cr, const TTheme& t, double x, double y, double w, double h, double shade) {
  RoundedRect(cr, x, y, w, h, 2.5);
  const TRgb light = Mix(t.StoneLight, t.StoneDark, shade * 0.5), dark = Mix(t.StoneDark, Hex(0x000000), shade * 0.2);
  LinearSource(cr, x, y, x + w * 0.5, y + h, {{0, Lighter(light, 0.15)}, {1, dark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.4);
  // The highlight runs up the left side and along the top, 2.5 inside the edge, so it does not
  // cover the ink.
  cairo_move_to(cr, x + 2.5, y + h - 2.5);
  cairo_line_to(cr, x + 2.5, y + 2.5);
  cairo_line_to(cr, x + w - 2.5, y + 2.5);
  SetColor(cr, Hex(0xffffff), 0.35);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// Leaves a rounded closed curve as the current path, without painting it. The curve runs through
// the midpoints of the polygon's sides and is only pulled towards the points themselves. For the
// square (0,0), (10,0), (10,10), (0,10) it starts at (5,0), bends at (10,0) and arrives at (10,5).
// The count must not be 0, because the indices are taken modulo it.
void SmoothClosed(cairo_t* cr, const double (*pts)[2], int count) {
  cairo_new_path(cr);
  const auto mid = [&](int i, int axis) { return (pts[i % count][axis] + pts[(i + 1) % count][axis]) / 2; };
  cairo_move_to(cr, mid(0, 0), mid(0, 1));
  // Runs to count inclusive: the last round wraps to point 0 and ends at the midpoint where the
  // curve began. Curves meet along a side of the polygon, so there is no kink at the joints.
  for (int i = 1; i <= count; ++i) {
    const double* a = pts[i % count];
    cairo_curve_to(cr, a[0], a[1], a[0], a[1], mid(i, 0), mid(i, 1));
  }
  cairo_close_path(cr);
}

// Fills a four-pointed star: eight corners 45 degrees apart, the even ones at r and the odd ones
// at a quarter of it, starting straight up. It discards the current path, so callers must finish
// their own shape first.
void Glint(cairo_t* cr, double x, double y, double r, double alpha) {
  cairo_new_path(cr);
  for (int k = 0; k < 8; ++k) {
    // Cairo's y axis points down, so -M_PI / 2 is the upward direction.
    const double a = -M_PI / 2 + k * M_PI / 4, rr = k % 2 ? r * 0.25 : r;
    cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
  }
  cairo_close_path(cr);
  SetColor(cr, Hex(0xfffcf0), alpha);
  cairo_fill(cr);
}

void Sky(cairo_t* cr, const TTheme& t, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  LinearSource(cr, 0, 0, 0, h, {{0, t.SkyTop}, {0.55, t.SkyMiddle}, {1, t.SkyHorizon}});
  cairo_fill(cr);
  // The warm light from the top left.
  cairo_rectangle(cr, 0, 0, w, h);
  // The glow is painted over the finished gradient and fades to nothing at 55% of the width. For a
  // sky of 1000 by 500 its centre is (160, 70) and its radius 550.
  RadialSource(cr, w * 0.16, h * 0.14, 0, w * 0.16, h * 0.14, w * 0.55,
               {{0, t.Sun, 0.85}, {0.25, t.Sun, 0.35}, {1, t.Sun, 0.0}});
  cairo_fill(cr);
}

// Paints soil, then stones, then the cover, which hides the straight upper edge of the soil. The
// width should be a multiple of Period for the pieces to join.
void Ground(cairo_t* cr, const TTheme& t, double w, double h) {
  cairo_rectangle(cr, 0, GroundLine, w, h - GroundLine);
  VerticalGradient(cr, GroundLine, h, t.SoilLight, t.SoilDark);
  cairo_fill(cr);
  // Stones start well below the cover: the lowest point of its wavy edge is 10 + 18 + 3.6 = 31.6,
  // while the top of the highest stone is about 36 + 6 - 5.2 = 36.8.
  SoilDetail(cr, t, 0, w, GroundLine + 26, h, 1);
  Cover(cr, t, 0, w, GroundLine, t.Surface == TSurface::Snow ? 16 : 18);
}

// The flat fill is the colour in which Ground's gradient ends at its bottom edge, so earth can be
// stacked under ground without a visible step.
void Earth(cairo_t* cr, const TTheme& t, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  SetColor(cr, t.SoilDark);
  cairo_fill(cr);
  // Pebbles kept clear of the top and bottom edges, so the fill tiles vertically too.
  SoilDetail(cr, t, 0, w, 4, h - 4, 2);
}

// Works from the inside out: the rock body, then its face and cover clipped to that body, then the
// ink on top.
void Platform(cairo_t* cr, const TTheme& t, double w, double h) {
  // The width is part of the seed, so platforms of different widths get different outlines, while
  // the same theme and width give the same picture again.
  TRandom random(t.Seed + static_cast<unsigned>(w));
  // The taper is 12% of the width up to 14 units: 12 for a width of 100, and 14 from about 117 on.
  // Short platforms thus keep most of their underside.
  RockShape(cr, 1, w - 1, PlatformLine, h - 1, std::min(14.0, w * 0.12), random);
  // The outline is random and cairo_clip uses up the path, so it is stored here. Calling RockShape
  // again for the final stroke would draw new numbers and give another shape.
  const TSavedPath shape(cr);
  StoneFill(cr, t, 0, PlatformLine, w, h);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // One crack for each full 60 units of width and one more: a platform 200 wide gets 4.
  RockFace(cr, t, 10, PlatformLine + 16, w - 10, h - 8, static_cast<int>(w / 60) + 1, random);
  Cover(cr, t, 0, w, PlatformLine, 12, false);
  cairo_restore(cr);
  // Comes after cairo_restore, because half of the stroke lies outside the body and the clip would
  // cut it away.
  shape.Restore();
  Outline(cr, Ink, OutlineWidth);
}

// Follows the same order as Platform, but its rounded box has no random part, so the path is
// simply built again for the final ink. The seed ignores the size: the crack pattern varies with
// it only through the ranges.
void Block(cairo_t* cr, const TTheme& t, double w, double h) {
  TRandom random(t.Seed + 120);
  const double top = 4, bottom = h - 4;
  RoundedRect(cr, 2, top, w - 4, bottom - top, 5);
  StoneFill(cr, t, 0, top, w, bottom);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // Bevel: light top-left, dark bottom-right.
  cairo_move_to(cr, 8, bottom - 6);
  // The bevel starts 18 below the top, clear of the cover, whose edge reaches at most 12 + 3.6 =
  // 15.6.
  cairo_line_to(cr, 8, top + 18);
  cairo_line_to(cr, w - 8, top + 18);
  SetColor(cr, Hex(0xffffff), 0.3);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  cairo_rectangle(cr, 2, bottom - 10, w - 4, 10);
  SetColor(cr, t.StoneDark, 0.5);
  cairo_fill(cr);
  RockFace(cr, t, 14, top + 24, w - 14, bottom - 14, 3, random);
  Cover(cr, t, 0, w, top, 12, false);
  cairo_restore(cr);
  RoundedRect(cr, 2, top, w - 4, bottom - top, 5);
  Outline(cr, Ink, OutlineWidth);
}

// A rough body like Platform's, with a fixed taper of 10 and a thicker cover of 14. The layers,
// then cracks or ice strokes, then the cover are drawn inside the clip.
void Ledge(cairo_t* cr, const TTheme& t, double w, double h) {
  TRandom random(t.Seed + 200);
  const double top = 4;
  RockShape(cr, 1, w - 1, top, h - 1, 10, random);
  const TSavedPath shape(cr);
  StoneFill(cr, t, 0, top, w, h);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // Strata of the cliff.
  for (int i = 0; i < 3; ++i) {
    const double y = top + 30 + i * 18;
    cairo_new_path(cr);
    // Lines lie at heights 34, 52 and 70. Adding i to the angle shifts the waves against one
    // another, so they do not run parallel. The wave does not repeat with Period, so ledges are
    // not made to join side by side.
    for (double x = 0; x <= w; x += 10) cairo_line_to(cr, x, y + 2.5 * std::sin(x * 0.07 + i));
    SetColor(cr, t.StoneDark, 0.55);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  RockFace(cr, t, 12, top + 22, w - 12, h - 10, 3, random);
  Cover(cr, t, 0, w, top, 14, false);
  cairo_restore(cr);
  shape.Restore();
  Outline(cr, Ink, OutlineWidth);
}

// Draws an upright piece of any height from the top down, in one of four materials. Adding the
// height to the seed varies the walls of one continent by size.
void Wall(cairo_t* cr, const TTheme& t, double w, double h) {
  TRandom random(t.Seed + static_cast<unsigned>(h));
  const double x0 = 4, x1 = w - 4;
  switch (t.Wall) {
    case TWallStyle::Stone: {
      const double course = 25;
      int row = 0;
      // Courses start under the cap stone and the last one is cut to fit: for h = 100 they begin
      // at 10, 35, 60 and 85, and the last is 15 high. The 0.5 prevents a sliver of a brick at the
      // foot.
      for (double y = 10; y < h - 0.5; y += course, ++row) {
        const double ch = std::min(course, h - y);
        // One full-width brick alternates with a pair split near the middle, so the joints do not
        // line up from course to course.
        if (row % 2 == 0) {
          Brick(cr, t, x0, y, x1 - x0, ch, random.Range(0, 1));
        } else {
          const double split = (x0 + x1) / 2 + random.Range(-6, 6);
          Brick(cr, t, x0, y, split - x0, ch, random.Range(0, 1));
          Brick(cr, t, split, y, x1 - split, ch, random.Range(0, 1));
        }
      }
      // Cap stone with the continent's cover.
      RoundedRect(cr, 0, 2, w, 14, 3);
      StoneFill(cr, t, 0, 2, w, 16);
      cairo_fill_preserve(cr);
      cairo_save(cr);
      cairo_clip(cr);
      Cover(cr, t, 0, w, 2, 6, false);
      cairo_restore(cr);
      // The cover was painted over the cap's upper edge, so the box is built again and inked last.
      // The cap spans the whole width and juts out 4 units past the bricks on both sides.
      RoundedRect(cr, 0, 2, w, 14, 3);
      Outline(cr, Ink, OutlineWidth);
      break;
    }
    case TWallStyle::Logs: {
      // An upright trunk post with bark, a cut top showing its rings.
      cairo_rectangle(cr, x0, 8, x1 - x0, h - 8);
      LinearSource(cr, x0, 0, x1, 0, {{0, Lighter(t.WoodLight, 0.15)}, {0.45, t.WoodLight}, {1, Darker(t.WoodDark, 0.1)}});
      cairo_fill_preserve(cr);
      Outline(cr, Ink, OutlineWidth);
      // The number of bark strokes grows with the height, 10 for h = 140. They are 16 long and
      // start no lower than h - 16, so they end within the trunk. The range needs h above 36.
      for (int i = 0; i < static_cast<int>(h / 14); ++i) {
        const double x = random.Range(x0 + 6, x1 - 6), y = random.Range(20, h - 16);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 1.5, y + 5, x - 1.5, y + 10, x, y + 16);
        SetColor(cr, t.WoodDark, 0.75);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
      }
      // Goes from large to small, since the first ellipse is the filled cut face and would cover
      // rings drawn before it.
      for (double r : {1.0, 0.65, 0.35}) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, 9);
        cairo_scale(cr, (x1 - x0) / 2 * r, 6 * r);
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        if (r == 1.0) {
          VerticalGradient(cr, 3, 15, Hex(0xf0d2a0), Hex(0xc89a64));
          cairo_fill_preserve(cr);
          Outline(cr, Ink, 1.6);
        } else {
          SetColor(cr, Hex(0x9a6a3c), 0.8);
          cairo_set_line_width(cr, 1.0);
          cairo_stroke(cr);
        }
      }
      break;
    }
    case TWallStyle::Ice: {
      cairo_new_path(cr);
      cairo_move_to(cr, x0, h);
      cairo_line_to(cr, x0 + 2, 12);
      cairo_line_to(cr, w / 2 - 6, 3);
      cairo_line_to(cr, w / 2 + 8, 5);
      cairo_line_to(cr, x1 - 1, 12);
      cairo_line_to(cr, x1, h);
      cairo_close_path(cr);
      const TSavedPath shape(cr);
      LinearSource(cr, x0, 0, x1, 0, {{0, Hex(0xf4fcff)}, {0.5, t.StoneLight}, {1, t.StoneDark}});
      cairo_fill_preserve(cr);
      cairo_save(cr);
      cairo_clip(cr);
      cairo_new_path(cr);
      // The gap to the next line is drawn anew on each pass and lies between 46 and 66 units, so
      // the layers in the ice look uneven.
      for (double y = 40; y < h; y += 46 + random.Range(0, 20)) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, w / 2 + random.Range(-6, 6), y - 8);
        cairo_line_to(cr, x1, y + 2);
      }
      SetColor(cr, Hex(0x5a86b0), 0.45);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      cairo_move_to(cr, x0 + 9, h - 10);
      cairo_line_to(cr, x0 + 11, 18);
      SetColor(cr, Hex(0xffffff), 0.7);
      cairo_set_line_width(cr, 2.4);
      cairo_stroke(cr);
      cairo_restore(cr);
      shape.Restore();
      Outline(cr, Ink, OutlineWidth);
      break;
    }
    case TWallStyle::Bamboo: {
      const double stalk = (x1 - x0) / 3;
      for (int s = 0; s < 3; ++s) {
        // The middle stalk is 5 taller: the tops lie at 11, 6 and 11.
        const double sx = x0 + s * stalk, top = 6 + (s == 1 ? 0 : 5);
        cairo_rectangle(cr, sx + 0.5, top, stalk - 1, h - top);
        LinearSource(cr, sx, 0, sx + stalk, 0, {{0, Hex(0xe2e69a)}, {0.4, Hex(0xb6c25a)}, {1, Hex(0x6a7a2a)}});
        cairo_fill_preserve(cr);
        Outline(cr, Ink, 1.6);
        // The joints are 38 apart, and the s * 9 staggers them between stalks: the first ones are
        // at 39, 43 and 57.
        for (double y = top + 28 + s * 9; y < h - 6; y += 38) {
          cairo_move_to(cr, sx + 1, y);
          cairo_line_to(cr, sx + stalk - 1, y);
          SetColor(cr, Hex(0x4a5420));
          cairo_set_line_width(cr, 1.8);
          cairo_stroke(cr);
          cairo_move_to(cr, sx + 2, y + 2);
          cairo_line_to(cr, sx + stalk - 3, y + 2);
          SetColor(cr, Hex(0xf4f4c0), 0.6);
          cairo_set_line_width(cr, 1.0);
          cairo_stroke(cr);
        }
        // The pale cut end is drawn after the stalk, so it hides the straight upper edge.
        cairo_save(cr);
        cairo_translate(cr, sx + stalk / 2, top);
        cairo_scale(cr, stalk / 2 - 0.5, 3);
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        FillOutline(cr, Hex(0xf0eab0), Ink, 1.2);
      }
      // Rope bindings.
      for (double y : {28.0, h - 40}) {
        cairo_rectangle(cr, x0 - 1, y, x1 - x0 + 2, 7);
        FillOutline(cr, Hex(0xc8a060), Ink, 1.3);
        for (double x = x0 + 3; x < x1; x += 5) {
          cairo_move_to(cr, x, y + 0.5);
          cairo_line_to(cr, x + 3, y + 6.5);
        }
        SetColor(cr, Hex(0x7a5a2a));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
      }
      break;
    }
  }
}

// Each style is built around cy, the middle of the picture, so a change of style leaves the bar at
// the same height.
void Bar(cairo_t* cr, const TTheme& t, double w, double h) {
  const double cy = h / 2;
  switch (t.Bar) {
    case TBarStyle::Iron: {
      // The end mounts come first, so the rod drawn next lies over their inner halves.
      for (double x : {6.0, w - 6}) {
        Circle(cr, x, cy, 7);
        FillOutline(cr, Hex(0x5a5e6a), Ink, 1.6);
        Circle(cr, x, cy, 3);
        SetColor(cr, Ink);
        cairo_fill(cr);
      }
      RoundedRect(cr, 8, cy - 4.5, w - 16, 9, 4.5);
      VerticalGradient(cr, cy - 4.5, cy + 4.5, Hex(0xd8dce6), Hex(0x4a4e5a));
      cairo_fill_preserve(cr);
      Outline(cr, Ink, OutlineWidth);
      cairo_move_to(cr, 12, cy - 2);
      cairo_line_to(cr, w - 12, cy - 2);
      SetColor(cr, Hex(0xffffff), 0.6);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      break;
    }
    case TBarStyle::Branch: {
      cairo_new_path(cr);
      cairo_move_to(cr, 2, cy - 5);
      cairo_curve_to(cr, w * 0.3, cy - 7, w * 0.6, cy - 3, w - 3, cy - 4);
      cairo_curve_to(cr, w, cy - 2, w, cy + 3, w - 4, cy + 3);
      cairo_curve_to(cr, w * 0.6, cy + 5, w * 0.3, cy + 2, 2, cy + 5);
      cairo_curve_to(cr, 0, cy + 3, 0, cy - 3, 2, cy - 5);
      cairo_close_path(cr);
      VerticalGradient(cr, cy - 7, cy + 5, t.WoodLight, t.WoodDark);
      cairo_fill_preserve(cr);
      Outline(cr, Ink, OutlineWidth);
      for (double x = 18; x < w - 10; x += 34) {
        cairo_move_to(cr, x, cy - 1);
        cairo_line_to(cr, x + 12, cy);
      }
      SetColor(cr, t.WoodDark, 0.8);
      cairo_set_line_width(cr, 1.1);
      cairo_stroke(cr);
      for (double x : {w * 0.28, w * 0.72}) {
        cairo_move_to(cr, x, cy - 4);
        cairo_curve_to(cr, x - 7, cy - 12, x - 1, cy - 12, x + 6, cy - 10);
        cairo_curve_to(cr, x + 4, cy - 6, x + 2, cy - 5, x, cy - 4);
        cairo_close_path(cr);
        FillOutline(cr, t.LeafLight, Ink, 1.1);
      }
      break;
    }
    case TBarStyle::Vine: {
      // The strands are half a wave apart, so one rises where the other falls and they cross at
      // cy. The second is drawn whole after the first and lies on top at the crossings.
      for (int strand = 0; strand < 2; ++strand) {
        cairo_new_path(cr);
        for (double x = 0; x <= w; x += 4) cairo_line_to(cr, x, cy + 3 * std::sin(x * 0.12 + strand * M_PI));
        SetColor(cr, Ink);
        cairo_set_line_width(cr, 6.5);
        // Keeps the path for a second, thinner stroke in colour. The difference in width leaves
        // 1.5 units of ink on both sides of the strand.
        cairo_stroke_preserve(cr);
        SetColor(cr, strand ? Hex(0x6a8a2a) : Hex(0x8aa83a));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
      }
      for (double x = 16; x < w - 8; x += 40) {
        cairo_move_to(cr, x, cy);
        cairo_curve_to(cr, x + 4, cy + 4, x + 10, cy + 8, x + 6, cy + 11);
        cairo_curve_to(cr, x + 1, cy + 10, x - 1, cy + 5, x, cy);
        cairo_close_path(cr);
        FillOutline(cr, t.LeafLight, Ink, 1.0);
      }
      break;
    }
    case TBarStyle::Bamboo: {
      RoundedRect(cr, 1, cy - 5, w - 2, 10, 4);
      VerticalGradient(cr, cy - 5, cy + 5, Hex(0xe4e8a0), Hex(0x6a7a2a));
      cairo_fill_preserve(cr);
      Outline(cr, Ink, OutlineWidth);
      for (double x = 34; x < w - 10; x += 44) {
        cairo_move_to(cr, x, cy - 4.5);
        cairo_line_to(cr, x, cy + 4.5);
      }
      SetColor(cr, Hex(0x4a5420));
      cairo_set_line_width(cr, 2.0);
      cairo_stroke(cr);
      cairo_move_to(cr, 6, cy - 2);
      cairo_line_to(cr, w - 6, cy - 2);
      SetColor(cr, Hex(0xfaf8d0), 0.6);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      break;
    }
  }
}

// Draws one frame from back to front: posts, foot beam, springs, pad, corner rings. Only the pad's
// middle, the spring tops and the speed lines depend on the frame; the pad's ends stay at the rest
// height of 16.
void Trampoline(cairo_t* cr, const TTheme& t, double w, double h, int frame, int frames) {
  // The pad sinks, springs back above rest and settles (frame 0 and the last at rest).
  static const double sink[] = {0, 7, 10, 5, -4, -2, 1, 0};
  // The table fits an animation of exactly 8 frames, and the frame must then be 0 to 7, as it is
  // used as an index unchecked. Any other length shows the pad at rest. Positive values push the
  // pad down, negative ones lift it.
  const double dip = frames == 8 ? sink[frame] : 0;
  const double surface = 16, base = h - 4;
  for (double x : {14.0, w - 14}) {
    cairo_rectangle(cr, x - 4, surface + 8, 8, base - surface - 8);
    VerticalGradient(cr, surface, base, t.WoodLight, t.WoodDark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.6);
  }
  RoundedRect(cr, 4, base - 8, w - 8, 8, 3);
  VerticalGradient(cr, base - 8, base, t.WoodLight, t.WoodDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  // Springs between frame and pad.
  const double springTop = surface + 6 + std::max(0.0, dip) * 0.6;
  for (double x : {w * 0.32, w * 0.5, w * 0.68}) {
    cairo_new_path(cr);
    const int turns = 5;
    for (int i = 0; i <= turns * 2; ++i) {
      // Spreads the 11 zigzag points evenly from the pad to the foot beam, so the springs shorten
      // as their top sinks. At the deepest dip of 10 the top is at 16 + 6 + 6 = 28. An upward
      // swing does not stretch them, as the dip is held at 0 or more there.
      const double y = springTop + (base - 8 - springTop) * i / (turns * 2.0);
      cairo_line_to(cr, x + (i % 2 ? 5 : -5), y);
    }
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 3.4);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xc8ccd6));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // The cloth pad, sagging in the middle by the dip.
  cairo_new_path(cr);
  cairo_move_to(cr, 4, surface);
  // Both control points move by the full dip, which carries the middle of the curve by three
  // quarters of it: a dip of 10 lowers the cloth by 7.5.
  cairo_curve_to(cr, w * 0.3, surface + dip, w * 0.7, surface + dip, w - 4, surface);
  cairo_line_to(cr, w - 4, surface + 8);
  cairo_curve_to(cr, w * 0.7, surface + 8 + dip, w * 0.3, surface + 8 + dip, 4, surface + 8);
  cairo_close_path(cr);
  VerticalGradient(cr, surface - 4, surface + 12, t.AccentLight, t.Accent);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, OutlineWidth);
  cairo_new_path(cr);
  for (double x = 16; x < w - 10; x += 14) {
    // The stitches follow the cloth: 0.75 is the share of the dip that the curve's middle moves,
    // and the sine fades it out towards the fixed ends.
    cairo_move_to(cr, x, surface + 2.5 + dip * 0.75 * std::sin(M_PI * x / w));
    cairo_line_to(cr, x + 6, surface + 2.5 + dip * 0.75 * std::sin(M_PI * (x + 6) / w));
  }
  SetColor(cr, Hex(0xffffff), 0.55);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  for (double x : {6.0, w - 6}) {
    Circle(cr, x, surface + 4, 4.5);
    FillOutline(cr, Brass, Ink, 1.3);
  }
  // True only for the entries -4 and -2, so the lines show in frames 4 and 5.
  if (dip < -1) {
    // Speed lines as the pad springs up.
    for (double x : {w * 0.3, w * 0.5, w * 0.7}) {
      cairo_move_to(cr, x, surface - 6);
      cairo_line_to(cr, x, surface - 13);
    }
    SetColor(cr, Hex(0xffffff), 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
}

// The shapes come from a generator seeded alike for every frame, so they stay put while only the
// sway or the glint moves. A draw that depended on the frame would make the hazard flicker.
void Hazard(cairo_t* cr, const TTheme& t, double w, double h, int frame, int frames) {
  // One full turn over the animation, so the frame after the last equals the first and the loop
  // has no jump. The std::max avoids a division by zero when frames is 0.
  const double phase = 2 * M_PI * frame / std::max(1, frames);
  const double top = 8, base = h - 3;
  TRandom random(t.Seed + 300);
  switch (t.Hazard) {
    case THazardStyle::Thorns: {
      // A bramble: arching stems covered in thorns, swaying a little.
      const TRgb stem = t.Surface == TSurface::RedDirt ? Hex(0x8a6a3a) : Hex(0x5a6a2a);
      for (int i = 0; i < 5; ++i) {
        // Adding i to the phase puts the stems out of step, so they do not sway as one block. The
        // feet stay fixed; only the arch moves.
        const double x0 = 6 + i * (w - 12) / 4.0, sway = 2.2 * std::sin(phase + i);
        const double peak = top + random.Range(0, 8);
        cairo_new_path(cr);
        cairo_move_to(cr, x0 - 10, base);
        cairo_curve_to(cr, x0 - 8, peak + 6, x0 + sway - 2, peak, x0 + sway + 4, peak + 2);
        cairo_curve_to(cr, x0 + sway + 10, peak + 6, x0 + 12, base - 10, x0 + 16, base);
        SetColor(cr, Ink);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        SetColor(cr, stem);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (int k = 0; k < 4; ++k) {
          // Thorns follow the arch: the outer two sit 16.5 below the peak and the inner two 9.5.
          // They move with half the sway, as they sit below the top.
          const double tx = x0 - 8 + k * 7 + sway * 0.5, ty = peak + 6 + std::abs(k - 1.5) * 7;
          cairo_move_to(cr, tx - 2.5, ty);
          cairo_line_to(cr, tx + (k % 2 ? 6 : -6), ty - 6);
          cairo_line_to(cr, tx + 2.5, ty);
          cairo_close_path(cr);
          FillOutline(cr, Hex(0xe8dcb0), Ink, 1.0);
        }
      }
      // A few red berries warn from afar.
      for (int i = 0; i < 4; ++i) {
        Circle(cr, 14 + i * 24 + random.Range(-3, 3), base - 14 + random.Range(-4, 4), 3.2);
        FillOutline(cr, Hex(0xc8283a), Ink, 1.0);
      }
      break;
    }
    case THazardStyle::Stakes: {
      const bool bamboo = t.Wall == TWallStyle::Bamboo;
      for (int i = 0; i < 6; ++i) {
        // Stakes lean left and right in turn, and their tips step through 8, 11 and 14, which
        // keeps the row from looking machine-made.
        const double x = 10 + i * (w - 20) / 5.0, lean = (i % 2 ? 3 : -3), tip = top + (i % 3) * 3;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 5, base);
        cairo_line_to(cr, x - 5 + lean, tip + 12);
        cairo_line_to(cr, x + lean, tip);
        cairo_line_to(cr, x + 5 + lean, tip + 12);
        cairo_line_to(cr, x + 5, base);
        cairo_close_path(cr);
        if (bamboo) LinearSource(cr, x - 5, 0, x + 5, 0, {{0, Hex(0xe2e69a)}, {1, Hex(0x6a7a2a)}});
        else LinearSource(cr, x - 5, 0, x + 5, 0, {{0, t.WoodLight}, {1, t.WoodDark}});
        cairo_fill_preserve(cr);
        Outline(cr, Ink, 1.6);
        cairo_move_to(cr, x - 3.5 + lean, tip + 12);
        cairo_line_to(cr, x + lean, tip + 1);
        cairo_line_to(cr, x + 3.5 + lean, tip + 12);
        SetColor(cr, bamboo ? Hex(0xf8f4c8) : Hex(0xf0d6a8));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // The glint wanders from stake to stake. With 4 frames, frame 0 lights stakes 0 and 4;
        // with more than 6 frames, the frames after the sixth show none.
        if (frame == i % std::max(1, frames)) Glint(cr, x + lean, tip + 3, 4.5);
      }
      cairo_rectangle(cr, 4, base - 16, w - 8, 6);
      FillOutline(cr, Hex(0xc8a060), Ink, 1.4);
      break;
    }
    case THazardStyle::Ice: {
      for (int i = 0; i < 6; ++i) {
        // Three draws per spike, for place, tip and half width. Tips lie between 8 and 18, so the
        // row stays ragged but under the piece's top.
        const double x = 10 + i * (w - 20) / 5.0 + random.Range(-3, 3), tip = top + random.Range(0, 10);
        const double half = random.Range(6, 9);
        cairo_new_path(cr);
        cairo_move_to(cr, x - half, base);
        cairo_line_to(cr, x - 1, tip);
        cairo_line_to(cr, x + 1, tip);
        cairo_line_to(cr, x + half, base);
        cairo_close_path(cr);
        LinearSource(cr, x - half, 0, x + half, 0, {{0, Hex(0xf4fcff)}, {0.5, Hex(0xa8d4f0)}, {1, Hex(0x4a7ab0)}});
        cairo_fill_preserve(cr);
        Outline(cr, Ink, 1.6);
        cairo_move_to(cr, x - half * 0.5, base - 4);
        cairo_line_to(cr, x - 0.5, tip + 6);
        SetColor(cr, Hex(0xffffff), 0.85);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        if (i % std::max(1, frames) == frame) Glint(cr, x, tip + 4, 5);
      }
      break;
    }
    case THazardStyle::Cactus: {
      // Low spiny cactus pads.
      const double pads[][3] = {{22, 12, 15}, {50, 2, 18}, {78, 14, 14}};
      for (const auto& p : pads) {
        // The table holds centre, top and radius for a picture 100 wide. Only the centre is scaled
        // with w; the top counts from the hazard's own top line, and the pad reaches from there
        // down to the base.
        const double x = p[0] * w / 100, y = p[1] + top, r = p[2];
        const double sway = 1.0 * std::sin(phase + x);
        cairo_save(cr);
        cairo_translate(cr, x + sway, (y + base) / 2);
        cairo_scale(cr, r * 0.8, (base - y) / 2);
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        LinearSource(cr, x - r, y, x + r, base, {{0, Hex(0xa8d070)}, {0.5, Hex(0x5a9a3a)}, {1, Hex(0x2a5a22)}});
        cairo_fill_preserve(cr);
        Outline(cr, Ink, 1.7);
        for (int k = 0; k < 7; ++k) {
          // Spines sit on the upper part of the pad, from 18 to 162 degrees in steps of 24. The
          // points use the same centre and half axes as the ellipse above, so a change to one must
          // be made in the other.
          const double a = -M_PI * (0.1 + 0.8 * k / 6.0), sx = x + sway + std::cos(a) * r * 0.8,
                       sy = (y + base) / 2 + std::sin(a) * (base - y) / 2;
          cairo_move_to(cr, sx, sy);
          cairo_line_to(cr, sx + std::cos(a) * 6, sy + std::sin(a) * 6);
        }
        SetColor(cr, Hex(0xfff4d0));
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
      }
      Circle(cr, 50 * w / 100, top + 6, 4);
      FillOutline(cr, t.AccentLight, Ink, 1.1);
      break;
    }
  }
}

void Drawbridge(cairo_t* cr, const TTheme& t, double w, double h) {
  const double y0 = 4, y1 = h - 4;
  RoundedRect(cr, 1, y0, w - 2, y1 - y0, 3);
  VerticalGradient(cr, y0, y1, Lighter(t.WoodLight, 0.1), t.WoodDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, OutlineWidth);
  // The plank joints are gathered into one path and stroked once, every 20 units. Stopping before
  // w - 5 avoids a joint right beside the end.
  for (double x = 20; x < w - 5; x += 20) {
    cairo_move_to(cr, x, y0 + 1);
    cairo_line_to(cr, x, y1 - 1);
  }
  SetColor(cr, Ink, 0.7);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_move_to(cr, 4, y0 + 3);
  cairo_line_to(cr, w - 4, y0 + 3);
  SetColor(cr, Hex(0xffffff), 0.3);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Iron bands with rivets and the chain rings at the ends.
  for (double x : {30.0, w - 38}) {
    cairo_rectangle(cr, x, y0 - 1, 8, y1 - y0 + 2);
    VerticalGradient(cr, y0, y1, Hex(0x8a8e9a), Hex(0x3a3e48));
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.2);
    Rivet(cr, x + 4, y0 + 4, 1.6);
    Rivet(cr, x + 4, y1 - 4, 1.6);
  }
  // Two strokes on one circle make a ring: 3.6 of ink under 1.6 of steel leaves a dark rim of 1
  // unit on both sides.
  for (double x : {10.0, w - 10}) {
    Circle(cr, x, h / 2, 4.5);
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 3.6);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xa8acb6));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
}

void Switch(cairo_t* cr, const TTheme& t, double w, double h, int frame, int frames) {
  // Runs between 0 and 1 and back once over the animation. With 4 frames it is 0.5, 1, 0.5 and 0,
  // and the next loop picks up at 0.5.
  const double glow = 0.5 + 0.5 * std::sin(2 * M_PI * frame / std::max(1, frames));
  RoundedRect(cr, 6, h - 18, w - 12, 16, 3);
  StoneFill(cr, t, 6, h - 18, w - 6, h - 2);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, OutlineWidth);
  cairo_rectangle(cr, w / 2 - 4, 22, 8, h - 40);
  VerticalGradient(cr, 22, h - 18, BrassLight, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  // The striking plate: a gem in a brass ring, pulsing to be noticed.
  const double cx = w / 2, cy = 18, r = 13;
  // The halo grows from 19 to 22 units with the glow. It is drawn before the brass ring, which
  // covers its middle and leaves only the rim of light.
  Circle(cr, cx, cy, r + 6 + glow * 3);
  RadialGlow(cr, cx, cy, r + 6 + glow * 3, t.AccentLight, 0.25 + 0.3 * glow, 0.0);
  cairo_fill(cr);
  Circle(cr, cx, cy, r);
  VerticalGradient(cr, cy - r, cy + r, BrassShine, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, OutlineWidth);
  Circle(cr, cx, cy, r * 0.62);
  // The inner circle sits 3 units up and left of the gem's centre, which moves the bright spot
  // towards the light.
  RadialSource(cr, cx - 3, cy - 3, 1, cx, cy, r * 0.7,
               {{0, Lighter(t.AccentLight, 0.4 + 0.3 * glow)}, {0.6, t.Accent}, {1, Darker(t.Accent, 0.4)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.2);
  Glint(cr, cx - 3.5, cy - 3.5, 3.5);
}

// Draws one frame of the collapse: rubble behind, then the bricks still standing or falling, then
// the crack. Each frame is computed from progress alone, so frames can be drawn in any order.
void BreakWall(cairo_t* cr, const TTheme& t, double w, double h, int frame, int frames) {
  const double progress = frame / std::max(1.0, frames - 1.0);  // 0 intact, 1 fallen
  // The same seed in each frame gives a brick the same shade and starting time throughout, which
  // is what makes it one brick moving rather than a new one.
  TRandom random(t.Seed + 400);
  const int columns = 2, rows = 8;
  const double bw = (w - 8) / columns, bh = (h - 8) / rows;
  // Rubble grows at the foot as the bricks come down.
  if (progress > 0.2) {
    // The heap is 8 high when it appears and 30 at the end.
    const double heap = 8 + 22 * std::min(1.0, (progress - 0.2) / 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    cairo_curve_to(cr, w * 0.15, h - heap, w * 0.4, h - heap * 1.1, w * 0.55, h - heap);
    cairo_curve_to(cr, w * 0.75, h - heap * 0.9, w * 0.9, h - heap * 0.5, w, h);
    cairo_close_path(cr);
    StoneFill(cr, t, 0, h - heap, w, h);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.6);
    // The chips have their own generator. Taking their numbers from the bricks' one would change
    // the bricks' shades and times as soon as the rubble shows.
    TRandom chips(t.Seed + 401);
    for (int i = 0; i < 5; ++i) {
      const double x = chips.Range(10, w - 10), y = h - chips.Range(3, heap * 0.6);
      cairo_rectangle(cr, x - 5, y - 3, 10, 6);
      FillOutline(cr, Mix(t.StoneLight, t.StoneDark, 0.4), Ink, 1.1);
    }
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns + 1; ++c) {
      // Offset courses: half bricks at the ends of odd rows.
      double x = 4 + c * bw - (r % 2 ? bw / 2 : 0), bwid = bw;
      // In odd rows the first brick starts half a brick left of the wall, so the part outside is
      // cut off and a half brick remains.
      if (x < 4) {
        bwid -= 4 - x;
        x = 4;
      }
      // Cuts the right end likewise. In even rows the third brick starts at w - 4, so nothing is
      // left of it.
      if (x + bwid > w - 4) bwid = w - 4 - x;
      const double shade = random.Range(0, 1);
      // The time at which this brick lets go: between 0 and 0.1 in the bottom row (r = 7), between
      // about 0.48 and 0.58 in the top row. A fall lasts 0.35, so the last brick is down by 0.93
      // and the final frame shows rubble only.
      const double start = (rows - 1 - r) / static_cast<double>(rows) * 0.55 + random.Range(0, 0.1);
      // Stands after the two draws, so an empty brick uses up its numbers like the others.
      if (bwid < 4) continue;
      const double y = 4 + r * bh;
      // Top rows fall first; each brick drops, turns and fades out.
      const double fall = std::clamp((progress - start) / 0.35, 0.0, 1.0);
      // A brick that has landed is no longer drawn; the heap stands for it.
      if (fall >= 1.0) continue;
      cairo_save(cr);
      // The square makes the brick speed up as it drops: halfway through its time it has covered a
      // quarter of the way to the foot.
      const double drop = fall * fall * (h - y);
      // The first column drifts left by up to 14, the middle one falls straight, and the third
      // drifts right.
      const double side = (c - columns / 2.0) * 14 * fall;
      cairo_translate(cr, x + bwid / 2 + side, y + bh / 2 + drop);
      cairo_rotate(cr, fall * (c % 2 ? 0.8 : -0.7));
      // Moves the origin back to the brick's corner, so the rotation above turns it about its
      // centre.
      cairo_translate(cr, -bwid / 2, -bh / 2);
      // Paints the brick into a group first, so the fade applies to it as a whole. Fading its
      // parts one by one would let the fill show through the ink. The opacity goes down to 0.4
      // before the brick vanishes.
      cairo_push_group(cr);
      Brick(cr, t, 0, 0, bwid, bh, shade);
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, 1.0 - fall * 0.6);
      cairo_restore(cr);
    }
  // A crack hints that the wall gives, and grows as it is struck.
  if (progress < 0.6) {
    // A third of the full length shows on the intact wall, and the crack is fully grown from a
    // progress of about 0.22. In an 8-frame animation that is frame 2.
    const double len = std::min(1.0, 0.35 + progress * 3);
    cairo_move_to(cr, w * 0.5, h * 0.2);
    cairo_line_to(cr, w * 0.42, h * (0.2 + 0.2 * len));
    cairo_line_to(cr, w * 0.58, h * (0.2 + 0.35 * len));
    cairo_line_to(cr, w * 0.45, h * (0.2 + 0.55 * len));
    SetColor(cr, Ink, 0.9);
    cairo_set_line_width(cr, progress > 0 ? 2.2 : 1.6);
    cairo_stroke(cr);
  }
}

// The stones are listed from the foot upwards, so later ones overlap those below. The dark box
// drawn first shows through the gaps as mortar.
void Blocker(cairo_t* cr, const TTheme& t, double w, double h) {
  TRandom random(t.Seed + 500);
  // Stacked rough stones held by mortar, split by a deep crack.
  const double stones[][4] = {{4, 110, 36, 46}, {38, 114, 30, 42}, {6, 70, 30, 42}, {34, 62, 34, 50},
                              {4, 28, 40, 44}, {42, 18, 26, 46}, {10, 2, 50, 28}};
  RoundedRect(cr, 3, 2, w - 6, h - 4, 6);
  SetColor(cr, Darker(t.StoneDark, 0.35));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, OutlineWidth);
  for (const auto& s : stones) {
    // The table is laid out for a picture of 72 by 160 and scaled to the size asked for: at w =
    // 144 a stone 36 wide becomes 72.
    const double sx = s[0] * w / 72, sy = s[1] * h / 160, sw = s[2] * w / 72, sh = s[3] * h / 160;
    RoundedRect(cr, sx + 1, sy + 1, sw - 2, sh - 2, 6);
    LinearSource(cr, sx, sy, sx + sw * 0.6, sy + sh,
                 {{0, Lighter(t.StoneLight, 0.1)}, {1, Mix(t.StoneDark, t.StoneLight, random.Range(0, 0.4))}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.5);
  }
  cairo_move_to(cr, w * 0.46, 4);
  cairo_line_to(cr, w * 0.56, h * 0.25);
  cairo_line_to(cr, w * 0.4, h * 0.45);
  cairo_line_to(cr, w * 0.6, h * 0.7);
  cairo_line_to(cr, w * 0.48, h - 4);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  // The two side cracks start at corners of the main one, so those points must move together. The
  // ink colour is still set from the stroke before; only the width changes.
  cairo_move_to(cr, w * 0.4, h * 0.45);
  cairo_line_to(cr, w * 0.2, h * 0.52);
  cairo_move_to(cr, w * 0.6, h * 0.7);
  cairo_line_to(cr, w * 0.82, h * 0.66);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Draws one frame after a hit. Bell and gong share a frame and swing from it, while the drum
// shakes its upper edge instead.
void Trigger(cairo_t* cr, const TTheme& t, double w, double h, int frame, int frames) {
  // One swing that dies away and ends at rest.
  const double f = frame / std::max(1.0, frames - 1.0);
  // The first and last frames are set to rest exactly, without swing, shake or sound rings, so the
  // animation starts and ends on the same picture.
  const bool ringing = frame != 0 && frame != frames - 1;
  // One and a half swings to and fro, in radians, shrinking evenly to nothing. Halfway through,
  // the value is -1 * 0.5 * 0.6 = -0.3.
  const double swing = ringing ? std::sin(f * 3 * M_PI) * (1 - f) * 0.6 : 0;
  switch (t.Trigger) {
    case TTriggerStyle::Bell:
    case TTriggerStyle::Gong: {
      const bool gong = t.Trigger == TTriggerStyle::Gong;
      const TRgb frameLight = gong ? Hex(0xd04a34) : t.WoodLight, frameDark = gong ? Hex(0x6a2218) : t.WoodDark;
      for (double x : {6.0, w - 6}) {
        cairo_rectangle(cr, x - 4, 10, 8, h - 12);
        LinearSource(cr, x - 4, 0, x + 4, 0, {{0, frameLight}, {1, frameDark}});
        cairo_fill_preserve(cr);
        Outline(cr, Ink, 1.6);
      }
      RoundedRect(cr, 0, 6, w, 9, 2);
      VerticalGradient(cr, 6, 15, frameLight, frameDark);
      cairo_fill_preserve(cr);
      Outline(cr, Ink, 1.6);
      // Puts the origin at the middle of the beam's underside, the point from which the piece
      // hangs. Everything up to cairo_restore is measured from there and turns with the swing, the
      // glint included.
      cairo_save(cr);
      cairo_translate(cr, w / 2, 15);
      cairo_rotate(cr, swing);
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 0, gong ? 12 : 10);
      Outline(cr, Ink, 1.8);
      if (gong) {
        const double r = 20;
        // The centre lies one radius below the end of the 12-long cord, so the disc's upper edge
        // just touches it.
        Circle(cr, 0, 12 + r, r);
        RadialSource(cr, -6, 6 + r, 2, 0, 12 + r, r, {{0, BrassShine}, {0.5, Gold}, {1, BrassDark}});
        cairo_fill_preserve(cr);
        Outline(cr, Ink, OutlineWidth);
        Circle(cr, 0, 12 + r, r * 0.45);
        SetColor(cr, BrassDark, 0.8);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
      } else {
        cairo_new_path(cr);
        cairo_move_to(cr, -6, 10);
        cairo_curve_to(cr, -8, 18, -12, 34, -18, 40);
        cairo_line_to(cr, 18, 40);
        cairo_curve_to(cr, 12, 34, 8, 18, 6, 10);
        cairo_close_path(cr);
        LinearSource(cr, -18, 10, 18, 40, {{0, BrassShine}, {0.45, Gold}, {1, BrassDark}});
        cairo_fill_preserve(cr);
        Outline(cr, Ink, OutlineWidth);
        // The clapper is centred 3 below the bell's rim and drawn after the body. It has no motion
        // of its own and turns with the bell.
        Circle(cr, 0, 43, 4);
        FillOutline(cr, BrassDark, Ink, 1.3);
        cairo_move_to(cr, -10, 34);
        cairo_line_to(cr, 10, 34);
        SetColor(cr, BrassDark);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
      }
      Glint(cr, -6, gong ? 24 : 22, 4);
      cairo_restore(cr);
      break;
    }
    case TTriggerStyle::Drum: {
      // The upper edge shakes by up to 1.5 units, faster than the bell swings. The body, lacing
      // and skin are all measured from top, so they move together, while the foot stands still.
      const double top = 34 + (ringing ? std::sin(f * 7 * M_PI) * 1.5 : 0), bottom = h - 4;
      cairo_new_path(cr);
      cairo_move_to(cr, 6, top);
      cairo_curve_to(cr, 2, top + 20, 14, bottom - 10, 16, bottom);
      cairo_line_to(cr, w - 16, bottom);
      cairo_curve_to(cr, w - 14, bottom - 10, w - 2, top + 20, w - 6, top);
      cairo_close_path(cr);
      LinearSource(cr, 0, 0, w, 0, {{0, t.WoodLight}, {0.5, Lighter(t.WoodLight, 0.1)}, {1, t.WoodDark}});
      cairo_fill_preserve(cr);
      Outline(cr, Ink, OutlineWidth);
      // Lacing in the accent colour.
      cairo_new_path(cr);
      // Seven points alternate between the upper and lower edge, which gives six slanting cords
      // whatever the width.
      for (int i = 0; i <= 6; ++i) cairo_line_to(cr, 10 + i * (w - 20) / 6.0, i % 2 ? bottom - 14 : top + 10);
      SetColor(cr, t.AccentLight);
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
      // The skin is an ellipse centred on the body's upper edge. It is drawn last, so it hides
      // that straight edge and the drum looks round.
      cairo_save(cr);
      cairo_translate(cr, w / 2, top);
      cairo_scale(cr, w / 2 - 6, 7);
      Circle(cr, 0, 0, 1);
      cairo_restore(cr);
      VerticalGradient(cr, top - 7, top + 7, Hex(0xfbecc8), Hex(0xd2b488));
      cairo_fill_preserve(cr);
      Outline(cr, Ink, OutlineWidth);
      break;
    }
  }
  if (ringing) {
    // Sound rings beside the struck piece, fading as the swing dies.
    for (int side = -1; side <= 1; side += 2)
      for (int k = 0; k < 2; ++k) {
        // Needed before the arc: cairo_arc would otherwise draw a line from the current point to
        // its start.
        cairo_new_path(cr);
        // Both arcs span 27 degrees up and down, around the leftward direction on one side and the
        // rightward one on the other.
        const double from = side < 0 ? M_PI * 0.85 : -M_PI * 0.15, to = side < 0 ? M_PI * 1.15 : M_PI * 0.15;
        cairo_arc(cr, w / 2, 42, 24 + k * 5, from, to);
        SetColor(cr, Hex(0xfff4c8), 0.9 * (1 - f));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
      }
  }
}

}  // namespace world
