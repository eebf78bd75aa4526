#include "site/index/PackedName.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zarvok::site {

namespace {

// The characters of bytes 0x80 to 0x9F; 0 marks the five bytes the code page
// leaves undefined. Every other byte is the code point of the same number.
constexpr std::array<char16_t, 32> high{
    u'\u20AC', 0,         u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', 0,         u'\u017D', 0,
    0,         u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', 0,         u'\u017E', u'\u0178',
};

std::optional<char> byteOf(char32_t point)
{
    if (point < 0x80 || (point >= 0xA0 && point <= 0xFF))
        return static_cast<char>(point);
    // The table holds no code point below 0x100, so C1 controls find none.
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

std::optional<std::string> packName(std::string_view utf8)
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

std::string unpackName(std::string_view packed)
{
    std::string utf8;
    utf8.reserve(packed.size());
    for (const char c : packed) {
        const auto byte = static_cast<std::uint8_t>(c);
        appendUtf8(utf8, byte >= 0x80 && byte < 0xA0 ? char32_t{high[byte - 0x80]} : char32_t{byte});
    }
    return utf8;
}

} // namespace zarvok::site
