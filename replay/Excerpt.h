#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zarvok::replay {

inline constexpr std::size_t mostQuotedBytes = 60;

// Untrusted text made fit to quote in a refusal, which may be sent back to
// whoever gave it: its first mostQuotedBytes bytes, short of a UTF-8
// character cut in two, then "..." if any were left; each control byte as \xNN.
inline std::string excerpt(std::string_view text)
{
    std::string_view kept = text.substr(0, mostQuotedBytes);
    while (!kept.empty() && kept.size() < text.size() && (static_cast<unsigned char>(text[kept.size()]) & 0xC0) == 0x80)
        kept.remove_suffix(1);
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string shown;
    for (const char c : kept) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            shown.append("\\x").append(1, hex[byte >> 4]).append(1, hex[byte & 0xF]);
        else
            shown += c;
    }
    if (kept.size() < text.size())
        shown += "...";
    return shown;
}

} // namespace zarvok::replay
