// Standard MIDI File (format 1) of an arrangement: a conductor track with tempo, meter,
// key and title, then one track per instrument.
#pragma once

#include <cstdint>
#include <vector>

#include "Arranger.h"
#include "Score.h"

namespace music {

std::vector<std::uint8_t> EncodeMidi(const TScore& score, const TArrangement& arrangement);

}  // namespace music
