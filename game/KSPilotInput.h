#pragma once
// The only way a player program reaches the game: pointer moves and left clicks in the
// 800 x 600 playing area, handed to the window's input path as script events, at a pace
// a person can keep (no two clicks closer than MinClickGap frames).
#include <cstdint>
#include <vector>

#include "KSScript.h"

class TKSPilotInput {
 public:
  static constexpr std::int64_t MinClickGap = 8;
  static constexpr int ScreenWidth = 800;
  static constexpr int ScreenHeight = 600;

  // Starts the frame whose input is being decided.
  void BeginFrame(std::int64_t frame) { FFrame = frame; }

  void Move(int x, int y) { FEvents.push_back({FFrame, TKSScriptAction::Move, Clamp(x, ScreenWidth), Clamp(y, ScreenHeight), {}}); }

  // Moves there and clicks (press now, release the frame after); false, and nothing
  // happens, when the last click was less than MinClickGap frames ago.
  bool Click(int x, int y) {
    if (!CanClick()) return false;
    Move(x, y);
    FEvents.push_back({FFrame, TKSScriptAction::Down, Clamp(x, ScreenWidth), Clamp(y, ScreenHeight), {}});
    FEvents.push_back({FFrame + 1, TKSScriptAction::Up, Clamp(x, ScreenWidth), Clamp(y, ScreenHeight), {}});
    FLastClick = FFrame;
    return true;
  }
  bool CanClick() const { return FFrame - FLastClick >= MinClickGap; }

  // The events decided so far that are due at or before frame, in order; they leave the queue.
  std::vector<TKSScriptEvent> Take(std::int64_t frame) {
    std::vector<TKSScriptEvent> due, later;
    for (TKSScriptEvent& e : FEvents) (e.Frame <= frame ? due : later).push_back(std::move(e));
    FEvents = std::move(later);
    return due;
  }

 private:
  static int Clamp(int v, int size) { return v < 0 ? 0 : (v >= size ? size - 1 : v); }

  std::int64_t FFrame = 0;
  std::int64_t FLastClick = -MinClickGap;
  std::vector<TKSScriptEvent> FEvents;
};
