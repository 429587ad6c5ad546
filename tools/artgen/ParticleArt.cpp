// Particle images (small soft white shapes the game tints) and the butterfly strip.
#include "Art.h"

#include <cmath>

using namespace palette;

namespace {

using namespace art;

constexpr TRgb White = {1, 1, 1};

// Alpha falls quickly at first, to 55% at 0.35 of the radius, then fades to 0 exactly at r, so the
// disc has no visible rim. The other particle shapes layer this for halos and bright cores.
void Glow(cairo_t* cr, double cx, double cy, double r, double alpha) {
  Circle(cr, cx, cy, r);
  RadialSource(cr, cx, cy, 0, cx, cy, r, {{0, TRgb{1, 1, 1}, alpha}, {0.35, TRgb{1, 1, 1}, alpha * 0.55}, {1, TRgb{1, 1, 1}, 0}});
  cairo_fill(cr);
}

// Walks 2 * points vertices in steps of pi / points, outer radius on even k and inner on odd. The
// default turn of -pi/2 puts the first tip at the top, since y grows downwards. With points = 2
// the result is a tall diamond: tips above and below, inner corners left and right.
void StarPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double turn = -M_PI / 2) {
  cairo_new_path(cr);
  for (int k = 0; k < points * 2; ++k) {
    const double a = turn + k * M_PI / points, r = k % 2 ? inner : outer;
    cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
  }
  cairo_close_path(cr);
}

// Painted back to front: wide halo, star, then a small full-strength core over the star's middle.
// The tips stop at 0.98 of the half size, 7.84 of 8 in a 16 pixel picture, so they are not cut off
// by the edge.
void Sparkle(cairo_t* cr, double s, int points, double innerRatio, double glow) {
  const double c = s / 2;
  Glow(cr, c, c, c, glow);
  StarPath(cr, c, c, points, c * 0.98, c * innerRatio);
  SetColor(cr, White, 0.95);
  cairo_fill(cr);
  Glow(cr, c, c, c * 0.35, 1.0);
}

// Three off-centre glows overlap into an uneven puff. Their reach stays inside the picture: at
// size 32 the largest has radius 15.2 around 16, so no square edge shows.
void Dust(cairo_t* cr, double s) {
  const double c = s / 2;
  Glow(cr, c - s * 0.08, c + s * 0.04, c * 0.75, 0.55);
  Glow(cr, c + s * 0.1, c - s * 0.06, c * 0.7, 0.5);
  Glow(cr, c, c, c * 0.95, 0.35);
}

void Bubble(cairo_t* cr, double s) {
  const double c = s / 2;
  // The 1.2 inset leaves room for half of the 1.0 rim stroke. The gradient still runs to the full
  // half size, so at 16 pixels the fill reaches about 0.43 alpha at the rim instead of 0.7.
  Circle(cr, c, c, c - 1.2);
  RadialSource(cr, c, c, 0, c, c, c, {{0, TRgb{1, 1, 1}, 0.08}, {0.75, TRgb{1, 1, 1}, 0.25}, {1, TRgb{1, 1, 1}, 0.7}});
  cairo_fill_preserve(cr);
  SetColor(cr, White, 0.85);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  Circle(cr, c - c * 0.35, c - c * 0.38, c * 0.22);
  SetColor(cr, White, 0.95);
  cairo_fill(cr);
}

void Heart(cairo_t* cr, double s) {
  const double c = s / 2;
  Glow(cr, c, c, c, 0.45);
  cairo_new_path(cr);
  cairo_move_to(cr, c, s * 0.84);
  cairo_curve_to(cr, s * 0.1, s * 0.5, s * 0.12, s * 0.14, c, s * 0.32);
  cairo_curve_to(cr, s * 0.88, s * 0.14, s * 0.9, s * 0.5, c, s * 0.84);
  cairo_close_path(cr);
  SetColor(cr, White, 0.95);
  cairo_fill(cr);
}

