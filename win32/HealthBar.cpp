#include "win32/HealthBar.h"

#include <commctrl.h>
#include <uxtheme.h>

namespace zarvok::win32 {

void showHealth(HWND bar, std::int32_t health, COLORREF colour)
{
    // A themed bar ignores its colour; a theme class that does not exist
    // turns the theme off for this bar.
    if (GetWindowTheme(bar))
        SetWindowTheme(bar, L" ", L" ");
    // Each change repaints the bar at once.
    if (static_cast<COLORREF>(SendMessageA(bar, PBM_GETBARCOLOR, 0, 0)) != colour)
        SendMessageA(bar, PBM_SETBARCOLOR, 0, colour);
    if (SendMessageA(bar, PBM_GETPOS, 0, 0) != health)
        SendMessageA(bar, PBM_SETPOS, health, 0);
}

} // namespace zarvok::win32
