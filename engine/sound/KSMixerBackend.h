#pragma once
// Sound output through SDL2_mixer: effects as decoded chunks on mixer channels, the one
// music track streamed from bytes kept in memory. A positional play is panned by its side
// and attenuated by its distance from the listener at the origin; playback frequency and
// velocity are not applied (every sample plays at its own rate).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "sound/KSSoundBackend.h"

struct Mix_Chunk;
struct _Mix_Music;
struct SDL_RWops;

class TKSMixerBackend final : public TKSSoundBackend {
 public:
  // Enough for a tally counter restarted every frame over loops and short effects.
  static constexpr int ChannelCount = 32;
  static constexpr int OutputRate = 44100;
  static constexpr int OutputChannels = 2;  // signed 16-bit, native byte order
  static constexpr std::size_t MaxSampleBytes = 64u << 20;

  // Opens the SDL audio subsystem and the mixer; nullptr with the reason in error when
  // no device can be opened.
  static std::unique_ptr<TKSMixerBackend> Open(std::string& error);
  ~TKSMixerBackend() override;
  TKSMixerBackend(const TKSMixerBackend&) = delete;
  TKSMixerBackend& operator=(const TKSMixerBackend&) = delete;

  int LoadSample(std::span<const std::uint8_t> bytes, TSampleUse use) override;
  void UnloadSample(int sample) override;
  int PlaySample(int sample, const TSoundPlayParams& params) override;
  void StopSample(int sample) override;
  void SetChannelVolume(int channel, int volume) override;
  int ChannelStatus(int channel) const override;
  void StopAll() override;
  int SetListenerFactor(TListenerFactor factor, float value) override;
  float ListenerFactor(TListenerFactor factor) const override;

  // Volume 0..100 on the mixer's 0..128 scale.
  static int MixerVolume(int volume);

 private:
  struct TChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  struct TMusicDeleter {
    void operator()(_Mix_Music* music) const;
  };
  struct TSourceDeleter {
    void operator()(SDL_RWops* source) const;
  };
  using TSource = std::unique_ptr<SDL_RWops, TSourceDeleter>;
  struct TSample {
    std::vector<std::uint8_t> Bytes;  // a stream reads them while it plays
    TSource Source;                   // over Bytes; outlives the music reading it
    std::unique_ptr<Mix_Chunk, TChunkDeleter> Chunk;
    std::unique_ptr<_Mix_Music, TMusicDeleter> Music;
  };
  struct TChannel {
    int Handle = 0;
    int Sample = 0;
    bool Loop = false;
    int Priority = 0;
    std::uint64_t Started = 0;
    float Gain = 1.0f;  // distance attenuation of a positional play
  };

  TKSMixerBackend() = default;
  int NewHandle();
  int ChannelIndex(int handle) const;
  int FreeChannel(int priority) const;
  int PlayStream(int sample, TSample& stream, const TSoundPlayParams& params);
  int PlayEffect(int sample, const TSample& effect, const TSoundPlayParams& params);
  float DistanceGain(const TSoundPlayParams& params) const;
  void ReleaseChannelsOf(int sample);

  std::unordered_map<int, TSample> FSamples;
  std::array<TChannel, ChannelCount> FChannels{};
  int FLastSample = 0;
  int FLastHandle = 0;
  std::uint64_t FPlays = 0;
  int FMusicHandle = 0;
  int FMusicSample = 0;
  std::array<float, 3> FListener{0.0f, 1.0f, 1.0f};
  bool FMixerInitialised = false;
  bool FAudioOpen = false;
};
