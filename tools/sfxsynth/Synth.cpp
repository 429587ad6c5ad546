/*
 * Turns a parsed recipe into one mono buffer by summing its layers and then processing the sum.
 * Each repeat of a layer gets its own voice, which makes samples one at a time from an oscillator,
 * filters, drive, tremolo and envelope. The mix then passes through the recipe-wide filters, echo,
 * DC blocker, fades and peak scaling, and that order shapes the result. One random generator,
 * seeded from the recipe, is shared by reference across layers and voices, so the number and order
 * of draws are part of the output: an extra draw changes the random values that follow it.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kFilterUpdate = 16;  // samples between recomputed filter coefficients

// Small deterministic generator so every build renders the same bytes.
class TRandom {
 public:
  // The multiplication wraps modulo 2^32 and the multiplier is odd, so different seeds give
  // different starting states.
  explicit TRandom(std::uint32_t seed) : State(seed * 2654435761u + 0x9E3779B9u) {}
  double Uniform() {  // -1 .. 1
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return static_cast<double>(State) / 2147483647.5 - 1.0;
  }

 private:
  std::uint32_t State;
};

double SweepAt(const TSweep& sweep, double t, double layerLength) {
  if (!sweep.Sweeps) return sweep.From;
  // Once the glide time has passed, the clamp holds the value at To. Halfway from 880 to 220, the
  // exponential curve gives 880 * 0.25^0.5 = 440 and the linear one 550. The exponential form
  // divides by From, so it needs non-zero ends of the same sign.
  const double over = sweep.Over > 0.0 ? sweep.Over : layerLength;
  const double u = over > 0.0 ? std::clamp(t / over, 0.0, 1.0) : 1.0;
  if (sweep.Curve == TCurve::Linear) return sweep.From + (sweep.To - sweep.From) * u;
  return sweep.From * std::pow(sweep.To / sweep.From, u);
}

// Robert Bristow-Johnson's cookbook biquad, transposed direct form II.
class TBiquad {
 public:
  // Changes the coefficients but keeps Z1 and Z2, so a sweep can retune the filter mid-sound
  // without restarting it. The cutoff is held between 10 and 19845 Hz, below half the sample rate;
  // q must be above zero.
  void Set(bool highPass, double cutoff, double q) {
    const double w = kTwoPi * std::clamp(cutoff, 10.0, 0.45 * kSampleRate) / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    const double b1 = highPass ? -(1.0 + c) : (1.0 - c);
    const double b0 = highPass ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0;
    B0 = b0 / a0;
    B1 = b1 / a0;
    B2 = b0 / a0;
    A1 = -2.0 * c / a0;
    A2 = (1.0 - alpha) / a0;
  }
  double Process(double x) {
    const double y = B0 * x + Z1;
    // Z1 needs the old Z2, so Z2 has to be updated last.
    Z1 = B1 * x - A1 * y + Z2;
    Z2 = B2 * x - A2 * y;
    return y;
  }

 private:
  double B0 = 1, B1 = 0, B2 = 0, A1 = 0, A2 = 0, Z1 = 0, Z2 = 0;
};

double EnvelopeAt(const TLayer& layer, double t) {
  // Level while the note is on. An attack of zero skips the first branch, so nothing divides by
  // it. The decay is quadratic: with Sustain 0.5, its midpoint is 0.5 + 0.5 * 0.25 = 0.625.
  auto held = [&](double time) {
    if (time < layer.Attack) return time / layer.Attack;
    const double intoDecay = time - layer.Attack;
    if (intoDecay < layer.Decay) {
      const double rest = 1.0 - intoDecay / layer.Decay;
      return layer.Sustain + (1.0 - layer.Sustain) * rest * rest;
    }
    return layer.Sustain;
  };
  if (t < layer.Gate) return held(t);
  if (layer.Release <= 0.0) return 0.0;
  // The release starts from the level reached at the gate, not from Sustain, so a gate shorter
  // than the attack does not jump. With Gate 0.1 and Attack 0.2 it starts at 0.5 and is at 0.125
  // halfway through.
  const double rest = 1.0 - (t - layer.Gate) / layer.Release;
  return rest > 0.0 ? held(layer.Gate) * rest * rest : 0.0;
}

// Band-limited step correction for the square and saw edges.
double PolyBlep(double phase, double step) {
  // Just after the edge the correction climbs from -1 to 0; just before the wrap it climbs from 0
  // to 1. A saw at phase 0 thus becomes -1 - (-1) = 0, the middle of its jump.
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - step) {
    const double x = (phase - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

class TVoice {
 public:
  // The layer and the generator are kept as references and must outlive the voice.
  TVoice(const TLayer& layer, double pitchFactor, TRandom& random) : Layer(layer), PitchFactor(pitchFactor), Random(random) {}

  double Next(double t) {
    const double length = Layer.Length();
    double frequency = SweepAt(Layer.Frequency, t, length) * PitchFactor;
    if (Layer.VibratoDepth > 0.0)
      frequency *= std::pow(2.0, Layer.VibratoDepth / 12.0 * std::sin(kTwoPi * Layer.VibratoRate * t));
    // Phase accumulates this step instead of being computed from t, so pitch changes cause no jump
    // in the waveform. The cap of 0.5 is half the sample rate.
    const double step = std::min(frequency / kSampleRate, 0.5);
    const double envelope = EnvelopeAt(Layer, t);
    double value = Oscillate(step, envelope);
    Phase += step;
    if (Phase >= 1.0) Phase -= std::floor(Phase);
    // Counter starts at 0, so the coefficients are set before the first sample is filtered.
    if (Counter % kFilterUpdate == 0) UpdateFilters(t, length);
    ++Counter;
    if (Layer.HighPass.Enabled) value = HighPass.Process(value);
    if (Layer.LowPass.Enabled) value = LowPass.Process(value);
    // Dividing by tanh(Drive) keeps an input of 1 at 1. The envelope is applied afterwards, so the
    // distortion does not thin out as the note fades.
    if (Layer.Drive > 0.0) value = std::tanh(Layer.Drive * value) / std::tanh(Layer.Drive);
    if (Layer.TremoloDepth > 0.0)
      value *= 1.0 - Layer.TremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * Layer.TremoloRate * t));
    return value * envelope;
  }

 private:
  double Oscillate(double step, double envelope) {
    switch (Layer.Wave) {
      case TWave::Sine: {
        double modulation = 0.0;
        if (Layer.FmIndex > 0.0) {
          // The envelope also scales the modulation depth, so the tone loses overtones as it
          // fades.
          modulation = Layer.FmIndex * envelope * std::sin(kTwoPi * ModPhase);
          ModPhase += step * Layer.FmRatio;
          if (ModPhase >= 1.0) ModPhase -= std::floor(ModPhase);
        }
        return std::sin(kTwoPi * Phase + modulation);
      }
      case TWave::Square: {
        double value = Phase < Layer.Duty ? 1.0 : -1.0;
        value += PolyBlep(Phase, step);
        // The falling edge sits at Duty, so the phase is shifted to put that edge at 0. With Duty
        // 0.25, phase 0.2 becomes 0.95, just ahead of the edge.
        double shifted = Phase - Layer.Duty;
        if (shifted < 0.0) shifted += 1.0;
        value -= PolyBlep(shifted, step);
        return value;
      }
      case TWave::Saw:
        return 2.0 * Phase - 1.0 - PolyBlep(Phase, step);
      case TWave::Triangle:
        return Phase < 0.5 ? 4.0 * Phase - 1.0 : 3.0 - 4.0 * Phase;
      case TWave::Noise:
        if (step <= 0.0) return Random.Uniform();
        // Noise holds one random value per oscillator period, so frequency sets its coarseness: at
        // 22050 Hz the step is 0.5 and the value changes every second sample.
        if (Phase + step >= 1.0 || Counter == 0) Held = Random.Uniform();
        return Held;
    }
    return 0.0;
  }

  void UpdateFilters(double t, double length) {
    if (Layer.LowPass.Enabled) LowPass.Set(false, SweepAt(Layer.LowPass.Cutoff, t, length), Layer.LowPass.Q);
    if (Layer.HighPass.Enabled) HighPass.Set(true, SweepAt(Layer.HighPass.Cutoff, t, length), Layer.HighPass.Q);
  }

  const TLayer& Layer;
  double PitchFactor;
  TRandom& Random;
  double Phase = 0.0;
  double ModPhase = 0.0;
  double Held = 0.0;
  long Counter = 0;
  TBiquad LowPass;
  TBiquad HighPass;
};

void AddLayer(const TLayer& layer, TRandom& random, std::vector<float>& mix) {
  double gain = layer.Gain;
  for (int r = 0; r < layer.Repeat; ++r, gain *= layer.RepeatGain) {
    // Both this draw and the jitter draw happen even when their amounts are zero, so turning
    // spread or jitter on does not shift the sequence. Twelve semitones double the frequency.
    const double semitones = r * layer.StepSemitones + layer.SpreadSemitones * random.Uniform();
    TVoice voice(layer, std::pow(2.0, semitones / 12.0), random);
    // Maps -1..1 to 0..JitterSeconds, the range that TLayer::End() reserves.
    const double delay = layer.JitterSeconds * 0.5 * (1.0 + random.Uniform());
    const auto first = static_cast<std::size_t>(std::lround((layer.Start + r * layer.Interval + delay) * kSampleRate));
    const auto count = static_cast<std::size_t>(std::ceil(layer.Length() * kSampleRate));
    // Samples past the end of the mix are dropped, so a fixed recipe length cuts off longer
    // layers.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i)
      mix[first + i] += static_cast<float>(gain * voice.Next(static_cast<double>(i) / kSampleRate));
  }
}

void ApplyFixedFilter(const TFilterSpec& filterSpec, bool highPass, std::vector<float>& mix) {
  if (!filterSpec.Enabled) return;
  TBiquad filter;
  filter.Set(highPass, filterSpec.Cutoff.From, filterSpec.Q);
  for (float& s : mix) s = static_cast<float>(filter.Process(s));
}

void ApplyEcho(const TEcho& echo, std::vector<float>& mix) {
  if (!echo.Enabled()) return;
  const auto delay = static_cast<std::size_t>(std::lround(echo.Delay * kSampleRate));
  std::vector<float> wet(mix.size(), 0.0f);
  // Going upwards means wet[i - delay] is already final. With Mix 0.4 and Feedback 0.5 the echoes
  // have gains 0.4, 0.2, 0.1.
  for (std::size_t i = delay; i < mix.size(); ++i)
    wet[i] = mix[i - delay] + static_cast<float>(echo.Feedback) * wet[i - delay];
  for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += static_cast<float>(echo.Mix) * wet[i];
}

double EchoTail(const TEcho& echo) {
  if (!echo.Enabled()) return 0.0;
  // Counts the repeats until the feedback falls to 2 percent: 0.5 gives 5.64, rounded up to 6, so
  // a 0.2 s delay adds 1.2 s. The tail is capped at 4 s.
  const int repeats = echo.Feedback > 0.0 ? static_cast<int>(std::ceil(std::log(0.02) / std::log(echo.Feedback))) : 1;
  return std::min(echo.Delay * std::max(repeats, 1), 4.0);
}

}  // namespace

audio::TAudioBuffer Render(const TRecipe& recipe) {
  double length = recipe.Length;
  if (length <= 0.0) {
    for (const TLayer& layer : recipe.Layers) length = std::max(length, layer.End());
    length += EchoTail(recipe.Echo);
  }
  // The extra sample keeps the buffer from being empty, even without layers.
  std::vector<float> mix(static_cast<std::size_t>(std::ceil(length * kSampleRate)) + 1, 0.0f);
  TRandom random(recipe.Seed);
  for (const TLayer& layer : recipe.Layers) AddLayer(layer, random, mix);
  ApplyFixedFilter(recipe.HighPass, true, mix);
  ApplyFixedFilter(recipe.LowPass, false, mix);
  ApplyEcho(recipe.Echo, mix);

  // DC blocker, then short fades so the edges never click.
  double previousIn = 0.0, previousOut = 0.0;
  // A square with a duty other than 0.5 has a constant offset, which this removes. It runs before
  // the fades so that its slow decay cannot lift the ends off zero again.
  for (float& s : mix) {
    const double out = static_cast<double>(s) - previousIn + 0.9995 * previousOut;
    previousIn = static_cast<double>(s);
    previousOut = out;
    s = static_cast<float>(out);
  }
  const std::size_t fadeIn = std::min<std::size_t>(mix.size(), kSampleRate / 2000);
  const std::size_t fadeOut = std::min<std::size_t>(mix.size(), kSampleRate / 100);
  for (std::size_t i = 0; i < fadeIn; ++i) mix[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  for (std::size_t i = 0; i < fadeOut; ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);

  // Measured after the fades, so the scaled result hits PeakDb: -6 dB gives a peak of about 0.501.
  // The threshold also keeps the division below away from zero.
  const float peak = audio::PeakOf(mix);
  if (peak < 1e-6f) throw TRecipeError("the recipe renders silence");
  const float gain = static_cast<float>(std::pow(10.0, recipe.PeakDb / 20.0)) / peak;
  for (float& s : mix) s *= gain;

  audio::TAudioBuffer buffer;
  buffer.Rate = kSampleRate;
  buffer.Channels = 1;
  buffer.Samples = std::move(mix);
  return buffer;
}

}  // namespace sfx
