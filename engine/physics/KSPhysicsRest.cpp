/*
 * Decides which bodies a step may pass over, by comparing the bits of their state before and after
 * it. BeginStep wakes islands whose stored bits no longer match and keeps the state of awake
 * bodies that have stopped moving. The pair pass then asks PassesOver, reports contacts through
 * Touch and stamps sleeping arbiters. EndStep groups the awake movable bodies with a union-find,
 * marks every group the step altered and stores the others as sleeping islands. The calls must
 * come in that order, since EndStep trusts only state stamped with the current FStep.
 */
#include "physics/KSPhysicsRest.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// Bit patterns are stricter than ==: 0.0f and -0.0f are equal as floats but differ here as 0 and
// 0x80000000, while a NaN matches itself.
std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

constexpr std::uint32_t NegativeZero = 0x80000000u;

bool Movable(const TPhysicsBody& b) { return b.InWorld() && b.InvMass() != 0.0f; }

// A NaN or infinity can keep the same bits from step to step and so pass for rest; EndStep uses
// this to keep such a body awake.
bool Finite(const TPhysicsBody& b) {
  for (float v : {b.Position().x, b.Position().y, b.Rotation(), b.Velocity().x, b.Velocity().y, b.AngularVelocity(),
                  b.BiasVelocity().x, b.BiasVelocity().y, b.BiasAngularVelocity()}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// An immovable neighbour of a resting island must stand still, or the island's contacts
// would be found elsewhere in the next step: its velocities are +0, so its own step adds
// nothing to its place, and no coordinate is -0, which adding +0 would turn into +0.
bool StandsStill(const TPhysicsBody& b) {
  if (!b.InWorld() || b.InvMass() != 0.0f || b.InvInertia() != 0.0f) return false;
  for (float v : {b.Velocity().x, b.Velocity().y, b.AngularVelocity(), b.BiasVelocity().x, b.BiasVelocity().y,
                  b.BiasAngularVelocity()}) {
    if (Bits(v) != 0u) return false;
  }
  for (float v : {b.Position().x, b.Position().y, b.Rotation()}) {
    if (Bits(v) == NegativeZero || !std::isfinite(v)) return false;
  }
  return true;
}

// Compares the whole pair, including a slot beyond the count. A leftover difference there can only
// keep an island awake.
bool SameContacts(const TPhysicsArbiter& a, const TContactPair& kept, int keptCount) {
  return keptCount == a.NumContacts() && std::memcmp(&kept, &a.Contacts(), sizeof(TContactPair)) == 0;
}

std::size_t IndexOf(const TPhysicsBody& b) { return static_cast<std::size_t>(b.ListIndex()); }

}  // namespace

// Force and torque count although Step zeroes them at its end: a force set before a step differs
// from the zero after it, so the body cannot fall asleep in that step, and one set on a resting
// body wakes its island.
TPhysicsRest::TBodyBits TPhysicsRest::BitsOf(const TPhysicsBody& b) {
  return {Bits(b.Position().x),  Bits(b.Position().y),     Bits(b.Rotation()),
          Bits(b.Velocity().x),  Bits(b.Velocity().y),     Bits(b.AngularVelocity()),
          Bits(b.BiasVelocity().x), Bits(b.BiasVelocity().y), Bits(b.BiasAngularVelocity()),
          Bits(b.Force().x),     Bits(b.Force().y),        Bits(b.Torque()),
          Bits(b.Friction()),    b.Removed() ? 1u : 0u};
}

// Includes what the solver works out, so a joint whose accumulated impulse P still creeps keeps
// its bodies awake even when they no longer move.
TPhysicsRest::TJointBits TPhysicsRest::BitsOf(const TPhysicsJoint& j) {
  return {Bits(j.LocalAnchor1().x), Bits(j.LocalAnchor1().y), Bits(j.LocalAnchor2().x), Bits(j.LocalAnchor2().y),
          Bits(j.Anchor().x),       Bits(j.Anchor().y),       Bits(j.BiasFactor()),     Bits(j.Softness()),
          Bits(j.M().col1.x),       Bits(j.M().col1.y),       Bits(j.M().col2.x),       Bits(j.M().col2.y),
          Bits(j.R1().x),           Bits(j.R1().y),           Bits(j.R2().x),           Bits(j.R2().y),
          Bits(j.Bias().x),         Bits(j.Bias().y),         Bits(j.P().x),            Bits(j.P().y)};
}

void TPhysicsRest::Wake(int Island) {
  TIsland& island = FIslands[static_cast<std::size_t>(Island)];
  // Also keeps a slot from entering FFreeIslands twice, which would hand it to two islands. The
  // slot's lists stay filled until IslandOfRoot reuses it.
  if (!island.Asleep) return;
  for (std::uint32_t body : island.Members) FIslandOf[body] = -1;
  FRestingBodies -= static_cast<int>(island.Members.size());
  island.Asleep = false;
  FFreeIslands.push_back(Island);
}

void TPhysicsRest::WakeAll() {
  for (std::size_t i = 0; i < FIslands.size(); ++i) Wake(static_cast<int>(i));
}

void TPhysicsRest::Clear() {
  // Must come before the clear, because Wake writes FIslandOf at each member's index.
  WakeAll();
  FIslandOf.clear();
}

bool TPhysicsRest::ChangedFromOutside(const TIsland& island, const TPhysicsBodyList& Bodies,
                                      const TPhysicsJointList& Joints) const {
  const std::vector<IPhysicsBody>& bodies = Bodies.Items();
  for (std::size_t k = 0; k < island.Members.size(); ++k) {
    // The index is not checked here: BeginStep has already woken every island if the body list
    // shrank or was cleared.
    if (BitsOf(*bodies[island.Members[k]]) != island.MemberBits[k]) return true;
  }
  for (std::size_t k = 0; k < island.Neighbours.size(); ++k) {
    // Many islands stand on one floor: its check is made once a step.
    const std::uint32_t body = island.Neighbours[k];
    if (FNeighbourStep[body] != FStep) {
      FNeighbourStep[body] = FStep;
      FNeighbourNow[body] = BitsOf(*bodies[body]);
    }
    if (FNeighbourNow[body] != island.NeighbourBits[k]) return true;
  }
  for (std::size_t k = 0; k < island.Joints.size(); ++k) {
    if (island.Joints[k] >= Joints.Items().size()) return true;
    if (BitsOf(*Joints.Items()[island.Joints[k]]) != island.JointBits[k]) return true;
  }
  return false;
}

void TPhysicsRest::BeginStep(bool On, float Dt, const TPhysicsBodyList& Bodies, const TPhysicsJointList& Joints,
                             TPhysicsArbiterList& Arbiters) {
  const std::vector<IPhysicsBody>& bodies = Bodies.Items();
  const std::size_t n = bodies.size();
  // A step of another length, or none, is another step: nothing is known to rest in it.
  const bool listsChanged = Arbiters.Changes() != FSeenArbiterChanges || Bodies.Changes() != FSeenBodyChanges ||
                            Joints.Changes() != FSeenJointChanges;
  // EndStep records the counts, so only list changes made between steps show here. The negated
  // test also catches a NaN length. Waking comes before the resize below, while every member index
  // still fits FIslandOf.
  if (!On || !(Dt > 0.0f) || Bits(Dt) != FDtBits || n < FIslandOf.size() || listsChanged) WakeAll();
  FDtBits = Bits(Dt);
  FIslandOf.resize(n, -1);
  // Stamps start at 0 and the first step is 1, so an entry never written does not look kept in
  // that step.
  ++FStep;
  FKept = On && Dt > 0.0f;
  if (!FKept) return;
  FNeighbourStep.resize(n, 0);
  FNeighbourNow.resize(n);
  for (std::size_t i = 0; i < FIslands.size(); ++i) {
    // Done before the state is kept, so the bodies of an island woken here are looked at below
    // like any other awake body.
    if (FIslands[i].Asleep && ChangedFromOutside(FIslands[i], Bodies, Joints)) Wake(static_cast<int>(i));
  }

  FStartBits.resize(n);
  FStartStep.resize(n, 0);
  FStartContacts.assign(n, 0);
  FLastPlace.resize(n);
  FCandidate.assign(n, 0);
  FCandidates = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const TPhysicsBody& b = *bodies[i];
    if (!Movable(b) || Resting(i)) continue;
    const TPlaceBits place{Bits(b.Position().x), Bits(b.Position().y), Bits(b.Rotation())};
    // A body found at the same place at the start of steps 4 and 5 becomes a candidate in step 5
    // and can rest at its end. A new FLastPlace entry is all zero bits, so a body added at the
    // origin qualifies at once; that only costs a copy, as EndStep compares the full state.
    const bool stood = place == FLastPlace[i];
    FLastPlace[i] = place;
    if (!stood) continue;
    FCandidate[i] = 1;
    ++FCandidates;
    FStartBits[i] = BitsOf(b);
    FStartStep[i] = FStep;
  }
  // Contacts and joints of a moving body are not kept: its island is awake anyway.
  const auto keeps = [this](const TPhysicsBody& b) { return !Movable(b) || FCandidate[IndexOf(b)] != 0; };
  // Runs before the pair pass, so the contacts kept are those the last step left behind.
  Arbiters.ForEach([this, &keeps](TPhysicsArbiter& a) {
    const std::size_t i1 = IndexOf(*a.Body1());
    const std::size_t i2 = IndexOf(*a.Body2());
    if (Resting(i1) || Resting(i2) || !keeps(*a.Body1()) || !keeps(*a.Body2())) return;
    a.FRestContacts = a.FContacts;
    a.FRestNumContacts = a.FNumContacts;
    a.FRestStep = FStep;
    if (Movable(*a.Body1())) ++FStartContacts[i1];
    if (Movable(*a.Body2())) ++FStartContacts[i2];
  });
  const std::vector<IPhysicsJoint>& joints = Joints.Items();
  FJointStartBits.resize(joints.size());
  FJointStartStep.resize(joints.size(), 0);
  for (std::size_t k = 0; k < joints.size(); ++k) {
    const TPhysicsJoint& j = *joints[k];
    if (!j.Body1()->InWorld() || !j.Body2()->InWorld()) continue;
    if (Resting(*j.Body1()) || Resting(*j.Body2()) || !keeps(*j.Body1()) || !keeps(*j.Body2())) continue;
    FJointStartBits[k] = BitsOf(j);
    FJointStartStep[k] = FStep;
  }
}

