/*
 * Tries the mixer only for device output; otherwise, or when opening it fails, the null back end
 * is returned, so the caller always gets a usable object.
 */
#include "sound/KSSoundBackendFactory.h"

#include <iostream>
#include <string>

#include "sound/KSMixerBackend.h"
#include "sound/KSNullSoundBackend.h"

std::unique_ptr<TKSSoundBackend> CreateSoundBackend(TSoundOutput output) {
  if (output == TSoundOutput::Device) {
    std::string error;
    if (auto mixer = TKSMixerBackend::Open(error)) return mixer;
    std::cerr << "TKSSoundEngine: Unable init sound system. ErrorCode: " << SoundErrorDevice << " (" << error
              << "); the game runs without sound\n";
  }
  return std::make_unique<TKSNullSoundBackend>();
}
