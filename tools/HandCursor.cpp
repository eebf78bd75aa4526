/*
 * Turns a text drawing of a pointing hand into a cursor canvas, one character to a pixel.
 */
#include "tools/Pictures.h"

#include <string_view>

namespace zarvok::assets {

namespace {

// '#' black outline, 'o' white, anything else transparent.
constexpr std::string_view hand[] = {
    ".....##",
    "....#oo#",
    "....#oo#",
    "....#oo#",
    "....#oo#",
    "....#oo###",
    "....#oo#oo###",
    "....#oo#oo#oo##",
    "....#oo#oo#oo#o#",
    ".##.#oo#oo#oo#o#",
    "#oo##oooooooooo#",
    "#ooo#oooooooooo#",
    ".#oo#oooooooooo#",
    ".#ooooooooooooo#",
    "..#oooooooooooo#",
    "..#ooooooooooo#",
    "...#oooooooooo#",
    "...#oooooooooo#",
    "....#oooooooo#",
    "....#oooooooo#",
    "....##########",
};

} // namespace

Canvas handCursor()
{
    // Characters other than '#' and 'o' are skipped, so those pixels keep this transparent fill.
    Canvas canvas(32, 32, 1.0, 1, transparent);
    // Rows differ in length, so each is read to its own end. The drawing sits in the canvas
    // corner: the top row's first '#' lands on (5, 0), the hot spot in Pictures.h, which must move
    // with it.
    for (std::size_t y = 0; y < std::size(hand); ++y)
        for (std::size_t x = 0; x < hand[y].size(); ++x) {
            const char c = hand[y][x];
            if (c == '#')
                canvas.set(static_cast<int>(x), static_cast<int>(y), {0, 0, 0});
            else if (c == 'o')
                canvas.set(static_cast<int>(x), static_cast<int>(y), {255, 255, 255});
        }
    return canvas;
}

} // namespace zarvok::assets
