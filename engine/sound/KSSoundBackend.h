#pragma once
// The few operations the sound engine needs from an audio library. Handles are plain
// ints: samples and channels are >= 1, a negative result is an error code, 0 means none.
#include <cstdint>
#include <span>

struct TSoundVector {
  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;
};

// Effects are decoded whole into memory; a stream (the music track) is decoded while it
// plays, and only one stream plays at a time.
enum class TSampleUse { Effect, Stream };

enum class TListenerFactor { Rolloff, Distance, Doppler };

struct TSoundPlayParams {
  bool Loop = false;
  int Volume = 100;     // 0..100
  int Frequency = 0;    // 0: the sample's own rate
  int Priority = 128;   // when every channel is busy, a play may displace a lower one
  int Pan = 50;         // 0 left, 50 centre, 100 right; plain plays only
  bool Positional = false;
  TSoundVector Position;  // relative to the listener at the origin
  TSoundVector Velocity;
  float MinDistance = 400.0f;
  float MaxDistance = 4000.0f;
};

constexpr int SoundStatusStopped = 0;
constexpr int SoundStatusPlaying = 1;
constexpr int SoundStatusPaused = 2;

constexpr int SoundErrorBadData = -1;       // bytes are empty, too large or not decodable
constexpr int SoundErrorInvalidSample = -2;
constexpr int SoundErrorNoChannel = -3;     // every channel holds a loop or a higher priority
constexpr int SoundErrorDevice = -4;

class TKSSoundBackend {
 public:
  virtual ~TKSSoundBackend() = default;

  // A sample handle >= 1, or an error code. The bytes are copied when needed.
  virtual int LoadSample(std::span<const std::uint8_t> bytes, TSampleUse use) = 0;
  virtual void UnloadSample(int sample) = 0;
  // A channel handle >= 1, or an error code. A handle is never reused for a later play,
  // so a stale one addresses nothing.
  virtual int PlaySample(int sample, const TSoundPlayParams& params) = 0;
  // Stops every channel playing the sample.
  virtual void StopSample(int sample) = 0;
  virtual void SetChannelVolume(int channel, int volume) = 0;
  virtual int ChannelStatus(int channel) const = 0;
  virtual void StopAll() = 0;
  // >= 0 on success.
  virtual int SetListenerFactor(TListenerFactor factor, float value) = 0;
  virtual float ListenerFactor(TListenerFactor factor) const = 0;
};
