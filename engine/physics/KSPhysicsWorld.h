#pragma once
// The rigid-body world: bodies, joints and the arbiters of touching pairs, advanced by an
// iterative impulse solver. Accumulated clamped impulses, warm starting and position
// correction by separate bias velocities are always on; there is nothing to switch.
#include <memory>
#include <vector>

#include "physics/KSPhysicsArbiter.h"
#include "physics/KSPhysicsBody.h"
#include "physics/KSPhysicsBroadPhase.h"
#include "physics/KSPhysicsCollide.h"
#include "physics/KSPhysicsJoint.h"
#include "physics/KSPhysicsLists.h"
#include "physics/KSPhysicsMath.h"
#include "physics/KSPhysicsRest.h"

class TPhysicsWorld;
using IPhysicsWorld = std::shared_ptr<TPhysicsWorld>;

// The game's world: y points down, one time unit is one frame, lengths are pixels.
inline constexpr TVector2 GameGravity{0.0f, 0.1f};
inline constexpr int GameIterations = 4;
inline constexpr float GameStepDelta = 1.0f;

// How the pair pass finds the touching pairs. Both give the same arbiters in the same
// order, so a world steps to the same bits either way; the sweep only tests the pairs
// whose bounding boxes overlap.
enum class TPairSearch { Sweep, AllPairs };

// Whether the step passes over islands of bodies at rest (see TPhysicsRest): the bits
// are those of stepping them, only the work is left out.
enum class TRestingIslands { Skip, Step };

class TPhysicsWorld {
 public:
  static IPhysicsWorld Create(const TVector2& Gravity, int Iterations);

  TPhysicsWorld(const TPhysicsWorld&) = delete;
  TPhysicsWorld& operator=(const TPhysicsWorld&) = delete;
  ~TPhysicsWorld();

  const IPhysicsBodyList& Bodies() const { return FBodies; }
  const IPhysicsJointList& Joints() const { return FJoints; }
  const IPhysicsArbiterList& Arbiters() const { return FArbiters; }
  TVector2 Gravity() const { return FGravity; }
  int Iterations() const { return FIterations; }
  int Active() const { return FActive; }
  TPairSearch PairSearch() const { return FPairSearch; }
  void SetPairSearch(TPairSearch Search) { FPairSearch = Search; }
  TRestingIslands RestingIslands() const { return FRestingIslands; }
  void SetRestingIslands(TRestingIslands Mode) { FRestingIslands = Mode; }
  // Movable bodies the last step passed over.
  int RestingBodyCount() const { return FRest.RestingBodyCount(); }

  int AddBody(IPhysicsBody Body) { return FBodies->Add(std::move(Body)); }
  // A new joint may hold a resting body: every island steps again.
  int AddJoint(IPhysicsJoint Joint) {
    FRest.WakeAll();
    return FJoints->Add(std::move(Joint));
  }
  // Takes the body at Index out: its arbiters go, and it no longer enters pairs, joints or
  // integration. It keeps its place in the list, so every index stays valid and the
  // remaining pairs are solved in the order they were. Taking it out twice does nothing;
  // throws std::out_of_range for an index the world does not hold.
  void RemoveBody(int Index);
  // Drops every arbiter, joint and body the world holds.
  void Clear();
  void Step(float Dt);

 private:
  TPhysicsWorld(const TVector2& Gravity, int Iterations);
  // Brings the arbiter table up to date with the bodies' current places.
  void BroadPhase();
  void SweepPairs();
  void TestAllPairs();
  // Looks the pair up and updates or adds its arbiter, or drops it when it has no contact.
  void UpdatePair(std::size_t I, std::size_t J, TContactPair& Scratch, bool RemoveUntouched);

  IPhysicsBodyList FBodies;
  IPhysicsJointList FJoints;
  IPhysicsArbiterList FArbiters;
  TVector2 FGravity;
  int FIterations = 0;
  int FActive = 0;
  TPairSearch FPairSearch = TPairSearch::Sweep;
  TRestingIslands FRestingIslands = TRestingIslands::Skip;
  TPhysicsRest FRest;
  // The arbiters the current step solves, in table order.
  std::vector<TPhysicsArbiter*> FSolved;
  // What the pair pass reads of each body, side by side; kept so that a step does not
  // allocate.
  struct TPairEntry {
    TBoxShape Shape;
    std::uint32_t Key = 0;
    bool Movable = false;
    bool InWorld = false;
  };
  std::vector<TPairEntry> FEntries;
  std::vector<TPairBounds> FBounds;
  std::vector<TBodyPair> FPairs;
  TPhysicsPairFinder FPairFinder;
  // Marks the arbiters whose pair touched in the current pair pass.
  std::uint32_t FPassStamp = 0;
};
