/*
 * Fills and empties the world's body and joint lists and keeps the change counts that TPhysicsRest
 * compares between steps.
 */
#include "physics/KSPhysicsLists.h"

int TPhysicsBodyList::Add(IPhysicsBody Item) {
  if (!Item) throw std::invalid_argument("Physics body list: cannot add an empty body handle");
  if (Item->Listed()) throw std::invalid_argument("Physics body list: the body is already in a body list");
  // The shift to the address stand-in must not wrap into a key that is in use.
  if (FLastSerial >= (UINT32_MAX >> 4)) throw std::length_error("Physics body list: too many bodies");
  Item->FSerial = ++FLastSerial;
  return Append(std::move(Item));
}

bool TPhysicsBodyList::MarkRemoved(int Index) {
  TPhysicsBody& body = *Get(Index);
  if (body.FRemoved) return false;
  body.FRemoved = true;
  ++FChanges;
  return true;
}

void TPhysicsBodyList::Clear() {
  // Other handles may keep a body alive after the list lets go, so its serial and removed mark are
  // reset first.
  for (const IPhysicsBody& body : FItems) {
    body->FSerial = 0;
    body->FRemoved = false;
  }
  FItems.clear();
  FLastSerial = 0;
  ++FChanges;
}

int TPhysicsJointList::Add(IPhysicsJoint Item) {
  if (!Item) throw std::invalid_argument("Physics joint list: cannot add an empty joint handle");
  // Unlike a new body, a new joint is counted, so the next BeginStep wakes every island.
  ++FChanges;
  return Append(std::move(Item));
}
