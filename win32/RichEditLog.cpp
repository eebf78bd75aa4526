/*
 * Writes log lines into a RichEdit control. setColour and setBold change the format at the
 * selection, append inserts a line there and then returns to plain text, so a format has to be set
 * before each line that needs it.
 */
#include "win32/RichEditLog.h"

#include "win32/RichText.h"
#include "win32/Win32Colour.h"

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

} // namespace

void RichEditLog::resetFormat()
{
    CHARFORMATA format = selectionFormat(control_);
    // Both attributes are in the mask but only the automatic colour is in the effects, which turns
    // bold off.
    format.dwMask = CFM_COLOR | CFM_BOLD;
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
    // While the automatic colour is on, the control ignores crTextColor.
    format.dwEffects &= ~static_cast<DWORD>(CFE_AUTOCOLOR);
    format.crTextColor = colorRef(colour);
    applyToSelection(control_, format);
}

void RichEditLog::setBold()
{
    CHARFORMATA format = selectionFormat(control_);
    // With bold alone in the mask, a colour set earlier stays, so the two calls combine in either
    // order.
    format.dwMask = CFM_BOLD;
    format.dwEffects |= CFE_BOLD;
    applyToSelection(control_, format);
}

void RichEditLog::append(std::string_view text)
{
    // Drops any selection first, since EM_REPLACESEL would overwrite it.
    SendMessageA(control_, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    const std::string line(text);
    SendMessageA(control_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageA(control_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\r\n"));
    resetFormat();
}

void RichEditLog::loadRtf(Document document)
{
    loadRtfResource(control_, resourceOf(document));
}

} // namespace zarvok::win32
