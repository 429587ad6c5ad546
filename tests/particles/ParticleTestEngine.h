// The small engine for the particle, camera and cursor tests, with plain pictures at
// known sizes and a camera.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../support/KSSmallEngine.h"
#include "kit/Sprites.h"
// Picture sizes of the test image list.
constexpr int TestDotSize = 8;                          // "menu.particle", "dust.particle"
constexpr int TestPictureWidth = 50, TestPictureHeight = 40;  // "crate.image"
constexpr int TestCursorSize = 32;                      // "cursor_up.engine", "cursor_down.engine"
constexpr int TestButterflySize = 24;                   // "butterfly.image"

class TParticleTest : public ::testing::Test, public TSmallEngine {
 protected:
  TParticleTest();
  ~TParticleTest() override;

  // n move steps of the sprite engine, each followed by its dead-sprite sweep (the text
  // effects draw while they move, so a frame's canvas is open around the move).
  void Step(int n = 1);
  // One rendered frame as the engine's frame step runs it: draw, then move and sweep.
  void Frame();
  TSpriteEngine& Sprites() const { return *EngineObject.SpriteEngine; }
  // Sprites anywhere in the tree whose class name is name.
  int CountClass(const std::string& name) const;
};
