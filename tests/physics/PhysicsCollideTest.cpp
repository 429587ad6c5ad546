#include <gtest/gtest.h>

#include <random>

#include "PhysicsTestScene.h"

namespace {

TBoxShape Box(TVector2 position, TVector2 size, float rotation = 0.0f) {
  const TVector2 h = 0.5f * size;
  return {h, position, TMatrix22(rotation), std::sqrt(Dot(h, h))};
}

TFeaturePair Features(std::uint8_t in1, std::uint8_t out1, std::uint8_t in2, std::uint8_t out2) {
  TFeaturePair fp;
  fp.InEdge1 = in1;
  fp.OutEdge1 = out1;
  fp.InEdge2 = in2;
  fp.OutEdge2 = out2;
  return fp;
}

}  // namespace

TEST(PhysicsCollide, SeparatedBoxesGiveNoContacts) {
  TContactPair contacts{};
  EXPECT_EQ(Collide(contacts, Box({0, 0}, {2, 2}), Box({2.001f, 0}, {2, 2})), 0);
  EXPECT_EQ(Collide(contacts, Box({0, 0}, {2, 2}), Box({0, -2.5f}, {2, 2})), 0);
  // Diagonal neighbours whose corners miss each other.
  EXPECT_EQ(Collide(contacts, Box({0, 0}, {2, 2}), Box({2.5f, 2.5f}, {2, 2}, 0.785398f)), 0);
}

TEST(PhysicsCollide, FaceDistanceZeroTouchesWithSeparationZero) {
  TContactPair contacts{};
  // A floor whose top is y = 0 and a box resting exactly on it.
  ASSERT_EQ(Collide(contacts, Box({0, 10}, {800, 20}), Box({0, -18}, {36, 36})), 2);
  for (const TContact& c : contacts) {
    EXPECT_EQ(c.Separation, 0.0f);
    EXPECT_EQ(c.Position.y, 0.0f);
  }
  ASSERT_EQ(Collide(contacts, Box({0, 0}, {2, 2}), Box({2, 0.5f}, {2, 2})), 2);
  EXPECT_EQ(contacts[0].Separation, 0.0f);
  EXPECT_EQ(contacts[1].Separation, 0.0f);
}

TEST(PhysicsCollide, RestingBoxTouchesAtItsBottomCornersWithNormalFromAToB) {
  struct TCase {
    bool floorIsA;
    TVector2 normal;
  };
  for (const TCase& c : {TCase{true, {0, -1}}, TCase{false, {0, 1}}}) {
    const TBoxShape floor = Box({0, 10}, {800, 20});
    const TBoxShape box = Box({5, -17.99f}, {36, 36});
    TContactPair contacts{};
    const int count = c.floorIsA ? Collide(contacts, floor, box) : Collide(contacts, box, floor);
    ASSERT_EQ(count, 2);
    float xs[2] = {contacts[0].Position.x, contacts[1].Position.x};
    if (xs[0] > xs[1]) std::swap(xs[0], xs[1]);
    EXPECT_FLOAT_EQ(xs[0], -13.0f);
    EXPECT_FLOAT_EQ(xs[1], 23.0f);
    for (const TContact& contact : contacts) {
      EXPECT_EQ(contact.Normal, c.normal);
      EXPECT_NEAR(contact.Separation, -0.01f, 1e-4f);
      // On the reference face: the floor's top, or the box's bottom 0.01 lower.
      EXPECT_NEAR(contact.Position.y, c.floorIsA ? 0.0f : 0.01f, 1e-4f);
    }
    EXPECT_NE(contacts[0].Feature, contacts[1].Feature);
  }
}

TEST(PhysicsCollide, EqualSeparationsPreferBoxAFaces) {
  TContactPair contacts{};
  // Equal boxes overlapping by 0.1 along x: the A-x and B-x candidates are equal.
  ASSERT_EQ(Collide(contacts, Box({0, 0}, {2, 2}), Box({1.9f, 0.5f}, {2, 2})), 2);
  for (const TContact& c : contacts) {
    EXPECT_EQ(c.Normal, TVector2(1, 0));
    // Contacts lie on A's face, and A's clip edges sit in the first two bytes.
    EXPECT_FLOAT_EQ(c.Position.x, 1.0f);
  }
  // The lower corner of B stays whole; the upper point is cut by A's side edge 1.
  EXPECT_EQ(contacts[0].Feature, Features(0, 0, 2, 3));
  EXPECT_EQ(contacts[1].Feature, Features(1, 0, 0, 2));
}

TEST(PhysicsCollide, LaterAxisWinsOnlyBeyondTheTolerance) {
  struct TCase {
    float y;
    TVector2 normal;
  };
  // faceA.x = -0.1; A-y takes over once faceA.y > 0.95 * -0.1 + 0.01 * 1 = -0.085.
  for (const TCase& c : {TCase{1.905f, {1, 0}}, TCase{1.91f, {1, 0}}, TCase{1.95f, {0, 1}}}) {
    TContactPair contacts{};
    ASSERT_GT(Collide(contacts, Box({0, 0}, {2, 2}), Box({1.9f, c.y}, {2, 2})), 0) << c.y;
    EXPECT_EQ(contacts[0].Normal, c.normal) << c.y;
  }
}

