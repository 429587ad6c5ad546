/*
 * Loads a recorded play of one level and checks that the game still plays it the same way.
 * LoadReplay splits the file into settings and script lines and reports a problem in Error instead
 * of throwing, so a caller looks at Error before passing the replay on. CheckReplay runs the game
 * with the recorded step, seed and script, then compares dumps at two frames; an empty result
 * means the replay holds.
 */
#include "ReplayFile.h"

#include <fstream>
#include <sstream>

#include "KSRunOptions.h"
#include "KSScript.h"
#include "ScenarioSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr int kShowWin = 82;  // the won level's dialog
constexpr std::size_t kHashDigits = 16;

// Upper-case digits are refused, because the hash is later compared as text.
bool IsHash(const std::string& text) {
  return text.size() == kHashDigits && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

TReplay LoadReplay(const fs::path& file) {
  TReplay r;
  std::ifstream in(file);
  if (!in) {
    r.Error = file.string() + ": cannot be read";
    return r;
  }
  // Returns a copy of the replay with what was read so far and the Error set.
  const auto fail = [&](const std::string& why) {
    r.Error = file.string() + ": " + why;
    return r;
  };
  std::string line;
  std::string script;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "step") {
      words >> r.Step;
    } else if (key == "seed") {
      words >> r.Seed;
    } else if (key == "win-frame") {
      words >> r.WinFrame;
    } else if (key == "last-frame") {
      words >> r.LastFrame;
    } else if (key == "hash") {
      words >> r.Hash;
    } else {
      // A line whose first word is no known key belongs to the script. It is kept as a line for
      // the run and as joined text for the parse below, and continue skips the value check.
      r.ScriptLines.push_back(line);
      script += line + '\n';
      continue;
    }
    // The stream fails when a value is missing or does not parse, as in "step x".
    if (!words) return fail("bad value in '" + line + "'");
  }
  if (r.Step < FirstStep || r.Step > LastStep) return fail("no step from 1 to 98");
  if (!IsHash(r.Hash)) return fail("no hash of 16 hex digits");
  if (r.WinFrame < 0 || r.LastFrame < r.WinFrame) return fail("the win-frame must lie between 0 and last-frame");
  try {
    // The result is dropped: parsing here turns a bad script into a load error before a game is
    // started.
    ParseScript(script);
  } catch (const std::exception& error) {
    return fail(error.what());
  }
  return r;
}

std::string CheckReplay(const TReplay& replay, const fs::path& folder, const fs::path& dataDir) {
  const std::string step = "step " + std::to_string(replay.Step) + ": ";
  TGameRun run(folder);
  if (!dataDir.empty()) run.DataDir(dataDir);
  // The same step, seed and input must lead to the same state, which the comparison of hashes
  // relies on.
  run.Flags({"--step", std::to_string(replay.Step), "--seed", std::to_string(replay.Seed)})
      .Script(replay.ScriptLines)
      .Frames(replay.LastFrame)
      .DumpAt(replay.WinFrame)
      .DumpAt(replay.LastFrame);
  const TChildResult result = run.Run();
  // The exit status comes first, since a game that failed may have left no dumps and its error
  // output says more.
  if (result.ExitStatus != 0) return step + "the game ended with status " + std::to_string(result.ExitStatus) + ": " + result.Stderr;
  const auto won = run.Dump(replay.WinFrame);
  const auto last = run.Dump(replay.LastFrame);
  if (!won || !last) return step + "the replay left no dump";
  // The win is checked before the hash, so a level no longer won is reported as that and not as a
  // differing state.
  if (won->Command != kShowWin) {
    return step + "the level is not won: command " + std::to_string(won->Command) + " at frame " +
           std::to_string(replay.WinFrame) + " where the recording reached command 82";
  }
  if (last->Hash != replay.Hash) {
    return step + "the final state differs: hash " + last->Hash + " at frame " + std::to_string(replay.LastFrame) +
           ", recorded " + replay.Hash;
  }
  return {};
}
