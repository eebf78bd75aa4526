#include "bench/BotPorts.h"
#include "day/DayAdvance.h"
#include "mainwindow/MainWindow.h"
#include "trading/FinancesPresenter.h"

#include <benchmark/benchmark.h>

namespace zarvok::bench {

static void AdvanceDay(benchmark::State& state)
{
    BotPorts ports;
    Game game(ports.ports());
    game.random.seed(1);
    for (auto _ : state) {
        if (!game.state.inProgress)
            onNewGame(game);
        else
            advanceDay(game);
    }
}
BENCHMARK(AdvanceDay);

// A whole game from New Game until it ends by itself: the player settles the
// opening loan on day 1 and then presses Tomorrow.
static void WholeGame(benchmark::State& state)
{
    BotPorts ports;
    Game game(ports.ports());
    std::uint32_t seed = 0;
    std::int64_t days = 0;
    for (auto _ : state) {
        game.random.seed(++seed);
        onNewGame(game);
        openFinances(game);
        while (game.state.inProgress) {
            onTomorrow(game);
            ++days;
        }
    }
    state.counters["days"] = benchmark::Counter(static_cast<double>(days), benchmark::Counter::kAvgIterations);
}
BENCHMARK(WholeGame)->Unit(benchmark::kMicrosecond);

} // namespace zarvok::bench

BENCHMARK_MAIN();
