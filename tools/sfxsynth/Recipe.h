// The effect recipe: a small line-based text that describes one sound effect as layers of
// oscillators with envelopes, sweeps and filters. RecipeFormatHelp() documents it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sfx {

enum class TWave { Sine, Square, Saw, Triangle, Noise };
enum class TCurve { Linear, Exponential };

// A value that may glide from From to To over Over seconds (0: the layer's whole length).
struct TSweep {
  double From = 0.0;
  double To = 0.0;
  bool Sweeps = false;
  TCurve Curve = TCurve::Exponential;
  double Over = 0.0;
};

struct TFilterSpec {
  bool Enabled = false;
  TSweep Cutoff;
  double Q = 0.707;
};

struct TLayer {
  int Line = 0;
  TWave Wave = TWave::Sine;
  TSweep Frequency{440.0, 440.0, false, TCurve::Exponential, 0.0};
  double Start = 0.0;
  double Gate = 0.1;  // note-on time, release follows
  double Attack = 0.002;
  double Decay = 0.0;
  double Sustain = 1.0;
  double Release = 0.02;
  double Gain = 1.0;
  TFilterSpec LowPass;
  TFilterSpec HighPass;
  double VibratoRate = 0.0;
  double VibratoDepth = 0.0;  // semitones
  double TremoloRate = 0.0;
  double TremoloDepth = 0.0;  // 0..1
  double Duty = 0.5;
  double FmRatio = 0.0;
  double FmIndex = 0.0;
  double Drive = 0.0;
  int Repeat = 1;
  double Interval = 0.0;
  double StepSemitones = 0.0;
  double RepeatGain = 1.0;
  double SpreadSemitones = 0.0;
  double JitterSeconds = 0.0;  // random shift of each repeat's start, 0 .. this

  double Length() const { return Gate + Release; }
  double End() const { return Start + (Repeat - 1) * Interval + JitterSeconds + Length(); }
};

struct TEcho {
  double Delay = 0.0;
  double Feedback = 0.0;
  double Mix = 0.0;
  bool Enabled() const { return Delay > 0.0 && Mix > 0.0; }
};

struct TRecipe {
  double Length = 0.0;  // 0: the end of the last layer plus the echo's tail
  double PeakDb = -1.0;
  std::uint32_t Seed = 1;
  TEcho Echo;
  TFilterSpec LowPass;
  TFilterSpec HighPass;
  std::vector<TLayer> Layers;
};

class TRecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws TRecipeError "<source>:<line>: <what is wrong>".
TRecipe ParseRecipe(std::string_view text, const std::string& sourceName);

const char* RecipeFormatHelp();

}  // namespace sfx
