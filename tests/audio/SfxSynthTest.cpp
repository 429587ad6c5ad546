// The effect synthesizer: recipe errors point at their line, renders are normalised and
// do what the recipe says, WAV files survive a round trip and bad ones are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "AudioFile.h"
#include "Recipe.h"
#include "Synth.h"

namespace {

struct TBadRecipe {
  const char* Text;
  const char* Expected;
};

TEST(SfxRecipe, ErrorsNameTheLine) {
  // Blank and comment lines count towards the line number, as the second and third recipes check.
  // A layer that lasts no time is reported at its "layer" line, and a recipe without any layer
  // gets no number at all.
  const TBadRecipe cases[] = {
      {"layer sine\n  freq abc\n", "r.sfx:2: 'freq': the frequency in Hz must be a number"},
      {"# comment\nlayer sinus\n", "r.sfx:2: unknown wave 'sinus'"},
      {"peak -1\n\nlayer sine\n  wobble 3\n", "r.sfx:4: unknown layer setting 'wobble'"},
      {"volume 3\nlayer sine\n", "r.sfx:1: unknown setting 'volume' before the first layer"},
      {"layer sine\n  freq 0 -> 400\n", "r.sfx:2: an exponential sweep needs values above 0"},
      {"layer sine\n  adsr 0.1 0.1 2 0.1\n", "r.sfx:2: 'adsr': the sustain level 2 is outside 0 .. 1"},
      {"layer sine\n  for 0.1 0.2\n", "r.sfx:2: 'for': unexpected '0.2'"},
      {"layer sine\n  repeat 3 0.1 bounce 2\n", "r.sfx:2: 'repeat': unknown option 'bounce'"},
      {"layer sine\n  for 0\n  adsr 0 0 1 0\n", "r.sfx:1: the layer lasts no time"},
      {"# nothing but a comment\n", "r.sfx: the recipe has no layer"},
  };
  for (const TBadRecipe& c : cases) {
    SCOPED_TRACE(c.Text);
    try {
      sfx::ParseRecipe(c.Text, "r.sfx");
      // Reached only when the parser throws nothing; the failure is recorded and the loop goes on
      // to the next recipe.
      ADD_FAILURE() << "accepted";
    } catch (const sfx::TRecipeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
    }
  }
}

TEST(SfxRender, NormalisesToThePeakAndLength) {
  // The gain of 0.1 is far below the wanted peak of -3 dB (about 0.708), so the render has to be
  // scaled up to pass. The length of 0.5 s likewise has to outlast the 0.2 s layer.
  const auto recipe = sfx::ParseRecipe("peak -3\nlength 0.5\nlayer saw\n  freq 220\n  for 0.2\n  gain 0.1\n", "r.sfx");
  const audio::TAudioBuffer sound = sfx::Render(recipe);
  EXPECT_EQ(sound.Rate, 44100);
  EXPECT_EQ(sound.Channels, 1);
  EXPECT_NEAR(sound.Seconds(), 0.5, 0.001);
  EXPECT_NEAR(audio::ToDecibels(audio::PeakOf(sound.Samples)), -3.0, 0.01);
  // Clean edges: the first and last samples are (near) silent.
  EXPECT_LT(std::fabs(sound.Samples.front()), 1e-3f);
  EXPECT_LT(std::fabs(sound.Samples.back()), 1e-3f);
}

// A gain of 0 parses without complaint; the error comes from Render, since no factor can lift an
// all-zero signal to a peak.
TEST(SfxRender, SilenceIsAnError) {
  const auto recipe = sfx::ParseRecipe("layer sine\n  gain 0\n", "r.sfx");
  EXPECT_THROW(sfx::Render(recipe), sfx::TRecipeError);
}

// Counts sign changes between neighbours within [from, to), with zero taken as positive. A sine
// gives two per period, so the count stands in for pitch.
int ZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return n;
}

