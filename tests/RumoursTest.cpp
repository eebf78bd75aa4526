/*
 * Checks rumour spreading by seeding the game's random generator, so that fixed draws lead
 * spreadRumour into a known branch, and then reading the good's swing and rumour and the lines the
 * ports recorded.
 */
#include "day/Rumours.h"
#include "support/GameSetup.h"

#include <gtest/gtest.h>

namespace zarvok::test {

TEST(Rumours, SetTomorrowsSwingWhicheverWayTheyAreWorded)
{
    struct Case {
        std::uint32_t seed;
        int good;
        std::int32_t swing;
        std::int8_t rumour;
        const char* line;
    };
    const Case cases[] = {
        // 51: a rumour; 17945 % 17 = 10; 27159 % 10 = 9 (the reverse swing); 386: worded scarce.
        {4, 10, Abundant, -1, "log 0,128,0 You hear a rumor that Mushrooms will be scarce tomorrow."},
        // 48: a rumour; 7196 % 17 = 5; 9294 % 10 = 4 (true); 9091: worded abundant.
        {3, 5, Abundant, 1, "log 0,128,0 You hear a rumor that Ice will be abundant tomorrow."},
        // 156: a rumour; 1446 % 17 = 1; 8988 % 10 = 8 (false, no swing); 16748: worded scarce.
        {36, 1, 0, -1, "log 0,128,0 You hear a rumor that Crack will be scarce tomorrow."},
    };
    for (const Case& c : cases) {
        // A new game for each case, so that neither a swing nor a log line is left over from the
        // one before.
        GameFixture f;
        setUpRunningGame(f.game, 4);
        // Seeded after set-up, so that the first draw in the case's comment is the first one
        // spreadRumour makes.
        f.game.random.seed(c.seed);
        spreadRumour(f.game);
        EXPECT_EQ(f.game.goods[c.good].swing, c.swing) << c.seed;
        EXPECT_EQ(f.game.goods[c.good].rumour, c.rumour) << c.seed;
        EXPECT_EQ(f.ports.lines, std::vector<std::string>{c.line});
    }
}

TEST(Rumours, TwoDaysInThreeAreQuiet)
{
    GameFixture f;
    setUpRunningGame(f.game, 4);
    f.game.random.seed(1); // 41 % 3 = 2
    spreadRumour(f.game);
    EXPECT_TRUE(f.ports.lines.empty());
    for (const GoodState& good : f.game.goods)
        EXPECT_EQ(good.rumour, 0);
}

} // namespace zarvok::test
