/*
 * Plays a score's form section by section into per-instrument lists of sounding notes, then turns
 * each list into a sorted MIDI track. Run lays out the form once, then again from its start until
 * the tail is filled. PlaySection sends written notes, chord patterns and step grids through Add,
 * which applies swing and the velocity limits. Tracks are built only after the last section,
 * because overlaps on a key can be settled only once its notes are all known.
 */
#include "Arranger.h"

#include <algorithm>
#include <cmath>

namespace music {
namespace {

// A note in absolute ticks from the start of the arrangement, with swing already applied. End is
// the tick of the note-off and stays above Start.
struct TSounding {
  long Start = 0;
  long End = 0;
  int Pitch = 0;
  int Velocity = 0;
};

// Deterministic small variation, so repeated notes do not sound like a machine.
int Humanise(long tick, int pitch, int salt) {
  // The hash depends on nothing but its arguments, so the same score gives the same output on each
  // run. Unsigned arithmetic makes the overflow wrap in a defined way.
  std::uint32_t h = static_cast<std::uint32_t>(tick) * 2654435761u ^ static_cast<std::uint32_t>(pitch * 40503 + salt * 9973);
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  // The remainder 0 to 8 becomes an offset from -4 to 4.
  return static_cast<int>(h % 9) - 4;
}

// The floor is 1 because a MIDI note-on with velocity 0 counts as a note-off.
int ClampVelocity(int v) { return std::clamp(v, 1, 127); }

// Root of a chord placed so that octave 4 puts it between G#3 and G4.
int PlaceRoot(int pc, int octave) {
  const int base = 12 * (octave + 1) - 4;
  // The second +12 and % 12 are needed because % keeps the sign in C++. For C (pc 0) in octave 4,
  // base is 56, (0 - 56) % 12 is -8, which becomes 4, and the result is 60.
  return base + ((pc - base) % 12 + 12) % 12;
}

// Semitones above the root for a scale degree. Degrees 3, 5 and 7 follow the chord's own second,
// third and fourth intervals, while the others are fixed.
int DegreeInterval(const TChord& chord, int degree) {
  const auto& iv = chord.Intervals;
  switch (degree) {
    case 1: return 0;
    case 2: return 2;
    case 3: return iv.size() > 1 ? iv[1] : 4;
    case 4: return 5;
    case 5: return iv.size() > 2 ? iv[2] : 7;
    case 6: return 9;
    // A chord without a seventh gives the octave instead, and so does one whose fourth interval is
    // an octave or more, such as an added ninth at 14.
    case 7: return iv.size() > 3 && iv[3] < 12 ? iv[3] : 12;
    case 8: return 12;
    case 9: return 14;
    default: return 0;
  }
}

// Folds the chord's tones into one octave starting at low, so successive chords stay in the same
// register whatever their root. C major in octave 4 has low 55 and gives 55, 60, 64, that is G, C,
// E.
std::vector<int> ChordPitches(const TChord& chord, int octave) {
  const int low = 12 * (octave + 1) - 5;
  std::vector<int> pitches;
  for (int interval : chord.Intervals) {
    const int pc = (chord.Root + interval) % 12;
    pitches.push_back(low + ((pc - low) % 12 + 12) % 12);
  }
  std::sort(pitches.begin(), pitches.end());
  // Intervals an octave apart fold onto the same pitch; unique drops the copies and needs the sort
  // before it.
  pitches.erase(std::unique(pitches.begin(), pitches.end()), pitches.end());
  return pitches;
}

// Ticks count from the section's start. A chord covers its start but not its end, so at a boundary
// the later chord is found; a gap gives null.
const TChord* ChordAt(const TSection& section, long tick) {
  for (const TChord& chord : section.Chords)
    if (tick >= chord.Start && tick < chord.Start + chord.Length) return &chord;
  return nullptr;
}

long Gated(long length, double gate) { return std::max<long>(1, std::lround(static_cast<double>(length) * gate)); }

class TArranger {
 public:
  explicit TArranger(const TScore& score) : Score(score), Voices(score.Instruments.size()), Levels(score.Instruments.size()) {}

