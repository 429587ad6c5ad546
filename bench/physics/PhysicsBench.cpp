// Steps three scenes in the game's units (pixels, y down, gravity 0.1 per frame, one
// frame per step) and prints, per scene, the median time of a step and the state the
// scene is in at step 1000. Also counts the heap allocations of the settled pyramid.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "physics/KSPhysicsWorld.h"

namespace {

// Heap allocations since the start; the counting operator new below feeds it.
std::size_t AllocationCount = 0;

constexpr float Unit = 36.0f;
constexpr int WarmUpSteps = 300;
constexpr int TimedSteps = 1000;
constexpr int ReportStep = 1000;

struct TScene {
  std::string Name;
  IPhysicsWorld World;
  std::vector<IPhysicsBody> Boxes;      // the scene's movable bodies, in creation order
  std::vector<TVector2> RestPlaces;     // where each box stands when the scene stands
  IPhysicsBody Top;                     // the box whose drift is reported (if any)
};

IPhysicsWorld MakeWorldWithGround(int iterations) {
  IPhysicsWorld world = TPhysicsWorld::Create(GameGravity, iterations);
  world->Clear();
  IPhysicsBody ground = TPhysicsBody::CreateStatic({100.0f * Unit, 20.0f * Unit});
  ground->SetPosition({0.0f, 10.0f * Unit});  // top surface on y = 0
  ground->SetFriction(0.2f);
  world->AddBody(ground);
  return world;
}

IPhysicsBody AddBox(TScene& scene, TVector2 size, float mass, TVector2 position) {
  IPhysicsBody box = TPhysicsBody::Create(size, mass);
  box->SetPosition(position);
  box->SetFriction(0.2f);
  scene.World->AddBody(box);
  scene.Boxes.push_back(box);
  return box;
}

TScene Pyramid(int iterations = GameIterations) {
  TScene scene{"pyramid", MakeWorldWithGround(iterations), {}, {}, {}};
  if (iterations != GameIterations) scene.Name += "/" + std::to_string(iterations) + "it";
  for (int row = 0; row < 20; ++row) {
    const float r = static_cast<float>(row);
    const TVector2 first{(-10.6875f + 0.5625f * r) * Unit, -(0.75f + 2.0f * r) * Unit};
    for (int i = 0; i < 20 - row; ++i) {
      const TVector2 at{first.x + 1.125f * static_cast<float>(i) * Unit, first.y};
      scene.Top = AddBox(scene, {Unit, Unit}, 10.0f, at);
      scene.RestPlaces.push_back({at.x, -(0.5f + r) * Unit});
    }
  }
  return scene;
}

TScene Stack() {
  static constexpr float Offsets[10] = {0.068038f, -0.021123f, 0.056620f, 0.059688f, 0.082329f,
                                        -0.060490f, -0.032955f, 0.053646f, -0.044445f, 0.010794f};
  TScene scene{"stack", MakeWorldWithGround(GameIterations), {}, {}, {}};
  for (int i = 0; i < 10; ++i) {
    const float f = static_cast<float>(i);
    scene.Top = AddBox(scene, {Unit, Unit}, 1.0f, {Offsets[i] * Unit, -(0.51f + 1.05f * f) * Unit});
    scene.RestPlaces.push_back({Offsets[i] * Unit, -(0.5f + f) * Unit});
  }
  return scene;
}

TScene Chain() {
  TScene scene{"chain", MakeWorldWithGround(GameIterations), {}, {}, {}};
  IPhysicsBody previous = scene.World->Bodies()->Get(0);
  for (int i = 0; i < 20; ++i) {
    const float f = static_cast<float>(i);
    IPhysicsBody link = AddBox(scene, {0.25f * Unit, 0.75f * Unit}, 10.0f, {0.0f, -(24.5f - f) * Unit});
    IPhysicsJoint joint = TPhysicsJoint::Create(previous, link, {0.0f, -(25.0f - f) * Unit});
    joint->SetBiasFactor(0.2f);
    joint->SetSoftness(0.0f);
    scene.World->AddJoint(joint);
    previous = link;
  }
  return scene;
}

float Length(TVector2 v) { return std::sqrt(Dot(v, v)); }

struct TState {
  float LargestSpeed = 0.0f;      // pixels per frame
  float LargestSpin = 0.0f;       // radians per frame
  float LargestMisplacement = 0.0f;  // from the place the box stands at when the scene stands
  float LargestSag = 0.0f;           // the vertical part of it
  float LargestTilt = 0.0f;
  float LargestJointGap = 0.0f;
  TVector2 TopPlace;
};

TState Measure(const TScene& scene) {
  TState s;
  for (std::size_t i = 0; i < scene.Boxes.size(); ++i) {
    const TPhysicsBody& b = *scene.Boxes[i];
    s.LargestSpeed = std::max(s.LargestSpeed, Length(b.Velocity()));
    s.LargestSpin = std::max(s.LargestSpin, std::fabs(b.AngularVelocity()));
    if (!scene.RestPlaces.empty()) {
      s.LargestMisplacement = std::max(s.LargestMisplacement, Length(b.Position() - scene.RestPlaces[i]));
      s.LargestSag = std::max(s.LargestSag, std::fabs(b.Position().y - scene.RestPlaces[i].y));
      s.LargestTilt = std::max(s.LargestTilt, std::fabs(std::remainder(b.Rotation(), 1.5707964f)));
    }
  }
  for (const IPhysicsJoint& j : scene.World->Joints()->Items()) {
    const TVector2 p1 = j->Body1()->Position() + TMatrix22(j->Body1()->Rotation()) * j->LocalAnchor1();
    const TVector2 p2 = j->Body2()->Position() + TMatrix22(j->Body2()->Rotation()) * j->LocalAnchor2();
    s.LargestJointGap = std::max(s.LargestJointGap, Length(p2 - p1));
  }
  if (scene.Top) s.TopPlace = scene.Top->Position();
  return s;
}

void Run(TScene scene) {
  TPhysicsWorld& world = *scene.World;
  for (int i = 0; i < WarmUpSteps; ++i) world.Step(GameStepDelta);
  const TState rested = Measure(scene);

  std::vector<double> micros;
  micros.reserve(TimedSteps);
  TState atReport;
  std::size_t allocations = 0;
  std::size_t allocationsAtReport = 0;
  for (int step = WarmUpSteps + 1; step <= WarmUpSteps + TimedSteps; ++step) {
    const std::size_t before = AllocationCount;
    const auto start = std::chrono::steady_clock::now();
    world.Step(GameStepDelta);
    const auto end = std::chrono::steady_clock::now();
    const std::size_t made = AllocationCount - before;
    allocations += made;
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (step == ReportStep) {
      allocationsAtReport = made;
      atReport = Measure(scene);
    }
  }
  std::sort(micros.begin(), micros.end());
  const double median = micros[micros.size() / 2];

  std::printf("%-12s bodies %3d joints %2d arbiters %3d | median %8.1f us/step | step %d: largest speed %.3g px/frame",
              scene.Name.c_str(), world.Bodies()->Count(), world.Joints()->Count(), world.Arbiters()->Count(),
              median, ReportStep, static_cast<double>(atReport.LargestSpeed));
  if (scene.Name == "chain") {
    std::printf(", largest joint separation %.3g px", static_cast<double>(atReport.LargestJointGap));
  } else {
    const float drift = Length(atReport.TopPlace - rested.TopPlace);
    // Standing: every box upright and within a quarter of its size of its height in the
    // upright scene; a box may have swayed sideways.
    const bool stands = atReport.LargestSag < 0.25f * Unit && atReport.LargestTilt < 0.1f;
    std::printf(", top box drift since step %d %.3g px, largest misplacement %.3g px, largest tilt %.3g rad, %s",
                WarmUpSteps, static_cast<double>(drift), static_cast<double>(atReport.LargestMisplacement),
                static_cast<double>(atReport.LargestTilt), stands ? "stands" : "FALLEN");
  }
  std::printf(" | allocations: %zu in %d steps, %zu in step %d\n", allocations, TimedSteps, allocationsAtReport,
              ReportStep);
}

}  // namespace

// Counting allocator: every heap allocation of the program passes here.
void* operator new(std::size_t size) {
  ++AllocationCount;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main() {
  Run(Pyramid());
  Run(Stack());
  Run(Chain());
  // With more iterations the pyramid settles, which shows what a settled step allocates.
  Run(Pyramid(10));
  return 0;
}
