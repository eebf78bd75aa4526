#pragma once

#include <cstdint>

namespace zarvok {

class Game;

// The most units of `good` the player may buy now: bounded by the cash, the
// free room and today's supply.
std::int32_t buyLimit(const Game& game, int good);

// Buy, Sell and Dump on the good selected in the market or holdings list.
void buyGoods(Game& game);
void sellGoods(Game& game);
void dumpGoods(Game& game);

} // namespace zarvok
