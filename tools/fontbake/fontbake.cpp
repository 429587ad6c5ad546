// fontbake: renders an outline font at one pixel size into a glyph picture (white
// glyphs, alpha = coverage, with an optional soft dark shadow) and the XML cell
// description the game's bitmap font reader expects.
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const Usage =
    "usage: fontbake --font FILE --size PX --name NAME --png OUT.png --xml OUT.xml [options]\n"
    "\n"
    "Bakes every printable character of the given code pages into one picture of white\n"
    "glyphs on transparent (alpha = coverage) and an XML description of each glyph's cell:\n"
    "  <font name=\"NAME\" size=\"PX\" lineheight=\"..\" ascent=\"..\">\n"
    "    <glyph code=\"65\" x=\"..\" y=\"..\" w=\"..\" h=\"..\" ox=\"..\" oy=\"..\" adv=\"..\"/>\n"
    "code is the Unicode code point, ox/oy the cell's offset from the pen at the line's top.\n"
    "\n"
    "options:\n"
    "  --fallback FILE   second font for characters the first one lacks\n"
    "  --charsets LIST   comma-separated iconv code pages (default ISO-8859-1,CP1250,CP1252)\n"
    "  --shadow N        soft dark shadow/outline radius in pixels, 0 = none (default 0)\n"
    "  --shadow-alpha A  shadow opacity 0..1 (default 0.6)\n"
    "  --padding N       transparent pixels around every cell (default 1)\n"
    "  --width N         picture width in pixels (default 512)\n"
    "  --line-gap N      extra pixels added to the font's line height (default 0)\n"
    "  --help            this text\n";

// The defaults here are spelled out again in the Usage text, so a change to one needs the other.
// Size 0 means "not given", which works as a marker because ParseInt never lets --size go below 4.
struct TOptions {
  std::string FontFile, FallbackFile, Name, PngFile, XmlFile;
  std::string Charsets = "ISO-8859-1,CP1250,CP1252";
  int Size = 0;
  int Shadow = 0;
  double ShadowAlpha = 0.6;
  int Padding = 1;
  int Width = 512;
  int LineGap = 0;
};

// Sets mistakes on the command line apart from failures while baking, so that main can end with
// status 2 for the first and 1 for the second.
struct TUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Returns the number only if the whole text was used and the value lies within low..high, both
// ends included. stoi stops at the first character it cannot use: for "12px" it sets used to 2
// while the text is 4 long, so the value is refused.
int ParseInt(const std::string& option, const std::string& text, int low, int high) {
  try {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size() && value >= low && value <= high) return value;
  } catch (const std::exception&) {
  }
  // Text without digits and numbers too big for int also end here: stoi throws for them and the
  // empty handler above lets control fall through to this message.
  throw TUsageError(option + " wants a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                    ", not '" + text + "'");
}

// Arguments are taken in pairs of option and value, and a repeated option overrides the earlier
// one. The word after an option is taken as its value unseen, so "--name --help" names the font
// "--help" and prints no help.
TOptions ParseOptions(int argc, char** argv) {
  TOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      std::exit(0);
    }
    if (i + 1 >= argc) throw TUsageError("missing value after " + arg);
    const std::string value = argv[++i];
    if (arg == "--font") o.FontFile = value;
    else if (arg == "--fallback") o.FallbackFile = value;
    else if (arg == "--size") o.Size = ParseInt(arg, value, 4, 256);
    else if (arg == "--name") o.Name = value;
    else if (arg == "--png") o.PngFile = value;
    else if (arg == "--xml") o.XmlFile = value;
    else if (arg == "--charsets") o.Charsets = value;
    else if (arg == "--shadow") o.Shadow = ParseInt(arg, value, 0, 8);
    else if (arg == "--shadow-alpha") {
      try {
        o.ShadowAlpha = std::stod(value);
      } catch (const std::exception&) {
        throw TUsageError("--shadow-alpha wants a number from 0 to 1");
      }
      // stod accepts "nan", and NaN fails both comparisons. Negating the whole test refuses it,
      // where "below 0 or above 1" would let it through.
      if (!(o.ShadowAlpha >= 0.0 && o.ShadowAlpha <= 1.0)) throw TUsageError("--shadow-alpha wants a number from 0 to 1");
    } else if (arg == "--padding") o.Padding = ParseInt(arg, value, 0, 16);
    else if (arg == "--width") o.Width = ParseInt(arg, value, 64, 8192);
    else if (arg == "--line-gap") o.LineGap = ParseInt(arg, value, -64, 64);
    else throw TUsageError("unknown option " + arg);
  }
  if (o.FontFile.empty() || o.Size == 0 || o.Name.empty() || o.PngFile.empty() || o.XmlFile.empty())
    throw TUsageError("--font, --size, --name, --png and --xml are required");
  return o;
}

