#pragma once

#include "support/FakePorts.h"

namespace zarvok::test {

// A running game on the eve of `day`, at full health with `cash`, every good
// priced at its target so that tomorrow's walk snaps; no loans, nothing held.
inline void setUpRunningGame(Game& game, std::int32_t day, std::int32_t cash = 2000)
{
    game.state = {};
    game.state.inProgress = true;
    game.state.day = day;
    game.state.lastDay = 30;
    game.state.cash = cash;
    game.state.health = 100;
    for (GoodState& good : game.goods)
        good = {0, 0, 0, 5000, 0, 0, 5000};
}

} // namespace zarvok::test
