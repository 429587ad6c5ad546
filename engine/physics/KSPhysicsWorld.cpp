#include "physics/KSPhysicsWorld.h"

#include <algorithm>

TPhysicsWorld::TPhysicsWorld(const TVector2& Gravity, int Iterations)
    : FBodies(std::make_shared<TPhysicsBodyList>()),
      FJoints(std::make_shared<TPhysicsJointList>()),
      FArbiters(std::make_shared<TPhysicsArbiterList>()),
      FGravity(Gravity),
      FIterations(Iterations),
      FActive(1) {}

IPhysicsWorld TPhysicsWorld::Create(const TVector2& Gravity, int Iterations) {
  return IPhysicsWorld(new TPhysicsWorld(Gravity, Iterations));
}

TPhysicsWorld::~TPhysicsWorld() {
  Clear();
  FActive = 0;
}

void TPhysicsWorld::Clear() {
  FRest.Clear();
  FSolved.clear();
  FArbiters->Clear();
  FJoints->Clear();
  FBodies->Clear();
}

void TPhysicsWorld::RemoveBody(int Index) {
  if (!FBodies->MarkRemoved(Index)) return;
  // Its contacts go, and resting islands keep pointers to theirs.
  FRest.WakeAll();
  FArbiters->RemoveAllOf(FBodies->Get(Index).get());
}

namespace {

bool JoinsBodiesInWorld(const TPhysicsJoint& Joint) {
  return !Joint.Body1()->Removed() && !Joint.Body2()->Removed();
}

}  // namespace

void TPhysicsWorld::BroadPhase() {
  const std::vector<IPhysicsBody>& bodies = FBodies->Items();
  const std::size_t n = bodies.size();
  const std::size_t kept = std::min(FEntries.size(), n);
  FEntries.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    // A resting body stands where its entry was made, in the step it fell asleep.
    if (i < kept && FRest.Resting(i)) continue;
    const TPhysicsBody& b = *bodies[i];
    // A removed body counts as immovable, so the pair search passes over its pairs with
    // other immovable bodies at once; the pair pass skips the rest.
    const bool inWorld = !b.Removed();
    FEntries[i] = {TBoxShape::Of(b), b.AddressKey(), inWorld && b.InvMass() != 0.0f, inWorld};
  }
  if (FPairSearch == TPairSearch::AllPairs) {
    TestAllPairs();
  } else {
    SweepPairs();
  }
}

void TPhysicsWorld::UpdatePair(std::size_t I, std::size_t J, TContactPair& Scratch, bool RemoveUntouched) {
  const TPairEntry& ei = FEntries[I];
  const TPairEntry& ej = FEntries[J];
  // The lower-ordered body is box A, so normals point from the arbiter's Body1.
  const bool iLower = ei.Key <= ej.Key;
  const TBoxShape& a = iLower ? ei.Shape : ej.Shape;
  const TBoxShape& b = iLower ? ej.Shape : ei.Shape;
  const int count = CannotTouch(a, b) ? 0 : Collide(Scratch, a, b);
  if (count > 0) FRest.Touch(static_cast<std::uint32_t>(I), static_cast<std::uint32_t>(J));
  const int bucket = TPhysicsArbiterList::BucketOfKeys(ei.Key, ej.Key);
  TPhysicsArbiterList& arbiters = *FArbiters;
  const std::vector<IPhysicsBody>& bodies = FBodies->Items();
  if (count > 0) {
    if (TPhysicsArbiter* arbiter = arbiters.FindIn(bucket, bodies[I].get(), bodies[J].get())) {
      arbiter->Update(Scratch, count);
      arbiter->FPassStamp = FPassStamp;
    } else {
      IPhysicsArbiter added = TPhysicsArbiter::Create(bodies[I], bodies[J], Scratch, count);
      added->FPassStamp = FPassStamp;
      arbiters.Add(std::move(added));
    }
  } else if (RemoveUntouched && arbiters.Occupied(bucket)) {
    arbiters.RemoveFrom(bucket, bodies[I].get(), bodies[J].get());
  }
}

