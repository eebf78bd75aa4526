/*
 * Keeps string settings under the per-user settings key; each call opens the key through
 * openSettings and closes it on return. When it cannot be opened, reads give nothing and writes do
 * nothing.
 */
#include "win32/RegistrySettings.h"

#include "ports/ProductNames.h"
#include "win32/RegistryKey.h"

#include <string>

namespace zarvok::win32 {

namespace {

std::optional<RegistryKey> openSettings(REGSAM access)
{
    return RegistryKey::open(HKEY_CURRENT_USER, settingsKey().c_str(), access);
}

bool isString(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

} // namespace

bool RegistrySettings::isOpen() const
{
    // Asks for both rights, so a key that can be read but not written counts as not open.
    return openSettings(KEY_READ | KEY_WRITE).has_value();
}

bool RegistrySettings::has(std::string_view name) const
{
    const auto key = openSettings(KEY_READ);
    return key && key->contains(std::string(name).c_str());
}

std::optional<std::string> RegistrySettings::read(std::string_view name) const
{
    const auto key = openSettings(KEY_READ);
    if (!key)
        return std::nullopt;
    const auto value = key->readValue(std::string(name).c_str());
    if (!value || !isString(value->type))
        return std::nullopt;
    // Only the NULs at the end go: a REG_MULTI_SZ of "a" and "b" comes back as "a", NUL, "b".
    return value->text();
}

void RegistrySettings::write(std::string_view name, std::string_view value)
{
    if (const auto key = openSettings(KEY_WRITE))
        key->writeString(std::string(name).c_str(), value);
}

void RegistrySettings::move(std::string_view from, std::string_view to)
{
    const auto key = openSettings(KEY_READ | KEY_WRITE);
    if (!key)
        return;
    const std::string target(to);
    // Type and bytes are copied as stored, and `from` stays in place. When `from` cannot be read,
    // `to` is deleted, so no stale value survives there.
    if (const auto value = key->readValue(std::string(from).c_str()))
        key->writeValue(target.c_str(), *value);
    else
        key->removeValue(target.c_str());
}

} // namespace zarvok::win32
