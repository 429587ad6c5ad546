// The shared pieces of every level: the pick-ups the game does not fix by name
// (coins of 50 and 100, energy potions, the extra life, poison, dark water), the
// carrot of the item rain, the physics crates and planks, the finish gate, and the
// catapult stage's pockets, blocker and target.
#include "WorldArt.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace palette;

namespace world {

using namespace art;

namespace {

// Width in pixels of the main outline of most figures here; inner details use thinner values so
// that the silhouette stays the strongest line.
constexpr double Line = 2.0;

// Draws text centred on cx, cy with a contrasting rim. The text is measured first and shifted left
// by half its width, and cy is lowered by 0.35 of the size to reach the line the digits stand on,
// so size 20 sits 7 px below cy.
void Number(cairo_t* cr, const TArtFonts& fonts, const std::string& text, double cx, double cy, double size, TRgb c,
            TRgb outline) {
  fonts.UseSerif(cr);
  TextPath(cr, text, cx - TextWidth(cr, text, size) / 2, cy + size * 0.35, size);
  SetColor(cr, outline);
  cairo_set_line_width(cr, 2.2);
  // The path is kept for the fill, which must come second: it covers the inner half of the 2.2 px
  // stroke and leaves a 1.1 px rim outside the digits. In the other order the rim would eat into
  // thin strokes.
  cairo_stroke_preserve(cr);
  SetColor(cr, c);
  cairo_fill(cr);
}

// Everything is placed as a fraction of r, so one routine serves both coin sizes. The radius stays
// 2.5 px short of the half size to keep room for the outline: s = 36 gives c = 18 and r = 15.5,
// with the value centred at y = 22.65 and about 11 px high.
void GemCoin(cairo_t* cr, const TArtFonts& fonts, double s, const std::string& value, TRgb gem, TRgb gemDark) {
  const double c = s / 2, r = s / 2 - 2.5;
  Circle(cr, c, c, r);
  SoftShadow(cr, 1, 1.6, 1.2, 0.4);
  RadialSource(cr, c - r * 0.4, c - r * 0.45, r * 0.1, c, c, r * 1.05, {{0, Hex(0xfff4c0)}, {0.55, Gold}, {1, Hex(0x8a5a14)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.8);
  Circle(cr, c, c, r * 0.76);
  SetColor(cr, Hex(0x8a5a14), 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The gem at the top of the coin, the value below it.
  cairo_new_path(cr);
  cairo_move_to(cr, c, c - r * 0.66);
  cairo_line_to(cr, c + r * 0.26, c - r * 0.4);
  cairo_line_to(cr, c, c - r * 0.14);
  cairo_line_to(cr, c - r * 0.26, c - r * 0.4);
  cairo_close_path(cr);
  LinearSource(cr, c - r * 0.3, c - r * 0.7, c + r * 0.3, c - r * 0.1, {{0, Lighter(gem, 0.5)}, {0.5, gem}, {1, gemDark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.1);
  Number(cr, fonts, value, c, c + r * 0.3, r * 0.72, Hex(0xfff0b8), Hex(0x6a4210));
  cairo_new_path(cr);
  cairo_arc(cr, c, c, r * 0.86, M_PI * 1.05, M_PI * 1.45);
  SetColor(cr, Hex(0xffffff), 0.7);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  Glint(cr, s * 0.8, s * 0.2, 4);
}

// The three leaves are drawn before the body so that the root covers the point where they meet.
void Carrot(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, w * 0.56, h * 0.3);
    // Leaves are drawn along positive x and then turned. The angles are -1.9, -1.45 and -1.0
    // radians, and since y grows downwards the negative turns make them point up, in a fan.
    cairo_rotate(cr, -1.9 + i * 0.45);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 5, -4, 12, -4, 16, 0);
    cairo_curve_to(cr, 12, 4, 5, 4, 0, 0);
    cairo_close_path(cr);
    FillOutline(cr, i == 1 ? Hex(0x8ac84a) : Hex(0x5a9a34), Ink, 1.3);
    cairo_restore(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.38, h * 0.3);
  cairo_curve_to(cr, w * 0.5, h * 0.24, w * 0.72, h * 0.26, w * 0.74, h * 0.36);
  cairo_curve_to(cr, w * 0.7, h * 0.56, w * 0.46, h * 0.86, w * 0.3, h * 0.96);
  cairo_curve_to(cr, w * 0.24, h * 0.8, w * 0.28, h * 0.5, w * 0.38, h * 0.3);
  cairo_close_path(cr);
  SoftShadow(cr, 1, 1.6, 1.2, 0.35);
  LinearSource(cr, w * 0.3, h * 0.3, w * 0.7, h * 0.5, {{0, Hex(0xffb060)}, {0.5, Hex(0xf07a1e)}, {1, Hex(0xa8460c)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  for (double f : {0.45, 0.6, 0.75}) {
    // The grooves slide left as they go down, because the root tapers towards its lower left tip:
    // f = 0.45 starts at 0.52 of the width, f = 0.75 at 0.42. All three gather in one path and are
    // stroked together below.
    cairo_move_to(cr, w * (0.68 - f * 0.35), h * f);
    cairo_line_to(cr, w * (0.6 - f * 0.35), h * (f + 0.03));
  }
  SetColor(cr, Hex(0x8a3a08));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_move_to(cr, w * 0.4, h * 0.38);
  cairo_curve_to(cr, w * 0.36, h * 0.5, w * 0.36, h * 0.6, w * 0.36, h * 0.68);
  SetColor(cr, Hex(0xffe0b0), 0.8);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

// A stoppered flask: fill is the liquid's level (0..1); liquid colours light and dark.
void Flask(cairo_t* cr, const TArtFonts& fonts, double w, double h, TRgb light, TRgb dark, const std::string& label) {
  const double cx = w / 2, neck = w * 0.16, body = w * 0.42, top = 8, shoulder = h * 0.38, bottom = h - 3;
  // The silhouette is rebuilt for every use, since cairo_fill and cairo_clip both consume the
  // current path. Fill, clip and outline therefore follow exactly the same curve.
  const auto shape = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - neck, top + 6);
    cairo_line_to(cr, cx - neck, shoulder - 6);
    cairo_curve_to(cr, cx - body * 1.05, shoulder, cx - body, bottom - 4, cx - body * 0.7, bottom);
    cairo_line_to(cr, cx + body * 0.7, bottom);
    cairo_curve_to(cr, cx + body, bottom - 4, cx + body * 1.05, shoulder, cx + neck, shoulder - 6);
    cairo_line_to(cr, cx + neck, top + 6);
    cairo_close_path(cr);
  };
  shape();
  SoftShadow(cr, 1, 1.6, 1.2, 0.35);
  SetColor(cr, Hex(0xe8f4f4), 0.5);
  cairo_fill(cr);
  cairo_save(cr);
  shape();
  cairo_clip(cr);
  // The rectangle is as tall as the whole picture and overshoots the bottom on purpose; the clip
  // gives the liquid its rounded shape. Its surface is fixed 2 px below the shoulder.
  cairo_rectangle(cr, 0, shoulder + 2, w, h);
  LinearSource(cr, cx - body, 0, cx + body, 0, {{0, Lighter(light, 0.3)}, {0.5, light}, {1, dark}});
  cairo_fill(cr);
  cairo_move_to(cr, cx - body, shoulder + 2.5);
  cairo_line_to(cr, cx + body, shoulder + 2.5);
  SetColor(cr, Lighter(light, 0.6));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    // The bubbles grow from 1.6 to 2.4 px towards the right, and the middle one sits 6 px lower,
    // so they do not form a straight row.
    Circle(cr, cx - body * 0.3 + i * body * 0.32, shoulder + 10 + (i % 2) * 6, 1.6 + i * 0.4);
    SetColor(cr, Hex(0xffffff), 0.6);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // The outline waits until the clip is gone. Inside it the outer half of the stroke would be cut
  // away, and drawn earlier it would be partly covered by the liquid.
  shape();
  Outline(cr, Ink, Line);
  // Glass shine and cork.
  cairo_move_to(cr, cx - body * 0.62, shoulder + 6);
  cairo_curve_to(cr, cx - body * 0.8, shoulder + 14, cx - body * 0.76, bottom - 10, cx - body * 0.56, bottom - 6);
  SetColor(cr, Hex(0xffffff), 0.75);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The cork runs from top - 2 to top + 7 and so hides the flat upper edge of the neck, which lies
  // at top + 6.
  RoundedRect(cr, cx - neck - 2, top - 2, neck * 2 + 4, 9, 2);
  VerticalGradient(cr, top - 2, top + 7, Hex(0xd8a870), Hex(0x8a5a2a));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.4);
  // An empty label draws no number. The text grows with the flask up to 14 px: a width of 32 gives
  // 11.52, while 44 would give 15.84 and is capped.
  if (!label.empty()) Number(cr, fonts, label, cx, bottom - (bottom - shoulder) * 0.42, std::min(14.0, w * 0.36), Hex(0xffffff), Darker(dark, 0.4));
  Glint(cr, w * 0.82, h * 0.3, 3.5);
}

// The wings are painted first so that the heart hides their inner ends.
void Heart(cairo_t* cr, double w, double h) {
  const double cx = w / 2, top = h * 0.26, bottom = h * 0.94;
  // Little golden wings behind the heart.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + side * w * 0.16, h * 0.44);
    cairo_curve_to(cr, cx + side * w * 0.34, h * 0.14, cx + side * w * 0.5, h * 0.16, cx + side * w * 0.48, h * 0.3);
    cairo_curve_to(cr, cx + side * w * 0.46, h * 0.42, cx + side * w * 0.34, h * 0.52, cx + side * w * 0.2, h * 0.56);
    cairo_close_path(cr);
    LinearSource(cr, 0, h * 0.14, 0, h * 0.56, {{0, BrassShine}, {1, Brass}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.4);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, cx, bottom);
  // Both halves run between the same two points, the tip and the notch at top + 4. The control
  // points at 0.08 of the height lie far above the notch and pull up the two lobes. Change the two
  // curves together, or the heart loses its symmetry.
  cairo_curve_to(cr, cx - w * 0.44, h * 0.62, cx - w * 0.3, h * 0.08, cx, top + 4);
  cairo_curve_to(cr, cx + w * 0.3, h * 0.08, cx + w * 0.44, h * 0.62, cx, bottom);
  cairo_close_path(cr);
  SoftShadow(cr, 1, 1.6, 1.2, 0.4);
  RadialSource(cr, cx - w * 0.1, h * 0.4, 1, cx, h * 0.55, w * 0.36, {{0, Hex(0xff8a8a)}, {0.6, Hex(0xd8203a)}, {1, Hex(0x7a0a1a)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  cairo_move_to(cr, cx - w * 0.18, h * 0.38);
  cairo_curve_to(cr, cx - w * 0.2, h * 0.46, cx - w * 0.16, h * 0.54, cx - w * 0.1, h * 0.6);
  SetColor(cr, Hex(0xffffff), 0.75);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Glint(cr, w * 0.72, h * 0.32, 4);
}

// Draws one frame of a looping puddle. Wobble, ripples and bubbles all depend on frame / frames
// and repeat after one full cycle, so the last frame leads back into the first.
void DarkWater(cairo_t* cr, double w, double h, int frame, int frames) {
  const double phase = 2 * M_PI * frame / std::max(1, frames);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.58);
  // The wavy circle is built around the origin with radius 1 and stretched into an ellipse. The
  // transformation is undone before painting, since a stroke made under it would be thicker at the
  // sides than at the top and bottom.
  cairo_scale(cr, w * 0.47, h * 0.36);
  cairo_new_path(cr);
  for (int i = 0; i <= 32; ++i) {
    // Five waves fit round the rim, and each moves it by at most 5 percent. Because the number of
    // waves is whole, the point at i = 32 falls on the one at i = 0 and the outline closes without
    // a step.
    const double a = i * 2 * M_PI / 32, r = 1 + 0.05 * std::sin(a * 5 + phase);
    cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
  }
  cairo_close_path(cr);
  cairo_restore(cr);
  VerticalGradient(cr, h * 0.2, h, Hex(0x3a3448), Hex(0x0a0810));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  // Ripples spreading from two places.
  for (int k = 0; k < 2; ++k) {
    // The two ripples are half a cycle apart: in frame 0 of 4 they stand at 0 and 0.5, in frame 2
    // at 0.5 and 0. A ring fades as it grows, which softens its jump back to the small size.
    const double grow = std::fmod(frame / double(frames) + k * 0.5, 1.0);
    cairo_save(cr);
    cairo_translate(cr, w * (0.36 + k * 0.3), h * 0.58);
    cairo_scale(cr, 6 + grow * 22, 2 + grow * 7);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetColor(cr, Hex(0x9a8cb8), 0.6 * (1 - grow));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  // Bubbles rising and popping.
  for (int b = 0; b < 3; ++b) {
    // The bubbles are a third of a cycle apart, so they do not pop together. In frame 1 of 4 the
    // third one is at 0.25 + 0.667 = 0.917 of its life: 9.2 px up and 5.25 px in radius.
    const double life = std::fmod(frame / double(frames) + b / 3.0, 1.0);
    const double x = w * (0.25 + b * 0.25), y = h * 0.55 - life * 10, r = 2.5 + life * 3;
    Circle(cr, x, y, r);
    SetColor(cr, Hex(0x2a2238));
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.1);
    Circle(cr, x - r * 0.35, y - r * 0.35, r * 0.3);
    SetColor(cr, Hex(0xd8cce8), 0.85);
    cairo_fill(cr);
  }
  (void)phase;
}

// Draws one frame of the gate: posts and flags first, then the banner over them, then the emblem.
// All the cloth takes its motion from the one phase, which makes a full turn over the strip and so
// loops. Widths of posts and banner height are in fixed pixels; w and h just set the right post
// and the ground.
void Finish(cairo_t* cr, double w, double h, int frame, int frames) {
  const double phase = 2 * M_PI * frame / std::max(1, frames), g = h - 1;
  const double left = 18, right = w - 18, postW = 14, beam = 64;
  // Posts with brass caps.
  for (double x : {left, right}) {
    cairo_rectangle(cr, x - postW / 2, beam, postW, g - beam);
    LinearSource(cr, x - postW / 2, 0, x + postW / 2, 0, {{0, Hex(0xc08a54)}, {1, Hex(0x6a4020)}});
    cairo_fill_preserve(cr);
    Outline(cr, Ink, Line);
    RoundedRect(cr, x - postW / 2 - 3, g - 12, postW + 6, 12, 3);
    StoneFill(cr, Theme(0), x - 10, g - 12, x + 10, g);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.6);
    // Tall flag poles so the gate shows from afar.
    cairo_move_to(cr, x, beam);
    cairo_line_to(cr, x, 10);
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 4.4);
    // The pole is stroked twice on one path, a wide dark line and then a narrower light one, which
    // leaves a 1.1 px dark edge on both sides.
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xd8b060));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    Circle(cr, x, 9, 5);
    VerticalGradient(cr, 4, 14, BrassShine, BrassDark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.3);
    // The pennant waves.
    cairo_new_path(cr);
    const double py = 14;
    cairo_move_to(cr, x + 2, py);
    for (int i = 1; i <= 8; ++i) {
      const double f = i / 8.0;
      // The wave is multiplied by f, so the cloth is still at the pole and swings up to 4 px at
      // its free end.
      cairo_line_to(cr, x + 2 + f * 36, py + 8 * f + std::sin(phase + f * 4) * 4 * f);
    }
    for (int i = 8; i >= 0; --i) {
      const double f = i / 8.0;
      // The lower edge is walked back towards the pole to close the outline. It carries the same
      // wave as the upper edge, so the pennant moves without changing thickness: 22 px high at the
      // pole and 8 px at the tip.
      cairo_line_to(cr, x + 2 + f * 36 * 0.96, py + 22 - 6 * f + std::sin(phase + f * 4) * 4 * f);
    }
    cairo_close_path(cr);
    VerticalGradient(cr, py, py + 24, GoldLight, Gold);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.5);
  }
  // The banner across the top, rippling.
  cairo_new_path(cr);
  const int steps = 12;
  for (int i = 0; i <= steps; ++i) {
    const double f = static_cast<double>(i) / steps, x = left + (right - left) * f;
    cairo_line_to(cr, x, beam - 4 + std::sin(phase + f * 6) * 2);
  }
  for (int i = steps; i >= 0; --i) {
    const double f = static_cast<double>(i) / steps, x = left + (right - left) * f;
    // The first sine is a fixed sag, zero at both posts and 8 px in the middle; the second is the
    // moving ripple shared with the upper edge. The lower edge thus hangs at about 104 by the
    // posts and 112 in the centre.
    cairo_line_to(cr, x, beam + 40 + std::sin(f * M_PI) * 8 + std::sin(phase + f * 6) * 2);
  }
  cairo_close_path(cr);
  VerticalGradient(cr, beam - 6, beam + 50, CrimsonLight, CrimsonDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  cairo_new_path(cr);
  for (int i = 0; i <= steps; ++i) {
    const double f = static_cast<double>(i) / steps, x = left + (right - left) * f;
    // The gold trim repeats the formula of the lower edge 6 px higher. A change to the sag or the
    // ripple has to be made in both places, or the trim drifts off the hem.
    cairo_line_to(cr, x, beam + 34 + std::sin(f * M_PI) * 8 + std::sin(phase + f * 6) * 2);
  }
  SetColor(cr, GoldLight);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // The emblem: a golden star in a ring.
  const double sx = w / 2, sy = beam + 20 + std::sin(phase + 3) * 2;
  Circle(cr, sx, sy, 15);
  VerticalGradient(cr, sy - 15, sy + 15, BrassShine, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart alternate between radius 11 and 4.5, starting straight up, which
    // gives a star with five tips.
    const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 4.5 : 11;
    cairo_line_to(cr, sx + std::cos(a) * r, sy + std::sin(a) * r);
  }
  cairo_close_path(cr);
  FillOutline(cr, Hex(0xfffbe8), Ink, 1.1);
  // The glint travels from left to right over the emblem during the strip: in frame 0 of 8 it is
  // at sx - 14, in frame 7 at sx + 10.5.
  Glint(cr, sx - 14 + 28 * (frame / double(std::max(1, frames))), sy - 12, 4.5);
}

// Layers the crate from back to front: boards, diagonal brace, frame, rivets, highlight. The frame
// has to follow the brace because it covers the brace's blunt ends.
void Crate(cairo_t* cr, double w, double h) {
  // The frame is 14 percent of the width, giving 5.6, 8.4 and 11.2 px for sizes 40, 60 and 80. The
  // lower limit of 5 px matters just for crates narrower than about 36 px.
  const double band = std::max(5.0, w * 0.14);
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  LinearSource(cr, 0, 0, w, h, {{0, Hex(0xd8a066)}, {1, Hex(0x8a5a30)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  // Two seams split the face into three boards. The limit of h - 2 keeps a third seam from landing
  // on the bottom edge.
  for (double y = h / 3; y < h - 2; y += h / 3) {
    cairo_move_to(cr, band, y);
    cairo_line_to(cr, w - band, y);
  }
  SetColor(cr, Hex(0x6a4020), 0.7);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  cairo_move_to(cr, band, h - band);
  cairo_line_to(cr, w - band, band);
  SetColor(cr, Ink);
  // Subtracting 1 here and adding 2 there leaves a dark edge of 1.5 px on both sides of the brace,
  // whatever the crate's size.
  cairo_set_line_width(cr, band * 0.9 + 2);
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0xc08a54));
  cairo_set_line_width(cr, band * 0.9 - 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  cairo_rectangle(cr, band, band, w - 2 * band, h - 2 * band);
  // Both rectangles run in the same direction, so the default winding rule would fill the middle
  // as well and hide boards and brace. Even-odd leaves the inner one open and paints just the
  // frame.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  LinearSource(cr, 0, 0, w, h, {{0, Hex(0xe8b478)}, {1, Hex(0x7a4a24)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  // The fill rule belongs to the context and outlasts this path. No save and restore surrounds it,
  // so it is set back by hand for whatever is drawn next.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (double x : {band / 2, w - band / 2})
    for (double y : {band / 2, h - band / 2}) Rivet(cr, x, y, std::max(1.2, band * 0.18));
  cairo_move_to(cr, 3, 3);
  cairo_line_to(cr, w - 3, 3);
  SetColor(cr, Hex(0xffffff), 0.35);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

// Draws a plank lying flat; the upright beam reuses it under a rotation, so everything has to stay
// relative to the origin and to w and h.
void Plank(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 1, 1, w - 2, h - 2, 2.5);
  VerticalGradient(cr, 0, h, Hex(0xdca66a), Hex(0x8a5a30));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, Line);
  // The starting points spread with the length, but a grain line is 30 px long on any plank. A
  // length of 100 starts them at 20, 53 and 86, a length of 200 at 40, 106 and 172.
  for (double x = w * 0.2; x < w - 8; x += w * 0.33) {
    cairo_move_to(cr, x, h * 0.4);
    cairo_curve_to(cr, x + 10, h * 0.3, x + 20, h * 0.6, x + 30, h * 0.5);
  }
  SetColor(cr, Hex(0x7a4a24), 0.6);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  for (double x : {6.0, w - 6}) {
    Circle(cr, x, h / 2, 1.6);
    SetColor(cr, Hex(0x4a4e58));
    cairo_fill(cr);
  }
  cairo_move_to(cr, 4, 3);
  cairo_line_to(cr, w - 4, 3);
  SetColor(cr, Hex(0xffffff), 0.35);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// A catapult pocket: a wicker basket whose mouth is 16 px below the top; a win pocket
// carries its value on a brass plate, the lose pocket is a murky bucket with a cross.
void Pocket(cairo_t* cr, const TArtFonts& fonts, double w, double h, int value) {
  const bool win = value > 0;
  const double mouth = 16, bottom = h - 3;
  cairo_new_path(cr);
  cairo_move_to(cr, 6, mouth);
  cairo_line_to(cr, w - 6, mouth);
  cairo_curve_to(cr, w - 10, bottom - 20, w - 20, bottom, w - 28, bottom);
  cairo_line_to(cr, 28, bottom);
  cairo_curve_to(cr, 20, bottom, 10, bottom - 20, 6, mouth);
  cairo_close_path(cr);
  if (win) LinearSource(cr, 0, 0, w, 0, {{0, Hex(0xe8c07a)}, {0.5, Hex(0xc8964a)}, {1, Hex(0x7a5220)}});
  else LinearSource(cr, 0, 0, w, 0, {{0, Hex(0x8a8e96)}, {0.5, Hex(0x5a5e68)}, {1, Hex(0x2e3038)}});
  // The silhouette is stored while it is still the current path. The clip and the weave below
  // replace it, and it is brought back for the outline, which must lie over the weave.
  const TSavedPath shape(cr);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  if (win) {
    for (double y = mouth + 8; y < bottom; y += 8)
      for (double x = 4 + (static_cast<int>(y) / 8 % 2) * 6; x < w; x += 12) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 3, y - 3, x + 6, y - 3, x + 9, y);
      }
    SetColor(cr, Hex(0x7a5220), 0.7);
  } else {
    for (double y = mouth + 14; y < bottom; y += 14) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, w, y);
    }
    SetColor(cr, Hex(0x1e2028), 0.6);
  }
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_restore(cr);
  shape.Restore();
  Outline(cr, Ink, Line);
  // Rim and the dark mouth.
  cairo_save(cr);
  cairo_translate(cr, w / 2, mouth);
  // The unit circle becomes a flat ellipse around the mouth line, 60 px by 8 px in radius for a
  // pocket 128 wide. The scale is dropped before stroking so that the rim has the same thickness
  // all the way round.
  cairo_scale(cr, w / 2 - 4, 8);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  SetColor(cr, win ? Hex(0x3a2212) : Hex(0x101218));
  cairo_fill_preserve(cr);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  SetColor(cr, win ? Gold : Hex(0x8a8e96));
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  if (win) {
    RoundedRect(cr, w / 2 - 24, mouth + 14, 48, 26, 6);
    VerticalGradient(cr, mouth + 14, mouth + 40, BrassShine, BrassDark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.6);
    // The plate covers mouth + 14 to mouth + 40, so mouth + 27 is its middle. Move the number
    // along with the plate.
    Number(cr, fonts, "+" + std::to_string(value), w / 2, mouth + 27, 17, Hex(0xfff4d0), Hex(0x5a3a10));
    Glint(cr, w - 18, mouth - 6, 5);
  } else {
    cairo_move_to(cr, w / 2 - 12, mouth + 16);
    cairo_line_to(cr, w / 2 + 12, mouth + 40);
    cairo_move_to(cr, w / 2 + 12, mouth + 16);
    cairo_line_to(cr, w / 2 - 12, mouth + 40);
    SetColor(cr, Ink);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xd8283a));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
  }
}

