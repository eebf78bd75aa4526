#pragma once

#include "tools/Bytes.h"

namespace zarvok::assets {

// MIDI 101: the opening tune, lead and walking bass, at its own tempo.
Bytes openingScoreMidi();

// MIDI 102: the opening melody alone, slow, on a music box.
Bytes openingLamentMidi();

} // namespace zarvok::assets
