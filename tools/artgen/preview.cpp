// artpreview: lays out the generated pictures and bitmap fonts the way the game's
// screens place them (centre positions, captions centred with the two-colour text)
// and writes 800x600 PNG mock-ups, so the art can be judged without the game.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo reports a failed load through the status of the returned surface, not through a null
// pointer, hence the explicit test. The owner is set up first, so the error surface is released
// when this throws.
TSurface LoadPng(const std::string& file) {
  TSurface s(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + file);
  return s;
}

// X, Y, W and H cut the glyph out of the font picture; Ox and Oy shift it from the pen position
// and the line's top; Adv moves the pen on to the next glyph.
struct TGlyph {
  int X, Y, W, H, Ox, Oy, Adv;
};

struct TColor {
  double R, G, B;
};

// A bitmap font: one picture with all glyphs and an XML file that tells where each one lies. Width
// and Draw decode the text and look up glyphs the same way, so text centred by Width lands where
// Draw puts it.
class TFont {
public:
  TFont(const std::string& png, const std::string& xml) : FPicture(LoadPng(png)) {
    std::ifstream in(xml);
    if (!in) throw std::runtime_error("cannot read " + xml);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    // Reads a whole number from one attribute of a tag. The space in front of the name keeps x
    // from matching inside ox; a missing attribute counts as 0, and atoi stops at the closing
    // quote.
    const auto attr = [](const std::string& tag, const char* name) {
      const std::string key = std::string(" ") + name + "=\"";
      const auto at = tag.find(key);
      return at == std::string::npos ? 0 : std::atoi(tag.c_str() + at + key.size());
    };
    const auto head = s.find("<font");
    FLineHeight = attr(s.substr(head, s.find('>', head) - head), "lineheight");
    // Plain text search instead of an XML parser: each tag must end in "/>" and give its code as a
    // decimal number. A code that appears twice keeps the later entry.
    for (auto at = s.find("<glyph"); at != std::string::npos; at = s.find("<glyph", at + 1)) {
      const std::string tag = s.substr(at, s.find("/>", at) - at);
      FGlyphs[static_cast<char32_t>(attr(tag, "code"))] = {attr(tag, "x"), attr(tag, "y"), attr(tag, "w"), attr(tag, "h"),
                                                           attr(tag, "ox"), attr(tag, "oy"), attr(tag, "adv")};
    }
  }
  int LineHeight() const { return FLineHeight; }
  // Sum of the advances, not of the painted widths. An unknown character counts as the '?' glyph,
  // or as nothing if the font has none.
  int Width(const std::string& text) const {
    int w = 0;
    for (char32_t c : Decode(text))
      if (const TGlyph* g = Find(c)) w += g->Adv;
    return w;
  }
  // Two-colour text: the glyph picture's colour multiplied by a top-to-bottom blend.
  void Draw(cairo_surface_t* target, const std::string& text, double x, double y, TColor top, TColor bottom,
            double alpha = 1.0) const {
    // The loop below reads and writes pixels directly, so cairo must first finish its pending
    // drawing on both surfaces; the mark_dirty at the end tells it that the target has changed.
    cairo_surface_flush(target);
    cairo_surface_flush(FPicture.get());
    unsigned char* dst = cairo_image_surface_get_data(target);
    const int dstStride = cairo_image_surface_get_stride(target);
    const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    const unsigned char* src = cairo_image_surface_get_data(FPicture.get());
    const int srcStride = cairo_image_surface_get_stride(FPicture.get());
    // Text starts on whole pixels, so glyphs are copied one to one without blurring. A start at
    // 349.5 becomes 350.
    int pen = static_cast<int>(std::lround(x));
    const int top0 = static_cast<int>(std::lround(y));
    for (char32_t c : Decode(text)) {
      const TGlyph* g = Find(c);
      if (!g) continue;
      for (int gy = 0; gy < g->H; ++gy)
        for (int gx = 0; gx < g->W; ++gx) {
          const int dx = pen + g->Ox + gx, dy = top0 + g->Oy + gy;
          // Pixels outside the target are skipped one by one, so text may run over any edge. The
          // source side has no such test: the glyph rectangles in the XML must lie inside the font
          // picture.
          if (dx < 0 || dy < 0 || dx >= tw || dy >= th) continue;
          std::uint32_t s;
          std::memcpy(&s, src + (g->Y + gy) * srcStride + (g->X + gx) * 4, 4);
          // The blend runs over the line height, not the glyph's own height, so neighbouring
          // letters share one gradient. With a line height of 30, row 10 of a glyph with Oy 5
          // gives t = 0.5, and a red going from 1.0 to 185/255 becomes 220/255 there. The max
          // avoids a division by zero when the line height is missing.
          const double t = std::clamp((g->Oy + gy) / double(std::max(1, FLineHeight)), 0.0, 1.0);
          const double cr = top.R + (bottom.R - top.R) * t, cg = top.G + (bottom.G - top.G) * t,
                       cb = top.B + (bottom.B - top.B) * t;
          // Cairo stores colours already multiplied by their alpha, so the channels take the tint
          // and the extra alpha but not the pixel's own alpha a second time.
          const double a = ((s >> 24) & 0xFF) / 255.0 * alpha;
          const double r = ((s >> 16) & 0xFF) / 255.0 * cr * alpha, gg = ((s >> 8) & 0xFF) / 255.0 * cg * alpha,
                       b = (s & 0xFF) / 255.0 * cb * alpha;
          std::uint32_t d;
          std::memcpy(&d, dst + dy * dstStride + dx * 4, 4);
          const auto blend = [a](double sv, std::uint32_t dv) {
            // The usual "over" rule for premultiplied colours: the source plus what its alpha lets
            // through of the target. With a = 0.5, a source channel of 0.5 over 100 gives 127.5 +
            // 50, cut to 177.
            return static_cast<std::uint32_t>(std::clamp(sv * 255 + dv * (1 - a), 0.0, 255.0));
          };
          const std::uint32_t out = blend(a, (d >> 24) & 0xFF) << 24 | blend(r, (d >> 16) & 0xFF) << 16 |
                                    blend(gg, (d >> 8) & 0xFF) << 8 | blend(b, d & 0xFF);
          std::memcpy(dst + dy * dstStride + dx * 4, &out, 4);
        }
      pen += g->Adv;
    }
    cairo_surface_mark_dirty(target);
  }

private:
  // Falls back to '?' for characters the font lacks. A null result means there is no '?' either;
  // both callers then skip the character.
  const TGlyph* Find(char32_t c) const {
    auto it = FGlyphs.find(c);
    if (it == FGlyphs.end()) it = FGlyphs.find(U'?');
    return it == FGlyphs.end() ? nullptr : &it->second;
  }
  // Turns UTF-8 into code points, since the glyph map is keyed by them. The text is expected to be
  // well formed; only a sequence cut off at the end is caught, by the test on i + k.
  static std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
      const unsigned char c = static_cast<unsigned char>(s[i]);
      int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
      // for four. For "ü" (C3 BC) that leaves 3, and 3 << 6 | 0x3C gives 0xFC.
      char32_t v = n == 1 ? c : c & (0x3F >> (n - 1));
      for (int k = 1; k < n && i + k < s.size(); ++k) v = v << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      out += v;
      i += n;
    }
    return out;
  }
  TSurface FPicture;
  int FLineHeight = 0;
  std::map<char32_t, TGlyph> FGlyphs;
};

