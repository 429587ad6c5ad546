/*
 * Runs external programs and does the sample work that turns a rendering into a loop. GridTempo
 * chooses a tempo that puts the loop's end on the renderer's grids, MakeSeamlessLoop cuts the loop
 * and blends its seam, and ResampleLoop and Normalise change its rate and level. SeamMismatchDb
 * and MeasureLoop only report figures. Failures are thrown as TRenderError.
 */
#include "Render.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numeric>

#include "Score.h"

extern char** environ;

namespace music {

// Waits for the program to end. The first argument is the program, looked up on PATH when it has
// no slash.
void RunProgram(const std::vector<std::string>& arguments) {
  if (arguments.empty()) throw TRenderError("no program to run");
  std::vector<char*> argv;
  // These pointers borrow the strings in arguments, which must stay unchanged until the spawn
  // returns.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns its error code, so errno is not consulted here.
  if (started != 0) throw TRenderError("cannot run " + arguments[0] + ": " + std::strerror(started));
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal arriving in this process only interrupts the wait, which is then tried again.
    if (errno != EINTR) throw TRenderError("lost track of " + arguments[0] + ": " + std::strerror(errno));
  }
  if (WIFSIGNALED(status)) throw TRenderError(arguments[0] + " was killed by signal " + std::to_string(WTERMSIG(status)));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw TRenderError(arguments[0] + " failed with exit status " + std::to_string(WEXITSTATUS(status)));
}

audio::TAudioBuffer MakeSeamlessLoop(const audio::TAudioBuffer& render, std::size_t loopFrames, std::size_t seamFrames,
                                     std::size_t crossFrames) {
  const std::size_t channels = static_cast<std::size_t>(render.Channels);
  if (loopFrames == 0 || loopFrames > render.Frames())
    throw TRenderError("the rendering is shorter than the loop (" + std::to_string(render.Frames()) + " of " +
                       std::to_string(loopFrames) + " frames)");
  // The seam can be no longer than the music after the loop's end, nor than the loop itself.
  seamFrames = std::min({seamFrames, render.Frames() - loopFrames, loopFrames});
  audio::TAudioBuffer loop;
  loop.Rate = render.Rate;
  loop.Channels = render.Channels;
  loop.Samples.assign(render.Samples.begin(), render.Samples.begin() + static_cast<long>(loopFrames * channels));
  // At least one crossover frame keeps the division for w below from being by zero. At 48 kHz, a 6
  // s seam with a 1 s crossover starts crossing at frame 240000 of 288000.
  const std::size_t crossStart = seamFrames - std::min(std::max<std::size_t>(crossFrames, 1), seamFrames);
  // The dry notes of both copies match, but reverb and chorus run on, so the copies are
  // only partly alike; the crossover keeps the power steady for their measured likeness.
  double both = 0.0, headPower = 0.0, tailPower = 0.0;
  for (std::size_t i = crossStart * channels; i < seamFrames * channels; ++i) {
    const double head = render.Samples[i];
    const double tail = render.Samples[loopFrames * channels + i];
    both += head * tail;
    headPower += head * head;
    tailPower += tail * tail;
  }
  // Normalised correlation of the two copies, where 1 means alike. Opposed copies count as 0,
  // which keeps norm well above zero, and silence on either side counts as 1.
  const double likeness = headPower > 0.0 && tailPower > 0.0 ? std::clamp(both / std::sqrt(headPower * tailPower), 0.0, 1.0) : 1.0;
  for (std::size_t frame = 0; frame < seamFrames; ++frame) {
    // 0: all tail (the continuation of the loop's end), 1: all head.
    const double w = frame < crossStart ? 0.0 : static_cast<double>(frame - crossStart) / static_cast<double>(seamFrames - crossStart);
    const double a = 0.5 - 0.5 * std::cos(w * 3.14159265358979);
    // For likeness 1, norm is 1 and this is a plain crossfade. For likeness 0, it is about 0.707
    // at the midpoint, making up the 3 dB that unrelated signals would lose.
    const double norm = std::sqrt(a * a + (1.0 - a) * (1.0 - a) + 2.0 * likeness * a * (1.0 - a));
    for (std::size_t c = 0; c < channels; ++c) {
      const std::size_t at = frame * channels + c;
      const double tail = render.Samples[loopFrames * channels + at];
      const double head = render.Samples[at];
      // Frame 0 becomes the frame that followed the loop's last one in the rendering, so playback
      // runs on across the loop point without a jump.
      loop.Samples[at] = static_cast<float>((tail * (1.0 - a) + head * a) / norm);
    }
  }
  return loop;
}

