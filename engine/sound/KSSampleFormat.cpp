#include "sound/KSSampleFormat.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr std::size_t RiffHeaderBytes = 12;
constexpr std::size_t ChunkHeaderBytes = 8;
constexpr std::size_t FormatChunkBytes = 16;
constexpr std::uint16_t WaveFormatPcm = 1;
constexpr std::uint16_t WaveFormatFloat = 3;
constexpr std::uint16_t WaveFormatExtensible = 0xFFFE;
constexpr std::uint32_t MinRate = 4000;
constexpr std::uint32_t MaxRate = 192000;
constexpr std::uint16_t MaxChannels = 8;

bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

struct TWaveFormat {
  std::uint16_t Tag = 0;
  std::uint16_t Channels = 0;
  std::uint32_t Rate = 0;
  std::uint16_t Bits = 0;
};

// Every chunk must lie inside the bytes, with one format and one data chunk; the format
// must be one SDL plays at a sane rate, and the data, decoded and resampled, must stay
// under the bound.
bool WaveAcceptable(std::span<const std::uint8_t> bytes, std::size_t outputBytesPerSecond) {
  std::optional<TWaveFormat> format;
  std::optional<std::size_t> dataBytes;
  std::size_t at = RiffHeaderBytes;
  while (bytes.size() - at >= ChunkHeaderBytes) {
    const std::size_t length = U32(bytes, at + 4);
    const std::size_t body = at + ChunkHeaderBytes;
    if (length > bytes.size() - body) return false;
    // SDL's readers differ in which of several format or data chunks they take.
    if (HasTag(bytes, at, "fmt ")) {
      if (format || length < FormatChunkBytes) return false;
      format = TWaveFormat{U16(bytes, body), U16(bytes, body + 2), U32(bytes, body + 4), U16(bytes, body + 14)};
    } else if (HasTag(bytes, at, "data")) {
      if (dataBytes) return false;
      dataBytes = length;
    }
    at = body + length + (length & 1);
    if (at > bytes.size()) break;  // a missing pad byte after the last chunk
  }
  if (!format || !dataBytes) return false;
  if (format->Channels == 0 || format->Channels > MaxChannels) return false;
  if (format->Rate < MinRate || format->Rate > MaxRate) return false;
  // Samples in the data: exact for PCM and float, at most two per byte for the 4-bit
  // compressed kinds and one per byte for the 8-bit ones.
  const bool plain = format->Tag == WaveFormatPcm || format->Tag == WaveFormatFloat || format->Tag == WaveFormatExtensible;
  const std::size_t sampleBits = plain ? std::max<std::size_t>(format->Bits, 8) : 4;
  const std::size_t frames = *dataBytes * 8 / sampleBits / format->Channels;
  const double seconds = static_cast<double>(frames) / format->Rate;
  return seconds * static_cast<double>(outputBytesPerSecond) <= static_cast<double>(MaxDecodedSampleBytes);
}

}  // namespace

bool SampleBytesAcceptable(std::span<const std::uint8_t> bytes, std::size_t outputBytesPerSecond) {
  if (HasTag(bytes, 0, "OggS")) return true;
  return HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE") && WaveAcceptable(bytes, outputBytesPerSecond);
}
