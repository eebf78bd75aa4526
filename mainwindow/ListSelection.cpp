/*
 * Keeps the market and holdings lists on the same good and turns double clicks into trades.
 * Selections are stored as indices of goods, not rows, so they can be compared across lists whose
 * rows differ.
 */
#include "mainwindow/ListSelection.h"

#include "ports/ChartPort.h"
#include "rules/Game.h"
#include "rules/MainLists.h"
#include "rules/Status.h"
#include "trading/Trading.h"

namespace zarvok {

namespace {

std::optional<int>& selectionOf(Game& game, MainList list)
{
    return list == MainList::Market ? game.lists.marketSelection : game.lists.holdingsSelection;
}

bool hasRow(const Game& game, MainList list, int good)
{
    return list == MainList::Market ? isOnMarket(game, good) : isHeldRow(game, good);
}

void selectOther(Game& game, MainList other, std::optional<int> good)
{
    std::optional<int>& selection = selectionOf(game, other);
    // An unchanged selection is not sent to the view again.
    if (selection == good)
        return;
    selection = good;
    game.ports.main.showSelection(other, good);
}

} // namespace

void onListSelection(Game& game, MainList list, std::optional<int> good)
{
    // Selecting in the other list from here notifies us again; that echo is
    // not a choice of the player's.
    if (game.lists.coupling)
        return;
    // Must be set before selectOther(), because the view can report the new selection while that
    // call is still running.
    game.lists.coupling = true;

    selectionOf(game, list) = good;
    const MainList other = list == MainList::Market ? MainList::Holdings : MainList::Market;
    // Clearing a selection leaves the chart on the series it was showing.
    if (good) {
        game.ports.chart.select(priceSeries(*good));
        selectOther(game, other, hasRow(game, other, *good) ? good : std::nullopt);
    } else {
        selectOther(game, other, std::nullopt);
    }

    game.lists.coupling = false;
    // Runs after both selections are stored, so the buttons are worked out from the final pair.
    updateActionButtons(game);
}

void onListDoubleClick(Game& game, MainList list)
{
    if (list == MainList::Market && game.controls.buy)
        buyGoods(game);
    else if (list == MainList::Holdings && game.controls.sell)
        sellGoods(game);
}

} // namespace zarvok
