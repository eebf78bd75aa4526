/*
 * Reads and writes numbers under the per-user settings key, opening it afresh for each call with
 * just the access that call needs. If the key cannot be opened, a read gives nothing and a write
 * is dropped silently.
 */
#include "win32/RegistryNumbers.h"

#include "ports/ProductNames.h"
#include "win32/RegistryKey.h"

#include <string>

namespace zarvok::win32 {

bool RegistryNumbers::isOpen() const
{
    return RegistryKey::open(HKEY_CURRENT_USER, settingsKey().c_str(), KEY_READ).has_value();
}

std::optional<std::int32_t> RegistryNumbers::readNumber(std::string_view name) const
{
    const auto key = RegistryKey::open(HKEY_CURRENT_USER, settingsKey().c_str(), KEY_READ);
    return key ? key->readNumber(std::string(name).c_str()) : std::nullopt;
}

void RegistryNumbers::writeNumber(std::string_view name, std::int32_t value)
{
    if (const auto key = RegistryKey::open(HKEY_CURRENT_USER, settingsKey().c_str(), KEY_WRITE))
        key->writeNumber(std::string(name).c_str(), value);
}

} // namespace zarvok::win32