// Unicode code points of every printable character of the listed 8-bit code pages,
// plus the ASCII range and '?' (the fallback glyph).
std::set<char32_t> CodePoints(const std::string& charsets) {
  std::set<char32_t> codes;
  // ASCII is put in once here, so the loop over the code pages can start at 0x80. The set drops
  // characters that several pages share and keeps the rest ascending, which becomes the order of
  // the glyphs in the XML.
  for (char32_t c = 0x20; c < 0x7F; ++c) codes.insert(c);
  std::stringstream list(charsets);
  std::string name;
  while (std::getline(list, name, ',')) {
    if (name.empty()) continue;
    // Naming the byte order keeps iconv from writing a byte order mark, which would fill the
    // four-byte buffer before the character itself.
    iconv_t cd = iconv_open("UTF-32LE", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("unknown code page '" + name + "'");
    for (int byte = 0x80; byte < 0x100; ++byte) {
      char in = static_cast<char>(byte);
      std::uint8_t out[4] = {};
      char* inPtr = &in;
      char* outPtr = reinterpret_cast<char*>(out);
      std::size_t inLeft = 1, outLeft = 4;
      // Puts the converter back in its initial state, so that a byte that failed to convert cannot
      // affect the next one.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) continue;  // undefined byte
      // The bytes arrive lowest first. In CP1252 the byte 0x80 is the euro sign: out holds AC 20
      // 00 00, and 0xAC | 0x20 << 8 gives 0x20AC.
      const char32_t code = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
      if (code < 0xA0 && code >= 0x80) continue;  // C1 controls
      if (code == 0xAD) continue;                   // soft hyphen never draws
      codes.insert(code);
    }
    iconv_close(cd);
  }
  return codes;
}

// One rendered cell. RenderGlyph fills in everything except X and Y; Pack sets those, so it must
// run before WritePicture and WriteDescription. Fill and Shade are stored row by row, pixel (x, y)
// at y * W + x.
struct TGlyphBitmap {
  char32_t Code = 0;
  int W = 0, H = 0;          // cell size including shadow and padding
  int OffsetX = 0, OffsetY = 0;
  int Advance = 0;
  std::vector<std::uint8_t> Fill, Shade;  // coverage of the glyph and of its shadow, W*H each
  int X = 0, Y = 0;                        // place in the picture
};

// Owns the FreeType library. Copying is deleted because two owners would release the same handle
// twice.
struct TFtLibrary {
  FT_Library Handle = nullptr;
  TFtLibrary() {
    if (FT_Init_FreeType(&Handle)) throw std::runtime_error("FreeType failed to start");
  }
  ~TFtLibrary() { FT_Done_FreeType(Handle); }
  TFtLibrary(const TFtLibrary&) = delete;
  TFtLibrary& operator=(const TFtLibrary&) = delete;
};

// Owns one opened face and must be destroyed before its library. If the constructor throws, the
// destructor does not run, so a face that failed to open is not released.
struct TFtFace {
  FT_Face Handle = nullptr;
  TFtFace(FT_Library library, const std::string& file) {
    if (FT_New_Face(library, file.c_str(), 0, &Handle)) throw std::runtime_error("cannot open font file '" + file + "'");
  }
  ~TFtFace() { FT_Done_Face(Handle); }
  TFtFace(const TFtFace&) = delete;
  TFtFace& operator=(const TFtFace&) = delete;
};

// Soft disc kernel spread of the coverage: the shadow is the glyph grown by radius,
// blurred at its rim, and moved one pixel down and right so it reads as light from
// the top left.
std::vector<std::uint8_t> Shadow(const std::vector<std::uint8_t>& fill, int w, int h, int radius) {
  std::vector<std::uint8_t> shade(fill.size(), 0);
  // Without a radius the shade is still full size and all zero, so WritePicture can read it with
  // no special case.
  if (radius <= 0) return shade;
  const double r = radius + 0.5;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double best = 0;
      for (int dy = -radius - 1; dy <= radius + 1; ++dy)
        for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
          // Each target pixel looks back, up and to the left, at the glyph pixels that could shade
          // it; the extra 1 is what moves the shadow down and right.
          const int sx = x - 1 - dx, sy = y - 1 - dy;  // one pixel offset down-right
          if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
          const double d = std::sqrt(double(dx * dx + dy * dy));
          // The weight is 1 up to the radius and falls to 0 one pixel further out. With radius 2,
          // a distance of 2 gives 1, the square root of 5 gives about 0.76, and 3 gives 0.
          const double weight = std::clamp(r + 0.5 - d, 0.0, 1.0);
          // Taking the strongest contribution rather than a sum keeps the shade from exceeding
          // full coverage where several glyph pixels reach the same spot.
          best = std::max(best, fill[sy * w + sx] / 255.0 * weight);
        }
      shade[y * w + x] = static_cast<std::uint8_t>(std::lround(best * 255));
    }
  return shade;
}

