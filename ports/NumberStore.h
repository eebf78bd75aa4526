#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zarvok {

// 32-bit numbers under the per-user key, which is opened and never created.
class NumberStore {
public:
    virtual ~NumberStore() = default;
    virtual bool isOpen() const = 0;
    // Nothing when the key or value is missing, or the value is not a 4-byte number.
    virtual std::optional<std::int32_t> readNumber(std::string_view name) const = 0;
    virtual void writeNumber(std::string_view name, std::int32_t value) = 0;
};

} // namespace zarvok
