/*
 * Writes an arrangement as the bytes of a Standard MIDI File. EncodeMidi puts down the header,
 * then a conductor track and the instrument tracks, each collected in its own TTrackWriter. The
 * writer turns absolute ticks into deltas, so events must reach it in time order, and AppendTo
 * comes last.
 */
#include "MidiFile.h"

#include <cmath>
#include <string>

namespace music {
namespace {

// Splits the value into groups of 7 bits, lowest first, then writes them highest first with the
// top bit set on all but the last. 200 becomes 0x81 0x48, and 0 still gives one byte.
void PutVarLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t bytes[5];
  int count = 0;
  do {
    bytes[count++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0 && count < 5);
  while (count > 0) {
    --count;
    out.push_back(static_cast<std::uint8_t>(bytes[count] | (count > 0 ? 0x80 : 0)));
  }
}

void PutBig(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

class TTrackWriter {
 public:
  void Meta(long tick, std::uint8_t type, const std::vector<std::uint8_t>& data) {
    Delta(tick);
    Bytes.push_back(0xFF);
    Bytes.push_back(type);
    PutVarLength(Bytes, static_cast<std::uint32_t>(data.size()));
    Bytes.insert(Bytes.end(), data.begin(), data.end());
  }
  void Text(long tick, std::uint8_t type, const std::string& text) { Meta(tick, type, std::vector<std::uint8_t>(text.begin(), text.end())); }
  void Event(const TMidiEvent& event) {
    Delta(event.Tick);
    Bytes.push_back(event.Status);
    Bytes.push_back(event.Data1);
    // Program change and channel pressure carry a single data byte; a second would be read as the
    // next delta.
    if ((event.Status & 0xF0) != 0xC0 && (event.Status & 0xF0) != 0xD0) Bytes.push_back(event.Data2);
  }
  // The end-of-track event is added before the size is taken, since the chunk length must include
  // it.
  void AppendTo(std::vector<std::uint8_t>& file, long endTick) {
    Meta(endTick, 0x2F, {});
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    PutBig(file, static_cast<std::uint32_t>(Bytes.size()), 4);
    file.insert(file.end(), Bytes.begin(), Bytes.end());
  }

 private:
  void Delta(long tick) {
    // A tick earlier than Last is written with delta 0, because deltas cannot be negative.
    PutVarLength(Bytes, static_cast<std::uint32_t>(tick > Last ? tick - Last : 0));
    if (tick > Last) Last = tick;
  }
  std::vector<std::uint8_t> Bytes;
  long Last = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeMidi(const TScore& score, const TArrangement& arrangement) {
  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
  PutBig(file, 6, 4);
  PutBig(file, 1, 2);
  // One more for the conductor track.
  PutBig(file, static_cast<std::uint32_t>(arrangement.Tracks.size() + 1), 2);
  PutBig(file, kTicksPerQuarter, 2);

  TTrackWriter conductor;
  if (!score.Title.empty()) conductor.Text(0, 0x03, score.Title);
  // A tempo of 120 gives 500000, stored in three bytes as 07 A1 20.
  const auto microsPerQuarter = static_cast<std::uint32_t>(std::lround(60000000.0 / score.Tempo));
  conductor.Meta(0, 0x51, {static_cast<std::uint8_t>(microsPerQuarter >> 16), static_cast<std::uint8_t>(microsPerQuarter >> 8),
                           static_cast<std::uint8_t>(microsPerQuarter)});
  // The file stores the meter's unit as a power of two, so 8 becomes 3.
  std::uint8_t unitPower = 0;
  while ((1 << unitPower) < score.MeterUnit) ++unitPower;
  conductor.Meta(0, 0x58, {static_cast<std::uint8_t>(score.MeterBeats), unitPower, 24, 8});
  // Flats are negative and stored as a signed byte: -3 becomes 0xFD.
  conductor.Meta(0, 0x59, {static_cast<std::uint8_t>(static_cast<std::int8_t>(score.KeySharps)), static_cast<std::uint8_t>(score.Minor ? 1 : 0)});
  conductor.AppendTo(file, arrangement.EndTicks);

  for (const TMidiTrack& track : arrangement.Tracks) {
    TTrackWriter writer;
    writer.Text(0, 0x03, track.Name);
    for (const TMidiEvent& event : track.Events) writer.Event(event);
    // Ending at EndTicks gives the tracks the same length, even when their last notes stop sooner.
    writer.AppendTo(file, arrangement.EndTicks);
  }
  return file;
}

}  // namespace music
