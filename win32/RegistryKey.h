#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zarvok::win32 {

// A value as stored: its type (REG_SZ, REG_DWORD, ...) and its bytes.
struct RegistryValue {
    DWORD type = REG_NONE;
    std::string bytes;
    // The bytes without the NULs that end a string.
    std::string text() const { return bytes.substr(0, bytes.find_last_not_of('\0') + 1); }
    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// An open registry key, closed with its owner.
class RegistryKey {
public:
    static std::optional<RegistryKey> open(HKEY root, const char* path, REGSAM access);
    // Creates or opens the subkey `name` of `parent` for writing.
    static std::optional<RegistryKey> create(HKEY parent, const char* name);
    RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    HKEY handle() const { return key_; }
    // A string value, read whole whatever its length; nothing when it is
    // missing or not a string.
    std::optional<std::string> readString(const char* name) const;
    bool writeString(const char* name, std::string_view value) const;
    // Whether the value exists, of any type.
    bool contains(const char* name) const;
    // A value of any type, read whole; nothing when it is missing.
    std::optional<RegistryValue> readValue(const char* name) const;
    bool writeValue(const char* name, const RegistryValue& value) const;
    bool removeValue(const char* name) const;
    // A REG_DWORD value of exactly four bytes; nothing for any other.
    std::optional<std::int32_t> readNumber(const char* name) const;
    void writeNumber(const char* name, std::int32_t value) const;

private:
    explicit RegistryKey(HKEY key) : key_(key) {}
    HKEY key_ = nullptr;
};

} // namespace zarvok::win32
