#pragma once

#include "mainwindow/Placement.h"

#include <windows.h>

namespace zarvok::win32 {

// A window's outer rectangle in screen coordinates.
ScreenRect windowRect(HWND window);

// `rect` as it is when some monitor shows part of it; otherwise moved into
// the work area of the nearest monitor.
ScreenRect onSomeMonitor(const ScreenRect& rect);

} // namespace zarvok::win32
