// artgen: draws the game's pictures (GUI, screens, scenes, particles, items) as PNG
// files and writes the packing manifest lines for them.
#include "Art.h"
#include "WorldArt.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// The scene pictures around the journey (MetaArt.cpp).
void AddMetaArt(TArtCatalogue& catalogue);
// The progress map between steps (ProgressArt.cpp).
void AddProgressArt(TArtCatalogue& catalogue);
// The hero's animation strips on foot and mounted, and the catapult (HeroArt.cpp,
// RiderArt.cpp, CatapultArt.cpp).
void AddHeroArt(TArtCatalogue& catalogue);
void AddRiderArt(TArtCatalogue& catalogue);
void AddCatapultArt(TArtCatalogue& catalogue);

namespace {

const char* const Usage =
    "usage: artgen --family NAME --out DIR --manifest FILE [--serif FONT] [--sans FONT] [--only KEY]\n"
    "       artgen --icon-svg FILE\n"
    "       artgen --list | --families | --help\n"
    "\n"
    "Draws every picture of one family into DIR (file name = archive key + \".png\") and\n"
    "writes FILE with one packing line per picture:\n"
    "  image<TAB>KEY<TAB>PNG<TAB>PATTERN-WIDTH<TAB>PATTERN-HEIGHT\n"
    "--only draws a single picture (for trying out a change). --list prints every\n"
    "picture as family, key, size and pattern size. Painted titles need --serif and\n"
    "--sans (OpenType files). --icon-svg writes the scalable application icon.\n";

// Kept apart from other runtime errors so that main can answer a wrong command line with exit code
// 2 and a pointer to --help. Its handler has to stand before the one for std::exception, which
// would match it too.
struct TUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TOptions {
  std::string Family, OutDir, Manifest, Serif, Sans, Only, IconSvg;
  bool List = false, Families = false;
};

TOptions Parse(int argc, char** argv) {
  TOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      // Ends the process inside Parse, so --help works without the required options; a wrong
      // option before it on the command line still throws first.
      std::exit(0);
    }
    if (arg == "--list") {
      o.List = true;
      continue;
    }
    if (arg == "--families") {
      o.Families = true;
      continue;
    }
    // The flags without a value have left the loop body by now; whatever remains takes the next
    // argument as its value, even one that starts with dashes. A repeated option keeps its last
    // value.
    if (i + 1 >= argc) throw TUsageError("missing value after " + arg);
    const std::string value = argv[++i];
    if (arg == "--family") o.Family = value;
    else if (arg == "--out") o.OutDir = value;
    else if (arg == "--manifest") o.Manifest = value;
    else if (arg == "--serif") o.Serif = value;
    else if (arg == "--sans") o.Sans = value;
    else if (arg == "--only") o.Only = value;
    else if (arg == "--icon-svg") o.IconSvg = value;
    else throw TUsageError("unknown option " + arg);
  }
  // Only drawing needs the three names; --list, --families and --icon-svg each lift the demand.
  if (!o.List && !o.Families && o.IconSvg.empty() && (o.Family.empty() || o.OutDir.empty() || o.Manifest.empty()))
    throw TUsageError("--family, --out and --manifest are required");
  return o;
}

// The order of these calls is the order of the --list output and of the manifest lines within a
// family.
TArtCatalogue Catalogue() {
  TArtCatalogue c;
  AddGuiArt(c);
  AddScreenArt(c);
  AddSceneArt(c);
  AddParticleArt(c);
  AddItemArt(c);
  AddMetaArt(c);
  AddProgressArt(c);
  AddWorldArt(c);
  AddWorldItemArt(c);
  AddHudArt(c);
  AddHeroArt(c);
  AddRiderArt(c);
  AddCatapultArt(c);
  AddIconArt(c);
  return c;
}

// Draws the chosen pictures one by one and collects their manifest lines in memory. An exception
// on the way leaves the PNG files already saved, but the manifest is not touched.
void Generate(const TOptions& o, const TArtCatalogue& catalogue) {
  namespace fs = std::filesystem;
  const TArtFonts fonts(o.Serif, o.Sans);
  fs::create_directories(o.OutDir);
  std::string lines;
  int count = 0;
  for (const auto& image : catalogue) {
    // Both names must match exactly. With --only the manifest holds just that one picture and
    // replaces a full one written to the same path.
    if (image.Family != o.Family || (!o.Only.empty() && image.Name != o.Only)) continue;
    TArtCanvas canvas(image.Width, image.Height);
    image.Draw(canvas.Cr(), fonts);
    // A cairo context keeps its first error and ignores later drawing, so one test after Draw
    // covers everything the picture did.
    if (cairo_status(canvas.Cr()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error(image.Name + ": " + cairo_status_to_string(cairo_status(canvas.Cr())));
    // Absolute, so the manifest can be read from another working directory.
    const fs::path file = fs::absolute(fs::path(o.OutDir) / (image.Name + ".png"));
    canvas.SavePng(file.string());
    // Pattern sizes go out as stored: a 0 stays 0 here, while --list shows the picture's own size
    // instead.
    lines += "image\t" + image.Name + "\t" + file.string() + "\t" + std::to_string(image.PatternWidth) + "\t" +
             std::to_string(image.PatternHeight) + "\n";
    ++count;
  }
  if (count == 0) throw std::runtime_error("no picture in family '" + o.Family + "'" + (o.Only.empty() ? "" : " named '" + o.Only + "'"));
  // Written last, so a failed run leaves no manifest that claims its pictures.
  const std::string temporary = o.Manifest + ".tmp";
  {
    // The inner block closes the stream before the rename. Binary mode keeps plain newlines on
    // every platform, and a failed open also shows up at the flush test below.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << "# " << o.Family << " pictures drawn by artgen\n" << lines;
    if (!out.flush()) throw std::runtime_error("cannot write " + o.Manifest);
  }
  // The temporary file lies beside the target, so this is a rename within one folder that replaces
  // an older manifest whole.
  fs::rename(temporary, o.Manifest);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const TOptions o = Parse(argc, argv);
    // Handled before the catalogue is built, and it wins when --list or --families is given as
    // well.
    if (!o.IconSvg.empty()) {
      WriteIconSvg(o.IconSvg);
      return 0;
    }
    const TArtCatalogue catalogue = Catalogue();
    if (o.Families) {
      // The set drops repeats and sorts the names, so the output does not follow catalogue order.
      std::set<std::string> families;
      for (const auto& image : catalogue) families.insert(image.Family);
      for (const auto& f : families) std::cout << f << "\n";
      return 0;
    }
    if (o.List) {
      for (const auto& image : catalogue)
        std::cout << image.Family << "\t" << image.Name << "\t" << image.Width << "x" << image.Height << "\t"
                  << (image.PatternWidth ? image.PatternWidth : image.Width) << "x"
                  << (image.PatternHeight ? image.PatternHeight : image.Height) << "\n";
      return 0;
    }
    Generate(o, catalogue);
    return 0;
  } catch (const TUsageError& e) {
    std::cerr << "artgen: " << e.what() << "\n(artgen --help shows the usage)\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "artgen: " << e.what() << "\n";
    return 1;
  }
}
