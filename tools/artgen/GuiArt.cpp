// GUI controls: walnut and leather plates with brass trim, sized for the screen
// layouts (captions in the big font fit the buttons, body lines fit the forms).
#include "Art.h"

#include <cmath>

using namespace palette;

namespace art {

// Builds the plate from back to front: shadow and brass, shine, leather face, then light and
// shade. The rim is the width of brass left showing, so the face is inset by rim on each side and
// its corner radius shrinks by the same amount, held at 1 or more. A radius of 13 with a rim of 4
// gives a face radius of 9. Both w and h must exceed twice the rim, or the face has no size.
void LeatherPlate(cairo_t* cr, double x, double y, double w, double h, double radius, double rim) {
  RoundedRect(cr, x, y, w, h, radius);
  SoftShadow(cr, 1.2, 2.2, 2.2, 0.5);
  VerticalGradient(cr, y, y + h, BrassLight, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.6);
  // Shine along the top of the rim.
  RoundedRect(cr, x + 1.6, y + 1.6, w - 3.2, h - 3.2, radius - 1.4);
  VerticalGradient(cr, y, y + h * 0.5, BrassShine, BrassLight, 0.0);
  {
    // The whole ring is stroked with this source, but its opacity falls from 0.9 to 0 at 60 per
    // cent of the height, so the lower part of the rim gets no shine.
    VerticalFade(cr, y, y + h * 0.6, BrassShine, 0.9, 0.0);
  }
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // The leather face.
  const double ix = x + rim, iy = y + rim, iw = w - 2 * rim, ih = h - 2 * rim;
  RoundedRect(cr, ix, iy, iw, ih, std::max(1.0, radius - rim));
  VerticalGradient(cr, iy, iy + ih, LeatherTop, LeatherBottom);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // The glow is painted without a shape of its own and the two bands below are square-cornered, so
  // this clip is what keeps them off the brass rim.
  cairo_clip_preserve(cr);
  // Warm light from the top left and a gloss band on the upper half.
  RadialGlow(cr, ix + iw * 0.25, iy, std::max(iw, ih) * 0.7, Hex(0xc08a5a), 0.28, 0.0);
  cairo_paint(cr);
  {
    VerticalFade(cr, iy, iy + ih * 0.5, TRgb{1, 0.95, 0.85}, 0.16, 0.0);
    cairo_rectangle(cr, ix, iy, iw, ih * 0.5);
    cairo_fill(cr);
  }
  // Inner shadow under the rim's top edge.
  {
    VerticalFade(cr, iy, iy + 5, TRgb{0.05, 0.02, 0.0}, 0.45, 0.0);
    cairo_rectangle(cr, ix, iy, iw, 5);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Outline(cr, Ink, 1.0);
}

namespace {

// Draws one wavy strand per 5 units of height, so a panel 432 high gets 86. A strand can swing up
// to 2.2 past the top or bottom, so the caller must clip to the plate. The random draws come in a
// fixed sequence from the seed; adding, removing or reordering one changes the strands that
// follow.
void WoodGrain(cairo_t* cr, double x, double y, double w, double h, unsigned seed) {
  TRandom random(seed);
  for (int i = 0; i < static_cast<int>(h / 5); ++i) {
    const double gy = y + random.Range(0, h);
    const double amp = random.Range(0.5, 2.2);
    const double phase = random.Range(0, 6.28);
    cairo_move_to(cr, x, gy);
    // The divisor is drawn afresh at each step, so the strand wanders unevenly instead of
    // following one regular sine wave.
    for (double gx = x; gx <= x + w; gx += 6) cairo_line_to(cr, gx, gy + amp * std::sin(phase + gx / random.Range(30, 60)));
    SetColor(cr, i % 3 == 0 ? WalnutLight : WalnutDark, random.Range(0.18, 0.4));
    cairo_set_line_width(cr, random.Range(0.6, 1.6));
    cairo_stroke(cr);
  }
}

// A brass corner fitting: an L-shaped plate with a curled end and a rivet; drawn for
// the top-left corner and mirrored by the caller's transform.
void CornerFitting(cairo_t* cr, double size) {
  // The thickness of the two arms, about a third of their length: a size of 35.2 gives arms about
  // 12 thick. The inner edge and the rivet are placed from it, so they keep their proportions at
  // other sizes.
  const double t = size * 0.34;
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, size, 0);
  cairo_curve_to(cr, size * 0.92, t * 0.9, size * 0.7, t, t * 1.6, t);
  cairo_curve_to(cr, t, t, t, t, t, t * 1.6);
  cairo_curve_to(cr, t, size * 0.7, t * 0.9, size * 0.92, 0, size);
  cairo_close_path(cr);
  // The gradient is set in the mirrored coordinates, so on the bottom corners the light end lies
  // at the panel's lower edge.
  VerticalGradient(cr, 0, size, BrassLight, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.2);
  Rivet(cr, t * 0.55, t * 0.55, t * 0.32);
}

// Works in units of s round the centre, with the line widths of the scrolls scaled too. The
// diamond must come after the scrolls: it reaches 0.42 s to each side and so covers their inner
// ends, which start at 0.35 s.
void TopCrest(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scrolls on both sides of a diamond.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, side * s * 0.35, 0);
    cairo_curve_to(cr, side * s * 0.8, -s * 0.45, side * s * 1.35, -s * 0.1, side * s * 1.25, s * 0.1);
    cairo_curve_to(cr, side * s * 1.15, s * 0.3, side * s * 0.95, s * 0.15, side * s * 1.0, 0);
    SetColor(cr, Brass);
    cairo_set_line_width(cr, s * 0.16);
    // The path is kept for a second, thinner stroke, so the ink runs down the middle of the brass
    // as a groove and not round it as an outline.
    cairo_stroke_preserve(cr);
    SetColor(cr, Ink);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -s * 0.5);
  cairo_line_to(cr, s * 0.42, 0);
  cairo_line_to(cr, 0, s * 0.5);
  cairo_line_to(cr, -s * 0.42, 0);
  cairo_close_path(cr);
  VerticalGradient(cr, -s * 0.5, s * 0.5, BrassShine, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.2);
  Circle(cr, 0, 0, s * 0.13);
  SetColor(cr, CrimsonLight);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 0.8);
  cairo_restore(cr);
}

}  // namespace

