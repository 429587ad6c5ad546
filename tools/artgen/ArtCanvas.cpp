/*
 * Draws artwork with cairo at a multiple of its final size and shrinks it when the PNG is written.
 * TArtCanvas owns the surface and scales its context, so drawing code works in final pixels. The
 * helpers in art build paths, set gradients as the current source, and paint; many act on the
 * context's current path, so their order matters. TArtFonts keeps FreeType and the font faces
 * alive for the contexts that use them.
 */
#include "ArtCanvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

// t is not clamped: 0 gives a, 1 gives b, and 0.25 between 0.2 and 0.6 gives 0.3.
TRgb Mix(TRgb a, TRgb b, double t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

TArtCanvas::TArtCanvas(int width, int height)
    : FWidth(width),
      FHeight(height),
      FSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * Oversample, height * Oversample),
               cairo_surface_destroy),
      FCr(nullptr, cairo_destroy) {
  // The context stays null until the surface is known to be good; on a throw the surface holder
  // frees it.
  if (width <= 0 || height <= 0 || cairo_surface_status(FSurface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
  FCr.reset(cairo_create(FSurface.get()));
  cairo_scale(FCr.get(), Oversample, Oversample);
  cairo_set_line_join(FCr.get(), CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(FCr.get(), CAIRO_LINE_CAP_ROUND);
}

void TArtCanvas::SavePng(const std::string& file) const {
  // Drawing may still be pending, so it is flushed before the pixels are read directly.
  cairo_surface_flush(FSurface.get());
  const unsigned char* big = cairo_image_surface_get_data(FSurface.get());
  const int bigStride = cairo_image_surface_get_stride(FSurface.get());
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> small(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, FWidth, FHeight), cairo_surface_destroy);
  if (cairo_surface_status(small.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("out of memory");
  cairo_surface_flush(small.get());
  unsigned char* out = cairo_image_surface_get_data(small.get());
  const int stride = cairo_image_surface_get_stride(small.get());
  // Box filter over premultiplied pixels: exact for the 2x2 oversampling.
  for (int y = 0; y < FHeight; ++y)
    for (int x = 0; x < FWidth; ++x) {
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < Oversample; ++sy)
        for (int sx = 0; sx < Oversample; ++sx) {
          std::uint32_t p;
          std::memcpy(&p, big + (y * Oversample + sy) * bigStride + (x * Oversample + sx) * 4, 4);
          // Channels are split by shifting the 32-bit pixel, not by byte address, so the byte
          // order of the machine does not matter.
          for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
        }
      std::uint32_t q = 0;
      const unsigned n = Oversample * Oversample;
      // Adding n / 2 rounds to nearest: 10, 11, 11 and 11 sum to 43, and (43 + 2) / 4 = 11. Four
      // times 255 still gives 255, so no channel spills into the next.
      for (int c = 0; c < 4; ++c) q |= ((sum[c] + n / 2) / n) << (8 * c);
      std::memcpy(out + y * stride + x * 4, &q, 4);
    }
  // cairo has to be told that the pixels were changed behind its back.
  cairo_surface_mark_dirty(small.get());
  if (cairo_surface_write_to_png(small.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file);
}

namespace art {

void SetColor(cairo_t* cr, TRgb c, double alpha) { cairo_set_source_rgba(cr, c.R, c.G, c.B, alpha); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius over half a side would make the corners overlap: a 10 by 4 box with r = 5 gets r = 2.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path, a line would run from the current point to the first arc. The straight
  // sides come from cairo joining each arc to the next.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, TRgb top, TRgb bottom, double alpha) {
  LinearSource(cr, 0, y0, 0, y1, {{0, top, alpha}, {1, bottom, alpha}});
}

namespace {

void SetStops(cairo_t* cr, cairo_pattern_t* p, std::initializer_list<TStop> stops) {
  for (const TStop& s : stops) cairo_pattern_add_color_stop_rgba(p, s.Offset, s.Color.R, s.Color.G, s.Color.B, s.Alpha);
  cairo_set_source(cr, p);
  // The context holds its own reference after cairo_set_source, so this one is dropped; callers
  // hand over the pattern and must not use it again.
  cairo_pattern_destroy(p);
}

}  // namespace

void LinearSource(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<TStop> stops) {
  SetStops(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

void RadialSource(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                  std::initializer_list<TStop> stops) {
  SetStops(cr, cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1), stops);
}

void VerticalFade(cairo_t* cr, double y0, double y1, TRgb c, double topAlpha, double bottomAlpha) {
  LinearSource(cr, 0, y0, 0, y1, {{0, c, topAlpha}, {1, c, bottomAlpha}});
}

// Beyond r the last stop carries on, so an outerAlpha above 0 tints whatever else is filled.
void RadialGlow(cairo_t* cr, double cx, double cy, double r, TRgb c, double innerAlpha, double outerAlpha) {
  RadialSource(cr, cx, cy, 0, cx, cy, r, {{0, c, innerAlpha}, {1, c, outerAlpha}});
}

// Takes the current path and leaves it in place for the caller to paint over the shadow. The copy
// is needed because the fill in each pass consumes the path, and cairo_save does not keep it.
void SoftShadow(cairo_t* cr, double dx, double dy, double spread, double alpha, TRgb c) {
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_translate(cr, dx, dy);
  const int steps = 6;
  for (int i = steps; i >= 1; --i) {
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    SetColor(cr, c, alpha / steps);
    // Half the stroke lies outside the shape, so with spread 6 the passes reach 6, 5, 4, 3, 2 and
    // 1 beyond the edge and pile up towards it. The layers blend, not add: at alpha 0.6 the middle
    // ends at 1 - 0.9^6, about 0.47.
    cairo_set_line_width(cr, spread * 2.0 * i / steps);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

void FillOutline(cairo_t* cr, TRgb fill, TRgb outline, double width) {
  SetColor(cr, fill);
  cairo_fill_preserve(cr);
  // The outline comes second, so its inner half covers the edge of the fill. It uses up the path.
  Outline(cr, outline, width);
}

void Outline(cairo_t* cr, TRgb outline, double width) {
  SetColor(cr, outline);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void Rivet(cairo_t* cr, double x, double y, double r) {
  Circle(cr, x + 0.4, y + 0.6, r);
  SetColor(cr, Hex(0x1e0f06), 0.55);
  cairo_fill(cr);
  Circle(cr, x, y, r);
  // The small highlight circle must stay inside the large one for the gradient to cover the disc:
  // its far side lies at about 0.57r + 0.1r = 0.67r.
  RadialSource(cr, x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r,
               {{0, {1.0, 0.95, 0.75}}, {0.5, {0.85, 0.66, 0.30}}, {1, {0.45, 0.30, 0.10}}});
  cairo_fill_preserve(cr);
  Outline(cr, Hex(0x2b170c), 0.8);
}

// Measures with the face now set on the context, so choose the font first. The advance counts
// trailing spaces, and the new size stays set.
double TextWidth(cairo_t* cr, const std::string& text, double size) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

void TextPath(cairo_t* cr, const std::string& text, double x, double baseline, double size) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, baseline);
  cairo_text_path(cr, text.c_str());
}

double TRandom::Next() {
  FState = FState * 1664525u + 1013904223u;
  // With a 32-bit state this keeps the top 24 bits, so the result is at least 0 and below 1; from
  // state 0 it is about 0.236. The dropped low bits repeat soonest.
  return (FState >> 8) / 16777216.0;
}

}  // namespace art

struct TArtFonts::TImpl {
  FT_Library Library = nullptr;
  cairo_font_face_t* Serif = nullptr;
  cairo_font_face_t* Sans = nullptr;
  std::vector<FT_Face> Faces;

  cairo_font_face_t* Load(const std::string& file) {
    // A font that was not given is no error here; UseSerif or UseSans throws once a picture needs
    // it.
    if (file.empty()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(Library, file.c_str(), 0, &face)) throw std::runtime_error("cannot read font " + file);
    Faces.push_back(face);
    return cairo_ft_font_face_create_for_ft_face(face, 0);
  }
  // A context that still holds one of these faces must be destroyed before this runs.
  ~TImpl() {
    if (Serif) cairo_font_face_destroy(Serif);
    if (Sans) cairo_font_face_destroy(Sans);
    // cairo caches scaled fonts past the faces' last use: empty its caches first, so
    // no cached font outlives the FreeType faces, which go with their library.
    cairo_debug_reset_static_data();
    if (Library) FT_Done_FreeType(Library);
  }
};

// If a font fails to load, FImpl is already built, so its destructor releases what was opened
// before.
TArtFonts::TArtFonts(const std::string& serifFile, const std::string& sansFile) : FImpl(std::make_unique<TImpl>()) {
  if (FT_Init_FreeType(&FImpl->Library)) throw std::runtime_error("FreeType failed to start");
  FImpl->Serif = FImpl->Load(serifFile);
  FImpl->Sans = FImpl->Load(sansFile);
}

// Defined here because destroying FImpl needs the complete TImpl.
TArtFonts::~TArtFonts() = default;

void TArtFonts::UseSerif(cairo_t* cr) const {
  if (!FImpl->Serif) throw std::runtime_error("this picture needs the serif font (--serif FILE)");
  cairo_set_font_face(cr, FImpl->Serif);
}

void TArtFonts::UseSans(cairo_t* cr) const {
  if (!FImpl->Sans) throw std::runtime_error("this picture needs the sans font (--sans FILE)");
  cairo_set_font_face(cr, FImpl->Sans);
}
