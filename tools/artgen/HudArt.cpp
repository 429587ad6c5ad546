// The gameplay HUD: the frame behind the bars (plates for the score, lives, stones and
// level numbers, the glass tubes of the energy and road bars), the frame in front of
// them (glass shine, scale marks, brass bands) and the two bars themselves. The bars
// are scaled vertically from their foot at y 588, so they are uniform from top to
// bottom and only shaded across.
#include "WorldArt.h"

#include <cmath>

using namespace palette;

namespace {

using namespace art;

constexpr double BarTop = 74, BarFoot = 588, BarWidth = 24;
constexpr double EnergyX = 10, RoadX = 790 - BarWidth;
constexpr double NumberY = 29;  // the small numbers' line
constexpr double TubeRim = 4;

void Tube(cairo_t* cr, double x) {
  RoundedRect(cr, x - TubeRim, BarTop - TubeRim, BarWidth + 2 * TubeRim, BarFoot - BarTop + 2 * TubeRim, 8);
  SoftShadow(cr, 1.2, 2, 2, 0.5);
  LinearSource(cr, x - TubeRim, 0, x + BarWidth + TubeRim, 0, {{0, BrassLight}, {0.5, Brass}, {1, BrassDark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 2.0);
  RoundedRect(cr, x, BarTop, BarWidth, BarFoot - BarTop, 4);
  LinearSource(cr, x, 0, x + BarWidth, 0, {{0, Hex(0x2a1a12)}, {0.5, Hex(0x3e2a1e)}, {1, Hex(0x1a0e08)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.4);
}

// A small leather plate with an icon left of the number's place.
void NumberPlate(cairo_t* cr, double x0, double x1) {
  LeatherPlate(cr, x0, NumberY - 17, x1 - x0, 36, 10, 3);
}

void HeartIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.5);
  cairo_curve_to(cr, cx - s * 0.7, cy, cx - s * 0.45, cy - s * 0.6, cx, cy - s * 0.2);
  cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.6, cx + s * 0.7, cy, cx, cy + s * 0.5);
  cairo_close_path(cr);
  RadialSource(cr, cx - s * 0.15, cy - s * 0.15, 1, cx, cy, s * 0.6, {{0, Hex(0xff9a9a)}, {0.6, Hex(0xd8203a)}, {1, Hex(0x7a0a1a)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.5);
}

void StoneIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s * 0.5, s * 0.4);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  RadialSource(cr, cx - s * 0.15, cy - s * 0.15, 1, cx, cy, s * 0.6, {{0, Hex(0xe8e8ec)}, {0.6, Hex(0x8e909a)}, {1, Hex(0x4a4c56)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.5);
}

void FlagIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s * 0.3, cy + s * 0.5);
  cairo_line_to(cr, cx - s * 0.3, cy - s * 0.55);
  SetColor(cr, Ink);
  cairo_set_line_width(cr, 3.4);
  cairo_stroke_preserve(cr);
  SetColor(cr, BrassLight);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.28, cy - s * 0.55);
  cairo_curve_to(cr, cx, cy - s * 0.7, cx + s * 0.2, cy - s * 0.35, cx + s * 0.5, cy - s * 0.45);
  cairo_line_to(cr, cx + s * 0.5, cy - s * 0.05);
  cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.05, cx, cy - s * 0.2, cx - s * 0.28, cy - s * 0.1);
  cairo_close_path(cr);
  VerticalGradient(cr, cy - s * 0.6, cy, CrimsonLight, Crimson);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.3);
}

void LeafIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.45, cy + s * 0.4);
  cairo_curve_to(cr, cx - s * 0.5, cy - s * 0.2, cx, cy - s * 0.55, cx + s * 0.5, cy - s * 0.5);
  cairo_curve_to(cr, cx + s * 0.5, cy, cx + s * 0.1, cy + s * 0.5, cx - s * 0.45, cy + s * 0.4);
  cairo_close_path(cr);
  LinearSource(cr, cx - s * 0.5, cy - s * 0.5, cx + s * 0.5, cy + s * 0.5, {{0, Hex(0xb8f08a)}, {1, Hex(0x2e8a2a)}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, 1.5);
  cairo_move_to(cr, cx - s * 0.4, cy + s * 0.35);
  cairo_curve_to(cr, cx - s * 0.1, cy, cx + s * 0.15, cy - s * 0.2, cx + s * 0.4, cy - s * 0.4);
  SetColor(cr, Hex(0x2a5a1a));
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
}

