/*
 * Feeds the placement rules with the real monitors. Windows rectangles become position and size on
 * the way in, the work areas and title bar metrics are queried afresh for each call, and a
 * rectangle comes back unchanged when the nearest monitor can't be queried.
 */
#include "mainwindow/ScreenPlacement.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zarvok::win32 {

namespace {

ScreenRect fromRect(const RECT& rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

RECT boundsOf(const ScreenRect& rect)
{
    // Added in 64 bits and capped, so a left of 2147483000 with a width of 1000 gives 2147483647
    // instead of wrapping to a negative edge.
    const auto right = static_cast<LONG>(std::min<std::int64_t>(std::int64_t{rect.left} + rect.width, INT32_MAX));
    const auto bottom = static_cast<LONG>(std::min<std::int64_t>(std::int64_t{rect.top} + rect.height, INT32_MAX));
    return {rect.left, rect.top, right, bottom};
}

std::vector<ScreenRect> workAreas()
{
    std::vector<ScreenRect> areas;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR handle, HDC, LPRECT, LPARAM found) {
            MONITORINFO monitor{};
            monitor.cbSize = sizeof monitor;
            if (GetMonitorInfoA(handle, &monitor))
                reinterpret_cast<std::vector<ScreenRect>*>(found)->push_back(fromRect(monitor.rcWork));
            // Goes on to the next monitor even when this one gave no information.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&areas));
    return areas;
}

std::optional<ScreenRect> nearestWorkArea(const ScreenRect& rect)
{
    const RECT bounds = boundsOf(rect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromRect(&bounds, MONITOR_DEFAULTTONEAREST), &monitor))
        return std::nullopt;
    return fromRect(monitor.rcWork);
}

// A caption under a sizing frame, the thickest a top-level window has.
TitleBar titleBar()
{
    return {GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER), GetSystemMetrics(SM_CYCAPTION)};
}

} // namespace

ScreenRect windowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return fromRect(rect);
}

ScreenRect onSomeMonitor(const ScreenRect& rect)
{
    const auto nearest = nearestWorkArea(rect);
    return nearest ? reachable(rect, titleBar(), workAreas(), *nearest) : rect;
}

ScreenRect withinWorkArea(const ScreenRect& rect)
{
    const auto nearest = nearestWorkArea(rect);
    // Capped first, because onSomeMonitor leaves an oversized window as it is when its title bar
    // can be grabbed.
    return nearest ? onSomeMonitor(cappedTo(rect, *nearest)) : rect;
}

} // namespace zarvok::win32
