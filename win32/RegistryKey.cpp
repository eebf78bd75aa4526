/*
 * Owns one open registry key at a time and turns the ANSI registry calls into optionals and bools.
 * The factories open and create hand out a key only on success, the moves pass the handle on, and
 * the destructor closes it. readString goes through readValue, so both share its loop that sizes
 * the buffer; readNumber reads straight into four bytes. writeNumber drops its status, while the
 * other writes return theirs.
 */
#include "win32/RegistryKey.h"

#include <utility>

namespace zarvok::win32 {

std::optional<RegistryKey> RegistryKey::open(HKEY root, const char* path, REGSAM access)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, access, &key) != ERROR_SUCCESS)
        return std::nullopt;
    return RegistryKey(key);
}

std::optional<RegistryKey> RegistryKey::create(HKEY parent, const char* name)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return RegistryKey(key);
}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept
{
    // Without this test a self-move would close the handle and then keep it, for the destructor to
    // close again.
    if (this != &other) {
        if (key_)
            RegCloseKey(key_);
        // Emptying the source leaves exactly one owner to close the handle.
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
    const auto value = readValue(name);
    // Only REG_SZ passes; REG_EXPAND_SZ and REG_MULTI_SZ give nothing here.
    if (!value || value->type != REG_SZ)
        return std::nullopt;
    return value->text();
}

bool RegistryKey::writeString(const char* name, std::string_view value) const
{
    // The view need not end in a NUL; the copy does, and the size counts it: "abc" is stored as 4
    // bytes.
    const std::string text(value);
    return RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool RegistryKey::contains(const char* name) const
{
    return RegQueryValueExA(key_, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::optional<RegistryValue> RegistryKey::readValue(const char* name) const
{
    DWORD size = 0;
    if (RegQueryValueExA(key_, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    RegistryValue value;
    // The value may grow between asking its size and reading it.
    for (;;) {
        value.bytes.resize(size);
        const LSTATUS status =
            RegQueryValueExA(key_, name, nullptr, &value.type, reinterpret_cast<BYTE*>(value.bytes.data()), &size);
        // On ERROR_MORE_DATA the call has put the new size in `size`: a value grown from 5 to 9
        // bytes fails once, then is read with 9.
        if (status == ERROR_SUCCESS) {
            // The value may also have shrunk, so the bytes are cut to what was really read.
            value.bytes.resize(size);
            return value;
        }
        if (status != ERROR_MORE_DATA)
            return std::nullopt;
    }
}

bool RegistryKey::writeValue(const char* name, const RegistryValue& value) const
{
    return RegSetValueExA(key_, name, 0, value.type, reinterpret_cast<const BYTE*>(value.bytes.data()),
                          static_cast<DWORD>(value.bytes.size())) == ERROR_SUCCESS;
}

bool RegistryKey::removeValue(const char* name) const
{
    return RegDeleteValueA(key_, name) == ERROR_SUCCESS;
}

std::optional<std::int32_t> RegistryKey::readNumber(const char* name) const
{
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    // A longer value already fails the call for want of room; the size test catches a shorter one.
    if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return std::nullopt;
    // The bits are kept, so 0xFFFFFFFF reads as -1, and writeNumber stores -1 as the same bits.
    return static_cast<std::int32_t>(value);
}

void RegistryKey::writeNumber(const char* name, std::int32_t value) const
{
    const auto number = static_cast<DWORD>(value);
    RegSetValueExA(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
}

} // namespace zarvok::win32
