/*
 * Drives a rich edit control as a log. Colour and bold are set on the selection, the text is then
 * inserted there, and the format is reset afterwards. RTF resources reach the control through a
 * callback that hands out the bytes piece by piece.
 */
#include "mainwindow/RichEditLog.h"

#include "shell/Win32Module.h"

#include <richedit.h>

#include <string>

namespace zarvok::win32 {

namespace {

CHARFORMATA selectionFormat(HWND control)
{
    CHARFORMATA format{};
    format.cbSize = sizeof format;
    SendMessageA(control, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format;
}

void applyToSelection(HWND control, CHARFORMATA& format)
{
    SendMessageA(control, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

// The bytes of a resource still to hand to the control.
struct ResourceStream {
    const char* next;
    DWORD left;
};

DWORD CALLBACK readResource(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given)
{
    auto& stream = *reinterpret_cast<ResourceStream*>(cookie);
    // Never more than is left; once nothing is left the count is 0, which tells the control that
    // the stream has ended.
    const DWORD count = wanted < 0 ? 0 : std::min(static_cast<DWORD>(wanted), stream.left);
    CopyMemory(buffer, stream.next, count);
    stream.next += count;
    stream.left -= count;
    *given = static_cast<LONG>(count);
    // Zero means no error; a nonzero value would abort the streaming.
    return 0;
}

} // namespace

void RichEditLog::resetFormat()
{
    CHARFORMATA format = selectionFormat(control_);
    format.dwMask = CFM_COLOR | CFM_BOLD;
    // CFM_BOLD in the mask without CFE_BOLD in the effects is what turns bold off.
    format.dwEffects = CFE_AUTOCOLOR;
    applyToSelection(control_, format);
}

void RichEditLog::clear()
{
    SetWindowTextA(control_, "");
    resetFormat();
}

void RichEditLog::setColour(Colour colour)
{
    CHARFORMATA format = selectionFormat(control_);
    format.dwMask = CFM_COLOR;
    // While CFE_AUTOCOLOR is set the control ignores crTextColor.
    format.dwEffects &= ~static_cast<DWORD>(CFE_AUTOCOLOR);
    format.crTextColor = RGB(colour.red, colour.green, colour.blue);
    applyToSelection(control_, format);
}

void RichEditLog::setBold()
{
    CHARFORMATA format = selectionFormat(control_);
    format.dwMask = CFM_BOLD;
    format.dwEffects |= CFE_BOLD;
    applyToSelection(control_, format);
}

void RichEditLog::append(std::string_view text)
{
    // Drops any selection, so that the text is inserted instead of replacing what was selected.
    SendMessageA(control_, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    // The view may lack a terminating null, which EM_REPLACESEL needs.
    const std::string line(text);
    SendMessageA(control_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageA(control_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\r\n"));
    // Colour and bold thus last for one line and must be set again before each append that wants
    // them.
    resetFormat();
}

void RichEditLog::loadRtf(int resource)
{
    loadRtfResource(control_, resource);
}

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
    // `stream` may live on the stack because the control makes its callbacks before SendMessageA
    // returns. SFF_SELECTION replaces the selection, not the whole text.
    SendMessageA(control, EM_STREAMIN, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&edit));
}

} // namespace zarvok::win32