  TArrangement Run() {
    TArrangement out;
    out.LoopTicks = Score.FormTicks();
    const long barTicks = Score.BarTicks();
    const double barSeconds = static_cast<double>(barTicks) * Score.SecondsPerTick();
    // Without a written tail length, enough bars are taken to cover kTailSeconds, plus one. With
    // bars of 2 s, 6.5 / 2 rounds up to 4, so the tail is 5 bars.
    const int tailBars = Score.TailBars > 0 ? Score.TailBars : static_cast<int>(std::ceil(kTailSeconds / barSeconds)) + 1;
    const long tailTicks = tailBars * barTicks;
    out.EndTicks = out.LoopTicks + tailTicks;

    long offset = 0;
    for (int index : Score.Form) {
      const TSection& section = Score.Sections[static_cast<std::size_t>(index)];
      const long length = section.Bars * barTicks;
      PlaySection(section, offset, length);
      offset += length;
    }
    // The tail: the form again from its start, as far as the tail reaches.
    long remaining = tailTicks;
    // Needs a form with at least one section. The last section is cut to what remains, and
    // subtracting its full length then takes remaining to zero or below, which ends the loop.
    for (std::size_t i = 0; remaining > 0; i = (i + 1) % Score.Form.size()) {
      const TSection& section = Score.Sections[static_cast<std::size_t>(Score.Form[i])];
      const long length = section.Bars * barTicks;
      PlaySection(section, offset, std::min(length, remaining));
      offset += std::min(length, remaining);
      remaining -= length;
    }

    for (std::size_t i = 0; i < Score.Instruments.size(); ++i) {
      out.Tracks.push_back(BuildTrack(Score.Instruments[i], Voices[i], Levels[i], out.EndTicks));
      // Counted after BuildTrack, which replaces the list with the notes it kept, so dropped
      // duplicates are not included. Tail notes are.
      out.NoteCount += Voices[i].size();
    }
    return out;
  }

 private:
  // Adds one section at offset, keeping only what starts before limit and cutting notes that reach
  // past it. An instrument without a part here stays silent, and a part may combine notes, a
  // pattern and a grid.
  void PlaySection(const TSection& section, long offset, long limit) {
    for (std::size_t i = 0; i < Score.Instruments.size(); ++i) {
      const TInstrument& instrument = Score.Instruments[i];
      const auto found = section.Parts.find(instrument.Name);
      if (found == section.Parts.end()) continue;
      const TPart& part = found->second;
      // Sections are played in time order, so these levels reach BuildTrack already sorted by
      // tick.
      Levels[i].emplace_back(offset, part.Level);
      const int salt = static_cast<int>(i);
      for (const TNote& note : part.Notes)
        if (note.Start < limit)
          Add(i, offset + note.Start, Gated(std::min(note.Length, limit - note.Start), instrument.Gate), note.Pitch,
              note.Velocity + Humanise(LoopTick(offset + note.Start), note.Pitch, salt));
      if (!part.Pattern.empty()) PlayPattern(i, instrument, part, section, offset, limit);
      if (!part.Grid.empty()) PlayGrid(i, part, section, offset, limit);
    }
  }

  // A step that outlasts its chord is struck again, a little softer, on each chord it
  // spans, so held pads follow a bar of two chords.
  void PlayPattern(std::size_t i, const TInstrument& instrument, const TPart& part, const TSection& section, long offset, long limit) {
    const int baseVelocity = part.PatternVelocity ? part.PatternVelocity : instrument.Velocity;
    // The pattern repeats until the section is full, so PatternLength must be positive.
    for (long cycle = 0; cycle < limit; cycle += part.PatternLength) {
      for (const TPatternStep& step : part.Pattern) {
        const long t = cycle + step.Start;
        // Leaving the cycle here relies on the steps being in order of Start.
        if (t >= limit) break;
        if (step.Kind == TPatternStep::TKind::Rest) continue;
        const long end = std::min(t + step.Length, limit);
        // A step velocity of 0 means none was written; the accent is added only to the base
        // velocity, not to a written one.
        int velocity = step.Velocity ? step.Velocity : baseVelocity + (step.Accent ? 18 : 0);
        velocity += MetricAccent(t);
        // A step from tick 0 to 8 over chords at 0-4 and 4-8 is struck at 0 and again, 6 softer,
        // at 4. A gap between chords ends the step.
        for (long at = t; at < end;) {
          const TChord* chord = ChordAt(section, at);
          if (!chord) break;
          const long segmentEnd = std::min(end, chord->Start + chord->Length);
          for (int pitch : StepPitches(step, *chord, instrument.Octave)) {
            if (pitch < 0 || pitch > 127) continue;
            Add(i, offset + at, Gated(segmentEnd - at, instrument.Gate), pitch,
                (at == t ? velocity : velocity - 6) + Humanise(LoopTick(offset + at), pitch, static_cast<int>(i)));
          }
          at = segmentEnd;
        }
      }
    }
  }

