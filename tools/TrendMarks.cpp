/*
 * Draws a strip of three cells: a red arrow pointing down, a cell without an arrow, and a green
 * arrow pointing up.
 */
#include "tools/Pictures.h"

namespace zarvok::assets {

namespace {

constexpr int markSize = 16;

// An arrow in a 16 × 16 cell; `flip` turns it upside down.
void arrow(Canvas& canvas, int cell, bool flip, Colour colour)
{
    const double left = cell * markSize;
    const auto y = [flip](double v) { return flip ? markSize - v : v; };
    const Point head[] = {{left + 8.0, y(1.0)}, {left + 14.5, y(8.5)}, {left + 1.5, y(8.5)}};
    canvas.fillPolygon(head, colour);
    // Flipping swaps the ends as well, so the smaller y still comes first: 1 to 8 instead of 8 to
    // 15.
    canvas.fillRect(left + 5.0, flip ? y(15.0) : 8.0, left + 11.0, flip ? y(8.0) : 15.0, colour);
}

} // namespace

Canvas trendMarks()
{
    Canvas canvas(3 * markSize, markSize, 1.0, 1, magenta);
    arrow(canvas, 0, true, {220, 0, 0});
    arrow(canvas, 2, false, {0, 160, 0});
    return canvas;
}

} // namespace zarvok::assets
