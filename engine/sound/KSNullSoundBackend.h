#pragma once
// Silence: accepts every call and plays nothing, so the game runs on without an audio
// device. Loads always succeed and plays hand out handles, but no channel ever plays.
#include <array>

#include "sound/KSSoundBackend.h"

class TKSNullSoundBackend final : public TKSSoundBackend {
 public:
  int LoadSample(std::span<const std::uint8_t> bytes, TSampleUse use) override;
  void UnloadSample(int sample) override;
  int PlaySample(int sample, const TSoundPlayParams& params) override;
  void StopSample(int sample) override;
  void SetChannelVolume(int channel, int volume) override;
  int ChannelStatus(int channel) const override;
  void StopAll() override;
  int SetListenerFactor(TListenerFactor factor, float value) override;
  float ListenerFactor(TListenerFactor factor) const override;

 private:
  int FLastSample = 0;
  int FLastChannel = 0;
  std::array<float, 3> FListener{0.0f, 1.0f, 1.0f};
};
