/*
 * Runs codes through the validator and looks at which of its two answers comes back: the
 * submission read from the code, or a refusal with a reason. Good codes are made from plain record
 * texts, so the expected fields can be written beside them. The bad ones come from the list that
 * the HTTP tests use too.
 */
#include "Codes.h"
#include "site/CodeValidator.h"

#include <gtest/gtest.h>

namespace zarvok::site::test {

namespace {

// On a refusal it records a failure and returns an empty submission, so the caller's loop goes on
// to the remaining cases.
Submission acceptedSubmission(std::string_view code)
{
    const auto checked = checkCode(code);
    if (const auto* refusal = std::get_if<Refusal>(&checked)) {
        ADD_FAILURE() << "refused: " << refusal->reason;
        return {};
    }
    return std::get<ValidCode>(checked).submission;
}

} // namespace

TEST(CodeValidator, AcceptsEveryRecordTheGameCanWrite)
{
    struct Case {
        std::string record;
        Submission expected;
    };
    // 63 characters is the longest name taken; the list of bad codes has one of 64. The cases also
    // touch both ends of the score, 0 and 2,147,483,647, and of the days, 1 and 55.
    const std::string longest(63, 'n');
    const Case cases[] = {
        {"1234567,Ann Lee,dealer,30", {1234567, "Ann Lee", "dealer", 30}},
        {"0,x,wannabe,1", {0, "x", "wannabe", 1}},
        {"2147483647," + longest + ",zarvok,55", {2147483647, longest, "zarvok", 55}},
        {"40000,  spaced  ,small-time operator,35", {40000, "  spaced  ", "small-time operator", 35}},
        {"300000,<b>&amp;</b>,big-time dealer,12", {300000, "<b>&amp;</b>", "big-time dealer", 12}},
        // Windows-1252: 0xE9 e acute, 0x80 euro sign, 0x9F Y diaeresis.
        {"2500000,Ren\xE9\x80\x9F,distributor,40", {2500000, "Ren\u00E9\u20AC\u0178", "distributor", 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acceptedSubmission(codeFor(c.record)), c.expected) << c.record;
}

TEST(CodeValidator, IgnoresSurroundingWhitespaceAndKeepsTheCodeWithout)
{
    const std::string code = codeFor("5,Ann,wannabe,5");
    const auto checked = checkCode(" \r\n\t" + code + "\r\n ");
    // Stops here on a refusal, since std::get on the other alternative would throw.
    ASSERT_TRUE(std::holds_alternative<ValidCode>(checked));
    EXPECT_EQ(std::get<ValidCode>(checked).code, code);
}

TEST(CodeValidator, RefusesEachBrokenRuleWithItsReason)
{
    for (const BadCode& bad : badCodes()) {
        const auto checked = checkCode(bad.code);
        ASSERT_TRUE(std::holds_alternative<Refusal>(checked)) << bad.rule;
        EXPECT_NE(std::get<Refusal>(checked).reason.find(bad.reason), std::string::npos)
            << bad.rule << ": " << std::get<Refusal>(checked).reason;
    }
}

} // namespace zarvok::site::test