void Normalise(audio::TAudioBuffer& buffer, double targetRmsDb, double peakDb) {
  const double rms = audio::RmsOf(buffer.Samples);
  const double peak = audio::PeakOf(buffer.Samples);
  // Silence would make the divisions below meaningless.
  if (rms <= 1e-9 || peak <= 1e-9) throw TRenderError("the rendering is silent (is the soundfont right?)");
  // The smaller gain wins. With an RMS of 0.05 and a peak of 0.5, goals of -18 and -1 dB ask for
  // about 2.52 and 1.78, so 1.78 is used and the track stays quieter than its goal.
  const double gain = std::min(std::pow(10.0, targetRmsDb / 20.0) / rms, std::pow(10.0, peakDb / 20.0) / peak);
  for (float& s : buffer.Samples) s = static_cast<float>(static_cast<double>(s) * gain);
}

double GridTempo(long formTicks, double tempo) {
  const double nominal = 60000000.0 / tempo;
  // formTicks * micros / ticksPerQuarter must be a multiple of the grid.
  const long long modulus = static_cast<long long>(kTicksPerQuarter) * kLoopGridMicros;
  const long long maxOffset = static_cast<long long>(nominal * 0.02);
  const auto base = static_cast<long long>(std::llround(nominal));
  // Searches outward from the written tempo, so the first hit is the nearest. At tempo 130 the
  // base is 461538; a form of 32 quarters needs a multiple of 625, and 461250 is found at offset
  // 288, giving about 130.08.
  for (long long offset = 0; offset <= maxOffset; ++offset)
    for (const long long micros : {base + offset, base - offset})
      if (micros > 0 && (static_cast<long long>(formTicks) * micros) % modulus == 0) return 60000000.0 / static_cast<double>(micros);
  return tempo;
}

audio::TAudioBuffer ResampleLoop(const audio::TAudioBuffer& loop, int rate) {
  if (loop.Rate == rate) return loop;
  const std::size_t channels = static_cast<std::size_t>(loop.Channels);
  const std::size_t inFrames = loop.Frames();
  if (inFrames == 0) throw TRenderError("nothing to resample");
  const long common = std::gcd(static_cast<long>(loop.Rate), static_cast<long>(rate));
  // From 48000 to 44100 the common divisor is 300, so up is 147 and down is 160. Output frame 1
  // then lies at input frame 1 with phase 13.
  const long up = rate / common, down = loop.Rate / common;  // output n sits at input n*down/up
  const auto outFrames = static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) * up / down));
  constexpr int kHalfTaps = 32;
  // Low-pass just under the lower of the two Nyquist limits, in cycles per input sample.
  const double cutoff = 0.5 * std::min(1.0, static_cast<double>(up) / static_cast<double>(down)) * 0.94;
  // One set of taps per fractional input position (there are 'up' of them).
  std::vector<double> taps(static_cast<std::size_t>(up) * 2 * kHalfTaps);
  // Builds a sinc low-pass under a Blackman window for each phase, shifted by that phase's
  // fraction of a sample.
  for (long phase = 0; phase < up; ++phase) {
    const double fraction = static_cast<double>(phase) / static_cast<double>(up);
    double sum = 0.0;
    for (int k = 0; k < 2 * kHalfTaps; ++k) {
      const double t = static_cast<double>(k - kHalfTaps + 1) - fraction;
      const double u = t / kHalfTaps;
      const double window = std::fabs(u) >= 1.0 ? 0.0 : 0.42 + 0.5 * std::cos(3.14159265358979 * u) + 0.08 * std::cos(2.0 * 3.14159265358979 * u);
      const double x = 2.0 * cutoff * t;
      const double sinc = std::fabs(x) < 1e-12 ? 1.0 : std::sin(3.14159265358979 * x) / (3.14159265358979 * x);
      const double h = 2.0 * cutoff * sinc * window;
      taps[static_cast<std::size_t>(phase * 2 * kHalfTaps + k)] = h;
      sum += h;
    }
    // Makes each set of taps sum to 1; otherwise the gain would vary slightly from phase to phase.
    for (int k = 0; k < 2 * kHalfTaps; ++k) taps[static_cast<std::size_t>(phase * 2 * kHalfTaps + k)] /= sum;
  }
  audio::TAudioBuffer out;
  out.Rate = rate;
  out.Channels = loop.Channels;
  out.Samples.resize(outFrames * channels);
  for (std::size_t n = 0; n < outFrames; ++n) {
    const long long position = static_cast<long long>(n) * down;
    const long long whole = position / up;
    const long phase = static_cast<long>(position % up);
    const double* h = &taps[static_cast<std::size_t>(phase * 2 * kHalfTaps)];
    for (std::size_t c = 0; c < channels; ++c) {
      double acc = 0.0;
      for (int k = 0; k < 2 * kHalfTaps; ++k) {
        // Taps reach from 31 frames before to 32 after the position and wrap around the loop. The
        // remainder is negative near the start, hence the correction below.
        long long index = (whole + k - kHalfTaps + 1) % static_cast<long long>(inFrames);
        if (index < 0) index += static_cast<long long>(inFrames);
        acc += h[k] * static_cast<double>(loop.Samples[static_cast<std::size_t>(index) * channels + c]);
      }
      out.Samples[n * channels + c] = static_cast<float>(acc);
    }
  }
  return out;
}

