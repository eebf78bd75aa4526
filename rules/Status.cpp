/*
 * Works out which main window controls are enabled and what the status panel shows. Results gather
 * in game.controls, and the whole set goes to the window after a change. refreshStatus ends by
 * re-evaluating the action buttons, so one call after a change to cash, goods or debts updates
 * both.
 */
#include "rules/Status.h"

#include "rules/Format.h"
#include "rules/Game.h"
#include "rules/MainLists.h"

namespace zarvok {

static void showControls(Game& game)
{
    game.ports.main.showControls(game.controls);
}

void updateGameButtons(Game& game)
{
    MainControls& controls = game.controls;
    const bool running = game.state.inProgress;
    controls.tomorrow = controls.finances = controls.shopping = controls.hospital = running;
    controls.marketList = controls.holdingsList = running;
    // These depend on a selection as well, so they stay off until updateActionButtons runs.
    controls.buy = controls.sell = controls.dump = false;
    controls.newGameLabel = running ? "Quit" : "&New Game";
    showControls(game);
}

void refreshStatus(Game& game)
{
    const GameState& state = game.state;
    const Rank& rank = game.rank();
    const std::int32_t held = totalHeld(game);
    // A load equal to the capacity may still go on to the next day; one unit more blocks it. The
    // new state reaches the window through updateActionButtons below.
    game.controls.tomorrow = state.inProgress && held <= rank.capacity;
    game.ports.main.showStatus({
        formatMoney(state.cash),
        formatMoney(state.bank),
        formatMoney(totalDebt(game)),
        format("%d/%d", {state.day, state.lastDay}),
        std::string(rank.title),
        format("Your %s (%d/%d)", {rank.container, held, rank.capacity}),
        healthShown(state.health),
    });
    updateActionButtons(game);
}

void updateActionButtons(Game& game)
{
    MainControls& controls = game.controls;
    const MainLists& lists = game.lists;
    controls.buy = false;
    if (game.state.inProgress && lists.marketSelection) {
        const GoodState& good = game.goods[*lists.marketSelection];
        // The test is for a single unit: with a capacity of 100, holding 99 allows Buy and holding
        // 100 does not.
        controls.buy = good.supply > 0 && game.state.cash >= good.price && totalHeld(game) < game.rank().capacity;
    }
    controls.dump = game.state.inProgress && lists.holdingsSelection.has_value();
    // Testing dump first guards the dereference, as dump is false without a selection. A good
    // missing from today's market can be dumped but not sold.
    controls.sell = controls.dump && isOnMarket(game, *lists.holdingsSelection);
    showControls(game);
}

void setTomorrowLabel(Game& game, std::string_view label)
{
    game.controls.tomorrowLabel = label;
    showControls(game);
}

void disableTomorrow(Game& game)
{
    game.controls.tomorrow = false;
    showControls(game);
}

Colour healthColour(std::int32_t health)
{
    // Each bound belongs to the band below it: 75 is orange and 25 is red.
    if (health > 75)
        return green;
    if (health > 25)
        return {255, 128, 0};
    return red;
}

HealthShown healthShown(std::int32_t health)
{
    return {health, healthColour(health)};
}

} // namespace zarvok
