#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarvok::site {

// A player's name as the index keeps it: the game's own Windows-1252 bytes,
// one a character, where its UTF-8 can take three. None when the UTF-8 is
// malformed or holds a character the code page lacks.
std::optional<std::string> packName(std::string_view utf8);

// The UTF-8 of a name that packName made.
std::string unpackName(std::string_view packed);

} // namespace zarvok::site
