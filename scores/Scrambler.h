#pragma once

#include "scores/ScrambleKey.h"

#include <string>
#include <string_view>

namespace zarvok {

class Random;

static_assert(!scrambleKey.empty(), "the scramble key must not be empty");

// Three characters per text character, mixed with the key (used cyclically)
// and with one fresh draw from `random` per character, so the same text
// scrambles differently each time. `key` must not be empty.
std::string scramble(std::string_view text, Random& random, std::string_view key = scrambleKey);

// The text a code was scrambled from. Only whole groups of three are read;
// codes edited by hand decode to some text of the same group count.
std::string unscramble(std::string_view code, std::string_view key = scrambleKey);

} // namespace zarvok
