#include "tools/Wave.h"

#include <algorithm>
#include <cmath>

namespace zarvok::assets {

Bytes encodeWave(const Clip& clip)
{
    const auto dataSize = static_cast<std::uint32_t>(clip.samples.size());
    const std::uint32_t pad = dataSize % 2; // RIFF chunks start on even offsets
    Bytes out;
    putTag(out, "RIFF");
    putU32(out, 4 + (8 + 16) + (8 + dataSize + pad));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1); // PCM
    putU16(out, 1); // mono
    putU32(out, static_cast<std::uint32_t>(clip.rate));
    putU32(out, static_cast<std::uint32_t>(clip.rate)); // bytes per second
    putU16(out, 1);                                     // bytes per sample frame
    putU16(out, 8);                                     // bits per sample
    putTag(out, "data");
    putU32(out, dataSize);
    for (const double sample : clip.samples)
        out.push_back(static_cast<std::uint8_t>(std::clamp(std::lround(128.0 + 127.0 * sample), 0L, 255L)));
    if (pad != 0)
        out.push_back(128);
    return out;
}

} // namespace zarvok::assets
