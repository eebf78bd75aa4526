#pragma once

#include <cstdint>

namespace zarvok {

class Game;

// The fee for repaying before the due day: half a day's interest on the debt.
std::int32_t earlyPaymentFee(std::int32_t debt, std::int32_t rate);

// Charges a day's interest on every open loan, warns of the due day and runs
// the visits of overdue sharks.
void settleLoans(Game& game);

} // namespace zarvok
