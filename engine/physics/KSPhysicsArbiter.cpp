/*
 * Solves the contacts of touching body pairs with accumulated impulses, and keeps those pairs in a
 * hash table of singly linked chains. Update must come before PreStep, which computes the
 * effective masses and bias that ApplyImpulse then uses; ApplyImpulse can run repeatedly, each
 * pass refining the impulses stored in the contacts. Those impulses survive into the next step
 * through Update, so the solver starts close to its last answer. In the table, additions and
 * removals keep the chains, occupancy bits and counters in step, and removals also repair the one
 * cursor that First and Next share.
 */
#include "physics/KSPhysicsArbiter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Fraction of the penetration beyond the slop that the bias velocities remove per step.
constexpr float ContactBiasFactor = 0.8f;

// Inverse of how easily an impulse along direction changes the pair's relative velocity there.
// With a unit direction, the squared length of r minus its squared projection is the squared lever
// arm: r = (3, 4) along (0, 1) gives 25 - 16 = 9, an arm of 3. At least one body must be movable,
// or k is zero.
float EffectiveMass(const TPhysicsBody& b1, const TPhysicsBody& b2, const TVector2& r1,
                    const TVector2& r2, const TVector2& direction) {
  const float rd1 = Dot(r1, direction);
  const float rd2 = Dot(r2, direction);
  const float k = b1.InvMass() + b2.InvMass() + b1.InvInertia() * (Dot(r1, r1) - rd1 * rd1) +
                  b2.InvInertia() * (Dot(r2, r2) - rd2 * rd2);
  return 1.0f / k;
}

}  // namespace

TPhysicsArbiter::TPhysicsArbiter(IPhysicsBody Body1, IPhysicsBody Body2, const TContactPair& Contacts,
                                 int Count) {
  // Only the bodies are swapped, not the contacts, so the normals must already follow the key
  // order. Equal keys, as with two unlisted bodies, keep the caller's order.
  if (OrdersBefore(*Body2, *Body1)) std::swap(Body1, Body2);
  FBody1 = std::move(Body1);
  FBody2 = std::move(Body2);
  FNumContacts = Count;
  std::copy_n(Contacts.begin(), Count, FContacts.begin());
  // A negative product would make the friction NaN and poison both bodies.
  FFriction = std::sqrt(std::max(0.0f, FBody1->Friction() * FBody2->Friction()));
}

IPhysicsArbiter TPhysicsArbiter::Create(IPhysicsBody Body1, IPhysicsBody Body2,
                                        const TContactPair& Contacts, int Count) {
  if (!Body1 || !Body2) throw std::invalid_argument("Physics arbiter: both bodies are required");
  if (Count < 0 || Count > static_cast<int>(Contacts.size())) {
    throw std::invalid_argument("Physics arbiter: a pair has 0 to 2 contacts");
  }
  return IPhysicsArbiter(new TPhysicsArbiter(std::move(Body1), std::move(Body2), Contacts, Count));
}

// Count must be 0 to 2 here as well; only Create checks it.
void TPhysicsArbiter::Update(const TContactPair& NewContacts, int Count) {
  // Built apart from FContacts because the old entries are still being read: if features A, B come
  // back as B, A, writing in place would lose A's impulses before the second contact looked for
  // them.
  TContactPair merged{};
  for (int i = 0; i < Count; ++i) {
    const TContact& fresh = NewContacts[static_cast<std::size_t>(i)];
    TContact& out = merged[static_cast<std::size_t>(i)];
    out = fresh;
    for (int j = 0; j < FNumContacts; ++j) {
      const TContact& old = FContacts[static_cast<std::size_t>(j)];
      if (old.Feature.Value() == fresh.Feature.Value()) {
        out.Pn = old.Pn;
        out.Pt = old.Pt;
        out.Pnb = old.Pnb;
        break;
      }
    }
  }
  std::copy_n(merged.begin(), Count, FContacts.begin());
  FNumContacts = Count;
}

