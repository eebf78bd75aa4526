/*
 * Runs daily loan settlements and checks the interest, fees, warnings, visits and beatings that
 * come from them. Each test sets up loans by shark index, debt and elapsed days, calls settleLoans
 * once per simulated day, and reads back the loans, the recorded port lines or the recorded
 * visits. A visit reaches the test through ports.onVisit, which opens the presenter on a recorder
 * and returns how the visit ended. Tests with a beating seed the random generator first, since the
 * damage is drawn from it.
 */
#include "support/GameSetup.h"
#include "trading/LoanSettlement.h"
#include "trading/LoanVisit.h"

#include <gtest/gtest.h>

namespace zarvok::test {

namespace {

struct VisitRecorder : VisitView {
    void setTitle(std::string_view text) override { title = text; }
    void setIcon(int resource) override { icon = resource; }
    void setStory(std::string_view text) override { story = text; }
    void enableButtons(bool r, bool d, bool c) override
    {
        repay = r;
        dontPay = d;
        close = c;
    }
    std::string title, story;
    int icon = 0;
    bool repay = false, dontPay = false, close = false;
};

struct LoanTest : ::testing::Test {
    LoanTest()
    {
        setUpRunningGame(game, 5);
        // The recorder must be in the vector before open writes to it, and the log line comes
        // after open because the title is set there. A later visit can move the recorders as the
        // vector grows, so a reference to one must not be kept beyond the call.
        ports.onVisit = [this](VisitPresenter& visit) {
            visits.emplace_back();
            visit.open(visits.back());
            ports.lines.push_back("visit " + visits.back().title);
            return answer;
        };
    }
    // The penalty starts at 0 and is worked out by the next settlement. The elapsed days are those
    // before that settlement, which adds one.
    void borrow(int shark, std::int32_t debt, std::int32_t elapsed = 0) { game.loans[shark] = {debt, 0, elapsed}; }

    FakePorts ports;
    Game game{ports.ports()};
    std::vector<VisitRecorder> visits;
    VisitEnd answer = VisitEnd::DontPay;
};

} // namespace

TEST_F(LoanTest, InterestCompoundsDailyAndTheFeeIsHalfADaysInterest)
{
    borrow(4, 1000);
    // 1000 + 15 % is 1150, and the fee is 1150 x 15 / 200 = 86.25, cut to 86. The second day
    // starts from 1150: 1322.5 is cut to 1322, and its fee of 99.15 to 99.
    settleLoans(game);
    EXPECT_EQ(game.loans[4].debt, 1150);
    EXPECT_EQ(game.loans[4].penalty, 86);
    settleLoans(game);
    EXPECT_EQ(game.loans[4].debt, 1322);
    EXPECT_EQ(game.loans[4].penalty, 99);
    EXPECT_EQ(game.loans[4].elapsed, 2);
    EXPECT_TRUE(ports.lines.empty());
}

TEST_F(LoanTest, OddLennyWarnsOnTheDueDayAndVisitsTheNext)
{
    borrow(0, 1000);
    // Sixty per cent a day gives 1600, then 2560. The fee is taken from the grown debt: 1600 x 60
    // / 200 = 480.
    settleLoans(game);
    EXPECT_EQ(game.loans[0].debt, 1600);
    EXPECT_EQ(game.loans[0].penalty, 480);
    EXPECT_EQ(ports.take(), std::vector<std::string>{"log 255,0,0 Odd Lenny is going to be stopping by tomorrow!"});

    settleLoans(game);
    EXPECT_EQ(game.loans[0].debt, 2560);
    EXPECT_EQ(ports.take(), (std::vector<std::string>{"sound 601", "visit Odd Lenny visits"}));
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].icon, 201);
    EXPECT_EQ(visits[0].story, "Odd Lenny and his boys have stopped by!\r\nLooks like you don't have enough money to repay him...");
    EXPECT_FALSE(visits[0].repay);
    EXPECT_TRUE(visits[0].dontPay);
    EXPECT_FALSE(visits[0].close);
}

TEST_F(LoanTest, TheOpeningLoanTalksForThreeDaysThenBeats)
{
    borrow(4, 1000);
    game.state.cash = 1000000;
    std::vector<std::string> sounds;
    for (int day = 1; day <= 10; ++day) {
        // Reseeding every day keeps the draws of day 10 the same, however many numbers the earlier
        // days used.
        game.random.seed(22);
        settleLoans(game);
        for (const std::string& line : ports.take())
            sounds.push_back(std::to_string(day) + " " + line);
    }
    // Seed 22 draws 110 (110 % 25 = 10 points) and 14808 (sound 101 + 3).
    EXPECT_EQ(sounds, (std::vector<std::string>{
                          "6 log 255,0,0 Zezazuz is going to be stopping by tomorrow!",
                          "7 sound 601", "7 visit Zezazuz visits",
                          "8 sound 602", "8 visit Zezazuz visits",
                          "9 sound 603", "9 visit Zezazuz visits",
                          "10 sound 104", "10 visit Zezazuz visits",
                      }));
    // One beating of 10 points from 100; the talks on days 7 to 9 cost no health.
    EXPECT_EQ(game.state.health, 90);
    EXPECT_EQ(visits.back().story,
              "Zezazuz and his boys have stopped by!\r\nThey teach you a lesson!\r\nGood thing you have enough cash on hand.");
    EXPECT_TRUE(visits.back().repay);
}

