// Steps three scenes (a 10-box stack, a 210-box pyramid, a 20-link chain) in our world
// and, when it is built in, in the reference engine, in the same run. Prints per engine
// and scene the median time of a step and the state at step 1000, then per scene the
// ratio of our time to the reference's. Our world also counts its heap allocations.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "PhysicsScenes.h"
#ifdef PHYSICS_BENCH_REFERENCE
#include "ReferenceWorld.h"
#endif

namespace {

using physics_scenes::TSceneLayout;
using physics_scenes::Unit;

// Heap allocations since the start; the counting operator new below feeds it.
std::size_t AllocationCount = 0;

constexpr int WarmUpSteps = 300;
constexpr int TimedSteps = 1000;
// Counted from the scene's first step, warm-up included, so it must lie between 301 and 1300;
// outside that range the state would never be measured and would print as zeros.
constexpr int ReportStep = 1000;
// A stack stands while every box is upright and within half a box of its height (the reference keeps a skin between boxes).
constexpr float StandingSag = 0.5f * Unit;
constexpr float StandingTilt = 0.1f;

float Length(TVector2 v) { return std::sqrt(Dot(v, v)); }

// Both engines report in the same units, pixels, radians and frames, so that one Measure serves
// both.
struct TBodyReading {
  TVector2 Position;
  float Rotation = 0.0f;
  TVector2 Velocity;
  float AngularVelocity = 0.0f;
};

// One engine running one scene, seen through what the bench needs of it.
struct TRun {
  std::string Label;
  std::function<void()> Step;
  std::function<TBodyReading(int)> Body;
  std::function<float(int)> JointGap;
  bool CountsAllocations = false;
};

struct TState {
  float LargestSpeed = 0.0f;
  float LargestMisplacement = 0.0f;
  float LargestSag = 0.0f;
  float LargestTilt = 0.0f;
  float LargestJointGap = 0.0f;
  TVector2 TopPlace;
};

// Compares the boxes with their RestPlace, which is given in units and scaled to pixels here. Box
// 0 is left out, so it adds nothing to the speeds, sags or tilts.
TState Measure(const TSceneLayout& layout, const TRun& run) {
  TState s;
  for (std::size_t i = 1; i < layout.Boxes.size(); ++i) {
    const TBodyReading b = run.Body(static_cast<int>(i));
    const TVector2 rest = Unit * layout.Boxes[i].RestPlace;
    s.LargestSpeed = std::max(s.LargestSpeed, Length(b.Velocity));
    s.LargestMisplacement = std::max(s.LargestMisplacement, Length(b.Position - rest));
    // The absolute value counts a box pushed up as well as one sunk down.
    s.LargestSag = std::max(s.LargestSag, std::fabs(b.Position.y - rest.y));
    s.LargestTilt = std::max(s.LargestTilt, physics_scenes::Tilt(b.Rotation));
    // Overwritten on each pass, so the last box in the layout's order is the one whose drift is
    // printed as the top's.
    s.TopPlace = b.Position;
  }
  for (std::size_t j = 0; j < layout.Joints.size(); ++j) {
    s.LargestJointGap = std::max(s.LargestJointGap, run.JointGap(static_cast<int>(j)));
  }
  return s;
}

// Median microseconds per step.
double Time(const TSceneLayout& layout, const TRun& run) {
  // Settles the scene untimed; the place of the last box after these steps is the base for the
  // drift printed below.
  for (int i = 0; i < WarmUpSteps; ++i) run.Step();
  const TState rested = Measure(layout, run);
  std::vector<double> micros;
  micros.reserve(TimedSteps);
  TState atReport;
  std::size_t allocations = 0;
  for (int step = WarmUpSteps + 1; step <= WarmUpSteps + TimedSteps; ++step) {
    // The counter is read around the step alone, so allocations by Measure or by the sample list
    // stay out of the total.
    const std::size_t before = AllocationCount;
    const auto start = std::chrono::steady_clock::now();
    run.Step();
    const auto end = std::chrono::steady_clock::now();
    allocations += AllocationCount - before;
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (step == ReportStep) atReport = Measure(layout, run);
  }
  std::sort(micros.begin(), micros.end());
  // With 1000 samples this is the 501st smallest; a median keeps a few steps delayed by the system
  // from moving the result.
  const double median = micros[micros.size() / 2];

  std::printf("  %-22s %8.1f us/step | step %d: largest speed %.3g px/frame", run.Label.c_str(), median, ReportStep,
              static_cast<double>(atReport.LargestSpeed));
  if (!layout.Joints.empty()) {
    std::printf(", largest joint gap %.3g px", static_cast<double>(atReport.LargestJointGap));
  }
  if (layout.Stands) {
    // Both limits must hold. The sideways part of the misplacement is printed but has no say in
    // the verdict.
    const bool stands = atReport.LargestSag < StandingSag && atReport.LargestTilt < StandingTilt;
    std::printf(", top drift since step %d %.3g px, largest misplacement %.3g px, tilt %.3g rad, %s", WarmUpSteps,
                static_cast<double>(Length(atReport.TopPlace - rested.TopPlace)),
                static_cast<double>(atReport.LargestMisplacement), static_cast<double>(atReport.LargestTilt),
                stands ? "stands" : "FALLEN");
  }
  if (run.CountsAllocations) std::printf(" | %zu allocations in %d steps", allocations, TimedSteps);
  std::printf("\n");
  return median;
}

// The returned functions keep plain pointers into scene, so the scene must stay alive and in place
// as long as the run is used.
TRun Ours(physics_scenes::TScene& scene, const std::string& label) {
  TPhysicsWorld* world = scene.World.get();
  const std::vector<IPhysicsBody>* bodies = &scene.Bodies;
  return {label, [world] { world->Step(GameStepDelta); },
          [bodies](int i) {
            const TPhysicsBody& b = *(*bodies)[static_cast<std::size_t>(i)];
            return TBodyReading{b.Position(), b.Rotation(), b.Velocity(), b.AngularVelocity()};
          },
          [world](int j) {
            // Each anchor is stored in its own body's frame; turning it by the body's rotation and
            // adding the body's position gives its world place. The two places coincide when the
            // joint holds exactly.
            const TPhysicsJoint& joint = *world->Joints()->Get(j);
            const TVector2 p1 = joint.Body1()->Position() + TMatrix22(joint.Body1()->Rotation()) * joint.LocalAnchor1();
            const TVector2 p2 = joint.Body2()->Position() + TMatrix22(joint.Body2()->Rotation()) * joint.LocalAnchor2();
            return Length(p2 - p1);
          },
          true};
}

// Builds a fresh scene for each call, so that no run starts from the state another left behind.
double TimeOurs(const TSceneLayout& layout, int iterations, TPairSearch search) {
  physics_scenes::TScene scene = physics_scenes::Build(layout, iterations, search);
  const std::string label = "ours " + std::to_string(iterations) + " it" +
                            (search == TPairSearch::AllPairs ? " all pairs" : "");
  return Time(layout, Ours(scene, label));
}

#ifdef PHYSICS_BENCH_REFERENCE
// The functions hold world by reference, which is enough because Time finishes before world is
// destroyed. The closing false keeps the allocation count out of the printed line.
double TimeReference(const TSceneLayout& layout, int velocityIterations, int positionIterations) {
  TReferenceWorld world(layout, velocityIterations, positionIterations);
  const TRun run{"reference " + std::to_string(velocityIterations) + "/" + std::to_string(positionIterations) + " it",
                 [&world] { world.Step(); },
                 [&world](int i) {
                   const TBodyState b = world.Body(i);
                   return TBodyReading{b.Position, b.Rotation, b.Velocity, b.AngularVelocity};
                 },
                 [&world](int j) { return world.JointGap(j); }, false};
  return Time(layout, run);
}
#endif

constexpr int MoreIterations = 10;

}  // namespace

