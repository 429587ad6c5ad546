/*
 * Backs the sound interface with no output: loads and plays only count up their own handles, every
 * channel reads as stopped, and listener factors are stored so that they read back as set.
 */
#include "sound/KSNullSoundBackend.h"

#include <limits>

namespace {

int NextHandle(int& last) {
  // Wraps to 1 so the handle neither overflows nor becomes 0 or negative.
  last = last == std::numeric_limits<int>::max() ? 1 : last + 1;
  return last;
}

}  // namespace

int TKSNullSoundBackend::LoadSample(std::span<const std::uint8_t>, TSampleUse) {
  return NextHandle(FLastSample);
}

void TKSNullSoundBackend::UnloadSample(int) {}

int TKSNullSoundBackend::PlaySample(int, const TSoundPlayParams&) {
  return NextHandle(FLastChannel);
}

void TKSNullSoundBackend::StopSample(int) {}

void TKSNullSoundBackend::SetChannelVolume(int, int) {}

int TKSNullSoundBackend::ChannelStatus(int) const { return SoundStatusStopped; }

void TKSNullSoundBackend::StopAll() {}

int TKSNullSoundBackend::SetListenerFactor(TListenerFactor factor, float value) {
  FListener[static_cast<std::size_t>(factor)] = value;
  return 0;
}

float TKSNullSoundBackend::ListenerFactor(TListenerFactor factor) const {
  return FListener[static_cast<std::size_t>(factor)];
}
