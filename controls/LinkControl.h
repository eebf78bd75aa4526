#pragma once

#include "win32/Handles.h"

#include <windows.h>

#include <optional>
#include <string>

namespace zarvok::win32 {

// Messages a host sends to a link (lParam: a NUL-terminated text, never null).
inline constexpr UINT LKM_SETTEXT = WM_USER + 0;   // the text shown; repaints
inline constexpr UINT LKM_SETTARGET = WM_USER + 1; // what a click opens

inline constexpr const char* linkClassName = "moxlink";

// The per-window record, attached to the window's user-data slot.
struct LinkControl {
    HWND window = nullptr;
    std::optional<std::string> text;
    std::optional<std::string> target;
    HCURSOR handCursor = nullptr;
};

[[nodiscard]] WindowClass RegisterLinkClass();

} // namespace zarvok::win32
