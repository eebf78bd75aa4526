/*
 * Tests the main window's buying, selling and dumping of goods. The fixture puts two goods on the
 * market and answers the quantity prompt with `answer`; its buy and sell helpers first select the
 * row and then start the trade, as the trading calls take only the game and work on the selection.
 * Results are read from the game's goods and cash and from what the ports were shown: market and
 * holdings rows, controls, chart marks and sounds.
 */
#include "mainwindow/ListSelection.h"
#include "rules/MainLists.h"
#include "support/GameSetup.h"
#include "trading/QuantityPrompt.h"
#include "trading/Trading.h"

#include <gtest/gtest.h>

#include <limits>

namespace zarvok::test {

namespace {

constexpr int kat = 6;
constexpr int lsd = 7;

struct TradingTest : ::testing::Test {
    TradingTest()
    {
        setUpRunningGame(game, 3, 1000);
        // Kat is offered first, so its market row is ports.market[0] and LSD's is [1].
        offer(kat, 300, 10);
        offer(lsd, 100, 50);
        ports.onQuantity = [this](QuantityPromptPresenter& prompt) {
            // Kept before the answer is looked at, so a cancelled prompt can be checked as well.
            asked = prompt.prompt();
            if (!answer)
                return false;
            prompt.textChanged(std::to_string(*answer));
            // An answer the prompt refuses counts as a cancel, so it can't be traded.
            return prompt.okEnabled();
        };
        ports.recordChart = true;
    }
    void offer(int good, std::int32_t price, std::int32_t supply)
    {
        game.goods[good].price = price;
        game.goods[good].supply = supply;
        appendMarket(game, good, 1);
    }
    void hold(int good, std::int32_t held, std::int32_t paid)
    {
        game.goods[good].held = held;
        game.goods[good].paid = paid;
        syncHolding(game, good);
    }
    void buy(int good, std::optional<std::int32_t> n)
    {
        answer = n;
        onListSelection(game, MainList::Market, good);
        buyGoods(game);
    }
    void sell(int good, std::optional<std::int32_t> n)
    {
        answer = n;
        onListSelection(game, MainList::Holdings, good);
        sellGoods(game);
    }

