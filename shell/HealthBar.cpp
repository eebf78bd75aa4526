/*
 * Shows one health value twice on a progress bar: as a colour band, then, unscaled, as the
 * position.
 */
#include "shell/HealthBar.h"

#include "mainwindow/MainWindow.h"

#include <commctrl.h>

namespace zarvok::win32 {

void showHealth(HWND bar, std::int32_t health)
{
    const Colour colour = healthColour(health);
    SendMessageA(bar, PBM_SETBARCOLOR, 0, RGB(colour.red, colour.green, colour.blue));
    SendMessageA(bar, PBM_SETPOS, health, 0);
}

} // namespace zarvok::win32
