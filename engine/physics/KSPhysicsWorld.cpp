/*
 * Advances the bodies by one time step. Step first lets BroadPhase copy each body's shape into
 * FEntries and bring the arbiters in line with the pairs that touch now, by a sweep or by testing
 * all pairs. It then applies forces to the velocities, prepares arbiters and joints, runs the
 * impulse iterations over both, and only then moves the bodies. FEntries and the body list share
 * their indices, which is why a removed body keeps its slot and is skipped by its flag.
 */
#include "physics/KSPhysicsWorld.h"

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
  // Arbiters and joints refer to bodies, so they go before the body list resets the serials.
  FArbiters->Clear();
  FJoints->Clear();
  FBodies->Clear();
}

void TPhysicsWorld::RemoveBody(int Index) {
  // An index outside the list throws in MarkRemoved, before any arbiter is touched.
  if (!FBodies->MarkRemoved(Index)) return;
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
  FEntries.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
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
  // The circle test is the cheap way out; Collide runs only for pairs it cannot rule out.
  const int count = CannotTouch(a, b) ? 0 : Collide(Scratch, a, b);
  const int bucket = TPhysicsArbiterList::BucketOfKeys(ei.Key, ej.Key);
  TPhysicsArbiterList& arbiters = *FArbiters;
  const std::vector<IPhysicsBody>& bodies = FBodies->Items();
  if (count > 0) {
    if (TPhysicsArbiter* arbiter = arbiters.FindIn(bucket, bodies[I].get(), bodies[J].get())) {
      arbiter->Update(Scratch, count);
      arbiter->FPassStamp = FPassStamp;
    } else {
      IPhysicsArbiter added = TPhysicsArbiter::Create(bodies[I], bodies[J], Scratch, count);
      // A new arbiter needs the stamp as well, or RemoveUnstamped would drop it at the end of the
      // same sweep.
      added->FPassStamp = FPassStamp;
      arbiters.Add(std::move(added));
    }
  } else if (RemoveUntouched && arbiters.Occupied(bucket)) {
    // Only the all-pairs pass removes here. The sweep never visits pairs whose bounds have parted,
    // so it leaves all removal to the stamps.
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
      UpdatePair(i, j, scratch, true);
    }
  }
}

void TPhysicsWorld::SweepPairs() {
  FBounds.resize(FEntries.size());
  for (std::size_t i = 0; i < FEntries.size(); ++i) FBounds[i] = TPairBounds::Of(FEntries[i].Shape, FEntries[i].Movable);
  FPairFinder.Find(FBounds, FPairs);
  // Adding in the all-pairs order puts every new arbiter at the same place of its chain.
  ++FPassStamp;
  TContactPair scratch{};
  for (const TBodyPair& pair : FPairs) {
    if (!FEntries[pair.First].InWorld || !FEntries[pair.Second].InWorld) continue;
    UpdatePair(pair.First, pair.Second, scratch, false);
  }
  // Every other pair the all-pairs pass would have tested has no contact now.
  FArbiters->RemoveUnstamped(FPassStamp);
}

void TPhysicsWorld::Step(float Dt) {
  // A Dt of 0 or less gives 0 instead of a division by zero, and with it a joint bias of 0.
  const float invDt = Dt > 0.0f ? 1.0f / Dt : 0.0f;
  BroadPhase();

  const std::vector<IPhysicsBody>& bodies = FBodies->Items();
  for (const IPhysicsBody& handle : bodies) {
    TPhysicsBody& b = *handle;
    if (b.InvMass() == 0.0f || b.Removed()) continue;
    // Velocities change before positions, so the new velocity already moves the body in this step:
    // from rest, with gravity 0.1, Dt 1 and nothing else acting, it gains 0.1 and moves 0.1.
    b.VelocityRef() += Dt * (FGravity + b.InvMass() * b.Force());
    b.SetAngularVelocity(b.AngularVelocity() + Dt * b.InvInertia() * b.Torque());
    // The bias velocities hold the position correction of one step only; left standing, they would
    // push the body again in the next.
    b.SetBiasVelocity({0.0f, 0.0f});
    b.SetBiasAngularVelocity(0.0f);
  }

  const std::vector<IPhysicsJoint>& joints = FJoints->Items();
  FArbiters->ForEach([invDt](TPhysicsArbiter& a) { a.PreStep(invDt); });
  // PreStep applies the joint's stored impulse to the velocities, so it has to follow the force
  // update and come before the first iteration.
  for (const IPhysicsJoint& joint : joints) {
    if (JoinsBodiesInWorld(*joint)) joint->PreStep(invDt);
  }

  for (int i = 0; i < FIterations; ++i) {
    FArbiters->ForEach([](TPhysicsArbiter& a) { a.ApplyImpulse(); });
    for (const IPhysicsJoint& joint : joints) {
      if (JoinsBodiesInWorld(*joint)) joint->ApplyImpulse();
    }
  }

  for (const IPhysicsBody& handle : bodies) {
    TPhysicsBody& b = *handle;
    // Unlike the force loop, this one includes immovable bodies, so one that was given a velocity
    // travels at it, unaffected by gravity.
    if (b.Removed()) continue;
    b.PositionRef() += Dt * (b.Velocity() + b.BiasVelocity());
    b.SetRotation(b.Rotation() + Dt * (b.AngularVelocity() + b.BiasAngularVelocity()));
    b.SetForce({0.0f, 0.0f});
    b.SetTorque(0.0f);
  }
}
