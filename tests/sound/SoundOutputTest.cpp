// What reaches the speakers: SDL_mixer output captured through SDL's "disk" audio
// driver, and the mixer back end's channel handling and loading on the "dummy" driver.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SineWav.h"
#include "sound/KSMixerBackend.h"
#include "sound/KSNullSoundBackend.h"
#include "sound/KSSoundBackendFactory.h"
#include "sound/KSSoundEngine.h"

namespace {

constexpr int Amplitude = 16000;
constexpr int FramesPerWindow = 441;  // 10 ms; a whole number of periods of the 100 Hz multiples
// Two bytes for a 16-bit sample, times the channels. CloseAndReadPeaks reads the left sample first
// and the right one two bytes later.
constexpr std::size_t BytesPerFrame = 2 * TKSMixerBackend::OutputChannels;

// The largest absolute sample value in one window, per side. Both gives the louder side, so a
// sound leaning to one side still counts as sounding.
struct TWindowPeak {
  int Left = 0;
  int Right = 0;
  int Both() const { return std::max(Left, Right); }
};

// A file that cannot be opened yields an empty vector and no error, so callers have to test for
// that.
std::vector<std::uint8_t> ReadFixture(const std::string& name) {
  std::ifstream in(std::string(SENTINEL_FIXTURES_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the engine on a device that writes its output to a file, so a test can measure what was
// mixed. Tests play, wait until enough output has been written, and then close the engine to read
// it back as 10 ms peaks.
class DiskOutput : public testing::Test {
 protected:
  void SetUp() override {
    OutputPath = std::filesystem::path(testing::TempDir()) /
                 (std::string("sound-") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
    // Output left from an earlier run would count towards OutputSize and upset the waiting.
    std::filesystem::remove(OutputPath);
    // SDL picks the driver and the file when audio opens, so both variables must be set before
    // Open is called.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", OutputPath.c_str(), 1);
    std::string error;
    auto backend = TKSMixerBackend::Open(error);
    // A fatal failure here makes gtest skip the test body, so tests can use Engine without
    // checking it. TearDown still runs, and resetting an empty pointer does no harm.
    ASSERT_TRUE(backend) << "disk audio: " << error;
    Engine = std::make_unique<TKSSoundEngine>(std::move(backend));
  }
  void TearDown() override {
    Engine.reset();
    std::filesystem::remove(OutputPath);
  }

  // Before the device has created the file its size counts as 0; the error_code form keeps that
  // case from throwing.
  std::uintmax_t OutputSize() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(OutputPath, error);
    return error ? 0 : size;
  }

  // Lets the device write at least this much more sound. The bound only keeps a stuck
  // device from hanging the run.
  void WaitForOutput(double seconds) {
    // Progress is measured in bytes written and not in elapsed time, so the result does not depend
    // on how fast the driver runs. The seconds are turned into whole frames before being scaled to
    // bytes, which keeps the target on a frame boundary.
    const auto wanted =
        OutputSize() + static_cast<std::uintmax_t>(seconds * TKSMixerBackend::OutputRate) * BytesPerFrame;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (OutputSize() < wanted) {
      // The assertion leaves only this helper. The calling test goes on and fails on its own
      // checks as well.
      ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the disk audio device stopped writing";
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // Closes the device (which flushes the file) and measures every 10 ms of output.
  std::vector<TWindowPeak> CloseAndReadPeaks() {
    // Engine is empty from here on, so a test must have finished with its sounds before it calls
    // this.
    Engine.reset();
    std::ifstream in(OutputPath, std::ios::binary);
    const std::vector<char> raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<TWindowPeak> peaks;
    const std::size_t windowBytes = FramesPerWindow * BytesPerFrame;
    // A last piece shorter than a full window is dropped, since its peak could miss the crest of
    // the wave.
    for (std::size_t start = 0; start + windowBytes <= raw.size(); start += windowBytes) {
      TWindowPeak peak;
      for (std::size_t frame = 0; frame < FramesPerWindow; ++frame) {
        std::int16_t left = 0;
        std::int16_t right = 0;
        // Copying avoids reading 16-bit values straight out of a char buffer, which need not be
        // aligned for them.
        std::memcpy(&left, raw.data() + start + frame * BytesPerFrame, 2);
        std::memcpy(&right, raw.data() + start + frame * BytesPerFrame + 2, 2);
        // In int the magnitude of -32768 fits, which it would not in 16 bits.
        peak.Left = std::max(peak.Left, std::abs(static_cast<int>(left)));
        peak.Right = std::max(peak.Right, std::abs(static_cast<int>(right)));
      }
      peaks.push_back(peak);
    }
    return peaks;
  }

  std::filesystem::path OutputPath;
  std::unique_ptr<TKSSoundEngine> Engine;
};

// Both limits are included and the indices come out in rising order, so front is the earliest
// match and back the latest.
std::vector<std::size_t> WindowsBetween(const std::vector<TWindowPeak>& peaks, double low, double high) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    if (peaks[i].Both() >= low && peaks[i].Both() <= high) found.push_back(i);
  }
  return found;
}

// The median keeps a few windows that straddle a volume change from shifting the result. An even
// count takes the upper of the two middle values, and no windows give 0.
double MedianPeak(const std::vector<TWindowPeak>& peaks, const std::vector<std::size_t>& windows) {
  std::vector<int> values;
  for (std::size_t i : windows) values.push_back(peaks[i].Both());
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

void ExpectSilentEnd(const std::vector<TWindowPeak>& peaks, std::size_t windows) {
  // This check must come first: with fewer peaks than windows the unsigned subtraction below would
  // wrap round to a huge start index.
  ASSERT_GE(peaks.size(), windows);
  for (std::size_t i = peaks.size() - windows; i < peaks.size(); ++i) {
    EXPECT_EQ(peaks[i].Both(), 0) << "window " << i << " of " << peaks.size();
  }
}

TEST_F(DiskOutput, EffectSoundsAtTheEffectVolumeAndStopsToSilence) {
  const auto wav = SineWav(440.0, 1.0, Amplitude);
  // The tone lasts one second and is looped, so it cannot run out during the measured parts.
  TSound& tone = Engine->LoadSound("tone.wav", SoundKindEffect, wav);
  ASSERT_TRUE(tone.Loaded);
  tone.Play(true);
  WaitForOutput(0.3);
  Engine->SetFxVolume(50);
  WaitForOutput(0.3);
  tone.Stop();
  WaitForOutput(0.2);
  const auto peaks = CloseAndReadPeaks();

  // The bands are 12000 to 16800 and 4800 to 11200. They do not overlap, so no window can count
  // for both volumes.
  const auto full = WindowsBetween(peaks, 0.75 * Amplitude, 1.05 * Amplitude);
  const auto half = WindowsBetween(peaks, 0.3 * Amplitude, 0.7 * Amplitude);
  // 0.3 seconds are about 30 windows; asking for 10 leaves room for output that was mixed before a
  // change took effect.
  ASSERT_GE(full.size(), 10u);
  ASSERT_GE(half.size(), 10u);
  EXPECT_NEAR(MedianPeak(peaks, full), Amplitude, 0.01 * Amplitude);
  EXPECT_NEAR(MedianPeak(peaks, half) / MedianPeak(peaks, full), 0.5, 0.01);
  EXPECT_LT(full.back(), half.front()) << "the louder part comes first";
  ExpectSilentEnd(peaks, 10);
}

TEST_F(DiskOutput, PositionalEffectAtTheListenerIsCentredAndOneToTheSideLeans) {
  const auto wav = SineWav(440.0, 1.0, Amplitude);
  TSound& tone = Engine->LoadSound("tone.wav", SoundKindPositional, wav);
  tone.Play(true);
  WaitForOutput(0.3);
  // The first loop would not end by itself, and its sound would mix with the second and spoil the
  // left-to-right comparison.
  tone.Stop();
  tone.PlayAt({2000.0f, 0.0f, 0.0f}, {}, true);
  WaitForOutput(0.3);
  const auto peaks = CloseAndReadPeaks();

  int centred = 0;
  int leaning = 0;
  for (const TWindowPeak& peak : peaks) {
    // Centred means the two sides are exactly equal and nearly at full level, so neither panning
    // nor distance has touched the sound.
    if (peak.Left > 0.98 * Amplitude && peak.Left == peak.Right) ++centred;
    // The side sound must favour the right but still be heard on the left, at between 30 and 60
    // percent of the right side. A hard pan would fail this.
    if (peak.Right > 0.9 * Amplitude && peak.Left < 0.6 * peak.Right && peak.Left > 0.3 * peak.Right) ++leaning;
  }
  EXPECT_GE(centred, 10);
  EXPECT_GE(leaning, 10);
}

TEST_F(DiskOutput, MusicFadesInAndOutAudibly) {
  const auto wav = SineWav(440.0, 2.0, Amplitude);
  Engine->LoadSound("theme.wav", SoundKindMusic, wav);
  Engine->FadeInterval = 10;
  Engine->PlayMusic("Theme.wav");
  // One frame: the engine's step, then some sound.
  auto frame = [this] {
    // The level changes by ten points per Update, and the wait lets about two and a half windows
    // of sound out at each level, so the steps can be seen in the peaks.
    Engine->Update();
    WaitForOutput(0.025);
  };
  while (Engine->MusicFading) frame();
  // The first steady frame passes the final level to the channel, which runs one Update behind.
  // Eight frames of 25 ms give about 20 windows at full volume.
  for (int steady = 0; steady < 8; ++steady) frame();
  Engine->FadeMusicOut();
  while (!Engine->CurrentMusic.empty()) frame();
  for (int after = 0; after < 8; ++after) frame();
  const auto peaks = CloseAndReadPeaks();

  const auto loud = WindowsBetween(peaks, 0.95 * Amplitude, 1.05 * Amplitude);
  ASSERT_GE(loud.size(), 10u);
  // A lower limit of 1 leaves out only total silence. The loud windows are included too, so front
  // and back are valid once loud has been found non-empty.
  const auto sounding = WindowsBetween(peaks, 1, 1.05 * Amplitude);
  // Rising: from the first sound to full volume, never louder than the window after.
  int risingSteps = 0;
  for (std::size_t i = sounding.front(); i < loud.front(); ++i) {
    // One unit of slack allows for rounding of samples between windows of equal volume.
    EXPECT_LE(peaks[i].Both(), peaks[i + 1].Both() + 1) << "window " << i;
    // Counts windows between 800 and 14400, clearly between silence and full volume. A jump
    // straight to full would leave this near zero.
    risingSteps += peaks[i].Both() > 0.05 * Amplitude && peaks[i].Both() < 0.9 * Amplitude ? 1 : 0;
  }
  int fallingSteps = 0;
  for (std::size_t i = loud.back(); i < sounding.back(); ++i) {
    EXPECT_GE(peaks[i].Both() + 1, peaks[i + 1].Both()) << "window " << i;
    // The fall is counted on the later window of each pair, because the first one starts out as a
    // loud window.
    fallingSteps += peaks[i + 1].Both() > 0.05 * Amplitude && peaks[i + 1].Both() < 0.9 * Amplitude ? 1 : 0;
  }
  EXPECT_GE(risingSteps, 4);
  EXPECT_GE(fallingSteps, 4);
  EXPECT_LT(peaks[sounding.front()].Both(), 0.25 * Amplitude) << "music starts quiet";
  ExpectSilentEnd(peaks, 10);
}

TEST_F(DiskOutput, OggVorbisRecordsPlayAsEffectAndAsMusic) {
  const auto ogg = ReadFixture("tone.ogg");
  if (ogg.empty()) GTEST_SKIP() << "fixture tone.ogg is missing";
  TSound& effect = Engine->LoadSound("tone.ogg", SoundKindEffect, ogg);
  TSound& music = Engine->LoadSound("tone.ogg", SoundKindMusic, ogg);
  ASSERT_TRUE(effect.Loaded);
  ASSERT_TRUE(music.Loaded);
  // The same bytes under the same name still become two samples, one decoded as an effect and one
  // streamed.
  EXPECT_NE(effect.SampleID, music.SampleID);

  effect.Play(true);
  WaitForOutput(0.3);
  effect.Stop();
  WaitForOutput(0.1);
  // The file size at this moment marks where the effect part ends, so the windows can later be
  // divided between the two sounds.
  const std::uintmax_t musicStart = OutputSize();
  // With a step of 100 the first Update reaches full volume and the second hands it to the
  // channel, which is why exactly two are needed.
  Engine->FadeInterval = 100;
  Engine->PlayMusic("tone.ogg");
  Engine->Update();
  Engine->Update();
  WaitForOutput(0.3);
  Engine->StopAll();
  WaitForOutput(0.1);
  const auto peaks = CloseAndReadPeaks();

  // The fixture is a 440 Hz tone at half of full scale.
  const std::size_t musicWindow = musicStart / (FramesPerWindow * BytesPerFrame);
  const auto tone = WindowsBetween(peaks, 0.4 * 32768, 0.6 * 32768);
  // The rest of the tone windows must then come from the music, so both ways of playing are
  // counted separately.
  const auto effectPart = std::count_if(tone.begin(), tone.end(), [&](std::size_t i) { return i < musicWindow; });
  EXPECT_GE(effectPart, 10);
  EXPECT_GE(static_cast<long>(tone.size()) - effectPart, 10);
  ExpectSilentEnd(peaks, 5);
}

// ---- the mixer back end on the dummy driver ----

class MixerBackend : public testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver needs no sound hardware, so these tests look at channel states and volumes
    // instead of recorded output.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    Backend = TKSMixerBackend::Open(error);
    ASSERT_TRUE(Backend) << error;
  }
  void TearDown() override { Backend.reset(); }

  std::unique_ptr<TKSMixerBackend> Backend;
};

TEST_F(MixerBackend, BusyChannelsGiveWayOldestFirstButNeverALoop) {
  // Five seconds keep the plays without a loop running until the last check; a shorter tone could
  // end by itself and look as if it had been displaced.
  const auto wav = SineWav(440.0, 5.0, Amplitude);
  const int sample = Backend->LoadSample(wav, TSampleUse::Effect);
  ASSERT_GE(sample, 1);
  TSoundPlayParams once;
  std::vector<int> channels;
  for (int i = 0; i < TKSMixerBackend::ChannelCount; ++i) channels.push_back(Backend->PlaySample(sample, once));
  for (int channel : channels) ASSERT_EQ(Backend->ChannelStatus(channel), SoundStatusPlaying);

  // The channels are full with plays of equal priority, so one has to go. The second oldest is
  // checked too, to show that only one was taken.
  const int extra = Backend->PlaySample(sample, once);
  ASSERT_GE(extra, 1);
  EXPECT_EQ(Backend->ChannelStatus(extra), SoundStatusPlaying);
  EXPECT_EQ(Backend->ChannelStatus(channels.front()), SoundStatusStopped) << "the oldest play gave way";
  EXPECT_EQ(Backend->ChannelStatus(channels[1]), SoundStatusPlaying);

  // The stale handle must not reach the play that took its mixer channel.
  Backend->SetChannelVolume(channels.front(), 0);
  // Passing -1 asks SDL_mixer for the volume without changing it. If the old handle still led to
  // its former channel, one of these would now be 0.
  for (int index = 0; index < TKSMixerBackend::ChannelCount; ++index) {
    EXPECT_EQ(Mix_Volume(index, -1), MIX_MAX_VOLUME) << "mixer channel " << index;
  }

  TSoundPlayParams lower = once;
  lower.Priority = 50;
  EXPECT_EQ(Backend->PlaySample(sample, lower), SoundErrorNoChannel) << "a lower priority displaces nothing";

  // Without this the looped plays below would be competing with the plays without a loop left over
  // from above.
  Backend->StopAll();
  TSoundPlayParams looped;
  looped.Loop = true;
  for (int i = 0; i < TKSMixerBackend::ChannelCount; ++i) ASSERT_GE(Backend->PlaySample(sample, looped), 1);
  // The priority is equal, as it was for the earlier play that did displace one, so it is the loop
  // alone that protects these channels.
  EXPECT_EQ(Backend->PlaySample(sample, once), SoundErrorNoChannel);
}

TEST_F(MixerBackend, StopSampleStopsEveryChannelOfThatSampleOnly) {
  const auto wav = SineWav(440.0, 5.0, Amplitude);
  const int a = Backend->LoadSample(wav, TSampleUse::Effect);
  // The back end gives identical bytes a second id; sharing samples is the engine's task. That is
  // what lets the test tell the two apart.
  const int b = Backend->LoadSample(wav, TSampleUse::Effect);
  const int music = Backend->LoadSample(wav, TSampleUse::Stream);
  TSoundPlayParams params;
  const int a1 = Backend->PlaySample(a, params);
  const int a2 = Backend->PlaySample(a, params);
  const int b1 = Backend->PlaySample(b, params);
  const int m1 = Backend->PlaySample(music, params);
  EXPECT_EQ(Backend->ChannelStatus(m1), SoundStatusPlaying);
  Backend->StopSample(a);
  EXPECT_EQ(Backend->ChannelStatus(a1), SoundStatusStopped);
  EXPECT_EQ(Backend->ChannelStatus(a2), SoundStatusStopped);
  EXPECT_EQ(Backend->ChannelStatus(b1), SoundStatusPlaying);
  EXPECT_EQ(Backend->ChannelStatus(m1), SoundStatusPlaying);
  Backend->StopSample(music);
  EXPECT_EQ(Backend->ChannelStatus(m1), SoundStatusStopped);
  EXPECT_EQ(Backend->ChannelStatus(b1), SoundStatusPlaying);

  // Unloading has to stop the running music as well, or it would go on reading a sample that is
  // gone. After that the id is refused.
  const int m2 = Backend->PlaySample(music, params);
  Backend->UnloadSample(music);
  EXPECT_EQ(Backend->ChannelStatus(m2), SoundStatusStopped);
  EXPECT_EQ(Backend->PlaySample(music, params), SoundErrorInvalidSample);
}

TEST_F(MixerBackend, VolumesMapOntoTheMixerScale) {
  EXPECT_EQ(TKSMixerBackend::MixerVolume(0), 0);
  // SDL_mixer's scale ends at 128, so 50 percent is 50 * 128 / 100 = 64. Values outside 0 to 100
  // are cut to the ends and do not wrap.
  EXPECT_EQ(TKSMixerBackend::MixerVolume(50), 64);
  EXPECT_EQ(TKSMixerBackend::MixerVolume(100), MIX_MAX_VOLUME);
  EXPECT_EQ(TKSMixerBackend::MixerVolume(4000), MIX_MAX_VOLUME);
  EXPECT_EQ(TKSMixerBackend::MixerVolume(-5), 0);

  const auto wav = SineWav(440.0, 5.0, Amplitude);
  const int music = Backend->LoadSample(wav, TSampleUse::Stream);
  TSoundPlayParams params;
  params.Volume = 30;
  const int channel = Backend->PlaySample(music, params);
  // Music has a volume of its own in SDL_mixer, apart from the numbered channels, so it is read
  // with a different call. -1 again only queries.
  EXPECT_EQ(Mix_VolumeMusic(-1), TKSMixerBackend::MixerVolume(30));
  Backend->SetChannelVolume(channel, 75);
  EXPECT_EQ(Mix_VolumeMusic(-1), TKSMixerBackend::MixerVolume(75));
}

TEST_F(MixerBackend, BadBytesAreRefusedForEffectsAndStreams) {
  const auto wav = SineWav(440.0, 0.1, Amplitude);
  std::vector<std::uint8_t> garbage(4000);
  // The formula gives the same bytes on each run, so a failure can be repeated.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 7919 % 251);
  // Thirty bytes end before the sample data begins, so only part of the header is left.
  std::vector<std::uint8_t> truncated(wav.begin(), wav.begin() + 30);
  std::vector<std::uint8_t> lyingSize = wav;
  // Bytes 40 to 43 hold the data size with the lowest byte first, so this claims 0x7fffffff bytes.
  lyingSize[40] = lyingSize[41] = lyingSize[42] = 0xff;  // data chunk claims far more than there is
  lyingSize[43] = 0x7f;
  const std::vector<std::uint8_t> empty;

  for (TSampleUse use : {TSampleUse::Effect, TSampleUse::Stream}) {
    SCOPED_TRACE(use == TSampleUse::Effect ? "effect" : "stream");
    EXPECT_EQ(Backend->LoadSample(empty, use), SoundErrorBadData);
    EXPECT_EQ(Backend->LoadSample(garbage, use), SoundErrorBadData);
    EXPECT_EQ(Backend->LoadSample(truncated, use), SoundErrorBadData);
    // A good sound must still load after the refusals, so bad data leaves nothing behind that
    // blocks the back end.
    EXPECT_GE(Backend->LoadSample(wav, use), 1);
    // A size that overstates the data either loads what there is or is refused.
    const int lying = Backend->LoadSample(lyingSize, use);
    EXPECT_TRUE(lying >= 1 || lying == SoundErrorBadData) << lying;
  }
}

// A damaged Ogg record whose decoding ends part-way through a frame: as an effect it is
// refused or plays, never a sample that loads and then cannot be played.
TEST_F(MixerBackend, EffectsThatLoadAlwaysPlay) {
  const auto damaged = ReadFixture("damaged-frames.ogg");
  ASSERT_FALSE(damaged.empty());
  const int sample = Backend->LoadSample(damaged, TSampleUse::Effect);
  // Refusal is a valid outcome here; what must not happen is an id that PlaySample then rejects.
  if (sample != SoundErrorBadData) {
    ASSERT_GE(sample, 1);
    EXPECT_GE(Backend->PlaySample(sample, TSoundPlayParams{}), 1);
  }
  // The undamaged file has to load, so refusing all Ogg data would not pass this test.
  const int tone = Backend->LoadSample(ReadFixture("tone.ogg"), TSampleUse::Effect);
  ASSERT_GE(tone, 1);
  EXPECT_GE(Backend->PlaySample(tone, TSoundPlayParams{}), 1);
}

TEST(SoundBackendFactory, FallsBackToSilenceWhenNoDeviceOpens) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  const auto backend = CreateSoundBackend(TSoundOutput::Device);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(dynamic_cast<TKSNullSoundBackend*>(backend.get()), nullptr);
  // One newline means the failure is reported once, not again for each attempt or layer.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  // rfind with start 0 tests for a prefix, as the text after it depends on SDL.
  EXPECT_EQ(message.rfind("TKSSoundEngine: Unable init sound system. ErrorCode: ", 0), 0u) << message;

  // Silence that was asked for is no failure, so it must not print anything.
  testing::internal::CaptureStderr();
  const auto silent = CreateSoundBackend(TSoundOutput::Silent);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(dynamic_cast<TKSNullSoundBackend*>(silent.get()), nullptr);

  // The environment lasts beyond this test, so it also ends with a driver that opens.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto device = CreateSoundBackend(TSoundOutput::Device);
  EXPECT_NE(dynamic_cast<TKSMixerBackend*>(device.get()), nullptr);
}

TEST(SilentSound, TheGameRunsOnAndNothingPlays) {
  TKSSoundEngine engine(CreateSoundBackend(TSoundOutput::Silent));
  const std::vector<std::uint8_t> notEvenSound{1, 2, 3};
  engine.LoadSound("gui_button.wav", SoundKindPositional, notEvenSound);
  engine.LoadSound("maintheme.ogg", SoundKindMusic, notEvenSound);
  engine.SetMusicVolume(80);
  engine.FadeInterval = 2;
  engine.PlayMusic("MainTheme.ogg");
  // Even with no device a play gets a valid handle, so game code sees no error.
  EXPECT_GE(engine.Sound("gui_button.wav").Play(false), 1);
  // 80 in steps of 2 takes 40 ticks. The level rises although the channel reports stopped, so the
  // fade does not depend on a channel that really plays.
  for (int tick = 0; tick < 50; ++tick) engine.Update();
  EXPECT_EQ(engine.MusicCurrent, 80);
  EXPECT_EQ(engine.Sound("maintheme.ogg").Status(), SoundStatusStopped);
  engine.Suspend();
  engine.Resume();
  engine.FadeMusicOut();
  // At most 40 ticks are needed from a volume of 80, so the fade-out ends and clears the track
  // even with nothing sounding.
  for (int tick = 0; tick < 50; ++tick) engine.Update();
  EXPECT_EQ(engine.CurrentMusic, "");
  engine.StopAll();
}

}  // namespace
