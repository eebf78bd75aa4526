#pragma once

#include "mainwindow/Placement.h"

#include <windows.h>

namespace zarvok::win32 {

// A window's outer rectangle in screen coordinates.
ScreenRect windowRect(HWND window);

// `rect` as it is when the player can grab its title bar on some monitor's
// work area; otherwise moved into the work area of the nearest monitor.
ScreenRect onSomeMonitor(const ScreenRect& rect);

// `rect` no larger than the work area of the monitor nearest to it, and
// placed as onSomeMonitor places it.
ScreenRect withinWorkArea(const ScreenRect& rect);

} // namespace zarvok::win32
