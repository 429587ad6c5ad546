// Loads a save from arbitrary bytes. The first byte chooses the layer: odd = the bytes
// are a whole save file (container and all); even = the rest is the INI text, packed
// into a valid container, so the text reader is reached as well.
// Checks: no crash or leak; the store always stays usable; whatever loads saves again
// and loads back to the same profiles.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "game/KSProfiles.h"
#include "../FuzzContainerInput.h"
#include "streams/KSPackedStreams.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void RequireUsable(TKSProfiles& store) {
  Require(store.ProfilesCount >= 0 && store.ProfilesCount <= TKSProfiles::MaxProfiles);
  Require(store.Capacity() >= static_cast<std::size_t>(store.ProfilesCount));
  if (store.ProfilesCount == 0) {
    Require(store.ActualProfile == -1 && store.Current() == nullptr);
  } else {
    Require(store.Current() != nullptr);
  }
}

TPackedStreams EngineStreams() {
  TPackedStreams streams;
  streams.Key = DefaultContainerKey();
  streams.Encrypted = true;
  streams.Compressed = false;
  return streams;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const TPackedStreams streams = EngineStreams();
  const auto noVolumes = [] { return std::optional<TKSVolumes>(); };
  TKSProfiles store("/nonexistent/profiles.sav", streams, {}, [] { return true; }, noVolumes);

  const std::vector<std::uint8_t> file = ContainerFromFuzzInput(data, size, EngineStreams(), "profiles.ini");

  const bool loaded = store.LoadFromBytes(file);
  RequireUsable(store);
  if (!loaded) return 0;

  const auto saved = store.SaveToBytes();
  Require(saved.has_value());
  TKSProfiles again("/nonexistent/profiles.sav", streams, {}, [] { return true; }, noVolumes);
  Require(again.LoadFromBytes(*saved));
  Require(again.ProfilesCount == store.ProfilesCount && again.ActualProfile == store.ActualProfile);
  Require(again.HighScores == store.HighScores);
  for (int i = 0; i < store.ProfilesCount; ++i) {
    TProfile expected = store.Items[static_cast<std::size_t>(i)];
    expected.Level = CountLevels(expected.Progress);
    Require(again.Items[static_cast<std::size_t>(i)] == expected);
  }
  Require(again.Settings.MusicVol == store.Settings.MusicVol && again.Settings.FxVol == store.Settings.FxVol && again.Settings.Options == store.Settings.Options);
  return 0;
}
