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
  FArbiters->Clear();
  FJoints->Clear();
  FBodies->Clear();
}

void TPhysicsWorld::BroadPhase() {
  // Collide writes only Position, Normal, Separation and Feature, so every other field of
  // a contact it hands over stays 0.
  TContactPair scratch{};
  const std::vector<IPhysicsBody>& bodies = FBodies->Items();
  const std::size_t n = bodies.size();
  FEntries.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const TPhysicsBody& b = *bodies[i];
    FEntries[i] = {TBoxShape::Of(b), b.AddressKey(), b.InvMass() != 0.0f};
  }

  TPhysicsArbiterList& arbiters = *FArbiters;
  for (std::size_t i = 0; i < n; ++i) {
    const TPairEntry& ei = FEntries[i];
    for (std::size_t j = i + 1; j < n; ++j) {
      const TPairEntry& ej = FEntries[j];
      if (!ei.Movable && !ej.Movable) continue;
      // The lower-ordered body is box A, so normals point from the arbiter's Body1.
      const bool iLower = ei.Key <= ej.Key;
      const TBoxShape& a = iLower ? ei.Shape : ej.Shape;
      const TBoxShape& b = iLower ? ej.Shape : ei.Shape;
      const int count = CannotTouch(a, b) ? 0 : Collide(scratch, a, b);
      const int bucket = TPhysicsArbiterList::BucketOfKeys(ei.Key, ej.Key);
      if (count > 0) {
        if (TPhysicsArbiter* arbiter = arbiters.FindIn(bucket, bodies[i].get(), bodies[j].get())) {
          arbiter->Update(scratch, count);
        } else {
          arbiters.Add(TPhysicsArbiter::Create(bodies[i], bodies[j], scratch, count));
        }
      } else if (arbiters.Occupied(bucket)) {
        arbiters.RemoveFrom(bucket, bodies[i].get(), bodies[j].get());
      }
    }
  }
}

void TPhysicsWorld::Step(float Dt) {
  const float invDt = Dt > 0.0f ? 1.0f / Dt : 0.0f;
  BroadPhase();

  const std::vector<IPhysicsBody>& bodies = FBodies->Items();
  for (const IPhysicsBody& handle : bodies) {
    TPhysicsBody& b = *handle;
    if (b.InvMass() == 0.0f) continue;
    b.VelocityRef() += Dt * (FGravity + b.InvMass() * b.Force());
    b.SetAngularVelocity(b.AngularVelocity() + Dt * b.InvInertia() * b.Torque());
    b.SetBiasVelocity({0.0f, 0.0f});
    b.SetBiasAngularVelocity(0.0f);
  }

  const std::vector<IPhysicsJoint>& joints = FJoints->Items();
  FArbiters->ForEach([invDt](TPhysicsArbiter& a) { a.PreStep(invDt); });
  for (const IPhysicsJoint& joint : joints) joint->PreStep(invDt);

  for (int i = 0; i < FIterations; ++i) {
    FArbiters->ForEach([](TPhysicsArbiter& a) { a.ApplyImpulse(); });
    for (const IPhysicsJoint& joint : joints) joint->ApplyImpulse();
  }

  for (const IPhysicsBody& handle : bodies) {
    TPhysicsBody& b = *handle;
    b.PositionRef() += Dt * (b.Velocity() + b.BiasVelocity());
    b.SetRotation(b.Rotation() + Dt * (b.AngularVelocity() + b.BiasAngularVelocity()));
    b.SetForce({0.0f, 0.0f});
    b.SetTorque(0.0f);
  }
}
