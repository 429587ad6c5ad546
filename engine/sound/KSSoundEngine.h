#pragma once
// The game's sounds: effects and music by name, their volumes, music fades, and silence
// while the window is inactive. Output goes through a TKSSoundBackend.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "sound/KSSoundBackend.h"

class TKSSoundEngine;

constexpr std::uint8_t SoundKindPositional = 0;
constexpr std::uint8_t SoundKindEffect = 1;
constexpr std::uint8_t SoundKindMusic = 2;

// The kind an effect archive record loads as: Ogg records play plainly, the rest positionally.
std::uint8_t EffectRecordKind(const std::string& key);

// Raised by TKSSoundEngine::Sound for a name that was never loaded.
class ESoundNotFound : public std::runtime_error {
 public:
  explicit ESoundNotFound(const std::string& name) : std::runtime_error("File [" + name + "] not found!") {}
};

class TSound {
 public:
  explicit TSound(TKSSoundEngine& engine);
  ~TSound();
  TSound(const TSound&) = delete;
  TSound& operator=(const TSound&) = delete;

  void Load(const std::string& name, std::uint8_t kind, std::span<const std::uint8_t> bytes, int userData);
  void Unload();
  int Play(bool loop);
  int PlayAt(const TSoundVector& position, const TSoundVector& velocity, bool loop);
  void SetVolume(int volume);
  int Status() const;
  void Stop();

  int SampleID = 0;
  TKSSoundEngine* Engine;
  int Channel = 0;  // of the last play; 0 none
  TSoundVector Velocity;
  std::uint8_t Kind = SoundKindPositional;
  int Frequency = 0;
  TSoundVector Position;
  bool Loop = false;
  int MaxDistance = 4000;
  int MinDistance = 400;
  int Volume = 80;
  std::string Name;  // lower case
  int UserData = 0;
  bool Loaded = false;

 private:
  bool SharesSample() const;
};

class TKSSoundEngine {
 public:
  explicit TKSSoundEngine(std::unique_ptr<TKSSoundBackend> backend);
  ~TKSSoundEngine();
  TKSSoundEngine(const TKSSoundEngine&) = delete;
  TKSSoundEngine& operator=(const TKSSoundEngine&) = delete;

  // A new sound named name (stored in lower case) from the record's bytes.
  TSound& LoadSound(const std::string& name, std::uint8_t kind, std::span<const std::uint8_t> bytes,
                    int userData = 0);
  // Case-insensitive; throws ESoundNotFound.
  TSound& Sound(const std::string& name) const;
  int Count() const;

  void PlayMusic(const std::string& name);
  void FadeMusicIn();
  void FadeMusicOut();
  void SetFxVolume(int volume);
  void SetMusicVolume(int volume);
  // Follow the window's activation: inactive stops every playing channel; active again
  // restarts only the current music, from silence.
  void Suspend();
  void Resume();
  void StopEffects();
  void StopAll();
  void SetListener(float rolloff, float distance, float doppler);
  // Once per frame: the music volume's step toward its target, and the fades.
  void Update();

  const std::vector<std::unique_ptr<TSound>>& Sounds() const { return FSounds; }
  TKSSoundBackend& Backend() const { return *FBackend; }
  // Routine messages reach only OnLog; failures go to stderr when no OnLog is set.
  void Log(const std::string& message, bool failure) const;

  int FadeInterval = 4;
  bool MusicFading = false;
  bool MusicFadeIn = false;
  int MusicTarget = 0;
  int MusicCurrent = 0;
  std::string CurrentMusic;
  bool Suspended = false;
  std::function<void(const std::string&)> OnLog;
  // Told of every play; lets a headless run see which sounds the game asked for.
  std::function<void(const TSound&)> OnPlay;
  float RolloffFactor = 0.003f;
  float DistanceFactor = 0.032f;
  float DopplerFactor = 1.0f;
  int FxVolume = 100;
  int MusicVolume = 100;

 private:
  void SetListenerFactor(TListenerFactor factor, const char* label, float value, float& field);

  std::unique_ptr<TKSSoundBackend> FBackend;  // declared first: outlives every sound
  std::vector<std::unique_ptr<TSound>> FSounds;
};
