#pragma once

#include "scores/SettingsStore.h"
#include "shell/RegistryKey.h"

namespace zarvok::win32 {

// The per-user key Software\Zarvok. It is opened for every access and never
// created: the installer makes it.
class RegistrySettings : public SettingsStore {
public:
    bool isOpen() const override;
    std::optional<std::string> read(std::string_view name) const override;
    void write(std::string_view name, std::string_view value) override;
};

} // namespace zarvok::win32
