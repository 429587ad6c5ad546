// The catapult stage's machine: the body's throwing strip, a wheel and the stone.
// The game hangs the wheels 44 px to either side of the body's centre and 60 px
// below it, and puts a fired stone 45 px behind and 10 px above that centre.
#include "Art.h"
#include "HeroStrips.h"

#include <cmath>

using namespace figure;
using namespace strips;

namespace {

constexpr int BodyFrames = 9, BodyW = 176, BodyH = 136, BodyColumns = 3;
constexpr int WheelSize = 52;
constexpr int StoneSize = 22;

// A grey throwing stone lit from the top left.
void Stone(cairo_t* cr, double cx, double cy, double r) {
  using namespace art;
  cairo_new_path(cr);
  for (int k = 0; k < 9; ++k) {
    const double a = k * 2 * M_PI / 9;
    const double rr = r * (0.9 + 0.1 * std::cos(3 * a + 1));
    if (k == 0) cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    else cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  cairo_close_path(cr);
  RadialSource(cr, cx - r * 0.4, cy - r * 0.45, r * 0.1, cx, cy, r * 1.1,
               {{0, Hex(0xe4e0d8)}, {0.55, Hex(0x9c968c)}, {1, Hex(0x5e5850)}});
  cairo_fill_preserve(cr);
  Outline(cr, palette::Ink, 1.5);
  Circle(cr, cx - r * 0.35, cy - r * 0.4, r * 0.18);
  SetColor(cr, Hex(0xffffff), 0.7);
  cairo_fill(cr);
  cairo_move_to(cr, cx + r * 0.1, cy + r * 0.35);
  cairo_line_to(cr, cx + r * 0.5, cy + r * 0.15);
  SetColor(cr, Hex(0x4a4440), 0.6);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

}  // namespace

void AddCatapultArt(TArtCatalogue& c) {
  c.push_back({"catapult_body.player", "catapult", BodyW * BodyColumns, BodyH * (BodyFrames / BodyColumns), BodyW, BodyH,
               [](cairo_t* cr, const TArtFonts&) {
                 Strip(cr, BodyColumns, BodyFrames, BodyW, BodyH, [cr](int i) {
                   // Eases into the stop bar, as a thrown arm does; the cocked arm
                   // holds the next stone in its cup.
                   const double t = Once(i, BodyFrames);
                   CatapultBody(cr, BodyW / 2.0, BodyH / 2.0, 1 - (1 - t) * (1 - t));
                   if (i == 0) Stone(cr, BodyW / 2.0 - 72, BodyH / 2.0 + 5, StoneSize / 2.0 - 1.5);
                 });
               }});
  c.push_back({"catapult_wheel.player", "catapult", WheelSize, WheelSize, 0, 0,
               [](cairo_t* cr, const TArtFonts&) { CatapultWheel(cr, WheelSize / 2.0, WheelSize / 2.0, 23); }});
  c.push_back({"catapult_stone.player", "catapult", StoneSize, StoneSize, 0, 0,
               [](cairo_t* cr, const TArtFonts&) { Stone(cr, StoneSize / 2.0, StoneSize / 2.0, StoneSize / 2.0 - 1.5); }});
}
