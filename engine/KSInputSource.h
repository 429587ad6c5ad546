#pragma once
// A program that plays instead of a person: asked once a frame, before the frame runs, for
// the input of that frame. Its events take the path script events take, and --record
// keeps them, so what it did replays as an ordinary script.
#include <cstdint>
#include <vector>

#include "KSScript.h"

class TKSInputSource {
 public:
  virtual ~TKSInputSource() = default;
  // The events due in the frame about to run, read from the state the last frame left.
  virtual std::vector<TKSScriptEvent> FrameInput(std::int64_t frame) = 0;
};