// Lays wood, leather field, stitching, bead, corner fittings and crest over one another in that
// order. The band is the width of the wooden frame: 472 by 432 with a band of 16 leaves a field of
// 440 by 400. Fittings and crest scale with the band, while the stitching and outer radius are
// fixed.
void FramedPanel(cairo_t* cr, double x, double y, double w, double h, double band) {
  const double r = 16;
  RoundedRect(cr, x, y, w, h, r);
  SoftShadow(cr, 2, 4, 4, 0.55);
  VerticalGradient(cr, y, y + h, WalnutLight, WalnutDark);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // The seed comes from the size alone, so a panel keeps its grain from run to run while panels of
  // other sizes usually differ: 472 by 432 gives 3736, 532 by 212 gives 3936.
  WoodGrain(cr, x, y, w, h, static_cast<unsigned>(w * 7 + h));
  cairo_restore(cr);
  RoundedRect(cr, x, y, w, h, r);
  Outline(cr, Ink, 2.0);
  // Brass line just inside the outer edge.
  RoundedRect(cr, x + 4, y + 4, w - 8, h - 8, r - 3);
  SetColor(cr, Brass, 0.9);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Leather field.
  const double ix = x + band, iy = y + band, iw = w - 2 * band, ih = h - 2 * band;
  RoundedRect(cr, ix, iy, iw, ih, 8);
  VerticalGradient(cr, iy, iy + ih, Hex(0x432618), Hex(0x22120a));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  RadialGlow(cr, ix + iw * 0.3, iy + ih * 0.15, std::max(iw, ih) * 0.8, Hex(0x9a6a40), 0.30, 0.0);
  cairo_paint(cr);
  {
    // The shade reaches zero opacity 12 units down, so painting the whole clip darkens just the
    // strip under the top edge.
    VerticalFade(cr, iy, iy + 12, TRgb{0.04, 0.02, 0.0}, 0.55, 0.0);
    cairo_paint(cr);
  }
  cairo_restore(cr);
  // Saddle stitching along the leather's edge.
  RoundedRect(cr, ix + 6.5, iy + 6.5, iw - 13, ih - 13, 5);
  const double stitch[] = {4.0, 3.0};
  cairo_set_dash(cr, stitch, 2, 0);
  SetColor(cr, Hex(0x140904), 0.5);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke_preserve(cr);
  // The light thread follows the dark one with its dashes shifted 0.6 along the path and a thinner
  // line, so a dark edge shows beside each stitch.
  cairo_set_dash(cr, stitch, 2, 0.6);
  SetColor(cr, Hex(0xe9c99a), 0.32);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // The dash pattern stays set on the context, so without this reset the bead and the strokes
  // after it would be broken too.
  cairo_set_dash(cr, nullptr, 0, 0);
  // Brass bead round the field.
  cairo_new_path(cr);
  // Centred 1.5 outside the field and 2.6 wide, the bead covers from 0.2 to 2.8 beyond the
  // leather's edge and so lies on the wood.
  RoundedRect(cr, ix - 1.5, iy - 1.5, iw + 3, ih + 3, 9.5);
  VerticalGradient(cr, iy, iy + ih, BrassLight, BrassDark);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke_preserve(cr);
  SetColor(cr, Ink, 0.8);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  RoundedRect(cr, ix, iy, iw, ih, 8);
  Outline(cr, Ink, 1.0);
  // Fittings at the corners.
  const double fitting = band * 2.2;
  for (int corner = 0; corner < 4; ++corner) {
    cairo_save(cr);
    // Bit 0 of the counter picks the right side and bit 1 the bottom, so 0 to 3 run top left, top
    // right, bottom left, bottom right. The negative scale then mirrors the fitting inward from
    // its corner.
    const bool right = corner & 1, bottom = corner & 2;
    cairo_translate(cr, right ? x + w - 3 : x + 3, bottom ? y + h - 3 : y + 3);
    cairo_scale(cr, right ? -1 : 1, bottom ? -1 : 1);
    CornerFitting(cr, fitting);
    cairo_restore(cr);
  }
  TopCrest(cr, x + w / 2, y + band / 2 + 0.5, band * 0.95);
}

}  // namespace art