void HudDown(cairo_t* cr, const TArtFonts&) {
  // Score plate at the top centre (the big score text is centred on x 400 about y 24..50).
  LeatherPlate(cr, 262, 6, 276, 50, 14, 4);
  // Lives, stones and level: numbers centred on x 127, 207 and 594 at y 29.
  NumberPlate(cr, 84, 160);
  HeartIcon(cr, 101, NumberY + 1, 18);
  NumberPlate(cr, 166, 240);
  StoneIcon(cr, 183, NumberY + 1, 18);
  NumberPlate(cr, 550, 606);
  FlagIcon(cr, 566, NumberY + 2, 18);
  // The bars' tubes and their badges above them.
  Tube(cr, EnergyX);
  Tube(cr, RoadX);
  for (double x : {EnergyX + BarWidth / 2, RoadX + BarWidth / 2}) {
    Circle(cr, x, BarTop - 18, 14);
    SoftShadow(cr, 1, 1.8, 1.6, 0.45);
    VerticalGradient(cr, BarTop - 32, BarTop - 4, BrassLight, BrassDark);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 1.8);
    Circle(cr, x, BarTop - 18, 10);
    VerticalGradient(cr, BarTop - 28, BarTop - 8, LeatherTop, LeatherBottom);
    cairo_fill(cr);
  }
  LeafIcon(cr, EnergyX + BarWidth / 2, BarTop - 18, 14);
  FlagIcon(cr, RoadX + BarWidth / 2, BarTop - 16, 14);
}

void HudUp(cairo_t* cr, const TArtFonts&) {
  for (double x : {EnergyX, RoadX}) {
    // Glass shine along the lit side.
    RoundedRect(cr, x + 3, BarTop + 4, 5, BarFoot - BarTop - 8, 2.5);
    SetColor(cr, Hex(0xffffff), 0.32);
    cairo_fill(cr);
    RoundedRect(cr, x + BarWidth - 6, BarTop + 4, 2, BarFoot - BarTop - 8, 1);
    SetColor(cr, Hex(0xffffff), 0.12);
    cairo_fill(cr);
    // Scale marks every tenth.
    for (int i = 1; i < 10; ++i) {
      const double y = BarFoot - (BarFoot - BarTop) * i / 10.0;
      cairo_move_to(cr, x + BarWidth - (i == 5 ? 12 : 7), y);
      cairo_line_to(cr, x + BarWidth, y);
    }
    SetColor(cr, Ink, 0.7);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Brass bands holding the glass at the top, middle and foot.
    for (double y : {BarTop - 2, (BarTop + BarFoot) / 2 - 3, BarFoot - 4}) {
      RoundedRect(cr, x - TubeRim - 1, y, BarWidth + 2 * TubeRim + 2, 6, 3);
      VerticalGradient(cr, y, y + 6, BrassShine, BrassDark);
      cairo_fill_preserve(cr);
      Outline(cr, Ink, 1.3);
    }
  }
}

void BarFill(cairo_t* cr, double w, double h, TRgb light, TRgb mid, TRgb dark) {
  cairo_rectangle(cr, 0, 0, w, h);
  LinearSource(cr, 0, 0, w, 0, {{0, mid}, {0.3, light}, {0.6, mid}, {1, dark}});
  cairo_fill(cr);
  // The liquid's surface line at the top stays a thin bright rim however it is scaled.
  cairo_rectangle(cr, 0, 0, w, 2);
  SetColor(cr, Hex(0xffffff), 0.45);
  cairo_fill(cr);
}

}  // namespace

void AddHudArt(TArtCatalogue& c) {
  c.push_back({"hud_down.hud", "hud", 800, 600, 0, 0, HudDown});
  c.push_back({"hud_up.hud", "hud", 800, 600, 0, 0, HudUp});
  const int h = static_cast<int>(BarFoot - BarTop), w = static_cast<int>(BarWidth);
  c.push_back({"hud_energy.hud", "hud", w, h, 0, 0, [w, h](cairo_t* cr, const TArtFonts&) {
                 BarFill(cr, w, h, Hex(0xb8f890), Hex(0x4ec84a), Hex(0x1e6a22));
               }});
  c.push_back({"hud_road.hud", "hud", w, h, 0, 0, [w, h](cairo_t* cr, const TArtFonts&) {
                 BarFill(cr, w, h, Hex(0xfff0b0), Hex(0xe8b040), Hex(0x8a5a14));
               }});
}
