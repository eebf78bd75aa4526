/*
 * Totals a game's goods and debts and draws prices for goods. Both totals add up in 64 bits and
 * saturate at the end, so an oversized sum cannot wrap round to the opposite sign.
 */
#include "rules/Game.h"

#include <algorithm>
#include <limits>

namespace zarvok {

std::int32_t totalHeld(const Game& game)
{
    std::int64_t total = 0;
    for (const GoodState& good : game.goods)
        total += good.held;
    return clampToInt32(total);
}

std::int32_t totalDebt(const Game& game)
{
    std::int64_t total = 0;
    for (const Loan& loan : game.loans)
        total += loan.debt;
    return clampToInt32(total);
}

std::int32_t clampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t drawFreshPrice(Game& game, int good)
{
    const std::int32_t base = drugs[good].basePrice;
    // A base of 100 gives 50 to 149. Each call advances game.random one step, so an extra call
    // shifts the later draws.
    return base / 2 + game.random() % base;
}

} // namespace zarvok
