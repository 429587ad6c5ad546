// Screen-wide pictures: border, dimmer, theatre curtains, loading screen, cursor,
// the maker's logo, the splash and the game's title.
#include "Art.h"

#include <cmath>

using namespace palette;

namespace art {

namespace {

// Builds the path around the origin without painting it, so callers move the origin first and
// choose fill, clip or stroke themselves. The shape is 0.84 s wide between its upper corners, and
// its tip is 0.5 s below the centre.
void ShieldPath(cairo_t* cr, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, -s * 0.42, -s * 0.46);
  cairo_curve_to(cr, -s * 0.2, -s * 0.40, s * 0.2, -s * 0.40, s * 0.42, -s * 0.46);
  cairo_curve_to(cr, s * 0.46, -s * 0.05, s * 0.38, s * 0.28, 0, s * 0.5);
  cairo_curve_to(cr, -s * 0.38, s * 0.28, -s * 0.46, -s * 0.05, -s * 0.42, -s * 0.46);
  cairo_close_path(cr);
}

}  // namespace

// The position is the origin of the shield and s its size, to which all inner measures relate. The
// outer save and restore hand the caller's transform back unchanged.
void Emblem(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  ShieldPath(cr, s);
  SoftShadow(cr, s * 0.012, s * 0.025, s * 0.03, 0.55);
  VerticalGradient(cr, -s * 0.5, s * 0.5, BrassShine, BrassDark);
  cairo_fill_preserve(cr);
  // The lower limit takes effect below s = 125, where 1.2 percent of s would be thinner than 1.5.
  // At s = 250 the line is 3 units wide.
  Outline(cr, Ink, std::max(1.5, s * 0.012));
  // The field: dawn sky, sun, sea and the sentinel's tower on its rock.
  cairo_save(cr);
  // The same shield at 86 percent leaves a brass rim showing around the field. The clip taken from
  // it holds until the matching restore, so rays, sea and rock can overrun the edge freely.
  cairo_scale(cr, 0.86, 0.86);
  cairo_translate(cr, 0, -s * 0.015);
  ShieldPath(cr, s);
  cairo_clip_preserve(cr);
  VerticalGradient(cr, -s * 0.46, s * 0.1, Hex(0x3f78b8), Hex(0xf7d79a));
  cairo_fill(cr);
  const double horizon = s * 0.1;
  for (int i = 0; i < 12; ++i) {
    // Twelve rays, 15 degrees apart, fan over the upper half from the horizon. Their length s goes
    // past the shield, and the clip trims them.
    const double a = -M_PI + (i + 0.5) * M_PI / 12;
    cairo_move_to(cr, 0, horizon);
    cairo_line_to(cr, std::cos(a - 0.06) * s, horizon + std::sin(a - 0.06) * s);
    cairo_line_to(cr, std::cos(a + 0.06) * s, horizon + std::sin(a + 0.06) * s);
    cairo_close_path(cr);
  }
  SetColor(cr, Hex(0xfff1c0), 0.35);
  cairo_fill(cr);
  Circle(cr, 0, horizon, s * 0.17);
  RadialGlow(cr, -s * 0.04, horizon - s * 0.05, s * 0.2, Hex(0xfff6d0), 1.0, 1.0);
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0xf0a030), 0.55);
  cairo_set_line_width(cr, s * 0.012);
  cairo_stroke(cr);
  // Painted after the sun, whose centre lies on the horizon, the sea hides its lower half and
  // makes it look half risen.
  cairo_rectangle(cr, -s, horizon, 2 * s, s);
  VerticalGradient(cr, horizon, s * 0.5, Hex(0x2f6fa8), Hex(0x163c66));
  cairo_fill(cr);
  for (int row = 0; row < 4; ++row) {
    const double wy = horizon + s * (0.06 + row * 0.08);
    // Odd rows start 0.06 s further right, half the spacing of 0.12 s, so the crests are staggered
    // like bricks. Each row is stroked by itself because its opacity differs, falling from 0.7 to
    // 0.34.
    for (double wx = -s * 0.5 + (row % 2) * s * 0.06; wx < s * 0.5; wx += s * 0.12) {
      cairo_move_to(cr, wx, wy);
      cairo_curve_to(cr, wx + s * 0.03, wy - s * 0.025, wx + s * 0.06, wy - s * 0.025, wx + s * 0.09, wy);
    }
    SetColor(cr, Hex(0xcfe6f5), 0.7 - row * 0.12);
    cairo_set_line_width(cr, s * 0.01);
    cairo_stroke(cr);
  }
  // Rock and tower, on the left of the field.
  cairo_move_to(cr, -s * 0.5, s * 0.34);
  cairo_curve_to(cr, -s * 0.42, s * 0.12, -s * 0.3, s * 0.06, -s * 0.14, s * 0.12);
  cairo_curve_to(cr, -s * 0.08, s * 0.2, -s * 0.06, s * 0.3, -s * 0.04, s * 0.5);
  cairo_line_to(cr, -s * 0.5, s * 0.5);
  cairo_close_path(cr);
  VerticalGradient(cr, s * 0.06, s * 0.5, Hex(0x8a6a48), Hex(0x3a2818));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, s * 0.01);
  // Centre line, foot, width and height of the tower. The foot at 0.1 s meets the crest of the
  // rock at this x, so moving the tower sideways means finding a new foot height. At s = 250 it is
  // 75 units tall without its roof.
  const double tx = -s * 0.27, tb = s * 0.1, tw = s * 0.1, th = s * 0.3;
  cairo_move_to(cr, tx - tw * 0.6, tb);
  cairo_line_to(cr, tx - tw * 0.45, tb - th);
  cairo_line_to(cr, tx + tw * 0.45, tb - th);
  cairo_line_to(cr, tx + tw * 0.6, tb);
  cairo_close_path(cr);
  VerticalGradient(cr, tb - th, tb, Hex(0xf3e6cc), Hex(0xb59c7a));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, s * 0.01);
  cairo_move_to(cr, tx - tw * 0.62, tb - th);
  cairo_line_to(cr, tx, tb - th - s * 0.1);
  cairo_line_to(cr, tx + tw * 0.62, tb - th);
  cairo_close_path(cr);
  FillOutline(cr, Crimson, Ink, s * 0.01);
  cairo_rectangle(cr, tx - tw * 0.14, tb - th * 0.7, tw * 0.28, th * 0.16);
  FillOutline(cr, Hex(0xffd36a), Ink, s * 0.006);
  cairo_restore(cr);
  // This edge is stroked after the clip has been lifted; with the clip active, the outer half of
  // the line would be cut away.
  ShieldPath(cr, s * 0.86);
  cairo_translate(cr, 0, 0);
  Outline(cr, Ink, std::max(1.2, s * 0.01));
  cairo_restore(cr);
}

