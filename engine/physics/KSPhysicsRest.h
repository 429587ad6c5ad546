#pragma once
// Islands at rest: a group of movable bodies joined by contacts and joints whose whole
// state (places, velocities, forces, contacts with their accumulated impulses, joints)
// one step left bit for bit as it found it. Stepping such an island again gives the same
// bits once more, so the world passes over it until something changes one of its bodies,
// its immovable neighbours or its joints from outside, or a body it does not hold touches
// it. There is no threshold: an island that moves by the least bit stays awake.
#include <array>
#include <cstdint>
#include <vector>

#include "physics/KSPhysicsArbiter.h"
#include "physics/KSPhysicsLists.h"

class TPhysicsRest {
 public:
  // Whether the body at this index of the world's list rests in an island.
  bool Resting(std::size_t Body) const { return Body < FIslandOf.size() && FIslandOf[Body] >= 0; }
  bool Resting(const TPhysicsBody& Body) const { return Resting(static_cast<std::size_t>(Body.ListIndex())); }
  int RestingBodyCount() const { return FRestingBodies; }

  // Every island steps again from the next step on.
  void WakeAll();
  void Clear();

  // Start of a step. Off, it wakes everything and keeps nothing. On, it wakes the islands
  // changed from outside since the last step (and all of them when the step's length
  // changed), then keeps the state of everything awake to compare at the end.
  void BeginStep(bool On, float Dt, const TPhysicsBodyList& Bodies, const TPhysicsJointList& Joints,
                 TPhysicsArbiterList& Arbiters);
  // Pair pass: true when the pair's test would give what it gave when the island fell
  // asleep: both bodies rest, or one rests and the other is an immovable body it touches.
  bool PassesOver(std::uint32_t I, std::uint32_t J) const;
  // Pair pass: the two bodies touch, so an island either of them rests in steps again.
  void Touch(std::uint32_t I, std::uint32_t J);
  // Marks the arbiters of resting islands as found in this pair pass.
  void StampResting(std::uint32_t Stamp) const;
  // End of a step: the islands whose state the step left as it was fall asleep.
  // Solved holds the arbiters the step solved, in its order.
  void EndStep(const TPhysicsBodyList& Bodies, const TPhysicsJointList& Joints,
               const TPhysicsArbiterList& Arbiters, const std::vector<TPhysicsArbiter*>& Solved);

  using TBodyBits = std::array<std::uint32_t, 14>;
  using TJointBits = std::array<std::uint32_t, 20>;
  static TBodyBits BitsOf(const TPhysicsBody& Body);
  static TJointBits BitsOf(const TPhysicsJoint& Joint);

 private:
  struct TIsland {
    bool Asleep = false;
    std::vector<std::uint32_t> Members;
    std::vector<TBodyBits> MemberBits;
    std::vector<std::uint32_t> Neighbours;  // immovable bodies it touches or is joined to
    std::vector<TBodyBits> NeighbourBits;
    std::vector<std::uint32_t> Joints;
    std::vector<TJointBits> JointBits;
    std::vector<TPhysicsArbiter*> Arbiters;
  };

  void Wake(int Island);
  bool ChangedFromOutside(const TIsland& Island, const TPhysicsBodyList& Bodies,
                          const TPhysicsJointList& Joints) const;
  std::uint32_t Root(std::uint32_t Body);
  void Join(std::uint32_t A, std::uint32_t B);
  int IslandOfRoot(std::uint32_t Root);
  void AddNeighbour(TIsland& Island, std::uint32_t Body, const TPhysicsBody& Neighbour);

  std::vector<TIsland> FIslands;
  std::vector<int> FFreeIslands;
  std::vector<int> FIslandOf;  // per body index: its resting island, or -1
  int FRestingBodies = 0;
  std::uint32_t FDtBits = 0;
  // The lists' change counts at the end of the last step: a list changed from outside
  // since (an arbiter table cleared, a body list emptied) wakes every island.
  std::uint64_t FSeenArbiterChanges = 0;
  std::uint64_t FSeenBodyChanges = 0;
  std::uint64_t FSeenJointChanges = 0;
  // Serial of the current step; state kept at its start carries it.
  std::uint32_t FStep = 0;
  bool FKept = false;  // BeginStep kept the state of this step

  // Where each awake body stood at the start of the last step: only a body that has not
  // moved since is a candidate for rest, so the state of moving bodies is never kept.
  using TPlaceBits = std::array<std::uint32_t, 3>;
  std::vector<TPlaceBits> FLastPlace;
  std::vector<char> FCandidate;
  int FCandidates = 0;  // in this step
  // State at the start of the step, per body and per joint index.
  std::vector<TBodyBits> FStartBits;
  std::vector<std::uint32_t> FStartStep;
  std::vector<int> FStartContacts;  // arbiters a movable body was in
  std::vector<TJointBits> FJointStartBits;
  std::vector<std::uint32_t> FJointStartStep;
  // Immovable neighbours as they stand at the start of the step, read once a step.
  mutable std::vector<TBodyBits> FNeighbourNow;
  mutable std::vector<std::uint32_t> FNeighbourStep;

  // Scratch of EndStep, kept so that a step does not allocate.
  std::vector<std::uint32_t> FParent;
  std::vector<int> FEndContacts;
  std::vector<char> FMoved;  // per island root: the step changed something of it
  std::vector<int> FRootIsland;
};
