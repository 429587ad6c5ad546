/*
 * Plays named effects and music through a back end and fades the music. The engine owns the
 * sounds; a sample may serve several of them, so unloading a sound first asks whether another
 * still uses its sample. Playing music records its name in CurrentMusic, which Update, Resume and
 * the next music play look up. The steps of a fade happen only in Update, so a fade stands still
 * unless Update is called regularly.
 */
#include "sound/KSSoundEngine.h"

#include <algorithm>
#include <iostream>

#include "sound/KSNullSoundBackend.h"

namespace {

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

int StepToward(int value, int target) {
  if (value < target) return value + 1;
  if (value > target) return value - 1;
  return value;
}

const char* const EngineClassName = "TKSSoundEngine";

}  // namespace

std::uint8_t EffectRecordKind(const std::string& key) {
  return LowerCase(key).find(".ogg") != std::string::npos ? SoundKindEffect : SoundKindPositional;
}

// ---- TSound ----

TSound::TSound(TKSSoundEngine& engine) : Engine(&engine) {}

TSound::~TSound() {
  if (Loaded) Unload();
}

bool TSound::SharesSample() const {
  return std::any_of(Engine->Sounds().begin(), Engine->Sounds().end(), [this](const auto& other) {
    // Loaded must be tested because a failed load leaves an error code in SampleID and an unloaded
    // sound keeps its old handle.
    return other && other.get() != this && other->Loaded && other->SampleID == SampleID;
  });
}

void TSound::Load(const std::string& name, std::uint8_t kind, std::span<const std::uint8_t> bytes, int userData) {
  if (kind > SoundKindMusic) throw std::invalid_argument("Unknown sound kind for " + name);
  if (Loaded) Unload();
  for (const auto& other : Engine->Sounds()) {
    // Only a sample that did load is worth sharing.
    if (other.get() == this || !other->Loaded || other->Name != name || other->Kind != kind) continue;
    SampleID = other->SampleID;
    Name = other->Name;
    Kind = other->Kind;
    UserData = userData;
    Loaded = true;
    return;
  }
  Kind = kind;
  Name = LowerCase(name);
  UserData = userData;
  SampleID = Engine->Backend().LoadSample(bytes, kind == SoundKindMusic ? TSampleUse::Stream : TSampleUse::Effect);
  // A failed sound keeps its name, and its error code as SampleID, so Sound still finds it, while
  // Loaded stays false and its destructor unloads nothing.
  if (SampleID < 1) {
    Engine->Log("Sound not loaded: " + name + ". ErrorCode: " + std::to_string(SampleID), true);
    return;
  }
  Engine->Log("Sound loaded: " + name, false);
  Loaded = true;
}

void TSound::Unload() {
  if (!Loaded) return;
  // A shared sample stays with the sounds that still use it.
  if (!SharesSample()) Engine->Backend().UnloadSample(SampleID);
  Loaded = false;
  Channel = 0;
  Engine->Log("Sound unloaded: " + Name, false);
}

int TSound::Play(bool loop) { return PlayAt(TSoundVector{}, TSoundVector{}, loop); }

int TSound::PlayAt(const TSoundVector& position, const TSoundVector& velocity, bool loop) {
  TKSSoundEngine& engine = *Engine;
  if (Kind == SoundKindMusic) {
    // The running track has to be stopped before CurrentMusic takes the new name, since that name
    // is the only link to it. The new track starts at volume 0 and climbs in Update.
    if (!engine.CurrentMusic.empty()) {
      TSound& current = engine.Sound(engine.CurrentMusic);
      if (current.Status() == SoundStatusPlaying) current.Stop();
    }
    SetVolume(0);
    engine.MusicCurrent = 0;
    engine.MusicTarget = engine.MusicVolume;
    engine.CurrentMusic = Name;
  } else {
    SetVolume(engine.FxVolume);
  }
  Position = position;
  Velocity = velocity;
  Loop = loop;

  TSoundPlayParams params;
  params.Loop = loop;
  params.Volume = Volume;
  params.Frequency = Frequency;
  if (Kind == SoundKindPositional) {
    params.Positional = true;
    params.Priority = 50;
    params.Position = position;
    params.Velocity = velocity;
    params.MinDistance = static_cast<float>(MinDistance);
    params.MaxDistance = static_cast<float>(MaxDistance);
  } else {
    params.Priority = 128;
    params.Pan = 50;
  }
  // Channel may now hold a negative error code, which SetVolume tests for. OnPlay is called either
  // way.
  Channel = engine.Backend().PlaySample(SampleID, params);
  if (engine.OnPlay) engine.OnPlay(*this);
  return Channel;
}

void TSound::SetVolume(int volume) {
  Volume = volume;
  if (Channel > 0) Engine->Backend().SetChannelVolume(Channel, volume);
}

int TSound::Status() const { return Engine->Backend().ChannelStatus(Channel); }

void TSound::Stop() {
  // Stops by sample, so plays of other sounds sharing it end too; those sounds keep their old
  // channel handles.
  Engine->Backend().StopSample(SampleID);
  Channel = 0;
}

// ---- TKSSoundEngine ----

TKSSoundEngine::TKSSoundEngine(std::unique_ptr<TKSSoundBackend> backend)
    : FBackend(backend ? std::move(backend) : std::make_unique<TKSNullSoundBackend>()) {
  SetListener(0.003f, 0.032f, 1.0f);
}

