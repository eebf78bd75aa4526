#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zarvok {

class Game;

struct LoanShark {
    std::string_view name;
    std::int32_t pays;
    std::int32_t rate;
    std::int32_t days;
};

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

// The largest debt we let a loan reach; interest beyond it is not charged.
inline constexpr std::int32_t maxDebt = 2147483647;

std::int32_t totalDebt(const Game& game);

// The fee for repaying before the due day: half a day's interest on the debt.
std::int32_t earlyPaymentFee(std::int32_t debt, std::int32_t rate);

// Charges a day's interest on every open loan, warns of the due day and runs
// the visits of overdue sharks.
void settleLoans(Game& game);

} // namespace zarvok