    FakePorts ports;
    Game game{ports.ports()};
    std::optional<std::int32_t> answer;
    QuantityPrompt asked;
};

} // namespace

TEST_F(TradingTest, TheBuyLimitIsTheLeastOfCashRoomAndSupply)
{
    struct Case {
        std::int32_t cash, price, supply, rank, held;
        std::int32_t limit;
    };
    // Rank 2 carries 100 units and rank 0 carries 10, so 8 held leave 2. -500 / 300 is cut toward
    // zero to -1. In the last case the room is 100 + 2,147,483,648, past the largest 32-bit
    // number, and must not wrap.
    const Case cases[] = {
        {1000, 300, 10, 2, 50, 3}, // the cash decides
        {1000, 600, 10, 2, 50, 1},
        {99999, 300, 10, 0, 8, 2}, // the room decides
        {99999, 300, 4, 2, 0, 4},  // the supply decides
        {-500, 300, 10, 2, 0, -1}, // debt in hand buys nothing
        // Holdings a scenario set below zero leave more room than 32 bits hold: the cash decides.
        {1000, 300, 10, 2, std::numeric_limits<std::int32_t>::min(), 3},
    };
    for (const Case& c : cases) {
        game.state.cash = c.cash;
        game.state.rank = c.rank;
        game.goods[kat].price = c.price;
        game.goods[kat].supply = c.supply;
        // Set on the other good, since the room is shared between goods.
        game.goods[lsd].held = c.held;
        EXPECT_EQ(buyLimit(game, kat), c.limit) << c.cash << " " << c.price << " " << c.held;
    }
}

TEST_F(TradingTest, BuyingAsksWithTheLimitAndUpdatesEverything)
{
    game.state.rank = 2;
    buy(kat, 3);
    EXPECT_EQ(asked.caption, "Buying Kat");
    EXPECT_EQ(asked.message, "Kat is currently selling for $300 per unit. With your available funds, you can buy 3 units.");
    EXPECT_EQ(asked.question, "");
    EXPECT_EQ(asked.maximum, 3);

    EXPECT_EQ(game.state.cash, 100);
    EXPECT_EQ(game.goods[kat].supply, 7);
    EXPECT_EQ(game.goods[kat].held, 3);
    EXPECT_EQ(game.goods[kat].paid, 300);
    EXPECT_EQ(ports.market[0].qty, "7");
    ASSERT_EQ(ports.holdings.size(), 1u);
    EXPECT_EQ(ports.holdings[0].qty, "3");
    EXPECT_EQ(ports.holdings[0].price, "300");
    EXPECT_EQ(ports.status.holdingsCaption, "Your black trans am (3/100)");
    // A purchase marks the chart with -1, a sale with 1.
    EXPECT_EQ(ports.linesStartingWith("chart mark"), std::vector<std::string>{"chart mark 9 -1"});
    EXPECT_EQ(ports.lines.back(), "sound 201");

    // 1000 / 600 = 1, which is worded as "a unit" rather than with a number.
    game.state.cash = 1000;
    game.goods[kat].price = 600;
    buy(kat, std::nullopt);
    EXPECT_EQ(asked.message, "Kat is currently selling for $600 per unit. With your available funds, you can buy a unit.");
}

TEST_F(TradingTest, TheAveragePriceIsWeightedByUnitsAndRoundedDown)
{
    game.state.rank = 2;
    game.state.cash = 100000;
    hold(lsd, 10, 100);
    game.goods[lsd].price = 130;
    buy(lsd, 5);
    EXPECT_EQ(game.goods[lsd].paid, 110); // (650 + 1,000) / 15
    game.goods[lsd].price = 101;
    // The stored average stands for the 15 units: 15 x 110 + 101 = 1,751.
    buy(lsd, 1);
    EXPECT_EQ(game.goods[lsd].paid, 109); // 1,751 / 16
    EXPECT_EQ(game.goods[lsd].held, 16);

    hold(kat, 0, 5000); // an old lot's price is forgotten
    buy(kat, 1);
    EXPECT_EQ(game.goods[kat].paid, 300);
}

TEST_F(TradingTest, SellingNamesTheProfitOrLoss)
{
    struct Case {
        std::int32_t paid;
        const char* ending;
    };
    const Case cases[] = {
        {100, ", and will break even in this deal."},
        {125, " for a loss of $25 per unit."},
        {60, " for a profit of $40 per unit."},
    };
    for (const Case& c : cases) {
        hold(lsd, 4, c.paid);
        // Cancelled: only the wording is wanted, which compares the price of 100 with what was
        // paid.
        sell(lsd, std::nullopt);
        EXPECT_EQ(asked.message, std::string("LSD is currently being bought for $100 per unit. You have 4 units to sell") +
                                     c.ending);
        EXPECT_EQ(asked.question, "How many do you wish to sell?");
        EXPECT_EQ(asked.maximum, 4);
    }
}

TEST_F(TradingTest, SellingPartKeepsTheAverageAndSellingAllRemovesTheRow)
{
    hold(lsd, 4, 80);
    sell(lsd, 1);
    // A sold unit goes back into the market's supply, 50 + 1 = 51, and brings in the price of 100,
    // not the 80 paid.
    EXPECT_EQ(game.state.cash, 1100);
    EXPECT_EQ(game.goods[lsd].held, 3);
    EXPECT_EQ(game.goods[lsd].paid, 80);
    EXPECT_EQ(game.goods[lsd].supply, 51);
    EXPECT_EQ(ports.market[1].qty, "51");
    EXPECT_EQ(ports.linesStartingWith("chart mark"), std::vector<std::string>{"chart mark 10 1"});

    sell(lsd, 3);
    EXPECT_EQ(game.state.cash, 1400);
    EXPECT_TRUE(ports.holdings.empty());
    EXPECT_FALSE(ports.controls.sell);
    EXPECT_FALSE(ports.controls.dump);
}

TEST_F(TradingTest, AGoodOffTheMarketCanOnlyBeDumped)
{
    hold(3, 5, 1000);
    answer = 2;
    onListSelection(game, MainList::Holdings, 3);
    sellGoods(game);
    // Good 3 has no market row, so selling stops before the prompt and `asked` keeps its empty
    // start value.
    EXPECT_EQ(asked.caption, "") << "no prompt for a good not bought today";

    dumpGoods(game);
    EXPECT_EQ(asked.caption, "Dumping Hashish");
    EXPECT_EQ(asked.message, "You have 5 units of Hashish.");
    EXPECT_EQ(asked.question, "How many do you wish to dump?");
    EXPECT_EQ(game.goods[3].held, 3);
    EXPECT_EQ(ports.holdings[0].qty, "3");
    // Dumping pays nothing.
    EXPECT_EQ(game.state.cash, 1000);
    EXPECT_EQ(ports.lines.back(), "sound 202");

    answer = 3;
    // The row is still selected after the first dump, so no new selection is needed.
    dumpGoods(game);
    EXPECT_TRUE(game.lists.holdings.empty());
    EXPECT_EQ(game.goods[3].paid, 1000);
    EXPECT_TRUE(ports.linesStartingWith("chart mark").empty());
}

TEST_F(TradingTest, CancellingChangesNothing)
{
    hold(lsd, 4, 80);
    // Drops the lines written so far, so that the sound check sees the three calls below alone.
    ports.take();
    buy(kat, std::nullopt);
    sell(lsd, std::nullopt);
    // Works on the row that sell() selected, with `answer` still unset.
    dumpGoods(game);
    EXPECT_EQ(game.state.cash, 1000);
    EXPECT_EQ(game.goods[kat].supply, 10);
    EXPECT_EQ(game.goods[lsd].held, 4);
    EXPECT_EQ(ports.holdings[0].qty, "4");
    EXPECT_TRUE(ports.linesStartingWith("chart mark").empty());
    EXPECT_TRUE(ports.linesStartingWith("sound").empty());
}

} // namespace zarvok::test
