/*
 * Converts between WAV bytes and interleaved float samples, moves whole files to and from disk,
 * and measures levels. Reading goes from ReadWav through ReadFileBytes to ParseWav, which walks
 * the chunks and returns at the first data chunk; writing goes from WriteWav16 through EncodeWav16
 * to WriteFileBytes, which renames a finished temporary file into place. Errors are thrown as
 * TAudioFileError. The parsing and encoding functions work on memory alone, so they can be used
 * without a file, and no state is kept between calls.
 */
#include "AudioFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace audio {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
// With this tag the real encoding sits further on in the format chunk, so ParseWav replaces it
// before the encoding is checked.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// No game sound comes near this; it bounds what a corrupt header can make us allocate.
constexpr std::size_t kMaxSamples = std::size_t{1} << 28;

// Little-endian whatever the host: bytes 0x44 0xAC give 0xAC44, or 44100. Indexing a span is not
// bounds-checked, so the caller must know that two bytes exist at this offset.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Each byte is widened before shifting, because a byte promoted to int and shifted by 24 could run
// into the sign bit. Needs four readable bytes.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
// Copies exactly four characters, so the tag must have at least that many; short names are padded
// with a space, as in "fmt ".
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

TAudioBuffer ParseWav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    throw TAudioFileError("not a RIFF/WAVE file");
  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  bool haveFormat = false;
  std::size_t pos = 12;
  // A chunk header is 8 bytes, a tag and a size; fewer bytes than that at the end of the file are
  // ignored.
  while (pos + 8 <= bytes.size()) {
    const std::uint32_t size = U32(bytes, pos + 4);
    const std::size_t body = pos + 8;
    const bool isData = std::memcmp(bytes.data() + pos, "data", 4) == 0;
    // Some writers leave the data size at 0 or 0xFFFFFFFF when streaming; take what is there.
    std::size_t available = bytes.size() - body;
    std::size_t length = size;
    if (length > available) {
      if (!isData) throw TAudioFileError("WAVE chunk runs past the end of the file");
      length = available;
    }
    if (std::memcmp(bytes.data() + pos, "fmt ", 4) == 0) {
      if (length < 16) throw TAudioFileError("WAVE format chunk too short");
      format = U16(bytes, body);
      channels = U16(bytes, body + 2);
      rate = U32(bytes, body + 4);
      bits = U16(bytes, body + 14);
      if (format == kFormatExtensible) {
        // The sub-format is read at offsets 24 and 25 of the chunk, hence 26 bytes.
        if (length < 26) throw TAudioFileError("WAVE extensible format chunk too short");
        format = U16(bytes, body + 24);  // first two bytes of the sub-format GUID
      }
      haveFormat = true;
    } else if (isData) {
      // Without the format the samples cannot be decoded, and the checks below would look at
      // zeros. They also guarantee a non-zero width and channel count for the divisions that
      // follow.
      if (!haveFormat) throw TAudioFileError("WAVE data before its format chunk");
      if (channels < 1 || channels > 8) throw TAudioFileError("unsupported WAVE channel count " + std::to_string(channels));
      if (rate < 1000 || rate > 384000) throw TAudioFileError("unsupported WAVE sample rate " + std::to_string(rate));
      const bool pcm16 = format == kFormatPcm && bits == 16;
      const bool float32 = format == kFormatFloat && bits == 32;
      if (!pcm16 && !float32)
        throw TAudioFileError("unsupported WAVE encoding (format " + std::to_string(format) + ", " +
                              std::to_string(bits) + " bits); expected 16-bit PCM or 32-bit float");
      const std::size_t width = bits / 8u;
      // Integer division drops an incomplete sample and then an incomplete frame: 10 bytes of
      // 16-bit stereo are 5 samples, 2 frames, so count is 4.
      const std::size_t count = length / width / channels * channels;
      if (count > kMaxSamples) throw TAudioFileError("WAVE data too long");
      TAudioBuffer buffer;
      buffer.Rate = static_cast<int>(rate);
      buffer.Channels = channels;
      buffer.Samples.resize(count);
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = body + i * width;
        if (pcm16) {
          // The cast to a signed type restores the sign: 0x8000 becomes -32768 and so -1.0, while
          // 0x7FFF becomes just under 1.0.
          buffer.Samples[i] = static_cast<float>(static_cast<std::int16_t>(U16(bytes, at))) / 32768.0f;
        } else {
          const std::uint32_t raw = U32(bytes, at);
          float value;
          std::memcpy(&value, &raw, sizeof value);
          // A single NaN or infinity would spoil sums such as the one in RmsOf, so it is turned
          // into silence. Finite values beyond -1 .. 1 are kept.
          buffer.Samples[i] = std::isfinite(value) ? value : 0.0f;
        }
      }
      return buffer;
    }
    // Chunks start at even offsets, so an odd length is followed by a padding byte: a 5-byte chunk
    // advances pos by 6.
    pos = body + length + (length & 1u);
  }
  throw TAudioFileError(haveFormat ? "WAVE file has no data chunk" : "WAVE file has no format chunk");
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TAudioFileError("cannot open " + path);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw TAudioFileError("cannot read " + path);
  return bytes;
}

