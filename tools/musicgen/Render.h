// From MIDI to a seamless Ogg Vorbis loop: FluidSynth renders, the tail after the loop's
// end is laid over its head, the level is normalised and oggenc encodes.
#pragma once

#include <string>
#include <vector>

#include "AudioFile.h"

namespace music {

struct TRenderSettings {
  std::string FluidSynth = "fluidsynth";
  std::string OggEnc = "oggenc";
  std::string SoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
  double Quality = 4.0;       // oggenc -q
  double TargetRmsDb = -18.0;  // loudness goal of every track
  double PeakDb = -1.0;        // ceiling that wins over the loudness goal
};

struct TLoopStats {
  double Seconds = 0.0;
  double PeakDb = 0.0;
  double RmsDb = 0.0;
  double SeamJump = 0.0;     // largest step across the loop point, over the channels
  double TypicalStep = 0.0;  // 99th percentile of sample-to-sample steps inside the track
};

class TRenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs a program with these arguments (no shell); throws when it cannot start or fails.
void RunProgram(const std::vector<std::string>& arguments);

// The seam laid over the head: the tail alone first, so the end's last notes and reverb
// ring out, then a crossover to the head itself.
constexpr double kSeamSeconds = 6.0;
constexpr double kCrossoverSeconds = 1.0;

// FluidSynth starts notes on its 64-sample blocks and counts whole milliseconds. At
// 48 kHz, with a loop lasting a whole number of 20 ms steps, the loop's end falls on both
// grids, so the tail plays the head sample for sample alike; the loop is then resampled
// to the game's 44.1 kHz, where 20 ms is a whole number of samples too.
constexpr int kRenderRate = 48000;
constexpr int kOutputRate = 44100;
constexpr long kLoopGridMicros = 20000;

// The tempo nearest the written one (within 2 %) whose MIDI tempo, a whole number of
// microseconds per quarter, makes formTicks last a whole number of loop-grid steps; the
// written tempo when there is none.
double GridTempo(long formTicks, double tempo);

// Resamples a loop as a loop: the filter wraps around its ends, so the seam stays whole.
audio::TAudioBuffer ResampleLoop(const audio::TAudioBuffer& loop, int rate);

// The first loopFrames frames of render, with the music that follows the loop's end
// (the tail) laid over the head for seamFrames frames, its last crossFrames crossing
// over to the head.
audio::TAudioBuffer MakeSeamlessLoop(const audio::TAudioBuffer& render, std::size_t loopFrames, std::size_t seamFrames,
                                     std::size_t crossFrames);

// Scales to TargetRmsDb unless that would lift the peak above PeakDb.
void Normalise(audio::TAudioBuffer& buffer, double targetRmsDb, double peakDb);

TLoopStats MeasureLoop(const audio::TAudioBuffer& buffer);

// How far the tail's copy of the head differs from the head where the seam crosses over,
// relative to the head's level (dB): low when the renderer played both alike.
double SeamMismatchDb(const audio::TAudioBuffer& render, std::size_t loopFrames, std::size_t seamFrames,
                      std::size_t crossFrames);

}  // namespace music
