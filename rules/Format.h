#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zarvok {

// Dollars with comma thousands separators and no currency sign: messages put
// their own "$" in front.
std::string formatMoney(std::int64_t value);

// printf-style: oneFormat when n is exactly 1, manyFormat otherwise; either
// may use n through "%d".
std::string formatCount(std::int32_t n, std::string_view oneFormat, std::string_view manyFormat);

// "a unit" or "%d units".
std::string formatUnits(std::int32_t n);

// A number as typed: leading white space, an optional sign, then digits up
// to the first non-digit; no digits read as 0. A number too large for 32 bits
// reads as the largest (or, negative, the smallest) 32-bit value, never as a
// smaller one.
std::int32_t parseInt32(std::string_view text);

// Fills the "%s", "%d" and "%%" directives of a message format in order.
// Each argument is taken as text; numbers are written plainly.
class Arg {
public:
    Arg(std::string_view text) : text_(text) {}
    Arg(const char* text) : text_(text) {}
    Arg(const std::string& text) : text_(text) {}
    Arg(std::int64_t value) : text_(std::to_string(value)) {}
    Arg(std::int32_t value) : text_(std::to_string(value)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

std::string format(std::string_view pattern, std::initializer_list<Arg> args);

} // namespace zarvok