TEST(SfxRender, PitchSweepsAndRepeatsAreHeard) {
  const auto sweep = sfx::Render(sfx::ParseRecipe("layer sine\n  freq 200 -> 2000\n  for 1\n  adsr 0 0 1 0\n", "r.sfx"));
  // An exponential sweep passes about 632 Hz halfway, so the second half has about 3.16 times the
  // crossings of the first. A linear sweep would give only about 2.4 and fail the factor of 3.
  const std::size_t half = sweep.Samples.size() / 2;
  // The first half rises from 200 Hz, the second reaches 2000 Hz: far more crossings late.
  EXPECT_GT(ZeroCrossings(sweep.Samples, half, sweep.Samples.size()), 3 * ZeroCrossings(sweep.Samples, 0, half));

  const auto bursts = sfx::Render(sfx::ParseRecipe("layer sine\n  freq 1000\n  for 0.02\n  adsr 0.001 0 1 0.005\n  repeat 3 0.1\n", "r.sfx"));
  // RMS over 441 samples, which is 10 ms at 44100 Hz: short enough to fit inside one 20 ms burst.
  auto energyAt = [&](double t) {
    const auto at = static_cast<std::size_t>(t * 44100);
    return audio::RmsOf(std::span<const float>(bursts.Samples).subspan(at, 441));
  };
  // The bursts start at 0, 0.1 and 0.2 s. Each window opens 5 ms into a burst, past its 1 ms
  // attack, while the windows below lie in the gaps between bursts.
  for (double t : {0.005, 0.105, 0.205}) EXPECT_GT(energyAt(t), 0.3) << t;
  for (double t : {0.06, 0.16}) EXPECT_LT(energyAt(t), 0.01) << t;
}

TEST(WavFile, RoundTripsAndRefusesBadFiles) {
  audio::TAudioBuffer buffer;
  buffer.Channels = 2;
  for (int i = 0; i < 200; ++i) buffer.Samples.push_back(static_cast<float>(std::sin(i * 0.1) * 0.8));
  const auto bytes = audio::EncodeWav16(buffer);
  const audio::TAudioBuffer back = audio::ParseWav(bytes);
  ASSERT_EQ(back.Samples.size(), buffer.Samples.size());
  EXPECT_EQ(back.Channels, 2);
  // The tolerance is slightly more than one 16-bit step (1/32768), so rounding passes but a
  // scaling error does not.
  for (std::size_t i = 0; i < buffer.Samples.size(); ++i) EXPECT_NEAR(back.Samples[i], buffer.Samples[i], 1.0 / 32000);

  // Eight bytes end before the 12-byte RIFF/WAVE header is complete.
  EXPECT_THROW(audio::ParseWav(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8)), audio::TAudioFileError);
  auto noFormat = bytes;
  // Byte 12 is where the first chunk's name follows that header; renaming it leaves the file
  // without a "fmt " chunk.
  std::memcpy(&noFormat[12], "junk", 4);
  EXPECT_THROW(audio::ParseWav(noFormat), audio::TAudioFileError);
  auto hugeChunk = bytes;
  // The chunk size is stored low byte first from byte 16, and now reaches far past the end of this
  // short file.
  hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = 0xFF;  // "fmt " chunk claims gigabytes
  EXPECT_THROW(audio::ParseWav(hugeChunk), audio::TAudioFileError);
  auto eightBit = bytes;
  // Byte 34 is the low byte of the bits per sample, so the header now says 8 where the encoder
  // wrote 16.
  eightBit[34] = 8;
  EXPECT_THROW(audio::ParseWav(eightBit), audio::TAudioFileError);
  // A data chunk cut short still yields what is there.
  const std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 100);
  // The 100 missing bytes are 50 samples of two bytes each, so 150 of the 200 remain although the
  // header still announces them all.
  EXPECT_EQ(audio::ParseWav(cut).Samples.size(), buffer.Samples.size() - 50);
}

}  // namespace
