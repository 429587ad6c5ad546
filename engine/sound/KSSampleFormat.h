#pragma once
// What the mixer back end accepts before SDL2_mixer sees the bytes: WAV (RIFF/WAVE) and
// Ogg records, the two kinds the game ships. SDL's WAV reader allocates what the data
// chunk claims, and whole-effect decoding grows with the ratio of the output rate to the
// record's rate, so a WAV record must be self-consistent and bounded once decoded.
#include <cstddef>
#include <cstdint>
#include <span>

// Largest an effect may become once decoded to the mixer's output format.
inline constexpr std::size_t MaxDecodedSampleBytes = 256u << 20;

// True for an Ogg record and for a WAV record that passes those checks. outputBytesPerSecond:
// the mixer's output rate times its frame size.
bool SampleBytesAcceptable(std::span<const std::uint8_t> bytes, std::size_t outputBytesPerSecond);
