#pragma once

#include <windows.h>

namespace zarvok::win32 {

// The answer to a notice's WM_CTLCOLORSTATIC: red text on the button face.
inline INT_PTR redOnButtonFace(HDC dc)
{
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

} // namespace zarvok::win32
