/*
 * Selects rows in the market and holdings lists and checks, through fake ports, what follows: the
 * same good selected in the other list, the buttons enabled and the chart series picked. The
 * fixture gives the two lists different contents: good 7 is in both, 2 and 6 are only on the
 * market, and 3 is only held. A selection can therefore land on a row with or without a
 * counterpart in the other list.
 */
#include "mainwindow/ListSelection.h"
#include "rules/MainLists.h"
#include "rules/Status.h"
#include "support/GameSetup.h"
#include "trading/QuantityPrompt.h"

#include <gtest/gtest.h>

namespace zarvok::test {

namespace {

struct ListSelectionTest : ::testing::Test {
    ListSelectionTest()
    {
        setUpRunningGame(game, 3);
        for (int good : {2, 6, 7}) {
            game.goods[good].price = 100;
            game.goods[good].supply = 5;
            appendMarket(game, good, 1);
        }
        for (int good : {7, 3}) {
            game.goods[good].held = 1;
            syncHolding(game, good);
        }
        ports.recordChart = true;
    }
    // Declared before game because game's initializer calls ports.ports(), and members are built
    // in declaration order.
    FakePorts ports;
    Game game{ports.ports()};
};

} // namespace

TEST_F(ListSelectionTest, TheOtherListFollowsByGood)
{
    onListSelection(game, MainList::Market, 7);
    EXPECT_EQ(ports.holdingsSelection, 7);
    EXPECT_TRUE(ports.controls.buy && ports.controls.sell && ports.controls.dump);

    onListSelection(game, MainList::Market, 6);
    EXPECT_FALSE(ports.holdingsSelection.has_value());
    EXPECT_FALSE(game.lists.holdingsSelection.has_value());
    EXPECT_FALSE(ports.controls.sell || ports.controls.dump);

    onListSelection(game, MainList::Holdings, 3); // held, not on the market
    EXPECT_FALSE(ports.marketSelection.has_value());
    EXPECT_FALSE(ports.controls.buy || ports.controls.sell);
    EXPECT_TRUE(ports.controls.dump);

    onListSelection(game, MainList::Holdings, std::nullopt);
    EXPECT_FALSE(ports.controls.dump);

    // A good's chart series is its number plus 3, so goods 7, 6 and 3 give 10, 9 and 6. Clearing
    // the selection adds no fourth line.
    EXPECT_EQ(ports.linesStartingWith("chart select"),
              (std::vector<std::string>{"chart select 10", "chart select 9", "chart select 6"}));
}

TEST_F(ListSelectionTest, TheEchoOfTheOtherListsChangeIsIgnored)
{
    int echoes = 0;
    ports.onShowSelection = [&](MainList list, std::optional<int> good) {
        ++echoes;
        onListSelection(game, list, good);
    };
    onListSelection(game, MainList::Market, 7);
    // A second echo would mean that the two lists were answering each other.
    EXPECT_EQ(echoes, 1);
    EXPECT_EQ(game.lists.marketSelection, 7);
    EXPECT_EQ(game.lists.holdingsSelection, 7);
    EXPECT_EQ(ports.linesStartingWith("chart select").size(), 1u);
}

TEST_F(ListSelectionTest, ADoubleClickActsOnlyWhenTheButtonWould)
{
    int prompts = 0;
    ports.onQuantity = [&](QuantityPromptPresenter&) {
        ++prompts;
        return false;
    };
    onListSelection(game, MainList::Holdings, 3);
    onListDoubleClick(game, MainList::Holdings); // not on the market: Sell is disabled
    EXPECT_EQ(prompts, 0);

    onListSelection(game, MainList::Market, 2);
    // One short of the price of 100. Cash is written directly, so the buttons are recomputed
    // before the double click.
    game.state.cash = 99;
    updateActionButtons(game);
    onListDoubleClick(game, MainList::Market);
    EXPECT_EQ(prompts, 0);

    game.state.cash = 100;
    updateActionButtons(game);
    onListDoubleClick(game, MainList::Market);
    EXPECT_EQ(prompts, 1);
}

} // namespace zarvok::test
