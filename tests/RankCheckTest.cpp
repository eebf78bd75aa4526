/*
 * Feeds day-end totals to the rank check and verifies promotions, demotions and their side
 * effects. Three days in a row beyond a limit of the current rank move the player one rank, and
 * the streak then starts again from 0. A promotion may lengthen the game, while a demotion may
 * leave too much cargo and block the Tomorrow button. The tests read both the game's own state and
 * what reached the fake ports.
 */
#include "day/RankCheck.h"
#include "rules/Status.h"
#include "support/GameSetup.h"

#include <gtest/gtest.h>

namespace zarvok::test {

namespace {

struct RankCheckTest : ::testing::Test {
    RankCheckTest()
    {
        setUpRunningGame(game, 5);
        // Puts the chart calls among the recorded lines, so the tests can check their order
        // relative to the log messages.
        ports.recordChart = true;
    }
    // Runs `checkRank` once per total, cash holding it all.
    void advanceWith(std::initializer_list<std::int32_t> totals)
    {
        for (const std::int32_t total : totals) {
            game.state.cash = total;
            checkRank(game);
        }
    }
    FakePorts ports;
    Game game{ports.ports()};
};

} // namespace

TEST_F(RankCheckTest, ThreeDaysAtTheThresholdPromoteWithFiveMoreDays)
{
    // Exactly 5,000 already counts as reaching the threshold, but two days are one short of a
    // promotion.
    advanceWith({5000, 5000});
    EXPECT_EQ(game.state.rank, 0);
    EXPECT_TRUE(ports.lines.empty());
    advanceWith({5000});
    EXPECT_EQ(game.state.rank, 1);
    EXPECT_EQ(game.state.lastDay, 35);
    EXPECT_EQ(game.state.rankStreak, 0);
    EXPECT_EQ(ports.lines,
              (std::vector<std::string>{
                  "chart range 0 0 40000 0",
                  "chart size 20 35",
                  "log 0,128,0+bold You have been PROMOTED to small-time operator. You also get 5 more days of gameplay!",
                  "log 0,128,0+bold To keep this rank, you must never let your cash dip below $5,000 for more than 3 days "
                  "in a row."}));
}

TEST_F(RankCheckTest, ADayBackInRangeResetsTheStreak)
{
    // The streak runs 0, 1, 2, 0, 1, 2: the second 4,999 discards two good days, so four days
    // above the threshold bring no promotion.
    advanceWith({4999, 6000, 7000, 4999, 6000, 6000});
    EXPECT_EQ(game.state.rank, 0);
    EXPECT_EQ(game.state.rankStreak, 2);
}

TEST_F(RankCheckTest, AJumpPromotesOneRankAtATime)
{
    advanceWith({300000, 300000, 300000});
    EXPECT_EQ(game.state.rank, 1);
    // These are days one and two of a new streak; the days before the first promotion do not count
    // towards the second.
    advanceWith({300000, 300000});
    EXPECT_EQ(game.state.rank, 1);
    // Clears the first promotion's messages, so `back()` below reads a line from the sixth day.
    ports.take();
    advanceWith({300000});
    EXPECT_EQ(game.state.rank, 2);
    EXPECT_EQ(game.state.lastDay, 40);
    EXPECT_EQ(ports.lines.back(),
              "log 0,128,0+bold To keep this rank, you must never let your cash dip below $40,000 for more than 3 days in "
              "a row.");
}

TEST_F(RankCheckTest, DemotionWithTooMuchCargoHoldsTomorrow)
{
    game.state.rank = 2;
    game.goods[3].held = 60;
    // Set by hand, so that finding it false afterwards shows the demotion cleared it.
    game.controls.tomorrow = true;
    // All three totals lie below the dealer's 40,000 and count alike, a negative one included. Two
    // of them are also below 5,000, yet the fall is a single rank.
    advanceWith({-20, 100, 39999});
    EXPECT_EQ(game.state.rank, 1);
    EXPECT_FALSE(game.controls.tomorrow);
    EXPECT_EQ(ports.lines,
              (std::vector<std::string>{
                  "chart range 0 0 40000 0",
                  "log 255,0,0+bold You have been DEMOTED to small-time operator.",
                  "log 255,0,0+bold You MUST either sell or dump some goods to bring the total to 25 units."}));
}

TEST_F(RankCheckTest, CargoExactlyAtTheNewCapacityLeavesTomorrowOpen)
{
    // Demoted from dealer to small-time operator, whose pocket holds 25 units.
    const std::vector<std::string> demoted{"chart range 0 0 40000 0",
                                           "log 255,0,0+bold You have been DEMOTED to small-time operator."};
    const struct {
        std::int32_t held;
        std::vector<std::string> shown;
        bool tomorrow;
    } cases[] = {
        {25, demoted, true},
        {26,
         {demoted[0], demoted[1],
          "log 255,0,0+bold You MUST either sell or dump some goods to bring the total to 25 units."},
         false},
    };
    for (const auto& c : cases) {
        // The cases share one game, so each begins from a fresh setup, without the rank and streak
        // of the case before.
        setUpRunningGame(game, 5);
        game.state.rank = 2;
        game.goods[3].held = c.held;
        game.controls.tomorrow = true;
        // Builds the streak to two, so that the demotion and its messages fall on the third day,
        // after the lines are cleared.
        advanceWith({39999, 39999});
        ports.take();

        advanceWith({39999});
        ASSERT_EQ(game.state.rank, 1) << c.held;
        EXPECT_EQ(ports.lines, c.shown) << c.held;
        EXPECT_EQ(game.controls.tomorrow, c.tomorrow) << c.held;
        // The status refresh that ends the day decides the button again.
        refreshStatus(game);
        // The refresh must reach the same answer from the cargo; otherwise it would reopen a
        // button that the demotion had just closed.
        EXPECT_EQ(ports.controls.tomorrow, c.tomorrow) << c.held;
    }
}

TEST_F(RankCheckTest, TheBonusComesOncePerRankLeft)
{
    advanceWith({5000, 5000, 5000});
    // Three days below 5,000 take the rank back to 0, while the extra days already granted stay.
    advanceWith({10, 10, 10});
    EXPECT_EQ(game.state.rank, 0);
    ports.take();
    advanceWith({5000, 5000, 5000});
    EXPECT_EQ(game.state.rank, 1);
    EXPECT_EQ(game.state.lastDay, 35);
    // With no days added there is no "chart size" line, so the promotion text moves from index 2
    // to index 1 and leaves out the bonus sentence.
    EXPECT_EQ(ports.lines[1], "log 0,128,0+bold You have been PROMOTED to small-time operator.");
}

TEST_F(RankCheckTest, BankMoneyCountsAndTheTopRankHasNoCeiling)
{
    game.state.rank = 5;
    game.state.bank = 2147483647;
    // Cash and bank together make 4294967294, which would wrap to -2 in 32 bits and count as three
    // days below the threshold.
    advanceWith({2147483647, 2147483647, 2147483647});
    EXPECT_EQ(game.state.rank, 5);
    EXPECT_EQ(game.state.rankStreak, 0);
}

TEST_F(RankCheckTest, APromotionOnTheLastDayMakesTheButtonReadTomorrowAgain)
{
    game.controls.tomorrowLabel = "End Game!";
    // The promotion moves the last day back by five, so the current day no longer ends the game.
    advanceWith({5000, 5000, 5000});
    EXPECT_EQ(ports.controls.tomorrowLabel, "Tomorrow");
}

} // namespace zarvok::test
