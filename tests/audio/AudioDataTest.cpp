// The built sound archives: every listed name is there, effects are clean 16-bit WAVs at
// a normalised level, tracks are long enough and loop without a jump at the seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "AudioDecode.h"
#include "AudioFile.h"
#include "kit/KitArchive.h"

namespace {

std::vector<std::string> ReadNames(const std::string& relative) {
  std::ifstream in(std::string(SENTINEL_SOURCE_DIR) + "/" + relative);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty() && line[0] != '#') names.push_back(line);
  }
  return names;
}

bool EndsWith(const std::string& s, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

class AudioArchive : public ::testing::Test {
 protected:
  static void Open(TKitArchive& archive, const char* file) {
    archive.FileName = std::string(SENTINEL_GAME_DIR) + "/data/" + file;
    archive.OpenMode = TKitArchiveMode::ReadOnly;
    ASSERT_TRUE(archive.Open()) << archive.FileName << ": " << archive.LastError();
  }

  static std::vector<std::uint8_t> Record(TKitArchive& archive, const std::string& key) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(archive.ReadRecord(key, bytes)) << key << ": " << archive.LastError();
    return bytes;
  }

  // Bits per sample and format tag of a WAV's "fmt " chunk; 0 when it has none.
  static std::pair<int, int> WavEncoding(const std::vector<std::uint8_t>& bytes) {
    for (std::size_t pos = 12; pos + 8 <= bytes.size();) {
      const std::uint32_t size = bytes[pos + 4] | (bytes[pos + 5] << 8) | (bytes[pos + 6] << 16) | (static_cast<std::uint32_t>(bytes[pos + 7]) << 24);
      if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && pos + 24 <= bytes.size())
        return {bytes[pos + 8] | (bytes[pos + 9] << 8), bytes[pos + 22] | (bytes[pos + 23] << 8)};
      pos += 8 + size + (size & 1u);
    }
    return {0, 0};
  }
};

struct TArchiveCase {
  const char* File;
  const char* Names;
};

TEST_F(AudioArchive, HoldsExactlyTheListedNames) {
  for (const TArchiveCase c : {TArchiveCase{"fx.ksdb", "assets/sound/names.txt"}, TArchiveCase{"music.ksdb", "assets/music/names.txt"}}) {
    SCOPED_TRACE(c.File);
    const auto names = ReadNames(c.Names);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name is listed twice";
    TKitArchive archive;
    Open(archive, c.File);
    for (const std::string& name : names) {
      const int index = archive.IndexOf(name);
      EXPECT_GE(index, 0) << name << " is missing";
      if (index >= 0) {
        EXPECT_EQ(archive.RecordKind(index), KitRecordFile) << name;
      }
    }
    EXPECT_EQ(archive.RecordCount(), static_cast<int>(names.size())) << "the archive holds records that are not listed";
  }
}

TEST_F(AudioArchive, EffectsAreNormalisedAndAudible) {
  TKitArchive archive;
  Open(archive, "fx.ksdb");
  for (const std::string& name : ReadNames("assets/sound/names.txt")) {
    SCOPED_TRACE(name);
    const auto bytes = Record(archive, name);
    audio::TAudioBuffer sound;
    if (EndsWith(name, ".wav")) {
      const auto [format, bits] = WavEncoding(bytes);
      EXPECT_EQ(format, 1) << "not PCM";
      EXPECT_EQ(bits, 16);
      ASSERT_NO_THROW(sound = audio::ParseWav(bytes));
      EXPECT_EQ(sound.Channels, 1);
      const double peak = audio::ToDecibels(audio::PeakOf(sound.Samples));
      EXPECT_NEAR(peak, -1.0, 0.3);
    } else {
      ASSERT_TRUE(EndsWith(name, ".ogg"));
      ASSERT_NO_THROW(sound = DecodeVorbis(bytes));
      // Lossy coding moves the peak a little.
      const double peak = audio::ToDecibels(audio::PeakOf(sound.Samples));
      EXPECT_GT(peak, -3.0);
      EXPECT_LT(peak, 0.01);
    }
    EXPECT_EQ(sound.Rate, 44100);
    EXPECT_GT(audio::ToDecibels(audio::RmsOf(sound.Samples)), -35.0) << "too quiet to hear";
    EXPECT_GT(sound.Seconds(), 0.005);
    EXPECT_LT(sound.Seconds(), 4.0) << "an effect should be short";
  }
}

// The tally plays its tick on every frame (30 per second), and the walking sounds are
// replayed as soon as they end, so these lengths shape what the player hears.
TEST_F(AudioArchive, EffectsRepeatedByTheGameFitTheirRhythm) {
  TKitArchive archive;
  Open(archive, "fx.ksdb");
  const audio::TAudioBuffer counter = audio::ParseWav(Record(archive, "counter.wav"));
  EXPECT_LT(counter.Seconds(), 1.0 / 30.0);
  for (const char* walk : {"player_move.wav", "playerhorse_move.wav"}) {
    const audio::TAudioBuffer steps = audio::ParseWav(Record(archive, walk));
    EXPECT_GT(steps.Seconds(), 0.3) << walk;
    EXPECT_LT(steps.Seconds(), 1.0) << walk;
  }
}

TEST_F(AudioArchive, TracksAreLongLevelAndLoopWithoutAJump) {
  TKitArchive archive;
  Open(archive, "music.ksdb");
  for (const std::string& name : ReadNames("assets/music/names.txt")) {
    SCOPED_TRACE(name);
    audio::TAudioBuffer track;
    ASSERT_NO_THROW(track = DecodeVorbis(Record(archive, name)));
    EXPECT_EQ(track.Rate, 44100);
    EXPECT_EQ(track.Channels, 2);
    if (name == "GameOver.ogg") {
      EXPECT_GT(track.Seconds(), 20.0);
      EXPECT_LT(track.Seconds(), 60.0) << "game over is short";
    } else {
      EXPECT_GE(track.Seconds(), 60.0);
    }
    EXPECT_NEAR(audio::ToDecibels(audio::RmsOf(track.Samples)), -18.0, 2.0);
    EXPECT_LT(audio::PeakOf(track.Samples), 1.0f) << "clipped";

    // The seam: the step from the last frame to the first is no bigger than the music's
    // own larger steps, and what sounds at the end goes on at the start (a loop that
    // starts from silence cuts the end's notes off). The start may well be louder: the
    // loop begins on a downbeat.
    const auto channels = static_cast<std::size_t>(track.Channels);
    const std::size_t frames = track.Frames();
    ASSERT_GT(frames, 8820u);
    double seam = 0.0;
    for (std::size_t c = 0; c < channels; ++c)
      seam = std::max(seam, std::fabs(static_cast<double>(track.Samples[c]) - static_cast<double>(track.Samples[(frames - 1) * channels + c])));
    EXPECT_LE(seam, StepQuantile(track, 0.999)) << "audible click at the loop point";
    const std::span<const float> all(track.Samples);
    const std::size_t window = 2205 * channels;
    const double head = audio::ToDecibels(audio::RmsOf(all.first(window)));
    const double tail = audio::ToDecibels(audio::RmsOf(all.last(window)));
    EXPECT_GT(head, tail - 6.0) << "the sound at the end breaks off at the loop point";
  }
}

}  // namespace
