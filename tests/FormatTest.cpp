/*
 * Runs the number and text helpers on fixed inputs and compares exact results: comma grouping,
 * singular and plural wording, directive filling, and integer reading that answers unusable text
 * with 0 and too large a number with a limit.
 */
#include "rules/Format.h"

#include <gtest/gtest.h>

#include <limits>

namespace zarvok {

TEST(FormatMoney, GroupsThousandsWithCommasAndKeepsTheSign)
{
    // The sign does not count as a digit for the grouping, so -100000 gives "-100,000" and not
    // "-,100,000".
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},           {999, "999"},   {1000, "1,000"},          {2500000, "2,500,000"},
        {-999, "-999"},     {-1500, "-1,500"}, {2147483647, "2,147,483,647"}, {-2147483647, "-2,147,483,647"},
        {100000, "100,000"}, {-100000, "-100,000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatMoney(value), text) << value;
}

TEST(FormatCount, ChoosesTheSingularOnlyForExactlyOne)
{
    // The singular text comes back with no number put in. 0 and -1 take the plural, and 1500 shows
    // that counts, unlike money, get no commas.
    EXPECT_EQ(formatUnits(1), "a unit");
    EXPECT_EQ(formatUnits(0), "0 units");
    EXPECT_EQ(formatUnits(2), "2 units");
    EXPECT_EQ(formatUnits(-1), "-1 units");
    EXPECT_EQ(formatUnits(1500), "1500 units");
    EXPECT_EQ(formatCount(1, "is only one", "are %d"), "is only one");
    EXPECT_EQ(formatCount(3, "is only one", "are %d"), "are 3");
}

TEST(Format, FillsDirectivesInOrderAndWritesPercentSigns)
{
    // %% uses up no argument, so after 40 the next %d takes 4.
    EXPECT_EQ(format("%s lends at %d%% for %d days, says %s", {"Max", 40, 4, "Max"}),
              "Max lends at 40% for 4 days, says Max");
    EXPECT_EQ(format("no directives", {}), "no directives");
}

TEST(ParseInt32, ReadsLikeTheNumberBox)
{
    constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    // A sign must touch its digits, so "- 3" gives 0, and 2147483648 stops at the largest value
    // instead of wrapping to a negative one.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"5", 5},       {"005", 5},          {"", 0},           {"abc", 0},           {"  12", 12},
        {"12abc", 12},  {"+7", 7},           {"-3", -3},        {"- 3", 0},           {"2147483647", largest},
        {"2147483648", largest},             {"99999999999999999999999", largest},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parseInt32(text), value) << '"' << text << '"';
}

} // namespace zarvok
