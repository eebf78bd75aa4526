/*
 * Prepares the chart, then handles the game commands. The `inProgress` flag decides what New Game
 * means: start a game, or ask whether to end the running one. Each change of the flag here is
 * followed by a button update.
 */
#include "mainwindow/MainWindow.h"

#include "day/DayAdvance.h"
#include "day/NewGame.h"
#include "ports/ChartPort.h"
#include "ports/MessageBoxPort.h"
#include "rules/Game.h"
#include "rules/Status.h"

namespace zarvok {

void openMainWindow(Game& game)
{
    ChartPort& chart = game.ports.chart;
    chart.setSize(chartSeriesCount, 0);
    chart.setName(cashSeries, "Your Cash");
    chart.setName(debtSeries, "Your Debt");
    chart.setName(healthSeries, "Your Health");
    chart.setRange(healthSeries, {0, 100, 0});
    for (int good = 0; good < goodCount; ++good) {
        const std::int32_t base = drugs[good].basePrice;
        chart.setName(priceSeries(good), drugs[good].name);
        // Half to one and a half times the base price, the half rounded down: a base of 25 gives
        // 13 to 37.
        chart.setRange(priceSeries(good), {base - base / 2, base + base / 2, 1});
    }
    game.state.inProgress = false;
    updateGameButtons(game);
}

void onNewGame(Game& game)
{
    if (!game.state.inProgress) {
        game.state.inProgress = true;
        updateGameButtons(game);
        newGame(game);
        return;
    }
    if (game.ports.boxes.show("Are you sure you want to be a quitter?", BoxButtons::YesNo, BoxIcon::Question) ==
        BoxAnswer::Yes) {
        game.state.inProgress = false;
        updateGameButtons(game);
    }
}

void onTomorrow(Game& game)
{
    advanceDay(game);
}

} // namespace zarvok
