// Turns a score into timed MIDI events: the form played once (the loop), followed by the
// first bars of the form again (the tail that lets the renderer join the loop's end to
// its start without a seam).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Score.h"

namespace music {

struct TMidiEvent {
  long Tick = 0;
  int Order = 0;  // at one tick: controls 0, note-offs 1, note-ons 2
  std::uint8_t Status = 0;
  std::uint8_t Data1 = 0;
  std::uint8_t Data2 = 0;
};

struct TMidiTrack {
  std::string Name;
  std::vector<TMidiEvent> Events;  // sorted
};

struct TArrangement {
  std::vector<TMidiTrack> Tracks;  // one per instrument, in declaration order
  long LoopTicks = 0;              // length of the form
  long EndTicks = 0;               // loop plus tail
  std::size_t NoteCount = 0;
};

// Bars rendered after the loop so at least this much music follows its end.
constexpr double kTailSeconds = 6.5;

TArrangement Arrange(const TScore& score);

}  // namespace music
