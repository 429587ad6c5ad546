/*
 * Simulates one throw frame by frame from plain data and changes nothing outside its result. Each
 * frame moves the stone, tests the objects in list order and then the lost lines; the first ending
 * found is returned, and a flight that outlasts the frame limit keeps the default Endless.
 */
#include "game/KSCatapultAim.h"

#include <cmath>

namespace ksaim {

namespace {

// Boxes are compared unturned, and edges that just meet do not touch: half sizes of 10 and 10 need
// a distance below 20.
bool Touches(const TAimObject& o, float x, float y, float half) {
  return std::fabs(x - o.X) < o.HalfWidth + half && std::fabs(y - o.Y) < o.HalfHeight + half;
}

}  // namespace

TAimOutcome PredictThrow(const TAimField& field, float x, float y, float power, float stoneHalf) {
  TAimOutcome out;
  std::vector<bool> taken(field.Objects.size(), false);
  // The same single-precision steps as the world's integration with a time step of 1.
  float vx = 0.0f;
  float vy = 0.0f;
  float forceX = power;
  // Up is negative y: power 5 with gravity (0, 0.1) gives a first step of (5, -4.9).
  float forceY = -power;
  for (int frame = 1; frame <= MaxFlightFrames; ++frame) {
    vx += field.GravityX + forceX;
    vy += field.GravityY + forceY;
    forceX = 0.0f;
    forceY = 0.0f;
    x += vx;
    y += vy;
    out.Frames = frame;
    for (std::size_t i = 0; i < field.Objects.size(); ++i) {
      const TAimObject& o = field.Objects[i];
      if (taken[i] || !Touches(o, x, y, stoneHalf)) continue;
      out.Object = static_cast<int>(i);
      switch (o.Role) {
        case TAimRole::Item:
          // The stone may overlap an item for several frames; the mark makes its points count
          // once.
          taken[i] = true;
          out.ItemPoints += o.Points;
          out.Object = -1;
          continue;
        case TAimRole::WinPocket:
          out.End = TAimEnd::Pocket;
          out.PocketPoints = o.Points;
          return out;
        case TAimRole::LosePocket:
          out.End = TAimEnd::LosePocket;
          return out;
        case TAimRole::Blocker:
          out.End = TAimEnd::Blocker;
          return out;
        case TAimRole::Obstacle:
          out.End = TAimEnd::Bounce;
          return out;
      }
    }
    // There is no upper line, so a stone above the screen flies on.
    if (x < field.LostLeft || x > field.LostRight || y > field.LostBottom) {
      out.End = TAimEnd::Lost;
      return out;
    }
  }
  return out;
}

}  // namespace ksaim
