/*
 * Turns the text of a sound-effect recipe into a TRecipe and supplies the help text for that
 * format. ParseRecipe cuts the text into lines, SplitWords cuts each line into words, and a
 * TLineReader hands those words in order to the parser for the line's first word. Lines before the
 * first 'layer' set properties of the whole effect; later ones change the layer added last, so
 * line order matters. The first error ends parsing with a TRecipeError that names the source and,
 * where one line is to blame, its number. Limits on a layer as a whole are checked after the last
 * line.
 */
#include "Recipe.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace sfx {
namespace {

// Bounds each single time in a recipe and, at the end of ParseRecipe, the end of each layer.
constexpr double kMaxSeconds = 20.0;
constexpr double kMaxFrequency = 20000.0;

// A cursor over the words of one line that also words the error messages. Words[0] is the
// setting's name and is quoted in errors, so the list must not be empty; reading starts at
// Words[1]. Source is held by reference, so the name passed in must outlive the reader.
class TLineReader {
 public:
  TLineReader(const std::string& source, int line, std::vector<std::string> words)
      : Source(source), Line(line), Words(std::move(words)) {}

  // Takes the message by value because it edits it. The cast to unsigned char matters where char
  // is signed: bytes of UTF-8 text would be negative there and be replaced as if they were control
  // bytes. Being noreturn lets ParseWave end on a call to it without a return value.
  [[noreturn]] void Fail(std::string message) const {
    // Control bytes of a broken file would garble the terminal.
    for (char& c : message)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    throw TRecipeError(Source + ":" + std::to_string(Line) + ": " + message);
  }
  bool AtEnd() const { return Next >= Words.size(); }
  // Does not check the position, so callers test AtEnd() first.
  const std::string& Peek() const { return Words[Next]; }
  // The argument 'what' completes the message when the line is too short, as in: 'gain' needs the
  // gain.
  std::string Word(const char* what) {
    if (AtEnd()) Fail(std::string("'") + Words[0] + "' needs " + what);
    return Words[Next++];
  }
  // Consumes one word and accepts it only if the whole of it is a finite number within low ..
  // high, both included. from_chars ignores the locale, so the decimal separator is a point
  // everywhere; it stops at the first character it cannot use, so comparing end with the end of
  // the text refuses '12x'. It also reads 'inf' and 'nan', which the isfinite test turns away.
  double Number(const char* what, double low, double high) {
    const std::string text = Word(what);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
      Fail("'" + Words[0] + "': " + what + " must be a number, not '" + text + "'");
    if (value < low || value > high) {
      std::ostringstream message;
      message << "'" << Words[0] << "': " << what << " " << value << " is outside " << low << " .. " << high;
      Fail(message.str());
    }
    return value;
  }
  // Called after a line has been parsed, so surplus words are reported instead of being ignored:
  // 'gain 0.5 0.7' fails at 0.7.
  void Done() const {
    if (!AtEnd()) Fail("'" + Words[0] + "': unexpected '" + Words[Next] + "'");
  }
  int LineNumber() const { return Line; }

