#pragma once
// The three reference scenes of the physics benchmark and tests, described in box units
// (one box is Unit pixels; y down) so that another engine can be built from the same list.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "physics/KSPhysicsWorld.h"

namespace physics_scenes {

inline constexpr float Unit = 36.0f;
inline constexpr float SceneFriction = 0.2f;
// A box looks the same turned by any number of quarter turns: its tilt is its rotation
// left over after the nearest whole one.
inline constexpr float QuarterTurn = std::numbers::pi_v<float> / 2.0f;
inline float Tilt(float rotation) { return std::fabs(std::remainder(rotation, QuarterTurn)); }

struct TSceneBox {
  TVector2 Size;      // units
  float Mass = 0.0f;  // 0: immovable
  TVector2 Position;  // units, y down
  TVector2 RestPlace; // where the box stands once the scene stands (boxes that stand)
};

struct TSceneJoint {
  int Body1 = 0;
  int Body2 = 0;
  TVector2 Anchor;  // units
};

struct TSceneLayout {
  std::string Name;
  std::vector<TSceneBox> Boxes;  // the ground first
  std::vector<TSceneJoint> Joints;
  bool Stands = false;           // a stack or pyramid that should stay as built
};

inline TSceneLayout WithGround(std::string name) {
  TSceneLayout layout{std::move(name), {}, {}, false};
  layout.Boxes.push_back({{100.0f, 20.0f}, 0.0f, {0.0f, 10.0f}, {0.0f, 10.0f}});  // top surface on y = 0
  return layout;
}

// Ten boxes stacked with small sideways offsets, dropped from just above each other.
inline TSceneLayout Stack() {
  static constexpr float Offsets[10] = {0.068038f, -0.021123f, 0.056620f, 0.059688f, 0.082329f,
                                        -0.060490f, -0.032955f, 0.053646f, -0.044445f, 0.010794f};
  TSceneLayout layout = WithGround("stack");
  layout.Stands = true;
  for (int i = 0; i < 10; ++i) {
    const float f = static_cast<float>(i);
    layout.Boxes.push_back({{1.0f, 1.0f}, 1.0f, {Offsets[i], -(0.51f + 1.05f * f)}, {Offsets[i], -(0.5f + f)}});
  }
  return layout;
}

// Twenty rows, 210 boxes, each row half a box in from the one below.
inline TSceneLayout Pyramid() {
  TSceneLayout layout = WithGround("pyramid");
  layout.Stands = true;
  for (int row = 0; row < 20; ++row) {
    const float r = static_cast<float>(row);
    const TVector2 first{-10.6875f + 0.5625f * r, -(0.75f + 2.0f * r)};
    for (int i = 0; i < 20 - row; ++i) {
      const float x = first.x + 1.125f * static_cast<float>(i);
      layout.Boxes.push_back({{1.0f, 1.0f}, 10.0f, {x, first.y}, {x, -(0.5f + r)}});
    }
  }
  return layout;
}

// Twenty links hanging straight down from a pivot on the (far away) ground body.
inline TSceneLayout Chain() {
  TSceneLayout layout = WithGround("chain");
  for (int i = 0; i < 20; ++i) {
    const float f = static_cast<float>(i);
    layout.Boxes.push_back({{0.25f, 0.75f}, 10.0f, {0.0f, -(24.5f - f)}, {0.0f, -(24.5f - f)}});
    layout.Joints.push_back({i, i + 1, {0.0f, -(25.0f - f)}});
  }
  return layout;
}

struct TScene {
  TSceneLayout Layout;
  IPhysicsWorld World;
  std::vector<IPhysicsBody> Bodies;  // in the order of Layout.Boxes
};

inline TScene Build(TSceneLayout layout, int iterations = GameIterations, TPairSearch search = TPairSearch::Sweep) {
  TScene scene{std::move(layout), TPhysicsWorld::Create(GameGravity, iterations), {}};
  scene.World->SetPairSearch(search);
  for (const TSceneBox& box : scene.Layout.Boxes) {
    const TVector2 size = Unit * box.Size;
    IPhysicsBody body = box.Mass > 0.0f ? TPhysicsBody::Create(size, box.Mass) : TPhysicsBody::CreateStatic(size);
    body->SetPosition(Unit * box.Position);
    body->SetFriction(SceneFriction);
    scene.World->AddBody(body);
    scene.Bodies.push_back(body);
  }
  for (const TSceneJoint& j : scene.Layout.Joints) {
    const IPhysicsJoint joint = TPhysicsJoint::Create(scene.Bodies[static_cast<std::size_t>(j.Body1)],
                                                      scene.Bodies[static_cast<std::size_t>(j.Body2)], Unit * j.Anchor);
    scene.World->AddJoint(joint);
  }
  return scene;
}

}  // namespace physics_scenes
