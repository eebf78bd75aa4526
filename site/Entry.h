#pragma once

#include <cstdint>
#include <string>

namespace zarvok::site {

// One entry of the world table. `place` is 1 for the highest score; ties go
// to the earlier submission (the lower id). `submitted` is in seconds since
// 1970 (UTC).
struct Entry {
    std::int64_t id = 0;
    std::int64_t place = 0;
    std::int32_t score = 0;
    std::string name;
    std::string rank;
    std::int32_t days = 0;
    std::int64_t submitted = 0;
    friend bool operator==(const Entry&, const Entry&) = default;
};

} // namespace zarvok::site
