#pragma once

#include <windows.h>

#include <cstdint>

namespace zarvok::win32 {

// A health bar's colour band and position (0 to 100) from the health.
void showHealth(HWND bar, std::int32_t health);

} // namespace zarvok::win32