// Compares the same stretch that MakeSeamlessLoop crosses over, and expects loopFrames to lie
// within the render. A result of -20 dB means the difference holds 1 % of the head's energy; a
// silent head gives 0.
double SeamMismatchDb(const audio::TAudioBuffer& render, std::size_t loopFrames, std::size_t seamFrames,
                      std::size_t crossFrames) {
  const std::size_t channels = static_cast<std::size_t>(render.Channels);
  seamFrames = std::min({seamFrames, render.Frames() - loopFrames, loopFrames});
  const std::size_t crossStart = seamFrames - std::min(crossFrames, seamFrames);
  double difference = 0.0, level = 0.0;
  for (std::size_t i = crossStart * channels; i < seamFrames * channels; ++i) {
    const double head = render.Samples[i];
    const double tail = render.Samples[loopFrames * channels + i];
    // Identical copies would give log of zero; the floor of 1e-20 applied to this sum below keeps
    // the result finite.
    difference += (tail - head) * (tail - head);
    level += head * head;
  }
  return level > 0.0 ? 10.0 * std::log10(std::max(difference, 1e-20) / level) : 0.0;
}

TLoopStats MeasureLoop(const audio::TAudioBuffer& buffer) {
  TLoopStats stats;
  stats.Seconds = buffer.Seconds();
  stats.PeakDb = audio::ToDecibels(audio::PeakOf(buffer.Samples));
  stats.RmsDb = audio::ToDecibels(audio::RmsOf(buffer.Samples));
  const std::size_t channels = static_cast<std::size_t>(buffer.Channels);
  const std::size_t frames = buffer.Frames();
  // With fewer than two frames there are no steps to rank, so both step figures stay 0.
  if (frames < 2) return stats;
  std::vector<float> steps;
  steps.reserve(frames);
  for (std::size_t c = 0; c < channels; ++c) {
    // The step a player makes when it goes from the last frame back to the first.
    const double jump = std::fabs(static_cast<double>(buffer.Samples[c]) - static_cast<double>(buffer.Samples[(frames - 1) * channels + c]));
    stats.SeamJump = std::max(stats.SeamJump, jump);
    // Every seventh frame is enough for a percentile and keeps the list short.
    for (std::size_t f = 1; f < frames; f += 7) steps.push_back(std::fabs(buffer.Samples[f * channels + c] - buffer.Samples[(f - 1) * channels + c]));
  }
  const auto nth = steps.begin() + static_cast<long>(steps.size() * 99 / 100);
  // Only the element at nth must be in its sorted place, so a full sort is not needed. With 200
  // steps that is index 198.
  std::nth_element(steps.begin(), nth, steps.end());
  stats.TypicalStep = *nth;
  return stats;
}

}  // namespace music