TKSSoundEngine::~TKSSoundEngine() {
  // One at a time, so each sound sees only the ones still alive when it unloads.
  while (!FSounds.empty()) {
    std::unique_ptr<TSound> last = std::move(FSounds.back());
    FSounds.pop_back();
    last.reset();
  }
}

void TKSSoundEngine::Log(const std::string& message, bool failure) const {
  if (OnLog) {
    OnLog(message);
  } else if (failure) {
    std::cerr << message << '\n';
  }
}

TSound& TKSSoundEngine::LoadSound(const std::string& name, std::uint8_t kind, std::span<const std::uint8_t> bytes,
                                  int userData) {
  // Each sound has its own allocation, so the returned reference stays valid when the list grows.
  FSounds.push_back(std::make_unique<TSound>(*this));
  TSound& sound = *FSounds.back();
  sound.Load(name, kind, bytes, userData);
  return sound;
}

TSound& TKSSoundEngine::Sound(const std::string& name) const {
  const std::string key = LowerCase(name);
  for (const auto& sound : FSounds) {
    if (sound->Name == key) return *sound;
  }
  throw ESoundNotFound(name);
}

int TKSSoundEngine::Count() const { return static_cast<int>(FSounds.size()); }

void TKSSoundEngine::PlayMusic(const std::string& name) {
  // Play must come first: it sets MusicCurrent to 0, from where the fade climbs.
  Sound(name).Play(true);
  FadeMusicIn();
}

void TKSSoundEngine::FadeMusicIn() {
  MusicFadeIn = true;
  MusicFading = true;
}

void TKSSoundEngine::FadeMusicOut() {
  MusicFadeIn = false;
  MusicFading = true;
}

void TKSSoundEngine::SetFxVolume(int volume) {
  FxVolume = volume;
  for (const auto& sound : FSounds) {
    if (sound->Kind == SoundKindPositional || sound->Kind == SoundKindEffect) sound->SetVolume(volume);
  }
}

void TKSSoundEngine::SetMusicVolume(int volume) {
  MusicVolume = volume;
  for (const auto& sound : FSounds) {
    if (sound->Kind == SoundKindMusic) sound->SetVolume(volume);
  }
  // Both move at once so Update has nothing left to step; a fade-out still running goes on down
  // from the new volume.
  MusicTarget = volume;
  MusicCurrent = volume;
}

void TKSSoundEngine::Suspend() {
  if (Suspended) return;
  Suspended = true;
  // Stops the music as well, since StopEffects checks no kind, but CurrentMusic keeps its name for
  // Resume.
  StopEffects();
}

void TKSSoundEngine::Resume() {
  if (!Suspended) return;
  Suspended = false;
  if (!CurrentMusic.empty()) {
    Sound(CurrentMusic).Play(true);
    FadeMusicIn();
  }
}

void TKSSoundEngine::StopEffects() {
  for (const auto& sound : FSounds) {
    if (sound->Status() == SoundStatusPlaying) sound->Stop();
  }
}

void TKSSoundEngine::StopAll() { FBackend->StopAll(); }

void TKSSoundEngine::SetListenerFactor(TListenerFactor factor, const char* label, float value, float& field) {
  field = value;
  const int result = FBackend->SetListenerFactor(factor, value);
  if (result < 0) {
    Log(std::string(EngineClassName) + ": Unable to set " + label + ". ErrorCode: " + std::to_string(result), true);
    // After a refusal the public field takes the value the back end reports.
    field = FBackend->ListenerFactor(factor);
  }
}

void TKSSoundEngine::SetListener(float rolloff, float distance, float doppler) {
  SetListenerFactor(TListenerFactor::Rolloff, "RolloffFactor", rolloff, RolloffFactor);
  SetListenerFactor(TListenerFactor::Distance, "DistanceFactor", distance, DistanceFactor);
  SetListenerFactor(TListenerFactor::Doppler, "DopplerFactor", doppler, DopplerFactor);
}

void TKSSoundEngine::Update() {
  if (CurrentMusic.empty()) return;
  TSound& music = Sound(CurrentMusic);
  // Applies the value worked out by the previous call, so a step is heard one call later.
  music.SetVolume(MusicCurrent);
  if (!MusicFading) {
    // Target and volume each move by 1 per call: with both at 80 and MusicVolume at 50, they
    // arrive after 30 calls.
    MusicTarget = StepToward(MusicTarget, MusicVolume);
    MusicCurrent = StepToward(MusicCurrent, MusicTarget);
  } else if (MusicFadeIn) {
    MusicTarget = MusicVolume;
    // The minimum keeps the last step from overshooting: with FadeInterval 4 and a target of 90,
    // 88 goes to 90, not 92, so the equality test below can end the fade.
    MusicCurrent = std::min(MusicCurrent + FadeInterval, MusicTarget);
    if (MusicCurrent == MusicTarget) MusicFading = false;
  } else {
    MusicTarget = 0;
    MusicCurrent = std::max(MusicCurrent - FadeInterval, 0);
    if (MusicCurrent == 0) {
      MusicFading = false;
      // The track stops only once it has faded to 0; clearing the name makes later calls return at
      // once until music is played again.
      music.Stop();
      CurrentMusic.clear();
    }
  }
}
