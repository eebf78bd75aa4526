/*
 * Checks, writes and hashes calendar dates, so that a day's text alone fixes its 32-bit seed.
 * isDate() tests the length before it reads digits, because digitsAt() does no bounds check of its
 * own. dailySeed() hashes whatever bytes it is given, so a date from outside goes through isDate()
 * first, as parseHeader() does.
 */
#include "replay/Replay.h"

#include <cstdio>

namespace zarvok::replay {

namespace {

int digitsAt(std::string_view text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int daysIn(int year, int month)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

bool isDate(std::string_view date)
{
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return false;
    const int year = digitsAt(date, 0, 4);
    const int month = digitsAt(date, 5, 2);
    const int day = digitsAt(date, 8, 2);
    // The month's range is tested before daysIn(), which indexes its table by month - 1; the -1
    // for a non-digit fails the lower bounds.
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= daysIn(year, month);
}

std::string dateText(int year, unsigned month, unsigned day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, day);
    return text;
}

std::uint32_t dailySeed(std::string_view date)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : date) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace zarvok::replay
