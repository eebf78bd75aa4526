/*
 * On one advance in three, leaves a swing and a rumour mark on a random good for the next market
 * update to act on. The mark records whether the rumour is true, which updateGood() reports.
 */
#include "day/Rumours.h"

#include "rules/Format.h"
#include "rules/Game.h"
#include "rules/InfoLog.h"

namespace zarvok {

void spreadRumour(Game& game)
{
    if (game.random() % 3 != 0)
        return;
    const int index = game.random() % goodCount;
    GoodState& good = game.goods[index];
    // Written as if the rumour said scarce: 7 in 10 come true, 2 in 10 set no swing and 1 in 10
    // sets the opposite.
    const std::int32_t k = game.random() % 10;
    good.rumour = -1;
    if (k <= 6) {
        good.swing = Scarce;
        good.rumour = 1;
    } else if (k <= 8) {
        good.swing = 0;
    } else {
        good.swing = Abundant;
    }

    const std::string_view name = drugs[index].name;
    std::string text;
    if (game.random() % 2 == 0) {
        text = format("You hear a rumor that %s will be scarce tomorrow.", {name});
    } else {
        text = format("You hear a rumor that %s will be abundant tomorrow.", {name});
        // Turns the scarce case into the abundant one, which relies on Scarce and Abundant being
        // negatives of each other.
        good.swing = -good.swing;
    }
    appendLine(game.ports.main.log(), green, false, text);
}

} // namespace zarvok
