/*
 * Runs rows of the random event table on a small running game and compares the exact log lines,
 * sounds and resulting stock, cash and arms. A test first sets what the player holds, then runs
 * one row from a fixed seed, so the draws named beside it decide the outcome. The fake ports
 * collect what the game shows, and the game state is checked directly afterwards.
 */
#include "day/RandomEvents.h"
#include "rules/MainLists.h"
#include "support/GameSetup.h"

#include <gtest/gtest.h>

namespace zarvok::test {

namespace {

struct RandomEventsTest : ::testing::Test {
    RandomEventsTest() { setUpRunningGame(game, 5); }

    // Writes both fields before the sync, so that the holdings list is brought in line with the
    // new amounts.
    void hold(int good, std::int32_t held, std::int32_t paid = 100)
    {
        game.goods[good].held = held;
        game.goods[good].paid = paid;
        syncHolding(game, good);
    }
    // Runs row `number` of the event table (counted from 1) with the generator at `seed`.
    std::vector<std::string> run(int number, std::uint32_t seed)
    {
        // Drops lines left by the setup or an earlier run, so the returned list holds this event
        // alone.
        ports.take();
        game.random.seed(seed);
        // Calls the row directly instead of going through `drawRandomEvent`, so the seed's first
        // number goes to the event and none is spent on choosing one.
        runEventRule(game, randomEvents[number - 1]);
        return ports.take();
    }