namespace {

using namespace art;

// The plate stops 3 units short of the right edge and 3.5 short of the bottom, which leaves room
// for the shadow. At 236 by 50 it measures 231 by 45.
void Button(cairo_t* cr, double w, double h) { LeatherPlate(cr, 2, 1.5, w - 5, h - 5, 13, 4); }

void SmallPanel(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 2, 2, w - 5, h - 5, 14);
  SoftShadow(cr, 1.5, 3, 3, 0.5);
  VerticalGradient(cr, 2, h - 3, WalnutLight, WalnutDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.8);
  RoundedRect(cr, 5.5, 5.5, w - 12, h - 12, 11);
  SetColor(cr, Brass, 0.95);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // The recess the button sits in.
  RoundedRect(cr, 8, 9, w - 17, h - 19, 13);
  SetColor(cr, Hex(0x140904), 0.55);
  cairo_fill(cr);
  for (double rx : {11.0, w - 14.0})
    for (double ry : {10.0, h - 13.0}) Rivet(cr, rx, ry, 2.2);
}

// The height is fixed at 22 whatever the image's height, and w stretches the caption strip alone.
// Both states share the same box, so switching between them changes nothing but the tick.
void CheckBox(cairo_t* cr, double w, bool checked) {
  const double stripH = 22;
  // A faint inset strip under the caption.
  RoundedRect(cr, 1, 1, w - 2, stripH, 8);
  SetColor(cr, Hex(0x120804), 0.35);
  cairo_fill_preserve(cr);
  SetColor(cr, Brass, 0.35);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // The box.
  RoundedRect(cr, 1.5, 1.5, stripH - 1, stripH - 1, 4);
  VerticalGradient(cr, 1, stripH, BrassLight, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.3);
  RoundedRect(cr, 5, 5, stripH - 8, stripH - 8, 2);
  VerticalGradient(cr, 5, stripH - 3, Hex(0x1a0c06), Hex(0x3a2214));
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 0.8);
  if (checked) {
    cairo_new_path(cr);
    cairo_move_to(cr, 5.5, 11.5);
    cairo_line_to(cr, 10, 16.5);
    // The tick's upper end runs out past the box on purpose of its shape: the dark well ends at
    // 19, the stroke at 22. Stroking 5 wide in ink and then 2.6 in gold leaves a 1.2 border on
    // each side.
    cairo_curve_to(cr, 12.5, 10, 16, 5, 22, 1.5);
    cairo_set_line_width(cr, 5.0);
    SetColor(cr, Ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.6);
    VerticalGradient(cr, 2, 17, Cream, Hex(0xf2cf78));
    cairo_stroke(cr);
  }
}

