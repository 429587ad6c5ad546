#pragma once
// A recorded win of one step: its seed, the frame the won level's dialog opened, the last
// frame, the state hash there, and the input script. Text, one "key value" line each,
// then the script's "FRAME ACTION ARGS" lines ('#' lines are comments).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TReplay {
  int Step = 0;
  std::uint32_t Seed = 1;
  std::int64_t WinFrame = -1;
  std::int64_t LastFrame = -1;
  std::string Hash;
  std::vector<std::string> ScriptLines;
  std::string Error;  // empty when the file was read whole
};

TReplay LoadReplay(const std::filesystem::path& file);

// Replays it headless with --script in folder (data from dataDir when given). Empty when
// the step reached command 82 at its win frame and the last frame's hash matches; else a
// message beginning "step N:".
std::string CheckReplay(const TReplay& replay, const std::filesystem::path& folder,
                        const std::filesystem::path& dataDir);