std::string CodeName(char32_t code) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
  return buffer;
}

// The first face that has the character; the no-break space borrows the space.
bool FindGlyph(const std::vector<FT_Face>& faces, char32_t code, FT_Face& face, FT_UInt& index) {
  // Characters form the outer loop and faces the inner one, so a real no-break space in the
  // fallback font wins over the plain space of the first font. For other characters the second
  // round merely repeats the first. An index of 0 is FreeType's "not in this font".
  for (char32_t wanted : {code, code == 0xA0 ? char32_t{0x20} : code})
    for (FT_Face candidate : faces)
      if (FT_UInt found = FT_Get_Char_Index(candidate, wanted)) {
        face = candidate;
        index = found;
        return true;
      }
  return false;
}

// Renders one glyph into a cell of its own. The ascent passed in is that of the main font even
// when the face is the fallback, so glyphs of both fonts stand on one baseline.
TGlyphBitmap RenderGlyph(FT_Face face, FT_UInt index, char32_t code, int ascent, const TOptions& o) {
  TGlyphBitmap g;
  g.Code = code;
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT))
    throw std::runtime_error("FreeType cannot render a glyph");
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // FreeType gives the advance in 64ths of a pixel: 666 / 64 is about 10.4, stored as 10.
  g.Advance = static_cast<int>(std::lround(slot->advance.x / 64.0));
  // The shadow reaches one pixel beyond its radius because it is also shifted by one. Shadow 2
  // with padding 1 therefore needs a margin of 2 + 1 + 1 = 4 on each side.
  const int margin = o.Padding + (o.Shadow > 0 ? o.Shadow + 1 : 0);
  const int bw = static_cast<int>(bitmap.width), bh = static_cast<int>(bitmap.rows);
  g.W = bw + 2 * margin;
  g.H = bh + 2 * margin;
  g.OffsetX = slot->bitmap_left - margin;
  // bitmap_top counts upwards from the baseline, the result downwards from the line's top. With
  // ascent 15, bitmap_top 12 and margin 1 the cell starts at 2, and the glyph itself at 3.
  g.OffsetY = ascent - slot->bitmap_top - margin;
  // The coverage is copied out because the slot belongs to the face and the next FT_Load_Glyph
  // reuses it. A glyph without ink, such as the space, has no rows, so the loops below leave the
  // cell empty.
  g.Fill.assign(static_cast<std::size_t>(g.W) * g.H, 0);
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x)
      g.Fill[(y + margin) * g.W + x + margin] = bitmap.buffer[y * bitmap.pitch + x];
  g.Shade = Shadow(g.Fill, g.W, g.H, o.Shadow);
  return g;
}

// Shelf packing, tallest glyphs first. Returns the picture height.
int Pack(std::vector<TGlyphBitmap>& glyphs, int width) {
  // Pointers are sorted instead of the glyphs, so the vector keeps its code point order for the
  // XML. The vector must not grow while they are in use.
  std::vector<TGlyphBitmap*> order;
  for (auto& g : glyphs) order.push_back(&g);
  // A stable sort leaves cells of equal height in code point order, so the same input gives the
  // same layout.
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->H > b->H; });
  int x = 0, y = 0, shelf = 0;
  for (auto* g : order) {
    // Refused before placing: such a cell would not fit even on an empty shelf.
    if (g->W > width) throw std::runtime_error("a glyph is wider than the picture; raise --width");
    // With width 64, cells of 30x20, 30x18 and 10x12 fill a shelf up to 60; the third would reach
    // 70, so it starts a new shelf at y = 20 and the height becomes 32.
    if (x + g->W > width) {
      y += shelf;
      x = 0;
      shelf = 0;
    }
    g->X = x;
    g->Y = y;
    x += g->W;
    shelf = std::max(shelf, g->H);
  }
  return std::max(1, y + shelf);
}

