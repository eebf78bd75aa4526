#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace zarvok::site::http {

// One header field: name and value, as sent.
using Header = std::pair<std::string, std::string>;

// Whether two header names (or other ASCII tokens) are the same, letter case aside.
constexpr bool sameToken(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// `text` without the blanks and tabs around it (HTTP's optional whitespace).
constexpr std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

} // namespace zarvok::site::http
