/*
 * Plays sound records through SDL_mixer. LoadSample turns a record into either a fully decoded
 * chunk or a music stream and returns an id; PlaySample starts that id on a mixer channel or on
 * the single music slot and returns a play handle. FChannels remembers what was last started on
 * each mixer channel, under the same index, and later calls find a play by its handle there or in
 * FMusicHandle. A handle whose channel has since been reused matches nothing, so it reads as
 * stopped and volume changes to it are ignored.
 */
#include "sound/KSMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "sound/KSSampleFormat.h"

namespace {

constexpr int CentrePan = 50;
constexpr int FullPanLevel = 255;

// Mixer panning levels for a pan of 0 (left) .. 50 (centre) .. 100 (right).
void ApplyPan(int channel, int pan) {
  const int clamped = std::clamp(pan, 0, 100);
  // Each side stays at full level up to the centre and fades only beyond it: pan 25 gives left 255
  // and right 127, pan 50 gives 255 on both.
  const int left = std::min(FullPanLevel, (100 - clamped) * FullPanLevel / CentrePan);
  const int right = std::min(FullPanLevel, clamped * FullPanLevel / CentrePan);
  // Full levels on both sides removes the panning effect altogether.
  Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

// Only the X offset matters: half of MaxDistance to the right gives 50 + 25 = 75. Without a
// positive MaxDistance there is nothing to divide by, so the sound stays centred.
int PositionalPan(const TSoundPlayParams& params) {
  if (params.MaxDistance <= 0.0f) return CentrePan;
  const float side = std::clamp(params.Position.X / params.MaxDistance, -1.0f, 1.0f);
  return CentrePan + static_cast<int>(std::lround(side * CentrePan));
}

}  // namespace

void TKSMixerBackend::TChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

void TKSMixerBackend::TMusicDeleter::operator()(_Mix_Music* music) const { Mix_FreeMusic(music); }

void TKSMixerBackend::TSourceDeleter::operator()(SDL_RWops* source) const { SDL_RWclose(source); }

std::unique_ptr<TKSMixerBackend> TKSMixerBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // From here on an early return destroys the backend, and its destructor undoes just the steps
  // whose flags are set. The audio subsystem needs no flag, because no backend exists unless it
  // was started.
  std::unique_ptr<TKSMixerBackend> backend(new TKSMixerBackend());
  // Ogg Vorbis support is optional: without it only WAV records load.
  Mix_Init(MIX_INIT_OGG);
  backend->FMixerInitialised = true;
  // The final 0 allows no change of format, so the device takes 16-bit samples at OutputRate; the
  // byte counts in LoadSample depend on that.
  if (Mix_OpenAudioDevice(OutputRate, AUDIO_S16SYS, OutputChannels, 1024, nullptr, 0) != 0) {
    error = Mix_GetError();
    return nullptr;
  }
  backend->FAudioOpen = true;
  Mix_AllocateChannels(ChannelCount);
  return backend;
}

