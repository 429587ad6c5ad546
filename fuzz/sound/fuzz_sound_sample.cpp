// Loads arbitrary bytes as a sound effect and as a music stream through the mixer back
// end on SDL's dummy audio driver, then plays, stops and unloads what loaded.
// Checks: no crash or leak; a load gives a sample handle or the bad-data error; a loaded
// effect plays, and once unloaded a sample addresses nothing.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "sound/KSMixerBackend.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The device is opened once: opening it per input would dominate the run.
TKSMixerBackend& Backend() {
  static const std::unique_ptr<TKSMixerBackend> backend = [] {
    std::string error;
    auto opened = TKSMixerBackend::Open(error);
    Require(opened != nullptr);
    return opened;
  }();
  return *backend;
}

void LoadPlayUnload(TKSMixerBackend& backend, std::span<const std::uint8_t> bytes, TSampleUse use) {
  const int sample = backend.LoadSample(bytes, use);
  Require(sample > 0 || sample == SoundErrorBadData);
  if (sample < 0) return;
  // An effect is decoded whole at load and always plays; a stream is decoded as it plays,
  // so one may still fail to start.
  const int channel = backend.PlaySample(sample, TSoundPlayParams{});
  Require(channel > 0 || (use == TSampleUse::Stream && channel == SoundErrorDevice));
  backend.StopSample(sample);
  Require(backend.ChannelStatus(channel) == SoundStatusStopped);
  backend.UnloadSample(sample);
  Require(backend.PlaySample(sample, TSoundPlayParams{}) == SoundErrorInvalidSample);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Backend();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TKSMixerBackend& backend = Backend();
  const std::span<const std::uint8_t> bytes(data, size);
  LoadPlayUnload(backend, bytes, TSampleUse::Effect);
  LoadPlayUnload(backend, bytes, TSampleUse::Stream);
  return 0;
}
