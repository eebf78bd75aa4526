/*
 * Appends numbers and text tags to a growing byte vector, which is how the encoders lay out their
 * headers.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zarvok::assets {

using Bytes = std::vector<std::uint8_t>;

// Every format written here (RIFF, BMP, ICO, CUR) is little-endian.
inline void putU16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The low half goes first, so 0x12345678 is stored as 78 56 34 12.
inline void putU32(Bytes& out, std::uint32_t value)
{
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

inline void putTag(Bytes& out, std::string_view tag)
{
    for (const char c : tag)
        out.push_back(static_cast<std::uint8_t>(c));
}

} // namespace zarvok::assets