void TPhysicsWorld::TestAllPairs() {
  // Collide writes only Position, Normal, Separation and Feature, so every other field of
  // a contact it hands over stays 0.
  TContactPair scratch{};
  const std::size_t n = FEntries.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (!FEntries[i].Movable && !FEntries[j].Movable) continue;
      if (!FEntries[i].InWorld || !FEntries[j].InWorld) continue;
      if (FRest.PassesOver(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j))) continue;
      UpdatePair(i, j, scratch, true);
    }
  }
}

void TPhysicsWorld::SweepPairs() {
  const std::size_t kept = std::min(FBounds.size(), FEntries.size());
  FBounds.resize(FEntries.size());
  for (std::size_t i = 0; i < FEntries.size(); ++i) {
    if (i < kept && FRest.Resting(i)) continue;
    FBounds[i] = TPairBounds::Of(FEntries[i].Shape, FEntries[i].Movable);
  }
  FPairFinder.Find(FBounds, FPairs);
  // Adding in the all-pairs order puts every new arbiter at the same place of its chain.
  ++FPassStamp;
  // Before the pass: an island a pair wakes keeps the arbiters of the pairs passed over.
  FRest.StampResting(FPassStamp);
  TContactPair scratch{};
  for (const TBodyPair& pair : FPairs) {
    if (!FEntries[pair.First].InWorld || !FEntries[pair.Second].InWorld) continue;
    if (FRest.PassesOver(pair.First, pair.Second)) continue;
    UpdatePair(pair.First, pair.Second, scratch, false);
  }
  // Every other pair the all-pairs pass would have tested has no contact now.
  FArbiters->RemoveUnstamped(FPassStamp);
}

void TPhysicsWorld::Step(float Dt) {
  const float invDt = Dt > 0.0f ? 1.0f / Dt : 0.0f;
  FRest.BeginStep(FRestingIslands == TRestingIslands::Skip, Dt, *FBodies, *FJoints, *FArbiters);
  BroadPhase();

  const std::vector<IPhysicsBody>& bodies = FBodies->Items();
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    TPhysicsBody& b = *bodies[i];
    if (b.InvMass() == 0.0f || b.Removed() || FRest.Resting(i)) continue;
    b.VelocityRef() += Dt * (FGravity + b.InvMass() * b.Force());
    b.SetAngularVelocity(b.AngularVelocity() + Dt * b.InvInertia() * b.Torque());
    b.SetBiasVelocity({0.0f, 0.0f});
    b.SetBiasAngularVelocity(0.0f);
  }

  FSolved.clear();
  FArbiters->ForEach([this](TPhysicsArbiter& a) {
    if (!FRest.Resting(*a.Body1()) && !FRest.Resting(*a.Body2())) FSolved.push_back(&a);
  });
  const std::vector<IPhysicsJoint>& joints = FJoints->Items();
  const auto solved = [this](const TPhysicsJoint& joint) {
    return JoinsBodiesInWorld(joint) && !FRest.Resting(*joint.Body1()) && !FRest.Resting(*joint.Body2());
  };
  for (TPhysicsArbiter* a : FSolved) a->PreStep(invDt);
  for (const IPhysicsJoint& joint : joints) {
    if (solved(*joint)) joint->PreStep(invDt);
  }

  for (int i = 0; i < FIterations; ++i) {
    for (TPhysicsArbiter* a : FSolved) a->ApplyImpulse();
    for (const IPhysicsJoint& joint : joints) {
      if (solved(*joint)) joint->ApplyImpulse();
    }
  }

  for (std::size_t i = 0; i < bodies.size(); ++i) {
    TPhysicsBody& b = *bodies[i];
    if (b.Removed() || FRest.Resting(i)) continue;
    b.PositionRef() += Dt * (b.Velocity() + b.BiasVelocity());
    b.SetRotation(b.Rotation() + Dt * (b.AngularVelocity() + b.BiasAngularVelocity()));
    b.SetForce({0.0f, 0.0f});
    b.SetTorque(0.0f);
  }
  FRest.EndStep(*FBodies, *FJoints, *FArbiters, FSolved);
}
