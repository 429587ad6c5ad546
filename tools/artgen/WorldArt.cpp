// The continents' themes and the catalogue of their level pieces: one art family per
// continent, so the build draws them in parallel. Names and sizes follow
// assets/images/level_pieces.txt, which the level designers build against.
#include "WorldArt.h"

#include <array>
#include <functional>
#include <string>

namespace world {

namespace {

// The seven builders, Europe to Australia, each fill every field of a fresh theme, so none leans
// on the struct's defaults. A field added to TTheme has to be set in all seven, or the continents
// that leave it out share its default.
TTheme Europe() {
  TTheme t;
  // The code prefixes the picture names, serves as the art family and picks the branch in
  // world::Background. A code that Background does not compare for lands in its last branch, the
  // outback, so a rename must be made in both places.
  t.Code = "eu";
  // Background seeds its clouds with this number and its scattered bushes, trees and rocks with
  // the number plus 31, so a new seed moves them without touching a colour.
  t.Seed = 11;
  t.SkyTop = Hex(0x5f9ed8), t.SkyMiddle = Hex(0xa6cff0), t.SkyHorizon = Hex(0xfbe6bc), t.Sun = Hex(0xfff4d0);
  t.Surface = TSurface::Grass;
  t.TopLight = Hex(0xa2d45c), t.TopDark = Hex(0x5a9834);
  t.SoilLight = Hex(0x9c6c40), t.SoilDark = Hex(0x5c3b22);
  t.StoneLight = Hex(0xe2d6be), t.StoneDark = Hex(0x94816a);
  t.WoodLight = Hex(0xb67e4a), t.WoodDark = Hex(0x6a4424);
  t.LeafLight = Hex(0x8cc252), t.LeafDark = Hex(0x3c7630);
  t.Accent = Hex(0xb02a3a), t.AccentLight = Hex(0xe65a6c);
  // Background also mixes this pair into its middle and near ridge colours and uses the light one
  // as haze, so a change here shifts more than the farthest peaks.
  t.FarLight = Hex(0x9ab8d2), t.FarDark = Hex(0x7796b6);
  t.Wall = TWallStyle::Stone, t.Bar = TBarStyle::Iron, t.Hazard = THazardStyle::Thorns, t.Trigger = TTriggerStyle::Bell;
  return t;
}

TTheme NorthAmerica() {
  TTheme t;
  t.Code = "na";
  t.Seed = 23;
  t.SkyTop = Hex(0x4f8fcc), t.SkyMiddle = Hex(0x98c8e8), t.SkyHorizon = Hex(0xf7d8aa), t.Sun = Hex(0xfff0c8);
  t.Surface = TSurface::Grass;
  t.TopLight = Hex(0x84b24e), t.TopDark = Hex(0x3f7030);
  t.SoilLight = Hex(0xc47c48), t.SoilDark = Hex(0x7a3e22);
  t.StoneLight = Hex(0xdca272), t.StoneDark = Hex(0x8e5434);
  t.WoodLight = Hex(0xa87444), t.WoodDark = Hex(0x5c3a20);
  t.LeafLight = Hex(0x5a9a52), t.LeafDark = Hex(0x1f4c2c);
  t.Accent = Hex(0x2f6aa8), t.AccentLight = Hex(0x6ea4dc);
  t.FarLight = Hex(0xc09282), t.FarDark = Hex(0x98706a);
  t.Wall = TWallStyle::Logs, t.Bar = TBarStyle::Branch, t.Hazard = THazardStyle::Stakes, t.Trigger = TTriggerStyle::Bell;
  return t;
}

TTheme SouthAmerica() {
  TTheme t;
  t.Code = "sa";
  t.Seed = 37;
  t.SkyTop = Hex(0x3f94bc), t.SkyMiddle = Hex(0x94d0d2), t.SkyHorizon = Hex(0xf0f0c0), t.Sun = Hex(0xfffbd8);
  t.Surface = TSurface::Moss;
  t.TopLight = Hex(0x72c44a), t.TopDark = Hex(0x2c7a2a);
  t.SoilLight = Hex(0x80502e), t.SoilDark = Hex(0x422616);
  t.StoneLight = Hex(0xb4b89c), t.StoneDark = Hex(0x62705a);
  t.WoodLight = Hex(0x8e5e36), t.WoodDark = Hex(0x4a2e18);
  t.LeafLight = Hex(0x58b84c), t.LeafDark = Hex(0x145a2c);
  t.Accent = Hex(0xe8842a), t.AccentLight = Hex(0xffc462);
  t.FarLight = Hex(0x6aa492), t.FarDark = Hex(0x44806e);
  t.Wall = TWallStyle::Stone, t.Bar = TBarStyle::Vine, t.Hazard = THazardStyle::Thorns, t.Trigger = TTriggerStyle::Drum;
  return t;
}

TTheme Antarctica() {
  TTheme t;
  t.Code = "an";
  t.Seed = 41;
  t.SkyTop = Hex(0x6a9ed8), t.SkyMiddle = Hex(0xbcdaf0), t.SkyHorizon = Hex(0xf6eee8), t.Sun = Hex(0xfffaf0);
  t.Surface = TSurface::Snow;
  // Background gives the Antarctic peaks, sea and snow ridge fixed colours, so in its ridges this
  // pair shows only from the two nearer rolls of land onwards.
  t.TopLight = Hex(0xffffff), t.TopDark = Hex(0xc8dcec);
  t.SoilLight = Hex(0x9cc6e4), t.SoilDark = Hex(0x5684b0);
  t.StoneLight = Hex(0xdcf0fa), t.StoneDark = Hex(0x84acd0);
  t.WoodLight = Hex(0x94705a), t.WoodDark = Hex(0x4e3828);
  t.LeafLight = Hex(0xa8d4ec), t.LeafDark = Hex(0x5a8cb6);
  t.Accent = Hex(0xd8483a), t.AccentLight = Hex(0xff8a70);
  t.FarLight = Hex(0xc4d8ee), t.FarDark = Hex(0x98b6d8);
  t.Wall = TWallStyle::Ice, t.Bar = TBarStyle::Iron, t.Hazard = THazardStyle::Ice, t.Trigger = TTriggerStyle::Bell;
  return t;
}

TTheme Africa() {
  TTheme t;
  t.Code = "af";
  t.Seed = 53;
  t.SkyTop = Hex(0x5aa0d4), t.SkyMiddle = Hex(0xb6d6e2), t.SkyHorizon = Hex(0xfcd49a), t.Sun = Hex(0xfff0c0);
  t.Surface = TSurface::Sand;
  t.TopLight = Hex(0xeec672), t.TopDark = Hex(0xb68c3c);
  t.SoilLight = Hex(0xcc8a4c), t.SoilDark = Hex(0x86522c);
  t.StoneLight = Hex(0xecce96), t.StoneDark = Hex(0xa8804a);
  t.WoodLight = Hex(0xa06a3a), t.WoodDark = Hex(0x5a3418);
  t.LeafLight = Hex(0xa2b84e), t.LeafDark = Hex(0x5a7a2a);
  t.Accent = Hex(0xd4502a), t.AccentLight = Hex(0xf8a046);
  t.FarLight = Hex(0xdcae7c), t.FarDark = Hex(0xbc8c64);
  t.Wall = TWallStyle::Stone, t.Bar = TBarStyle::Branch, t.Hazard = THazardStyle::Cactus, t.Trigger = TTriggerStyle::Drum;
  return t;
}

TTheme Asia() {
  TTheme t;
  t.Code = "as";
  // Besides the clouds, the three rows of karst mountains in Background take this seed plus 0, 1
  // and 2.
  t.Seed = 67;
  t.SkyTop = Hex(0x6ea0d6), t.SkyMiddle = Hex(0xc4d6ea), t.SkyHorizon = Hex(0xf8dcd0), t.Sun = Hex(0xfff0e8);
  t.Surface = TSurface::Grass;
  t.TopLight = Hex(0xa4cc6c), t.TopDark = Hex(0x5a8a3e);
  t.SoilLight = Hex(0x8e6444), t.SoilDark = Hex(0x4c3222);
  t.StoneLight = Hex(0xd0ccc0), t.StoneDark = Hex(0x7e7c72);
  t.WoodLight = Hex(0xc04a34), t.WoodDark = Hex(0x6a2218);
  t.LeafLight = Hex(0x94c462), t.LeafDark = Hex(0x3a7a3a);
  t.Accent = Hex(0xc8302a), t.AccentLight = Hex(0xf4765a);
  t.FarLight = Hex(0xa4b0c8), t.FarDark = Hex(0x8090ac);
  t.Wall = TWallStyle::Bamboo, t.Bar = TBarStyle::Bamboo, t.Hazard = THazardStyle::Stakes, t.Trigger = TTriggerStyle::Gong;
  return t;
}

TTheme Australia() {
  TTheme t;
  // Background does not test for this code: Australia is its final else.
  t.Code = "au";
  t.Seed = 79;
  t.SkyTop = Hex(0x4e98d8), t.SkyMiddle = Hex(0xa2d2ee), t.SkyHorizon = Hex(0xfcdcaa), t.Sun = Hex(0xfff2c4);
  t.Surface = TSurface::RedDirt;
  t.TopLight = Hex(0xe07e40), t.TopDark = Hex(0xa44c22);
  t.SoilLight = Hex(0xbc5a2c), t.SoilDark = Hex(0x6e2e16);
  t.StoneLight = Hex(0xdc8850), t.StoneDark = Hex(0x8c4020);
  t.WoodLight = Hex(0xc8ae8c), t.WoodDark = Hex(0x7a6048);
  t.LeafLight = Hex(0x96b27a), t.LeafDark = Hex(0x4a6a44);
  t.Accent = Hex(0xe4aa2e), t.AccentLight = Hex(0xffda6a);
  t.FarLight = Hex(0xdc9a7a), t.FarDark = Hex(0xb4725a);
  t.Wall = TWallStyle::Stone, t.Bar = TBarStyle::Branch, t.Hazard = THazardStyle::Thorns, t.Trigger = TTriggerStyle::Drum;
  return t;
}

}  // namespace

// The themes are built once, on the first call, and live until the program ends. The drawing
// callbacks depend on that, as they keep references to them. The list must follow the journey
// order and stay as long as ContinentCount: a missing entry would compile and leave a default
// theme with an empty code.
const TTheme& Theme(int index) {
  static const std::array<TTheme, ContinentCount> themes = {Europe(),  NorthAmerica(), SouthAmerica(), Antarctica(),
                                                           Africa(), Asia(),         Australia()};
  // A bad index throws std::out_of_range. That covers negative ones too, since -1 becomes a huge
  // unsigned value in the cast.
  return themes.at(static_cast<std::size_t>(index));
}

}  // namespace world