// The catapult stage's blocker: a barricade of boards that bursts apart once.
void CatBlocker(cairo_t* cr, double w, double h, int frame, int frames) {
  const double f = frame / std::max(1.0, frames - 1.0);
  // The fixed seed is started anew for every frame, so a board gets the same spin and drift
  // throughout and moves smoothly. The values are taken in order, two per board; an extra draw in
  // the loop would alter the boards after it.
  TRandom random(91);
  for (int i = 0; i < 4; ++i) {
    const double bx = 6 + i * (w - 12) / 4, bw = (w - 12) / 4 - 1, spin = random.Range(-1.2, 1.2), dx = random.Range(-20, 20);
    cairo_save(cr);
    // Sideways drift grows evenly while the fall grows with the square of f, as under gravity: for
    // h = 128 a board has dropped 12.8 px at f = 0.5 and 51.2 px at the end.
    cairo_translate(cr, bx + bw / 2 + dx * f, h / 2 + f * f * h * 0.4);
    cairo_rotate(cr, spin * f);
    // The board is painted into a group and faded as one picture. Fading its parts separately
    // would let the layers show through one another. By the last frame 15 percent of the opacity
    // is left.
    cairo_push_group(cr);
    RoundedRect(cr, -bw / 2, -h / 2 + 6, bw, h - 10, 2);
    VerticalGradient(cr, -h / 2, h / 2, Hex(0xd8a066), Hex(0x7a4a24));
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.6);
    cairo_new_path(cr);
    cairo_move_to(cr, -bw / 2, -h / 2 + 6);
    cairo_line_to(cr, 0, -h / 2 + 1);
    cairo_line_to(cr, bw / 2, -h / 2 + 6);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0xe8b478), Ink, 1.4);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 1 - f * 0.85);
    cairo_restore(cr);
  }
  // The two cross boards hold the barricade together and vanish halfway: with 8 frames they appear
  // in frames 0 to 3, as 3 / 7 is 0.43 and 4 / 7 is 0.57.
  if (f < 0.5) {
    for (double y : {h * 0.3, h * 0.7}) {
      cairo_save(cr);
      cairo_translate(cr, w / 2, y + f * 30);
      cairo_rotate(cr, (y < h / 2 ? -0.12 : 0.1) + f * 1.2);
      RoundedRect(cr, -w / 2 + 2, -5, w - 4, 10, 2);
      VerticalGradient(cr, -5, 5, Hex(0xc08a54), Hex(0x6a4020));
      cairo_fill_preserve(cr);
      Outline(cr, Ink, 1.6);
      Rivet(cr, -w / 2 + 10, 0, 1.8);
      Rivet(cr, w / 2 - 10, 0, 1.8);
      cairo_restore(cr);
    }
  }
  // Sparks fly in frames 1 to 5 of 8; the intact barricade and the last two frames have none. They
  // move outwards while shrinking, and their ring is narrowed to 0.6 across to suit the tall
  // picture.
  if (frame > 0 && f < 0.8) {
    for (int i = 0; i < 6; ++i) {
      const double a = i * M_PI / 3 + 0.3, r = 10 + f * 40;
      Glint(cr, w / 2 + std::cos(a) * r * 0.6, h / 2 + std::sin(a) * r, 4 * (1 - f), 0.9);
    }
  }
}

