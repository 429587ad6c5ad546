// Drawing surface of the art generator: pictures are drawn with cairo at twice their
// size (coordinates stay in final pixels) and box-filtered down when saved.
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <memory>
#include <string>

struct TRgb {
  double R = 0, G = 0, B = 0;
};

// 0xRRGGBB as a colour.
constexpr TRgb Hex(unsigned value) {
  return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}
TRgb Mix(TRgb a, TRgb b, double t);

class TArtCanvas {
public:
  static constexpr int Oversample = 2;

  TArtCanvas(int width, int height);
  TArtCanvas(const TArtCanvas&) = delete;
  TArtCanvas& operator=(const TArtCanvas&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  cairo_t* Cr() const { return FCr.get(); }

  // Writes the picture at its final size; throws on failure.
  void SavePng(const std::string& file) const;

private:
  int FWidth, FHeight;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> FSurface;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> FCr;
};

// Small drawing vocabulary shared by every picture family.
namespace art {

void SetColor(cairo_t* cr, TRgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Vertical linear gradient over [y0, y1] from top to bottom colour as the source.
void VerticalGradient(cairo_t* cr, double y0, double y1, TRgb top, TRgb bottom, double alpha = 1.0);
// A colour stop of a gradient: offset 0..1, colour, opacity.
struct TStop {
  double Offset;
  TRgb Color;
  double Alpha = 1.0;
};
// Linear gradient from (x0, y0) to (x1, y1) as the source.
void LinearSource(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<TStop> stops);
// Radial gradient between two circles as the source.
void RadialSource(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                  std::initializer_list<TStop> stops);
// Vertical linear gradient of one colour whose opacity goes from topAlpha to bottomAlpha.
void VerticalFade(cairo_t* cr, double y0, double y1, TRgb c, double topAlpha, double bottomAlpha);
void RadialGlow(cairo_t* cr, double cx, double cy, double r, TRgb c, double innerAlpha, double outerAlpha = 0.0);
// Soft shadow of the current path: stacked widening strokes at low alpha, then the fill.
void SoftShadow(cairo_t* cr, double dx, double dy, double spread, double alpha, TRgb c = {0.08, 0.04, 0.02});
// Fill then stroke the current path with the outline colour.
void FillOutline(cairo_t* cr, TRgb fill, TRgb outline, double width);
void Outline(cairo_t* cr, TRgb outline, double width);
void Circle(cairo_t* cr, double x, double y, double r);
// A brass rivet: a small domed disc lit from the top left.
void Rivet(cairo_t* cr, double x, double y, double r);
// Text with cairo's own font machinery (for painted titles), in the current face.
double TextWidth(cairo_t* cr, const std::string& text, double size);
void TextPath(cairo_t* cr, const std::string& text, double x, double baseline, double size);
// Deterministic pseudo-random numbers for scattered decoration.
class TRandom {
public:
  explicit TRandom(unsigned seed) : FState(seed * 2654435761u + 1u) {}
  double Next();  // 0 <= x < 1
  double Range(double low, double high) { return low + (high - low) * Next(); }

private:
  unsigned FState;
};

}  // namespace art

// The two outline faces painted titles use; owns them for one art run. It must be the
// last cairo user to go: its end resets cairo's caches and releases FreeType.
class TArtFonts {
public:
  TArtFonts(const std::string& serifFile, const std::string& sansFile);
  ~TArtFonts();
  TArtFonts(const TArtFonts&) = delete;
  TArtFonts& operator=(const TArtFonts&) = delete;
  // Makes the face current on cr; throws when it was not given.
  void UseSerif(cairo_t* cr) const;
  void UseSans(cairo_t* cr) const;

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};