TKSMixerBackend::~TKSMixerBackend() {
  if (FAudioOpen) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  FSamples.clear();  // chunks and music must go before the device closes
  if (FAudioOpen) Mix_CloseAudio();
  if (FMixerInitialised) Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int TKSMixerBackend::MixerVolume(int volume) {
  // Scales 0..100 to the mixer's 0..128, with the added 50 rounding to nearest: 50 becomes 6450 /
  // 100 = 64.
  return (std::clamp(volume, 0, 100) * MIX_MAX_VOLUME + 50) / 100;
}

int TKSMixerBackend::NewHandle() {
  // Wraps to 1 rather than overflowing, which keeps handles positive; 0 means no play in FChannels
  // and FMusicHandle.
  FLastHandle = FLastHandle == std::numeric_limits<int>::max() ? 1 : FLastHandle + 1;
  return FLastHandle;
}

int TKSMixerBackend::LoadSample(std::span<const std::uint8_t> bytes, TSampleUse use) {
  if (bytes.empty() || bytes.size() > MaxSampleBytes) return SoundErrorBadData;
  constexpr std::size_t outputBytesPerSecond = std::size_t{OutputRate} * OutputChannels * 2;
  if (!SampleBytesAcceptable(bytes, outputBytesPerSecond)) return SoundErrorBadData;
  TSample sample;
  // The sources stay ours (the loaders' "free source" flag is not honoured on every
  // failure path of SDL2_mixer 2.6, which leaked them).
  if (use == TSampleUse::Stream) {
    // Music is decoded while it plays, so the stream needs its own copy of the bytes; the caller's
    // span need not last beyond this call.
    sample.Bytes.assign(bytes.begin(), bytes.end());
    sample.Source.reset(SDL_RWFromConstMem(sample.Bytes.data(), static_cast<int>(sample.Bytes.size())));
    if (!sample.Source) return SoundErrorBadData;
    sample.Music.reset(Mix_LoadMUS_RW(sample.Source.get(), 0));
    if (!sample.Music) return SoundErrorBadData;
  } else {
    // A chunk is decoded completely during the load, so this source can close at the end of the
    // block.
    const TSource source(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!source) return SoundErrorBadData;
    sample.Chunk.reset(Mix_LoadWAV_RW(source.get(), 0));
    if (!sample.Chunk) return SoundErrorBadData;
    // A decoder may stop part-way through a frame, and the mixer refuses to play such a
    // chunk: keep the whole frames, and refuse a record that has none.
    constexpr Uint32 frameBytes = OutputChannels * 2;
    // Two bytes per channel make a frame: with two channels that is 4 bytes, and a length of 4098
    // is cut to 4096.
    sample.Chunk->alen -= sample.Chunk->alen % frameBytes;
    if (sample.Chunk->alen == 0) return SoundErrorBadData;
  }
  FLastSample = FLastSample == std::numeric_limits<int>::max() ? 1 : FLastSample + 1;
  // The vector's buffer moves with it, so the stream's source stays valid.
  FSamples.insert_or_assign(FLastSample, std::move(sample));
  return FLastSample;
}

void TKSMixerBackend::UnloadSample(int sample) {
  const auto found = FSamples.find(sample);
  if (found == FSamples.end()) return;
  // Stopping comes first, while the chunk or music still exists, and leaves no channel record or
  // music handle naming the erased sample.
  StopSample(sample);
  FSamples.erase(found);
}

void TKSMixerBackend::ReleaseChannelsOf(int sample) {
  for (std::size_t index = 0; index < FChannels.size(); ++index) {
    if (FChannels[index].Handle != 0 && FChannels[index].Sample == sample) {
      Mix_HaltChannel(static_cast<int>(index));
      // Clearing the record makes the old handle unknown. A play that ended by itself keeps its
      // record until the channel is used again.
      FChannels[index] = TChannel{};
    }
  }
}

void TKSMixerBackend::StopSample(int sample) {
  ReleaseChannelsOf(sample);
  if (FMusicHandle != 0 && FMusicSample == sample) {
    Mix_HaltMusic();
    FMusicHandle = 0;
    FMusicSample = 0;
  }
}

void TKSMixerBackend::StopAll() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  FChannels.fill(TChannel{});
  FMusicHandle = 0;
  FMusicSample = 0;
}

int TKSMixerBackend::PlaySample(int sample, const TSoundPlayParams& params) {
  const auto found = FSamples.find(sample);
  if (found == FSamples.end()) return SoundErrorInvalidSample;
  if (found->second.Music) return PlayStream(sample, found->second, params);
  return PlayEffect(sample, found->second, params);
}

int TKSMixerBackend::PlayStream(int sample, TSample& stream, const TSoundPlayParams& params) {
  Mix_VolumeMusic(MixerVolume(params.Volume));
  // Music counts total plays, so 1 means once, whereas Mix_PlayChannel counts repeats and takes 0
  // for that. A successful start takes over the only music slot, and the handle of the previous
  // stream then reads as stopped.
  if (Mix_PlayMusic(stream.Music.get(), params.Loop ? -1 : 1) != 0) return SoundErrorDevice;
  Mix_VolumeMusic(MixerVolume(params.Volume));
  FMusicHandle = NewHandle();
  FMusicSample = sample;
  return FMusicHandle;
}

// A free channel, else the oldest of the lowest-priority one-shot plays that the new play
// outranks or equals; loops are never cut off. -1 when there is none.
int TKSMixerBackend::FreeChannel(int priority) const {
  const int idle = Mix_GroupAvailable(-1);
  if (idle >= 0 && idle < ChannelCount) return idle;
  int victim = -1;
  for (int index = 0; index < ChannelCount; ++index) {
    const TChannel& channel = FChannels[static_cast<std::size_t>(index)];
    // With a new priority of 2 against one-shots of priority 3, 1 and 1 started as plays 5, 9 and
    // 7, the first is passed over and the third is chosen as the older of the equals.
    if (channel.Loop || channel.Priority > priority) continue;
    if (victim < 0) {
      victim = index;
      continue;
    }
    const TChannel& best = FChannels[static_cast<std::size_t>(victim)];
    if (channel.Priority < best.Priority ||
        (channel.Priority == best.Priority && channel.Started < best.Started)) {
      victim = index;
    }
  }
  return victim;
}