// Counting allocator: every heap allocation of the program through new passes here.
void* operator new(std::size_t size) {
  ++AllocationCount;
  // malloc may return null for a size of 0, which would be taken here for a failure, so 1 byte is
  // asked for instead.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Replaced together with operator new, since memory from malloc has to go back through free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main() {
  struct TRatios {
    std::string Name;
    // Median step times in microseconds, named by iteration counts: Reference83 is 8 velocity and
    // 3 position iterations. The reference ones stay 0 when that engine is not built in.
    double Ours4 = 0.0, Ours10 = 0.0, Reference42 = 0.0, Reference83 = 0.0;
  };
  std::vector<TRatios> table;
  for (const TSceneLayout& layout : {physics_scenes::Stack(), physics_scenes::Pyramid(), physics_scenes::Chain()}) {
    std::printf("%s (%zu bodies, %zu joints)\n", layout.Name.c_str(), layout.Boxes.size(), layout.Joints.size());
    TRatios r{layout.Name};
    r.Ours4 = TimeOurs(layout, GameIterations, TPairSearch::Sweep);
    // Run for its printed line only; the result does not enter the ratios.
    TimeOurs(layout, GameIterations, TPairSearch::AllPairs);
    r.Ours10 = TimeOurs(layout, MoreIterations, TPairSearch::Sweep);
#ifdef PHYSICS_BENCH_REFERENCE
    r.Reference42 = TimeReference(layout, 4, 2);
    r.Reference83 = TimeReference(layout, 8, 3);
#endif
    table.push_back(r);
  }
#ifdef PHYSICS_BENCH_REFERENCE
  std::printf("\nour time / reference time (median step)\n");
  std::printf("  %-8s %14s %14s %14s\n", "scene", "4 it : 4/2", "4 it : 8/3", "10 it : 8/3");
  for (const TRatios& r : table) {
    // A value under 1 means our step was the faster one: 5 us against 10 us prints 0.50.
    std::printf("  %-8s %14.2f %14.2f %14.2f\n", r.Name.c_str(), r.Ours4 / r.Reference42, r.Ours4 / r.Reference83,
                r.Ours10 / r.Reference83);
  }
#else
  std::printf("\nthe reference engine is not built in (install libbox2d-dev): no ratios\n");
#endif
  return 0;
}