void Flame(cairo_t* cr, double s) {
  const double c = s / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, c, s * 0.04);
  cairo_curve_to(cr, c + s * 0.2, s * 0.3, c + s * 0.42, s * 0.55, c, s * 0.96);
  cairo_curve_to(cr, c - s * 0.42, s * 0.55, c - s * 0.2, s * 0.3, c, s * 0.04);
  cairo_close_path(cr);
  // The bright focus sits low, at 0.68 of the height. The tip at 0.04 lies 0.56 from the outer
  // circle's centre, beyond the 0.5 where alpha reaches 0, so the flame dissolves upwards.
  RadialSource(cr, c, s * 0.68, 0, c, s * 0.6, s * 0.5, {{0, TRgb{1, 1, 1}, 1.0}, {0.5, TRgb{1, 1, 0.96}, 0.6}, {1, TRgb{1, 1, 0.92}, 0.0}});
  cairo_fill(cr);
}

void Streak(cairo_t* cr, double s) {
  const double c = s / 2;
  cairo_save(cr);
  // Moving the origin to the centre first makes the squash act around the middle. At size 16 the
  // glow becomes 8 by 2.24 in half axes; the restore below keeps the second glow round.
  cairo_translate(cr, c, c);
  cairo_scale(cr, 1, 0.28);
  Glow(cr, 0, 0, c, 1.0);
  cairo_restore(cr);
  Glow(cr, c, c, c * 0.4, 0.9);
}

void Ring(cairo_t* cr, double s) {
  const double c = s / 2;
  Glow(cr, c, c, c, 0.35);
  Circle(cr, c, c, c * 0.62);
  SetColor(cr, White, 0.85);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  Glow(cr, c, c, c * 0.3, 1.0);
}

// One frame of the butterfly seen from above, head up; open is 1 (flat) .. 0 (closed).
void ButterflyFrame(cairo_t* cr, double cx, double cy, double s, double open) {
  // The width factor runs from 0.18 to 1 and must not reach 0: cairo rejects a scale of zero and
  // puts the context into an error state that stops all later drawing.
  const double spread = 0.18 + 0.82 * open;
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, side * spread, 1);
    // Forewing.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.02 * s, -0.05 * s);
    cairo_curve_to(cr, 0.2 * s, -0.42 * s, 0.42 * s, -0.46 * s, 0.47 * s, -0.3 * s);
    cairo_curve_to(cr, 0.5 * s, -0.14 * s, 0.34 * s, 0.0, 0.03 * s, 0.03 * s);
    cairo_close_path(cr);
    VerticalGradient(cr, -0.45 * s, 0.05 * s, Hex(0xffc25a), Hex(0xe0661e));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The stroke is centred on the wing's edge, so the clip keeps its inner half: 1.6 of the 3.2
    // width remains as the dark border.
    cairo_clip_preserve(cr);
    SetColor(cr, Hex(0x2b170c), 0.9);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 0.04 * s, -0.02 * s);
    cairo_line_to(cr, 0.36 * s, -0.3 * s);
    cairo_move_to(cr, 0.05 * s, 0.0);
    cairo_line_to(cr, 0.42 * s, -0.14 * s);
    SetColor(cr, Hex(0x2b170c), 0.7);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
    Outline(cr, Ink, 1.3);
    // Hindwing.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.03 * s, 0.0);
    cairo_curve_to(cr, 0.3 * s, 0.02 * s, 0.4 * s, 0.2 * s, 0.3 * s, 0.34 * s);
    cairo_curve_to(cr, 0.2 * s, 0.44 * s, 0.06 * s, 0.3 * s, 0.02 * s, 0.12 * s);
    cairo_close_path(cr);
    VerticalGradient(cr, 0, 0.42 * s, Hex(0xf59a3c), Hex(0xb8461a));
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.3);
    // Cream spots on the dark wing tips.
    Circle(cr, 0.38 * s, -0.3 * s, 0.05 * s);
    Circle(cr, 0.27 * s, -0.34 * s, 0.035 * s);
    Circle(cr, 0.22 * s, 0.26 * s, 0.04 * s);
    SetColor(cr, Cream, 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Body and antennae.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 0.25, 1);
  Circle(cr, 0, 0.04 * s, 0.24 * s);
  // The path keeps its squashed shape after the restore, while the outline is stroked with an
  // unscaled pen and so has an even width.
  cairo_restore(cr);
  FillOutline(cr, Hex(0x3a2414), Ink, 1.0);
  Circle(cr, cx, cy - 0.2 * s, 0.06 * s);
  FillOutline(cr, Hex(0x3a2414), Ink, 0.8);
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx + side * 0.02 * s, cy - 0.24 * s);
    cairo_curve_to(cr, cx + side * 0.05 * s, cy - 0.36 * s, cx + side * 0.1 * s, cy - 0.42 * s, cx + side * 0.14 * s,
                   cy - 0.44 * s);
    Outline(cr, Ink, 1.0);
    Circle(cr, cx + side * 0.14 * s, cy - 0.44 * s, 0.025 * s);
    SetColor(cr, Ink);
    cairo_fill(cr);
  }
}

}  // namespace

