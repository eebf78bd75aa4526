#pragma once

#include "win32/Handles.h"

#include <windows.h>

#include <cstring>
#include <string_view>

namespace zarvok::win32 {

// Replaces the clipboard's contents with plain text.
inline void putOnClipboard(HWND owner, std::string_view text)
{
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    if (!memory)
        return;
    {
        const LockedGlobal lock(memory);
        if (!lock.bytes())
            return;
        std::memcpy(lock.bytes(), text.data(), text.size());
        lock.bytes()[text.size()] = '\0';
    }
    const ClipboardSession clipboard(owner);
    if (!clipboard || !EmptyClipboard())
        return;
    // Once the clipboard has taken the memory, it is the clipboard's to free.
    if (SetClipboardData(CF_TEXT, memory.get()))
        memory.release();
}

} // namespace zarvok::win32
