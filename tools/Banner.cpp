#include "tools/Pictures.h"
#include "tools/StencilFont.h"

#include <string_view>
#include <vector>

namespace zarvok::assets {

namespace {

constexpr int bannerWidth = 273;
constexpr int bannerHeight = 34;
constexpr int cell = 4;     // pixels per font cell
constexpr int heavy = 1;    // extra pixels on each side of a cell, for bold upright strokes
constexpr int spacing = 6;  // pixels between glyphs
constexpr Colour card{255, 200, 140};
constexpr Colour ink{90, 50, 20};
constexpr std::string_view title = "ZARVOK 1.0";
constexpr char bare = '.';

int glyphWidth(Glyph glyph)
{
    return static_cast<int>(glyph[0].size());
}

// Which stroke covers each pixel of the banner, or `bare`.
class StrokeMap {
public:
    char at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= bannerWidth || y >= bannerHeight)
            return bare;
        return strokes_[static_cast<std::size_t>(y * bannerWidth + x)];
    }

    // Cells are laid down first and thickened afterwards, so that where two
    // strokes meet, the border between them stays on the cells' border.
    void paint(Glyph glyph, int left, int top, bool thicken)
    {
        for (int row = 0; row < glyphRows; ++row)
            for (int column = 0; column < glyphWidth(glyph); ++column) {
                const char stroke = glyph[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
                if (stroke == bare)
                    continue;
                const int x0 = left + column * cell - (thicken ? heavy : 0);
                const int x1 = left + (column + 1) * cell + (thicken ? heavy : 0);
                for (int y = top + row * cell; y < top + (row + 1) * cell; ++y)
                    for (int x = x0; x < x1; ++x)
                        if (at(x, y) == bare)
                            strokes_[static_cast<std::size_t>(y * bannerWidth + x)] = stroke;
            }
    }

    // A stencil cannot hold a loose island, so each stroke keeps one pixel
    // away from any other: the bridges of card between them.
    bool isInk(int x, int y) const
    {
        const char stroke = at(x, y);
        if (stroke == bare)
            return false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const char near = at(x + dx, y + dy);
                if (near != bare && near != stroke)
                    return false;
            }
        return true;
    }

private:
    std::vector<char> strokes_ = std::vector<char>(bannerWidth * bannerHeight, bare);
};

} // namespace

Canvas titleBanner()
{
    int textWidth = -spacing;
    for (const char c : title)
        textWidth += glyphWidth(stencilGlyph(c)) * cell + spacing;
    const int top = (bannerHeight - glyphRows * cell) / 2;

    StrokeMap strokes;
    for (const bool thicken : {false, true}) {
        int left = (bannerWidth - textWidth) / 2;
        for (const char c : title) {
            strokes.paint(stencilGlyph(c), left, top, thicken);
            left += glyphWidth(stencilGlyph(c)) * cell + spacing;
        }
    }

    Canvas canvas(bannerWidth, bannerHeight, 1.0, 1, card);
    for (int y = 0; y < bannerHeight; ++y)
        for (int x = 0; x < bannerWidth; ++x)
            if (strokes.isInk(x, y))
                canvas.set(x, y, ink);
    return canvas;
}

} // namespace zarvok::assets