TEST(PhysicsCollide, BoxBFaceReferenceFlipsTheFeatures) {
  TContactPair contacts{};
  // A turned box A sunk by a corner into the face of a floor B: B's face is the reference.
  const float halfDiagonal = 0.5f * std::sqrt(2.0f);
  ASSERT_EQ(Collide(contacts, Box({0, -halfDiagonal + 0.1f}, {1, 1}, 0.785398f), Box({0, 10}, {40, 20})), 1);
  EXPECT_EQ(contacts[0].Normal, TVector2(0, 1));
  EXPECT_NEAR(contacts[0].Position.y, 0.0f, 1e-5f);
  EXPECT_NEAR(contacts[0].Separation, -0.1f, 1e-4f);
  // The corner of A is named by A's edges, which the flip moves into the first two bytes.
  EXPECT_NE(contacts[0].Feature.InEdge1, 0);
  EXPECT_NE(contacts[0].Feature.OutEdge1, 0);
  EXPECT_EQ(contacts[0].Feature.InEdge2, 0);
  EXPECT_EQ(contacts[0].Feature.OutEdge2, 0);
}

TEST(PhysicsCollide, RotatedBoxOnItsCornerGivesOneContact) {
  TContactPair contacts{};
  const float halfDiagonal = 18.0f * std::sqrt(2.0f);
  ASSERT_EQ(Collide(contacts, Box({0, 10}, {800, 20}), Box({0, -halfDiagonal + 0.5f}, {36, 36}, 0.785398f)), 1);
  EXPECT_NEAR(contacts[0].Separation, -0.5f, 1e-3f);
  EXPECT_NEAR(contacts[0].Position.x, 0.0f, 1e-3f);
}

TEST(PhysicsCollide, FlipSwapsTheTwoBoxes) {
  EXPECT_EQ(Flip(Features(1, 2, 3, 4)), Features(3, 4, 1, 2));
  EXPECT_EQ(Features(1, 2, 3, 4).Value(), 0x04030201u);
}

TEST(PhysicsCollide, IncidentEdgeFacesMostAgainstTheNormal) {
  struct TCase {
    TVector2 normal;
    TVector2 first;
    TVector2 second;
    TFeaturePair firstFp;
  };
  const TVector2 h{2, 1};
  for (const TCase& c : {TCase{{-1, 0}, {2, -1}, {2, 1}, Features(0, 0, 3, 4)},
                         TCase{{1, 0}, {-2, 1}, {-2, -1}, Features(0, 0, 1, 2)},
                         TCase{{0, -1}, {2, 1}, {-2, 1}, Features(0, 0, 4, 1)},
                         TCase{{0, 1}, {-2, -1}, {2, -1}, Features(0, 0, 2, 3)},
                         // A tie goes to the y edges; a zero component is not positive.
                         TCase{{0.6f, 0.6f}, {-2, -1}, {2, -1}, Features(0, 0, 2, 3)}}) {
    const TClipPair edge = ComputeIncidentEdge(h, {10, 20}, TMatrix22(0.0f), c.normal);
    EXPECT_EQ(edge[0].V, TVector2(10, 20) + c.first);
    EXPECT_EQ(edge[1].V, TVector2(10, 20) + c.second);
    EXPECT_EQ(edge[0].Fp, c.firstFp);
  }
}

TEST(PhysicsCollide, ClipSegmentToLineKeepsInsidePointsAndCutsCrossings) {
  TClipPair in{};
  in[0].V = {0, 0};
  in[0].Fp = Features(0, 0, 3, 4);
  in[1].V = {4, 0};
  in[1].Fp = Features(0, 0, 4, 1);
  TClipPair out{};
  // Both inside.
  EXPECT_EQ(ClipSegmentToLine(out, in, {1, 0}, 5.0f, 9), 2);
  EXPECT_EQ(out[0].V, in[0].V);
  EXPECT_EQ(out[1].Fp, in[1].Fp);
  // Both outside.
  EXPECT_EQ(ClipSegmentToLine(out, in, {1, 0}, -1.0f, 9), 0);
  // Second point outside: the cut point takes the outside point's features with the clip edge out.
  ASSERT_EQ(ClipSegmentToLine(out, in, {1, 0}, 1.0f, 9), 2);
  EXPECT_EQ(out[1].V, TVector2(1, 0));
  EXPECT_EQ(out[1].Fp, Features(0, 9, 4, 0));
  // First point outside: the clip edge comes in.
  ASSERT_EQ(ClipSegmentToLine(out, in, {-1, 0}, -3.0f, 7), 2);
  EXPECT_EQ(out[0].V, in[1].V);
  EXPECT_EQ(out[1].V, TVector2(3, 0));
  EXPECT_EQ(out[1].Fp, Features(7, 0, 0, 4));
  // An end exactly on the line is inside and no cut is made.
  EXPECT_EQ(ClipSegmentToLine(out, in, {1, 0}, 0.0f, 9), 1);
}

TEST(PhysicsCollide, CannotTouchNeverHidesAContact) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> size(0.5f, 60.0f);
  std::uniform_real_distribution<float> place(-80.0f, 80.0f);
  std::uniform_real_distribution<float> angle(-3.2f, 3.2f);
  int skipped = 0;
  int touching = 0;
  for (int i = 0; i < 200000; ++i) {
    const TBoxShape a = Box({0, 0}, {size(random), size(random)}, angle(random));
    const TBoxShape b = Box({place(random), place(random)}, {size(random), size(random)}, angle(random));
    TContactPair contacts{};
    const int count = Collide(contacts, a, b);
    if (count > 0) ++touching;
    if (CannotTouch(a, b)) {
      ++skipped;
      ASSERT_EQ(count, 0) << "case " << i;
    }
  }
  // Both kinds of pair occur often enough for the check to mean something.
  EXPECT_GT(skipped, 20000);
  EXPECT_GT(touching, 20000);
}
