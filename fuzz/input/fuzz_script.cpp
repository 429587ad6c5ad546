// The input script reader on hostile text. A refused script names its line; an accepted
// one keeps the bounds the player relies on and reads back the same once written out, as
// --record writes it.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "KSScript.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// A press or release of a click keeps the click's point, which only a move writes out.
bool Same(const TKSScriptEvent& a, const TKSScriptEvent& b) {
  const bool point = a.Action != TKSScriptAction::Move || (a.X == b.X && a.Y == b.Y);
  return a.Frame == b.Frame && a.Action == b.Action && point && a.Argument == b.Argument;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<TKSScriptEvent> events;
  try {
    events = ParseScript(text);
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    Require(message.starts_with("script line "));
    Require(message.find('\n') == std::string::npos);
    return 0;
  }
  std::string written;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const TKSScriptEvent& e = events[i];
    Require(e.Frame >= 0 && e.Frame <= MaxScriptFrame + 1);
    Require(i == 0 || events[i - 1].Frame <= e.Frame);
    const bool named = e.Action == TKSScriptAction::KeyDown || e.Action == TKSScriptAction::KeyUp ||
                       e.Action == TKSScriptAction::Text;
    Require(named != e.Argument.empty());
    Require(e.Argument.find('\n') == std::string::npos);
    written += FormatScriptEvent(e) + "\n";
  }
  std::vector<TKSScriptEvent> back;
  try {
    back = ParseScript(written);
  } catch (const std::runtime_error&) {
    std::abort();  // what was read can be written and read again
  }
  Require(back.size() == events.size());
  for (std::size_t i = 0; i < events.size(); ++i) Require(Same(back[i], events[i]));
  TKSScriptPlayer player(events);
  std::size_t handed = 0;
  for (std::int64_t frame : {std::int64_t{0}, std::int64_t{1000}, MaxScriptFrame + 1}) handed += player.TakeFrame(frame).size();
  Require(handed == events.size() && player.Finished());
  return 0;
}
