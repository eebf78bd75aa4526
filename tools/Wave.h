#pragma once

#include "tools/Bytes.h"
#include "tools/Synth.h"

namespace zarvok::assets {

// A RIFF WAVE file of 8-bit unsigned mono PCM, the plainest form PlaySound plays.
Bytes encodeWave(const Clip& clip);

} // namespace zarvok::assets
