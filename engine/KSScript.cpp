/*
 * Turns script text into input events, hands them out frame by frame, and writes live events back
 * as lines of the same form. Loading reads the whole file before parsing, and the parser throws at
 * the first bad line, so a caller gets a complete list or none. Events leave the parser sorted by
 * frame; the player depends on that order, since it walks the list with one index that moves
 * forward only. The recorder formats one event at a time and stays silent after its first failed
 * write.
 */
#include "KSScript.h"

#include "KSQuote.h"

#include <cctype>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

// The whole string has to be consumed: "12" gives 12, while "12px", " 12" and an empty string give
// false. A value outside the range of T also gives false.
template <typename T>
bool ToNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// The carriage return is in the set because LoadScript reads in binary, where a line ending in CR
// LF keeps its CR.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

std::vector<TKSScriptEvent> ParseScript(const std::string& text) {
  std::vector<TKSScriptEvent> events;
  std::istringstream in(text);
  std::string raw;
  std::int64_t lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Throws, so the code after a check runs only for input that passed it.
    auto fail = [&](const std::string& why) {
      throw std::runtime_error("script line " + std::to_string(lineNo) + ": " + why);
    };
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string frameText, action;
    words >> frameText >> action;
    TKSScriptEvent e;
    // A number too long for a frame is still a number: say which rule it breaks.
    const bool digits = !frameText.empty() && frameText.find_first_not_of("0123456789") == std::string::npos;
    // A minus sign is not a digit, so "-1" is refused here and no event has a negative frame.
    if (!digits) fail("a frame number comes first, not " + QuoteForMessage(frameText));
    if (!ToNumber(frameText, e.Frame) || e.Frame > MaxScriptFrame) {
      fail("frame " + QuoteForMessage(frameText) + " is beyond the last frame a script can name (" +
           std::to_string(MaxScriptFrame) + ")");
    }
    // A word left over is a mistake of the writer, not something to drop unseen.
    auto end = [&] {
      std::string extra;
      if (words >> extra) fail("unexpected " + QuoteForMessage(extra) + " after " + action);
    };
    // A missing coordinate leaves its string empty, which ToNumber refuses. Negative coordinates
    // pass.
    auto point = [&] {
      std::string xs, ys;
      words >> xs >> ys;
      if (!ToNumber(xs, e.X) || !ToNumber(ys, e.Y)) fail(action + " needs X and Y, whole numbers of pixels");
      end();
    };
    // The rest of the line: SDL names some keys with two words ("Left Ctrl").
    auto rest = [&] {
      std::string name;
      std::getline(words >> std::ws, name);
      while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
      if (name.empty()) fail(action + " needs a key name");
      e.Argument = name;
    };
    if (action.empty()) fail("an action follows the frame number");
    if (action == "move") {
      point();
      events.push_back(e);
    } else if (action == "down" || action == "up") {
      end();
      e.Action = action == "down" ? TKSScriptAction::Down : TKSScriptAction::Up;
      events.push_back(e);
    } else if (action == "click") {
      // The default action is Move, so the first event puts the pointer in place before the press.
      // "10 click 5 6" gives move 5 6 and down at frame 10, then up at frame 11.
      point();
      events.push_back(e);
      e.Action = TKSScriptAction::Down;
      events.push_back(e);
      e.Action = TKSScriptAction::Up;
      e.Frame += 1;
      events.push_back(e);
    } else if (action == "key" || action == "keydown" || action == "keyup") {
      rest();
      e.Action = action == "keyup" ? TKSScriptAction::KeyUp : TKSScriptAction::KeyDown;
      events.push_back(e);
      if (action == "key") {
        e.Action = TKSScriptAction::KeyUp;
        e.Frame += 1;
        events.push_back(e);
      }
    } else if (action == "text") {
      // Everything after "text " is typed, blanks included.
      const auto pos = line.find("text") + 4;
      e.Action = TKSScriptAction::Text;
      // The frame number holds digits only, so the first "text" in the line is the action itself.
      // One separator after it is skipped; further blanks belong to the typed string.
      e.Argument = pos < line.size() ? line.substr(pos + 1) : std::string();
      if (e.Argument.empty()) fail("text needs the characters to type");
      events.push_back(e);
    } else {
      fail("unknown action " + QuoteForMessage(action));
    }
  }
  // Lines may name frames in any order, and a click's release can lie after the next line's frame.
  // Stability keeps a move ahead of its press when both fall in one frame.
  std::stable_sort(events.begin(), events.end(),
                   [](const TKSScriptEvent& a, const TKSScriptEvent& b) { return a.Frame < b.Frame; });
  return events;
}

std::vector<TKSScriptEvent> LoadScript(const std::string& path) {
  // A folder opens like a file here and reads as nothing: the run would go on without input.
  std::error_code error;
  // With the error code, a path that does not exist gives false instead of an exception, and the
  // open below reports it.
  if (std::filesystem::is_directory(path, error)) throw std::runtime_error("cannot open script " + path + ": a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open script " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScript(text.str());
}

std::string FormatScriptEvent(const TKSScriptEvent& e) {
  const std::string frame = std::to_string(e.Frame) + " ";
  switch (e.Action) {
    case TKSScriptAction::Move: return frame + "move " + std::to_string(e.X) + " " + std::to_string(e.Y);
    case TKSScriptAction::Down: return frame + "down";
    case TKSScriptAction::Up: return frame + "up";
    case TKSScriptAction::KeyDown: return frame + "keydown " + e.Argument;
    case TKSScriptAction::KeyUp: return frame + "keyup " + e.Argument;
    case TKSScriptAction::Text: return frame + "text " + e.Argument;
  }
  return frame;
}

TKSScriptPlayer::TKSScriptPlayer(std::vector<TKSScriptEvent> events) : Events(std::move(events)) {}

// Also takes events of frames that were passed over, so a jump in the count delays input but loses
// none. With events at 3, 3 and 5, frame 4 yields two and frame 5 the last.
std::vector<TKSScriptEvent> TKSScriptPlayer::TakeFrame(std::int64_t frame) {
  std::vector<TKSScriptEvent> due;
  while (Next < Events.size() && Events[Next].Frame <= frame) due.push_back(Events[Next++]);
  return due;
}

TKSScriptRecorder::TKSScriptRecorder(const std::string& path) : Path(path), Out(path, std::ios::trunc) {
  if (!Out) throw std::runtime_error("cannot write script " + path);
  // The leading '#' makes the parser skip this line on replay.
  Out << "# recorded input: FRAME ACTION ARGS\n";
}

void TKSScriptRecorder::Record(const TKSScriptEvent& event) {
  if (WriteFailed) return;
  Out << FormatScriptEvent(event) << '\n';
  // The stream buffers its output, so a full disk may show only at the flush; the check below
  // relies on it.
  Out.flush();
  if (!Out) {
    WriteFailed = true;
    std::cerr << "sentinel: cannot write script " << Path << "; the recording stops here\n";
  }
}
