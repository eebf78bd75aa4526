/*
 * Checks the text form of a high score entry and the rules for what goes into it. recordText
 * builds the text, scramble turns it into the stored code, and readRecord goes back from code to
 * record, refusing codes that are too long or do not parse. The final score and the name rule are
 * checked apart from the table.
 */
#include "scores/HighScores.h"
#include "scores/Scrambler.h"
#include "support/EndOfGame.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace zarvok::test {

namespace {

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

} // namespace

TEST(HighScoreRecord, ParsesFromTheRight)
{
    struct Case {
        std::string text;
        std::optional<HighScoreRecord> record;
    };
    // The last three commas cut off days, rank and name, and what is left is the score. ",,," has
    // just enough commas, so its empty score reads as 0, while two commas give no record. A score
    // beyond 32 bits stops at the limit.
    const Case cases[] = {
        {"1234,Bob,dealer,30", HighScoreRecord{1234, "Bob", "dealer", "30"}},
        {"0,no name,small-time operator,11", HighScoreRecord{0, "no name", "small-time operator", "11"}},
        // Stray commas can only land in the score, which reads up to them.
        {"12,34,Bob,dealer,30", HighScoreRecord{12, "Bob", "dealer", "30"}},
        {",,,", HighScoreRecord{0, "", "", ""}},
        {"99999999999,n,r,d", HighScoreRecord{int32Max, "n", "r", "d"}},
        {"1,Bob,dealer", std::nullopt},
        {",,", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseRecord(c.text), c.record) << c.text;
}

TEST(HighScoreRecord, TextRoundTripsThroughParse)
{
    // The hex escapes end before r and m, which are no hex digits, so each stands for one byte.
    // Bytes above 127 must survive both directions.
    const std::string text = recordText(2147483647, "J\xE9r\xF4me", "zarvok", 45);
    EXPECT_EQ(text, "2147483647,J\xE9r\xF4me,zarvok,45");
    EXPECT_EQ(parseRecord(text), (HighScoreRecord{2147483647, "J\xE9r\xF4me", "zarvok", "45"}));
}

// The longest record: "-2147483648", a 63-character name, "small-time
// operator", 55 days (30 and five promotions' 5) and three commas make
// 11 + 63 + 19 + 2 + 3 = 98 characters, so the longest code is 294.
TEST(HighScoreRecord, ACodeLongerThanTheGameWritesDoesNotRead)
{
    EXPECT_EQ(longestCode, 294u);
    Random random{7};
    const std::string longest =
        scramble(recordText(int32Min, std::string(63, 'n'), "small-time operator", 55), random);
    ASSERT_EQ(longest.size(), 294u);
    EXPECT_EQ(readRecord(longest), (HighScoreRecord{int32Min, std::string(63, 'n'), "small-time operator", "55"}));
    // One character beyond the limit of 294 is refused, although the code before it is good.
    EXPECT_EQ(readRecord(longest + "A"), std::nullopt);
    // 99 characters that would read as a record.
    const std::string tooLong = recordText(5, std::string(74, 'n'), "small-time operator", 55);
    // 1 + 74 + 19 + 2 + 3 = 99 characters, so the code has 297 and fails on length alone.
    EXPECT_EQ(readRecord(scramble(tooLong, random)), std::nullopt);
    // This one is short enough but has only two commas.
    EXPECT_EQ(readRecord(scramble("1,Bob,dealer", random)), std::nullopt);
}

TEST(HighScoreRecord, NameRule)
{
    // A name needs 1 to 63 characters and no comma, since the comma separates the fields of a
    // record.
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"", false},
        {"x", true},
        {std::string(63, 'a'), true},
        {std::string(64, 'a'), false},
        {"a,b", false},
        {",", false},
        {"J\xE9r\xF4me", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isAcceptableName(c.name), c.accepted) << "\"" << c.name << "\"";
}

TEST(HighScoreRecord, FinalScoreIsCashPlusBankMinusDebtWithoutWrapping)
{
    const struct {
        std::int32_t cash, bank, debt, score;
    } cases[] = {
        {100, 200, 400, -100},
        {2000, 0, 1000, 1000},
        {int32Max, int32Max, 0, int32Max},
        {int32Min, 0, int32Max, int32Min},
    };
    for (const auto& c : cases) {
        EndOfGame end;
        end.finishWith(c.cash, c.bank, c.debt);
        // Goods still held must not add to the score, so every case carries 50 of them.
        end.game.goods[0].held = 50;
        EXPECT_EQ(finalScore(end.game), c.score) << c.cash << " + " << c.bank << " - " << c.debt;
    }
}

} // namespace zarvok::test
