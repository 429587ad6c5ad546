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
// ring out, then a short crossover to the head itself. The renderer starts notes on its
// own 64-sample grid, so the tail's copy of the head can be up to 1.5 ms off the head; a
// short crossover keeps that blend too brief to hear.
constexpr double kSeamSeconds = 6.0;
constexpr double kCrossoverSeconds = 0.5;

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