void Edit(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 9);
  VerticalGradient(cr, 0, h, BrassLight, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.5);
  RoundedRect(cr, 5, 5, w - 10, h - 10, 6);
  VerticalGradient(cr, 5, h - 5, Hex(0x140a05), Hex(0x2d190e));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // The path is kept through the clip, and painting and restoring do not clear it, so the Outline
  // after the restore still has the field's edge to stroke.
  cairo_clip_preserve(cr);
  VerticalFade(cr, 5, 13, TRgb{0, 0, 0}, 0.6, 0.0);
  cairo_paint(cr);
  cairo_restore(cr);
  Outline(cr, Ink, 1.0);
  // Soft cream sheen along the bottom edge.
  cairo_move_to(cr, 12, h - 6.5);
  cairo_line_to(cr, w - 12, h - 6.5);
  SetColor(cr, Cream, 0.12);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void TrackBar(cairo_t* cr, double w, double h) {
  // Tick marks at every quarter under the groove.
  for (int i = 0; i <= 8; ++i) {
    // Nine ticks split the bar into eighths; even ones fall on the quarters and are taller and
    // brighter. At a width of 300 they stand 37 apart, from 2 to 298.
    const double tx = 2 + (w - 4) * i / 8.0;
    cairo_move_to(cr, tx, h - (i % 2 ? 2.5 : 4));
    cairo_line_to(cr, tx, h - 0.5);
    SetColor(cr, BrassLight, i % 2 ? 0.5 : 0.85);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  RoundedRect(cr, 0.8, 2, w - 1.6, 8, 4);
  // Dark at the top and light below, the reverse of the raised plates, so the rail looks sunk.
  VerticalGradient(cr, 2, 10, BrassDark, BrassLight);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.2);
  RoundedRect(cr, 3, 4, w - 6, 4, 2);
  SetColor(cr, Hex(0x160a04));
  cairo_fill(cr);
}

// The sides run straight down to h - 9 and then meet in a point at h - 2, so the knob points
// downward. The leather inset is h - 17 tall, so the height must be well above 17.
void TrackKnob(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, 3, 4);
  cairo_curve_to(cr, 3, 1.5, 4, 1, 6, 1);
  cairo_line_to(cr, w - 6, 1);
  cairo_curve_to(cr, w - 4, 1, w - 3, 1.5, w - 3, 4);
  cairo_line_to(cr, w - 3, h - 9);
  cairo_line_to(cr, w / 2, h - 2);
  cairo_line_to(cr, 3, h - 9);
  cairo_close_path(cr);
  SoftShadow(cr, 1, 1.5, 1.5, 0.5);
  VerticalGradient(cr, 0, h, BrassShine, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.3);
  RoundedRect(cr, w / 2 - 3, 5, 6, h - 17, 3);
  VerticalGradient(cr, 5, h - 12, LeatherTop, LeatherBottom);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 0.8);
}

void SmallBrassKey(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 1, 1, w - 2.5, h - 2.5, 4);
  SoftShadow(cr, 0.6, 1, 1, 0.45);
  VerticalGradient(cr, 0, h, BrassShine, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.2);
}

