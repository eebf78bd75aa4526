/*
 * Turns Windows-1252 bytes into UTF-8 by finding each byte's code point and writing it as one, two
 * or three bytes. Only 0x80..0x9F needs the table, since the other bytes equal their code points.
 */
#include "tools/webgen/Windows1252.h"

#include <array>

namespace zarvok::webgen {

namespace {

// Code points of 0x80..0x9F, where Windows-1252 departs from Latin-1.
constexpr std::array<char32_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D,
    0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

void appendWindows1252(std::string& out, unsigned char byte)
{
    const char32_t code = byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : byte;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // For example 0xE9 gives 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Three bytes are enough, as no table entry exceeds 0xFFFF: 0x80 becomes 0x20AC and is
        // written 0xE2 0x82 0xAC.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string utf8FromWindows1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        appendWindows1252(out, static_cast<unsigned char>(c));
    return out;
}

} // namespace zarvok::webgen