namespace {

using world::TTheme;
using TStill = void (*)(cairo_t*, const TTheme&, double, double);
using TAnimated = void (*)(cairo_t*, const TTheme&, double, double, int, int);

// Registers 32 pictures for one continent: 23 level pieces and 9 decorations. Nothing is drawn
// here; each entry carries a callback that draws later, so t must outlive the catalogue.
void AddContinent(TArtCatalogue& c, const TTheme& t) {
  const std::string p = t.Code + "_";
  // Adds a single picture. The two zeros stand where an animated strip gives its cell size.
  const auto still = [&](const std::string& name, int w, int h, TStill draw) {
    // The draw function and the size are copied into the callback because they are gone once this
    // call returns; only the theme is held by reference.
    c.push_back({name, t.Code, w, h, 0, 0, [&t, draw, w, h](cairo_t* cr, const TArtFonts&) { draw(cr, t, w, h); }});
  };
  // Adds an animation as one wide picture with its frames side by side. The trampoline, with 8
  // frames of 100 x 56, becomes an 800 x 56 picture with 100 x 56 cells.
  const auto strip = [&](const std::string& name, int w, int h, int frames, TAnimated draw) {
    c.push_back({name, t.Code, w * frames, h, w, h, [&t, draw, w, h, frames](cairo_t* cr, const TArtFonts&) {
                   world::Cells(cr, frames, w, [&](int i) {
                     // Cells has already moved the origin to this frame, so the rectangle covers
                     // just its cell. The clip stops a frame from spilling into its neighbours,
                     // and the restore in Cells lifts it before the next one.
                     cairo_rectangle(cr, 0, 0, w, h);
                     cairo_clip(cr);
                     draw(cr, t, w, h, i, frames);
                   });
                 }});
  };
  still(p + "sky.sky", 80, 60, world::Sky);
  still(p + "back.background", 1200, 840, world::Background);
  // The width goes into both the name and the size, giving eu_ground_100.level up to
  // eu_ground_800.level, all 128 high.
  for (int w : {100, 200, 400, 800}) still(p + "ground_" + std::to_string(w) + ".level", w, 128, world::Ground);
  still(p + "earth_400.level", 400, 128, world::Earth);
  for (int w : {100, 200, 300}) still(p + "platform_" + std::to_string(w) + ".level", w, 48, world::Platform);
  still(p + "block_120.level", 120, 120, world::Block);
  still(p + "ledge_200.level", 200, 96, world::Ledge);
  for (int h : {200, 400}) still(p + "wall_" + std::to_string(h) + ".level", 64, h, world::Wall);
  still(p + "bar_200.level", 200, 24, world::Bar);
  strip(p + "trampoline.level", 100, 56, 8, world::Trampoline);
  strip(p + "hazard.level", 100, 48, 4, world::Hazard);
  still(p + "drawbridge.level", 200, 24, world::Drawbridge);
  strip(p + "switch.level", 48, 64, 4, world::Switch);
  strip(p + "breakwall.level", 80, 200, 8, world::BreakWall);
  still(p + "blocker.level", 72, 160, world::Blocker);
  strip(p + "trigger.level", 64, 96, 8, world::Trigger);
  strip(p + "enemy.level", 112, 80, 8, world::Enemy);
  struct TDecoration {
    const char* Kind;
    int W, H;
  };
  // Only the first entry names its type, and the list takes its element type from it. Each kind
  // must be one that world::Decoration knows, as it doubles as the middle of the picture's name.
  for (const TDecoration d : {TDecoration{"tree_1", 200, 280}, {"tree_2", 160, 220}, {"bush", 128, 80}, {"rock", 112, 72},
                              {"building", 280, 280}, {"prop", 128, 128}, {"flowers", 96, 56}, {"plant", 96, 128},
                              {"grass", 160, 48}}) {
    const std::string kind = d.Kind;
    const int w = d.W, h = d.H;
    // The still helper takes a plain function pointer, which cannot carry the kind along, so the
    // entry is built here with a callback that owns a copy of the string.
    c.push_back({p + kind + ".level", t.Code, w, h, 0, 0,
                 [&t, kind, w, h](cairo_t* cr, const TArtFonts&) { world::Decoration(cr, t, kind, w, h); }});
  }
}

}  // namespace

// Entries are added continent by continent in journey order, 7 times 32 in all.
void AddWorldArt(TArtCatalogue& c) {
  for (int i = 0; i < world::ContinentCount; ++i) AddContinent(c, world::Theme(i));
}