// Top and bottom colours for Draw. A caption at rest takes the Normal pair on buttons but the Dim
// pair on check boxes, where Normal serves as the hover look.
constexpr TColor NormalTop{1.0, 245 / 255.0, 230 / 255.0}, NormalBottom{185 / 255.0, 175 / 255.0, 160 / 255.0};
constexpr TColor HoverTop{1, 1, 1}, HoverBottom{200 / 255.0, 190 / 255.0, 180 / 255.0};
constexpr TColor DimTop{235 / 255.0, 225 / 255.0, 210 / 255.0}, DimBottom{165 / 255.0, 155 / 255.0, 140 / 255.0};
constexpr TColor White{1, 1, 1};

// One 800x600 mock-up. Calls paint straight onto the surface, so their order is the stacking
// order, and nothing reaches the disk before Save. The two fonts are held by reference and must
// outlive the screen.
class TScreen {
public:
  TScreen(const std::string& artDir, const TFont& big, const TFont& small)
      : FArt(artDir), FBig(big), FSmall(small),
        FSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600), cairo_surface_destroy),
        FCr(cairo_create(FSurface.get()), cairo_destroy) {
    // A new surface is fully transparent; the black makes the saved picture opaque even where a
    // scene paints nothing.
    cairo_set_source_rgb(FCr.get(), 0, 0, 0);
    cairo_paint(FCr.get());
  }
  // Draws pattern 0 of an image centred on (x, y), or with its top-left there.
  void Image(const std::string& name, double x, double y, bool centred = true, double scale = 1.0, double alpha = 1.0,
             int pw = 0, bool flipY = false) {
    TSurface& s = Load(name);
    // A pw above 0 shows only the leftmost cell of an animation strip. The height is always the
    // full picture's, so such a strip should have a single row.
    const int w = pw ? pw : cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
    cairo_t* cr = FCr.get();
    cairo_save(cr);
    // Moving before scaling keeps (x, y) in screen pixels and makes the picture grow around that
    // point. The offset by half the size comes after the scale and is therefore in picture pixels.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, flipY ? -scale : scale);
    // A flipped picture would hang upwards from y; in the top-left case the shift by -h brings it
    // back, so it still covers y to y + h * scale.
    if (centred) cairo_translate(cr, -w / 2.0, -h / 2.0);
    else if (flipY) cairo_translate(cr, 0, -h);
    // The clip cuts off the other cells of a strip. It lasts until the restore below, so later
    // drawing is not limited by it.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, s.get(), 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  }
  void Tiled(const std::string& name, double scale) {
    cairo_t* cr = FCr.get();
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, Load(name).get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  // When centred, (x, y) is the middle of the line box, otherwise its top-left corner. The height
  // used is the font's line height, so captions with and without tall letters sit on the same
  // line.
  void Text(const TFont& f, const std::string& text, double x, double y, TColor top, TColor bottom, bool centred = true) {
    if (centred) {
      x -= f.Width(text) / 2.0;
      y -= f.LineHeight() / 2.0;
    }
    f.Draw(FSurface.get(), text, x, y, top, bottom);
  }
  // The picture and the caption share one centre point, so moving a button takes only one pair of
  // numbers.
  void Button(const std::string& caption, double x, double y, bool hover = false, bool small = false,
              const std::string& image = "GUI_button.engine") {
    Image(image, x, y);
    Text(small ? FSmall : FBig, caption, x, y, hover ? HoverTop : NormalTop, hover ? HoverBottom : NormalBottom);
  }
  // Hangs the text from the top edge of the panel: the caption topMargin pixels below it, then the
  // lines in the small font. An empty line is not drawn but keeps its row, so later lines move
  // down.
  void Form(const std::string& image, double x, double y, const std::string& caption,
            const std::vector<std::string>& lines, int topMargin = 30) {
    Image(image, x, y);
    const double top = y - cairo_image_surface_get_height(Load(image).get()) / 2.0 + topMargin;
    Text(FBig, caption, x - FBig.Width(caption) / 2.0, top, NormalTop, NormalBottom, false);
    // The first line already starts one line height plus 12 below the caption's top. With a small
    // line height of 20 the lines begin at top + 32, top + 52 and so on.
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (!lines[k].empty())
        Text(FSmall, lines[k], x - FSmall.Width(lines[k]) / 2.0, top + 12 + (k + 1) * FSmall.LineHeight(), NormalTop,
             NormalBottom, false);
  }
  // The box picture is centred on (x, y), while the caption's middle lies 10 pixels to the right
  // and 4 pixels higher.
  void CheckBox(const std::string& caption, double x, double y, bool checked, bool hover = false) {
    Image(checked ? "GUI_checkboxtrue.engine" : "GUI_checkboxfalse.engine", x, y);
    Text(FSmall, caption, x - FSmall.Width(caption) / 2.0 + 10, y - FSmall.LineHeight() / 2.0 - 4,
         hover ? NormalTop : DimTop, hover ? NormalBottom : DimBottom, false);
  }
  // The caption starts at the left end of the track, 2 pixels above the knob's upper edge. The
  // knob's centre moves over the full track width: on a track 200 wide at x = 400, a fraction of
  // 0.7 puts it at 300 + 140 = 440.
  void Slider(const std::string& caption, double x, double y, double fraction) {
    Image("GUI_trackbar.engine", x, y);
    const double w = cairo_image_surface_get_width(Load("GUI_trackbar.engine").get());
    const double kh = cairo_image_surface_get_height(Load("GUI_trackbarbutton.engine").get());
    Text(FSmall, caption, x - w / 2, y - kh / 2 - FSmall.LineHeight() - 2, NormalTop, NormalBottom, false);
    Image("GUI_trackbarbutton.engine", x - w / 2 + fraction * w, y);
  }
  // Lays the enlarged fader picture over everything painted so far. Call it after the background
  // and before the dialog, or the dialog is darkened too.
  void Dim(double alpha) {
    cairo_save(FCr.get());
    cairo_scale(FCr.get(), 10.5, 10.5);
    cairo_set_source_surface(FCr.get(), Load("screen_fader.engine").get(), 0, 0);
    cairo_paint_with_alpha(FCr.get(), alpha);
    cairo_restore(FCr.get());
  }
  // A stand-alone background that needs no picture. The stops at 0.6 and 0.61 lie 6 pixels apart
  // (y = 360 and 366), which makes a nearly sharp horizon between sky and ground.
  void Backdrop() {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 600);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.65, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.95, 0.88, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0.61, 0.4, 0.6, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.35, 0.12);
    cairo_set_source(FCr.get(), p);
    // Allowed before the paint, because the context holds its own reference to the source pattern.
    cairo_pattern_destroy(p);
    cairo_paint(FCr.get());
  }
  const TFont& Big() const { return FBig; }
  const TFont& Small() const { return FSmall; }
  // A HUD bar standing on its foot line: the picture's top fraction of its height shown.
  void Bar(const std::string& name, double x, double foot, double fraction) {
    TSurface& s = Load(name);
    // Both the clip and the picture start at foot - h, so a falling value lowers the bar's top
    // while the foot stays put. For a picture 200 high, a fraction of 0.7 and a foot at 588, its
    // rows 0 to 139 appear from y = 448 down.
    const double h = cairo_image_surface_get_height(s.get()) * fraction;
    cairo_t* cr = FCr.get();
    cairo_save(cr);
    cairo_rectangle(cr, x, foot - h, cairo_image_surface_get_width(s.get()), h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, s.get(), x, foot - h);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  const TFont& BigFont() const { return FBig; }
  const TFont& SmallFont() const { return FSmall; }
  int Width(const std::string& name) { return cairo_image_surface_get_width(Load(name).get()); }
  int Height(const std::string& name) { return cairo_image_surface_get_height(Load(name).get()); }
  void Save(const std::string& file) {
    // Writing the PNG is the only place where the screen's drawing is checked for success.
    if (cairo_surface_write_to_png(FSurface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cannot write " + file);
  }

private:
  // Reads a picture on first use and keeps it for this screen. The returned reference stays valid
  // while more pictures are loaded, because a std::map does not move its entries.
  TSurface& Load(const std::string& name) {
    auto it = FImages.find(name);
    if (it == FImages.end()) {
      // The art folder may be a ':'-separated list (one folder per picture family).
      std::stringstream folders(FArt);
      std::string folder, found;
      // The first folder that has the file wins, so the order of the list decides between pictures
      // with the same name.
      while (std::getline(folders, folder, ':'))
        if (std::ifstream(folder + "/" + name + ".png").good()) {
          found = folder + "/" + name + ".png";
          break;
        }
      if (found.empty()) throw std::runtime_error("no picture " + name + " in " + FArt);
      it = FImages.emplace(name, LoadPng(found)).first;
    }
    return it->second;
  }
  std::string FArt;
  const TFont& FBig;
  const TFont& FSmall;
  std::map<std::string, TSurface> FImages;
  // The surface must be declared before the context: members are initialised in this order and
  // destroyed in reverse, so the context is made from a finished surface and released first.
  TSurface FSurface;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> FCr;
};

// Needs at least three captions. The hovered index picks the button with the bright caption, which
// also shifts one pixel left and up; -1 leaves all three at rest.
void MenuBar(TScreen& s, const std::vector<std::string>& captions, int hovered) {
  const double xs[3] = {143, 400, 657};
  for (int i = 0; i < 3; ++i) {
    s.Image("GUI_smallpanel.engine", xs[i], 540);
    s.Button(captions[i], xs[i] - (i == hovered), 540 - (i == hovered), i == hovered);
  }
}

void MenuBackground(TScreen& s, const std::string& title) {
  // Painted without centring from the corner, so it covers whatever the screen held. The border
  // comes last and lies over the butterflies, of which only the first 40 pixel wide cell is shown.
  s.Image("game_menu.menu", 0, 0, false);
  s.Image(title, 400, 140);
  s.Image("butterfly.level", 180, 330, true, 1.0, 1.0, 40);
  s.Image("butterfly.level", 620, 260, true, 1.0, 1.0, 40);
  s.Image("screen_border.engine", 0, 0, false);
}

// Paints only the form and its controls, so the caller chooses what lies behind: the dimmed menu
// for "options", the plain backdrop for "guitest".
void OptionsForm(TScreen& s) {
  s.Form("GUI_form.engine", 400, 300, "Options", {});
  s.Slider("Music:", 400, 195, 0.7);
  s.Slider("Sound:", 400, 245, 0.45);
  s.CheckBox("Full screen", 400, 290, true);
  s.CheckBox("Wide screen", 400, 325, false, true);
  s.CheckBox("Custom cursors", 400, 360, true);
  s.Text(s.Small(), "Credits", 400, 400, NormalTop, NormalBottom);
  s.Button("Done", 400, 450);
}

// A moment of a level of one continent, laid out as the gameplay frame draws it: sky
// scaled about the centre, the background at two thirds, the play layer, the HUD.
void LevelScene(TScreen& s, const std::string& cc) {
  // The calls run from back to front and must keep that order. The prefix cc selects the
  // continent's pictures; names without it are shared by all continents.
  s.Image(cc + "_sky.sky", 400, 300, true, 10.5);
  s.Image(cc + "_back.background", -200, -150, false, 1.0, 170 / 255.0);
  // Standing objects are placed from the line y = 470: a picture 280 high, centred at 470 - 140,
  // has its foot exactly there. The ground pictures start at 460, 10 pixels above that line.
  s.Image(cc + "_tree_1.level", 120, 470 - 140);
  s.Image(cc + "_building.level", 620, 470 - 140);
  s.Image(cc + "_bush.level", 300, 470 - 40);
  s.Image(cc + "_ground_400.level", 0, 460, false);
  s.Image(cc + "_ground_400.level", 400, 460, false);
  s.Image(cc + "_platform_200.level", 480, 330 + 18);
  s.Image(cc + "_bar_200.level", 230, 250);
  s.Image("moneta.level", 440, 310);
  s.Image("moneta2.level", 480, 310);
  s.Image("item_coin50.level", 520, 310);
  s.Image("item_potion40.level", 560, 306);
  // The last number is the width of one animation cell, so only the first frame of the strip
  // appears.
  s.Image(cc + "_enemy.level", 560, 470 - 40, true, 1.0, 1.0, 112);
  s.Image(cc + "_trampoline.level", 350, 470 - 28, true, 1.0, 1.0, 100);
  s.Image("obj_finish.level", 730, 470 - 128, true, 1.0, 1.0, 160);
  s.Image(cc + "_grass.level", 80, 470 + 14);
  s.Image(cc + "_flowers.level", 460, 470 + 10);
  s.Image("hud_down.hud", 0, 0, false);
  // The bars go between the lower and the upper HUD picture, so hud_up can cover their edges.
  s.Bar("hud_energy.hud", 10, 588, 0.7);
  s.Bar("hud_road.hud", 766, 588, 0.35);
  s.Image("hud_up.hud", 0, 0, false);
  s.Image("horseshoe.level", 72, 112);
  const std::string score = "SCORE: 1250";
  s.Text(s.BigFont(), score, 400 - s.BigFont().Width(score) / 2.0, 24 - s.BigFont().LineHeight() / 2.0, NormalTop, NormalBottom, false);
  // Each counter is centred on its own x by measuring its text, so one and two digit numbers stay
  // in place.
  for (const auto& [text, x] : {std::pair<std::string, double>{"4", 127}, {"12", 207}, {"7", 594}})
    s.Text(s.SmallFont(), text, x - s.SmallFont().Width(text) / 2.0, 29 - s.SmallFont().LineHeight() / 2.0, NormalTop, NormalBottom, false);
  s.Button("Menu", 667, 42, false, true, "GUI_gameplaybutton.engine");
  s.Image("screen_border.engine", 0, 0, false);
}

// Maps a scene name to its drawing calls. The name is also the output file's name in main, and an
// unknown one throws, which ends the run.
void Compose(const std::string& scene, TScreen& s) {
  if (scene == "menu") {
    MenuBackground(s, "game_title_en.image");
    // Text centres on y, so adding half a line height makes 230 the top of the greeting instead of
    // its middle.
    s.Text(s.Big(), "Welcome Velmor!", 400, 230 + s.Big().LineHeight() / 2.0, NormalTop, NormalBottom);
    const std::string link = "(If this is not you, click here.)";
    s.Text(s.Small(), link, 400, 230 + s.Small().LineHeight() + 12 + s.Small().LineHeight() / 2.0, DimTop, DimBottom);
    // Half the text width is added to undo the centring, so the number starts at x = 25 whatever
    // its length.
    s.Text(s.Small(), "1.2", 25 + s.Small().Width("1.2") / 2.0, 25, NormalTop, NormalBottom);
    MenuBar(s, {"Exit", "Play", "Options"}, 1);
  } else if (scene == "menu_de") {
    MenuBackground(s, "game_title_de.image");
    s.Text(s.Big(), "Willkommen, Jürgen!", 400, 230 + s.Big().LineHeight() / 2.0, NormalTop, NormalBottom);
    s.Text(s.Small(), "(Wenn du das nicht bist, klicke hier.)", 400,
           230 + s.Small().LineHeight() + 12 + s.Small().LineHeight() / 2.0, DimTop, DimBottom);
    MenuBar(s, {"Beenden", "Spielen", "Optionen"}, -1);
  } else if (scene == "dialog") {
    MenuBackground(s, "game_title_en.image");
    MenuBar(s, {"Exit", "Play", "Options"}, -1);
    s.Dim(1.0);
    s.Form("GUI_panel.engine", 400, 300, "Exit", {"Do you really want to leave", "the kingdom of Marisol?"});
    s.Button("Yes", 280, 350);
    // The hovered look again: one pixel left and up from (520, 350), as MenuBar does it.
    s.Button("No", 519, 349, true);
  } else if (scene == "tutorial") {
    MenuBackground(s, "game_title_en.image");
    s.Dim(1.0);
    s.Form("GUI_panel.engine", 400, 450, "Tutorial", {"Click where Velmor should walk;", "click above him to jump."});
    s.CheckBox("Don't show again", 280, 500, true, true);
    s.Button("OK", 520, 500);
  } else if (scene == "options") {
    MenuBackground(s, "game_title_en.image");
    s.Dim(1.0);
    OptionsForm(s);
    s.Image("cursor_up.engine", 470, 320, false);
  } else if (scene == "profiles") {
    MenuBackground(s, "game_title_en.image");
    s.Dim(1.0);
    s.Form("GUI_form.engine", 400, 300, "Profiles", {});
    // The row height of the list; the names and the lower scroll button are both placed from it.
    const int r = s.Small().LineHeight();
    const char* names[] = {"Velmor", "Łucja Ćwik", "Šárka Dvořáková", "Zoë Größer"};
    for (int i = 0; i < 4; ++i)
      s.Text(s.Small(), names[i], 297, 154 + r * i, i == 1 ? NormalTop : DimTop, i == 1 ? NormalBottom : DimBottom, false);
    const int aw = s.Width("GUI_listboxbutton.engine"), ah = s.Height("GUI_listboxbutton.engine");
    // The upper scroll button's top edge meets the first row at y = 154, and its right edge is at
    // 505 - 3 = 502.
    s.Image("GUI_listboxbutton.engine", 505 - aw / 2.0 - 3, ah / 2.0 + 154);
    // The same picture mirrored top to bottom serves as the lower button. Its bottom edge is at (r
    // + 1) * 4 + 148, so for rows of 20 pixels at y = 232.
    s.Image("GUI_listboxbutton.engine", 505 - aw / 2.0 - 3, (r + 1) * 4 + 150 - ah / 2.0 - 2, true, 1, 1, 0, true);
    s.Image("GUI_listboxtrackbutton.engine", 505 - aw / 2.0 - 3, 190);
    s.Button("Create", 400, 310);
    s.Button("Delete", 400, 380);
    s.Button("Done", 400, 450, true);
  } else if (scene == "newprofile") {
    MenuBackground(s, "game_title_en.image");
    s.Dim(1.0);
    // The empty first line pushes the prompt down to the second row.
    s.Form("GUI_smallform.engine", 400, 300, "New Profile", {"", "Please enter your name:"});
    s.Image("GUI_edit.engine", 400, 300);
    s.Text(s.Big(), "Velmor", 400, 300, NormalTop, NormalBottom);
    s.Button("Done", 400, 400);
  } else if (scene == "hint") {
    s.Image("game_menu.menu", 0, 0, false);
    s.Dim(1.0);
    s.Form("GUI_smallform.engine", 400, 300, "Hint",
           {"Collect the coins and the stones:", "the stones feed your catapult,", "the chest holds a treasure."});
    s.Image("kamien.level", 400, 280);
    s.Image("moneta.level", 360, 290);
    s.Image("moneta2.level", 440, 290);
    s.Image("kufer.level", 400, 330);
    s.Button("OK", 400, 400);
  } else if (scene == "trophy") {
    s.Image("game_menu.menu", 0, 0, false);
    s.Dim(1.0);
    s.Form("GUI_smallform.engine", 400, 300, "Trophy", {"You have earned the first trophy", "of the journey!"});
    s.Image("coinback.trophy", 400, 310);
    s.Image("coin1.trophy", 400, 310);
    s.Button("OK", 400, 400);
  } else if (scene == "curtains") {
    s.Image("game_menu.menu", 0, 0, false);
    s.Image("screen_curtainl.engine", 0, 0, false);
    const int rw = s.Width("screen_curtainr.engine");
    // Placed by its own width so that it ends flush with the right edge of the screen.
    s.Image("screen_curtainr.engine", 800 - rw, 0, false);
    s.Image("screen_curtainc.engine", 400, 300);
    s.Text(s.Big(), "Loading...", 400, 575, White, White);
  } else if (scene == "loading") {
    s.Image("screen_loading.engine", 400, 300);
    s.Text(s.Big(), "Loading...", 400, 545, NormalTop, NormalBottom);
    s.Image("screen_border.engine", 0, 0, false);
  } else if (scene == "logo") {
    s.Image("logo.image", 400, 300);
  } else if (scene == "splash") {
    s.Image("splash1.splash", 400, 300);
  } else if (scene == "gameplay") {
    LevelScene(s, "eu");
  } else if (scene.rfind("level_", 0) == 0) {
    // Cuts off "level_", so "level_eu" draws the same scene as "gameplay". A continent without
    // pictures fails in Load at the first missing name.
    LevelScene(s, scene.substr(6));
  } else if (scene == "guitest") {
    s.Backdrop();
    OptionsForm(s);
    MenuBar(s, {"Back To Main Menu", "Continue", "High Scores"}, 1);
    s.Button("Menu", 667, 42, false, true, "GUI_gameplaybutton.engine");
  } else if (scene == "fonts") {
    s.Image("GUI_form.engine", 400, 300);
    // Accented letters and signs, so a glyph missing from the font shows up as '?'. Each sample is
    // set in the big font and 30 pixels lower in the small one.
    const char* samples[] = {"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞß", "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿ",
                             "ĄĆČĎĘĚĹĽŁŃŇŐŔŘŚŠŞŤŢŮŰŹŻŽ", "ąćčďęěĺľłńňőŕřśšşťţůűźżž", "€„“”‘’–—…•™ ˇ˘˛˝˙ ¡¿«»§©®°±µ¶·"};
    double y = 120;
    for (const char* line : samples) {
      s.Text(s.Big(), line, 400, y, NormalTop, NormalBottom);
      s.Text(s.Small(), line, 400, y + 30, NormalTop, NormalBottom);
      y += 70;
    }
  } else {
    throw std::runtime_error("unknown scene " + scene);
  }
}

}  // namespace

// Nearest-neighbour enlargement of a part of a picture, for checking text edges.
int Zoom(char** argv) {
  TSurface in = LoadPng(argv[2]);
  const int x = std::atoi(argv[3]), y = std::atoi(argv[4]), w = std::atoi(argv[5]), h = std::atoi(argv[6]);
  // A factor below 1, or one that is not a number, becomes 1, so the output is never smaller than
  // the part asked for.
  const int f = std::max(1, std::atoi(argv[7]));
  TSurface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * f, h * f), cairo_surface_destroy);
  cairo_t* cr = cairo_create(out.get());
  cairo_scale(cr, f, f);
  // The scale is already set, so the offset counts in source pixels and (x, y) lands in the
  // output's corner. With x = 100 and f = 8, source column 103 fills output columns 24 to 31.
  cairo_set_source_surface(cr, in.get(), -x, -y);
  // The filter belongs to the source pattern, so it has to be set after the source; cairo's
  // default filter would smooth the enlarged pixels.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_destroy(cr);
  return cairo_surface_write_to_png(out.get(), argv[8]) == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

