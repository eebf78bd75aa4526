#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarvok::site {

// The game's 8-bit text (the Windows-1252 code page) as UTF-8. None when the
// text holds one of the five bytes that the code page leaves undefined.
std::optional<std::string> windows1252ToUtf8(std::string_view text);

// UTF-8 as the game's 8-bit text, one byte a character. None when the UTF-8
// is malformed or holds a character the code page lacks.
std::optional<std::string> utf8ToWindows1252(std::string_view utf8);

} // namespace zarvok::site
