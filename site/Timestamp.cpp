/*
 * Formats seconds since 1970 as UTC text with the largest unit first, so that times in four-digit
 * years sort as text in time order.
 */
#include "site/Timestamp.h"

#include <array>
#include <chrono>
#include <ctime>

namespace zarvok::site {

std::string isoUtc(std::int64_t seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // Fills the caller's own struct, where gmtime would share one between threads.
    gmtime_r(&time, &parts);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &parts);
    return std::string(text.data(), length);
}

std::string dateUtc(std::int64_t seconds)
{
    return isoUtc(seconds).substr(0, 10);
}

std::int64_t secondsNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace zarvok::site
