/*
 * Puts the shared game state back to its starting values and then runs the first advance. The day
 * is set to 0 because advanceDay() counts it up to 1, where it shows the opening story instead of
 * drawing a random event.
 */
#include "day/NewGame.h"

#include "day/DayAdvance.h"
#include "ports/ChartPort.h"
#include "rules/Game.h"
#include "rules/MainLists.h"
#include "rules/Status.h"

namespace zarvok {

void newGame(Game& game)
{
    GameState& state = game.state;
    ChartPort& chart = game.ports.chart;

    state.lastDay = 30;
    chart.setSize(chartSeriesCount, state.lastDay);
    setTomorrowLabel(game, "Tomorrow");
    chart.clear(-1);

    state.day = 0;
    state.cash = 2000;
    state.bank = 0;
    state.rank = 0;
    state.rankStreak = 0;
    state.health = 100;

    for (int shark = 0; shark < sharkCount - 1; ++shark)
        game.loans[shark].debt = 0;
    game.loans[sharkCount - 1].debt = 1000;
    game.loans[sharkCount - 1].elapsed = 0;

    game.bonusGranted.fill(false);
    game.arms.fill({});

    for (int good = 0; good < goodCount; ++good) {
        GoodState& row = game.goods[good];
        row.held = 0;
        row.swing = 0;
        row.rumour = 0;
        // Price equals target here, so the first update keeps this price, unless a swing replaces
        // it, and draws the next target.
        row.price = row.targetPrice = drawFreshPrice(game, good);
    }

    clearHoldings(game);
    chart.setRange(cashSeries, {0, ranks[0].nextRankAt, 0});
    advanceDay(game);
}

} // namespace zarvok