  static std::vector<int> StepPitches(const TPatternStep& step, const TChord& chord, int octave) {
    std::vector<int> pitches;
    switch (step.Kind) {
      case TPatternStep::TKind::Tone:
        pitches.push_back(PlaceRoot(chord.Root, octave) + DegreeInterval(chord, step.Degree));
        break;
      case TPatternStep::TKind::Bass:
        pitches.push_back(PlaceRoot(chord.Bass, octave));
        break;
      case TPatternStep::TKind::Chord:
        pitches = ChordPitches(chord, octave);
        break;
      case TPatternStep::TKind::Rest:
        break;
    }
    // The shift comes after the chord has been folded into its octave, so it moves the voicing as
    // a whole.
    for (int& pitch : pitches) pitch += 12 * step.OctaveShift;
    return pitches;
  }

  void PlayGrid(std::size_t i, const TPart& part, const TSection& section, long offset, long limit) {
    const long barTicks = Score.BarTicks();
    for (int bar = 0; bar < section.Bars; ++bar) {
      const long barStart = bar * barTicks;
      if (barStart >= limit) break;
      // Rows written for this bar (counted from 1) replace the general rows, whose OnlyBar is 0,
      // for the entire bar; the two kinds are not mixed.
      const bool special = std::any_of(part.Grid.begin(), part.Grid.end(), [&](const TGridRow& r) { return r.OnlyBar == bar + 1; });
      for (const TGridRow& row : part.Grid) {
        if (row.OnlyBar != (special ? bar + 1 : 0)) continue;
        const long stepsPerBar = barTicks / row.Step;
        for (long k = 0; k < stepsPerBar; ++k) {
          const long t = barStart + k * row.Step;
          if (t >= limit) break;
          // General rows run on across bars, while a row for one bar starts at its first velocity.
          // With 16 steps a bar and 32 velocities, the second bar begins at index 16 and the third
          // at 0 again.
          const std::size_t index = static_cast<std::size_t>((row.OnlyBar ? k : bar * stepsPerBar + k) % static_cast<long>(row.Velocities.size()));
          const int velocity = row.Velocities[index];
          if (velocity == 0) continue;
          // Hits last a sixteenth at most, and the instrument's Gate is not applied to them.
          Add(i, offset + t, std::min<long>(row.Step, kTicksPerQuarter / 4), row.Note,
              velocity + Humanise(LoopTick(offset + t), row.Note, static_cast<int>(i)));
        }
      }
    }
  }

  // The tail must play the head exactly as the head was played, variations included.
  long LoopTick(long tick) const {
    const long loop = Score.FormTicks();
    return loop > 0 ? tick % loop : tick;
  }

  // A touch more weight on the bar's first beat and on beats, as a player would give.
  int MetricAccent(long t) const {
    // The bar test must come first, since the start of the section is also a multiple of a
    // quarter.
    if (t % Score.BarTicks() == 0) return 6;
    if (t % kTicksPerQuarter == 0) return 2;
    return -2;
  }

  // Delays only notes exactly halfway through a quarter; other ticks stay put. A Swing of 0.6
  // moves such a note from 50 % to 60 % of its quarter, and 0.5 or less is straight.
  long Swung(long tick) const {
    if (Score.Swing <= 0.5) return tick;
    const long within = tick % kTicksPerQuarter;
    if (within != kTicksPerQuarter / 2) return tick;
    return tick - within + std::lround(Score.Swing * kTicksPerQuarter);
  }

