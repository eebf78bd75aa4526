/*
 * Feeds an RTF resource to a RichEdit control in pieces. loadRtfResource finds the bytes and
 * starts the stream; the control then calls readResource, which moves the shared ResourceStream
 * forward until nothing is left.
 */
#include "win32/RichText.h"

#include "win32/Win32Module.h"

#include <richedit.h>

#include <algorithm>

namespace zarvok::win32 {

namespace {

// The bytes of a resource still to hand to the control.
struct ResourceStream {
    const char* next;
    DWORD left;
};

DWORD CALLBACK readResource(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given)
{
    auto& stream = *reinterpret_cast<ResourceStream*>(cookie);
    // With 1000 bytes left and 4096 wanted, 1000 are given; the next call gives 0, which ends the
    // stream.
    const DWORD count = wanted < 0 ? 0 : std::min(static_cast<DWORD>(wanted), stream.left);
    CopyMemory(buffer, stream.next, count);
    stream.next += count;
    stream.left -= count;
    *given = static_cast<LONG>(count);
    return 0;
}

} // namespace

void loadRtfResource(HWND control, int resource)
{
    const HRSRC found = FindResourceA(module(), MAKEINTRESOURCEA(resource), "RTF");
    if (!found)
        return;
    const HGLOBAL loaded = LoadResource(module(), found);
    ResourceStream stream{static_cast<const char*>(LockResource(loaded)), SizeofResource(module(), found)};
    if (!stream.next)
        return;
    EDITSTREAM edit{};
    edit.dwCookie = reinterpret_cast<DWORD_PTR>(&stream);
    edit.pfnCallback = readResource;
    // The message returns only after the last callback, so `stream` and `edit` can live on the
    // stack.
    SendMessageA(control, EM_STREAMIN, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&edit));
}

} // namespace zarvok::win32