void GoldTitle(cairo_t* cr, const TArtFonts& fonts, const std::string& text, double cx, double baseline, double size,
               bool serif) {
  // The font has to be chosen before the width is measured, since centring depends on it. The
  // choice stays in force after the return, so callers that go on writing must select their own
  // font again.
  if (serif) fonts.UseSerif(cr);
  else fonts.UseSans(cr);
  const double x = cx - TextWidth(cr, text, size) / 2;
  TextPath(cr, text, x, baseline, size);
  // The letters are painted in several passes, some of them shifted. Cairo fixes a path's points
  // when they are added, so moving it means setting the translation first and then appending this
  // copy. The copy belongs to this function and is released at the end.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  // Shadow, ink outline, gold body, inner shine.
  cairo_save(cr);
  cairo_translate(cr, size * 0.03, size * 0.05);
  cairo_append_path(cr, path);
  SetColor(cr, Hex(0x120804), 0.45);
  cairo_set_line_width(cr, size * 0.14);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_append_path(cr, path);
  SetColor(cr, Ink);
  // The line is centred on the letter's edge and the gold fill then covers its inner half. At size
  // 92 it is about 10 units wide, of which some 5 remain visible outside the letter, and the gold
  // keeps its full shape.
  cairo_set_line_width(cr, size * 0.11);
  cairo_stroke_preserve(cr);
  // The gradient is tied to the baseline and the size, so each title gets the same sheen. The
  // quick change between 0.45 and 0.55 makes the band that reads as polished metal.
  LinearSource(cr, 0, baseline - size * 0.75, 0, baseline + size * 0.05, {{0.0, TRgb{1.0, 0.96, 0.78}}, {0.45, GoldLight}, {0.55, Gold}, {1.0, TRgb{0.55, 0.33, 0.10}}});
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // Clipping to the letters uses up the path, so the copy is appended again. Its brown outline,
  // pushed slightly right and down, shows mainly inside the upper and left edges and gives the
  // letters a bevel.
  cairo_clip(cr);
  cairo_translate(cr, size * 0.015, size * 0.025);
  cairo_append_path(cr, path);
  SetColor(cr, Hex(0x6b3d10), 0.6);
  cairo_set_line_width(cr, size * 0.03);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_path_destroy(path);
}

}  // namespace art

