// Passing over islands at rest gives the bits of stepping them: a world that skips them
// and one that steps everything are driven alike, through settling, pushes, new bodies,
// moved floors, forces, removals, joints and odd step lengths, and compared bit for bit
// after every step: bodies, arbiters in solving order with their contacts, and joints.
// The arbiter table is even emptied from outside once.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsScenes.h"

namespace {

using physics_scenes::TScene;
using physics_scenes::TSceneLayout;

// Rows of crates on immovable ledges, some alone, some stacked two or three high, some
// side by side touching: islands of one, two and three bodies.
TSceneLayout Crates() {
  TSceneLayout layout{"crates", {}, {}, false};
  for (int row = 0; row < 3; ++row) {
    const float top = 6.0f * static_cast<float>(row);
    layout.Boxes.push_back({{40.0f, 0.5f}, 0.0f, {20.0f, top + 0.25f}, {}});
    for (int i = 0; i < 8; ++i) {
      const float x = 2.0f + 4.5f * static_cast<float>(i);
      const int height = 1 + (i + row) % 3;
      for (int k = 0; k < height; ++k) {
        layout.Boxes.push_back({{1.0f, 1.0f}, 1.0f + static_cast<float>(k), {x, top - 0.5f - static_cast<float>(k)}, {}});
      }
      if (i % 4 == 1) layout.Boxes.push_back({{1.0f, 1.0f}, 2.0f, {x + 1.0f, top - 0.5f}, {}});
    }
  }
  return layout;
}

// Two planks pinned together lying on the ground: a joint inside a resting island.
TSceneLayout Planks() {
  TSceneLayout layout = physics_scenes::WithGround("planks");
  layout.Boxes.push_back({{3.0f, 0.5f}, 2.0f, {-1.5f, -0.25f}, {}});
  layout.Boxes.push_back({{3.0f, 0.5f}, 2.0f, {1.5f, -0.25f}, {}});
  layout.Joints.push_back({1, 2, {0.0f, -0.25f}});
  return layout;
}

using TEvent = std::function<void(TScene&, int step)>;

// What the game does to a world from outside between steps, the same in both worlds.
void Disturb(TScene& s, int step) {
  const std::size_t n = s.Bodies.size();
  const std::size_t a = n / 3;
  const std::size_t b = n / 2;
  switch (step) {
    case 400: s.Bodies[a]->SetVelocity({2.0f, 0.0f}); break;
    case 450: s.Bodies[b]->SetPosition(s.Bodies[b]->Position() + TVector2{0.0f, -0.25f}); break;
    case 500: {
      // A new box falls onto the first movable body.
      for (const IPhysicsBody& body : s.Bodies) {
        if (body->InvMass() == 0.0f) continue;
        IPhysicsBody dropped = TPhysicsBody::Create({20.0f, 20.0f}, 1.0f);
        dropped->SetPosition(body->Position() + TVector2{3.0f, -60.0f});
        s.World->AddBody(dropped);
        s.Bodies.push_back(dropped);
        break;
      }
      break;
    }
    case 600: s.Bodies[0]->SetPosition(s.Bodies[0]->Position() + TVector2{0.0f, 0.5f}); break;
    case 650: s.Bodies[0]->SetVelocity({0.0f, -0.0f}); break;
    case 700: s.Bodies[b]->AddForce({0.0f, -30.0f}); break;
    case 720: s.Bodies[a]->SetTorque(5.0f); break;
    case 750: s.Bodies[a]->SetRotation(s.Bodies[a]->Rotation() + 0.01f); break;
    case 800: s.World->RemoveBody(static_cast<int>(b)); break;
    case 900: {
      // Pins two resting bodies together where they stand.
      const IPhysicsBody& first = s.Bodies[1];
      const IPhysicsBody& second = s.Bodies[n - 2];
      if (first->InvMass() != 0.0f || second->InvMass() != 0.0f) {
        s.World->AddJoint(TPhysicsJoint::Create(first, second, first->Position()));
      }
      break;
    }
    case 950: s.Bodies[n - 2]->SetFriction(0.9f); break;
    // Every contact forgotten from outside the step: the islands must step again.
    case 1000: s.World->Arbiters()->Clear(); break;
    default: break;
  }
}

float StepLength(int step) {
  if (step == 1100) return 0.5f;
  if (step == 1101) return 0.0f;
  return GameStepDelta;
}

std::vector<std::uint32_t> WorldBits(const TPhysicsWorld& world) {
  std::vector<std::uint32_t> bits;
  for (const IPhysicsBody& b : world.Bodies()->Items()) {
    const TPhysicsRest::TBodyBits body = TPhysicsRest::BitsOf(*b);
    bits.insert(bits.end(), body.begin(), body.end());
  }
  world.Arbiters()->ForEach([&bits](const TPhysicsArbiter& a) {
    bits.push_back(a.Body1()->AddressKey());
    bits.push_back(a.Body2()->AddressKey());
    bits.push_back(static_cast<std::uint32_t>(a.NumContacts()));
    bits.push_back(std::bit_cast<std::uint32_t>(a.Friction()));
    std::array<std::uint32_t, sizeof(TContactPair) / 4> contacts{};
    std::memcpy(contacts.data(), a.Contacts().data(), sizeof(TContactPair));
    bits.insert(bits.end(), contacts.begin(), contacts.end());
  });
  for (const IPhysicsJoint& j : world.Joints()->Items()) {
    const TPhysicsRest::TJointBits joint = TPhysicsRest::BitsOf(*j);
    bits.insert(bits.end(), joint.begin(), joint.end());
  }
  return bits;
}

struct TRestCase {
  const char* Name;
  std::function<TSceneLayout()> Layout;
  TPairSearch Search;
  bool ExpectRest;  // the scene comes to an exact rest somewhere before it is disturbed
};

class PhysicsRest : public ::testing::TestWithParam<TRestCase> {};

TEST_P(PhysicsRest, SkippingRestingIslandsStepsToTheBitsOfSteppingThem) {
  constexpr int Steps = 1300;
  constexpr int FirstDisturbance = 400;
  const TRestCase& c = GetParam();
  TScene skipping = physics_scenes::Build(c.Layout(), GameIterations, c.Search);
  TScene stepping = physics_scenes::Build(c.Layout(), GameIterations, c.Search);
  stepping.World->SetRestingIslands(TRestingIslands::Step);
  int mostResting = 0;
  int restingAfterDisturbance = 0;
  for (int step = 1; step <= Steps; ++step) {
    Disturb(skipping, step);
    Disturb(stepping, step);
    skipping.World->Step(StepLength(step));
    stepping.World->Step(StepLength(step));
    ASSERT_EQ(WorldBits(*skipping.World), WorldBits(*stepping.World)) << c.Name << ", step " << step;
    ASSERT_EQ(stepping.World->RestingBodyCount(), 0);
    if (step < FirstDisturbance) mostResting = std::max(mostResting, skipping.World->RestingBodyCount());
    if (step > 1150) restingAfterDisturbance = std::max(restingAfterDisturbance, skipping.World->RestingBodyCount());
  }
  // Otherwise the comparison never saw an island passed over.
  if (c.ExpectRest) {
    EXPECT_GT(mostResting, 0);
    EXPECT_GT(restingAfterDisturbance, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PhysicsRest,
    ::testing::Values(TRestCase{"crates", Crates, TPairSearch::Sweep, true},
                      TRestCase{"cratesAllPairs", Crates, TPairSearch::AllPairs, true},
                      TRestCase{"planks", Planks, TPairSearch::Sweep, true},
                      TRestCase{"stack", physics_scenes::Stack, TPairSearch::Sweep, false},
                      TRestCase{"pyramid", physics_scenes::Pyramid, TPairSearch::Sweep, false},
                      TRestCase{"chain", physics_scenes::Chain, TPairSearch::Sweep, false}),
    [](const ::testing::TestParamInfo<TRestCase>& param) { return std::string(param.param.Name); });

// Crates resting on a ledge that starts to move wake at once and ride along.
TEST(PhysicsRestWaking, MovingFloorWakesWhatRestsOnIt) {
  TScene scene = physics_scenes::Build(Crates());
  for (int step = 0; step < 300; ++step) scene.World->Step(GameStepDelta);
  const int resting = scene.World->RestingBodyCount();
  ASSERT_GT(resting, 0);
  scene.Bodies[0]->SetVelocity({0.0f, 0.25f});
  scene.World->Step(GameStepDelta);
  EXPECT_LT(scene.World->RestingBodyCount(), resting);
  for (int step = 0; step < 50; ++step) scene.World->Step(GameStepDelta);
  // The first row's crates keep up with their falling ledge.
  EXPECT_GT(scene.Bodies[1]->Velocity().y, 0.2f);
}

}  // namespace
