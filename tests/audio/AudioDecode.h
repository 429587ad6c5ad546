// Decodes the WAV and Ogg Vorbis records of the audio archives for the tests.
#pragma once

#include <cstdint>
#include <span>

#include "AudioFile.h"

// Throws audio::TAudioFileError on a stream that does not decode.
audio::TAudioBuffer DecodeVorbis(std::span<const std::uint8_t> bytes);

// The frame-to-frame steps of a buffer, all channels: the q-quantile of their sizes.
double StepQuantile(const audio::TAudioBuffer& buffer, double q);
