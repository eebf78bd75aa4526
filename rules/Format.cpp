/*
 * Turns numbers into the text that messages and lists show, and typed text back into numbers.
 * Counted messages go through formatCount, which picks a pattern and leaves the substitution to
 * format. Nothing here keeps state between calls.
 */
#include "rules/Format.h"

#include <limits>

namespace zarvok {

std::string formatMoney(std::int64_t value)
{
    const bool negative = value < 0;
    const std::string digits = std::to_string(negative ? -value : value);
    std::string text = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come number a multiple of three: 1234567
        // gets one at i = 1 (6 left) and at i = 4 (3 left), giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

std::string formatCount(std::int32_t n, std::string_view oneFormat, std::string_view manyFormat)
{
    return format(n == 1 ? oneFormat : manyFormat, {n});
}

std::string formatUnits(std::int32_t n)
{
    return formatCount(n, "a unit", "%d units");
}

std::string format(std::string_view pattern, std::initializer_list<Arg> args)
{
    std::string text;
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A % that ends the pattern is copied as it stands, which also keeps the ++i below inside
        // the pattern.
        if (c != '%' || i + 1 == pattern.size()) {
            text += c;
            continue;
        }
        const char directive = pattern[++i];
        if (directive == '%') {
            text += '%';
        } else if (next != args.end()) {
            // The directive's letter is not checked against the argument, and once the arguments
            // run out a directive yields nothing.
            text += next->text();
            ++next;
        }
    }
    return text;
}

std::int32_t parseInt32(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Pinning to limit + 1 after each digit stops a long run of digits from overflowing 64
        // bits, yet still marks the value as too large.
        if (value > limit)
            value = limit + 1;
    }
    if (negative)
        return static_cast<std::int32_t>(value > limit ? -limit - 1 : -value);
    return static_cast<std::int32_t>(value > limit ? limit : value);
}

} // namespace zarvok
