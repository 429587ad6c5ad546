#pragma once
// Butterflies: path sprites wandering inside a rectangle of the screen, lighting up
// under the mouse and fleeing to the border when clicked.
#include "kit/Sprites.h"

class TKSButterfly : public TPathSprite {
 public:
  explicit TKSButterfly(TSprite* parent);
  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSButterfly"; }

  // Empties the path and releases the sprite once.
  virtual void Kill();
  // Random start inside the rectangle, then a first path. distance: the largest
  // diagonal step (StepSize = distance / sqrt 2).
  void Start(int pointCount, int distance, int maxY, int maxX, int minY, int minX);
  // A path of PathPoints random points from the current position.
  void NewPath();

  void OnMouseEnter() override;
  void OnMouseMove() override;
  void OnMouseLeave() override;
  void OnMouseDown() override;

  int StepSize = 100;
  float TurnSpeed = 5.0f;
  int PathPoints = 5;
  bool Respawn = true;
  bool Orient = true;
  bool Fleeing = false;
  bool Frozen = false;
  bool Finished = false;
  int MinX = 0;
  int MinY = 0;
  int MaxX = 800;
  int MaxY = 600;

 protected:
  // The click's effect: sends a wandering butterfly to a random border point. False
  // (nothing done) while fleeing, frozen or not respawning.
  bool Flee();
};

// The menu's butterfly: trails sparkles and bursts when clicked.
class TKSMyButterfly : public TKSButterfly {
 public:
  explicit TKSMyButterfly(TSprite* parent);
  void DoMove(float delta) override;
  void OnMouseDown() override;
  const char* ClassName() const override { return "TKSMyButterfly"; }
};
