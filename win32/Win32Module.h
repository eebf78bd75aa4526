#pragma once

#include <windows.h>

namespace zarvok::win32 {

// The module whose resources the program uses: the running executable.
inline HINSTANCE module()
{
    return GetModuleHandleA(nullptr);
}

} // namespace zarvok::win32