 private:
  const std::string& Source;
  int Line;
  std::vector<std::string> Words;
  std::size_t Next = 1;
};

// Blank and comment lines give an empty list. A '#' starts a comment even inside a word, so 'gain
// 0.5#soft' gives 'gain' and '0.5'. The carriage return counts as a space, so files with CRLF line
// ends read the same.
std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) ++pos;
    if (pos >= line.size() || line[pos] == '#') break;
    std::size_t end = pos;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#') ++end;
    words.emplace_back(line.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

TWave ParseWave(TLineReader& in) {
  const std::string name = in.Word("a wave (sine, square, saw, triangle, noise)");
  if (name == "sine") return TWave::Sine;
  if (name == "square") return TWave::Square;
  if (name == "saw") return TWave::Saw;
  if (name == "triangle") return TWave::Triangle;
  if (name == "noise") return TWave::Noise;
  in.Fail("unknown wave '" + name + "' (expected sine, square, saw, triangle or noise)");
}

// VALUE [-> VALUE [lin|exp] [over SECONDS]]
TSweep ParseSweep(TLineReader& in, const char* what, double low, double high) {
  TSweep sweep;
  // A lone value sets both ends and leaves Sweeps as it was built, so a constant has From equal to
  // To.
  sweep.From = sweep.To = in.Number(what, low, high);
  if (in.AtEnd() || in.Peek() != "->") return sweep;
  in.Word("->");
  sweep.To = in.Number(what, low, high);
  sweep.Sweeps = true;
  // The options may come in either order, and the loop stops at a word it does not know, leaving
  // it to the caller. In 'lowpass 8000 -> 500 over 0.3 q 2' it takes 'over 0.3' and ParseFilter
  // goes on with 'q 2'.
  while (!in.AtEnd() && (in.Peek() == "lin" || in.Peek() == "exp" || in.Peek() == "over")) {
    const std::string word = in.Word("a sweep option");
    if (word == "lin") sweep.Curve = TCurve::Linear;
    else if (word == "exp") sweep.Curve = TCurve::Exponential;
    else sweep.Over = in.Number("the sweep time", 0.0, kMaxSeconds);
  }
  // An exponential curve moves by ratios and can neither leave nor reach 0. Constants have already
  // returned above, so 'freq 0' for white noise is not caught here. The test waits until the
  // options are read because 'lin' may come after both values.
  if (sweep.Curve == TCurve::Exponential && (sweep.From <= 0.0 || sweep.To <= 0.0))
    in.Fail("an exponential sweep needs values above 0 (use 'lin' to sweep through 0)");
  return sweep;
}

TFilterSpec ParseFilter(TLineReader& in) {
  TFilterSpec filter;
  // Naming the filter is what switches it on; the recipe has no separate setting for it.
  filter.Enabled = true;
  filter.Cutoff = ParseSweep(in, "the cutoff in Hz", 10.0, kMaxFrequency);
  if (!in.AtEnd() && in.Peek() == "q") {
    in.Word("q");
    filter.Q = in.Number("the resonance q", 0.1, 20.0);
  }
  return filter;
}

// Relies on the layer's wave being set already, which holds because the 'layer' line carries it.
// Apart from that the settings may come in any order, and repeating one overwrites the values it
// reads.
void ParseLayerProperty(TLineReader& in, const std::string& key, TLayer& layer) {
  if (key == "freq") {
    layer.Frequency = ParseSweep(in, "the frequency in Hz", 0.0, kMaxFrequency);
    // Noise may have frequency 0, a steady tone may not. A sweep is let through because a linear
    // one may start at 0 and rise.
    if (layer.Wave != TWave::Noise && layer.Frequency.From <= 0.0 && !layer.Frequency.Sweeps)
      in.Fail("'freq': a tone needs a frequency above 0");
  } else if (key == "at") {
    layer.Start = in.Number("the start time in seconds", 0.0, kMaxSeconds);
  } else if (key == "for") {
    layer.Gate = in.Number("the held time in seconds", 0.0, kMaxSeconds);
  } else if (key == "adsr") {
    // The words carry no labels, so the order of these four calls is the order in the recipe:
    // 'adsr 0.01 0.1 0.5 0.2' sets Attack, Decay, Sustain and Release. Sustain is a level, not a
    // time, hence its range of 0 to 1.
    layer.Attack = in.Number("the attack time", 0.0, kMaxSeconds);
    layer.Decay = in.Number("the decay time", 0.0, kMaxSeconds);
    layer.Sustain = in.Number("the sustain level", 0.0, 1.0);
    layer.Release = in.Number("the release time", 0.0, kMaxSeconds);
  } else if (key == "gain") {
    layer.Gain = in.Number("the gain", 0.0, 4.0);
  } else if (key == "lowpass") {
    layer.LowPass = ParseFilter(in);
  } else if (key == "highpass") {
    layer.HighPass = ParseFilter(in);
  } else if (key == "vibrato") {
    layer.VibratoRate = in.Number("the vibrato rate in Hz", 0.0, 100.0);
    layer.VibratoDepth = in.Number("the vibrato depth in semitones", 0.0, 24.0);
  } else if (key == "tremolo") {
    layer.TremoloRate = in.Number("the tremolo rate in Hz", 0.0, 200.0);
    layer.TremoloDepth = in.Number("the tremolo depth", 0.0, 1.0);
  } else if (key == "duty") {
    layer.Duty = in.Number("the duty cycle", 0.05, 0.95);
  } else if (key == "fm") {
    layer.FmRatio = in.Number("the modulator ratio", 0.0, 32.0);
    layer.FmIndex = in.Number("the modulation index", 0.0, 50.0);
  } else if (key == "drive") {
    layer.Drive = in.Number("the drive", 0.0, 50.0);
  } else if (key == "repeat") {
    // Number yields a double, and the cast drops a fraction. The lower limit of 1 keeps the layer
    // playing at least once.
    layer.Repeat = static_cast<int>(in.Number("the repeat count", 1.0, 400.0));
    layer.Interval = in.Number("the repeat interval in seconds", 0.0, kMaxSeconds);
    // Reads name and value pairs up to the end of the line, in any order: 'repeat 3 0.1 fade 0.5
    // step 2' sets RepeatGain to 0.5 and StepSemitones to 2. An option left out keeps the layer's
    // present value.
    while (!in.AtEnd()) {
      const std::string option = in.Word("a repeat option");
      if (option == "step") layer.StepSemitones = in.Number("the step in semitones", -48.0, 48.0);
      else if (option == "fade") layer.RepeatGain = in.Number("the gain factor per repeat", 0.0, 2.0);
      else if (option == "spread") layer.SpreadSemitones = in.Number("the random spread in semitones", 0.0, 48.0);
      else if (option == "jitter") layer.JitterSeconds = in.Number("the random delay in seconds", 0.0, 2.0);
      else in.Fail("'repeat': unknown option '" + option + "' (expected step, fade, spread or jitter)");
    }
  } else {
    in.Fail("unknown layer setting '" + key + "'");
  }
}

// Handles lines ahead of the first layer. 'lowpass' and 'highpass' are also layer settings; where
// the line stands decides which filter it means.
void ParseGlobal(TLineReader& in, const std::string& key, TRecipe& recipe) {
  if (key == "length") {
    recipe.Length = in.Number("the length in seconds", 0.001, kMaxSeconds);
  } else if (key == "peak") {
    recipe.PeakDb = in.Number("the peak in dBFS", -40.0, 0.0);
  } else if (key == "seed") {
    // The upper limit is the largest 32-bit value, which a double holds exactly, so the cast
    // cannot overflow.
    recipe.Seed = static_cast<std::uint32_t>(in.Number("the seed", 0.0, 4294967295.0));
  } else if (key == "echo") {
    recipe.Echo.Delay = in.Number("the echo delay in seconds", 0.001, 2.0);
    // Feedback stays below 1 so that each echo is weaker than the one before and the tail dies
    // away.
    recipe.Echo.Feedback = in.Number("the echo feedback", 0.0, 0.95);
    recipe.Echo.Mix = in.Number("the echo mix", 0.0, 1.0);
  } else if (key == "lowpass") {
    recipe.LowPass = ParseFilter(in);
    // ParseFilter also serves layers and accepts sweeps, so one has to be refused here, after
    // parsing.
    if (recipe.LowPass.Cutoff.Sweeps) in.Fail("'lowpass': the whole-effect filter does not sweep; put the sweep on a layer");
  } else if (key == "highpass") {
    recipe.HighPass = ParseFilter(in);
    if (recipe.HighPass.Cutoff.Sweeps) in.Fail("'highpass': the whole-effect filter does not sweep; put the sweep on a layer");
  } else {
    in.Fail("unknown setting '" + key + "' before the first layer");
  }
}

}  // namespace

