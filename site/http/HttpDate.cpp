/*
 * Formats the current time for the Date header, keeping the text per thread so that calls within
 * the same second reuse it and threads need no lock.
 */
#include "site/http/HttpDate.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace zarvok::site::http {

namespace {

// English names whatever the locale, as HTTP wants them.
constexpr std::array<const char*, 7> weekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

std::string_view httpDateNow()
{
    // -1 matches no present time, so a thread's first call formats the text.
    thread_local std::time_t written = -1;
    thread_local std::array<char, 32> text{};
    thread_local int length = 0;
    const std::time_t now = std::time(nullptr);
    if (now != written) {
        std::tm parts{};
        gmtime_r(&now, &parts);
        // The text takes 29 characters plus its terminator, within the 32. tm_mon counts from 0,
        // as `months` does, and tm_year from 1900.
        length = std::snprintf(text.data(), text.size(), "%s, %02d %s %04d %02d:%02d:%02d GMT",
                               weekdays[static_cast<std::size_t>(parts.tm_wday)], parts.tm_mday,
                               months[static_cast<std::size_t>(parts.tm_mon)], parts.tm_year + 1900, parts.tm_hour,
                               parts.tm_min, parts.tm_sec);
        written = now;
    }
    return std::string_view(text.data(), static_cast<std::size_t>(length));
}

} // namespace zarvok::site::http
