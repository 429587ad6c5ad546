// The pictures of the levels: one theme per continent (palette and styles), the kit of
// level pieces drawn from it, the continent's own props and enemy, the shared pick-ups,
// physics objects, catapult targets and the HUD. The list of names and sizes the level
// designers build against is assets/images/level_pieces.txt.
#pragma once

#include "Art.h"

#include <string>

namespace world {

enum class TSurface { Grass, Snow, Sand, Moss, RedDirt };
enum class TWallStyle { Stone, Logs, Ice, Bamboo };
enum class TBarStyle { Iron, Branch, Vine, Bamboo };
enum class THazardStyle { Thorns, Stakes, Ice, Cactus };
enum class TTriggerStyle { Bell, Gong, Drum };

struct TTheme {
  std::string Code;  // name prefix and art family, e.g. "eu"
  unsigned Seed = 1;
  TRgb SkyTop, SkyMiddle, SkyHorizon, Sun;
  TSurface Surface = TSurface::Grass;
  TRgb TopLight, TopDark;        // grass, snow or sand cover
  TRgb SoilLight, SoilDark;      // earth under the cover
  TRgb StoneLight, StoneDark;    // cut stone, rock
  TRgb WoodLight, WoodDark;
  TRgb LeafLight, LeafDark;
  TRgb Accent, AccentLight;      // banners, gems, cloth
  TRgb FarLight, FarDark;        // far ridges of the background
  TWallStyle Wall = TWallStyle::Stone;
  TBarStyle Bar = TBarStyle::Iron;
  THazardStyle Hazard = THazardStyle::Thorns;
  TTriggerStyle Trigger = TTriggerStyle::Bell;
};

// The seven continents in journey order.
const TTheme& Theme(int index);
constexpr int ContinentCount = 7;

// Terrain pieces (WorldTerrain.cpp), each filling a w x h picture.
void Sky(cairo_t* cr, const TTheme& t, double w, double h);
void Ground(cairo_t* cr, const TTheme& t, double w, double h);
void Earth(cairo_t* cr, const TTheme& t, double w, double h);
void Platform(cairo_t* cr, const TTheme& t, double w, double h);
void Block(cairo_t* cr, const TTheme& t, double w, double h);
void Ledge(cairo_t* cr, const TTheme& t, double w, double h);
void Wall(cairo_t* cr, const TTheme& t, double w, double h);
void Bar(cairo_t* cr, const TTheme& t, double w, double h);
// Animated pieces draw one cell: frame of frames.
void Trampoline(cairo_t* cr, const TTheme& t, double w, double h, int frame, int frames);
void Hazard(cairo_t* cr, const TTheme& t, double w, double h, int frame, int frames);
void Drawbridge(cairo_t* cr, const TTheme& t, double w, double h);
void Switch(cairo_t* cr, const TTheme& t, double w, double h, int frame, int frames);
void BreakWall(cairo_t* cr, const TTheme& t, double w, double h, int frame, int frames);
void Blocker(cairo_t* cr, const TTheme& t, double w, double h);
void Trigger(cairo_t* cr, const TTheme& t, double w, double h, int frame, int frames);

// The continent's far scenery (WorldBackgrounds.cpp), transparent above its hills.
void Background(cairo_t* cr, const TTheme& t, double w, double h);

// Decorations (WorldProps.cpp); kind is one of tree_1, tree_2, bush, rock, building,
// prop, flowers, plant, grass.
void Decoration(cairo_t* cr, const TTheme& t, const std::string& kind, double w, double h);

// The continent's patrolling enemy, facing right, feet on the cell bottom (WorldEnemies.cpp).
void Enemy(cairo_t* cr, const TTheme& t, double w, double h, int frame, int frames);

// Shared drawing vocabulary of the level art (WorldTerrain.cpp).
TRgb Lighter(TRgb c, double t);
TRgb Darker(TRgb c, double t);
// The theme's stone lit from the top left, as the source over (x0, y0)-(x1, y1).
void StoneFill(cairo_t* cr, const TTheme& t, double x0, double y0, double x1, double y1);
// A cut stone brick with a bevel; shade 0..1 varies its colour.
void Brick(cairo_t* cr, const TTheme& t, double x, double y, double w, double h, double shade);
// A closed blob through points (x, y) relative to the picture, smoothed with curves.
void SmoothClosed(cairo_t* cr, const double (*pts)[2], int count);
// The current path, kept to be outlined again after clipped detail drew over it.
class TSavedPath {
public:
  explicit TSavedPath(cairo_t* cr) : FCr(cr), FPath(cairo_copy_path(cr)) {}
  ~TSavedPath() { cairo_path_destroy(FPath); }
  TSavedPath(const TSavedPath&) = delete;
  TSavedPath& operator=(const TSavedPath&) = delete;
  // Makes the kept path current again.
  void Restore() const {
    cairo_new_path(FCr);
    cairo_append_path(FCr, FPath);
  }

private:
  cairo_t* FCr;
  cairo_path_t* FPath;
};
// A sparkle star for glints.
void Glint(cairo_t* cr, double x, double y, double r, double alpha = 0.95);
// Draws frames cells side by side with cairo translated to each cell.
template <typename F>
void Cells(cairo_t* cr, int frames, double cellWidth, F draw) {
  for (int i = 0; i < frames; ++i) {
    cairo_save(cr);
    cairo_translate(cr, i * cellWidth, 0);
    draw(i);
    cairo_restore(cr);
  }
}

}  // namespace world

void AddWorldArt(TArtCatalogue& catalogue);
void AddWorldItemArt(TArtCatalogue& catalogue);
void AddHudArt(TArtCatalogue& catalogue);
