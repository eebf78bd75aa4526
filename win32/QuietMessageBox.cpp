/*
 * Shows a message box without its sound, by blanking the current user's registry value for that
 * sound while the box is up and then putting it back. If the value cannot be opened or read, the
 * box is shown with its sound.
 */
#include "win32/QuietMessageBox.h"

#include "ports/ProductNames.h"
#include "win32/RegistryKey.h"

#include <array>
#include <string>

namespace zarvok::win32 {

const char* soundEventFor(UINT style)
{
    constexpr std::array<const char*, 5> events{".Default", "SystemHand", "SystemQuestion", "SystemExclamation",
                                                 "SystemAsterisk"};
    // The icon is the second hex digit of the style: MB_ICONQUESTION, 0x20, gives 2 and so
    // "SystemQuestion".
    const UINT icon = (style >> 4) & 0xF;
    return icon < events.size() ? events[icon] : events[0];
}

int quietMessageBox(HWND owner, const char* text, UINT style)
{
    const std::string caption(productName);
    const auto show = [&] { return MessageBoxA(owner, text, caption.c_str(), style); };
    const std::string path = std::string("AppEvents\\Schemes\\Apps\\.Default\\") + soundEventFor(style) + "\\.Current";
    const auto key = RegistryKey::open(HKEY_CURRENT_USER, path.c_str(), KEY_READ | KEY_WRITE);
    if (!key)
        return show();

    BYTE saved[256];
    DWORD type = 0;
    DWORD length = sizeof saved;
    // A value of more than 256 bytes fails here too, before anything is changed, so only a fully
    // saved value gets blanked.
    if (RegQueryValueExA(key->handle(), nullptr, nullptr, &type, saved, &length) != ERROR_SUCCESS)
        return show();

    const BYTE empty = 0;
    RegSetValueExA(key->handle(), nullptr, 0, type, &empty, 1);
    const int result = show();
    // Writes back the type and length that the query reported, once the modal box has closed.
    RegSetValueExA(key->handle(), nullptr, 0, type, saved, length);
    return result;
}

BoxAnswer QuietMessageBoxes::show(std::string_view text, BoxButtons buttons, BoxIcon icon)
{
    UINT style = buttons == BoxButtons::YesNo ? MB_YESNO : MB_OK;
    if (icon == BoxIcon::Question)
        style |= MB_ICONQUESTION;
    else if (icon == BoxIcon::Information)
        style |= MB_ICONINFORMATION;
    const int result = quietMessageBox(stack_.top(), std::string(text).c_str(), style);
    if (buttons == BoxButtons::Ok)
        return BoxAnswer::Ok;
    // Anything but IDYES counts as No, including a box that failed to open.
    return result == IDYES ? BoxAnswer::Yes : BoxAnswer::No;
}

} // namespace zarvok::win32