void TPhysicsArbiter::PreStep(float InvDt) {
  TPhysicsBody& b1 = *FBody1;
  TPhysicsBody& b2 = *FBody2;
  for (int i = 0; i < FNumContacts; ++i) {
    TContact& c = FContacts[static_cast<std::size_t>(i)];
    const TVector2 r1 = c.Position - b1.Position();
    const TVector2 r2 = c.Position - b2.Position();
    const TVector2 tangent = Cross(c.Normal, 1.0f);
    c.MassNormal = EffectiveMass(b1, b2, r1, r2, c.Normal);
    c.MassTangent = EffectiveMass(b1, b2, r1, r2, tangent);
    // Zero until the penetration exceeds the slop, then positive, pushing the bodies apart. With
    // InvDt 60, a separation of -2.5 leaves -2 beyond the slop and gives 0.8 * 60 * 2 = 96; a
    // separation of -0.3 gives 0.
    c.Bias = -ContactBiasFactor * InvDt * std::min(0.0f, c.Separation + AllowedPenetration);
    // The bias velocities start from zero every step, and so does their impulse: carried
    // over, its clamp would let this step's correction pull the two bodies together.
    c.Pnb = 0.0f;
    // Warm start; the bias impulse is not carried into the new step's velocities.
    ApplyPairImpulse(b1, b2, r1, r2, c.Pn * c.Normal + c.Pt * tangent);
  }
}

void TPhysicsArbiter::ApplyImpulse() {
  TPhysicsBody& b1 = *FBody1;
  TPhysicsBody& b2 = *FBody2;
  for (int i = 0; i < FNumContacts; ++i) {
    TContact& c = FContacts[static_cast<std::size_t>(i)];
    c.R1 = c.Position - b1.Position();
    c.R2 = c.Position - b2.Position();

    TVector2 dv = RelativeVelocity(b1, b2, c.R1, c.R2);
    float dPn = -Dot(dv, c.Normal) * c.MassNormal;
    const float pn0 = c.Pn;
    // The clamp is on the running total, not on this pass's change, so a later pass can take back
    // an earlier excess without the contact ever pulling. With Pn 5 and dPn -8, Pn becomes 0 and
    // only -5 is applied.
    c.Pn = std::max(pn0 + dPn, 0.0f);
    dPn = c.Pn - pn0;
    ApplyPairImpulse(b1, b2, c.R1, c.R2, dPn * c.Normal);

    const TVector2 dvb = b2.BiasVelocity() + Cross(b2.BiasAngularVelocity(), c.R2) - b1.BiasVelocity() -
                         Cross(b1.BiasAngularVelocity(), c.R1);
    float dPnb = c.MassNormal * (c.Bias - Dot(dvb, c.Normal));
    const float pnb0 = c.Pnb;
    c.Pnb = std::max(pnb0 + dPnb, 0.0f);
    dPnb = c.Pnb - pnb0;
    ApplyPairBiasImpulse(b1, b2, c.R1, c.R2, dPnb * c.Normal);

    // Measured again because the normal impulse has just changed the velocities.
    dv = RelativeVelocity(b1, b2, c.R1, c.R2);
    const TVector2 tangent = Cross(c.Normal, 1.0f);
    float dPt = -Dot(dv, tangent) * c.MassTangent;
    // Friction is limited by the normal impulse updated just above. Two bodies of friction 0.2
    // give FFriction 0.2, so a Pn of 10 holds Pt within -2 to 2.
    const float maxPt = FFriction * c.Pn;
    const float pt0 = c.Pt;
    c.Pt = std::max(std::min(pt0 + dPt, maxPt), -maxPt);
    dPt = c.Pt - pt0;
    ApplyPairImpulse(b1, b2, c.R1, c.R2, dPt * tangent);
  }
}

void TPhysicsArbiterList::MarkOccupied(int Bucket, bool Occupied) {
  const std::uint64_t bit = std::uint64_t{1} << (Bucket % 64);
  std::uint64_t& word = FOccupied[static_cast<std::size_t>(Bucket / 64)];
  word = Occupied ? (word | bit) : (word & ~bit);
}

