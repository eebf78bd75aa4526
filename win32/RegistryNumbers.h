#pragma once

#include "ports/NumberStore.h"

namespace zarvok::win32 {

// The placements and the sound switch as REG_DWORD values of the per-user
// key Software\Zarvok, opened for every access and never created.
class RegistryNumbers : public NumberStore {
public:
    bool isOpen() const override;
    std::optional<std::int32_t> readNumber(std::string_view name) const override;
    void writeNumber(std::string_view name, std::int32_t value) override;
};

} // namespace zarvok::win32
