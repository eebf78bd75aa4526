/*
 * Holds the fixed terms of the loan sharks and the record of what a game owes one of them.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zarvok {

struct LoanShark {
    std::string_view name;
    std::int32_t pays;
    std::int32_t rate;
    std::int32_t days;
};

// Also sizes the loans array in Game, so a shark added to the table needs this raised with it.
inline constexpr int sharkCount = 5;

inline constexpr std::array<LoanShark, sharkCount> loanSharks{{
    {"Odd Lenny", 5, 60, 1},
    {"One-eyed Wilbur", 4, 50, 3},
    {"Laughing Max", 3, 40, 4},
    {"Strange ear Leonard", 2, 30, 5},
    {"Zezazuz", 1, 15, 6},
}};

// The per-game columns of a shark's row.
struct Loan {
    std::int32_t debt = 0;
    std::int32_t penalty = 0;
    std::int32_t elapsed = 0;
};

} // namespace zarvok
