/*
 * Checks contact arbiters and the bucketed table that holds them. The first tests create arbiters
 * directly and look at body order, friction, carried impulses and penetration bias. The table
 * tests share a fixture of six listed bodies, since serials decide which bucket a pair falls into.
 * The table is walked with a cursor of its own, set by First and moved on by Next, and the later
 * tests check that removal and clearing keep this cursor right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "PhysicsTestScene.h"

namespace {

// One number fills three fields with different values (0.8 gives 0.8, 0.4 and 0.2), so a test sees
// if they were swapped. With pn 0 the contact looks newly found, with nothing accumulated.
TContact ContactWith(std::uint8_t featureByte, float pn, float separation = 0.0f) {
  TContact c;
  c.Normal = {0, 1};
  c.Feature.InEdge2 = featureByte;
  c.Pn = pn;
  c.Pt = pn / 2;
  c.Pnb = pn / 4;
  c.Separation = separation;
  return c;
}

// Bodies with serials 1..count, so pairs whose serials have the same sum share a bucket.
class PhysicsArbiterTable : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 6; ++i) {
      bodies.push_back(TPhysicsBody::Create({1, 1}, 1));
      list.Add(bodies.back());
    }
  }
  IPhysicsArbiter Make(int serialA, int serialB) {
    TContactPair contacts{};
    return TPhysicsArbiter::Create(Body(serialA), Body(serialB), contacts, 1);
  }
  // Serials start at 1 and the vector at 0, so serial must be 1 to 6.
  const IPhysicsBody& Body(int serial) { return bodies[static_cast<std::size_t>(serial - 1)]; }
  // Uses the table's single cursor, so a call in the middle of another walk would disturb that
  // walk.
  std::vector<IPhysicsArbiter> Iterate() {
    std::vector<IPhysicsArbiter> seen;
    for (IPhysicsArbiter a = table.First(); a; a = table.Next()) seen.push_back(a);
    return seen;
  }

  std::vector<IPhysicsBody> bodies;
  TPhysicsBodyList list;
  TPhysicsArbiterList table;
};

}  // namespace

TEST(PhysicsArbiter, CreateOrdersTheBodiesAndMixesFriction) {
  TPhysicsBodyList list;
  const IPhysicsBody a = TPhysicsBody::Create({1, 1}, 1);
  const IPhysicsBody b = TPhysicsBody::Create({1, 1}, 1);
  list.Add(a);
  list.Add(b);
  a->SetFriction(0.5f);
  b->SetFriction(2.0f);
  TContactPair contacts{};
  // Passed in reverse: a was listed first and has the lower serial, so it must still come out as
  // Body1.
  const IPhysicsArbiter arbiter = TPhysicsArbiter::Create(b, a, contacts, 2);
  EXPECT_EQ(arbiter->Body1(), a);
  EXPECT_EQ(arbiter->Body2(), b);
  // Both the product 0.5 x 2.0 and its square root are 1, while an average would give 1.25.
  EXPECT_FLOAT_EQ(arbiter->Friction(), 1.0f);
  b->SetFriction(8.0f);
  EXPECT_FLOAT_EQ(arbiter->Friction(), 1.0f) << "friction is mixed once, at creation";
  // A contact pair has room for two, so a count of 3 is refused.
  EXPECT_THROW(TPhysicsArbiter::Create(a, b, contacts, 3), std::invalid_argument);
}

TEST(PhysicsArbiter, UpdateCarriesImpulsesOfMatchingFeaturesOnly) {
  const IPhysicsBody a = TPhysicsBody::CreateStatic({1, 1});
  const IPhysicsBody b = TPhysicsBody::Create({1, 1}, 1);
  const TContactPair old{ContactWith(1, 0.4f), ContactWith(2, 0.8f)};
  const IPhysicsArbiter arbiter = TPhysicsArbiter::Create(a, b, old, 2);
  // The contact of feature 2 remains (now listed first); feature 1 is replaced by 3.
  TContactPair fresh{ContactWith(2, 0.0f, -0.5f), ContactWith(3, 0.0f)};
  // A position that the old contact did not have shows that geometry comes from the new contact,
  // while only the impulses are carried over from the old one.
  fresh[0].Position = {7, 7};
  arbiter->Update(fresh, 2);
  ASSERT_EQ(arbiter->NumContacts(), 2);
  const TContact& kept = arbiter->Contacts()[0];
  EXPECT_FLOAT_EQ(kept.Pn, 0.8f);
  EXPECT_FLOAT_EQ(kept.Pt, 0.4f);
  EXPECT_FLOAT_EQ(kept.Pnb, 0.2f);
  EXPECT_EQ(kept.Position, TVector2(7, 7));
  EXPECT_FLOAT_EQ(kept.Separation, -0.5f);
  const TContact& replaced = arbiter->Contacts()[1];
  EXPECT_EQ(replaced.Pn, 0.0f);
  EXPECT_EQ(replaced.Pt, 0.0f);
  EXPECT_EQ(replaced.Pnb, 0.0f);

  // The count may also shrink: a second update with one contact drops the other.
  arbiter->Update(fresh, 1);
  EXPECT_EQ(arbiter->NumContacts(), 1);
}

TEST(PhysicsArbiter, PreStepBiasStartsBeyondTheSlop) {
  struct TCase {
    float separation;
    float invDt;
    float bias;
  };
  const IPhysicsBody floor = TPhysicsBody::CreateStatic({100, 20});
  const IPhysicsBody box = TPhysicsBody::Create({10, 10}, 1);
  constexpr float slop = AllowedPenetration;
  // The expected bias is 0.8 x invDt x the depth beyond the slop: 0.04 too deep gives 0.032 at
  // invDt 1 and 0.016 at 0.5. Depths up to and including the slop give 0, and so does invDt 0,
  // which stands for a step without time.
  for (const TCase& c : {TCase{0.0f, 1.0f, 0.0f}, TCase{-0.5f * slop, 1.0f, 0.0f}, TCase{-slop, 1.0f, 0.0f},
                         TCase{-slop - 0.04f, 1.0f, 0.8f * 0.04f}, TCase{-slop - 0.04f, 0.5f, 0.4f * 0.04f},
                         TCase{-slop - 0.04f, 0.0f, 0.0f}}) {
    const TContactPair contacts{ContactWith(1, 0.0f, c.separation)};
    const IPhysicsArbiter arbiter = TPhysicsArbiter::Create(floor, box, contacts, 1);
    arbiter->PreStep(c.invDt);
    EXPECT_NEAR(arbiter->Contacts()[0].Bias, c.bias, 1e-6f) << c.separation << " " << c.invDt;
  }
}

TEST_F(PhysicsArbiterTable, SharedBucketsChainAndFindEitherOrder) {
  // 1 + 4 and 2 + 3 are both 5; without this shared bucket the test would not exercise chaining.
  ASSERT_EQ(TPhysicsArbiterList::BucketOf(*Body(1), *Body(4)), TPhysicsArbiterList::BucketOf(*Body(2), *Body(3)));
  const IPhysicsArbiter a14 = Make(1, 4);
  const IPhysicsArbiter a23 = Make(3, 2);
  const IPhysicsArbiter a15 = Make(1, 5);
  table.Add(a14);
  table.Add(a23);
  table.Add(a15);
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table.Find(Body(1), Body(4)), a14);
  EXPECT_EQ(table.Find(Body(4), Body(1)), a14);
  EXPECT_EQ(table.Find(Body(2), Body(3)), a23);
  EXPECT_EQ(table.Find(Body(5), Body(1)), a15);
  EXPECT_EQ(table.Find(Body(1), Body(2)), nullptr);
  // Same bucket sum 5 but a different pair.
  EXPECT_EQ(table.Find(Body(1), Body(3)), nullptr);
  // Ascending buckets, latest added first within one.
  EXPECT_EQ(Iterate(), (std::vector<IPhysicsArbiter>{a23, a14, a15}));
  std::vector<TPhysicsArbiter*> visited;
  table.ForEach([&](TPhysicsArbiter& a) { visited.push_back(&a); });
  EXPECT_EQ(visited, (std::vector<TPhysicsArbiter*>{a23.get(), a14.get(), a15.get()}));
}

TEST_F(PhysicsArbiterTable, RemoveUnlinksFromAnyPlaceInTheChain) {
  const IPhysicsArbiter a14 = Make(1, 4);
  const IPhysicsArbiter a23 = Make(2, 3);
  const IPhysicsArbiter a56 = Make(5, 6);  // bucket 11
  table.Add(a14);
  table.Add(a23);
  table.Add(a56);
  // a14 was added before a23 and new arbiters go in front, so it is last in the chain. The bodies
  // are given in reverse to show that Remove, like Find, ignores their order.
  table.Remove(Body(4), Body(1));  // the tail of its chain
  EXPECT_EQ(table.Count(), 2);
  EXPECT_EQ(table.Find(Body(1), Body(4)), nullptr);
  EXPECT_EQ(table.Find(Body(2), Body(3)), a23);
  table.Remove(Body(1), Body(2));  // no such pair
  EXPECT_EQ(table.Count(), 2);
  table.Add(a14);
  table.Remove(Body(1), Body(4));  // now the head
  EXPECT_EQ(table.Find(Body(2), Body(3)), a23);
  EXPECT_EQ(Iterate(), (std::vector<IPhysicsArbiter>{a23, a56}));
  // A removed arbiter must not keep its link to a23, or it would still lead into the chain.
  EXPECT_EQ(a14->Next(), nullptr);
}

TEST_F(PhysicsArbiterTable, RemovingDuringIterationVisitsEveryOtherArbiterOnce) {
  std::vector<IPhysicsArbiter> all;
  // All 15 pairs of the six bodies. Their sums run from 3 to 11 with one to three pairs each, so
  // the walk meets single arbiters as well as longer chains.
  for (int a = 1; a <= 6; ++a) {
    for (int b = a + 1; b <= 6; ++b) {
      all.push_back(Make(a, b));
      table.Add(all.back());
    }
  }
  const std::vector<IPhysicsArbiter> order = Iterate();
  ASSERT_EQ(order.size(), all.size());
  // Remove the current one and, every third step, the one two places ahead of it.
  std::set<TPhysicsArbiter*> removedAhead;
  std::vector<IPhysicsArbiter> seen;
  for (IPhysicsArbiter a = table.First(); a; a = table.Next()) {
    seen.push_back(a);
    // The current arbiter leaves the table before Next is called, so the cursor must still know
    // where to go on. The local a keeps the arbiter alive for the lines below.
    table.Remove(a->Body1(), a->Body2());
    const auto place = static_cast<std::size_t>(std::find(order.begin(), order.end(), a) - order.begin());
    // Steps 1, 4, 7 and 10 remove places 2, 6, 10 and 14 of the original order, which leaves 11 of
    // the 15 to be seen. The place is looked up in order because the step count falls behind it
    // after each skip.
    if (seen.size() % 3 == 1 && place + 2 < order.size()) {
      const IPhysicsArbiter& ahead = order[place + 2];
      removedAhead.insert(ahead.get());
      table.Remove(ahead->Body1(), ahead->Body2());
    }
  }
  std::vector<IPhysicsArbiter> expected;
  for (const IPhysicsArbiter& a : order) {
    if (!removedAhead.count(a.get())) expected.push_back(a);
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.First(), nullptr);
}

TEST_F(PhysicsArbiterTable, ClearReleasesEveryArbiter) {
  // Weak pointers watch the arbiters without keeping them alive.
  std::weak_ptr<TPhysicsArbiter> first;
  std::weak_ptr<TPhysicsArbiter> second;
  {
    const IPhysicsArbiter a14 = Make(1, 4);
    const IPhysicsArbiter a23 = Make(2, 3);
    first = a14;
    second = a23;
    table.Add(a14);
    table.Add(a23);
    ASSERT_EQ(table.First(), a23);  // the cursor holds one too
  }
  // The local owners are gone, so only the table can still hold the arbiters. Clear must empty the
  // cursor as well as the buckets, or a23 would survive.
  table.Clear();
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(second.expired());
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.Find(Body(1), Body(4)), nullptr);
  EXPECT_EQ(table.First(), nullptr);
}
