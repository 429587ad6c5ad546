// Interleaved float audio and its WAV form, shared by the effect synthesizer, the music
// renderer and the audio tests.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace audio {

struct TAudioBuffer {
  int Rate = 44100;
  int Channels = 1;
  std::vector<float> Samples;  // interleaved, nominal range -1 .. 1

  std::size_t Frames() const { return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0; }
  double Seconds() const { return Rate > 0 ? static_cast<double>(Frames()) / Rate : 0.0; }
};

class TAudioFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads RIFF/WAVE with 16-bit PCM or 32-bit float samples (plain or extensible header).
TAudioBuffer ParseWav(std::span<const std::uint8_t> bytes);
TAudioBuffer ReadWav(const std::string& path);

// 16-bit PCM; samples are clipped to the 16-bit range. Written to a temporary file and
// renamed, so a failed write never leaves a half file under the final name.
std::vector<std::uint8_t> EncodeWav16(const TAudioBuffer& buffer);
void WriteWav16(const std::string& path, const TAudioBuffer& buffer);

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);

// Level measures over all channels.
float PeakOf(std::span<const float> samples);
double RmsOf(std::span<const float> samples);
double ToDecibels(double linear);

}  // namespace audio
