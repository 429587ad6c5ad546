#pragma once
// Timed input scripts: one action a line, "FRAME ACTION ARGS", in virtual-screen pixels.
//   FRAME move X Y | FRAME down | FRAME up | FRAME click X Y (up follows on the next frame)
//   FRAME key NAME | FRAME keydown NAME | FRAME keyup NAME   (SDL key names: Return, a, Left Alt)
//   FRAME text STRING                                        (typed characters, UTF-8)
// '#' starts a comment. --script replays such a file, --record writes one.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

enum class TKSScriptAction { Move, Down, Up, KeyDown, KeyUp, Text };

struct TKSScriptEvent {
  std::int64_t Frame = 0;
  TKSScriptAction Action = TKSScriptAction::Move;
  int X = 0;
  int Y = 0;
  std::string Argument;  // key name or typed text
};

// The last frame a line may name: a year and more of play, and "click" and "key" can
// still add the frame after it.
inline constexpr std::int64_t MaxScriptFrame = 2147483647;

// Parses a script; "click" and "key" expand into their press and release events.
// Throws std::runtime_error naming the line of the first bad action.
std::vector<TKSScriptEvent> ParseScript(const std::string& text);
std::vector<TKSScriptEvent> LoadScript(const std::string& path);
std::string FormatScriptEvent(const TKSScriptEvent& event);

// Hands out the events of each frame in order.
class TKSScriptPlayer {
 public:
  explicit TKSScriptPlayer(std::vector<TKSScriptEvent> events);
  std::vector<TKSScriptEvent> TakeFrame(std::int64_t frame);
  bool Finished() const { return Next >= Events.size(); }

 private:
  std::vector<TKSScriptEvent> Events;
  std::size_t Next = 0;
};

// Writes each event at once. A write that fails (a full disk) is said once on standard
// error and ends the recording, so a cut-short script is never taken for a whole one.
class TKSScriptRecorder {
 public:
  explicit TKSScriptRecorder(const std::string& path);
  void Record(const TKSScriptEvent& event);
  bool Failed() const { return WriteFailed; }

 private:
  std::string Path;
  std::ofstream Out;
  bool WriteFailed = false;
};
