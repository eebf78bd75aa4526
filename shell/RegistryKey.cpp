/*
 * Gives a registry handle a single owner and reads and writes string values through it. A null
 * handle marks an object that was moved from and has nothing to close.
 */
#include "shell/RegistryKey.h"

#include <utility>

namespace zarvok::win32 {

std::optional<RegistryKey> RegistryKey::open(HKEY root, const char* path, REGSAM access)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, access, &key) != ERROR_SUCCESS)
        return std::nullopt;
    return RegistryKey(key);
}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept
{
    // Without this test, self-assignment would close the key it is about to keep.
    if (this != &other) {
        if (key_)
            RegCloseKey(key_);
        key_ = std::exchange(other.key_, nullptr);
    }
    return *this;
}

RegistryKey::~RegistryKey()
{
    if (key_)
        RegCloseKey(key_);
}

std::optional<std::string> RegistryKey::readString(const char* name) const
{
    DWORD type = 0;
    DWORD size = 0;
    // With no buffer, this call yields only the type and the size in bytes.
    if (RegQueryValueExA(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    std::string value(size, '\0');
    if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    // The size now counts the bytes really read, terminator included: a stored "abc" gives 4 and
    // ends as 3 characters.
    value.resize(std::min<std::size_t>(size, value.size()));
    while (!value.empty() && value.back() == '\0')
        value.pop_back();
    return value;
}

void RegistryKey::writeString(const char* name, std::string_view value) const
{
    const std::string text(value);
    RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}

} // namespace zarvok::win32
