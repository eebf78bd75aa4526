/*
 * Saves and restores window placements as plain numbers and works out where a window may go on the
 * screen. Loading turns missing numbers into defaults or an empty result. The geometry is
 * arithmetic on rectangles alone: reachable keeps a window that canGrabTitle accepts and hands the
 * others to ontoArea.
 */
#include "mainwindow/Placement.h"

#include "ports/NumberStore.h"

#include <algorithm>

namespace zarvok {

MainPlacement loadMainPlacement(const NumberStore& store)
{
    // Must come before the reads: with no key the default of 1 below would tick the Sound box.
    if (!store.isOpen())
        return {};
    MainPlacement placement;
    const auto x = store.readNumber("xpos");
    // Half a position is no position: without "xpos", "ypos" is not even read.
    const auto y = x ? store.readNumber("ypos") : std::nullopt;
    if (x && y)
        placement.position = ScreenPoint{*x, *y};
    placement.sound = store.readNumber("sound").value_or(1) != 0;
    return placement;
}

void saveMainPlacement(NumberStore& store, ScreenPoint position, bool sound)
{
    store.writeNumber("xpos", position.x);
    store.writeNumber("ypos", position.y);
    store.writeNumber("sound", sound ? 1 : 0);
}

std::optional<ScreenRect> loadDocumentPlacement(const NumberStore& store)
{
    const auto left = store.readNumber("docxpos");
    const auto top = store.readNumber("docypos");
    const auto width = store.readNumber("docwidth");
    const auto height = store.readNumber("docheight");
    // Only the size is checked for sign, since left and top are negative on a monitor left of or
    // above the primary one.
    if (!left || !top || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return ScreenRect{*left, *top, *width, *height};
}

void saveDocumentPlacement(NumberStore& store, const ScreenRect& window)
{
    store.writeNumber("docxpos", window.left);
    store.writeNumber("docypos", window.top);
    store.writeNumber("docwidth", window.width);
    store.writeNumber("docheight", window.height);
}

ScreenRect ontoArea(const ScreenRect& window, const ScreenRect& area)
{
    ScreenRect placed = window;
    // Shrinking comes first because std::clamp needs its upper bound no lower than its lower one.
    // A window at 900, 300 wide, in an area from 0 to 1000 then lands at 700.
    placed.width = std::min(window.width, area.width);
    placed.height = std::min(window.height, area.height);
    const auto clampInto = [](std::int64_t start, std::int64_t size, std::int64_t areaStart, std::int64_t areaSize) {
        return static_cast<std::int32_t>(std::clamp(start, areaStart, areaStart + areaSize - size));
    };
    placed.left = clampInto(window.left, placed.width, area.left, area.width);
    placed.top = clampInto(window.top, placed.height, area.top, area.height);
    return placed;
}

namespace {

// How much of [start, end) lies in the run of `areaSize` from `areaStart`.
std::int64_t overlap(std::int64_t start, std::int64_t end, std::int32_t areaStart, std::int32_t areaSize)
{
    // Negative when the two runs don't touch; 64 bits keep the sums from overflowing.
    return std::min<std::int64_t>(end, std::int64_t{areaStart} + areaSize) - std::max<std::int64_t>(start, areaStart);
}

} // namespace

bool canGrabTitle(const ScreenRect& window, TitleBar title, std::span<const ScreenRect> areas)
{
    const std::int64_t left = window.left;
    const std::int64_t top = std::int64_t{window.top} + title.top;
    const std::int64_t width = std::min<std::int64_t>(40, window.width);
    // Rounds half the title bar up: 23 rows need 12 showing.
    const std::int64_t height = (title.height + 1) / 2;
    // One area must satisfy both tests alone; parts of a title bar split between two monitors are
    // not added up.
    return std::any_of(areas.begin(), areas.end(), [&](const ScreenRect& area) {
        return overlap(left, left + window.width, area.left, area.width) >= width &&
               overlap(top, top + title.height, area.top, area.height) >= height;
    });
}

ScreenRect reachable(const ScreenRect& window, TitleBar title, std::span<const ScreenRect> areas,
                     const ScreenRect& nearest)
{
    return canGrabTitle(window, title, areas) ? window : ontoArea(window, nearest);
}

ScreenRect cappedTo(const ScreenRect& window, const ScreenRect& area)
{
    return {window.left, window.top, std::min(window.width, area.width), std::min(window.height, area.height)};
}

DocumentLayout layoutDocument(std::int32_t clientWidth, std::int32_t clientHeight, std::int32_t closeWidth,
                              std::int32_t closeHeight)
{
    // A client area of 400 by 300 with a 75 by 23 button puts the button at 321, 273 and makes the
    // text 392 by 265, ending at row 269.
    const ScreenRect close{clientWidth - closeWidth - 4, clientHeight - closeHeight - 4, closeWidth, closeHeight};
    return {close, {4, 4, clientWidth - 8, close.top - 8}};
}

} // namespace zarvok