void ListArrow(cairo_t* cr, double w, double h) {
  SmallBrassKey(cr, w, h);
  // The tip sits midway between the base corners: at 20 by 20 it is at 9.3, between 4.4 and 14.2.
  cairo_move_to(cr, w / 2 - 0.7, 5.5);
  cairo_line_to(cr, w - 5.8, h - 7);
  cairo_line_to(cr, 4.4, h - 7);
  cairo_close_path(cr);
  FillOutline(cr, Hex(0x3a2012), Ink, 0.8);
}

void ListThumb(cairo_t* cr, double w, double h) {
  SmallBrassKey(cr, w, h);
  // Three grips 4 units apart round the middle, each a dark line with a light one 1.2 below it,
  // which makes them look cut into the brass.
  for (int i = -1; i <= 1; ++i) {
    const double gy = h / 2 - 0.7 + i * 4;
    cairo_move_to(cr, 5, gy);
    cairo_line_to(cr, w - 6.5, gy);
    SetColor(cr, Ink, 0.85);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, 5, gy + 1.2);
    cairo_line_to(cr, w - 6.5, gy + 1.2);
    SetColor(cr, BrassShine, 0.7);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
}

void Nothing(cairo_t*, const TArtFonts&) {}

}  // namespace

// Adds each control as a name, a size and a function that draws it; nothing is drawn here. The
// size is written again inside most drawing functions, so a change must be made in both places or
// the art will no longer fit its image.
void AddGuiArt(TArtCatalogue& c) {
  const auto add = [&c](std::string name, int w, int h, std::function<void(cairo_t*, const TArtFonts&)> draw) {
    c.push_back({std::move(name), "gui", w, h, 0, 0, std::move(draw)});
  };
  add("GUI_button.engine", 236, 50, [](cairo_t* cr, const TArtFonts&) { Button(cr, 236, 50); });
  add("GUI_gameplaybutton.engine", 120, 38, [](cairo_t* cr, const TArtFonts&) {
    LeatherPlate(cr, 2, 1.5, 115, 33, 10, 3);
  });
  add("GUI_form.engine", 480, 440, [](cairo_t* cr, const TArtFonts&) { FramedPanel(cr, 3, 2, 472, 432, 16); });
  add("GUI_panel.engine", 540, 220, [](cairo_t* cr, const TArtFonts&) { FramedPanel(cr, 3, 2, 532, 212, 14); });
  add("GUI_smallform.engine", 440, 320, [](cairo_t* cr, const TArtFonts&) { FramedPanel(cr, 3, 2, 432, 312, 15); });
  add("GUI_smallpanel.engine", 252, 76, [](cairo_t* cr, const TArtFonts&) { SmallPanel(cr, 252, 76); });
  add("GUI_checkboxtrue.engine", 240, 28, [](cairo_t* cr, const TArtFonts&) { CheckBox(cr, 240, true); });
  add("GUI_checkboxfalse.engine", 240, 28, [](cairo_t* cr, const TArtFonts&) { CheckBox(cr, 240, false); });
  add("GUI_edit.engine", 320, 44, [](cairo_t* cr, const TArtFonts&) { Edit(cr, 320, 44); });
  add("GUI_listboxbutton.engine", 20, 20, [](cairo_t* cr, const TArtFonts&) { ListArrow(cr, 20, 20); });
  add("GUI_listboxtrackbutton.engine", 20, 22, [](cairo_t* cr, const TArtFonts&) { ListThumb(cr, 20, 22); });
  add("GUI_trackbar.engine", 300, 16, [](cairo_t* cr, const TArtFonts&) { TrackBar(cr, 300, 16); });
  add("GUI_trackbarbutton.engine", 22, 30, [](cairo_t* cr, const TArtFonts&) { TrackKnob(cr, 22, 30); });
  // Registered with a size but no drawing, so the name exists in the catalogue and the control
  // adds no marks of its own.
  add("GUI_nilbutton.engine", 200, 26, Nothing);
  add("nil.engine", 4, 4, Nothing);
}
