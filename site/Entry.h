#pragma once

#include <cstdint>
#include <string>

namespace zarvok::site {

// One entry of the world table. `place` is 1 for the highest score; ties go
// to the earlier submission (the lower id). `submitted` is in seconds since
// 1970 (UTC). A verified entry's game was played again by the site from its
// replay; `daily` names the UTC date whose market it was played on.
struct Entry {
    std::int64_t id = 0;
    std::int64_t place = 0;
    std::int32_t score = 0;
    std::string name;
    std::string rank;
    std::int32_t days = 0;
    std::int64_t submitted = 0;
    bool verified = false;
    std::string daily; // "YYYY-MM-DD", or empty: the game's own seed
    friend bool operator==(const Entry&, const Entry&) = default;
};

} // namespace zarvok::site
