#pragma once

#include <string>
#include <string_view>

namespace zarvok {

// The program's name: its message boxes' caption, its folder, its shortcut
// and its registry keys.
inline constexpr std::string_view productName = "Zarvok";

// The parent, under the current user, of the per-user key that the installer
// makes and the game only opens.
inline constexpr std::string_view settingsParent = "Software";

// The per-user key itself, under the current user.
inline const std::string& settingsKey()
{
    static const std::string key = std::string(settingsParent) + "\\" + std::string(productName);
    return key;
}

} // namespace zarvok
