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
    virtual std::optional<std::string> read(std::string_view name) const = 0;
    virtual void write(std::string_view name, std::string_view value) = 0;
};

} // namespace zarvok