// The search excludes Bucket itself, so -1 starts it at bucket 0.
int TPhysicsArbiterList::NextOccupiedBucket(int Bucket) const {
  int from = Bucket + 1;
  while (from < BucketCount) {
    const int word = from / 64;
    // The shift drops the buckets below from, so the count of trailing zeros is the distance to
    // the next occupied one. For Bucket 129, from is 130: word 2, shifted by 2.
    const std::uint64_t bits = FOccupied[static_cast<std::size_t>(word)] >> (from % 64);
    if (bits != 0) return from + std::countr_zero(bits);
    from = (word + 1) * 64;
  }
  return BucketCount;
}

void TPhysicsArbiterList::Add(IPhysicsArbiter Arbiter) {
  if (!Arbiter) throw std::invalid_argument("Physics arbiter table: cannot add an empty arbiter handle");
  // The bucket comes from the bodies' keys, so a body's key must not change while its arbiters are
  // in the table, or lookups would search another chain.
  const int bucket = BucketOf(*Arbiter->FBody1, *Arbiter->FBody2);
  IPhysicsArbiter& head = FBuckets[static_cast<std::size_t>(bucket)];
  Arbiter->FNext = std::move(head);
  head = std::move(Arbiter);
  MarkOccupied(bucket, true);
  ++FCount;
  ++FChanges;
}

namespace {

// The pair order decides which body is Body1, so a pair is the same either way round.
bool IsPairOf(const TPhysicsArbiter& a, const TPhysicsBody* x, const TPhysicsBody* y) {
  const TPhysicsBody* b1 = a.Body1().get();
  const TPhysicsBody* b2 = a.Body2().get();
  return (b1 == x && b2 == y) || (b1 == y && b2 == x);
}

}  // namespace

// Returns a plain pointer that owns nothing; it is good only while the arbiter stays alive.
TPhysicsArbiter* TPhysicsArbiterList::FindIn(int Bucket, const TPhysicsBody* X, const TPhysicsBody* Y) const {
  for (TPhysicsArbiter* a = FBuckets[static_cast<std::size_t>(Bucket)].get(); a != nullptr; a = a->FNext.get()) {
    if (IsPairOf(*a, X, Y)) return a;
  }
  return nullptr;
}

IPhysicsArbiter TPhysicsArbiterList::Find(const IPhysicsBody& BodyA, const IPhysicsBody& BodyB) const {
  if (!BodyA || !BodyB) return nullptr;
  for (const IPhysicsArbiter* link = &FBuckets[static_cast<std::size_t>(BucketOf(*BodyA, *BodyB))];
       *link; link = &(*link)->FNext) {
    if (IsPairOf(**link, BodyA.get(), BodyB.get())) return *link;
  }
  return nullptr;
}

void TPhysicsArbiterList::Remove(const IPhysicsBody& BodyA, const IPhysicsBody& BodyB) {
  if (!BodyA || !BodyB) return;
  RemoveFrom(BucketOf(*BodyA, *BodyB), BodyA.get(), BodyB.get());
}

void TPhysicsArbiterList::RemoveFrom(int Bucket, const TPhysicsBody* X, const TPhysicsBody* Y) {
  // link points at the slot owning the current arbiter, either the bucket head or a predecessor's
  // FNext, so removal is the same for both.
  IPhysicsArbiter* link = &FBuckets[static_cast<std::size_t>(Bucket)];
  const IPhysicsArbiter* previous = nullptr;
  while (*link && !IsPairOf(**link, X, Y)) {
    previous = link;
    link = &(*link)->FNext;
  }
  if (!*link) return;
  Unlink(Bucket, link, previous);
}