float TKSMixerBackend::DistanceGain(const TSoundPlayParams& params) const {
  const TSoundVector& p = params.Position;
  const float distance = std::min(std::sqrt(p.X * p.X + p.Y * p.Y + p.Z * p.Z), params.MaxDistance);
  // Full volume up to MinDistance, then a fall with distance that stops at MaxDistance:
  // MinDistance 10, rolloff 1 and distance 30 give 10 / (10 + 20), about 0.33. SetListenerFactor
  // refuses negative values, so a set rolloff cannot bring the divisor down to 0.
  if (distance <= params.MinDistance || params.MinDistance <= 0.0f) return 1.0f;
  const float rolloff = FListener[static_cast<std::size_t>(TListenerFactor::Rolloff)];
  return params.MinDistance / (params.MinDistance + rolloff * (distance - params.MinDistance));
}

int TKSMixerBackend::PlayEffect(int sample, const TSample& effect, const TSoundPlayParams& params) {
  const int index = FreeChannel(params.Priority);
  if (index < 0) return SoundErrorNoChannel;
  Mix_HaltChannel(index);
  TChannel& channel = FChannels[static_cast<std::size_t>(index)];
  // The record is emptied before the start and gets its handle only after success, so a failed
  // start leaves no handle that seems to play. Gain is kept for SetChannelVolume, which has no
  // position to work it out from.
  channel = TChannel{};
  channel.Gain = params.Positional ? DistanceGain(params) : 1.0f;
  // Volume and panning go on before the chunk starts, so no buffer mixes at old levels.
  Mix_Volume(index, static_cast<int>(std::lround(static_cast<float>(MixerVolume(params.Volume)) * channel.Gain)));
  ApplyPan(index, params.Positional ? PositionalPan(params) : params.Pan);
  if (Mix_PlayChannel(index, effect.Chunk.get(), params.Loop ? -1 : 0) < 0) return SoundErrorDevice;
  channel.Handle = NewHandle();
  channel.Sample = sample;
  channel.Loop = params.Loop;
  channel.Priority = params.Priority;
  channel.Started = ++FPlays;
  return channel.Handle;
}

int TKSMixerBackend::ChannelIndex(int handle) const {
  // Empty records carry handle 0, so a search for 0 would wrongly find one of them.
  if (handle <= 0) return -1;
  for (std::size_t index = 0; index < FChannels.size(); ++index) {
    if (FChannels[index].Handle == handle) return static_cast<int>(index);
  }
  return -1;
}

void TKSMixerBackend::SetChannelVolume(int channel, int volume) {
  if (channel <= 0) return;
  if (channel == FMusicHandle) {
    Mix_VolumeMusic(MixerVolume(volume));
    return;
  }
  const int index = ChannelIndex(channel);
  if (index < 0) return;
  const float gain = FChannels[static_cast<std::size_t>(index)].Gain;
  // The distance gain from the start of the play still applies: volume 50 at gain 0.25 sets 64 *
  // 0.25 = 16.
  Mix_Volume(index, static_cast<int>(std::lround(static_cast<float>(MixerVolume(volume)) * gain)));
}

int TKSMixerBackend::ChannelStatus(int channel) const {
  if (channel <= 0) return SoundStatusStopped;
  if (channel == FMusicHandle) {
    // Paused is asked first because the mixer also reports paused music and channels as playing.
    if (Mix_PausedMusic() != 0) return SoundStatusPaused;
    return Mix_PlayingMusic() != 0 ? SoundStatusPlaying : SoundStatusStopped;
  }
  const int index = ChannelIndex(channel);
  if (index < 0) return SoundStatusStopped;
  if (Mix_Paused(index) != 0) return SoundStatusPaused;
  return Mix_Playing(index) != 0 ? SoundStatusPlaying : SoundStatusStopped;
}

int TKSMixerBackend::SetListenerFactor(TListenerFactor factor, float value) {
  // A refused value leaves the old factor in place. An accepted rolloff affects only later plays,
  // since the gain is worked out once at the start.
  if (!std::isfinite(value) || value < 0.0f) return SoundErrorBadData;
  FListener[static_cast<std::size_t>(factor)] = value;
  return 0;
}

float TKSMixerBackend::ListenerFactor(TListenerFactor factor) const {
  return FListener[static_cast<std::size_t>(factor)];
}
