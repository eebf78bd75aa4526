#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zarvok::win32 {

// An open registry key, closed with its owner.
class RegistryKey {
public:
    static std::optional<RegistryKey> open(HKEY root, const char* path, REGSAM access);
    RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    HKEY handle() const { return key_; }
    // A string value, read whole whatever its length; nothing when it is
    // missing or not a string.
    std::optional<std::string> readString(const char* name) const;
    void writeString(const char* name, std::string_view value) const;

private:
    explicit RegistryKey(HKEY key) : key_(key) {}
    HKEY key_ = nullptr;
};

} // namespace zarvok::win32
