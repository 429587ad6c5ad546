// The parts of a big picture that hold anything to see. A screen frame or a HUD layer
// is mostly see-through; drawn unscaled and unturned in blend or add mode, its
// transparent pixels change nothing, so drawing only these parts gives the same screen
// for far fewer pixels.
#pragma once

#include <SDL.h>

#include <vector>

struct TKitPieces {
  // Rectangles relative to the pattern's cell; together they hold every pixel whose
  // alpha is not 0 and every pixel next to one (a smooth draw at a fraction of a pixel
  // blends each screen pixel from its neighbours).
  std::vector<SDL_Rect> Rects;
};

// The pieces of the cell of an RGBA32 surface, or nothing when the cell is small or
// the pieces would not spare a quarter of its area.
bool FindPieces(const SDL_Surface& surface, const SDL_Rect& cell, TKitPieces& out);

// Whether every pixel of the cell of an RGBA32 surface is fully opaque: such a picture
// drawn over the whole screen leaves nothing of what was under it.
bool AllOpaque(const SDL_Surface& surface, const SDL_Rect& cell);
