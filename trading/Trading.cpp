/*
 * Carries out buying, selling and dumping for the selected good. Each action asks for a quantity
 * up to its own limit and changes nothing if the prompt is declined. Afterwards the goods row is
 * updated first, then the lists and status that display it, and a sound closes the deal.
 */
#include "trading/Trading.h"

#include "ports/ChartPort.h"
#include "ports/SoundPort.h"
#include "rules/Format.h"
#include "rules/Game.h"
#include "rules/MainLists.h"
#include "rules/Status.h"
#include "trading/QuantityPrompt.h"

#include <algorithm>

namespace zarvok {

namespace {

constexpr int boughtMark = -1;
constexpr int soldMark = 1;

std::string sellVerdict(std::int64_t difference)
{
    if (difference > 0)
        return format(" for a profit of $%s per unit.", {formatMoney(difference)});
    // Negated so the text shows a positive amount: bought at 120 and sold at 100 reads as a loss
    // of 20.
    if (difference < 0)
        return format(" for a loss of $%s per unit.", {formatMoney(-difference)});
    return ", and will break even in this deal.";
}

} // namespace

std::int32_t buyLimit(const Game& game, int good)
{
    const GoodState& row = game.goods[good];
    // Also guards the division by the price below.
    if (row.price <= 0)
        return 0;
    // Negative when more is held than the rank's capacity; the limit is then negative too, and
    // buyGoods stops before asking.
    const std::int32_t room = clampToInt32(std::int64_t{game.rank().capacity} - totalHeld(game));
    // With cash 1000, price 300, room 50 and supply 2 the candidates are 3, 50 and 2, so the limit
    // is 2.
    return std::min({game.state.cash / row.price, room, row.supply});
}

void buyGoods(Game& game)
{
    if (!game.lists.marketSelection)
        return;
    const int index = *game.lists.marketSelection;
    GoodState& good = game.goods[index];
    const std::string_view name = drugs[index].name;
    const std::int32_t limit = buyLimit(game, index);
    if (limit <= 0)
        return;
    const auto n = askQuantity(
        game, {format("Buying %s", {name}),
               format("%s is currently selling for $%s per unit. With your available funds, you can buy %s.",
                      {name, formatMoney(good.price), formatUnits(limit)}),
               "", limit});
    if (!n)
        return;

    // The prompt's maximum is at most cash / price, so an accepted quantity cannot cost more than
    // the cash on hand.
    game.state.cash = clampToInt32(game.state.cash - std::int64_t{*n} * good.price);
    game.ports.chart.markLast(priceSeries(index), boughtMark);
    good.supply -= *n;
    updateMarket(game, index);
    // Asked before the held count changes: a good not yet in the holdings starts with today's
    // price as its cost, with nothing to average.
    if (!isHeldRow(game, index)) {
        good.paid = good.price;
        good.held = *n;
    } else {
        // Weighted average cost, rounded down: 10 held at 100 plus 5 bought at 160 make 1800 / 15
        // = 120. The old held count is needed here, so it is raised only afterwards.
        const std::int64_t spent = std::int64_t{*n} * good.price + std::int64_t{good.held} * good.paid;
        good.paid = clampToInt32(spent / (std::int64_t{good.held} + *n));
        good.held += *n;
    }
    syncHolding(game, index);
    refreshStatus(game);
    game.ports.sound.play(Sound::Money);
}

void sellGoods(Game& game)
{
    if (!game.lists.holdingsSelection)
        return;
    const int index = *game.lists.holdingsSelection;
    // A held good can be sold only while the market trades it; otherwise no prompt appears.
    if (!isOnMarket(game, index))
        return;
    GoodState& good = game.goods[index];
    const std::string_view name = drugs[index].name;
    const auto n = askQuantity(
        game, {format("Selling %s", {name}),
               format("%s is currently being bought for $%s per unit. You have %s to sell%s",
                      {name, formatMoney(good.price), formatUnits(good.held),
                       sellVerdict(std::int64_t{good.price} - good.paid)}),
               "How many do you wish to sell?", good.held});
    if (!n)
        return;

    // The paid price is not recomputed here, as selling part of a holding leaves the average cost
    // of the rest unchanged.
    good.held -= *n;
    game.ports.chart.markLast(priceSeries(index), soldMark);
    game.state.cash = clampToInt32(game.state.cash + std::int64_t{*n} * good.price);
    syncHolding(game, index);
    // Sold units go back into the market's supply, so they can be bought again.
    good.supply = clampToInt32(std::int64_t{good.supply} + *n);
    updateMarket(game, index);
    refreshStatus(game);
    game.ports.sound.play(Sound::Money);
}

// Unlike a sale, this needs no market for the good and leaves cash, supply and chart marks alone;
// the units are simply gone.
void dumpGoods(Game& game)
{
    if (!game.lists.holdingsSelection)
        return;
    const int index = *game.lists.holdingsSelection;
    GoodState& good = game.goods[index];
    const std::string_view name = drugs[index].name;
    const auto n = askQuantity(game, {format("Dumping %s", {name}),
                                      format("You have %s of %s.", {formatUnits(good.held), name}),
                                      "How many do you wish to dump?", good.held});
    if (!n)
        return;
    good.held -= *n;
    syncHolding(game, index);
    refreshStatus(game);
    game.ports.sound.play(Sound::Dump);
}

} // namespace zarvok
