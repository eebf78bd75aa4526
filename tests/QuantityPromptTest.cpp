/*
 * Checks which numbers a quantity prompt takes and when its OK button is enabled. The range check
 * is tried on plain and parsed numbers first. The presenter is then opened on a recording view,
 * sent text as if the player typed it, and read back through `accept`.
 */
#include "trading/QuantityPrompt.h"

#include <gtest/gtest.h>

namespace zarvok {

TEST(IsAcceptableQuantity, ATooLongNumberIsNeverAcceptedAsASmallerOne)
{
    // 4294967301 would wrap to 5 in 32 bits.
    EXPECT_FALSE(isAcceptableQuantity(parseInt32("4294967301"), 5));
    // Under this maximum a wrapped 5 would pass, while a result clamped to 2147483647 would still
    // be one too many.
    EXPECT_FALSE(isAcceptableQuantity(parseInt32("4294967301"), 2147483646));
}

TEST(IsAcceptableQuantity, TakesOneUpToTheMaximum)
{
    EXPECT_TRUE(isAcceptableQuantity(5, 5));
    EXPECT_TRUE(isAcceptableQuantity(1, 5));
    EXPECT_FALSE(isAcceptableQuantity(6, 5));
    EXPECT_FALSE(isAcceptableQuantity(0, 5));
    EXPECT_FALSE(isAcceptableQuantity(-1, 5));
    // A maximum of 0 leaves an empty range, so even 1 is refused.
    EXPECT_FALSE(isAcceptableQuantity(1, 0));
}

namespace {

struct PromptRecorder : QuantityPromptView {
    void setCaption(std::string_view text) override { caption = text; }
    void setMessage(std::string_view text) override { message = text; }
    void setQuestion(std::string_view text) override { question = text; }
    void setNumberText(std::string_view text) override { number = text; }
    void enableOk(bool enabled) override { ok = enabled; }
    std::string caption, message, question, number;
    // Starts true, so a disabled OK seen by a test must come from an `enableOk(false)` call.
    bool ok = true;
};

} // namespace

TEST(QuantityPromptPresenter, OpensWithTheMaximumInTheBoxAndOkFollowingTheText)
{
    // The empty question is replaced by the default buying one; a question that is given is shown
    // unchanged.
    QuantityPromptPresenter prompt({"Buying Kat", "Kat is cheap.", "", 3});
    PromptRecorder view;
    prompt.open(view);
    EXPECT_EQ(view.caption, "Buying Kat");
    EXPECT_EQ(view.message, "Kat is cheap.");
    EXPECT_EQ(view.question, "How many do you wish to buy?");
    EXPECT_EQ(view.number, "3");
    EXPECT_TRUE(view.ok);
    EXPECT_EQ(prompt.accept(), 3);

    prompt.textChanged("4");
    EXPECT_FALSE(view.ok);
    prompt.textChanged("2");
    EXPECT_TRUE(view.ok);
    EXPECT_EQ(prompt.accept(), 2);
}

TEST(QuantityPromptPresenter, AMaximumBelowOneLeavesOkDisabledFromTheStart)
{
    for (const std::int32_t maximum : {0, -5}) {
        QuantityPromptPresenter prompt({"Bribe", "You have $0 to bribe them with.", "How much?", maximum});
        PromptRecorder view;
        prompt.open(view);
        EXPECT_FALSE(view.ok) << maximum;
        EXPECT_EQ(view.question, "How much?");
    }
}

} // namespace zarvok
