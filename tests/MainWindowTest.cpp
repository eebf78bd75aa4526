/*
 * Checks how the main window's buttons, status texts, chart set-up and holdings rows follow from
 * the game state. Tests write goods, cash and selections directly, which shows nothing by itself,
 * so they then call refreshStatus, updateActionButtons or syncHolding and read the result from the
 * fake ports. The fixture puts goods 6 and 7 on the market; good 6 is the one the buying test
 * selects, while good 7 fills the pocket. The health colour is tested alone, without a game.
 */
#include "mainwindow/MainWindow.h"
#include "rules/MainLists.h"
#include "rules/Status.h"
#include "support/GameSetup.h"

#include <gtest/gtest.h>

namespace zarvok::test {

namespace {

using Lines = std::vector<std::string>;

struct MainWindowTest : ::testing::Test {
    MainWindowTest()
    {
        setUpRunningGame(game, 3);
        appendMarket(game, 6, 1);
        appendMarket(game, 7, 1);
        game.goods[6].price = 800;
        game.goods[6].supply = 5;
    }
    FakePorts ports;
    Game game{ports.ports()};
};

} // namespace

TEST_F(MainWindowTest, BuyNeedsSupplyTheFullPriceInCashAndRoom)
{
    struct Case {
        std::int32_t cash, supply, held;
        bool buy;
    };
    // Each refused row breaks one condition only. With 5000 in cash and 5 on offer, 9 held leaves
    // room for one more and 10 leaves none.
    const Case cases[] = {
        {800, 5, 0, true},  // cash exactly the price
        {799, 5, 0, false}, // one dollar short
        {5000, 0, 0, false}, // nothing offered
        {5000, 5, 9, true},
        {5000, 5, 10, false}, // the pocket is full
    };
    game.lists.marketSelection = 6;
    for (const Case& c : cases) {
        game.state.cash = c.cash;
        game.goods[6].supply = c.supply;
        // No holdings row is added, because the room left is worked out from held and not from the
        // list.
        game.goods[7].held = c.held;
        refreshStatus(game);
        EXPECT_EQ(ports.controls.buy, c.buy) << c.cash << " " << c.supply << " " << c.held;
    }
}

TEST_F(MainWindowTest, TomorrowStaysEnabledUpToTheCapacity)
{
    game.goods[7].held = 10;
    refreshStatus(game);
    EXPECT_TRUE(ports.controls.tomorrow);
    EXPECT_EQ(ports.status.holdingsCaption, "Your pants pocket (10/10)");
    // Being over the capacity blocks the next day, while exactly 10 of 10 does not.
    game.goods[7].held = 11;
    refreshStatus(game);
    EXPECT_FALSE(ports.controls.tomorrow);
}

TEST_F(MainWindowTest, AHeldGoodOffMarketCanBeDumpedButNotSold)
{
    game.goods[3].held = 2;
    syncHolding(game, 3);
    game.goods[7].held = 1;
    syncHolding(game, 7);

    // Dump needs a selected holding; Sell needs that good to be on the market as well.
    game.lists.holdingsSelection = 3;
    updateActionButtons(game);
    EXPECT_TRUE(ports.controls.dump);
    EXPECT_FALSE(ports.controls.sell);

    game.lists.holdingsSelection = 7;
    updateActionButtons(game);
    EXPECT_TRUE(ports.controls.dump);
    EXPECT_TRUE(ports.controls.sell);

    game.lists.holdingsSelection.reset();
    updateActionButtons(game);
    EXPECT_FALSE(ports.controls.dump || ports.controls.sell);
}

TEST_F(MainWindowTest, StatusShowsNegativeCashAndTheDay)
{
    game.state.cash = -5;
    game.state.bank = 1234567;
    refreshStatus(game);
    EXPECT_EQ(ports.status.cash, "-5");
    EXPECT_EQ(ports.status.bank, "1,234,567");
    EXPECT_EQ(ports.status.day, "3/30");
}

TEST_F(MainWindowTest, OpeningNamesEverySeriesWithItsRangeAndWaitsForANewGame)
{
    ports.recordChart = true;
    // Drops the lines left by the set-up, so that the indexes below count from the opening call.
    ports.take();
    openMainWindow(game);
    const Lines lines = ports.take();
    // Size, three named series with the health range, then a name and a range per good.
    ASSERT_EQ(lines.size(), 5u + 2 * goodCount);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 7),
              (Lines{"chart size 20 0", "chart name 0 Your Cash", "chart name 1 Your Debt", "chart name 2 Your Health",
                     "chart range 2 0 100 0", "chart name 3 Cocaine", "chart range 3 2550 7650 1"}));
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"chart name 19 Speed", "chart range 19 400 1200 1"}));
    // Five lines come first, then two per good, so index 16 is the range of good 5, which is
    // series 8. The range runs from half to one and a half times 3000.
    EXPECT_EQ(lines[16], "chart range 8 1500 4500 1") << "Ice around 3,000";
    EXPECT_FALSE(game.state.inProgress);
    EXPECT_EQ(ports.controls.newGameLabel, "&New Game");
    EXPECT_FALSE(ports.controls.tomorrow);
    EXPECT_FALSE(ports.controls.marketList);
}

TEST(HealthColour, FollowsTheBands)
{
    // The limits belong to the lower band: 75 is already orange and 25 already red. Negative
    // health stays red.
    const Colour orange{255, 128, 0};
    const std::pair<std::int32_t, Colour> cases[] = {
        {100, green}, {76, green}, {75, orange}, {26, orange}, {25, red}, {0, red}, {-10, red},
    };
    for (const auto& [health, colour] : cases)
        EXPECT_EQ(healthColour(health), colour) << health;
}

TEST_F(MainWindowTest, HoldingsRowsFollowHeld)
{
    game.goods[3].held = 2;
    game.goods[3].paid = 1500;
    syncHolding(game, 3);
    game.goods[7].held = 1;
    syncHolding(game, 7);
    ASSERT_EQ(ports.holdings.size(), 2u);
    EXPECT_EQ(ports.holdings[0].name, "Hashish");
    EXPECT_EQ(ports.holdings[0].qty, "2");
    EXPECT_EQ(ports.holdings[0].price, "1,500");

    // When the count falls to 0 the row goes, and the selection must go with it, or it would name
    // a good that is no longer listed.
    game.lists.holdingsSelection = 3;
    game.goods[3].held = 0;
    syncHolding(game, 3);
    EXPECT_EQ(game.lists.holdings, std::vector<int>{7});
    EXPECT_EQ(ports.holdings.size(), 1u);
    EXPECT_FALSE(game.lists.holdingsSelection.has_value());
}

} // namespace zarvok::test