void TPhysicsArbiterList::Unlink(int Bucket, IPhysicsArbiter* Link, const IPhysicsArbiter* Previous) {
  // Holding the arbiter here keeps it alive while its successor is moved out and the cursor is
  // compared with it.
  IPhysicsArbiter found = std::move(*Link);
  *Link = std::move(found->FNext);
  --FCount;
  ++FChanges;
  if (!FBuckets[static_cast<std::size_t>(Bucket)]) MarkOccupied(Bucket, false);
  // An iteration standing on the removed arbiter goes on from its predecessor, or from
  // the start of the same bucket.
  if (FCursorCurrent == found) {
    if (Previous != nullptr) {
      // In a chain A, B, C with the cursor on the removed B, the cursor goes back to A, whose next
      // is already C.
      FCursorCurrent = *Previous;
    } else {
      FCursorCurrent = nullptr;
      // Next searches after this index, so it finds the same bucket again if its chain still has
      // arbiters, and otherwise moves on.
      FCursorIndex = Bucket - 1;
    }
  }
}

void TPhysicsArbiterList::RemoveUnstamped(std::uint32_t Stamp) {
  for (int bucket = NextOccupiedBucket(-1); bucket < BucketCount; bucket = NextOccupiedBucket(bucket)) {
    IPhysicsArbiter* link = &FBuckets[static_cast<std::size_t>(bucket)];
    const IPhysicsArbiter* previous = nullptr;
    while (*link) {
      const TPhysicsArbiter& a = **link;
      // A pair that was not tested keeps its arbiter, since its old stamp does not show that the
      // bodies have parted.
      const bool tested = a.FBody1->Listed() && a.FBody2->Listed() &&
                          (a.FBody1->InvMass() != 0.0f || a.FBody2->InvMass() != 0.0f);
      if (tested && a.FPassStamp != Stamp) {
        // link stays put, because its slot now holds the following arbiter.
        Unlink(bucket, link, previous);
      } else {
        previous = link;
        link = &(*link)->FNext;
      }
    }
  }
}

// An arbiter's bucket depends on both bodies, so one body's arbiters may be in any chain. Body is
// only compared, never dereferenced.
void TPhysicsArbiterList::RemoveAllOf(const TPhysicsBody* Body) {
  for (int bucket = NextOccupiedBucket(-1); bucket < BucketCount; bucket = NextOccupiedBucket(bucket)) {
    IPhysicsArbiter* link = &FBuckets[static_cast<std::size_t>(bucket)];
    const IPhysicsArbiter* previous = nullptr;
    while (*link) {
      const TPhysicsArbiter& a = **link;
      if (a.FBody1.get() == Body || a.FBody2.get() == Body) {
        Unlink(bucket, link, previous);
      } else {
        previous = link;
        link = &(*link)->FNext;
      }
    }
  }
}

IPhysicsArbiter TPhysicsArbiterList::First() {
  FCursorIndex = -1;
  FCursorCurrent = nullptr;
  return Next();
}

IPhysicsArbiter TPhysicsArbiterList::Next() {
  IPhysicsArbiter result = FCursorCurrent ? FCursorCurrent->FNext : nullptr;
  if (!result) {
    FCursorIndex = NextOccupiedBucket(FCursorIndex);
    if (FCursorIndex < BucketCount) {
      result = FBuckets[static_cast<std::size_t>(FCursorIndex)];
    } else {
      // Parks the cursor on the last bucket, so further calls keep returning null until First
      // restarts it.
      FCursorIndex = BucketCount - 1;
    }
  }
  FCursorCurrent = result;
  return result;
}

void TPhysicsArbiterList::Clear() {
  FCursorCurrent = nullptr;
  for (IPhysicsArbiter& head : FBuckets) {
    // Unlink the chain one by one so that arbiters do not keep each other alive.
    IPhysicsArbiter chain = std::move(head);
    while (chain) chain = std::move(chain->FNext);
  }
  FOccupied.fill(0);
  FCount = 0;
  // The change counter is advanced rather than reset, so a cleared table also shows as changed.
  ++FChanges;
  FCursorIndex = -1;
}
