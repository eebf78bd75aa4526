/*
 * Packs a log colour's red, green and blue into a COLORREF.
 */
#pragma once

#include "ports/LogPort.h"

#include <windows.h>

namespace zarvok::win32 {

inline COLORREF colorRef(const Colour& colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

} // namespace zarvok::win32
