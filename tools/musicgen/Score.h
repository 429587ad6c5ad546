// A composed piece as written in a score file: tempo, meter, key, instruments (General
// MIDI programs), sections of chords, written notes, chord patterns and drum grids, and
// the form that strings the sections together. ScoreFormatHelp() documents the text.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace music {

constexpr int kTicksPerQuarter = 480;

struct TInstrument {
  std::string Name;
  int Program = 0;  // General MIDI program 0..127
  bool Drums = false;
  int Channel = 0;  // assigned in order; drums always on channel 9
  int Kit = -1;  // drum kit program (General MIDI drum sets: 0 standard, 40 brush, 48 orchestra), -1 none
  int Volume = 100;
  int Pan = 64;
  int Reverb = 40;
  int Chorus = 0;
  int Velocity = 90;
  int Octave = 4;
  double Gate = 0.92;  // sounding part of each written length
  int Line = 0;
};

struct TNote {
  long Start = 0;  // ticks from the section's start
  long Length = 0;
  int Pitch = 60;
  int Velocity = 90;
};

struct TChord {
  long Start = 0;
  long Length = 0;
  int Root = 0;  // pitch class
  int Bass = 0;  // pitch class of the lowest note (slash chords), else the root
  std::vector<int> Intervals;  // semitones above the root, first is 0
};

// One step of a chord pattern: which chord tone, when, how loud.
struct TPatternStep {
  enum class TKind { Tone, Chord, Bass, Rest };
  TKind Kind = TKind::Rest;
  int Degree = 1;  // 1..9 for tones
  int OctaveShift = 0;
  long Start = 0;
  long Length = 0;
  int Velocity = 0;  // 0: the pattern's velocity
  bool Accent = false;
};

struct TGridRow {
  int Note = 36;
  long Step = kTicksPerQuarter / 4;
  std::vector<int> Velocities;  // one per step, 0 silent
  int OnlyBar = 0;              // 1-based bar of the section, 0 every bar
};

struct TPart {
  std::vector<TNote> Notes;
  std::vector<TPatternStep> Pattern;
  long PatternLength = 0;
  int PatternVelocity = 0;  // 0: the instrument's velocity
  std::vector<TGridRow> Grid;
  int Level = 127;  // expression at the section's start
};

struct TSection {
  std::string Name;
  int Bars = 1;
  std::vector<TChord> Chords;
  std::map<std::string, TPart> Parts;  // by instrument name
  int Line = 0;
};

struct TScore {
  std::string Title;
  double Tempo = 120.0;  // quarter notes per minute
  int MeterBeats = 4;
  int MeterUnit = 4;
  int KeySharps = 0;  // negative for flats
  bool Minor = false;
  double Swing = 0.5;  // where the off-beat eighth falls within a beat (0.5 straight)
  int TailBars = 0;    // bars of the head rendered after the end for the loop seam; 0 automatic
  std::vector<TInstrument> Instruments;
  std::vector<TSection> Sections;
  std::vector<int> Form;  // section indices in playing order

  long BarTicks() const { return static_cast<long>(MeterBeats) * kTicksPerQuarter * 4 / MeterUnit; }
  double SecondsPerTick() const { return 60.0 / (Tempo * kTicksPerQuarter); }
  long FormTicks() const;
  const TInstrument* FindInstrument(std::string_view name) const;
};

class TScoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws TScoreError "<source>:<line>: <what is wrong>".
TScore ParseScore(std::string_view text, const std::string& sourceName);

const char* ScoreFormatHelp();

}  // namespace music