// The catapult stage's target: a bullseye on a post that spins round once when hit.
void CatTarget(cairo_t* cr, double w, double h, int frame, int frames) {
  const double f = frame / std::max(1.0, frames - 1.0), cx = w / 2, cy = h * 0.42, r = w * 0.38;
  cairo_rectangle(cr, cx - 4, cy, 8, h - cy - 1);
  VerticalGradient(cr, cy, h, Hex(0xc08a54), Hex(0x6a4020));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  // The cosine over one full turn gives the apparent width of the spinning disc. It is 1 at f = 0
  // and again at f = 1, so the strip ends on the picture it began with.
  const double squash = std::cos(f * 2 * M_PI);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Edge-on the width would reach zero, and cairo puts a context into an error state when its
  // matrix cannot be inverted. The limit of 0.08 avoids that and still shows a thin disc.
  cairo_scale(cr, std::max(0.08, std::abs(squash)), 1);
  // A negative cosine means the rear side faces the player. In a strip of 8 that is frames 2 to 5,
  // which show plain wood without the glint.
  const bool back = squash < 0;
  const TRgb rings[] = {Hex(0xf4f0e4), Hex(0xd8283a), Hex(0xf4f0e4), Hex(0xd8283a)};
  for (int i = 0; i < 4; ++i) {
    // Rings go from large to small, each covering the middle of the one before. The radii are 1,
    // 0.76, 0.52 and 0.28 of r, so 30.4 px down to 8.5 px for a target 80 wide.
    Circle(cr, 0, 0, r * (1 - i * 0.24));
    if (back) SetColor(cr, i % 2 ? Hex(0xa87a48) : Hex(0xc8965a));
    else SetColor(cr, rings[i]);
    cairo_fill_preserve(cr);
    SetColor(cr, Ink);
    cairo_set_line_width(cr, i == 0 ? Line : 1.2);
    cairo_stroke(cr);
  }
  if (!back) Glint(cr, -r * 0.45, -r * 0.45, 4);
  cairo_restore(cr);
}

}  // namespace

}  // namespace world

