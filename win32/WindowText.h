#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace zarvok::win32 {

// A window's or control's whole text, however long.
inline std::string windowText(HWND window)
{
    std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1);
    GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    return text.data();
}

// Presenters hand out views of text that need not end in a NUL.
inline void setWindowText(HWND window, std::string_view text)
{
    SetWindowTextA(window, std::string(text).c_str());
}

// Fills an edit box with `text`, all of it selected, so that typing replaces it.
inline void setSelectedText(HWND edit, std::string_view text)
{
    setWindowText(edit, text);
    SendMessageA(edit, EM_SETSEL, 0, -1);
}

} // namespace zarvok::win32