namespace {

using namespace art;

void Border(cairo_t* cr, double w, double h) {
  // A thin dark frame with a brass line, so every scene sits in a picture frame.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // With the even-odd rule the rounded inner shape cuts a hole in the outer rectangle whichever
  // way round it is drawn. That leaves a frame 6 units thick at the sides and a picture area that
  // stays transparent.
  cairo_rectangle(cr, 0, 0, w, h);
  RoundedRect(cr, 6, 6, w - 12, h - 12, 14);
  VerticalGradient(cr, 0, h, Hex(0x3b2414), Hex(0x1c0f07));
  cairo_fill(cr);
  // Inner shade fading into the picture.
  for (int i = 0; i < 8; ++i) {
    // Each of the eight lines lies one unit further in and is fainter, from 0.11 down to about
    // 0.014. At 1.2 wide they overlap a little, so no gaps show between them.
    RoundedRect(cr, 6 + i, 6 + i, w - 12 - 2 * i, h - 12 - 2 * i, 14 - i * 0.5);
    SetColor(cr, Hex(0x140904), 0.11 * (1 - i / 8.0));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // There is no save and restore around this function, so the fill rule must be put back by hand
  // for whatever is drawn next.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  RoundedRect(cr, 4.5, 4.5, w - 9, h - 9, 15);
  SetColor(cr, Brass, 0.9);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 2);
  Outline(cr, Ink, 1.0);
}

void Fader(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  // One even, translucent tint without any detail, so the result looks the same at any size.
  SetColor(cr, Hex(0x0d0602), 0.62);
  cairo_fill(cr);
}

// Velvet folds across [x0, x1]: a horizontal gradient of light and shadow bands of
// uneven width, as cloth hangs.
void Velvet(cairo_t* cr, double x0, double x1, double top, double bottom, int folds, double phase) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  // Ten steps per fold are enough for straight colour blends to pass for a smooth wave; 7 folds
  // give 71 stops. The number of folds must be above zero, because the position is divided by this
  // count.
  const int stops = folds * 10;
  for (int i = 0; i <= stops; ++i) {
    const double t = double(i) / stops;
    // The position is measured in folds, and the two sines shift it by up to 0.28 of a fold to
    // make the widths uneven. Their combined slope can reach about 3, so with 7 folds the value
    // still always rises; with 3 or fewer it could run backwards. A different phase gives each
    // curtain its own pattern.
    const double warp = t * folds + 0.18 * std::sin(t * 7.3 + phase * 5) + 0.1 * std::sin(t * 17.0 + phase);
    const double wave = 0.5 + 0.5 * std::cos((warp + phase) * 2 * M_PI);
    // The power narrows the bright bands and widens the dark ones: a middle value of 0.5 drops to
    // about 0.38.
    const double sharp = std::pow(wave, 1.4);
    const TRgb c = Mix(CrimsonDark, Mix(Crimson, CrimsonLight, 0.5), sharp);
    cairo_pattern_add_color_stop_rgb(p, t, c.R, c.G, c.B);
  }
  cairo_rectangle(cr, x0, top, x1 - x0, bottom - top);
  cairo_set_source(cr, p);
  // The context holds its own reference once the pattern is its source, so ours can be released
  // before the fill.
  cairo_pattern_destroy(p);
  cairo_fill(cr);
}

