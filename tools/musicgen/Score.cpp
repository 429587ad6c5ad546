/*
 * Turns the text of a score file into a TScore in one pass, line by line, and stops at the first
 * error by throwing TScoreError with the source name and line number. Each line is split into
 * words and dispatched on the first one; between 'section' and 'end', lines go to a second
 * dispatcher that fills the open section. Names are looked up as they are met, so instruments and
 * sections must be declared before a line uses them, and the meter must be set before the sections
 * measured with it. Times are whole ticks, 480 to a quarter, counted from the start of the
 * section. Note and chord lines advance cursors that live until the next section starts, so a part
 * can continue over several lines.
 */
#include "Score.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <set>

namespace music {
namespace {

// Limit for one section; FormStatement allows four times as many bars for the whole form.
constexpr int kMaxBars = 400;
constexpr int kMaxRepeat = 64;
constexpr std::size_t kMaxTokens = 200000;  // after expanding ( ... )*N groups

// A '#' starts a comment only at the start of a word, so sharps like c#4 stay notes.
std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  // The carriage return counts as blank so that lines ending in CR LF do not leave it stuck to
  // their last word.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (pos < line.size()) {
    while (pos < line.size() && blank(line[pos])) ++pos;
    if (pos >= line.size() || line[pos] == '#') break;
    std::size_t end = pos;
    while (end < line.size() && !blank(line[end])) ++end;
    words.emplace_back(line.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

// The whole text must be one decimal number. from_chars skips no blanks and takes no leading '+',
// so " 4", "+4" and "4x" all give nullopt, as do an empty text and a value too large for long.
std::optional<long> ParseInteger(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseReal(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan". A NaN would pass both range comparisons in Real(),
  // since each is false for it, so it has to be stopped here.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Pitch class of a note letter with accidentals, advancing pos; nullopt when no letter.
std::optional<int> ParsePitchClass(std::string_view text, std::size_t& pos, bool upperCase) {
  // Semitones above C, in letter order from a; the check on first below keeps the index within 0
  // .. 6.
  static constexpr std::array<int, 7> kLetters = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (pos >= text.size()) return std::nullopt;
  const char first = text[pos];
  const char base = upperCase ? 'A' : 'a';
  if (first < base || first > base + 6) return std::nullopt;
  int pc = kLetters[static_cast<std::size_t>(first - base)];
  ++pos;
  // A 'b' after the letter is always a flat: "bb3" reads as b, one flat, and leaves pos at the
  // '3'. Accidentals add up, so "c##" gives 2.
  while (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) {
    pc += text[pos] == '#' ? 1 : -1;
    ++pos;
  }
  // Folds into 0 .. 11 even when flats go below zero: "cb" is -1, then (-1 + 12) % 12 = 11. The
  // octave crossing is lost here, which is why Pitch() works from the letter again.
  return (pc % 12 + 12) % 12;
}

struct TDrumName {
  const char* Name;
  int Note;
};
constexpr std::array<TDrumName, 28> kDrums = {{
    {"kick", 36},     {"kick2", 35},   {"snare", 38},   {"snare2", 40},  {"rim", 37},     {"clap", 39},
    {"hat", 42},      {"phat", 44},    {"ohat", 46},    {"crash", 49},   {"crash2", 57},  {"ride", 51},
    {"bell", 53},     {"splash", 55},  {"china", 52},   {"tom1", 50},    {"tom2", 47},    {"tom3", 45},
    {"tom4", 43},     {"tamb", 54},    {"cowbell", 56}, {"shaker", 70},  {"cabasa", 69},  {"wood", 76},
    {"wood2", 77},    {"triangle", 81}, {"bongo", 60},  {"conga", 63},
}};

// Count says how many Intervals are real. The unused slots are zero and would otherwise look like
// extra roots.
struct TChordQuality {
  const char* Name;
  std::array<int, 5> Intervals;
  int Count;
};
// ParseChord compares the whole text after the root with Name, so the order of rows does not
// matter and the empty name is the plain major triad. An interval of 14 is the ninth, an octave
// above the second.
constexpr std::array<TChordQuality, 21> kQualities = {{
    {"", {0, 4, 7}, 3},          {"m", {0, 3, 7}, 3},          {"7", {0, 4, 7, 10}, 4},
    {"maj7", {0, 4, 7, 11}, 4},  {"m7", {0, 3, 7, 10}, 4},     {"dim", {0, 3, 6}, 3},
    {"dim7", {0, 3, 6, 9}, 4},   {"m7b5", {0, 3, 6, 10}, 4},   {"aug", {0, 4, 8}, 3},
    {"sus4", {0, 5, 7}, 3},      {"sus2", {0, 2, 7}, 3},       {"6", {0, 4, 7, 9}, 4},
    {"m6", {0, 3, 7, 9}, 4},     {"add9", {0, 4, 7, 14}, 4},   {"9", {0, 4, 7, 10, 14}, 5},
    {"maj9", {0, 4, 7, 11, 14}, 5}, {"m9", {0, 3, 7, 10, 14}, 5}, {"7sus4", {0, 5, 7, 10}, 4},
    {"5", {0, 7}, 2},            {"madd9", {0, 3, 7, 14}, 4},  {"mmaj7", {0, 3, 7, 11}, 4},
}};

const char* kDynamics[] = {"ppp", "pp", "p", "mp", "mf", "f", "ff", "fff"};
// Runs parallel to kDynamics, so both need the same length and order. No entry may be 0, because
// DynamicVelocity() returns 0 for a word that is not a dynamic.
constexpr int kDynamicVelocity[] = {28, 40, 55, 70, 85, 100, 112, 124};

class TParser {
 public:
  // Keeps a view and a reference, not copies, so both arguments must outlive the parser.
  TParser(std::string_view text, const std::string& source) : Text(text), Source(source) {}

  TScore Run() {
    std::size_t pos = 0;
    // The test is <= so that text ending in a newline still yields a last, empty line: for "a\n"
    // the loop runs twice and Line ends at 2. The checks after the loop report that last line
    // number.
    while (pos <= Text.size()) {
      std::size_t end = Text.find('\n', pos);
      if (end == std::string_view::npos) end = Text.size();
      ++Line;
      Words = SplitWords(Text.substr(pos, end - pos));
      if (!Words.empty()) Statement();
      if (end == Text.size()) break;
      pos = end + 1;
    }
    if (Current) Fail("section '" + Current->Name + "' has no 'end'");
    if (Score.Instruments.empty()) Fail("the score has no instrument");
    if (Score.Form.empty()) Fail("the score has no 'form'");
    // A member is not moved implicitly on return, so without std::move the whole score would be
    // copied. It also leaves the parser spent after one Run().
    return std::move(Score);
  }

 private:
  // Always throws. Callers count on that: they dereference an optional or a pointer right after a
  // failed check would have left through here.
  [[noreturn]] void Fail(std::string message) const {
    // Control bytes of a broken file would garble the terminal.
    for (char& c : message)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    throw TScoreError(Source + ":" + std::to_string(Line) + ": " + message);
  }

  void Expect(std::size_t count, const char* usage) const {
    if (Words.size() != count) Fail(std::string("usage: ") + usage);
  }

  // Both bounds are allowed values. The ranges passed in fit an int, so the casts at the call
  // sites lose nothing.
  long Integer(std::string_view text, const char* what, long low, long high) const {
    const auto value = ParseInteger(text);
    if (!value) Fail(std::string(what) + " must be a whole number, not '" + std::string(text) + "'");
    if (*value < low || *value > high)
      Fail(std::string(what) + " " + std::to_string(*value) + " is outside " + std::to_string(low) + " .. " + std::to_string(high));
    return *value;
  }

  double Real(std::string_view text, const char* what, double low, double high) const {
    const auto value = ParseReal(text);
    if (!value) Fail(std::string(what) + " must be a number, not '" + std::string(text) + "'");
    if (*value < low || *value > high) Fail(std::string(what) + " '" + std::string(text) + "' is out of range");
    return *value;
  }

  // While a section is open, every line belongs to it, so 'tempo' or a second 'section' before
  // 'end' is reported as an unknown statement.
  void Statement() {
    const std::string& key = Words[0];
    if (Current) {
      SectionStatement();
      return;
    }
    if (key == "title") {
      // The words are joined again with single spaces, so runs of blanks in the title shrink to
      // one.
      Score.Title.clear();
      for (std::size_t i = 1; i < Words.size(); ++i) Score.Title += (i > 1 ? " " : "") + Words[i];
    } else if (key == "tempo") {
      Expect(2, "tempo QUARTERS_PER_MINUTE");
      Score.Tempo = Real(Words[1], "the tempo", 30.0, 300.0);
    } else if (key == "meter") {
      Expect(2, "meter BEATS/UNIT (for example 4/4 or 6/8)");
      const auto slash = Words[1].find('/');
      if (slash == std::string::npos) Fail("usage: meter BEATS/UNIT (for example 4/4 or 6/8)");
      Score.MeterBeats = static_cast<int>(Integer(std::string_view(Words[1]).substr(0, slash), "the beat count", 1, 16));
      Score.MeterUnit = static_cast<int>(Integer(std::string_view(Words[1]).substr(slash + 1), "the beat unit", 1, 16));
      // With these units BarTicks() divides without remainder: 6/8 is 6 * 480 * 4 / 8 = 1440
      // ticks, and a sixteenth beat is 120. Section lines read the meter while they are parsed, so
      // it belongs before them.
      if (Score.MeterUnit != 2 && Score.MeterUnit != 4 && Score.MeterUnit != 8 && Score.MeterUnit != 16)
        Fail("the beat unit must be 2, 4, 8 or 16");
    } else if (key == "key") {
      KeyStatement();
    } else if (key == "swing") {
      Expect(2, "swing FRACTION (0.5 straight .. 0.75)");
      Score.Swing = Real(Words[1], "the swing", 0.5, 0.75);
    } else if (key == "tail") {
      Expect(2, "tail BARS");
      Score.TailBars = static_cast<int>(Integer(Words[1], "the tail", 1, 32));
    } else if (key == "instrument") {
      InstrumentStatement();
    } else if (key == "section") {
      SectionStart();
    } else if (key == "form") {
      FormStatement();
    } else {
      Fail("unknown statement '" + key + "'");
    }
  }

  void KeyStatement() {
    Expect(3, "key TONIC major|minor (for example key F# minor)");
    std::size_t pos = 0;
    const auto pc = ParsePitchClass(Words[1], pos, true);
    // Requires the note name to fill the word, so "F#m" is refused here instead of being read as
    // F#.
    if (!pc || pos != Words[1].size()) Fail("the key's tonic must be a note name such as D, F# or Bb");
    if (Words[2] != "major" && Words[2] != "minor") Fail("the key's mode must be major or minor");
    Score.Minor = Words[2] == "minor";
    // Sharps of the major key with this tonic; a minor key shares its relative major's.
    static constexpr std::array<int, 12> kMajorSharps = {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};
    // The relative major lies three semitones above: F# minor is 6, 6 + 3 = 9 is A major, so three
    // sharps.
    const int major = Score.Minor ? (*pc + 3) % 12 : *pc;
    int sharps = kMajorSharps[static_cast<std::size_t>(major)];
    // Spelled with flats (Gb, Db minor's Fb...) or sharps (F#) as the score writes it.
    if (Words[1].find('b') != std::string::npos && sharps > 0) sharps -= 12;
    // Moving by 12 fifths gives the same pitches in the other spelling. C# major finds -5 in the
    // table and becomes 7 sharps; Gb major finds 6 and becomes -6. The search for 'b' is
    // case-sensitive, so the natural B is not taken for a flat.
    if (Words[1].find('#') != std::string::npos && sharps < 0) sharps += 12;
    // A key signature holds at most seven accidentals. D# major, for example, goes from -3 to 9
    // and is refused, as is Db minor, which goes from 4 to -8.
    if (sharps > 7 || sharps < -7) Fail("the key " + Words[1] + " " + Words[2] + " has more than seven accidentals");
    Score.KeySharps = sharps;
  }

  // The sound source comes first, then settings in pairs in any order. A setting given twice keeps
  // its last value.
  void InstrumentStatement() {
    if (Words.size() < 3) Fail("usage: instrument NAME program N | drums [volume V] [pan P] [reverb R] [chorus C] [velocity V] [octave O] [gate G] [kit K]");
    TInstrument instrument;
    instrument.Name = Words[1];
    instrument.Line = Line;
    if (Score.FindInstrument(instrument.Name)) Fail("instrument '" + instrument.Name + "' is declared twice");
    std::size_t i = 2;
    if (Words[i] == "drums") {
      instrument.Drums = true;
      // Channels count from 0, so 9 is the tenth MIDI channel, which General MIDI reserves for
      // percussion. Several drum instruments may share it.
      instrument.Channel = 9;
      instrument.Octave = 0;
      ++i;
    } else if (Words[i] == "program") {
      if (i + 1 >= Words.size()) Fail("'program' needs a General MIDI program number 0..127");
      instrument.Program = static_cast<int>(Integer(Words[i + 1], "the program", 0, 127));
      i += 2;
    } else {
      Fail("an instrument needs 'program N' or 'drums' after its name");
    }
    for (; i < Words.size(); i += 2) {
      if (i + 1 >= Words.size()) Fail("'" + Words[i] + "' needs a value");
      const std::string& k = Words[i];
      const std::string& v = Words[i + 1];
      if (k == "volume") instrument.Volume = static_cast<int>(Integer(v, "the volume", 0, 127));
      else if (k == "pan") instrument.Pan = static_cast<int>(Integer(v, "the pan", 0, 127));
      else if (k == "reverb") instrument.Reverb = static_cast<int>(Integer(v, "the reverb", 0, 127));
      else if (k == "chorus") instrument.Chorus = static_cast<int>(Integer(v, "the chorus", 0, 127));
      else if (k == "velocity") instrument.Velocity = static_cast<int>(Integer(v, "the velocity", 1, 127));
      else if (k == "octave") instrument.Octave = static_cast<int>(Integer(v, "the octave", 0, 8));
      else if (k == "kit" && instrument.Drums) instrument.Kit = static_cast<int>(Integer(v, "the drum kit", 0, 127));
      else if (k == "gate") instrument.Gate = Real(v, "the gate", 0.05, 1.0);
      else Fail("unknown instrument setting '" + k + "'");
    }
    if (!instrument.Drums) {
      int channels = 0;
      for (const auto& other : Score.Instruments) channels += other.Drums ? 0 : 1;
      if (channels >= 15) Fail("more than 15 melodic instruments");
      // Skips the drum channel: melodic instruments 1 to 9 get channels 0 .. 8, the tenth gets 10
      // and the fifteenth gets 15. Drum instruments are left out of the count, so declaring them
      // does not shift the others.
      instrument.Channel = channels < 9 ? channels : channels + 1;
    }
    Score.Instruments.push_back(instrument);
  }

  // Opens a section and resets the state that belongs to one section. A section made with 'from'
  // starts with copies of the other's chords and parts, which stay until a line for them replaces
  // them.
  void SectionStart() {
    if (Words.size() != 3 && !(Words.size() == 5 && Words[3] == "from"))
      Fail("usage: section NAME BARS [from OTHER]");
    if (FindSection(Words[1]) >= 0) Fail("section '" + Words[1] + "' is declared twice");
    TSection section;
    section.Name = Words[1];
    section.Bars = static_cast<int>(Integer(Words[2], "the bar count", 1, kMaxBars));
    section.Line = Line;
    if (Words.size() == 5) {
      const int base = FindSection(Words[4]);
      if (base < 0) Fail("section '" + Words[4] + "' is not declared before this one");
      // The base was closed by its 'end', so its chords already fill all its bars. A shorter
      // section that keeps them fails in SectionEnd(); a longer one repeats them.
      section.Chords = Score.Sections[static_cast<std::size_t>(base)].Chords;
      section.Parts = Score.Sections[static_cast<std::size_t>(base)].Parts;
    }
    Score.Sections.push_back(std::move(section));
    // Points into the vector, which would dangle if Sections grew. It cannot grow while Current is
    // set, because Statement() then reaches no code that adds a section.
    Current = &Score.Sections.back();
    Touched.clear();
    ChordsTouched = false;
    ChordCursor = 0;
    Cursors.clear();
  }

  // Returns an index, not a pointer, because Form stores indices and they stay valid as more
  // sections are added. -1 means not found.
  int FindSection(std::string_view name) const {
    for (std::size_t i = 0; i < Score.Sections.size(); ++i)
      if (Score.Sections[i].Name == name) return static_cast<int>(i);
    return -1;
  }

  // Writes out the repeats, so "A*2 B" becomes the indices of A, A, B. A later 'form' line
  // replaces an earlier one.
  void FormStatement() {
    if (Words.size() < 2) Fail("usage: form SECTION[*N] ...");
    Score.Form.clear();
    for (std::size_t i = 1; i < Words.size(); ++i) {
      std::string_view word = Words[i];
      long times = 1;
      const auto star = word.find('*');
      if (star != std::string_view::npos) {
        times = Integer(word.substr(star + 1), "the repeat count", 1, kMaxRepeat);
        word = word.substr(0, star);
      }
      const int index = FindSection(word);
      if (index < 0) Fail("form: section '" + std::string(word) + "' is not declared");
      for (long t = 0; t < times; ++t) Score.Form.push_back(index);
    }
    long bars = 0;
    for (int index : Score.Form) bars += Score.Sections[static_cast<std::size_t>(index)].Bars;
    // Checked on the expanded list: each word may repeat up to 64 times and a line may hold many
    // words.
    if (bars > kMaxBars * 4) Fail("the form is longer than " + std::to_string(kMaxBars * 4) + " bars");
  }

  // ---- inside a section ----

  long SectionTicks() const { return Current->Bars * Score.BarTicks(); }

  void SectionStatement() {
    const std::string& key = Words[0];
    if (key == "end") {
      Expect(1, "end");
      SectionEnd();
      return;
    }
    if (key == "chords") {
      ChordsStatement();
      return;
    }
    if (key == "mute") {
      Expect(2, "mute INSTRUMENT");
      if (!Score.FindInstrument(Words[1])) Fail("unknown instrument '" + Words[1] + "'");
      // Removes a part inherited through 'from'; when there is none, erase does nothing. If the
      // instrument is written again later in the section, it starts from an empty part.
      Current->Parts.erase(Words[1]);
      Touched.insert(Words[1]);
      return;
    }
    // The size test keeps a lone ':' from becoming a part with an empty name.
    if (key.size() > 1 && key.back() == ':') {
      PartStatement(key.substr(0, key.size() - 1));
      return;
    }
    Fail("unknown statement '" + key + "' in section '" + Current->Name + "' (parts are written 'NAME: ...')");
  }

  // Checks what can only be judged once the section is complete, then closes it. Chords may thus
  // come after the pattern lines that need them.
  void SectionEnd() {
    const long length = SectionTicks();
    std::vector<TChord>& chords = Current->Chords;
    // Chords follow each other without gaps, because ChordCursor moves by each share, so the end
    // of the last one is the length of the progression.
    long chordLength = chords.empty() ? 0 : chords.back().Start + chords.back().Length;
    if (chordLength > length) Fail("section '" + Current->Name + "': its chords run past its " + std::to_string(Current->Bars) + " bars");
    if (chordLength > 0 && chordLength < length) {
      // A shorter progression repeats through the section.
      const std::vector<TChord> cycle = chords;
      // Works from a copy, since push_back on chords would invalidate a loop over it. With C for
      // two bars and G for one in a four-bar 4/4 section, offset is 5760: C starts there, is cut
      // from 3840 to 1920 ticks, and G would start at 9600, past 7680, so the inner loop stops.
      for (long offset = chordLength; offset < length; offset += chordLength)
        for (TChord chord : cycle) {
          chord.Start += offset;
          if (chord.Start >= length) break;
          chord.Length = std::min(chord.Length, length - chord.Start);
          chords.push_back(chord);
        }
    }
    for (const auto& [name, part] : Current->Parts) {
      // Notes() already checks what it writes; this also covers notes inherited from a longer
      // section.
      for (const TNote& note : part.Notes)
        if (note.Start + note.Length > length)
          Fail("section '" + Current->Name + "': the notes of '" + name + "' run past its " + std::to_string(Current->Bars) + " bars");
      if (!part.Pattern.empty() && chords.empty())
        Fail("section '" + Current->Name + "': '" + name + "' plays a chord pattern but the section has no chords");
    }
    // Comes last because SectionTicks() and the messages above still need Current.
    Current = nullptr;
  }

  void ChordsStatement() {
    // The first 'chords' line of a section drops inherited chords; further lines continue where
    // the last one stopped.
    if (!ChordsTouched) {
      Current->Chords.clear();
      ChordCursor = 0;
      ChordsTouched = true;
    }
    // Starts with one open bar, so bar lines at the edges only make empty bars, which are skipped:
    // "| D | A |" is two bars.
    std::vector<std::vector<std::string>> bars(1);
    for (std::size_t i = 1; i < Words.size(); ++i) {
      if (Words[i] == "|") bars.emplace_back();
      else bars.back().push_back(Words[i]);
    }
    const long barTicks = Score.BarTicks();
    for (const auto& bar : bars) {
      if (bar.empty()) continue;
      const long share = barTicks / static_cast<long>(bar.size());
      // Each chord gets an equal whole number of ticks. Three in a 4/4 bar get 640 each, but seven
      // would get 274, which makes 1918 of 1920 and is refused, since the lost ticks would shift
      // all later bars.
      if (share * static_cast<long>(bar.size()) != barTicks) Fail("a bar of " + std::to_string(bar.size()) + " chords does not divide evenly");
      for (const std::string& symbol : bar) {
        if (symbol == ".") {
          if (Current->Chords.empty()) Fail("'.' holds a chord, but no chord comes before it");
          // The held chord may come from an earlier bar or line. In 4/4, "D . . A" gives D 3 * 480
          // = 1440 ticks, and "D | ." gives it two full bars.
          Current->Chords.back().Length += share;
        } else {
          TChord chord = ParseChord(symbol);
          chord.Start = ChordCursor;
          chord.Length = share;
          Current->Chords.push_back(chord);
        }
        ChordCursor += share;
      }
    }
  }

  // Cuts the symbol into root, quality and bass. For "F#m7/C#" the root is 6, the bass after the
  // slash is 1, and "m7" is left for the table.
  TChord ParseChord(const std::string& symbol) const {
    std::size_t pos = 0;
    const auto root = ParsePitchClass(symbol, pos, true);
    if (!root) Fail("'" + symbol + "' is not a chord (a chord starts with a capital note name: D, F#m, Bb7, G/B)");
    std::string_view rest = std::string_view(symbol).substr(pos);
    TChord chord;
    chord.Root = *root;
    chord.Bass = *root;
    const auto slash = rest.find('/');
    if (slash != std::string_view::npos) {
      std::size_t bassPos = 0;
      const std::string_view bassText = rest.substr(slash + 1);
      const auto bass = ParsePitchClass(bassText, bassPos, true);
      if (!bass || bassPos != bassText.size()) Fail("'" + symbol + "': the bass after '/' must be a note name");
      chord.Bass = *bass;
      rest = rest.substr(0, slash);
    }
    for (const TChordQuality& quality : kQualities)
      if (rest == quality.Name) {
        chord.Intervals.assign(quality.Intervals.begin(), quality.Intervals.begin() + quality.Count);
        return chord;
      }
    Fail("'" + symbol + "': unknown chord quality '" + std::string(rest) +
         "' (known: major, m, 7, maj7, m7, dim, dim7, m7b5, aug, sus4, sus2, 6, m6, add9, 9, maj9, m9, 7sus4, 5, madd9, mmaj7)");
  }

  // Returns the part to write into, clearing an inherited one on the first mention in this section
  // and keeping it on later ones. References into a std::map survive the insertion of other parts,
  // so the caller may hold on to the result.
  TPart& PartFor(const std::string& name) {
    if (!Score.FindInstrument(name)) Fail("unknown instrument '" + name + "' (declare it with 'instrument')");
    if (!Touched.count(name)) {
      Touched.insert(name);
      Current->Parts[name] = TPart{};  // a derived section's first mention replaces the part
    }
    return Current->Parts[name];
  }

  // Takes the name by value because a suffix such as "@3" is cut off it. The first word then picks
  // the kind of line; a word that is no keyword is taken as the first note.
  void PartStatement(std::string name) {
    int onlyBar = 0;
    const auto at = name.find('@');
    if (at != std::string::npos) {
      // Bars count from 1, which leaves 0 free to mean that no bar was given.
      onlyBar = static_cast<int>(Integer(std::string_view(name).substr(at + 1), "the bar after '@'", 1, Current->Bars));
      name = name.substr(0, at);
    }
    TPart& part = PartFor(name);
    const TInstrument& instrument = *Score.FindInstrument(name);
    std::vector<std::string> tokens = ExpandGroups(1);
    if (tokens.empty()) Fail("'" + name + ":' is empty");
    const std::string& kind = tokens[0];
    // rfind with position 0 tests for the prefix only.
    if (kind == "grid" || kind.rfind("grid:", 0) == 0) {
      if (!instrument.Drums) Fail("'grid' rows are for drum instruments; '" + name + "' has a program");
      GridRow(part, tokens, onlyBar);
      return;
    }
    if (onlyBar) Fail("'@BAR' is only for drum grid rows");
    if (kind == "comp") {
      PatternSteps(part, tokens);
    } else if (kind == "copy") {
      CopyPart(name, part, tokens);
    } else if (kind == "level") {
      if (tokens.size() != 2) Fail("usage: NAME: level EXPRESSION (0..127)");
      part.Level = static_cast<int>(Integer(tokens[1], "the level", 0, 127));
    } else {
      if (instrument.Drums) Fail("drum parts are written as 'grid' rows");
      Notes(name, part, instrument, tokens);
    }
  }

  // "NAME: copy OTHER [SEMITONES]": OTHER's written notes of this section, transposed.
  void CopyPart(const std::string& name, TPart& part, const std::vector<std::string>& tokens) {
    if (tokens.size() < 2 || tokens.size() > 3) Fail("usage: NAME: copy OTHER [SEMITONES]");
    const std::string& other = tokens[1];
    // Copying a part onto itself would append to the vector the loop below is walking through.
    if (other == name) Fail("'" + name + "' cannot copy itself");
    // Sees the notes inherited or written up to this line, so the order of lines in the section
    // matters.
    const auto found = Current->Parts.find(other);
    if (found == Current->Parts.end() || found->second.Notes.empty())
      Fail("'" + other + "' has no written notes in section '" + Current->Name + "' to copy (write it first)");
    const long shift = tokens.size() == 3 ? Integer(tokens[2], "the transposition", -48, 48) : 0;
    for (TNote note : found->second.Notes) {
      note.Pitch += static_cast<int>(shift);
      if (note.Pitch < 0 || note.Pitch > 127) Fail("the copy moves a note outside the MIDI range");
      // Adds to notes already there and leaves the cursor of this part alone, so notes written
      // afterwards still start at the part's own position.
      part.Notes.push_back(note);
    }
  }

  // Splits "(" and ")*N" off words and repeats the groups, so "( a4:8 c5 )*4" is four times the pair.
  std::vector<std::string> ExpandGroups(std::size_t first) {
    std::vector<std::string> raw;
    for (std::size_t i = first; i < Words.size(); ++i) {
      std::string word = Words[i];
      // Peels off one '(' at a time: "((a4" becomes "(", "(" and "a4". The size test leaves a lone
      // "(" to be pushed as it is below.
      while (word.size() > 1 && word[0] == '(') {
        raw.emplace_back("(");
        word.erase(0, 1);
      }
      const auto close = word.find(')');
      // Splits "c5)*4" into "c5" and ")*4". A word that already starts with ')' stays whole, so
      // two closing brackets need a blank between them.
      if (close != std::string::npos && close > 0) {
        raw.push_back(word.substr(0, close));
        word.erase(0, close);
      }
      raw.push_back(word);
    }
    std::vector<std::string> out;
    // Positions in out where the open groups began, innermost last. Indices are used because out
    // moves in memory as it grows.
    std::vector<std::size_t> opens;
    for (const std::string& word : raw) {
      if (word == "(") {
        opens.push_back(out.size());
      } else if (word[0] == ')') {
        if (opens.empty()) Fail("')' without '('");
        long times = 1;
        if (word.size() > 1) {
          if (word[1] != '*') Fail("a group closes with ')' or ')*N', not '" + word + "'");
          times = Integer(std::string_view(word).substr(2), "the group repeat", 1, kMaxRepeat);
        }
        const std::size_t start = opens.back();
        opens.pop_back();
        // A copy is needed, since a vector cannot insert a range of its own elements. Inner groups
        // are already expanded here: "( a ( b )*2 )*2" gives a b b a b b.
        const std::vector<std::string> group(out.begin() + static_cast<long>(start), out.end());
        // Starts at 1 because the first pass through the group is already in out.
        for (long t = 1; t < times; ++t) {
          out.insert(out.end(), group.begin(), group.end());
          // Tested after each copy, not at the end: nested groups multiply by up to 64 per level
          // and could use up memory first.
          if (out.size() > kMaxTokens) Fail("the repeated groups expand to too many notes");
        }
      } else {
        out.push_back(word);
      }
    }
    if (!opens.empty()) Fail("'(' without ')'");
    return out;
  }

  // ":4", ":8.", ":8t", ":2.." -> ticks
  long Duration(std::string_view text) const {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    // With no digits, as in ":" or ":t", the text passed on is empty and Integer() fails.
    const long unit = Integer(text.substr(0, pos), "the duration", 1, 64);
    if (unit != 1 && unit != 2 && unit != 4 && unit != 8 && unit != 16 && unit != 32 && unit != 64)
      Fail("the duration ':" + std::string(text) + "' must be 1, 2, 4, 8, 16, 32 or 64, optionally dotted or 't'");
    // A whole note is 1920 ticks, which every allowed unit divides evenly, down to 30 for a
    // sixty-fourth.
    long ticks = 4 * kTicksPerQuarter / unit;
    long add = ticks;
    for (; pos < text.size(); ++pos) {
      if (text[pos] == '.') {
        // Each dot adds half of what was added before: ":4." is 480 + 240 = 720 and ":4.." is 840.
        add /= 2;
        ticks += add;
      } else if (text[pos] == 't') {
        // Three of these fill the time of two: ":8t" is 240 * 2 / 3 = 160 ticks.
        ticks = ticks * 2 / 3;
      } else {
        Fail("unexpected '" + std::string(1, text[pos]) + "' in the duration ':" + std::string(text) + "'");
      }
    }
    return ticks;
  }

  // HasLength tells a written duration from one carried over from the previous token. Velocity 0
  // means that no '!' was given, as written values start at 1.
  struct TArticulation {
    long Length = 0;
    bool HasLength = false;
    bool Accent = false;
    int Velocity = 0;
  };

  // Splits "head:dur^!vel" into the head and its articulation.
  TArticulation Articulation(const std::string& token, std::string& head) const {
    TArticulation out;
    std::size_t end = token.size();
    // Works from the back, so the marks must stand in this order. "a4:8.^!100" gives velocity 100,
    // then the accent, then ":8." as 360 ticks, and leaves "a4" as the head.
    const auto bang = token.find('!');
    if (bang != std::string::npos) {
      out.Velocity = static_cast<int>(Integer(std::string_view(token).substr(bang + 1), "the velocity after '!'", 1, 127));
      end = bang;
    }
    if (end > 0 && token[end - 1] == '^') {
      out.Accent = true;
      --end;
    }
    const auto colon = token.find(':');
    if (colon != std::string::npos && colon < end) {
      out.Length = Duration(std::string_view(token).substr(colon + 1, end - colon - 1));
      out.HasLength = true;
      end = colon;
    }
    head = token.substr(0, end);
    return out;
  }

  int Pitch(const std::string& text) const {
    std::size_t pos = 0;
    const auto pc = ParsePitchClass(text, pos, false);
    if (!pc) Fail("'" + text + "' is not a note (notes are like c4, f#5, bb3; 'r' is a rest)");
    // Goes back to the letter because the pitch class has lost the octave: "cb4" must be 60 + 0 -
    // 1 = 59, just below c4, while its class 11 would give 71. ParsePitchClass() succeeded, so
    // text[0] is a letter a .. g.
    static constexpr std::array<int, 7> kLetters = {9, 11, 0, 2, 4, 5, 7};
    const int letter = kLetters[static_cast<std::size_t>(text[0] - 'a')];
    int accidental = 0;
    for (std::size_t i = 1; i < pos; ++i) accidental += text[i] == '#' ? 1 : -1;
    const long octave = Integer(std::string_view(text).substr(pos), "the octave", -1, 9);
    const long pitch = 12 * (octave + 1) + letter + accidental;
    if (pitch < 0 || pitch > 127) Fail("'" + text + "' is outside the MIDI range");
    return static_cast<int>(pitch);
  }

  static int DynamicVelocity(const std::string& token) {
    for (std::size_t i = 0; i < std::size(kDynamics); ++i)
      if (token == kDynamics[i]) return kDynamicVelocity[i];
    return 0;
  }

  // Where an instrument's written line stands within the section. It outlives the line of text, so
  // the next line for the same instrument goes on with the same position, length and loudness.
  struct TCursor {
    long Position = 0;
    long Length = kTicksPerQuarter;
    int Velocity = 0;
    std::size_t LastOnset = 0;  // index of the first note of the last onset
    bool HasLast = false;
  };

  // Writes notes one after another from the cursor. Only tokens with a duration move it: bar lines
  // and dynamics take no time.
  void Notes(const std::string& name, TPart& part, const TInstrument& instrument, const std::vector<std::string>& tokens) {
    TCursor& cursor = CursorFor(name, instrument);
    const long barTicks = Score.BarTicks();
    for (const std::string& token : tokens) {
      if (token == "|") {
        // A bar line only checks the count. In 4/4, after three quarters the position is 1440, and
        // '|' fails instead of letting the rest of the part slip.
        if (cursor.Position % barTicks != 0) {
          const long bar = cursor.Position / barTicks + 1;
          Fail("bar check: '" + name + "' is " + std::to_string(cursor.Position % barTicks) + " ticks into bar " +
               std::to_string(bar) + " (a quarter is " + std::to_string(kTicksPerQuarter) + ")");
        }
        continue;
      }
      // Tested before notes, so a lone "f" is forte. It cannot be meant as a note, since notes
      // need an octave.
      if (const int velocity = DynamicVelocity(token)) {
        cursor.Velocity = velocity;
        continue;
      }
      std::string head;
      const TArticulation art = Articulation(token, head);
      // A length stays in force until the next one, also when it stands on a rest or a tie: in
      // "a4:8 b4" both notes are eighths.
      if (art.HasLength) cursor.Length = art.Length;
      const long length = cursor.Length;
      if (head == "~") {
        if (!cursor.HasLast) Fail("'~' ties, but no note comes before it");
        // Lengthens every note of the last onset, so a chord is tied as a whole: "c4+e4:2 ~:4"
        // makes both notes 960 + 480 = 1440 ticks.
        for (std::size_t i = cursor.LastOnset; i < part.Notes.size(); ++i) part.Notes[i].Length += length;
      } else if (head == "r") {
        // A tie after a rest has nothing to hold, so it must not reach back to the note before the
        // silence.
        cursor.HasLast = false;
      } else {
        cursor.LastOnset = part.Notes.size();
        cursor.HasLast = true;
        std::size_t start = 0;
        // The test is <= so that an empty piece, as after the '+' in "c4+", still reaches Pitch()
        // and is refused.
        while (start <= head.size()) {
          std::size_t plus = head.find('+', start);
          if (plus == std::string::npos) plus = head.size();
          TNote note;
          note.Start = cursor.Position;
          note.Length = length;
          note.Pitch = Pitch(head.substr(start, plus - start));
          // A velocity after '!' is used as it is, without the accent. Otherwise an accent adds 18
          // to the current dynamic: f gives 118, and ff gives 130, held to 127.
          note.Velocity = art.Velocity ? art.Velocity : std::min(127, cursor.Velocity + (art.Accent ? 18 : 0));
          part.Notes.push_back(note);
          start = plus + 1;
        }
      }
      cursor.Position += length;
      if (cursor.Position > SectionTicks())
        Fail("'" + name + "' runs past the " + std::to_string(Current->Bars) + " bars of section '" + Current->Name + "'");
    }
  }

  TCursor& CursorFor(const std::string& name, const TInstrument& instrument) {
    auto [it, fresh] = Cursors.try_emplace(name);
    // A new cursor starts with velocity 0, so it takes the instrument's own until a dynamic is
    // written.
    if (fresh) it->second.Velocity = instrument.Velocity;
    return it->second;
  }

  // Adds steps to the part's chord pattern. Start times run on from PatternLength, so a second
  // 'comp' line continues the first, but its length starts again at a quarter. "1:8 3 5 c:4"
  // starts at 0, 240, 480 and 720 and is 1200 ticks long.
  void PatternSteps(TPart& part, const std::vector<std::string>& tokens) {
    long length = kTicksPerQuarter;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      const std::string& token = tokens[i];
      if (token.rfind("vel=", 0) == 0) {
        part.PatternVelocity = static_cast<int>(Integer(std::string_view(token).substr(4), "the pattern velocity", 1, 127));
        continue;
      }
      // Bar lines are only for the eye here; a pattern need not fill whole bars.
      if (token == "|") continue;
      std::string head;
      const TArticulation art = Articulation(token, head);
      if (art.HasLength) length = art.Length;
      if (head == "~") {
        if (part.Pattern.empty()) Fail("'~' ties, but no step comes before it");
        part.Pattern.back().Length += length;
        part.PatternLength += length;
        continue;
      }
      TPatternStep step;
      step.Start = part.PatternLength;
      step.Length = length;
      step.Velocity = art.Velocity;
      step.Accent = art.Accent;
      std::size_t pos = 1;
      if (head.empty()) Fail("empty pattern step '" + token + "'");
      const char first = head[0];
      if (first == 'c') step.Kind = TPatternStep::TKind::Chord;
      else if (first == 'b') step.Kind = TPatternStep::TKind::Bass;
      else if (first == 'r') step.Kind = TPatternStep::TKind::Rest;
      else if (first >= '1' && first <= '9') {
        step.Kind = TPatternStep::TKind::Tone;
        step.Degree = first - '0';
      } else {
        Fail("pattern step '" + token + "': expected a chord tone 1..9, 'c' (chord), 'b' (bass) or 'r' (rest)");
      }
      // Octave marks add up, so "5''" is the fifth chord tone two octaves higher.
      for (; pos < head.size(); ++pos) {
        if (head[pos] == '\'') ++step.OctaveShift;
        else if (head[pos] == ',') --step.OctaveShift;
        else Fail("pattern step '" + token + "': unexpected '" + std::string(1, head[pos]) + "' (octave marks are ' and ,)");
      }
      part.Pattern.push_back(step);
      part.PatternLength += length;
    }
    // Catches a line with nothing but a velocity or bar lines.
    if (part.PatternLength <= 0) Fail("the pattern has no steps");
  }

  // Reads one drum's row of hits. Each row is added to the part, so several drums, or several rows
  // for one drum, can lie on top of each other.
  void GridRow(TPart& part, const std::vector<std::string>& tokens, int onlyBar) {
    TGridRow row;
    row.OnlyBar = onlyBar;
    // "grid:" has five characters, so a longer word carries a step size. Plain "grid" keeps the
    // default of a sixteenth, 120 ticks.
    if (tokens[0].size() > 5) {
      const long unit = Integer(std::string_view(tokens[0]).substr(5), "the grid step", 1, 64);
      if (unit != 4 && unit != 8 && unit != 12 && unit != 16 && unit != 24 && unit != 32)
        Fail("the grid step must be 4, 8, 12, 16, 24 or 32 (grid:16 is sixteenth notes)");
      // Whole for each allowed unit: 12 gives 160 ticks, an eighth triplet, and 32 gives 60.
      row.Step = 4 * kTicksPerQuarter / unit;
    }
    if (tokens.size() < 3) Fail("usage: NAME: grid[:STEP] DRUM x...x...  (x hit, X accent, o soft, . rest)");
    const std::string& drum = tokens[1];
    // The first parse only decides between number and name; Integer() then applies the range and
    // its message.
    if (const auto number = ParseInteger(drum)) {
      row.Note = static_cast<int>(Integer(drum, "the drum note", 27, 87));
    } else {
      bool found = false;
      for (const TDrumName& d : kDrums)
        if (drum == d.Name) {
          row.Note = d.Note;
          found = true;
        }
      if (!found) {
        std::string names;
        for (const TDrumName& d : kDrums) names += std::string(names.empty() ? "" : ", ") + d.Name;
        Fail("unknown drum '" + drum + "' (known: " + names + ", or a General MIDI drum note)");
      }
    }
    // All remaining words form one row, so blanks and '|' may group the steps freely.
    for (std::size_t i = 2; i < tokens.size(); ++i)
      for (char c : tokens[i]) {
        switch (c) {
          case 'x': row.Velocities.push_back(92); break;
          case 'X': row.Velocities.push_back(118); break;
          case 'o': row.Velocities.push_back(58); break;
          // A rest must take its place in the list, because a step's time follows from its index.
          case '.': case '-': row.Velocities.push_back(0); break;
          case '|': break;
          default: Fail(std::string("grid: unexpected '") + c + "' (x hit, X accent, o soft, . rest, | ignored)");
        }
      }
    if (row.Velocities.empty()) Fail("the grid row has no steps");
    // In 4/4, two bars hold 3840 ticks, so at most 32 sixteenth steps fit. A shorter row is
    // accepted.
    if (static_cast<long>(row.Velocities.size()) * row.Step > SectionTicks())
      Fail("the grid row is longer than the section");
    part.Grid.push_back(row);
  }

  std::string_view Text;
  const std::string& Source;
  int Line = 0;
  std::vector<std::string> Words;
  TScore Score;
  // The open section, or null between sections; this alone decides which dispatcher gets a line.
  TSection* Current = nullptr;
  // Instruments already mentioned in the open section, so that PartFor() clears an inherited part
  // once and not on each line.
  std::set<std::string> Touched;
  bool ChordsTouched = false;
  long ChordCursor = 0;
  std::map<std::string, TCursor> Cursors;
};

}  // namespace

// Counts each repeat in the form: with 4/4 and sections of 8, 8 and 4 bars, 20 * 1920 = 38400
// ticks. TailBars is not included.
long TScore::FormTicks() const {
  long ticks = 0;
  for (int index : Form) ticks += Sections[static_cast<std::size_t>(index)].Bars * BarTicks();
  return ticks;
}

// Returns null for an unknown name. The pointer goes into Instruments and is invalid once another
// instrument is added.
const TInstrument* TScore::FindInstrument(std::string_view name) const {
  for (const TInstrument& instrument : Instruments)
    if (instrument.Name == name) return &instrument;
  return nullptr;
}

// The parser lives only for this expression, and the returned score owns its strings, so the text
// may be released afterwards.
TScore ParseScore(std::string_view text, const std::string& sourceName) { return TParser(text, sourceName).Run(); }

}  // namespace music
