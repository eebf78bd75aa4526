#include "rules/Random.h"
#include "scores/Scrambler.h"

#include <gtest/gtest.h>

#include <string>

namespace zarvok::test {

namespace {

// 'a' = 0x61 (high 6, low 1), '!' = 0x21 (high 2, low 1): short enough that a
// three-character text wraps it.
constexpr std::string_view shortKey = "a!";

// Every byte value, twice over: longer than the shipped key, so it wraps too.
std::string everyByteTwice()
{
    std::string text;
    for (int round = 0; round < 2; ++round)
        for (int c = 0; c < 256; ++c)
            text += static_cast<char>(c);
    return text;
}

bool isLetterAToP(char c) { return c >= 'A' && c <= 'P'; }

} // namespace

// Seed 1 draws 41, 18467, 6334, 26500: n = 9, 3, 14 for the three characters.
// "H" (0x48) with 'a', n 9: 65+(6^9)=P, 65+(4^6^9)=L, 65+((0x48^0x61)&15^9)=A.
// "i" (0x69) with '!', n 3: 65+(2^3)=B, 65+(6^2^3)=H, 65+((0x69^0x21)&15^3)=L.
// 0xE9 (-23) with 'a' again, n 14: 65+(6^14)=I, 65+((-23>>4)^6^14)=65-10='7',
// 65+((0xE9^0x61)&15^14)=G.
TEST(Scrambler, KnownCodeForFixedSeedAndKey)
{
    Random random(1);
    const std::string text = "Hi\xE9";
    const std::string code = scramble(text, random, shortKey);
    EXPECT_EQ(code, "PLABHLI7G");
    EXPECT_EQ(random(), 26500) << "one draw per character";
    EXPECT_EQ(unscramble(code, shortKey), text);
}

TEST(Scrambler, UnscrambleReadsWholeGroupsOnly)
{
    EXPECT_EQ(unscramble("PLABHLI7", shortKey), "Hi");
    EXPECT_EQ(unscramble("PLABHLI", shortKey), "Hi");
    EXPECT_EQ(unscramble("PL", shortKey), "");
}

TEST(Scrambler, EmptyTextGivesEmptyCodeAndDrawsNothing)
{
    Random random(7);
    EXPECT_EQ(scramble("", random), "");
    EXPECT_EQ(random.state(), 7u);
    EXPECT_EQ(unscramble(""), "");
}

TEST(Scrambler, EveryByteRoundTripsWithTheBuildKeyInItsAlphabet)
{
    Random random(12345);
    const std::string text = everyByteTwice();
    const std::string code = scramble(text, random);
    ASSERT_EQ(code.size(), text.size() * 3);
    EXPECT_EQ(unscramble(code), text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const char middle = code[3 * i + 1];
        EXPECT_TRUE(isLetterAToP(code[3 * i])) << "character " << int{c};
        EXPECT_TRUE(isLetterAToP(code[3 * i + 2])) << "character " << int{c};
        if (c < 128) {
            EXPECT_TRUE(isLetterAToP(middle)) << "character " << int{c};
        } else {
            EXPECT_TRUE(middle >= 49 && middle <= 64) << "character " << int{c};
        }
    }
}

TEST(Scrambler, SameTextScramblesDifferentlyEachTime)
{
    Random random(99);
    const std::string text = "1000,Somebody,dealer,30";
    const std::string first = scramble(text, random);
    const std::string second = scramble(text, random);
    EXPECT_NE(first, second);
    EXPECT_EQ(unscramble(first), text);
    EXPECT_EQ(unscramble(second), text);
}

TEST(Scrambler, EditedCodesDecodeToSomeTextWithoutFailing)
{
    EXPECT_EQ(unscramble("abc\x01\xff~zzz").size(), 3u);
}

} // namespace zarvok::test