// One side curtain, drawn as the left one; the right one is its mirror image. A
// swagged valance with gold fringe crowns it; the floor end is shaded dark so the
// "Loading..." caption reads on it.
void SideCurtain(cairo_t* cr, double w, double h, bool right) {
  cairo_save(cr);
  if (right) {
    // Move and flip together turn x into w - x, so all the code below can think in terms of the
    // left curtain. The inner edge at w - 4 then lands at x = 4.
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  const double inner = w - 4;
  cairo_rectangle(cr, 0, 0, inner, h);
  cairo_save(cr);
  // The paint calls below cover everything the clip allows, so this clip is what confines the
  // light and the shade to the cloth.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  Velvet(cr, 0, w, 0, h, 7, right ? 0.37 : 0.11);
  // For the mirrored curtain the centre at 1.4 w ends up at -0.4 w on the picture, close to the
  // left curtain's -0.3 w. Both halves are thus lit from the same side instead of looking like
  // reflections.
  RadialGlow(cr, right ? w * 1.4 : -w * 0.3, h * 0.1, h * 1.1, Hex(0xff9a8a), 0.2, 0.0);
  cairo_paint(cr);
  VerticalFade(cr, h * 0.6, h, TRgb{0.1, 0, 0.02}, 0, 0.6);
  cairo_paint(cr);
  cairo_restore(cr);
  // Gold braid down the inner edge and along the floor.
  cairo_rectangle(cr, inner - 12, 0, 12, h);
  LinearSource(cr, inner - 12, 0, inner, 0, {{0, BrassDark}, {0.4, GoldLight}, {1, BrassDark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.4);
  // Slanted strokes every 10 units make the flat strip look like twisted cord.
  for (double y = 6; y < h; y += 10) {
    cairo_move_to(cr, inner - 11, y);
    cairo_line_to(cr, inner - 1, y + 5);
  }
  SetColor(cr, Hex(0x6b4a14), 0.8);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, h - 7, inner, 7);
  VerticalGradient(cr, h - 7, h, GoldLight, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.2);
  // Valance: three swags of velvet hanging from a gold rail, fringe beneath.
  const int swags = 3;
  // Each swag is about 145 units wide for a curtain of 440. The value drop is a scale and not the
  // lowest point: the hem starts at 0.45 of it, near 29, and sags to 0.9 of it, near 58.
  const double sw = inner / swags, drop = 64;
  for (int i = 0; i < swags; ++i) {
    const double x0 = i * sw, x1 = x0 + sw;
    // The swag's shadow on the curtain below it.
    cairo_new_path(cr);
    // The shadow follows the hem 8 to 10 units lower as a broad soft stroke, and it has to come
    // before the swag that covers its upper part.
    cairo_move_to(cr, x1 + 2, drop * 0.45 + 8);
    cairo_curve_to(cr, x1 - sw * 0.2, drop * 1.05 + 10, x0 + sw * 0.2, drop * 1.05 + 10, x0 - 2, drop * 0.45 + 8);
    SetColor(cr, Hex(0x1a0205), 0.35);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - 2, 0);
    cairo_line_to(cr, x1 + 2, 0);
    cairo_line_to(cr, x1 + 2, drop * 0.45);
    cairo_curve_to(cr, x1 - sw * 0.2, drop * 1.05, x0 + sw * 0.2, drop * 1.05, x0 - 2, drop * 0.45);
    cairo_close_path(cr);
    cairo_save(cr);
    // The swag's curved outline becomes the clip, so its shading can be painted as a simple
    // rectangle. That rectangle is 1.1 drop deep, which is enough to pass the hem's lowest point.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x0 - 2, 0, sw + 4, drop * 1.1);
    cairo_pattern_t* v = cairo_pattern_create_linear(0, 0, 0, drop);
    for (int k = 0; k <= 12; ++k) {
      // The wave is dark at the top, bright at one third, dark at two thirds and bright again at
      // the hem. Multiplying it by t makes lower folds stronger: the mix is about 0.42 at one
      // third and 0.95 at the hem.
      const double t = k / 12.0, wave = 0.5 + 0.5 * std::cos(t * 3 * M_PI + M_PI);
      const TRgb c = Mix(CrimsonDark, CrimsonLight, 0.15 + 0.8 * wave * t);
      cairo_pattern_add_color_stop_rgb(v, t, c.R, c.G, c.B);
    }
    cairo_set_source(cr, v);
    cairo_pattern_destroy(v);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    // Restoring the state brings back the clip but not the path, so the hem is laid out again. The
    // sides and the top are left without ink, as neighbouring swags overlap there and a line would
    // show as a seam.
    cairo_move_to(cr, x1 + 2, drop * 0.45);
    cairo_curve_to(cr, x1 - sw * 0.2, drop * 1.05, x0 + sw * 0.2, drop * 1.05, x0 - 2, drop * 0.45);
    Outline(cr, Ink, 1.6);
    // Fringe following the swag's hem.
    for (double t = 0.02; t < 0.99; t += 0.018) {
      const double u = 1 - t;
      // This is the cubic curve of the hem worked out by hand, so the four points must match those
      // of the drawn hem. At t = 0.5 it gives the middle of the swag and a height of 57.6, its
      // lowest point.
      const double fx = u * u * u * (x1 + 2) + 3 * u * u * t * (x1 - sw * 0.2) + 3 * u * t * t * (x0 + sw * 0.2) + t * t * t * (x0 - 2);
      const double fy = u * u * u * drop * 0.45 + 3 * u * u * t * drop * 1.05 + 3 * u * t * t * drop * 1.05 + t * t * t * drop * 0.45;
      cairo_move_to(cr, fx, fy);
      cairo_line_to(cr, fx, fy + 11 + 2 * std::sin(t * 40));
    }
    SetColor(cr, Hex(0x7a5316));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    for (double t = 0.02; t < 0.99; t += 0.018) {
      const double u = 1 - t;
      const double fx = u * u * u * (x1 + 2) + 3 * u * u * t * (x1 - sw * 0.2) + 3 * u * t * t * (x0 + sw * 0.2) + t * t * t * (x0 - 2);
      const double fy = u * u * u * drop * 0.45 + 3 * u * u * t * drop * 1.05 + 3 * u * t * t * drop * 1.05 + t * t * t * drop * 0.45;
      // The second pass lays thinner, slightly shorter gold threads over the brown ones, a little
      // to the left. What remains visible of the brown acts as each thread's shadow, so both loops
      // must keep the same step and the same sine.
      cairo_move_to(cr, fx - 0.3, fy);
      cairo_line_to(cr, fx - 0.3, fy + 10 + 2 * std::sin(t * 40));
    }
    SetColor(cr, GoldLight);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // A tassel where two swags meet.
    const double tx = x1;
    cairo_move_to(cr, tx, drop * 0.4);
    cairo_line_to(cr, tx, drop * 0.75);
    Outline(cr, Ink, 1.2);
    cairo_new_path(cr);
    cairo_move_to(cr, tx, drop * 0.72);
    cairo_curve_to(cr, tx + 7, drop * 0.8, tx + 8, drop * 1.2, tx + 5, drop * 1.35);
    cairo_line_to(cr, tx - 5, drop * 1.35);
    cairo_curve_to(cr, tx - 8, drop * 1.2, tx - 7, drop * 0.8, tx, drop * 0.72);
    cairo_close_path(cr);
    VerticalGradient(cr, drop * 0.72, drop * 1.35, GoldLight, BrassDark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.1);
  }
  // The rail goes on after all the swags and covers their upper edges.
  cairo_rectangle(cr, 0, 0, inner, 9);
  VerticalGradient(cr, 0, 9, BrassShine, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.4);
  cairo_move_to(cr, inner, 0);
  cairo_line_to(cr, inner, h);
  Outline(cr, Ink, 2.0);
  cairo_restore(cr);
}

void CentreCurtain(cairo_t* cr, const TArtFonts&, double size) {
  // The margin of 6 leaves room for the outline and the shadow. At size 420 the centre is 210 and
  // the radius 204.
  const double c = size / 2, r = size / 2 - 6;
  Circle(cr, c, c, r);
  SoftShadow(cr, 2, 5, 6, 0.6);
  // Gold ring with beads, crimson velvet field, the emblem in the middle.
  LinearSource(cr, 0, c - r, 0, c + r, {{0, BrassShine}, {0.5, Gold}, {1, BrassDark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 2.2);
  // The ring is the strip of 18 units left around this smaller disc, and the line and rivets at r
  // - 9 run along its middle.
  Circle(cr, c, c, r - 18);
  RadialSource(cr, c - r * 0.3, c - r * 0.35, r * 0.1, c, c, r, {{0, CrimsonLight}, {0.55, Crimson}, {1, CrimsonDark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 2.0);
  Circle(cr, c, c, r - 9);
  SetColor(cr, BrassDark, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  for (int i = 0; i < 48; ++i) {
    const double a = i * 2 * M_PI / 48;
    Rivet(cr, c + std::cos(a) * (r - 9), c + std::sin(a) * (r - 9), 2.6);
  }
  // A laurel wreath round the inner field: two stems rising from the bottom.
  const double lr = r - 44;
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    // With y pointing down, pi / 2 is the lowest point of the circle. The stems start about 14
    // degrees to either side of it and end about 146 degrees away, which leaves an opening of some
    // 68 degrees at the top.
    const double a0 = M_PI / 2 + side * 0.25, a1 = M_PI / 2 + side * 2.55;
    if (side > 0) cairo_arc(cr, c, c, lr, a0, a1);
    else cairo_arc_negative(cr, c, c, lr, a0, a1);
    SetColor(cr, BrassDark);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    for (int i = 0; i < 13; ++i) {
      // Thirteen pairs of leaves sit between 0.1 and 2.26 radians along a stem of 2.3, so the last
      // pair stays just short of the tip. Leaves shrink from 9.5 to 5.9 on the way up.
      const double a = a0 + side * (0.1 + i * 0.18);
      for (int face : {-1, 1}) {
        const double rr = lr + face * 7;
        const double lx = c + std::cos(a) * rr, ly = c + std::sin(a) * rr;
        cairo_save(cr);
        cairo_translate(cr, lx, ly);
        // Leaves lie along the stem and tilt by half a radian, in opposite directions on the inner
        // and outer face, so each pair splays. The sign of side mirrors this for the other stem.
        cairo_rotate(cr, a + M_PI / 2 + side * face * 0.5);
        cairo_scale(cr, 1, 0.4);
        Circle(cr, 0, 0, 9.5 - i * 0.3);
        // The squashed scale is undone before painting, because the leaf's outline would otherwise
        // be drawn with a flattened pen and vary in thickness.
        cairo_restore(cr);
        VerticalGradient(cr, ly - 8, ly + 8, GoldLight, BrassDark);
        cairo_fill_preserve(cr);
        Outline(cr, Ink, 0.9);
      }
    }
  }
  Emblem(cr, c, c - 6, size * 0.5);
}

void LoadingScreen(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  RadialSource(cr, w * 0.42, h * 0.36, 20, w / 2, h / 2, w * 0.75, {{0, TRgb{0.42, 0.27, 0.15}}, {0.55, TRgb{0.2, 0.11, 0.06}}, {1, TRgb{0.06, 0.03, 0.015}}});
  cairo_fill(cr);
  // Faint rays behind the emblem.
  for (int i = 0; i < 24; ++i) {
    // Here the rays go all the way round, 24 of them at 15 degrees. They are as long as the glow's
    // radius of 420, so they fade away before their ends can be seen.
    const double a = i * 2 * M_PI / 24;
    cairo_move_to(cr, w / 2, 250);
    cairo_line_to(cr, w / 2 + std::cos(a - 0.05) * 420, 250 + std::sin(a - 0.05) * 420);
    cairo_line_to(cr, w / 2 + std::cos(a + 0.05) * 420, 250 + std::sin(a + 0.05) * 420);
    cairo_close_path(cr);
  }
  RadialGlow(cr, w / 2, 250, 420, Hex(0xf3c675), 0.16, 0.0);
  cairo_fill(cr);
  Circle(cr, w / 2, 250, 185);
  SetColor(cr, Hex(0x120804), 0.35);
  cairo_fill(cr);
  Circle(cr, w / 2, 250, 178);
  SetColor(cr, Brass, 0.9);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  Circle(cr, w / 2, 250, 171);
  SetColor(cr, Brass, 0.45);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  for (int i = 0; i < 36; ++i) {
    const double a = i * 2 * M_PI / 36;
    // The 36 dots run midway between the two rings at 178 and 171, hence 174.5; changing either
    // ring means moving the dots.
    Circle(cr, w / 2 + std::cos(a) * 174.5, 250 + std::sin(a) * 174.5, 1.6);
  }
  SetColor(cr, BrassLight, 0.8);
  cairo_fill(cr);
  // The shield extends 115 units above its origin and 125 below. Placed at 246 it spans 131 to
  // 371, which looks centred on the rings around y 250.
  Emblem(cr, w / 2, 246, 250);
  // Filigree above the bar and the bar's groove (the game draws a 4-pixel bar at
  // y 572 across the middle 698 pixels).
  for (int side : {-1, 1}) {
    // One side of the ornament is described, and the sign of side reflects it about the middle of
    // the screen.
    cairo_move_to(cr, w / 2 + side * 60, 512);
    cairo_curve_to(cr, w / 2 + side * 140, 500, w / 2 + side * 220, 526, w / 2 + side * 300, 512);
    cairo_curve_to(cr, w / 2 + side * 320, 508, w / 2 + side * 330, 518, w / 2 + side * 318, 521);
  }
  SetColor(cr, BrassLight, 0.75);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  RoundedRect(cr, 44, 565, w - 88, 14, 7);
  VerticalGradient(cr, 565, 579, BrassLight, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.4);
  // The dark slot is w - 98 wide, or 702 for a screen of 800, which leaves 2 pixels free at either
  // end of the 698-pixel bar. Both must be changed together.
  RoundedRect(cr, 49, 569.5, w - 98, 5, 2.5);
  SetColor(cr, Hex(0x140904));
  cairo_fill(cr);
}

void Cursor(cairo_t* cr, bool pressed) {
  cairo_save(cr);
  if (pressed) {
    // The pressed cursor shrinks and shifts, yet its tip moves just from (2, 2) to (2.84, 2.84),
    // less than one pixel, so a click does not seem to jump.
    cairo_translate(cr, 1, 1);
    cairo_scale(cr, 0.92, 0.92);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 2, 2);
  cairo_line_to(cr, 2, 24);
  cairo_line_to(cr, 7.5, 19);
  cairo_line_to(cr, 11.5, 28);
  cairo_line_to(cr, 16, 26);
  cairo_line_to(cr, 12, 17.5);
  cairo_line_to(cr, 19.5, 17.5);
  cairo_close_path(cr);
  SoftShadow(cr, 1.5, 2, 1.5, 0.5);
  VerticalGradient(cr, 2, 28, pressed ? BrassLight : BrassShine, pressed ? BrassDark : Brass);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  cairo_move_to(cr, 4.5, 7);
  cairo_line_to(cr, 4.5, 18);
  SetColor(cr, Cream, pressed ? 0.4 : 0.85);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Parts are painted from back to front: wings, tail, body, head, eyes and beak. All measures are
// fractions of s around the given centre, and the wings reach 0.9 s to each side.
void Kestrel(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Wings spread, seen from below; russet back, cream underside.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    // Multiplying x by side mirrors the wing; heights are shared by both.
    cairo_move_to(cr, side * s * 0.06, -s * 0.08);
    cairo_curve_to(cr, side * s * 0.3, -s * 0.35, side * s * 0.62, -s * 0.32, side * s * 0.9, -s * 0.2);
    cairo_curve_to(cr, side * s * 0.7, -s * 0.12, side * s * 0.62, -s * 0.05, side * s * 0.5, s * 0.02);
    cairo_curve_to(cr, side * s * 0.35, s * 0.02, side * s * 0.2, s * 0.06, side * s * 0.06, s * 0.1);
    cairo_close_path(cr);
    VerticalGradient(cr, -s * 0.35, s * 0.1, Hex(0xd98a4a), Hex(0x8a4a22));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The clip keeps the dark wing tip and the spots inside the feathers, since the circle of the
    // glow reaches well beyond the wing.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // Dark flight feathers at the tip and the kestrel's spotted back.
    Circle(cr, side * s * 0.9, -s * 0.2, s * 0.34);
    RadialGlow(cr, side * s * 0.9, -s * 0.2, s * 0.34, Hex(0x2b170c), 0.85, 0.0);
    cairo_fill(cr);
    for (int k = 0; k < 7; ++k) {
      const double sx = side * s * (0.16 + k * 0.055), sy = -s * (0.06 + 0.16 * std::sin(k * 0.5 + 0.4));
      cairo_save(cr);
      cairo_translate(cr, sx, sy);
      // Each spot is flattened while its circle is added, then the scale is dropped. The seven
      // ellipses collect in one path and are filled together after the loop.
      cairo_scale(cr, 1.0, 0.55);
      Circle(cr, 0, 0, s * 0.016);
      cairo_restore(cr);
    }
    SetColor(cr, Hex(0x2b170c), 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
    Outline(cr, Ink, s * 0.018);
    for (int f = 0; f < 4; ++f) {
      // Four lines divide the flight feathers at 0.56 to 0.83 s from the body. Each slants inwards
      // and is shorter than the one before, as the wing narrows.
      const double fx = side * s * (0.56 + f * 0.09);
      cairo_move_to(cr, fx, -s * (0.2 + f * 0.02));
      cairo_line_to(cr, fx - side * s * 0.05, -s * (0.06 + f * 0.03));
    }
    SetColor(cr, Ink, 0.7);
    cairo_set_line_width(cr, s * 0.012);
    cairo_stroke(cr);
  }
  // Tail fan.
  cairo_new_path(cr);
  cairo_move_to(cr, -s * 0.05, s * 0.12);
  cairo_line_to(cr, -s * 0.12, s * 0.42);
  cairo_curve_to(cr, -s * 0.04, s * 0.46, s * 0.04, s * 0.46, s * 0.12, s * 0.42);
  cairo_line_to(cr, s * 0.05, s * 0.12);
  cairo_close_path(cr);
  VerticalGradient(cr, s * 0.1, s * 0.46, Hex(0xc9783c), Hex(0x7a3c1a));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, s * 0.018);
  cairo_move_to(cr, -s * 0.11, s * 0.38);
  cairo_curve_to(cr, -s * 0.04, s * 0.41, s * 0.04, s * 0.41, s * 0.11, s * 0.38);
  SetColor(cr, Ink, 0.8);
  cairo_set_line_width(cr, s * 0.02);
  cairo_stroke(cr);
  // Body and head.
  cairo_save(cr);
  // Squeezing x alone turns the circle into an upright oval, 0.55 times as wide as it is tall.
  cairo_scale(cr, 0.55, 1);
  Circle(cr, 0, s * 0.02, s * 0.16);
  cairo_restore(cr);
  VerticalGradient(cr, -s * 0.14, s * 0.18, Hex(0xfbe6c4), Hex(0xd9a86a));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, s * 0.018);
  // Head seen from the front: blue-grey crown, cream face, dark moustache stripes.
  cairo_save(cr);
  cairo_translate(cr, 0, -s * 0.17);
  cairo_scale(cr, 1.0, 1.05);
  Circle(cr, 0, 0, s * 0.088);
  cairo_restore(cr);
  VerticalGradient(cr, -s * 0.26, -s * 0.08, Hex(0xfdf0d8), Hex(0xe8c898));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  // The crown is a plain rectangle reaching just above the head; the clip gives it the head's
  // round top.
  cairo_rectangle(cr, -s * 0.1, -s * 0.27, s * 0.2, s * 0.07);
  VerticalGradient(cr, -s * 0.27, -s * 0.2, Hex(0x8a98b4), Hex(0x6a7896));
  cairo_fill(cr);
  for (int side : {-1, 1}) {
    cairo_move_to(cr, side * s * 0.03, -s * 0.17);
    cairo_curve_to(cr, side * s * 0.055, -s * 0.15, side * s * 0.06, -s * 0.12, side * s * 0.05, -s * 0.1);
    cairo_curve_to(cr, side * s * 0.035, -s * 0.12, side * s * 0.03, -s * 0.15, side * s * 0.03, -s * 0.17);
    SetColor(cr, Hex(0x2b170c), 0.85);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Outline(cr, Ink, s * 0.016);
  for (int side : {-1, 1}) {
    // Eyes come after the clip is lifted and on top of the face, the gold iris first and then the
    // smaller pupil at the same centre.
    Circle(cr, side * s * 0.036, -s * 0.185, s * 0.02);
    FillOutline(cr, Hex(0xf2c040), Ink, s * 0.006);
    Circle(cr, side * s * 0.036, -s * 0.185, s * 0.011);
    SetColor(cr, Ink);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, -s * 0.018, -s * 0.16);
  cairo_curve_to(cr, -s * 0.015, -s * 0.135, -s * 0.005, -s * 0.125, 0, -s * 0.118);
  cairo_curve_to(cr, s * 0.005, -s * 0.125, s * 0.015, -s * 0.135, s * 0.018, -s * 0.16);
  cairo_close_path(cr);
  FillOutline(cr, Hex(0x4a4e5a), Ink, s * 0.006);
  cairo_restore(cr);
}

void DarkStage(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  // The outer radius is 0.7 w, which is 560 for a picture of 800 by 600. The corners are 500 from
  // the middle, so the gradient still reaches into them and no edge shows.
  RadialSource(cr, w * 0.45, h * 0.4, 10, w / 2, h / 2, w * 0.7, {{0, TRgb{0.30, 0.19, 0.11}}, {0.6, TRgb{0.12, 0.07, 0.035}}, {1, TRgb{0.03, 0.015, 0.008}}});
  cairo_fill(cr);
}

void Logo(cairo_t* cr, const TArtFonts& fonts, double w, double h) {
  DarkStage(cr, w, h);
  Circle(cr, w / 2, 250, 128);
  RadialSource(cr, w / 2 - 40, 200, 10, w / 2, 250, 128, {{0, TRgb{0.98, 0.9, 0.72}}, {1, TRgb{0.85, 0.68, 0.42}}});
  cairo_fill_preserve(cr);
  SetColor(cr, Brass);
  // The brass ring is 10 wide around radius 128 and covers 123 to 133. The circles at 134 and 122
  // drawn next are its ink borders, so the three radii belong together.
  cairo_set_line_width(cr, 10);
  cairo_stroke_preserve(cr);
  Outline(cr, Ink, 2.0);
  Circle(cr, w / 2, 250, 134);
  Outline(cr, Ink, 1.5);
  Circle(cr, w / 2, 250, 122);
  Outline(cr, Ink, 1.5);
  // Drawn after the ring so that the wings, 189 units to each side at this size, spread over it
  // and beyond.
  Kestrel(cr, w / 2, 262, 210);
  GoldTitle(cr, fonts, "KESTREL", w / 2, 458, 72);
  // The title before this line picked its own font, so the sans face is selected again before the
  // tag line is measured. The wide spacing comes from blanks within the text itself.
  fonts.UseSans(cr);
  const std::string tag = "P R E S E N T S";
  TextPath(cr, tag, w / 2 - TextWidth(cr, tag, 18) / 2, 500, 18);
  SetColor(cr, Cream, 0.8);
  cairo_fill(cr);
}

void Splash(cairo_t* cr, const TArtFonts& fonts, double w, double h) {
  DarkStage(cr, w, h);
  // The panel is centred for a width of 800, with 110 left over on each side; the text below
  // follows w, but the panel does not.
  FramedPanel(cr, 110, 150, 580, 300, 16);
  GoldTitle(cr, fonts, "Made with free software", w / 2, 228, 40);
  const char* lines[] = {"SDL2  \xC2\xB7  SDL2_image  \xC2\xB7  SDL2_mixer  \xC2\xB7  zlib",
                         "FreeType  \xC2\xB7  cairo  \xC2\xB7  Ogg Vorbis  \xC2\xB7  FluidSynth",
                         "GNU gettext  \xC2\xB7  libpng",
                         "Fonts: Linux Libertine and Linux Biolinum"};
  fonts.UseSans(cr);
  // The four lines get baselines at 290, 326, 362 and 398, and the panel ends at 450. A fifth line
  // would land at 434, close to the frame.
  double y = 290;
  for (const char* line : lines) {
    TextPath(cr, line, w / 2 - TextWidth(cr, line, 20) / 2, y, 20);
    SetColor(cr, Cream, 0.92);
    cairo_fill(cr);
    y += 36;
  }
}

// The texts are centred but never shrunk to fit, so a new translation must be short enough for the
// picture and for the ribbon's fixed width of 400.
void Title(cairo_t* cr, const TArtFonts& fonts, double w, const std::string& first, const std::string& second) {
  // A scroll ribbon behind the second line.
  const double ry = 138, rh = 44;
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    // The ribbon's tails begin 170 from the middle while its front reaches 200, so the front,
    // painted later, covers their inner ends. They hang 8 units lower, which makes them look
    // folded behind.
    const double inner = w / 2 + side * 170, outer = w / 2 + side * 250;
    cairo_move_to(cr, inner, ry - rh / 2 + 8);
    cairo_line_to(cr, outer, ry - rh / 2 + 8);
    cairo_line_to(cr, outer - side * 18, ry + 8);
    cairo_line_to(cr, outer, ry + rh / 2 + 8);
    cairo_line_to(cr, inner, ry + rh / 2 + 8);
    cairo_close_path(cr);
    VerticalGradient(cr, ry - rh / 2, ry + rh / 2 + 8, CrimsonDark, Hex(0x2a0409));
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 2.0);
  }
  RoundedRect(cr, w / 2 - 200, ry - rh / 2, 400, rh, 6);
  SoftShadow(cr, 2, 4, 4, 0.5);
  VerticalGradient(cr, ry - rh / 2, ry + rh / 2, CrimsonLight, CrimsonDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 2.0);
  for (double yy : {ry - rh / 2 + 4, ry + rh / 2 - 4}) {
    cairo_move_to(cr, w / 2 - 194, yy);
    cairo_line_to(cr, w / 2 + 194, yy);
  }
  SetColor(cr, GoldLight, 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  GoldTitle(cr, fonts, first, w / 2, 96, 92);
  GoldTitle(cr, fonts, second, w / 2, ry + 14, 38);
  // Small stars on the ribbon ends.
  for (int side : {-1, 1}) {
    // The stars sit 185 from the middle, inside the front part that ends at 200, so the second
    // line of text has to stay between them.
    const double sx = w / 2 + side * 185, sy = ry;
    cairo_new_path(cr);
    for (int k = 0; k < 10; ++k) {
      // Ten corners, 36 degrees apart, alternate between radius 9 and 3.5 and start at the top,
      // which gives five points. The first line_to on an empty path acts as a move, so no separate
      // start is needed.
      const double a = -M_PI / 2 + k * M_PI / 5, rr = k % 2 ? 3.5 : 9;
      cairo_line_to(cr, sx + std::cos(a) * rr, sy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    FillOutline(cr, GoldLight, Ink, 1.0);
  }
}

}  // namespace

void AddScreenArt(TArtCatalogue& c) {
  // A short form that fills in the fields shared by all entries here. It holds the catalogue by
  // reference and is used just during this call, while name and drawing function are moved into
  // the entry.
  const auto add = [&c](std::string name, int w, int h, std::function<void(cairo_t*, const TArtFonts&)> draw) {
    c.push_back({std::move(name), "screens", w, h, 0, 0, std::move(draw)});
  };
  // Each size is written twice, once for the entry and once for the drawing call, and the pair
  // must stay equal or the picture is cut off or leaves part of its surface empty.
  add("screen_border.engine", 800, 600, [](cairo_t* cr, const TArtFonts&) { Border(cr, 800, 600); });
  add("screen_fader.engine", 160, 120, [](cairo_t* cr, const TArtFonts&) { Fader(cr, 160, 120); });
  add("screen_curtainl.engine", 440, 600, [](cairo_t* cr, const TArtFonts&) { SideCurtain(cr, 440, 600, false); });
  add("screen_curtainr.engine", 440, 600, [](cairo_t* cr, const TArtFonts&) { SideCurtain(cr, 440, 600, true); });
  add("screen_curtainc.engine", 420, 420, [](cairo_t* cr, const TArtFonts& f) { CentreCurtain(cr, f, 420); });
  add("screen_loading.engine", 800, 600, [](cairo_t* cr, const TArtFonts&) { LoadingScreen(cr, 800, 600); });
  add("cursor_up.engine", 32, 32, [](cairo_t* cr, const TArtFonts&) { Cursor(cr, false); });
  add("cursor_down.engine", 32, 32, [](cairo_t* cr, const TArtFonts&) { Cursor(cr, true); });
  add("logo.image", 800, 600, [](cairo_t* cr, const TArtFonts& f) { Logo(cr, f, 800, 600); });
  add("splash1.splash", 800, 600, [](cairo_t* cr, const TArtFonts& f) { Splash(cr, f, 800, 600); });
  add("game_title_en.image", 640, 190,
      [](cairo_t* cr, const TArtFonts& f) { Title(cr, f, 640, "Sentinel", "of Marisol"); });
  // The word is split into two literals because a hex escape takes in every hex digit that follows
  // it, and the c after the umlaut's second byte would count as one.
  add("game_title_de.image", 640, 190,
      [](cairo_t* cr, const TArtFonts& f) { Title(cr, f, 640, "Der W\xC3\xA4" "chter", "von Marisol"); });
}
