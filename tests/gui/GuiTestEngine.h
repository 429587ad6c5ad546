// The small engine for the GUI control tests, with the controls' pictures at known
// sizes; mouse and frame helpers that go through the sprite engine's dispatch.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../support/KSSmallEngine.h"
#include "kit/Sprites.h"
// Picture sizes of the test image list.
constexpr int TestButtonWidth = 200, TestButtonHeight = 40;
constexpr int TestEditWidth = 100, TestEditHeight = 40;  // width limit 60 px: six glyphs
constexpr int TestArrowSize = 16;
constexpr int TestThumbWidth = 16, TestThumbHeight = 24;
constexpr int TestTrackWidth = 200, TestTrackHeight = 10;
constexpr int TestKnobWidth = 16, TestKnobHeight = 20;

class TGuiTest : public ::testing::Test, public TSmallEngine {
 protected:
  TGuiTest();
  ~TGuiTest() override;

  // n move steps of the sprite engine, each followed by its dead-sprite sweep.
  void Step(int n = 1);
  // One rendered frame: the sprite engine's draw pass.
  void DrawFrame();
  // Steps until every control has finished its fade-in (scale 1).
  void StepUntilIn() { Step(30); }
  void MouseMove(int x, int y);
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);

  // Whether a command was started since the last ClearCommand, and which.
  void ClearCommand();
  bool CommandStarted() const { return !EngineObject.CommandDone; }
  std::uint8_t StartedCommand() const { return EngineObject.Command; }

  TSpriteEngine& Sprites() const { return *EngineObject.SpriteEngine; }

  // Names of the sound effects played, in order.
  std::vector<std::string> PlayedSounds;
};