bool TPhysicsRest::PassesOver(std::uint32_t I, std::uint32_t J) const {
  const int a = FIslandOf[I];
  const int b = FIslandOf[J];
  // Two awake bodies always need the test.
  if (a < 0 && b < 0) return false;
  // Two resting bodies did not touch when the later of their islands fell asleep (the
  // pair was tested then), and neither has moved since.
  if (a >= 0 && b >= 0) return true;
  const TIsland& island = FIslands[static_cast<std::size_t>(a >= 0 ? a : b)];
  const std::uint32_t other = a >= 0 ? J : I;
  // With one body at rest, only an immovable body already among the island's neighbours is passed
  // over. A moving body, or a wall the island does not touch, is still tested.
  return std::find(island.Neighbours.begin(), island.Neighbours.end(), other) != island.Neighbours.end();
}

// Bodies woken here have no state kept for this step, so EndStep marks them as changed and they
// cannot fall asleep again before the next one.
void TPhysicsRest::Touch(std::uint32_t I, std::uint32_t J) {
  if (FIslandOf[I] >= 0) Wake(FIslandOf[I]);
  if (FIslandOf[J] >= 0) Wake(FIslandOf[J]);
}

void TPhysicsRest::StampResting(std::uint32_t Stamp) const {
  for (const TIsland& island : FIslands) {
    if (!island.Asleep) continue;
    // Pairs passed over never reach UpdatePair, which stamps the arbiters it finds; without this,
    // RemoveUnstamped would drop the contacts of sleeping islands.
    for (TPhysicsArbiter* a : island.Arbiters) a->FPassStamp = Stamp;
  }
}

