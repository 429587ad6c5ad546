#pragma once
// The world's ordered lists of bodies and joints. An entry's index is its place in
// insertion order; entries leave the lists only all at once. A body taken out one by one
// stays in its place, marked removed, so every other index keeps pointing where it did.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "physics/KSPhysicsBody.h"
#include "physics/KSPhysicsJoint.h"

template <typename Handle>
class TPhysicsHandleList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  const Handle& Get(int Index) const {
    if (Index < 0 || Index >= Count()) {
      throw std::out_of_range("Physics list index " + std::to_string(Index) +
                              " is out of bounds (count " + std::to_string(Count()) + ")");
    }
    return FItems[static_cast<std::size_t>(Index)];
  }
  // Unchecked access for the solver's loops.
  const std::vector<Handle>& Items() const { return FItems; }

 protected:
  int Append(Handle Item) {
    FItems.push_back(std::move(Item));
    return Count() - 1;
  }
  std::vector<Handle> FItems;
};

class TPhysicsBodyList : public TPhysicsHandleList<IPhysicsBody> {
 public:
  TPhysicsBodyList() = default;
  TPhysicsBodyList(const TPhysicsBodyList&) = delete;
  TPhysicsBodyList& operator=(const TPhysicsBodyList&) = delete;
  ~TPhysicsBodyList() { Clear(); }

  // Gives the body the next serial, which orders and hashes its pairs. A body can be in
  // one list at a time: a second entry would be tested against itself.
  int Add(IPhysicsBody Item);
  // Marks the body at Index removed; false when it already was. Throws std::out_of_range
  // for an index the list does not hold.
  bool MarkRemoved(int Index);
  void Clear();
  // Counts removals and clears (bodies only ever join at the end otherwise).
  std::uint64_t Changes() const { return FChanges; }

 private:
  std::uint32_t FLastSerial = 0;
  std::uint64_t FChanges = 0;
};

class TPhysicsJointList : public TPhysicsHandleList<IPhysicsJoint> {
 public:
  int Add(IPhysicsJoint Item);
  void Clear() {
    FItems.clear();
    ++FChanges;
  }
  // Counts additions and clears.
  std::uint64_t Changes() const { return FChanges; }

 private:
  std::uint64_t FChanges = 0;
};

using IPhysicsBodyList = std::shared_ptr<TPhysicsBodyList>;
using IPhysicsJointList = std::shared_ptr<TPhysicsJointList>;