TRecipe ParseRecipe(std::string_view text, const std::string& sourceName) {
  TRecipe recipe;
  int lineNumber = 0;
  std::size_t pos = 0;
  // The last line ends at text.size(), which puts pos one past it and ends the loop. Allowing pos
  // to equal the size is harmless: it gives an empty line, as after a final newline, and substr
  // accepts that position.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    // Counted before blank lines are skipped, so the numbers in messages match those of an editor.
    ++lineNumber;
    auto words = SplitWords(text.substr(pos, end - pos));
    pos = end + 1;
    if (words.empty()) continue;
    // Copied because the next line moves words into the reader, after which its contents can no
    // longer be relied on.
    const std::string key = words[0];
    TLineReader in(sourceName, lineNumber, std::move(words));
    if (key == "layer") {
      TLayer layer;
      // Kept for the checks after the loop, when the reader of this line is gone.
      layer.Line = lineNumber;
      layer.Wave = ParseWave(in);
      // Noise starts from a plain TSweep instead of the frequency a new TLayer comes with, which
      // then applies to tones alone.
      if (layer.Wave == TWave::Noise) layer.Frequency = TSweep{};
      // Added at once with its other settings at their defaults; the following lines change it in
      // place through back().
      recipe.Layers.push_back(layer);
    } else if (recipe.Layers.empty()) {
      ParseGlobal(in, key, recipe);
    } else {
      ParseLayerProperty(in, key, recipe.Layers.back());
    }
    in.Done();
    if (end == text.size()) break;
  }
  if (recipe.Layers.empty()) throw TRecipeError(sourceName + ": the recipe has no layer");
  // These checks wait for the last line because 'at', 'for', 'adsr' and 'repeat' can come in any
  // order, and a layer judged earlier might still be incomplete.
  for (const TLayer& layer : recipe.Layers) {
    if (layer.Length() <= 0.0)
      throw TRecipeError(sourceName + ":" + std::to_string(layer.Line) + ": the layer lasts no time ('for' and release are 0)");
    // Number limits each time by itself, but not their sum: 'at 15' and 'for 10' each pass, yet
    // together they run past 20 s.
    if (layer.End() > kMaxSeconds)
      throw TRecipeError(sourceName + ":" + std::to_string(layer.Line) + ": the layer ends after " +
                         std::to_string(static_cast<int>(kMaxSeconds)) + " s");
  }
  return recipe;
}