void WritePicture(const std::vector<TGlyphBitmap>& glyphs, int width, int height, double shadowAlpha,
                  const std::string& file) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot make the picture");
  // cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards,
  // so that the PNG writer sees the changes.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  std::memset(data, 0, static_cast<std::size_t>(stride) * height);
  for (const auto& g : glyphs)
    for (int y = 0; y < g.H; ++y)
      for (int x = 0; x < g.W; ++x) {
        const double fill = g.Fill[y * g.W + x] / 255.0;
        const double shade = g.Shade[y * g.W + x] / 255.0 * shadowAlpha;
        // White fill over a near-black shadow, premultiplied as cairo stores it.
        const double alpha = fill + shade * (1.0 - fill);
        const double white = fill;  // premultiplied white contribution
        // The shadow is not pure black but a faint warm tone. With no fill and shade 0.6 the alpha
        // is 153 and the tone 0.048, which gives red 11, green 7 and blue 5.
        const double shadowTone = 0.08 * shade * (1.0 - fill);
        const auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        const std::uint32_t a = channel(alpha);
        // In premultiplied pixels no colour may exceed alpha. The channels are rounded separately,
        // so min keeps that rule.
        const std::uint32_t r = std::min(a, channel(white + shadowTone * 0.9));
        const std::uint32_t gr = std::min(a, channel(white + shadowTone * 0.6));
        const std::uint32_t b = std::min(a, channel(white + shadowTone * 0.4));
        // Rows are found by stride, which may be longer than four bytes times the width. ARGB32 is
        // a 32-bit value in host byte order, so writing it as an integer with shifts suits either
        // order.
        auto* pixel = reinterpret_cast<std::uint32_t*>(data + (g.Y + y) * stride) + g.X + x;
        *pixel = a << 24 | r << 16 | gr << 8 | b;
      }
  cairo_surface_mark_dirty(surface.get());
  if (cairo_surface_write_to_png(surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write '" + file + "'");
}

// Makes text fit for an attribute in double quotes. Working character by character means the
// ampersand of an inserted entity is not escaped again.
std::string XmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void WriteDescription(const std::vector<TGlyphBitmap>& glyphs, const TOptions& o, int lineHeight, int ascent) {
  std::ofstream out(o.XmlFile, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write '" + o.XmlFile + "'");
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out << "<font name=\"" << XmlEscape(o.Name) << "\" size=\"" << o.Size << "\" lineheight=\"" << lineHeight
      << "\" ascent=\"" << ascent << "\">\n";
  for (const auto& g : glyphs)
    out << "  <glyph code=\"" << static_cast<std::uint32_t>(g.Code) << "\" x=\"" << g.X << "\" y=\"" << g.Y << "\" w=\""
        << g.W << "\" h=\"" << g.H << "\" ox=\"" << g.OffsetX << "\" oy=\"" << g.OffsetY << "\" adv=\"" << g.Advance
        << "\"/>\n";
  out << "</font>\n";
  // The stream buffers its output, so a full disk may show only when the rest is flushed; without
  // this check the tool could report success for a cut-off file.
  if (!out.flush()) throw std::runtime_error("cannot write '" + o.XmlFile + "'");
}

void Bake(const TOptions& o) {
  // Declaration order matters here: locals are destroyed in reverse, so both faces are released
  // before the library they belong to.
  TFtLibrary library;
  TFtFace face(library.Handle, o.FontFile);
  std::unique_ptr<TFtFace> fallback;
  if (!o.FallbackFile.empty()) fallback = std::make_unique<TFtFace>(library.Handle, o.FallbackFile);
  std::vector<FT_Face> faces{face.Handle};
  if (fallback) faces.push_back(fallback->Handle);
  for (FT_Face f : faces)
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(o.Size)))
      throw std::runtime_error("the font cannot be set to " + std::to_string(o.Size) + " px");
  const int lineAscent = static_cast<int>(face.Handle->size->metrics.ascender >> 6);
  std::vector<TGlyphBitmap> glyphs;
  std::string missing;
  // Characters without a glyph are gathered first, so one error message names them all instead of
  // stopping at the first.
  for (char32_t code : CodePoints(o.Charsets)) {
    FT_Face owner = nullptr;
    FT_UInt index = 0;
    if (!FindGlyph(faces, code, owner, index)) {
      missing += " " + CodeName(code);
      continue;
    }
    glyphs.push_back(RenderGlyph(owner, index, code, lineAscent, o));
  }
  if (!missing.empty()) throw std::runtime_error("no glyph in the font(s) for" + missing + " (try --fallback)");
  const int ascent = static_cast<int>(face.Handle->size->metrics.ascender >> 6);
  // The descender is negative and the shift rounds downwards: -230 >> 6 is -4, so the line gets 4
  // pixels below the baseline rather than 3.
  const int descent = static_cast<int>(-(face.Handle->size->metrics.descender >> 6));
  const int lineHeight = ascent + descent + o.LineGap;
  // Packing comes first because both outputs need X and Y, and the picture its height. If writing
  // the picture throws, the description is not written.
  const int height = Pack(glyphs, o.Width);
  WritePicture(glyphs, o.Width, height, o.ShadowAlpha, o.PngFile);
  WriteDescription(glyphs, o, lineHeight, ascent);
}

}  // namespace

int main(int argc, char** argv) {
  // TUsageError is itself a std::exception, so its handler has to stand first; otherwise usage
  // mistakes would end with status 1.
  try {
    Bake(ParseOptions(argc, argv));
    return 0;
  } catch (const TUsageError& e) {
    std::cerr << "fontbake: " << e.what() << "\n(fontbake --help shows the usage)\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "fontbake: " << e.what() << "\n";
    return 1;
  }
}