// Appends the shared pictures to the catalogue. Nothing is drawn here: an entry keeps a function
// that paints it later, so those functions hold copies of what they need. Sizes are given once for
// the entry and again inside its function, and the two must agree.
void AddWorldItemArt(TArtCatalogue& c) {
  using namespace world;
  const std::string family = "worlditems";
  const auto add = [&](const std::string& name, int w, int h, std::function<void(cairo_t*, const TArtFonts&)> draw) {
    c.push_back({name, family, w, h, 0, 0, std::move(draw)});
  };
  // Registers an animation as one wide picture with the frames side by side, and records the size
  // of a single cell besides the full size; still pictures carry zeros there. Four frames of 128
  // by 48 make a picture of 512 by 48.
  const auto strip = [&](const std::string& name, int w, int h, int frames, std::function<void(cairo_t*, int)> draw) {
    c.push_back({name, family, w * frames, h, w, h, [w, h, frames, draw](cairo_t* cr, const TArtFonts&) {
                   Cells(cr, frames, w, [&](int i) {
                     // Moving parts may leave their cell: the blocker's boards are 118 px long and
                     // turn by up to 1.2 radians in a cell 64 wide. The clip keeps them out of the
                     // neighbouring frames.
                     cairo_rectangle(cr, 0, 0, w, h);
                     cairo_clip(cr);
                     draw(cr, i);
                   });
                 }});
  };
  add("item_coin50.level", 36, 36, [](cairo_t* cr, const TArtFonts& f) { GemCoin(cr, f, 36, "50", Hex(0xd8283a), Hex(0x6a0a1a)); });
  add("item_coin100.level", 40, 40, [](cairo_t* cr, const TArtFonts& f) { GemCoin(cr, f, 40, "100", Hex(0x3a8ad8), Hex(0x0a2a6a)); });
  add("marchew.level", 40, 48, [](cairo_t* cr, const TArtFonts&) { Carrot(cr, 40, 48); });
  struct TPotion {
    int Amount, W, H;
  };
  // The first entry names its type because the element type of the list is deduced from it; the
  // others can then be plain braces.
  for (const TPotion p : {TPotion{20, 32, 44}, {40, 36, 48}, {60, 40, 52}, {80, 44, 56}}) {
    add("item_potion" + std::to_string(p.Amount) + ".level", p.W, p.H, [p](cairo_t* cr, const TArtFonts& f) {
      // The stronger the potion, the deeper its green.
      const double k = (p.Amount - 20) / 60.0;
      Flask(cr, f, p.W, p.H, Mix(Hex(0x9af07a), Hex(0x38d07a), k), Mix(Hex(0x2e8a2a), Hex(0x0a5a3a), k), std::to_string(p.Amount));
    });
  }
  add("item_life.level", 44, 40, [](cairo_t* cr, const TArtFonts&) { Heart(cr, 44, 40); });
  add("item_poison.level", 36, 48, [](cairo_t* cr, const TArtFonts& f) { Flask(cr, f, 36, 48, Hex(0xb070e0), Hex(0x4a1a6a), ""); });
  // The frame count is passed to the strip and again to the drawing function. If they differ, the
  // cycle no longer closes at the end of the strip.
  strip("item_darkwater.level", 128, 48, 4, [](cairo_t* cr, int i) { DarkWater(cr, 128, 48, i, 4); });
  strip("obj_finish.level", 160, 256, 8, [](cairo_t* cr, int i) { Finish(cr, 160, 256, i, 8); });
  for (int s : {40, 60, 80}) add("obj_crate_" + std::to_string(s) + ".level", s, s, [s](cairo_t* cr, const TArtFonts&) { Crate(cr, s, s); });
  add("obj_stoneblock_60.level", 60, 60, [](cairo_t* cr, const TArtFonts&) {
    const TTheme& t = Theme(0);
    Brick(cr, t, 1, 1, 58, 58, 0.6);
    cairo_move_to(cr, 18, 14);
    cairo_line_to(cr, 26, 26);
    cairo_line_to(cr, 22, 38);
    SetColor(cr, Ink, 0.6);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // The edge is drawn again after the crack, so the block finishes with a clean, full-strength
    // border.
    RoundedRect(cr, 1, 1, 58, 58, 2.5);
    Outline(cr, Ink, 2.0);
  });
  struct TPlank {
    int W, H;
  };
  for (const TPlank p : {TPlank{100, 16}, {200, 16}, {300, 20}})
    add("obj_plank_" + std::to_string(p.W) + ".level", p.W, p.H, [p](cairo_t* cr, const TArtFonts&) { Plank(cr, p.W, p.H); });
  add("obj_beam_120.level", 24, 120, [](cairo_t* cr, const TArtFonts&) {
    cairo_save(cr);
    // A quarter turn sends the plank's point (x, y) to (-y, x), which lies left of the picture.
    // Moving the origin right by 24 first brings it to (24 - y, x), so the 120 by 24 plank exactly
    // fills 24 by 120.
    cairo_translate(cr, 24, 0);
    cairo_rotate(cr, M_PI / 2);
    Plank(cr, 120, 24);
    cairo_restore(cr);
  });
  // The value 0 is what selects the lose pocket in Pocket.
  add("cat_pocket_lose.level", 128, 72, [](cairo_t* cr, const TArtFonts& f) { Pocket(cr, f, 128, 72, 0); });
  for (int v : {10, 20, 50, 100})
    add("cat_pocket_" + std::to_string(v) + ".level", 128, 72, [v](cairo_t* cr, const TArtFonts& f) { Pocket(cr, f, 128, 72, v); });
  strip("cat_blocker.level", 64, 128, 8, [](cairo_t* cr, int i) { CatBlocker(cr, 64, 128, i, 8); });
  strip("cat_target.level", 80, 80, 8, [](cairo_t* cr, int i) { CatTarget(cr, 80, 80, i, 8); });
}
