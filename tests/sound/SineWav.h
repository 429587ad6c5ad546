/*
 * Builds a complete WAV file as a byte vector, a 44-byte header followed by the computed samples,
 * so sound tests need no file on disk.
 */
#pragma once
// A mono 16-bit PCM WAV file of a sine tone, built in memory.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> SineWav(double frequency, double seconds, int amplitude, int rate = 44100) {
  // A fractional frame is dropped; half a second at 44100 gives 22050 frames and 44100 data bytes.
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t dataBytes = frames * 2;
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + dataBytes);
  auto text = [&wav](const char* s) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(s[i]));
  };
  auto u32 = [&wav](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&wav](std::uint32_t v) {
    wav.push_back(static_cast<std::uint8_t>(v));
    wav.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  text("RIFF");
  // The 44-byte header less the 8 bytes up to and including this field.
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  text("data");
  u32(dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double phase = 2.0 * std::numbers::pi * frequency * i / rate;
    // Amplitude must stay within 32767 to fit. The signed step keeps negative samples in two's
    // complement, so -1 is written as 0xFFFF.
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(amplitude * std::sin(phase)))));
  }
  return wav;
}
