// artsheet: a contact sheet of the level art. Reads packing manifests, takes every
// picture whose key starts with one of the given prefixes and lays them out at game
// size, with every animation frame, on a sky picture stretched over the sheet, so a
// continent's kit can be judged together under one light.
#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo reports a failed load through the status of the surface it returns, not through a null
// pointer, so the status has to be checked. The surface is owned from the start and is released
// even when this throws.
TSurface LoadPng(const std::string& file) {
  TSurface s(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + file);
  return s;
}

struct TPicture {
  std::string Key, File;
  int PatternWidth = 0, PatternHeight = 0;
};

// Collects the image entries of all manifests in the order they are listed. The list is split at
// ':', so a path containing that character cannot be used. One manifest that cannot be opened
// stops the whole run.
std::vector<TPicture> ReadManifests(const std::string& list) {
  std::vector<TPicture> pictures;
  std::stringstream files(list);
  std::string manifest;
  while (std::getline(files, manifest, ':')) {
    std::ifstream in(manifest);
    if (!in) throw std::runtime_error("cannot read " + manifest);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::stringstream fields(line);
      // Fields are separated by tabs and read by position. A missing one stays empty, and atoi
      // turns an empty size into 0, which later counts as a picture without cells.
      std::string kind, key, file, pw, ph;
      std::getline(fields, kind, '\t');
      std::getline(fields, key, '\t');
      std::getline(fields, file, '\t');
      std::getline(fields, pw, '\t');
      std::getline(fields, ph, '\t');
      if (kind != "image") continue;
      pictures.push_back({key, file, std::atoi(pw.c_str()), std::atoi(ph.c_str())});
    }
  }
  return pictures;
}

bool Wanted(const std::string& key, const std::vector<std::string>& prefixes) {
  for (const auto& p : prefixes)
    if (key.compare(0, p.size(), p) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: artsheet MANIFESTS SKY-KEY OUT.png WIDTH PREFIX...\n"
                 "MANIFESTS: packing manifests separated by ':'; SKY-KEY: the picture stretched behind\n"
                 "everything; every picture whose key starts with a PREFIX is laid out at game size.\n";
    return 2;
  }
  try {
    const auto pictures = ReadManifests(argv[1]);
    const std::string skyKey = argv[2], out = argv[3];
    // Text that is not a number becomes 0 through atoi and so ends up as 400, like any smaller
    // width.
    const int width = std::max(400, std::atoi(argv[4]));
    const std::vector<std::string> prefixes(argv + 5, argv + argc);
    constexpr int Gap = 14, Label = 14, Margin = 16;
    // First pass: place every picture in rows; the background goes last, at half size.
    struct TPlaced {
      // Points into pictures, which is constant and outlives the layout, so the address stays
      // valid.
      const TPicture* Picture;
      int X, Y, W, H;
      double Scale;
    };
    std::vector<TPlaced> placed;
    std::vector<TSurface> surfaces;
    int x = Margin, y = Margin, rowHeight = 0;
    const TPicture* sky = nullptr;
    for (const auto& p : pictures) {
      // Checked before the prefixes, so the sky need not match one of them. If several manifests
      // hold the key, the last one wins.
      if (p.Key == skyKey) sky = &p;
      if (!Wanted(p.Key, prefixes)) continue;
      surfaces.push_back(LoadPng(p.File));
      int w = cairo_image_surface_get_width(surfaces.back().get()), h = cairo_image_surface_get_height(surfaces.back().get());
      double scale = 1.0;
      // Pictures are shrunk to fit between the margins but not enlarged. On a sheet 400 wide the
      // limit is 368, so a strip of 512 by 48 gets scale 0.719 and takes up 368 by 34.
      if (w > width - 2 * Margin) {
        scale = double(width - 2 * Margin) / w;
        w = static_cast<int>(w * scale);
        h = static_cast<int>(h * scale);
      }
      if (x + w > width - Margin) {
        x = Margin;
        // Leaves room for the tallest picture of the row, the gap and the next row's key text.
        // After a first row 48 high, y goes from 16 to 92.
        y += rowHeight + Gap + Label;
        rowHeight = 0;
      }
      // Grows in step with surfaces, one entry per wanted picture; the drawing loop relies on
      // equal indexes.
      placed.push_back({&p, x, y + Label, w, h, scale});
      x += w + Gap;
      rowHeight = std::max(rowHeight, h);
    }
    // The height is known just after the layout, which is why placing and drawing are separate
    // passes.
    const int height = y + rowHeight + Label + Margin;
    TSurface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    cairo_t* cr = cairo_create(sheet.get());
    if (sky) {
      TSurface s = LoadPng(sky->File);
      cairo_save(cr);
      // Width and height are scaled independently, so the sky fills the sheet even if that
      // distorts it.
      cairo_scale(cr, double(width) / cairo_image_surface_get_width(s.get()), double(height) / cairo_image_surface_get_height(s.get()));
      cairo_set_source_surface(cr, s.get(), 0, 0);
      // The filter belongs to the current source pattern, so it has to be set after the source.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
      cairo_paint(cr);
      cairo_restore(cr);
    } else {
      cairo_set_source_rgb(cr, 0.6, 0.75, 0.9);
      cairo_paint(cr);
    }
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const TPlaced& p = placed[i];
      cairo_save(cr);
      cairo_translate(cr, p.X, p.Y);
      cairo_scale(cr, p.Scale, p.Scale);
      cairo_set_source_surface(cr, surfaces[i].get(), 0, 0);
      cairo_paint(cr);
      // Cell borders of strips, faint, so the frames can be told apart.
      const int pw = p.Picture->PatternWidth, iw = cairo_image_surface_get_width(surfaces[i].get());
      if (pw > 0 && pw < iw) {
        // Starts at the second cell, so the outer edges get no line: cells of 128 in a strip of
        // 512 give lines at 128, 256 and 384. The half pixel centres the line on a pixel column
        // and keeps it sharp at scale 1.
        for (int cx = pw; cx < iw; cx += pw) {
          cairo_move_to(cr, cx + 0.5, 0);
          cairo_line_to(cr, cx + 0.5, cairo_image_surface_get_height(surfaces[i].get()));
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
      }
      cairo_restore(cr);
      // Written after the restore, so the key has the same size even above a shrunken picture.
      cairo_move_to(cr, p.X, p.Y - 3);
      cairo_set_source_rgba(cr, 0.1, 0.05, 0.02, 0.85);
      cairo_show_text(cr, p.Picture->Key.c_str());
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet.get(), out.c_str()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + out);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "artsheet: " << e.what() << "\n";
    return 1;
  }
}
