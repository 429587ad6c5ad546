#pragma once
// The contact state of one touching pair of bodies, and the fixed hash table that holds
// the arbiters of a world.
#include <array>
#include <bit>
#include <cstdint>
#include <memory>

#include "physics/KSPhysicsBody.h"
#include "physics/KSPhysicsCollide.h"

// Penetration the contact solver leaves alone, so resting contacts keep touching. In
// pixels: half a pixel of a 36-pixel box is what a centimetre is to a box a metre wide; a
// slop far below a pixel lets each step's correction rock a stack until it falls.
inline constexpr float AllowedPenetration = 0.5f;

class TPhysicsArbiter;
using IPhysicsArbiter = std::shared_ptr<TPhysicsArbiter>;

class TPhysicsArbiter {
 public:
  // The body that orders lower becomes Body1; the contacts' normals must point from it
  // towards the other one.
  static IPhysicsArbiter Create(IPhysicsBody Body1, IPhysicsBody Body2, const TContactPair& Contacts,
                                int Count);

  const IPhysicsBody& Body1() const { return FBody1; }
  const IPhysicsBody& Body2() const { return FBody2; }
  const IPhysicsArbiter& Next() const { return FNext; }
  void SetNext(IPhysicsArbiter A) { FNext = std::move(A); }
  void PreStep(float InvDt);
  void ApplyImpulse();
  // Takes this step's contacts, carrying the impulses of contacts with the same features.
  void Update(const TContactPair& NewContacts, int Count);

  float Friction() const { return FFriction; }
  int NumContacts() const { return FNumContacts; }
  const TContactPair& Contacts() const { return FContacts; }

 private:
  friend class TPhysicsArbiterList;
  friend class TPhysicsWorld;
  friend class TPhysicsRest;
  TPhysicsArbiter(IPhysicsBody Body1, IPhysicsBody Body2, const TContactPair& Contacts, int Count);

  IPhysicsBody FBody1;
  IPhysicsBody FBody2;
  IPhysicsArbiter FNext;
  float FFriction = 0.0f;
  int FNumContacts = 0;
  TContactPair FContacts{};
  // The world's pair pass that last found this pair touching.
  std::uint32_t FPassStamp = 0;
  // The contacts at the start of step FRestStep, to tell whether the step changed them.
  TContactPair FRestContacts{};
  int FRestNumContacts = 0;
  std::uint32_t FRestStep = 0;
};

class TPhysicsArbiterList {
 public:
  static constexpr int BucketCount = 16384;

  TPhysicsArbiterList() = default;
  TPhysicsArbiterList(const TPhysicsArbiterList&) = delete;
  TPhysicsArbiterList& operator=(const TPhysicsArbiterList&) = delete;
  ~TPhysicsArbiterList() { Clear(); }

  // Bucket of a pair: the same for either order of the two bodies.
  static int BucketOf(const TPhysicsBody& X, const TPhysicsBody& Y) {
    return BucketOfKeys(X.AddressKey(), Y.AddressKey());
  }
  static int BucketOfKeys(std::uint32_t X, std::uint32_t Y) { return static_cast<int>(((X + Y) >> 4) & 0x3FFFu); }

  int Count() const { return FCount; }
  // Counts every addition and removal, so that a change made from outside a step shows.
  std::uint64_t Changes() const { return FChanges; }
  // No duplicate check: the pair pass adds only after Find failed.
  void Add(IPhysicsArbiter Arbiter);
  void Clear();
  void Remove(const IPhysicsBody& BodyA, const IPhysicsBody& BodyB);
  IPhysicsArbiter Find(const IPhysicsBody& BodyA, const IPhysicsBody& BodyB) const;
  // Ascending bucket index, and within a bucket the latest added first. Removing any
  // arbiter during an iteration is safe; one added during it may or may not be visited.
  IPhysicsArbiter First();
  IPhysicsArbiter Next();

  // Visits every arbiter in the order of First/Next without touching the cursor or the
  // reference counts; the table must not change meanwhile.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (int word = 0; word < WordCount; ++word) {
      for (std::uint64_t bits = FOccupied[static_cast<std::size_t>(word)]; bits != 0; bits &= bits - 1) {
        const int bucket = word * 64 + std::countr_zero(bits);
        for (TPhysicsArbiter* a = FBuckets[static_cast<std::size_t>(bucket)].get(); a != nullptr;
             a = a->FNext.get()) {
          visit(*a);
        }
      }
    }
  }

 private:
  friend class TPhysicsWorld;
  static constexpr int WordCount = BucketCount / 64;

  // Find and Remove with the pair's bucket already known (the pair pass keeps the keys).
  TPhysicsArbiter* FindIn(int Bucket, const TPhysicsBody* X, const TPhysicsBody* Y) const;
  void RemoveFrom(int Bucket, const TPhysicsBody* X, const TPhysicsBody* Y);
  bool Occupied(int Bucket) const {
    return (FOccupied[static_cast<std::size_t>(Bucket / 64)] >> (Bucket % 64) & 1u) != 0;
  }

  // Drops, in one walk over the table, every arbiter the pair pass would have tested
  // whose stamp is not Stamp: both bodies listed and at least one of them movable.
  void RemoveUnstamped(std::uint32_t Stamp);
  // Drops every arbiter of the body, in one walk over the table.
  void RemoveAllOf(const TPhysicsBody* Body);
  // Takes *Link out of Bucket's chain; Previous is the arbiter before it, if any.
  void Unlink(int Bucket, IPhysicsArbiter* Link, const IPhysicsArbiter* Previous);

  // First non-empty bucket after Bucket, or BucketCount when there is none.
  int NextOccupiedBucket(int Bucket) const;
  void MarkOccupied(int Bucket, bool Occupied);

  std::array<IPhysicsArbiter, BucketCount> FBuckets{};
  // One bit per bucket whose chain is not empty, so iteration skips empty buckets.
  std::array<std::uint64_t, WordCount> FOccupied{};
  int FCount = 0;
  std::uint64_t FChanges = 0;
  int FCursorIndex = -1;
  IPhysicsArbiter FCursorCurrent;
};

using IPhysicsArbiterList = std::shared_ptr<TPhysicsArbiterList>;
