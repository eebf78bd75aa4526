#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarvok {

// The per-user settings key. The game opens it and never creates it.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual bool isOpen() const = 0;
    // Whether `name` holds a value, of any type.
    virtual bool has(std::string_view name) const = 0;
    // The text of a string value; nothing when it is missing or not a string.
    virtual std::optional<std::string> read(std::string_view name) const = 0;
    // Stores `value` as a plain string.
    virtual void write(std::string_view name, std::string_view value) = 0;
    // Copies value `from` to `to` as stored, any type; removes `to` when `from` is missing.
    virtual void move(std::string_view from, std::string_view to) = 0;
};

} // namespace zarvok
