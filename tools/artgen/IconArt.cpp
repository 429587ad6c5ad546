// The application icon: the hero's blue cloak on a brass-rimmed shield with the gold
// clasp at its throat, drawn at every size the desktop asks for and as SVG.
#include "Art.h"

#include <cairo-svg.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

using namespace palette;
using namespace art;

// The hero's cloak colours, as his figure wears them in the scenes.
constexpr TRgb CloakLight = Hex(0x5a8fe0);
constexpr TRgb Cloak = Hex(0x2f63b8);
constexpr TRgb CloakDark = Hex(0x1b3a78);

// The desktop's icon sizes (hicolor theme folders NxN).
constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256, 512};
// The size the scalable icon is laid out at.
constexpr double SvgSize = 256;

// A heater shield filling the unit square around (0.5, 0.5), its width w and height h.
void ShieldPath(cairo_t* cr, double w, double h) {
  const double x = w / 2, top = 0.5 - h / 2, bottom = 0.5 + h / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, 0.5 - x, top);
  cairo_curve_to(cr, 0.5 - x * 0.45, top + h * 0.06, 0.5 + x * 0.45, top + h * 0.06, 0.5 + x, top);
  cairo_curve_to(cr, 0.5 + x * 1.08, top + h * 0.45, 0.5 + x * 0.9, top + h * 0.78, 0.5, bottom);
  cairo_curve_to(cr, 0.5 - x * 0.9, top + h * 0.78, 0.5 - x * 1.08, top + h * 0.45, 0.5 - x, top);
  cairo_close_path(cr);
}

// Draws the icon into a size x size square; lines keep at least one pixel at 16 px.
void DrawIcon(cairo_t* cr, double size) {
  cairo_save(cr);
  cairo_scale(cr, size, size);
  const double pixel = 1.0 / size;
  const double ink = std::max(pixel, 0.018);

  // Brass rim.
  ShieldPath(cr, 0.84, 0.92);
  VerticalGradient(cr, 0.04, 0.96, BrassShine, BrassDark);
  cairo_fill_preserve(cr);
  Outline(cr, Ink, ink);

  // The cloak's field, lit from the top left.
  cairo_save(cr);
  ShieldPath(cr, 0.68, 0.78);
  cairo_clip_preserve(cr);
  LinearSource(cr, 0.2, 0.1, 0.8, 0.9, {{0, CloakLight}, {0.5, Cloak}, {1, CloakDark}});
  cairo_fill(cr);
  // Folds falling from the clasp; left out at the smallest size, where they would blur.
  if (size >= 32) {
    for (const double dx : {-0.2, -0.08, 0.08, 0.2}) {
      cairo_move_to(cr, 0.5 + dx * 0.3, 0.3);
      cairo_curve_to(cr, 0.5 + dx * 0.9, 0.5, 0.5 + dx * 1.1, 0.7, 0.5 + dx * 1.3, 0.95);
    }
    SetColor(cr, CloakDark, 0.8);
    cairo_set_line_width(cr, std::max(pixel, 0.022));
    cairo_stroke(cr);
    for (const double dx : {-0.14, 0.0, 0.14}) {
      cairo_move_to(cr, 0.5 + dx * 0.3, 0.3);
      cairo_curve_to(cr, 0.5 + dx * 0.9, 0.5, 0.5 + dx * 1.1, 0.7, 0.5 + dx * 1.3, 0.95);
    }
    SetColor(cr, CloakLight, 0.55);
    cairo_set_line_width(cr, std::max(pixel, 0.014));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  ShieldPath(cr, 0.68, 0.78);
  Outline(cr, Ink, ink * 0.8);

  // The gold clasp at the throat of the cloak.
  Circle(cr, 0.5, 0.27, 0.09);
  RadialSource(cr, 0.47, 0.24, 0.01, 0.5, 0.27, 0.09, {{0, GoldLight}, {0.6, Gold}, {1, BrassDark}});
  cairo_fill_preserve(cr);
  Outline(cr, Ink, ink);
  cairo_restore(cr);
}

void Check(cairo_t* cr, const std::string& what) {
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) throw std::runtime_error(what + ": " + cairo_status_to_string(cairo_status(cr)));
}

}  // namespace

void AddIconArt(TArtCatalogue& catalogue) {
  for (const int size : IconSizes)
    catalogue.push_back({"icon_" + std::to_string(size), "icon", size, size, 0, 0,
                         [size](cairo_t* cr, const TArtFonts&) { DrawIcon(cr, size); }});
}

void WriteIconSvg(const std::string& file) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_svg_surface_create(file.c_str(), SvgSize, SvgSize), cairo_surface_destroy);
  cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  DrawIcon(cr.get(), SvgSize);
  Check(cr.get(), file);
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file);
}
