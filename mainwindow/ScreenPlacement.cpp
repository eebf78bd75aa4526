#include "mainwindow/ScreenPlacement.h"

#include <algorithm>
#include <cstdint>

namespace zarvok::win32 {

ScreenRect windowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

ScreenRect onSomeMonitor(const ScreenRect& rect)
{
    const auto right = static_cast<LONG>(std::min<std::int64_t>(std::int64_t{rect.left} + rect.width, INT32_MAX));
    const auto bottom = static_cast<LONG>(std::min<std::int64_t>(std::int64_t{rect.top} + rect.height, INT32_MAX));
    const RECT bounds{rect.left, rect.top, right, bottom};
    if (MonitorFromRect(&bounds, MONITOR_DEFAULTTONULL))
        return rect;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromRect(&bounds, MONITOR_DEFAULTTONEAREST), &monitor))
        return rect;
    const RECT& work = monitor.rcWork;
    return ontoArea(rect, {work.left, work.top, work.right - work.left, work.bottom - work.top});
}

} // namespace zarvok::win32
