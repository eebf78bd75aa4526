/*
 * Moves the player's rank up or down according to cash plus bank. checkRank() finds the rank that
 * total belongs to and counts consecutive advances spent outside the current one; promote() or
 * demote() then changes the rank and the range of the cash chart. The streak counter lives in the
 * game state, so it carries over from day to day.
 */
#include "day/RankCheck.h"

#include "ports/ChartPort.h"
#include "rules/Format.h"
#include "rules/Game.h"
#include "rules/InfoLog.h"
#include "rules/Status.h"

namespace zarvok {

// The first rank whose threshold lies above the total; negative totals are rank 0.
static int rankForTotal(std::int64_t total)
{
    // Relies on thresholds rising with rank. A total exactly on a threshold already belongs to the
    // next rank.
    for (int rank = 0; rank < rankCount; ++rank)
        if (ranks[rank].nextRankAt > total)
            return rank;
    return rankCount - 1;
}

// There must be a rank above the current one. `left` keeps the rank being left, which indexes both
// the bonus flag and the threshold that the new rank has to hold.
static void promote(Game& game)
{
    GameState& state = game.state;
    LogPort& log = game.ports.main.log();
    const int left = state.rank;
    state.rank += 1;
    game.ports.chart.setRange(cashSeries, {0, game.rank().nextRankAt, 0});

    std::string suffix;
    // The extra days are given once for each rank left, so falling back and rising again does not
    // lengthen the game a second time.
    if (!game.bonusGranted[left]) {
        state.lastDay += 5;
        game.ports.chart.setSize(chartSeriesCount, state.lastDay);
        game.bonusGranted[left] = true;
        suffix = format(" You also get %d more days of gameplay!", {5});
        // The last day has moved on, so the button no longer ends the game.
        if (game.controls.tomorrowLabel == "End Game!")
            setTomorrowLabel(game, "Tomorrow");
    }
    appendBold(log, green, format("You have been PROMOTED to %s.%s", {game.rank().title, suffix}));
    appendBold(log, green,
               format("To keep this rank, you must never let your cash dip below $%s for more than 3 days in a row.",
                      {formatMoney(ranks[left].nextRankAt)}));
}

static void demote(Game& game)
{
    GameState& state = game.state;
    LogPort& log = game.ports.main.log();
    state.rank -= 1;
    game.ports.chart.setRange(cashSeries, {0, game.rank().nextRankAt, 0});
    appendBold(log, red, format("You have been DEMOTED to %s.", {game.rank().title}));
    const std::int32_t capacity = game.rank().capacity;
    // Nothing is taken from the player; instead the Tomorrow button is disabled while the goods
    // exceed the smaller capacity.
    if (totalHeld(game) > capacity) {
        appendBold(log, red, format("You MUST either sell or dump some goods to bring the total to %d units.", {capacity}));
        disableTomorrow(game);
    }
}

void checkRank(Game& game)
{
    GameState& state = game.state;
    const int target = rankForTotal(std::int64_t{state.cash} + state.bank);
    if (target == state.rank) {
        state.rankStreak = 0;
        return;
    }
    // Direction and distance do not matter to the count. With a target two ranks up, three
    // advances give one promotion and reset the streak, and three more are needed for the next.
    state.rankStreak += 1;
    if (state.rankStreak < 3)
        return;
    state.rankStreak = 0;
    if (target > state.rank)
        promote(game);
    else
        demote(game);
}

} // namespace zarvok