// One strip picture with its pattern size, found through the families' manifests
// (each ART-DIR has a DIR.manifest beside it).
struct TStripPicture {
  std::string File;
  int PatternWidth = 0, PatternHeight = 0;
};

TStripPicture FindStrip(const std::string& artDirs, const std::string& key) {
  std::stringstream dirs(artDirs);
  std::string dir;
  // Folders are tried in the given order and the first match wins. A folder without a manifest
  // gives no lines and is passed over.
  while (std::getline(dirs, dir, ':')) {
    std::ifstream manifest(dir + ".manifest");
    std::string line;
    while (std::getline(manifest, line)) {
      std::stringstream fields(line);
      std::string kind, name, file, pw, ph;
      // Lines of another kind are skipped, among them the "#" heading that artgen writes, which
      // has no tab and so becomes the kind as a whole.
      if (!std::getline(fields, kind, '\t') || kind != "image" || !std::getline(fields, name, '\t') || name != key)
        continue;
      std::getline(fields, file, '\t');
      std::getline(fields, pw, '\t');
      std::getline(fields, ph, '\t');
      return {file, std::atoi(pw.c_str()), std::atoi(ph.c_str())};
    }
  }
  throw std::runtime_error("no picture " + key + " in " + artDirs);
}

// Every strip an animation set names, frame by frame at game size on a plain sky:
// one row per kind (wrapped after MaxCells cells), the kind and its numbers on top.
int Sheet(char** argv) {
  const std::string artDirs = argv[2], fonts = argv[3], iniFile = argv[4], outFile = argv[5];
  const TFont small(fonts + "/GUI_Small_EastEurope.font.png", fonts + "/GUI_Small_EastEurope.xml");
  struct TKind {
    std::string Section, Image;
    int Frames = 1;
    std::string Speed;
  };
  std::vector<TKind> kinds;
  std::ifstream in(iniFile);
  if (!in) throw std::runtime_error("cannot read " + iniFile);
  std::string line;
  while (std::getline(in, line)) {
    // A section starts a new kind with one frame as the default; the settings after it fill in the
    // latest kind, and those before the first section are ignored. Names must match exactly,
    // without spaces around the "=".
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') kinds.push_back({line.substr(1, line.find(']') - 1), "", 1, ""});
    else if (!kinds.empty() && line.rfind("ImageName=", 0) == 0) kinds.back().Image = line.substr(10);
    else if (!kinds.empty() && line.rfind("Frames=", 0) == 0) kinds.back().Frames = std::atoi(line.c_str() + 7);
    else if (!kinds.empty() && line.rfind("Speed=", 0) == 0) kinds.back().Speed = line.substr(6);
  }
  // The sheet is made in two passes: the first finds the strips and adds up the size, as the
  // surface must be created at its final size, and the second draws.
  constexpr int MaxCells = 12, Label = 26, Gap = 8;
  int width = 0, height = Gap;
  std::vector<TStripPicture> pictures;
  for (const TKind& k : kinds) {
    pictures.push_back(FindStrip(artDirs, k.Image));
    const TStripPicture& p = pictures.back();
    // A kind with more than MaxCells frames is only MaxCells cells wide. The division below rounds
    // up: 30 frames need (30 + 11) / 12 = 3 rows.
    width = std::max(width, std::min(k.Frames, MaxCells) * p.PatternWidth + 2 * Gap);
    height += Label + ((k.Frames + MaxCells - 1) / MaxCells) * p.PatternHeight + Gap;
  }
  TSurface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  cairo_t* cr = cairo_create(out.get());
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.62, 0.78, 0.9);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.86, 0.9, 0.92);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  int y = Gap;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const TKind& k = kinds[i];
    // Pictures were added in step with the kinds, so the same index fits both lists.
    const TStripPicture& p = pictures[i];
    const std::string caption = k.Section + "   " + k.Image + "   " + std::to_string(k.Frames) + " frames, speed " +
                                k.Speed + ", " + std::to_string(p.PatternWidth) + " x " +
                                std::to_string(p.PatternHeight);
    cairo_surface_flush(out.get());
    small.Draw(out.get(), caption, Gap, y + 2, {0.15, 0.1, 0.06}, {0.15, 0.1, 0.06});
    y += Label;
    TSurface strip = LoadPng(p.File);
    // The strip may be wrapped at another column count than the sheet, so its own is worked out
    // here from the file's width.
    const int columns = cairo_image_surface_get_width(strip.get()) / p.PatternWidth;
    for (int f = 0; f < k.Frames; ++f) {
      const int x = Gap + (f % MaxCells) * p.PatternWidth, top = y + (f / MaxCells) * p.PatternHeight;
      // The cell's frame and its ground line, where the game's body ends.
      cairo_rectangle(cr, x + 0.5, top + 0.5, p.PatternWidth - 1, p.PatternHeight - 1);
      // The half pixel offsets put the one pixel wide lines on pixel centres, so they come out
      // sharp instead of spread over two rows.
      cairo_set_source_rgba(cr, 0.2, 0.3, 0.4, 0.25);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      // The ground line lies 10 pixels above the cell's lower edge.
      cairo_move_to(cr, x, top + p.PatternHeight - 10 + 0.5);
      cairo_line_to(cr, x + p.PatternWidth, top + p.PatternHeight - 10 + 0.5);
      cairo_set_source_rgba(cr, 0.35, 0.45, 0.2, 0.5);
      cairo_stroke(cr);
      // Without this pair the clip of one cell would stay in force and hide the following cells.
      cairo_save(cr);
      cairo_rectangle(cr, x, top, p.PatternWidth, p.PatternHeight);
      cairo_clip(cr);
      // Shifts the whole strip so that frame f falls into its cell. In a strip of 5 columns, frame
      // 13 is at column 3, row 2, while its cell on the sheet is at column 1, row 1; the clip
      // hides the neighbours.
      cairo_set_source_surface(cr, strip.get(), x - (f % columns) * p.PatternWidth,
                               top - (f / columns) * p.PatternHeight);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    // Must add up exactly as in the measuring pass, or the last rows would run past the surface.
    y += ((k.Frames + MaxCells - 1) / MaxCells) * p.PatternHeight + Gap;
  }
  cairo_destroy(cr);
  return cairo_surface_write_to_png(out.get(), outFile.c_str()) == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

