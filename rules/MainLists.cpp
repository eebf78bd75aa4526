/*
 * Keeps the market and holdings lists in game.lists and the rows in the main window in step: a
 * change is made to the list first and then reported to the view. Row text is built from the
 * game's figures at that moment, so supply, price, held and paid must be up to date before the
 * call that shows them. Selections are kept as good numbers, not row positions.
 */
#include "rules/MainLists.h"

#include "rules/Format.h"
#include "rules/Game.h"

#include <algorithm>
#include <string>

namespace zarvok {

ListRow marketRow(const Game& game, int good, int trend)
{
    const GoodState& state = game.goods[good];
    return {good, std::string(drugs[good].name), std::to_string(state.supply), formatMoney(state.price), trend};
}

ListRow holdingsRow(const Game& game, int good)
{
    const GoodState& state = game.goods[good];
    return {good, std::string(drugs[good].name), std::to_string(state.held), formatMoney(state.paid), 1};
}

void clearMarket(Game& game)
{
    game.lists.market.clear();
    // The selection names a good in the list just emptied, so it goes too; otherwise the Buy rule
    // would still act on it.
    game.lists.marketSelection.reset();
    game.ports.main.marketCleared();
}

void appendMarket(Game& game, int good, int trend)
{
    game.lists.market.push_back({good, trend});
    game.ports.main.marketAppended(marketRow(game, good, trend));
}

// The return type is deduced, so this must stay defined above its callers.
static auto findMarket(const Game& game, int good)
{
    return std::find_if(game.lists.market.begin(), game.lists.market.end(),
                        [good](const MarketEntry& entry) { return entry.good == good; });
}

bool isOnMarket(const Game& game, int good)
{
    return findMarket(game, good) != game.lists.market.end();
}

void updateMarket(Game& game, int good)
{
    const auto entry = findMarket(game, good);
    // The trend comes from the stored entry, so a rewrite changes supply and price but keeps the
    // trend given on appending.
    if (entry != game.lists.market.end())
        game.ports.main.marketUpdated(marketRow(game, good, entry->trend));
}

void clearHoldings(Game& game)
{
    game.lists.holdings.clear();
    game.lists.holdingsSelection.reset();
    game.ports.main.holdingsCleared();
}

bool isHeldRow(const Game& game, int good)
{
    return std::find(game.lists.holdings.begin(), game.lists.holdings.end(), good) != game.lists.holdings.end();
}

void syncHolding(Game& game, int good)
{
    auto& rows = game.lists.holdings;
    const auto row = std::find(rows.begin(), rows.end(), good);
    if (game.goods[good].held <= 0) {
        if (row == rows.end())
            return;
        rows.erase(row);
        if (game.lists.holdingsSelection == good)
            game.lists.holdingsSelection.reset();
        game.ports.main.holdingsRemoved(good);
    } else if (row == rows.end()) {
        // New rows go at the end, so a good sold out and bought again moves to the bottom.
        rows.push_back(good);
        game.ports.main.holdingsAppended(holdingsRow(game, good));
    } else {
        game.ports.main.holdingsUpdated(holdingsRow(game, good));
    }
}

} // namespace zarvok
