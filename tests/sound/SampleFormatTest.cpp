// The checks the mixer back end makes before SDL2_mixer reads sample bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound/KSMixerBackend.h"
#include "sound/KSSampleFormat.h"

namespace {

// The final 2 is the number of bytes in one 16-bit output sample.
constexpr std::size_t OutputBytesPerSecond = std::size_t{TKSMixerBackend::OutputRate} * TKSMixerBackend::OutputChannels * 2;

// Describes a WAV file to build. The defaults make a valid mono 16-bit file, so a test names only
// the field it wants to change.
struct TWavShape {
  std::uint16_t Tag = 1;
  std::uint16_t Channels = 1;
  std::uint32_t Rate = 22050;
  std::uint16_t Bits = 16;
  std::size_t DataBytes = 2000;
  std::int64_t DeclaredExtra = 0;  // added to the data chunk's stated length
  bool WithFormat = true;
};

// Writes the header and silent data byte by byte in little-endian order. It checks nothing, so
// broken shapes come out just as described.
std::vector<std::uint8_t> Wav(const TWavShape& shape) {
  std::vector<std::uint8_t> wav;
  auto text = [&wav](const char* s) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(s[i]));
  };
  auto u32 = [&wav](std::uint64_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&wav](std::uint32_t v) {
    wav.push_back(static_cast<std::uint8_t>(v));
    wav.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  text("RIFF");
  // Counts the bytes that follow this field: with the defaults, 4 + 24 + 8 + 2000 = 2036.
  // DeclaredExtra is left out, so only the data chunk's length is false.
  u32(4 + (shape.WithFormat ? 24 : 0) + 8 + shape.DataBytes);
  text("WAVE");
  if (shape.WithFormat) {
    // Bytes in one frame over all channels. The lower limit of 1 keeps widths below 8 bits from
    // giving zero bytes per sample.
    const std::uint32_t block = shape.Channels * std::max<std::uint32_t>(shape.Bits / 8, 1);
    text("fmt ");
    u32(16);
    u16(shape.Tag);
    u16(shape.Channels);
    u32(shape.Rate);
    u32(shape.Rate * block);
    u16(block);
    u16(shape.Bits);
  }
  text("data");
  // Only the low 32 bits are written. An extra of 0xFFFFF000 on 2000 bytes gives 0xFFFFF7D0, close
  // to four gigabytes, while the real data stays small.
  u32(static_cast<std::uint64_t>(static_cast<std::int64_t>(shape.DataBytes) + shape.DeclaredExtra));
  wav.resize(wav.size() + shape.DataBytes, 0);
  return wav;
}

// Four identifying bytes followed by zeros up to 600, so a refusal comes from the kind of file and
// not from it being too short. The text must have at least four characters.
std::vector<std::uint8_t> WithHead(const char* head) {
  std::vector<std::uint8_t> bytes(head, head + 4);
  bytes.resize(600, 0);
  return bytes;
}

struct TCase {
  const char* Name;
  std::vector<std::uint8_t> Bytes;
  bool Accepted;
};

// About 1522 s of 44.1 kHz stereo fill the decoded bound.
std::size_t DataBytesFor(double seconds, std::uint32_t rate) { return static_cast<std::size_t>(seconds * rate) * 2; }

}  // namespace

TEST(SampleFormat, AcceptsShippedKindsAndRefusesWhatSdlWouldMisread) {
  std::ifstream ogg(std::string(SENTINEL_FIXTURES_DIR) + "/tone.ogg", std::ios::binary);
  const std::vector<std::uint8_t> tone{std::istreambuf_iterator<char>(ogg), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(tone.empty());
  // Seven bytes is an odd length, after which RIFF calls for a pad byte; Wav adds none, and such a
  // file must still be accepted.
  std::vector<std::uint8_t> unpadded = Wav({.Bits = 8, .DataBytes = 7});
  // A second format chunk after the data, one with no channels (SDL's stream reader took
  // it and divided by zero).
  std::vector<std::uint8_t> twoFormats = Wav({});
  const std::vector<std::uint8_t> noChannels = Wav({.Channels = 0});
  // Bytes 12 to 35 are the format chunk, 8 of header and 16 of content, right after the 12-byte
  // RIFF header.
  twoFormats.insert(twoFormats.end(), noChannels.begin() + 12, noChannels.begin() + 36);
  std::vector<std::uint8_t> twoData = Wav({});
  twoData.insert(twoData.end(), twoData.begin() + 36, twoData.end());
  // The two bound cases are files of 12,000,000 and 12,240,000 bytes. They differ in length by 30
  // seconds on either side of the limit, which applies to the size after conversion to the output
  // format.
  const std::vector<TCase> cases = {
      {"Ogg", tone, true},
      {"Pcm16", Wav({}), true},
      {"Stereo8", Wav({.Channels = 2, .Bits = 8}), true},
      {"Float32", Wav({.Tag = 3, .Bits = 32}), true},
      {"OddDataWithoutPadByte", unpadded, true},
      {"DataLongerThanTheBytes", Wav({.DeclaredExtra = 1}), false},
      {"DataClaimingFourGigabytes", Wav({.DeclaredExtra = 0xFFFFF000}), false},
      {"NoFormatChunk", Wav({.WithFormat = false}), false},
      {"SecondFormatChunk", twoFormats, false},
      {"SecondDataChunk", twoData, false},
      {"NoChannels", Wav({.Channels = 0}), false},
      {"NineChannels", Wav({.Channels = 9}), false},
      {"RateOneHertz", Wav({.Rate = 1}), false},
      {"RateTooHigh", Wav({.Rate = 400000}), false},
      {"JustUnderTheDecodedBound", Wav({.Rate = 4000, .DataBytes = DataBytesFor(1500, 4000)}), true},
      {"OverTheDecodedBound", Wav({.Rate = 4000, .DataBytes = DataBytesFor(1530, 4000)}), false},
      {"Aiff", WithHead("FORM"), false},
      {"Midi", WithHead("MThd"), false},
      {"Empty", {}, false},
      {"RiffHeaderOnly", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false},
  };
  for (const TCase& c : cases) {
    // Adds the case name to a failure message, which would otherwise not tell which entry of the
    // table went wrong.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(SampleBytesAcceptable(c.Bytes, OutputBytesPerSecond), c.Accepted);
  }
}