int main(int argc, char** argv) {
  // The special modes are recognised by their exact number of arguments as well as by their name.
  if (argc == 9 && std::string(argv[1]) == "--zoom") return Zoom(argv);
  if (argc == 6 && std::string(argv[1]) == "--sheet") {
    try {
      return Sheet(argv);
    } catch (const std::exception& e) {
      std::cerr << "artpreview: " << e.what() << "\n";
      return 1;
    }
  }
  if (argc < 5 || std::string(argv[1]) == "--help") {
    std::cerr << "usage: artpreview ART-DIRS FONT-DIR OUT-DIR SCENE...\n"
                 "       artpreview --sheet ART-DIRS FONT-DIR SET.ini OUT.png   (an animation set's strips)\n"
                 "ART-DIRS: folder(s) of the pictures, separated by ':'\n"
                 "scenes: menu menu_de dialog tutorial options profiles newprofile hint trophy curtains loading logo\n"
                 "        splash gameplay fonts level_<continent>\n"
                 "FONT-DIR holds GUI_Big_EastEurope.font.png and .xml, the same for GUI_Small_EastEurope\n";
    return argc < 5 ? 2 : 0;
  }
  try {
    const std::string fonts = argv[2];
    // Loaded once and shared by all scenes; the fonts live outside the loop because each screen
    // only refers to them.
    const TFont big(fonts + "/GUI_Big_EastEurope.font.png", fonts + "/GUI_Big_EastEurope.xml");
    const TFont small(fonts + "/GUI_Small_EastEurope.font.png", fonts + "/GUI_Small_EastEurope.xml");
    for (int i = 4; i < argc; ++i) {
      // A fresh screen for each scene, so nothing painted before shows through. A scene that fails
      // ends the run, while the files of earlier scenes remain.
      TScreen screen(argv[1], big, small);
      Compose(argv[i], screen);
      screen.Save(std::string(argv[3]) + "/" + argv[i] + ".png");
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "artpreview: " << e.what() << "\n";
    return 1;
  }
}
