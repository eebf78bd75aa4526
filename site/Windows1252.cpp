#include "site/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zarvok::site {

namespace {

constexpr char32_t undefined = 0;

// Bytes 0x80 to 0x9F; every other byte is the code point of the same number.
constexpr std::array<char32_t, 32> high{
    U'\u20AC', undefined, U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', undefined, U'\u017D', undefined,
    undefined, U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', undefined, U'\u017E', U'\u0178',
};

std::optional<char> byteOf(char32_t point)
{
    if (point < 0x80 || (point >= 0xA0 && point <= 0xFF))
        return static_cast<char>(point);
    // The table holds no code point below 0x100, so C1 controls find none,
    // nor does the mark of an undefined byte.
    const auto* found = std::find(high.begin(), high.end(), point);
    if (found == high.end())
        return std::nullopt;
    return static_cast<char>(0x80 + (found - high.begin()));
}

// The code point that starts `text` at `at`, moving `at` past it; none for
// a malformed or overlong sequence. Names never need four bytes.
std::optional<char32_t> nextPoint(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<std::uint8_t>(text[at++]);
    if (lead < 0x80)
        return lead;
    const std::size_t length = lead >= 0xC0 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : 0;
    if (length == 0 || text.size() - at < length - 1)
        return std::nullopt;
    char32_t point = lead & (length == 2 ? 0x1F : 0x0F);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[at++]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        point = (point << 6) | (next & 0x3F);
    }
    if (point < (length == 2 ? 0x80u : 0x800u))
        return std::nullopt;
    return point;
}

void appendUtf8(std::string& text, char32_t point)
{
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xC0 | (point >> 6));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (point >> 12));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    }
}

} // namespace

std::optional<std::string> windows1252ToUtf8(std::string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        const char32_t point = byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char32_t{byte};
        if (byte != 0 && point == undefined)
            return std::nullopt;
        appendUtf8(utf8, point);
    }
    return utf8;
}

std::optional<std::string> utf8ToWindows1252(std::string_view utf8)
{
    std::string packed;
    packed.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto point = nextPoint(utf8, at);
        const auto byte = point ? byteOf(*point) : std::nullopt;
        if (!byte)
            return std::nullopt;
        packed += *byte;
    }
    return packed;
}

} // namespace zarvok::site