// Stores sizes and draw functions; no picture is painted here. In the entries below the size given
// to add and the one used inside the draw function are separate numbers and must agree, or the
// shape is cropped or too small.
void AddParticleArt(TArtCatalogue& c) {
  const auto add = [&c](std::string name, int size, std::function<void(cairo_t*)> draw) {
    c.push_back({std::move(name), "particles", size, size, 0, 0,
                 [draw](cairo_t* cr, const TArtFonts&) { draw(cr); }});
  };
  add("dust.particle", 32, [](cairo_t* cr) { Dust(cr, 32); });
  add("firework.particle", 16, [](cairo_t* cr) { Sparkle(cr, 16, 4, 0.22, 0.7); });
  add("menu.particle", 16, [](cairo_t* cr) { Sparkle(cr, 16, 4, 0.16, 0.5); });
  add("edit.particle", 12, [](cairo_t* cr) { Sparkle(cr, 12, 4, 0.2, 0.6); });
  add("points.particle", 16, [](cairo_t* cr) { Sparkle(cr, 16, 5, 0.45, 0.5); });
  add("energy.particle", 16, [](cairo_t* cr) { Glow(cr, 8, 8, 8, 1.0); });
  add("life.particle", 16, [](cairo_t* cr) { Heart(cr, 16); });
  add("bonusaddons.particle", 16, [](cairo_t* cr) { Sparkle(cr, 16, 2, 0.42, 0.5); });
  add("bubble.particle", 16, [](cairo_t* cr) { Bubble(cr, 16); });
  add("buttons.particle", 16, [](cairo_t* cr) { Sparkle(cr, 16, 4, 0.3, 0.6); });
  add("fire.particle", 24, [](cairo_t* cr) { Flame(cr, 24); });
  add("hitenemy.particle", 16, [](cairo_t* cr) { Streak(cr, 16); });
  add("progress.particle", 24, [](cairo_t* cr) { Sparkle(cr, 24, 5, 0.42, 0.55); });
  add("progress2.particle", 24, [](cairo_t* cr) { Ring(cr, 24); });
  // Eight wing beats in one strip, head towards the top of the cell.
  constexpr int frames = 8, cell = 40;
  c.push_back({"butterfly.level", "particles", cell * frames, cell, cell, cell, [](cairo_t* cr, const TArtFonts&) {
                 for (int i = 0; i < frames; ++i) {
                   // A full cosine cycle makes the strip loop: open is 1, 0.85, 0.5, 0.15, 0, then
                   // back up to 0.85 before frame 0 follows again.
                   const double open = 0.5 + 0.5 * std::cos(2 * M_PI * i / frames);
                   // At 0.92 of the cell the wings reach at most 18.4 from the middle of a 40
                   // pixel cell, so neighbouring frames do not touch.
                   ButterflyFrame(cr, cell * i + cell / 2.0, cell / 2.0 + 1, cell * 0.92, open);
                 }
               }});
}
