#pragma once

#include "ports/MainView.h"

#include <optional>

namespace zarvok {

class Game;

ListRow marketRow(const Game& game, int good, int trend);
ListRow holdingsRow(const Game& game, int good);

void clearMarket(Game& game);
void appendMarket(Game& game, int good, int trend);
// Rewrites the good's market row, if it is listed today.
void updateMarket(Game& game, int good);
bool isOnMarket(const Game& game, int good);

void clearHoldings(Game& game);
bool isHeldRow(const Game& game, int good);
// Brings the good's holdings row in line with `held`: appended when first
// held, rewritten while held, removed when none is left.
void syncHolding(Game& game, int good);

} // namespace zarvok
