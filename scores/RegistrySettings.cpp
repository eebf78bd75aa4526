/*
 * Reads and writes string settings under the current user's key, opening it anew for each call;
 * when it cannot be opened, a read gives nothing and a write is dropped.
 */
#include "scores/RegistrySettings.h"

#include "shell/RegistryKey.h"

namespace zarvok::win32 {

bool RegistrySettings::isOpen() const
{
    // Asks for both rights at once, so a key that can only be read counts as closed.
    return RegistryKey::open(HKEY_CURRENT_USER, settingsKeyPath, KEY_READ | KEY_WRITE).has_value();
}

std::optional<std::string> RegistrySettings::read(std::string_view name) const
{
    const auto key = RegistryKey::open(HKEY_CURRENT_USER, settingsKeyPath, KEY_READ);
    if (!key)
        return std::nullopt;
    return key->readString(std::string(name).c_str());
}

void RegistrySettings::write(std::string_view name, std::string_view value)
{
    if (const auto key = RegistryKey::open(HKEY_CURRENT_USER, settingsKeyPath, KEY_WRITE))
        key->writeString(std::string(name).c_str(), value);
}

} // namespace zarvok::win32