std::uint32_t TPhysicsRest::Root(std::uint32_t Body) {
  while (FParent[Body] != Body) {
    // Halves the path on the way up, so later searches are shorter.
    FParent[Body] = FParent[FParent[Body]];
    Body = FParent[Body];
  }
  return Body;
}

void TPhysicsRest::Join(std::uint32_t A, std::uint32_t B) {
  const std::uint32_t ra = Root(A);
  const std::uint32_t rb = Root(B);
  if (ra == rb) return;
  // The lower index becomes the root: Join(5, 2) hangs 5 under 2, and Join(5, 1) then hangs 2
  // under 1. The changed flag moves to the surviving root, so marks and joins may come in either
  // order.
  FParent[std::max(ra, rb)] = std::min(ra, rb);
  FMoved[std::min(ra, rb)] |= FMoved[std::max(ra, rb)];
}

int TPhysicsRest::IslandOfRoot(std::uint32_t Root) {
  int& island = FRootIsland[Root];
  // Gives the slot already assigned, or -1 for a group the step changed. Growing FIslands may move
  // its elements, so callers take their reference to the island only after this call.
  if (island >= 0 || FMoved[Root]) return island;
  if (!FFreeIslands.empty()) {
    island = FFreeIslands.back();
    FFreeIslands.pop_back();
  } else {
    island = static_cast<int>(FIslands.size());
    FIslands.emplace_back();
  }
  TIsland& fresh = FIslands[static_cast<std::size_t>(island)];
  fresh.Members.clear();
  fresh.MemberBits.clear();
  fresh.Neighbours.clear();
  fresh.NeighbourBits.clear();
  fresh.Joints.clear();
  fresh.JointBits.clear();
  fresh.Arbiters.clear();
  return island;
}

