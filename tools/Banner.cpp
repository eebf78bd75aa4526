#include "tools/Pictures.h"
#include "tools/StencilFont.h"

#include <string_view>

namespace zarvok::assets {

namespace {

constexpr int bannerWidth = 273;
constexpr int bannerHeight = 34;
constexpr int cell = 4;   // pixels per font cell
constexpr int bridge = 1; // pixels of card left on each side of a stroke joint
constexpr Colour card{255, 200, 140};
constexpr Colour ink{90, 50, 20};
constexpr std::string_view title = "ZARVOK 1.0";

int glyphWidth(const Glyph& glyph)
{
    return static_cast<int>(glyph[0].size());
}

void paintGlyph(Canvas& canvas, const Glyph& glyph, int left, int top)
{
    const auto stroke = [&](int column, int row) {
        if (column >= glyphWidth(glyph) || row >= glyphRows)
            return '.';
        return glyph[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    };
    for (int row = 0; row < glyphRows; ++row)
        for (int column = 0; column < glyphWidth(glyph); ++column)
            if (stroke(column, row) != '.')
                canvas.fillRect(left + column * cell, top + row * cell, left + (column + 1) * cell, top + (row + 1) * cell, ink);
    // Cut the bridges after all ink is down, so no neighbour paints over them.
    for (int row = 0; row < glyphRows; ++row)
        for (int column = 0; column < glyphWidth(glyph); ++column) {
            const char here = stroke(column, row);
            if (here == '.')
                continue;
            const int x = left + column * cell;
            const int y = top + row * cell;
            const char right = stroke(column + 1, row);
            if (right != '.' && right != here)
                canvas.fillRect(x + cell - bridge, y, x + cell + bridge, y + cell, card);
            const char below = stroke(column, row + 1);
            if (below != '.' && below != here)
                canvas.fillRect(x, y + cell - bridge, x + cell, y + cell + bridge, card);
        }
}

} // namespace

Canvas titleBanner()
{
    Canvas canvas(bannerWidth, bannerHeight, 1.0, 1, card);
    int textWidth = -1;
    for (const char c : title)
        textWidth += glyphWidth(stencilGlyph(c)) + 1;
    int left = (bannerWidth - textWidth * cell) / 2;
    const int top = (bannerHeight - glyphRows * cell) / 2;
    for (const char c : title) {
        const Glyph glyph = stencilGlyph(c);
        paintGlyph(canvas, glyph, left, top);
        left += (glyphWidth(glyph) + 1) * cell;
    }
    return canvas;
}

} // namespace zarvok::assets
