#pragma once
// Where a thrown stone goes: the stone flies freely (the world's gravity, no drag) from
// the catapult's cup until it first touches something that ends or turns its flight.
// The field is plain data, so a throw can be tried many times over without the game.
#include <vector>

namespace ksaim {

// What an object of the field does to a stone that touches it.
enum class TAimRole {
  WinPocket,   // ends the throw with its points
  LosePocket,  // ends the throw, no points
  Blocker,     // breaks and ends the throw
  Obstacle,    // a body the stone bounces off: what follows is not foreseen
  Item,        // taken on the way; the stone flies on
};

struct TAimObject {
  float X = 0.0f;  // centre, screen pixels
  float Y = 0.0f;
  float HalfWidth = 0.0f;
  float HalfHeight = 0.0f;
  TAimRole Role = TAimRole::Item;
  int Points = 0;  // what touching it is worth to the pilot
};

struct TAimField {
  float GravityX = 0.0f;
  float GravityY = 0.1f;
  // A stone past these lines (left, right, below) is lost and its throw ends.
  float LostLeft = -100.0f;
  float LostRight = 900.0f;
  float LostBottom = 700.0f;
  std::vector<TAimObject> Objects;
};

enum class TAimEnd { Pocket, LosePocket, Blocker, Bounce, Lost, Endless };

struct TAimOutcome {
  TAimEnd End = TAimEnd::Endless;
  int PocketPoints = 0;  // for TAimEnd::Pocket
  int ItemPoints = 0;    // items touched before the end
  int Object = -1;       // index of the object that ended the flight, -1 when none
  int Frames = 0;
};

// The longest flight followed; a stone still in the air then counts as Endless.
inline constexpr int MaxFlightFrames = 2000;

// The flight of a stone of half size stoneHalf leaving (x, y) with the catapult's power:
// its first world step adds the throw's force (power, -power) and gravity to a resting
// stone, as the world does, and every later step only gravity.
TAimOutcome PredictThrow(const TAimField& field, float x, float y, float power, float stoneHalf);

}  // namespace ksaim
