/*
 * Runs single days of a game against recording ports and checks prices, messages, health and the
 * end of the game. A test sets up a running game, overrides the state it cares about, seeds the
 * generator last and then calls advanceDay. The expected numbers come from working through the
 * seed's draws one by one, so an added, removed or reordered draw in the day's course shifts the
 * results that follow it.
 */
#include "day/DayAdvance.h"
#include "support/GameSetup.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zarvok::test {

namespace {

struct DayAdvanceTest : ::testing::Test {
    std::vector<std::string> linesAbout(std::string_view text) const
    {
        std::vector<std::string> found;
        for (const auto& line : ports.lines)
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }
    // Declared before the game, because members are built in this order and the game is made from
    // these ports.
    FakePorts ports;
    Game game{ports.ports()};
};

} // namespace

// Cocaine (base price 5100) priced at its target: the walk snaps and draws
// the next target, 2550 + d % 5100, first of the day's draws.
TEST_F(DayAdvanceTest, AQuietDayForAGood)
{
    setUpRunningGame(game, 0);
    // Seed 2 draws 45 (target 2595), 29216 (offered), 24198 (supply 8 + 5),
    // 17795 (no swing), 29484 (supply kept).
    game.random.seed(2);
    advanceDay(game);

    const GoodState& cocaine = game.goods[0];
    EXPECT_EQ(cocaine.price, 5000);
    EXPECT_EQ(cocaine.targetPrice, 2595);
    EXPECT_EQ(cocaine.supply, 13);
    ASSERT_FALSE(ports.market.empty());
    EXPECT_EQ(ports.market[0].good, 0);
    EXPECT_EQ(ports.market[0].qty, "13");
    EXPECT_EQ(ports.market[0].price, "5,000");
    // The trend tells the swing of the day: 1 here without one, 2 in the scarcity test and 0 in
    // the glut test.
    EXPECT_EQ(ports.market[0].trend, 1);
    EXPECT_TRUE(linesAbout("Cocaine").empty());
}

TEST_F(DayAdvanceTest, ATrueRumourOfScarcityComesTrue)
{
    setUpRunningGame(game, 0);
    game.goods[0].swing = Scarce;
    game.goods[0].rumour = 1;
    // Seed 7: 61 (target 2611), 17422 (supply 7), 15215 and 7040 (price
    // (5100 + 2465) x 7), 15521 (supply / 3), 6516 and 30152 (exclamation 1,
    // cause 2).
    game.random.seed(7);
    advanceDay(game);

    const GoodState& cocaine = game.goods[0];
    EXPECT_EQ(cocaine.price, 52955);
    EXPECT_EQ(cocaine.targetPrice, 2611);
    EXPECT_EQ(cocaine.supply, 2);
    // The swing and its rumour last one day: both are back at 0 once the day has used them.
    EXPECT_EQ(cocaine.swing, 0);
    EXPECT_EQ(cocaine.rumour, 0);
    EXPECT_EQ(ports.market[0].trend, 2);
    EXPECT_EQ(linesAbout("Cocaine"),
              (std::vector<std::string>{
                  "log auto The Cocaine rumor was true!",
                  "log auto Cops burst into a Cocaine warehouse, seizing everything. Prices go through the roof!"}));
}

TEST_F(DayAdvanceTest, ASpontaneousGlut)
{
    setUpRunningGame(game, 0);
    // Seed 1: 41 (target 2591), 18467 (offered), 6334 (supply 9), 26500 (a
    // swing), 19169 (odd: abundant), 15724 and 11478 (price (5100 - 424) / 5),
    // 29358 (supply x 5), 26962 and 24464 (exclamation 2, cause 4).
    game.random.seed(1);
    advanceDay(game);

    const GoodState& cocaine = game.goods[0];
    // Whole-number division: 5100 - 424 is 4676, and a fifth of that is 935.2, cut to 935.
    EXPECT_EQ(cocaine.price, 935);
    EXPECT_EQ(cocaine.supply, 45);
    EXPECT_EQ(ports.market[0].trend, 0);
    EXPECT_EQ(linesAbout("Cocaine"), std::vector<std::string>{"log auto A boatload of Cocaine arrives. Prices plummet!"});
}

TEST_F(DayAdvanceTest, AFalseRumourIsReportedEvenWhenTheGoodStaysAway)
{
    setUpRunningGame(game, 0);
    game.goods[0].rumour = -1;
    // Seed 3 draws 48, then 7196: 7196 % 3 is 2, so Cocaine is offered; the
    // report comes before the presence draw either way.
    game.random.seed(3);
    advanceDay(game);
    EXPECT_EQ(linesAbout("Cocaine").front(), "log auto The Cocaine rumor was false!");
    EXPECT_EQ(game.goods[0].rumour, 0);
}

