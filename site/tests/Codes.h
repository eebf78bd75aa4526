#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok::site::test {

// A High Score Code for a record text, scrambled as the game does.
std::string codeFor(std::string_view record, std::uint32_t seed = 1);

// A code that breaks one rule, and the words its refusal must hold.
struct BadCode {
    std::string rule;
    std::string code;
    std::string reason;
};

// One bad code per rule of a valid code.
std::vector<BadCode> badCodes();

} // namespace zarvok::site::test
