#pragma once
// Chooses the sound output: the audio device when one opens, silence otherwise.
#include <memory>

#include "sound/KSSoundBackend.h"

enum class TSoundOutput {
  Device,  // SDL audio through the mixer; falls back to silence with one line on stderr
  Silent,  // no device at all (headless runs)
};

std::unique_ptr<TKSSoundBackend> CreateSoundBackend(TSoundOutput output);
