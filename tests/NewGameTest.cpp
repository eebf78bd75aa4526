/*
 * Calls onNewGame and checks the state, texts, buttons and chart it leaves. The same call has two
 * meanings: with no game in progress it starts one, and during a game it asks whether to quit and
 * ends it on a yes. Starting resets the state and the chart, then runs the first day, so the loan
 * has already earned interest and the goods have prices when the call returns.
 */
#include "mainwindow/MainWindow.h"
#include "support/FakePorts.h"

#include <gtest/gtest.h>

namespace zarvok::test {

TEST(NewGame, OpensDayOneAtTheOpeningPosition)
{
    GameFixture f;
    // The seed has to be set before the call, which draws the opening prices. The percent sign in
    // the price note below is a remainder: 41 % 5100 is 41, so Cocaine costs 2550 + 41 = 2591.
    f.game.random.seed(1);
    onNewGame(f.game);

    const GameState& state = f.game.state;
    EXPECT_TRUE(state.inProgress);
    EXPECT_EQ(state.day, 1);
    EXPECT_EQ(state.lastDay, 30);
    EXPECT_EQ(state.cash, 1990);
    EXPECT_EQ(state.bank, 0);
    EXPECT_EQ(state.health, 100);
    EXPECT_EQ(state.rank, 0);
    // The opening 1,000 from Zezazuz plus his first day's 15 per cent.
    EXPECT_EQ(totalDebt(f.game), 1150);
    EXPECT_EQ(f.game.loans[4].elapsed, 1);
    EXPECT_EQ(f.ports.status.cash, "1,990");
    EXPECT_EQ(f.ports.status.debt, "1,150");
    EXPECT_EQ(f.ports.status.day, "1/30");
    EXPECT_EQ(f.ports.status.rank, "wannabe");
    EXPECT_EQ(f.ports.status.holdingsCaption, "Your pants pocket (0/10)");
    EXPECT_TRUE(f.ports.holdings.empty());
    EXPECT_EQ(f.ports.controls.newGameLabel, "Quit");
    EXPECT_EQ(f.ports.controls.tomorrowLabel, "Tomorrow");
    EXPECT_TRUE(f.ports.controls.tomorrow);

    // Seed 1 draws 41 first: Cocaine opens at 5100/2 + 41 % 5100; the first
    // walk snaps to that target and draws the next one.
    EXPECT_EQ(f.game.goods[0].price, 2591);

    const std::vector<std::string> opening{"log-clear", "log-rtf 101"};
    // Just the first two lines are compared, so whatever the first day logs after them does not
    // matter here.
    EXPECT_EQ(std::vector<std::string>(f.ports.lines.begin(), f.ports.lines.begin() + 2), opening);
}

TEST(NewGame, ResetsTheChartBeforeTheFirstDay)
{
    GameFixture f;
    f.ports.recordChart = true;
    onNewGame(f.game);
    const auto chart = f.ports.linesStartingWith("chart");
    ASSERT_GE(chart.size(), 3u);
    // Size, clear and range come before the points, since clearing later would wipe those of the
    // first day. The 20 series are 17 goods plus cash, debt and health.
    EXPECT_EQ(chart[0], "chart size 20 30");
    EXPECT_EQ(chart[1], "chart clear -1");
    EXPECT_EQ(chart[2], "chart range 0 0 5000 0");
    // One price point per good, then cash, debt and health.
    EXPECT_EQ(chart.size(), 3u + 17u + 3u);
    EXPECT_EQ(chart.back(), "chart add 2 100");
}

TEST(NewGame, ASecondGameForgetsThePromotionsAndArmsOfTheFirst)
{
    GameFixture f;
    onNewGame(f.game);
    // These values differ from the opening ones, so a field that the reset misses fails its check
    // below.
    f.game.state.lastDay = 40;
    f.game.bonusGranted.fill(true);
    f.game.arms[1] = {1, 50};
    f.game.goods[3].held = 4;
    f.game.loans[0].debt = 700;
    f.ports.onBox = [](std::string_view) { return BoxAnswer::Yes; };
    onNewGame(f.game); // quit
    onNewGame(f.game);

    EXPECT_EQ(f.game.state.lastDay, 30);
    EXPECT_EQ(f.game.bonusGranted, (std::array<bool, rankCount>{}));
    EXPECT_EQ(f.game.arms[1].owned, 0);
    EXPECT_EQ(f.game.arms[1].ammo, 0);
    EXPECT_EQ(f.game.goods[3].held, 0);
    EXPECT_EQ(f.game.loans[0].debt, 0);
    EXPECT_EQ(totalDebt(f.game), 1150);
}

TEST(Quit, AsksAndOnlyAYesEndsTheGameLeavingEverythingShown)
{
    GameFixture f;
    onNewGame(f.game);
    f.ports.take();

    f.ports.onBox = [](std::string_view) { return BoxAnswer::No; };
    onNewGame(f.game);
    // The question is the only line recorded, so a No logs nothing and plays no sound.
    EXPECT_EQ(f.ports.take(), std::vector<std::string>{"box Are you sure you want to be a quitter?"});
    EXPECT_TRUE(f.game.state.inProgress);
    EXPECT_TRUE(f.ports.controls.tomorrow);

    f.ports.onBox = [](std::string_view) { return BoxAnswer::Yes; };
    onNewGame(f.game);
    EXPECT_FALSE(f.game.state.inProgress);
    const MainControls& controls = f.ports.controls;
    EXPECT_FALSE(controls.tomorrow || controls.finances || controls.shopping || controls.hospital ||
                 controls.marketList || controls.holdingsList || controls.buy || controls.sell || controls.dump);
    EXPECT_EQ(controls.newGameLabel, "&New Game");
    // Quitting turns the buttons off but keeps the last day, cash and market rows on view.
    EXPECT_EQ(f.game.state.day, 1);
    EXPECT_EQ(f.game.state.cash, 1990);
    EXPECT_FALSE(f.ports.market.empty());
}

} // namespace zarvok::test