// Returns a string literal, so the caller must not free it. The ranges quoted in it repeat limits
// from the parsers above, such as 0..0.95 for the echo feedback and 0.05..0.95 for duty; change
// both together.
const char* RecipeFormatHelp() {
  // In the closing example the noise layer is held for 0.004 s and released over 0.01 s, 0.014 s
  // in all, and the sine lasts 0.02 s while falling one octave from 1800 to 900 Hz.
  return R"(Recipe format (one effect per file, UTF-8 text, '#' starts a comment):

  Settings of the whole effect, before the first layer:
    length SECONDS            total length (default: end of the last layer + echo tail)
    peak DBFS                 normalised peak level (default -1)
    seed N                    noise seed (default 1)
    echo DELAY FEEDBACK MIX   feedback echo: delay in s, feedback 0..0.95, wet mix 0..1
    lowpass HZ [q Q]          filter over the whole mix
    highpass HZ [q Q]

  layer WAVE                  starts a layer; WAVE is sine, square, saw, triangle or noise.
  Settings of the current layer (every line up to the next 'layer'):
    freq HZ [-> HZ [lin|exp] [over SECONDS]]   pitch, optionally swept (default exp over
                              the whole layer). For noise: 0 = white noise, otherwise
                              sample-and-hold noise at that rate.
    at SECONDS                start time (default 0)
    for SECONDS               held time before the release (default 0.1)
    adsr A D S R              attack s, decay s, sustain level 0..1, release s
                              (default 0.002 0 1 0.02)
    gain G                    linear gain 0..4 (default 1)
    lowpass HZ [-> HZ ...] [q Q]    resonant low-pass, cutoff optionally swept
    highpass HZ [-> HZ ...] [q Q]   resonant high-pass
    vibrato RATE DEPTH        pitch wobble: Hz, semitones
    tremolo RATE DEPTH        level wobble: Hz, depth 0..1
    duty D                    pulse width of square (0.05..0.95, default 0.5)
    fm RATIO INDEX            sine phase modulation: modulator at RATIO x pitch; its index
                              follows the envelope (bells, metal)
    drive D                   soft saturation (0 = clean)
    repeat N INTERVAL [step SEMITONES] [fade G] [spread SEMITONES] [jitter SECONDS]
                              plays the layer N times, INTERVAL s apart, each repeat
                              shifted by step, its gain times G, its pitch scattered at
                              random within +-spread, its start delayed at random by up
                              to jitter (crackle, rain)

Example (a soft click):
    peak -1
    layer noise
      for 0.004
      adsr 0.0005 0.004 0 0.01
      lowpass 3500
      highpass 600
    layer sine
      freq 1800 -> 900
      for 0.01
      adsr 0.0005 0.01 0 0.01
      gain 0.5
)";
}

}  // namespace sfx