  void Add(std::size_t instrument, long start, long length, int pitch, int velocity) {
    const long swungStart = Swung(start);
    // The end is not swung, so a delayed note gets shorter and does not run into what follows. It
    // still lasts at least one tick.
    const long end = std::max(swungStart + 1, start + length);
    Voices[instrument].push_back({swungStart, end, pitch, ClampVelocity(velocity)});
  }

  static TMidiTrack BuildTrack(const TInstrument& instrument, std::vector<TSounding>& notes,
                               const std::vector<std::pair<long, int>>& levels, long endTicks) {
    TMidiTrack track;
    track.Name = instrument.Name;
    const auto channel = static_cast<std::uint8_t>(instrument.Channel);
    auto control = [&](long tick, int number, int value) {
      track.Events.push_back({tick, 0, static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(number),
                              static_cast<std::uint8_t>(value)});
    };
    // A drum instrument with a negative Kit sends no program change.
    if (!instrument.Drums || instrument.Kit >= 0) {
      const int program = instrument.Drums ? instrument.Kit : instrument.Program;
      track.Events.push_back({0, 0, static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program), 0});
    }
    control(0, 7, instrument.Volume);
    control(0, 10, instrument.Pan);
    control(0, 91, instrument.Reverb);
    control(0, 93, instrument.Chorus);
    control(0, 11, 127);
    // Matches the 127 just sent on controller 11, so a section's level is written only where it
    // differs from the one before.
    int lastLevel = 127;
    for (const auto& [tick, level] : levels) {
      if (level != lastLevel) control(tick, 11, level);
      lastLevel = level;
    }

    // One key cannot sound twice on a channel: an earlier note ends where the next begins.
    std::sort(notes.begin(), notes.end(), [](const TSounding& a, const TSounding& b) {
      // Groups notes by key, then by time, with the louder first among equal starts, so the loop
      // below keeps the louder of two duplicates.
      return a.Pitch != b.Pitch ? a.Pitch < b.Pitch : a.Start != b.Start ? a.Start < b.Start : a.Velocity > b.Velocity;
    });
    std::vector<TSounding> kept;
    for (const TSounding& note : notes) {
      if (note.Start >= endTicks) continue;
      if (!kept.empty() && kept.back().Pitch == note.Pitch) {
        if (kept.back().Start == note.Start) continue;
        // Notes on one key at 0-100 and 80-120 become 0-80 and 80-120. As starts on a key differ
        // here, the shortened note keeps at least one tick; with none, its note-off would sort
        // before its own note-on.
        kept.back().End = std::min(kept.back().End, note.Start);
      }
      kept.push_back(note);
      kept.back().End = std::min(kept.back().End, endTicks);
    }
    notes = std::move(kept);
    for (const TSounding& note : notes) {
      const auto pitch = static_cast<std::uint8_t>(note.Pitch);
      track.Events.push_back({note.Start, 2, static_cast<std::uint8_t>(0x90 | channel), pitch, static_cast<std::uint8_t>(note.Velocity)});
      track.Events.push_back({note.End, 1, static_cast<std::uint8_t>(0x80 | channel), pitch, 0});
    }
    // At a shared tick the note-off goes before the note-on, or it would silence a key struck
    // again. Stability keeps the controls at tick 0 as pushed, so a first section's level follows
    // the initial 127.
    std::stable_sort(track.Events.begin(), track.Events.end(), [](const TMidiEvent& a, const TMidiEvent& b) {
      return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
    });
    return track;
  }

  // Held by reference, so the score must outlive the arranger.
  const TScore& Score;
  std::vector<std::vector<TSounding>> Voices;
  std::vector<std::vector<std::pair<long, int>>> Levels;
};

}  // namespace

// A new arranger is made for each call, because Run adds to the lists it holds.
TArrangement Arrange(const TScore& score) { return TArranger(score).Run(); }

}  // namespace music
