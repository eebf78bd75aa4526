/*
 * Checks windows1252ToUtf8 against written-out pairs and its refusal of undefined bytes.
 */
#include "site/Windows1252.h"

#include <gtest/gtest.h>

namespace zarvok::site::test {

TEST(Windows1252, ConvertsEachRangeToUtf8)
{
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    // From 0xA0 up a byte's number is its code point, so 0xE9 becomes C3 A9; the bytes before that
    // need a table.
    const Case cases[] = {
        {"Plain", "Plain"},
        {"\x80", "\xE2\x82\xAC"},         // euro sign, U+20AC
        {"\x8A\x9F", "\xC5\xA0\xC5\xB8"}, // S caron U+0160, Y diaeresis U+0178
        {"\x99", "\xE2\x84\xA2"},         // trade mark U+2122
        {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windows1252ToUtf8(c.bytes), c.utf8);
}

TEST(Windows1252, RefusesTheFiveUndefinedBytes)
{
    // The good "a" in front shows that one undefined byte refuses the whole string.
    for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
        EXPECT_EQ(windows1252ToUtf8(std::string("a") + byte), std::nullopt) << int(static_cast<unsigned char>(byte));
}

} // namespace zarvok::site::test