TEST_F(DayAdvanceTest, TheCostOfLivingMayLeaveCashNegative)
{
    setUpRunningGame(game, 0, 5);
    advanceDay(game);
    // The cash is not held at 0, and the status text carries the minus sign as well.
    EXPECT_EQ(game.state.cash, -5);
    ASSERT_GE(ports.lines.size(), 3u);
    EXPECT_EQ(ports.lines[1],
              "log 255,0,0 You are out of money! You manage to scrape something together for food and stuff.");
    EXPECT_EQ(ports.lines[2], "log-rtf 101");
    EXPECT_EQ(ports.status.cash, "-5");
}

// Two calls behave differently: the first moves from day 29 to 30 and relabels the button, the
// second finishes the game instead of starting day 31.
TEST_F(DayAdvanceTest, TheLastDayIsAnnouncedAndItsButtonEndsTheGame)
{
    setUpRunningGame(game, 29);
    game.random.seed(9);
    advanceDay(game);
    EXPECT_EQ(game.state.day, 30);
    ASSERT_GE(ports.lines.size(), 2u);
    EXPECT_EQ(ports.lines[0], "log-clear");
    EXPECT_EQ(ports.lines[1], "log 255,0,128+bold This is the last day! Better sell all you can!");
    EXPECT_EQ(ports.controls.tomorrowLabel, "End Game!");
    EXPECT_TRUE(game.state.inProgress);

    const std::int32_t cash = game.state.cash;
    // Forgets the first call's lines, so that front below is the first line of the second call.
    ports.take();
    advanceDay(game);
    EXPECT_FALSE(game.state.inProgress);
    EXPECT_EQ(game.state.cash, cash); // no cost of living after the last day
    EXPECT_EQ(ports.lines.front(), "log-clear");
    EXPECT_EQ(linesAbout("final score").size(), 1u);
    EXPECT_FALSE(ports.controls.tomorrow);
}

TEST_F(DayAdvanceTest, RecoveryStopsAtFullHealth)
{
    // Day 1 draws no event, so recovery takes the day's first draw: 1 + r % 2.
    constexpr std::uint32_t healsOne = 3; // 48
    constexpr std::uint32_t healsTwo = 1; // 41
    const struct {
        std::int32_t health;
        std::uint32_t seed;
        std::int32_t healthAfter;
    } cases[] = {
        {98, healsOne, 99},  {98, healsTwo, 100}, {99, healsOne, 100},
        {99, healsTwo, 100}, {100, healsOne, 100}, {100, healsTwo, 100},
    };
    for (const auto& c : cases) {
        // The setup runs again for each case; health and seed are set after it so that it cannot
        // replace them.
        setUpRunningGame(game, 0);
        game.state.health = c.health;
        game.random.seed(c.seed);
        advanceDay(game);
        // Healing is cut at 100: from 99, a gain of 2 gives 100 and not 101.
        EXPECT_EQ(game.state.health, c.healthAfter) << "health " << c.health << ", seed " << c.seed;
    }
}

TEST_F(DayAdvanceTest, AfterADayNoMarketRowIsSelectedButTheHoldingsSelectionStays)
{
    setUpRunningGame(game, 0);
    // The held count and the holdings list have to agree, so that the selected row stands for a
    // good really owned.
    game.goods[3].held = 1;
    game.lists.holdings = {3};
    game.lists.holdingsSelection = 3;
    game.lists.marketSelection = 5;
    advanceDay(game);
    EXPECT_FALSE(game.lists.marketSelection.has_value());
    EXPECT_EQ(game.lists.holdingsSelection, 3);
    EXPECT_FALSE(ports.controls.buy);
}

TEST_F(DayAdvanceTest, DeathInTheDaysFightEndsTheGameThere)
{
    setUpRunningGame(game, 4);
    // Seed 6: 58 (an event), 6673 (58 of 63: an encounter row).
    game.random.seed(6);
    // Stands in for the whole fight: it empties the health and reports the death, so the checks
    // below concern what advanceDay does with that outcome.
    ports.onFight = [this](FightPresenter&) {
        game.state.health = 0;
        return FightOutcome::Dead;
    };
    advanceDay(game);
    EXPECT_FALSE(game.state.inProgress);
    EXPECT_EQ(linesAbout("YOU WERE KILLED!").size(), 1u);
    EXPECT_TRUE(ports.market.empty()) << "the market is not rebuilt after a death";
    EXPECT_EQ(ports.lines[1],
              "log 255,0,0+bold In the distance you catch sight of something. You try to run, but it's of no use.");
}

} // namespace zarvok::test
