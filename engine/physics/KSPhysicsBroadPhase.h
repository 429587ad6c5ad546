#pragma once
// Finds the pairs of bodies whose bounding boxes overlap without testing every pair: the
// boxes are sorted along x and swept. The pairs come out in the order of the all-pairs
// pass, so the world adds its arbiters in the same order either way.
#include <cstdint>
#include <span>
#include <vector>

#include "physics/KSPhysicsCollide.h"

// An axis-aligned box around one body, grown by a margin that keeps float rounding of the
// box test on the safe side.
struct TPairBounds {
  float MinX = 0.0f;
  float MinY = 0.0f;
  float MaxX = 0.0f;
  float MaxY = 0.0f;
  bool Movable = false;

  // A body whose place is not finite gets bounds that meet every other body, as the
  // all-pairs pass would test it against all of them.
  static TPairBounds Of(const TBoxShape& Shape, bool Movable);
};

// Indices into the body list, First < Second.
struct TBodyPair {
  std::uint32_t First = 0;
  std::uint32_t Second = 0;
};

class TPhysicsPairFinder {
 public:
  // Pairs whose bounds overlap (touching counts) and of which at least one body is
  // movable, ordered by First, then Second.
  void Find(std::span<const TPairBounds> Bounds, std::vector<TBodyPair>& Pairs);

 private:
  struct TSweepBox {
    float MinX;
    float MaxX;
    float MinY;
    float MaxY;
    std::uint32_t Index;
    bool Movable;
  };
  // Body indices by MinX, kept from step to step: bodies move little per step, so the
  // list is nearly sorted and insertion sort runs in about linear time.
  std::vector<std::uint32_t> FOrder;
  std::vector<TSweepBox> FSorted;
  std::vector<TBodyPair> FFound;
  std::vector<std::uint32_t> FStarts;
};