TEST_F(LoanTest, ABeatingToExactlyZeroKillsAndLeavesOnlyClose)
{
    borrow(4, 1000, 9); // the next settlement is the fourth day overdue
    game.state.health = 10;
    game.random.seed(22);
    // Close is the one button left enabled after a fatal beating, so this is the answer a dialog
    // could give.
    answer = VisitEnd::Closed;
    settleLoans(game);
    EXPECT_EQ(game.state.health, 0);
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].story, "Zezazuz and his boys have stopped by!\r\nOh oh, looks like they've killed you!");
    EXPECT_FALSE(visits[0].repay);
    EXPECT_FALSE(visits[0].dontPay);
    EXPECT_TRUE(visits[0].close);
}

TEST_F(LoanTest, EveryOverdueSharkVisitsInRosterOrderEvenAfterAFatalBeating)
{
    borrow(1, 1000, 6);
    borrow(3, 1000, 5);
    // The first visitor's 10 points exceed this health, so the second visit meets a player who is
    // already dead.
    game.state.health = 1;
    game.random.seed(22);
    settleLoans(game);
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[0].title, "One-eyed Wilbur visits");
    EXPECT_EQ(visits[1].title, "Strange ear Leonard visits");
    EXPECT_TRUE(game.isDead());
    // A talk visit does no harm and says nothing of money to a dead man.
    EXPECT_EQ(visits[1].story, "Strange ear Leonard and his boys have stopped by!");
}

TEST_F(LoanTest, RepayingAtAVisitPaysExactlyTheDebt)
{
    borrow(2, 1000, 4);
    game.state.cash = 5000;
    answer = VisitEnd::Repay;
    settleLoans(game);
    // 1000 + 40 % = 1400, paid in full with no fee.
    EXPECT_EQ(game.state.cash, 3600);
    EXPECT_EQ(game.loans[2].debt, 0);
    EXPECT_EQ(ports.lines.back(), "sound 201");
    EXPECT_EQ(ports.status.debt, "0");

    // Earlier lines are dropped so that the check below sees the second settlement alone.
    ports.take();
    settleLoans(game);
    EXPECT_TRUE(ports.lines.empty()) << "a repaid loan is gone from the next settlement";
}

TEST_F(LoanTest, CashExactlyEqualToTheDebtIsEnoughToRepayAtAVisit)
{
    // Laughing Max's 1,000 grows by 40 % to 1,400 on the first day overdue: a talk, no draws.
    const struct {
        std::int32_t cash;
        bool repay;
        std::string money;
        std::int32_t cashAfter;
        std::int32_t debtAfter;
    } cases[] = {
        {1400, true, "Good thing you have enough cash on hand.", 0, 0},
        {1399, false, "Looks like you don't have enough money to repay him...", 1399, 1400},
    };
    // Like the dialog, the player can press Repay Loan only while it is enabled.
    ports.onVisit = [this](VisitPresenter& visit) {
        visits.emplace_back();
        visit.open(visits.back());
        return visit.repayEnabled() ? VisitEnd::Repay : VisitEnd::DontPay;
    };
    for (const auto& c : cases) {
        setUpRunningGame(game, 5, c.cash);
        // The whole loan is overwritten, elapsed days included, and clearing the visits keeps the
        // count at one per case.
        borrow(2, 1000, 4);
        visits.clear();
        settleLoans(game);

        ASSERT_EQ(visits.size(), 1u) << c.cash;
        EXPECT_EQ(visits[0].repay, c.repay) << c.cash;
        EXPECT_TRUE(visits[0].dontPay) << c.cash;
        EXPECT_EQ(visits[0].story, "Laughing Max and his boys have stopped by!\r\n" + c.money) << c.cash;
        EXPECT_EQ(game.state.cash, c.cashAfter) << c.cash;
        EXPECT_EQ(game.loans[2].debt, c.debtAfter) << c.cash;
    }
}

TEST_F(LoanTest, DebtsStopAtTheLargest32BitValue)
{
    // 2000000000 + 60 % is 3200000000, too large for a signed 32-bit value, so the debt is held at
    // 2147483647. The second loan starts at that limit, and the total of the two is held there as
    // well.
    borrow(0, 2000000000);
    borrow(1, 2147483647);
    settleLoans(game);
    EXPECT_EQ(game.loans[0].debt, 2147483647);
    EXPECT_EQ(game.loans[0].penalty, 644245094); // 2147483647 x 60 / 200
    EXPECT_EQ(game.loans[1].debt, 2147483647);
    EXPECT_EQ(totalDebt(game), 2147483647);
}

} // namespace zarvok::test
