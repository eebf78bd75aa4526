#pragma once

#include <windows.h>

#include <cstdint>

namespace zarvok::win32 {

// A health bar at `health` (0 to 100) in `colour`.
void showHealth(HWND bar, std::int32_t health, COLORREF colour);

} // namespace zarvok::win32
