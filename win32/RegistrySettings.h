#pragma once

#include "ports/SettingsStore.h"
#include "win32/RegistryKey.h"

namespace zarvok::win32 {

// The per-user key Software\Zarvok. It is opened for every access and never
// created: the installer makes it. REG_SZ, REG_EXPAND_SZ (not expanded) and
// REG_MULTI_SZ values all read as strings.
class RegistrySettings : public SettingsStore {
public:
    bool isOpen() const override;
    bool has(std::string_view name) const override;
    std::optional<std::string> read(std::string_view name) const override;
    void write(std::string_view name, std::string_view value) override;
    void move(std::string_view from, std::string_view to) override;
};

} // namespace zarvok::win32
