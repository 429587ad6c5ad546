#pragma once
// Command-line flags of the game: run modes for players, tests and people debugging.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TKSFrameFile {
  std::string Path;
  std::int64_t Frame = 0;
};

struct TKSRunOptions {
  bool Headless = false;          // no window, no audio device; software renderer in memory
  std::int64_t Frames = -1;       // stop after this many frames (-1: run until closed)
  bool Fast = false;              // no frame cap
  bool PaintEveryFrame = false;   // headless: paint all frames, not only those with a screenshot
  std::optional<std::uint32_t> Seed;
  std::string DataDir;            // default: DefaultDataFolder() of the executable's folder
  std::string SaveDir;            // default: DefaultSaveFolder()
  std::vector<TKSFrameFile> Screenshots;
  std::vector<TKSFrameFile> Dumps;
  std::string ScriptFile;
  std::string RecordFile;
  // Start a throwaway profile at this step (1..98) and go through the map into it; the
  // player's saves are not touched.
  int Step = 0;
  // The hero's mount at the start of a --step level, when given.
  std::optional<bool> StepOnFoot;
  // With --step: a player program plays the step through pointer moves and clicks.
  bool Autoplay = false;
  // With --step and --save-dir: the save's current profile plays the step it stands at,
  // in place of a throwaway profile.
  bool OwnProfile = false;
  bool ShowHelp = false;
  bool ShowVersion = false;
};

// The steps of the journey.
inline constexpr int FirstStep = 1;
inline constexpr int LastStep = 98;

struct TKSParseResult {
  TKSRunOptions Options;
  std::string Error;  // empty when the arguments were understood
};

TKSParseResult ParseRunOptions(const std::vector<std::string>& args);
std::string RunOptionsHelp(const std::string& program);
