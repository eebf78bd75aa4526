#pragma once

#include <windows.h>

#include <array>

namespace zarvok::test {

// Presses and releases a key on whatever has the focus, the way the modal
// loop of `dialog` takes keyboard input: through the dialog manager, with
// the key marked down in the thread's key state while the press is handled.
// Unlike injected input it cannot land in another program's window.
inline void typeKey(HWND dialog, WORD key)
{
    std::array<BYTE, 256> before{};
    GetKeyboardState(before.data());
    std::array<BYTE, 256> pressed = before;
    pressed[key] |= 0x80;
    const auto scanCode = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
    const auto deliver = [dialog](MSG message) {
        if (!IsDialogMessageA(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // The characters that TranslateMessage posts.
        while (PeekMessageA(&message, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE)) {
            if (!IsDialogMessageA(dialog, &message))
                DispatchMessageA(&message);
        }
    };
    SetKeyboardState(pressed.data());
    deliver({GetFocus(), WM_KEYDOWN, key, scanCode | 1, GetTickCount(), {}});
    SetKeyboardState(before.data());
    deliver({GetFocus(), WM_KEYUP, key, scanCode | 1 | 0xC0000000, GetTickCount(), {}});
}

} // namespace zarvok::test