TAudioBuffer ReadWav(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  // ParseWav knows no file name, so the path is added to its message here.
  try {
    return ParseWav(bytes);
  } catch (const TAudioFileError& e) {
    throw TAudioFileError(path + ": " + e.what());
  }
}

std::vector<std::uint8_t> EncodeWav16(const TAudioBuffer& buffer) {
  if (buffer.Channels < 1 || buffer.Rate < 1) throw TAudioFileError("cannot write audio without channels or rate");
  const std::size_t dataBytes = buffer.Samples.size() * 2;
  // The size fields hold 32 bits; leaving room for the 44-byte header keeps both casts below from
  // wrapping.
  if (dataBytes > std::numeric_limits<std::uint32_t>::max() - 44u) throw TAudioFileError("audio too long for WAVE");
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 4 bytes of
  // samples give 40.
  Put32(out, static_cast<std::uint32_t>(36 + dataBytes));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, static_cast<std::uint16_t>(buffer.Channels));
  Put32(out, static_cast<std::uint32_t>(buffer.Rate));
  Put32(out, static_cast<std::uint32_t>(buffer.Rate * buffer.Channels * 2));
  Put16(out, static_cast<std::uint16_t>(buffer.Channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, static_cast<std::uint32_t>(dataBytes));
  for (float s : buffer.Samples) {
    // The positive end needs the clamp, since 1.0 scales to 32768, one more than fits, and is
    // stored as 32767. The factor matches the divisor in ParseWav, so 16-bit samples survive
    // reading and writing unchanged.
    const float scaled = std::clamp(s * 32768.0f, -32768.0f, 32767.0f);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(scaled))));
  }
  return out;
}

void WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  // The temporary file lies in the same directory as the target, so the rename does not have to
  // cross file systems.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw TAudioFileError("cannot create " + temporary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings out errors of buffered data, such as a full disk, while the stream can
    // still be tested. The enclosing block then closes the file before the rename.
    out.flush();
    if (!out) {
      out.close();
      std::remove(temporary.c_str());
      throw TAudioFileError("cannot write " + temporary);
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    throw TAudioFileError("cannot rename " + temporary + " to " + path);
  }
}

void WriteWav16(const std::string& path, const TAudioBuffer& buffer) { WriteFileBytes(path, EncodeWav16(buffer)); }

float PeakOf(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

double RmsOf(std::span<const float> samples) {
  // Avoids dividing by zero; an empty buffer counts as silence.
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * static_cast<double>(s);
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

// The floor equals 20 * log10(1e-12), so the result has no jump there and silence gives -240
// rather than minus infinity. A linear 0.5 gives about -6.02.
double ToDecibels(double linear) { return linear > 1e-12 ? 20.0 * std::log10(linear) : -240.0; }

}  // namespace audio
