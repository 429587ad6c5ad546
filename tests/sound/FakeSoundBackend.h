/*
 * Stands in for a real audio back end and keeps a record of what it is asked to do. Loading hands
 * out sample ids, playing a sample adds an entry whose position gives the channel number, and
 * later stop, volume and status calls work on those entries. Entries are kept after a stop or an
 * unload, so tests can look back over the whole history. Failures are set up beforehand through
 * the result fields.
 */
#pragma once
// Records what the sound engine asks of its back end. Channels "play" until stopped.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sound/KSSoundBackend.h"

class TFakeSoundBackend final : public TKSSoundBackend {
 public:
  struct TSample {
    std::vector<std::uint8_t> Bytes;
    TSampleUse Use = TSampleUse::Effect;
    int Unloads = 0;
  };
  struct TPlay {
    int Sample = 0;
    TSoundPlayParams Params;
    // Starts as Params.Volume and follows later changes, while Params keeps what was first asked
    // for.
    int Volume = 0;  // the channel's volume now
    bool Playing = true;
  };

  int LoadSample(std::span<const std::uint8_t> bytes, TSampleUse use) override {
    if (LoadResult < 0) return LoadResult;
    // Ids start at 1, and since samples are not erased on unload, size plus one is not an id
    // already in use.
    const int id = static_cast<int>(Samples.size()) + 1;
    Samples[id] = TSample{{bytes.begin(), bytes.end()}, use, 0};
    return id;
  }
  void UnloadSample(int sample) override {
    if (Samples.count(sample) == 0) return;
    // The entry stays and only its count rises, so a double unload shows up as 2, and playing the
    // sample afterwards is refused as invalid.
    ++Samples[sample].Unloads;
    UnloadLog->push_back(sample);
  }
  int PlaySample(int sample, const TSoundPlayParams& params) override {
    const auto found = Samples.find(sample);
    if (found == Samples.end() || found->second.Unloads > 0) return SoundErrorInvalidSample;
    Plays.push_back(TPlay{sample, params, params.Volume, true});
    // The new size is the channel number: the first play gets channel 1, stored at index 0.
    return static_cast<int>(Plays.size());
  }
  void StopSample(int sample) override {
    for (TPlay& play : Plays) {
      if (play.Sample == sample) play.Playing = false;
    }
  }
  void SetChannelVolume(int channel, int volume) override {
    if (TPlay* play = Find(channel)) play->Volume = volume;
  }
  int ChannelStatus(int channel) const override {
    const TPlay* play = Find(channel);
    return play != nullptr && play->Playing ? SoundStatusPlaying : SoundStatusStopped;
  }
  void StopAll() override {
    ++StopAllCalls;
    for (TPlay& play : Plays) play.Playing = false;
  }
  int SetListenerFactor(TListenerFactor factor, float value) override {
    const auto index = static_cast<std::size_t>(factor);
    ListenerSets.push_back({factor, value});
    // A negative result stands for a refusal: the request is still logged above, but the value in
    // force stays as it was.
    if (ListenerResults[index] >= 0) ListenerInForce[index] = value;
    return ListenerResults[index];
  }
  float ListenerFactor(TListenerFactor factor) const override {
    return ListenerInForce[static_cast<std::size_t>(factor)];
  }

  // Returns null for a channel that was never handed out. The pointer goes stale at the next
  // PlaySample, which may move the vector's contents.
  TPlay* Find(int channel) {
    if (channel < 1 || channel > static_cast<int>(Plays.size())) return nullptr;
    return &Plays[static_cast<std::size_t>(channel - 1)];
  }
  const TPlay* Find(int channel) const { return const_cast<TFakeSoundBackend&>(*this).Find(channel); }
  // Unlike Find, this throws for an unknown channel; channel 0 wraps round to a huge index and is
  // caught too.
  TPlay& At(int channel) { return Plays.at(static_cast<std::size_t>(channel - 1)); }
  int PlaysOf(int sample) const {
    int count = 0;
    for (const TPlay& play : Plays) count += play.Sample == sample ? 1 : 0;
    return count;
  }
  int PlayingCount() const {
    int count = 0;
    for (const TPlay& play : Plays) count += play.Playing ? 1 : 0;
    return count;
  }

  int LoadResult = 0;  // a negative value makes every load fail with it
  std::array<int, 3> ListenerResults{0, 0, 0};
  std::array<float, 3> ListenerInForce{0.0f, 1.0f, 1.0f};
  std::vector<std::pair<TListenerFactor, float>> ListenerSets;
  std::map<int, TSample> Samples;
  std::vector<TPlay> Plays;  // channel n is Plays[n - 1]
  int StopAllCalls = 0;
  // Outlives the fake, which dies with the engine that owns it.
  std::shared_ptr<std::vector<int>> UnloadLog = std::make_shared<std::vector<int>>();
};
