/*
 * Carries the game through one day. advanceDay() moves the clock, then applies healing, living
 * cost, a random event, new prices, loans, rank and the next rumour in that order, and stops early
 * on a death or once the last day is past. The steps share one Game object, and their order
 * matters: updateGood() uses up the swing and rumour left by the previous advance, so a new rumour
 * may be spread only after the market is rebuilt.
 */
#include "day/DayAdvance.h"

#include "day/RandomEvents.h"
#include "day/RankCheck.h"
#include "day/Rumours.h"
#include "ports/ChartPort.h"
#include "rules/Format.h"
#include "rules/Game.h"
#include "rules/InfoLog.h"
#include "rules/MainLists.h"
#include "rules/Status.h"
#include "scores/GameOver.h"
#include "trading/LoanSettlement.h"

#include <algorithm>
#include <cstdlib>

namespace zarvok {

// Both draws index 0 to 4, so each list needs at least five entries. The cause is itself the
// format string, filled with the good's name first and the exclamation second.
static void announceSwing(LogPort& log, std::string_view name, const MessageList& causes,
                          const MessageList& exclamations, Game& game)
{
    const std::string_view exclamation = exclamations[game.random() % 5];
    const std::string_view cause = causes[game.random() % 5];
    log.append(format(cause, {name, exclamation}));
}

// The day's price, presence, supply and swing of one good.
static void updateGood(Game& game, int index)
{
    GoodState& good = game.goods[index];
    const std::int32_t base = drugs[index].basePrice;
    const std::int32_t capacity = game.rank().capacity;
    const std::string_view name = drugs[index].name;
    LogPort& log = game.ports.main.log();
    const std::int32_t yesterday = good.price;

    // The price walks towards its target. Within a tenth of the base price it lands there and a
    // new target is drawn. With a base of 10 or more, a distance of zero takes this branch and
    // stays away from the modulus below.
    const std::int64_t distance = std::int64_t{good.targetPrice} - good.price;
    if (std::llabs(distance) < base / 10) {
        good.price = good.targetPrice;
        good.targetPrice = drawFreshPrice(game, index);
    } else {
        // The step is shorter than the distance: from 100 towards 160 it is 0 to 59, so the new
        // price is 100 to 159.
        const std::int64_t step = game.random() % std::llabs(distance);
        good.price = static_cast<std::int32_t>(good.price + (distance > 0 ? step : -step));
    }

    if (good.rumour == 1)
        log.append(format("The %s rumor was true!", {name}));
    else if (good.rumour == -1)
        log.append(format("The %s rumor was false!", {name}));

    // A pending swing guarantees that the good is offered; otherwise it appears two days in three.
    const bool offered = good.swing != 0 || game.random() % 3 != 0;
    if (offered) {
        good.supply = game.random() % capacity + capacity / 2;
        if (good.swing == 0 && game.random() % 50 == 0)
            good.swing = game.random() % 2 != 0 ? Abundant : Scarce;

        if (good.swing == Abundant) {
            // Separate statements fix the order of the two draws. A base of 1000 gives 501 to 1000
            // divided by 5 to 10, so a price of 50 to 200. The target is untouched, so later days
            // walk back towards it.
            const std::int32_t r1 = game.random();
            const std::int32_t r2 = game.random();
            good.price = (base - r1 % (base / 2)) / (r2 % 6 + 5);
            good.supply *= game.random() % 5 + 2;
            announceSwing(log, name, abundantCauses, lowExclamations, game);
        } else if (good.swing == Scarce) {
            // A base of 1000 gives 1000 to 1499 times 5 to 10, so a price of 5000 to 14990.
            const std::int32_t r1 = game.random();
            const std::int32_t r2 = game.random();
            good.price = (base + r1 % (base / 2)) * (r2 % 6 + 5);
            good.supply /= game.random() % 5 + 2;
            announceSwing(log, name, scarceCauses, highExclamations, game);
        } else if (game.random() % 5 == 0) {
            if (game.random() % 2 != 0)
                good.supply *= game.random() % 5 + 2;
            else
                good.supply /= game.random() % 5 + 2;
        }

        const int trend = good.price < yesterday ? 0 : good.price == yesterday ? 1 : 2;
        appendMarket(game, index, trend);
    }

    // Goods not offered today are charted too, which keeps the price series in step with the days.
    game.ports.chart.addValue(priceSeries(index), good.price);
    good.swing = 0;
    good.rumour = 0;
}

static void rebuildMarket(Game& game)
{
    clearMarket(game);
    for (int index = 0; index < goodCount; ++index)
        updateGood(game, index);
    game.ports.main.marketFilled();
}

void advanceDay(Game& game)
{
    GameState& state = game.state;
    LogPort& log = game.ports.main.log();

    state.day = clampToInt32(std::int64_t{state.day} + 1);
    log.clear();
    if (state.day == state.lastDay) {
        appendBold(log, pink, "This is the last day! Better sell all you can!");
        setTomorrowLabel(game, "End Game!");
    }
    // With lastDay at 30, day 30 is still played; the advance to day 31 ends the game before any
    // cost is charged.
    if (state.day > state.lastDay) {
        endGame(game);
        return;
    }

    if (state.health < 100)
        state.health = std::min(100, state.health + 1 + game.random() % 2);

    state.cash = clampToInt32(std::int64_t{state.cash} - game.rank().dailyCost);
    if (state.cash <= 0)
        appendLine(log, red, false, "You are out of money! You manage to scrape something together for food and stuff.");

    if (state.day == 1) {
        log.loadRtf(Document::OpeningStory);
    } else {
        drawRandomEvent(game);
        if (game.isDead()) {
            endGame(game);
            return;
        }
    }

    rebuildMarket(game);

    settleLoans(game);
    if (game.isDead()) {
        endGame(game);
        return;
    }

    checkRank(game);
    spreadRumour(game);

    game.ports.chart.addValue(cashSeries, state.cash);
    game.ports.chart.addValue(debtSeries, totalDebt(game));
    game.ports.chart.addValue(healthSeries, state.health);
    refreshStatus(game);
}

} // namespace zarvok