    // Must stay declared before `game`: members are initialised in this order, and the game's
    // initialiser calls `ports.ports()`.
    FakePorts ports;
    Game game{ports.ports()};
};

} // namespace

TEST_F(RandomEventsTest, HalfTheDaysBringNothing)
{
    game.random.seed(1); // 41 is odd
    drawRandomEvent(game);
    EXPECT_TRUE(ports.lines.empty());
    EXPECT_EQ(ports.statusRefreshes, 0);
}

TEST_F(RandomEventsTest, AGiftDilutesTheAveragePrice)
{
    hold(3, 2, 1000);
    // Seed 83: 309 (Hashish), 15101 (a small gift), 29404 (2 units).
    EXPECT_EQ(run(1, 83), std::vector<std::string>{"log 0,128,0+bold A friend stops by and gives you 2 units of Hashish!"});
    EXPECT_EQ(game.goods[3].held, 4);
    // The gift counts as bought for nothing: (2 * 1000 + 2 * 0) / 4 = 500.
    EXPECT_EQ(game.goods[3].paid, 500);
    EXPECT_EQ(ports.holdings[0].qty, "4");
    EXPECT_EQ(ports.holdings[0].price, "500");
}

TEST_F(RandomEventsTest, AGiftStopsAtTheCapacity)
{
    // Eight units leave room for two, since the pocket is full at ten.
    hold(3, 8);
    // A leftover price on a good with no units must not enter the average: 0 units at 999 and 2
    // free ones give 0.
    game.goods[7].paid = 999;
    // Seed 6: 58 (LSD), 6673 (a small gift), 30119 (3 units, cut to 2).
    EXPECT_EQ(run(4, 6), std::vector<std::string>{"log 0,128,0+bold You stumble across a dead body and find 2 units of LSD!"});
    EXPECT_EQ(game.goods[7].held, 2);
    EXPECT_EQ(game.goods[7].paid, 0);
    EXPECT_EQ(game.lists.holdings, (std::vector<int>{3, 7}));

    // The generator's current state serves as the next seed, so finding it unchanged after the run
    // proves that a full pocket stops the event before any draw.
    const std::uint32_t before = game.random.state();
    hold(7, 2);
    EXPECT_TRUE(run(1, before).empty()) << "a full pocket gets nothing";
    EXPECT_EQ(game.random.state(), before);
}

TEST_F(RandomEventsTest, ATheftCanTakeTheWholeLot)
{
    hold(6, 1);
    // Seed 4: 51 picks the only row, 17945 takes 1.
    EXPECT_EQ(run(2, 4), (std::vector<std::string>{
                             "sound 209",
                             "log 255,0,0+bold You feel someone brush against you and discover that a unit of Kat is missing!"}));
    // Losing the last unit also removes the good's row, both from the game's list and from the one
    // on show.
    EXPECT_EQ(game.goods[6].held, 0);
    EXPECT_TRUE(game.lists.holdings.empty());
    EXPECT_TRUE(ports.holdings.empty());
}

TEST_F(RandomEventsTest, MoneyFoundAndLost)
{
    // Seed 1: 41 (a small amount), 18467 (467 + 100).
    EXPECT_EQ(run(6, 1), (std::vector<std::string>{"log 0,128,0+bold You find a wallet with $567 in it!", "sound 201"}));
    // The game starts with $2,000, so 2000 + 567 = 2567.
    EXPECT_EQ(game.state.cash, 2567);

    game.state.cash = 50;
    // Seed 10: 71 (a small amount), 16899 (499, more than there is).
    EXPECT_EQ(run(9, 10), (std::vector<std::string>{"sound 209", "log 255,0,0+bold You are mugged! He takes $50 and runs!"}));
    // The loss is cut to the cash at hand, so 50 - 499 ends at 0 rather than below it.
    EXPECT_EQ(game.state.cash, 0);
    EXPECT_TRUE(run(8, 10).empty()) << "nothing to lose";
}

TEST_F(RandomEventsTest, AnAddictTakesEveryUnitOfOneGood)
{
    hold(6, 3);
    hold(14, 2);
    // Seed 11: 74 picks the first row.
    EXPECT_EQ(run(10, 11),
              (std::vector<std::string>{
                  "sound 209",
                  "log 255,0,0+bold A Kat addict jumps you and demands all your Kat! You have no choice but to hand it over."}));
    EXPECT_EQ(game.goods[6].held, 0);
    // The price paid outlives the units; the gift test above shows that such a leftover is ignored
    // later.
    EXPECT_EQ(game.goods[6].paid, 100);
    EXPECT_EQ(game.lists.holdings, std::vector<int>{14});
}

TEST_F(RandomEventsTest, ArmsAndAmmunitionFound)
{
    // Seed 100: 365 (any item), 1216 % 21 = 19: the heavy leather coat.
    EXPECT_EQ(run(11, 100),
              std::vector<std::string>{"log 0,128,0+bold You trip over a body. You search it and find a heavy leather coat!"});
    EXPECT_EQ(game.arms[9].owned, 1);

    // Seed 169: 590 (any item), 21960 % 21 = 15: dynamite, found as
    // ammunition; 25627 % 10 + 1 = 8 sticks.
    EXPECT_EQ(run(11, 169),
              std::vector<std::string>{"log 0,128,0+bold You trip over a body. You search it and find 8 sticks of dynamite!"});
    EXPECT_EQ(game.arms[5].ammo, 8);

    // Seed 5: 54 (ammunition), 28693 % 12 = 1: pistol bullets.
    game.arms[1].ammo = 100;
    EXPECT_TRUE(run(11, 5).empty()) << "a full clip finds nothing";
    // One below the limit of 100 leaves room for a single bullet, which also selects the singular
    // wording.
    game.arms[1].ammo = 99;
    EXPECT_EQ(run(11, 5),
              std::vector<std::string>{"log 0,128,0+bold You trip over a body. You search it and find a pistol bullet!"});
    EXPECT_EQ(game.arms[1].ammo, 100);
}

TEST_F(RandomEventsTest, OnlyOwnedItemsFallApart)
{
    EXPECT_TRUE(run(12, 1).empty());
    // From here the coat is the one item that can break, so the draw has no other choice.
    game.arms[9].owned = 1;
    game.arms[5].ammo = 3; // dynamite has no item to break
    EXPECT_EQ(run(12, 1), (std::vector<std::string>{
                              "sound 209", "log 255,0,0+bold OH MAN! You are cleaning your heavy leather coat and it falls apart!"}));
    EXPECT_EQ(game.arms[9].owned, 0);
}

} // namespace zarvok::test