void TPhysicsRest::AddNeighbour(TIsland& Island, std::uint32_t Body, const TPhysicsBody& Neighbour) {
  // A box may meet one floor through both a contact and a joint; the floor is listed once.
  if (std::find(Island.Neighbours.begin(), Island.Neighbours.end(), Body) != Island.Neighbours.end()) return;
  Island.Neighbours.push_back(Body);
  Island.NeighbourBits.push_back(BitsOf(Neighbour));
}

void TPhysicsRest::EndStep(const TPhysicsBodyList& Bodies, const TPhysicsJointList& Joints,
                           const TPhysicsArbiterList& Arbiters, const std::vector<TPhysicsArbiter*>& Solved) {
  // Recorded even when nothing was kept, so changes made by the step itself do not wake islands in
  // the next one.
  FSeenArbiterChanges = Arbiters.Changes();
  FSeenBodyChanges = Bodies.Changes();
  FSeenJointChanges = Joints.Changes();
  // Only a body that stood still through the last step can rest after this one.
  if (!FKept || FCandidates == 0) return;
  const std::vector<IPhysicsBody>& bodies = Bodies.Items();
  const std::vector<IPhysicsJoint>& joints = Joints.Items();
  const std::size_t n = bodies.size();
  FParent.resize(n);
  for (std::size_t i = 0; i < n; ++i) FParent[i] = static_cast<std::uint32_t>(i);
  FMoved.assign(n, 0);
  FEndContacts.assign(n, 0);

  // Islands of the awake movable bodies, and whatever of them the step changed.
  const auto mark = [this](std::size_t body) { FMoved[Root(static_cast<std::uint32_t>(body))] = 1; };
  for (const TPhysicsArbiter* a : Solved) {
    const TPhysicsBody& b1 = *a->Body1();
    const TPhysicsBody& b2 = *a->Body2();
    const std::size_t i1 = IndexOf(b1);
    const std::size_t i2 = IndexOf(b2);
    const bool m1 = Movable(b1);
    const bool m2 = Movable(b2);
    if (m1) ++FEndContacts[i1];
    if (m2) ++FEndContacts[i2];
    // Immovable bodies never join groups. With floor 0, boxes 1 and 2 stacked and box 3 apart, the
    // groups are {1, 2} and {3}, so one stack can sleep while the other moves.
    if (m1 && m2) Join(static_cast<std::uint32_t>(i1), static_cast<std::uint32_t>(i2));
    const bool same = a->FRestStep == FStep && SameContacts(*a, a->FRestContacts, a->FRestNumContacts);
    // An arbiter without state kept in this step, such as one with a moving body, counts as
    // changed.
    if (!same || (!m1 && !StandsStill(b1)) || (!m2 && !StandsStill(b2))) mark(m1 ? i1 : i2);
  }
  // Joints of sleeping islands pass through here too and are marked for want of kept state. Their
  // roots get no entry in FRootIsland, so the later loops skip them and their island stays as it
  // is.
  for (std::size_t k = 0; k < joints.size(); ++k) {
    const TPhysicsJoint& j = *joints[k];
    const TPhysicsBody& b1 = *j.Body1();
    const TPhysicsBody& b2 = *j.Body2();
    if (!b1.InWorld() || !b2.InWorld()) continue;
    const bool m1 = Movable(b1);
    const bool m2 = Movable(b2);
    if (m1 && m2) Join(static_cast<std::uint32_t>(IndexOf(b1)), static_cast<std::uint32_t>(IndexOf(b2)));
    const bool same = FJointStartStep[k] == FStep && BitsOf(j) == FJointStartBits[k];
    if (!same || (!m1 && !StandsStill(b1)) || (!m2 && !StandsStill(b2))) mark(IndexOf(m1 ? b1 : b2));
  }
  for (std::size_t i = 0; i < n; ++i) {
    const TPhysicsBody& b = *bodies[i];
    if (!Movable(b) || Resting(i)) continue;
    // A contact that vanished in the pair pass is no longer in Solved and cannot mark anything
    // itself; only the differing contact count reveals it.
    if (FStartStep[i] != FStep || FEndContacts[i] != FStartContacts[i] || BitsOf(b) != FStartBits[i] || !Finite(b)) {
      mark(i);
    }
  }

  // Every island the step left as it was falls asleep.
  FRootIsland.assign(n, -1);
  // Every mark must be made before this loop, because a slot once given to a group is not taken
  // back.
  for (std::size_t i = 0; i < n; ++i) {
    const TPhysicsBody& b = *bodies[i];
    if (!Movable(b) || Resting(i)) continue;
    const int island = IslandOfRoot(Root(static_cast<std::uint32_t>(i)));
    if (island < 0) continue;
    TIsland& rest = FIslands[static_cast<std::size_t>(island)];
    rest.Members.push_back(static_cast<std::uint32_t>(i));
    rest.MemberBits.push_back(BitsOf(b));
  }
  for (TPhysicsArbiter* a : Solved) {
    const TPhysicsBody& b1 = *a->Body1();
    const TPhysicsBody& b2 = *a->Body2();
    const bool m1 = Movable(b1);
    const int island = FRootIsland[Root(static_cast<std::uint32_t>(IndexOf(m1 ? b1 : b2)))];
    if (island < 0) continue;
    TIsland& rest = FIslands[static_cast<std::size_t>(island)];
    // A plain pointer that does not keep the arbiter alive, which is why RemoveBody wakes all
    // islands before it removes arbiters.
    rest.Arbiters.push_back(a);
    if (!m1) AddNeighbour(rest, static_cast<std::uint32_t>(IndexOf(b1)), b1);
    if (!Movable(b2)) AddNeighbour(rest, static_cast<std::uint32_t>(IndexOf(b2)), b2);
  }
  for (std::size_t k = 0; k < joints.size(); ++k) {
    const TPhysicsJoint& j = *joints[k];
    const TPhysicsBody& b1 = *j.Body1();
    const TPhysicsBody& b2 = *j.Body2();
    if (!b1.InWorld() || !b2.InWorld()) continue;
    const bool m1 = Movable(b1);
    // The member loop has already assigned the slots, so this only looks one up; -1 means the
    // group changed or was asleep already.
    const int island = FRootIsland[Root(static_cast<std::uint32_t>(IndexOf(m1 ? b1 : b2)))];
    if (island < 0) continue;
    TIsland& rest = FIslands[static_cast<std::size_t>(island)];
    rest.Joints.push_back(static_cast<std::uint32_t>(k));
    rest.JointBits.push_back(BitsOf(j));
    if (!m1) AddNeighbour(rest, static_cast<std::uint32_t>(IndexOf(b1)), b1);
    if (!Movable(b2)) AddNeighbour(rest, static_cast<std::uint32_t>(IndexOf(b2)), b2);
  }
  for (std::size_t i = 0; i < n; ++i) {
    // Only a root's entry is ever set, so each island is handled once. FIslandOf is written this
    // late because the member loop skips bodies that Resting reports.
    const int island = FRootIsland[i];
    if (island < 0) continue;
    TIsland& rest = FIslands[static_cast<std::size_t>(island)];
    rest.Asleep = true;
    for (std::uint32_t body : rest.Members) FIslandOf[body] = island;
    FRestingBodies += static_cast<int>(rest.Members.size());
  }
}
