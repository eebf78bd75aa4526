#pragma once

#include <cstdint>
#include <string>

namespace zarvok::site {

// Seconds since 1970 as "2024-05-01T13:45:00Z".
std::string isoUtc(std::int64_t seconds);

// The UTC date of seconds since 1970, "2024-05-01".
std::string dateUtc(std::int64_t seconds);

// Seconds since 1970 now.
std::int64_t secondsNow();

} // namespace zarvok::site
