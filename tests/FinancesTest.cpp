/*
 * Tests the money side of the game from two directions: free functions that value a player and cap
 * a loan, and a dialog presenter that moves money between cash and bank, borrows and repays. The
 * dialog tests share a fixture that wires one game to fake ports, a presenter and a view that logs
 * its calls. A typical test sets the balances, opens the presenter on the view, acts as the user
 * would, then compares the game state, the view's last values and the text lines gathered by the
 * ports. Opening comes after the balances are set, because it picks the first choice and amount
 * from them. Table-driven tests build a new presenter and view per case where carried-over
 * selection would matter, while the game itself stays shared.
 */
#include "support/GameSetup.h"
#include "trading/FinancesPresenter.h"
#include "trading/QuantityPrompt.h"

#include <gtest/gtest.h>

#include <limits>

namespace zarvok::test {

namespace {

constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t smallest = std::numeric_limits<std::int32_t>::min();

struct Holding {
    int good;
    std::int32_t held;
    std::int32_t price;
};

// One row of the worth table: the first four fields are set up in the game, shark goes to
// borrowLimit(), and the last two are the expected results.
struct WorthCase {
    std::int32_t cash;
    std::int32_t bank;
    std::int32_t rank;
    std::vector<Holding> goods;
    int shark;
    std::int32_t collateral;
    std::int32_t limit;
};

} // namespace

// The limit is the collateral times the shark's multiplier, held under a ceiling that grows with
// rank. At rank 0, shark 2 lends 3 x 500 = 1,500 on 500 of collateral, but 5,000 of collateral
// gives 3,000 rather than 15,000. Rank 5 lifts shark 0's ceiling from 5,000 to 125,000,000.
TEST(Collateral, AndTheBorrowLimitFollowTheWorthAndTheCreditLimit)
{
    // The price is halved before it is multiplied by the quantity, so an odd price loses its half
    // on each unit: 3 at 101 count as 3 x 50 = 150, not 303 / 2 = 151. Cash and bank count in
    // full, negative balances included.
    const WorthCase cases[] = {
        {500, 0, 0, {}, 2, 500, 1500},
        {5000, 0, 0, {}, 2, 5000, 3000},
        {0, 0, 0, {{0, 3, 101}}, 4, 150, 150},
        // Halved per good: 3 x 50 + 2 x 4, not (303 + 18) / 2.
        {7, -2, 0, {{0, 3, 101}, {1, 2, 9}}, 4, 163, 163},
        {600, 400, 0, {}, 0, 1000, 5000},
        {largest, largest, 5, {}, 0, largest, 125000000},
        // 3 x -1,000,000,000 would wrap to +1,294,967,296 in 32 bits.
        {-1000000000, 0, 0, {}, 2, -1000000000, smallest},
    };
    for (const WorthCase& c : cases) {
        // A new game per case keeps the goods and rank of one row from leaking into the next. The
        // ports are declared first because the game is built from them.
        FakePorts ports;
        Game game{ports.ports()};
        setUpRunningGame(game, 5, c.cash);
        game.state.bank = c.bank;
        game.state.rank = c.rank;
        for (const Holding& holding : c.goods) {
            game.goods[holding.good].held = holding.held;
            game.goods[holding.good].price = holding.price;
        }
        EXPECT_EQ(collateral(game), c.collateral) << "cash " << c.cash << " bank " << c.bank;
        EXPECT_EQ(borrowLimit(game, c.shark), c.limit) << "cash " << c.cash << " shark " << c.shark;
    }
}

// The true total is far above what the result type holds, so the collateral has to stop at the
// largest value. The second check shows that the ceiling still applies to a saturated worth: shark
// 0 lends 5,000 at rank 0.
TEST(Collateral, SaturatesWhenGoodsAreEachWorthMoreThan32Bits)
{
    // Six goods of about 2^61 each overflow even a 64-bit sum, into a negative.
    FakePorts ports;
    Game game{ports.ports()};
    setUpRunningGame(game, 5, 0);
    for (int good = 0; good < 6; ++good) {
        game.goods[good].held = largest;
        game.goods[good].price = largest;
    }
    EXPECT_EQ(collateral(game), largest);
    EXPECT_EQ(borrowLimit(game, 0), 5000);
}

namespace {

std::string flag(bool on)
{
    return on ? "1" : "0";
}

// Stands in for the dialog window. Each call is logged as a short line, for tests that care about
// order or silence, and most also leave their latest value in a field, for tests that care about
// the outcome. Text is copied into strings, so it stays valid after the view passed in has gone.
struct FinancesRecorder : FinancesView {
    void showBalances(std::string_view shownCash, std::string_view shownBank) override
    {
        cash = shownCash;
        bank = shownBank;
        calls.push_back("balances " + cash + " " + bank);
    }
    // The two flags are logged as adjacent digits, deposits first: "choices 10" means deposits on
    // and withdrawals off.
    void enableChoices(bool d, bool w) override
    {
        deposits = d;
        withdrawals = w;
        calls.push_back("choices " + flag(d) + flag(w));
    }
    void enableAmount(bool enabled) override
    {
        amountEnabled = enabled;
        calls.push_back("amount-enabled " + flag(enabled));
    }
    void enableDoIt(bool enabled) override
    {
        doIt = enabled;
        calls.push_back("doit " + flag(enabled));
    }
    void checkChoice(std::optional<int> choice) override
    {
        checked = choice;
        calls.push_back("check " + (choice ? std::to_string(*choice) : "none"));
    }
    void focusChoice(int choice) override { calls.push_back("focus " + std::to_string(choice)); }
    void setAmountText(std::string_view text) override
    {
        amount = text;
        calls.push_back("amount " + amount);
    }
    void addLoanRow(const LoanRow& row) override
    {
        rows.push_back(row);
        calls.push_back("row " + std::to_string(row.shark));
    }
    void updateLoanRow(const LoanRow& row) override
    {
        // The shark number doubles as the row index, which holds because rows are added in shark
        // order from 0. Using at() makes an update for a row that was not added throw instead of
        // writing out of bounds.
        rows.at(static_cast<std::size_t>(row.shark)) = row;
        calls.push_back("update " + std::to_string(row.shark));
    }
    void showDebt(std::string_view total) override
    {
        debt = total;
        calls.push_back("debt " + debt);
    }
    void enableLoanButtons(bool b, bool r) override
    {
        borrow = b;
        repay = r;
        calls.push_back("loan-buttons " + flag(b) + flag(r));
    }
    void setNotice(std::string_view text) override
    {
        notice = text;
        calls.push_back("notice " + notice);
    }

    // The full call history in order. Tests clear it just before an action to prove that the
    // action did not touch the view.
    std::vector<std::string> calls;
    std::string cash, bank, amount, debt, notice;
    std::optional<int> checked;
    std::vector<LoanRow> rows;
    bool deposits = false, withdrawals = false, amountEnabled = false, doIt = false, borrow = false, repay = false;
};

// Shared setup for the dialog tests: a running game with no cash, a presenter that is not yet
// open, and a scripted user for the quantity prompt.
struct FinancesDialog : ::testing::Test {
    FinancesDialog()
    {
        setUpRunningGame(game, 5, 0);
        // Plays the user at the borrow prompt. The prompt is recorded before the answer is looked
        // at, so even a cancelled one can be inspected. With an answer, the text is typed and OK
        // counts as pressed only if the prompt enables it, so an amount the prompt rejects ends
        // like a cancel.
        ports.onQuantity = [this](QuantityPromptPresenter& prompt) {
            prompts.push_back(prompt.prompt());
            if (!answer)
                return false;
            prompt.textChanged(*answer);
            return prompt.okEnabled();
        };
    }
    // Writes the balances first and opens second, since the opening choice and amount depend on
    // them. Loans and goods a test needs must also be in place before this call if the first
    // display is to show them.
    void open(std::int32_t cash, std::int32_t bank)
    {
        game.state.cash = cash;
        game.state.bank = bank;
        finances.open(view);
    }

    // Declaration order matters here: the game is constructed from the ports and the presenter
    // from the game, and members are initialized from top to bottom.
    FakePorts ports;
    Game game{ports.ports()};
    FinancesPresenter finances{game};
    FinancesRecorder view;
    std::vector<QuantityPrompt> prompts;
    std::optional<std::string> answer; // typed into the borrow prompt; none cancels
};

using FinancesTransfer = FinancesDialog;
using FinancesBorrow = FinancesDialog;
using FinancesRepay = FinancesDialog;

// Builds the row expected for a shark with no loan, where the debt and days-left columns are
// empty.
LoanRow plainRow(int shark, std::string name, std::string pays, std::string rate, std::string days)
{
    return {shark, std::move(name), std::move(pays), std::move(rate), std::move(days), "", ""};
}

} // namespace

// Compares the whole call sequence, so adding, dropping or reordering a view call on opening
// breaks it. Days left are the term minus the elapsed days, and go negative when overdue: shark 0
// gives 1 - 2 = -1, shark 4 gives 6 - 1 = 5. The amount box holds plain digits, "1500", while the
// balances are grouped, "1,500". Both loan buttons start off because no row is selected.
TEST_F(FinancesDialog, OpensWithCashToDepositAndShowsEverythingInOrder)
{
    game.loans[0] = {2560, 768, 2};
    game.loans[4] = {1150, 86, 1};
    open(1500, 0);
    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "check 101", "focus 101", "amount 1500", "row 0", "row 1", "row 2", "row 3", "row 4",
                              "balances 1,500 0", "choices 10", "amount-enabled 1", "doit 1", "debt 3,710",
                              "loan-buttons 00", "notice ",
                          }));
    EXPECT_EQ(view.rows, (std::vector<LoanRow>{
                             {0, "Odd Lenny", "5", "60", "1", "2,560", "-1"},
                             plainRow(1, "One-eyed Wilbur", "4", "50", "3"),
                             plainRow(2, "Laughing Max", "3", "40", "4"),
                             plainRow(3, "Strange ear Leonard", "2", "30", "5"),
                             {4, "Zezazuz", "1", "15", "6", "1,150", "5"},
                         }));
}

// Cash is looked at first, and any nonzero value counts, so -50 still opens on a deposit. With no
// cash but money in the bank the dialog opens on withdrawing it all, and with neither nothing is
// checked and the amount stays empty.
TEST_F(FinancesDialog, OpeningChoiceFollowsWhichBalanceIsNotZero)
{
    struct Case {
        std::int32_t cash, bank;
        std::optional<int> checked;
        std::string amount;
        bool deposits, withdrawals, amountEnabled;
    };
    const Case cases[] = {
        {2000, 300, IDC_DEPOSIT_SOME, "2000", true, true, true},
        {-50, 0, IDC_DEPOSIT_SOME, "-50", true, false, true},
        {0, 700, IDC_WITHDRAW_ALL, "700", false, true, true},
        {0, 0, std::nullopt, "", false, false, false},
    };
    for (const Case& c : cases) {
        FinancesPresenter presenter(game);
        FinancesRecorder shown;
        game.state.cash = c.cash;
        game.state.bank = c.bank;
        presenter.open(shown);
        EXPECT_EQ(presenter.checkedChoice(), c.checked) << c.cash << "/" << c.bank;
        EXPECT_EQ(shown.checked, c.checked) << c.cash << "/" << c.bank;
        EXPECT_EQ(shown.amount, c.amount) << c.cash << "/" << c.bank;
        EXPECT_EQ(presenter.amountText(), c.amount) << c.cash << "/" << c.bank;
        EXPECT_EQ(shown.deposits, c.deposits) << c.cash << "/" << c.bank;
        EXPECT_EQ(shown.withdrawals, c.withdrawals) << c.cash << "/" << c.bank;
        EXPECT_EQ(shown.amountEnabled, c.amountEnabled) << c.cash << "/" << c.bank;
        EXPECT_EQ(shown.doIt, c.amountEnabled) << c.cash << "/" << c.bank;
        // Walks the six choices by number, which relies on their identifiers being consecutive
        // with the three deposits before the three withdrawals.
        for (int choice = IDC_DEPOSIT_SOME; choice <= IDC_WITHDRAW_ALL_BUT; ++choice) {
            const bool enabled = choice <= IDC_DEPOSIT_ALL_BUT ? c.deposits : c.withdrawals;
            EXPECT_EQ(presenter.choiceEnabled(choice), enabled) << c.cash << "/" << c.bank << " choice " << choice;
        }
    }
}

// The choices run one after another on the same open dialog, so the table also shows that the
// amount box unlocks again after an "all" choice. The all-but choices write "0", the sum to leave
// behind, where the others write the full balance of the side being emptied.
TEST_F(FinancesDialog, ChoosingWritesTheAmountAndLocksItForTheAllChoices)
{
    struct Case {
        int choice;
        std::string amount;
        bool amountEnabled;
    };
    const Case cases[] = {
        {IDC_DEPOSIT_SOME, "1234", true},  {IDC_DEPOSIT_ALL, "1234", false}, {IDC_DEPOSIT_ALL_BUT, "0", true},
        {IDC_WITHDRAW_SOME, "5678", true}, {IDC_WITHDRAW_ALL, "5678", false}, {IDC_WITHDRAW_ALL_BUT, "0", true},
    };
    open(1234, 5678);
    for (const Case& c : cases) {
        finances.choose(c.choice);
        EXPECT_EQ(view.checked, c.choice);
        EXPECT_EQ(view.amount, c.amount) << c.choice;
        EXPECT_EQ(view.amountEnabled, c.amountEnabled) << c.choice;
        EXPECT_EQ(finances.amountEnabled(), c.amountEnabled) << c.choice;
    }
}

TEST_F(FinancesDialog, DisabledControlsIgnoreTheirActions)
{
    open(0, 700);
    finances.choose(IDC_DEPOSIT_SOME);
    EXPECT_EQ(finances.checkedChoice(), IDC_WITHDRAW_ALL);

    // Opening already checked this choice but left the amount editable. Choosing it explicitly is
    // what locks the box, so the typed "5" below is ignored.
    finances.choose(IDC_WITHDRAW_ALL);
    finances.amountTextChanged("5");
    EXPECT_EQ(finances.amountText(), "700");

    // No row is selected, so both actions must end before they prompt or report anything.
    finances.borrow();
    finances.repay();
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(ports.lines.empty());
}

namespace {

// One transfer: starting balances, the choice, optional typing, then the expected balances and
// checked choice.
struct TransferCase {
    std::int32_t cash, bank;
    int choice;
    std::optional<std::string> typed; // none keeps what the choice wrote
    std::int32_t cashAfter, bankAfter;
    int checkedAfter;
};

} // namespace

// For the all-but choices the typed number is what stays behind, so 1,000 with "200" moves 800,
// and empty text counts as 0. Typing 1,500 against 1,000 of cash moves -500, which takes money out
// of the bank: 300 becomes -200. The choice flips to the other direction only when the source side
// lands exactly on zero; a side that goes negative keeps it.
TEST_F(FinancesTransfer, MovesMoneyAndSwitchesTheChoiceWhenASideIsEmptied)
{
    const TransferCase cases[] = {
        {1000, 0, IDC_DEPOSIT_SOME, "300", 700, 300, IDC_DEPOSIT_SOME},
        {1000, 0, IDC_DEPOSIT_SOME, "1000", 0, 1000, IDC_WITHDRAW_SOME},
        {1000, 0, IDC_DEPOSIT_ALL, std::nullopt, 0, 1000, IDC_WITHDRAW_SOME},
        {1000, 0, IDC_DEPOSIT_ALL_BUT, "200", 200, 800, IDC_DEPOSIT_ALL_BUT},
        {1000, 0, IDC_DEPOSIT_ALL_BUT, "0", 0, 1000, IDC_WITHDRAW_SOME},
        {1000, 0, IDC_DEPOSIT_ALL_BUT, "", 0, 1000, IDC_WITHDRAW_SOME},
        {1000, 300, IDC_DEPOSIT_ALL_BUT, "1500", 1500, -200, IDC_DEPOSIT_ALL_BUT},
        {50, 700, IDC_WITHDRAW_ALL, std::nullopt, 750, 0, IDC_DEPOSIT_SOME},
        {50, 700, IDC_WITHDRAW_SOME, "200", 250, 500, IDC_WITHDRAW_SOME},
        {50, 700, IDC_WITHDRAW_ALL_BUT, "100", 650, 100, IDC_WITHDRAW_ALL_BUT},
        {50, 700, IDC_WITHDRAW_ALL_BUT, "0", 750, 0, IDC_DEPOSIT_SOME},
        // Not checked against the balances: a side may go below zero.
        {1000, 0, IDC_DEPOSIT_SOME, "1500", -500, 1500, IDC_DEPOSIT_SOME},
        {1000, 0, IDC_DEPOSIT_SOME, "-200", 1200, -200, IDC_DEPOSIT_SOME},
    };
    for (const TransferCase& c : cases) {
        FinancesPresenter presenter(game);
        FinancesRecorder shown;
        game.state.cash = c.cash;
        game.state.bank = c.bank;
        presenter.open(shown);
        presenter.choose(c.choice);
        if (c.typed)
            presenter.amountTextChanged(*c.typed);
        // Read before the transfer so that the last check can show that doIt() leaves the amount
        // text alone, even when it switches the choice.
        const std::string amount = presenter.amountText();
        presenter.doIt();
        const std::string label = std::to_string(c.cash) + "/" + std::to_string(c.bank) + " choice " +
                                  std::to_string(c.choice) + " '" + amount + "'";
        EXPECT_EQ(game.state.cash, c.cashAfter) << label;
        EXPECT_EQ(game.state.bank, c.bankAfter) << label;
        EXPECT_EQ(shown.checked, c.checkedAfter) << label;
        EXPECT_EQ(presenter.amountText(), amount) << label;
    }
}

// Emptying the bank swaps which group of choices is enabled and moves the check to a deposit. The
// amount box is enabled for that choice, and its text remains "700" instead of being rewritten.
TEST_F(FinancesTransfer, RefreshesTheBalancesAfterward)
{
    open(0, 700);
    finances.doIt();
    EXPECT_EQ(view.cash, "700");
    EXPECT_EQ(view.bank, "0");
    EXPECT_TRUE(view.deposits);
    EXPECT_FALSE(view.withdrawals);
    EXPECT_TRUE(view.amountEnabled);
    EXPECT_TRUE(view.doIt);
    EXPECT_EQ(view.checked, IDC_DEPOSIT_SOME);
    EXPECT_EQ(view.amount, "700");
}

// Either side leaving the 32-bit range refuses the transfer as a whole. Withdrawing 500,000,000
// onto 2,000,000,000 would pass 2,147,483,647. Keeping -2,000,000,000 of 1,000,000,000 means
// moving 3,000,000,000, so the moved sum itself can exceed 32 bits and needs wider arithmetic.
TEST_F(FinancesTransfer, ThatWouldLeave32BitsIsRefusedAndMovesNothing)
{
    const TransferCase cases[] = {
        {2000000000, 500000000, IDC_WITHDRAW_ALL, std::nullopt, 0, 0, 0},
        // The typed amount reads as 2,147,483,647.
        {-1000, 0, IDC_DEPOSIT_SOME, "3000000000", 0, 0, 0},
        {1000000000, 1000000000, IDC_DEPOSIT_ALL_BUT, "-2000000000", 0, 0, 0},
        {0, -2000000000, IDC_WITHDRAW_ALL_BUT, "500000000", 0, 0, 0},
    };
    for (const TransferCase& c : cases) {
        FinancesPresenter presenter(game);
        FinancesRecorder shown;
        game.state.cash = c.cash;
        game.state.bank = c.bank;
        presenter.open(shown);
        presenter.choose(c.choice);
        if (c.typed)
            presenter.amountTextChanged(*c.typed);
        // Opening and choosing have already written to the view. Clearing the log here makes the
        // later emptiness check cover doIt() alone.
        shown.calls.clear();
        presenter.doIt();
        const std::string label = std::to_string(c.cash) + "/" + std::to_string(c.bank);
        // A refusal must leave the starting balances in place, so they are the expected values
        // here.
        EXPECT_EQ(game.state.cash, c.cash) << label;
        EXPECT_EQ(game.state.bank, c.bank) << label;
        EXPECT_EQ(presenter.checkedChoice(), c.choice) << label;
        EXPECT_TRUE(shown.calls.empty()) << label;
        EXPECT_EQ(ports.take(), std::vector<std::string>{"box The bank can't handle a transfer that large."}) << label;
    }
}

// A selected shark without a debt can lend, and one with a debt can be repaid; the two buttons are
// never on together. The notice appears only for a loan that is not yet due: shark 1 is at day 2
// of 3, while shark 3 is at day 5 of 5. The table ends with no selection to check that the earlier
// state is cleared.
TEST_F(FinancesDialog, SelectionDecidesBorrowRepayAndTheNotice)
{
    struct Case {
        std::optional<int> shark;
        bool borrow, repay;
        std::string notice;
    };
    game.loans[1] = {500, 125, 2};
    game.loans[3] = {800, 120, 5};
    const Case cases[] = {
        {std::nullopt, false, false, ""},
        {0, true, false, ""},
        {1, false, true, "One-eyed Wilbur will charge an early payment penalty of $125."},
        {3, false, true, ""}, // due today: no fee
        {std::nullopt, false, false, ""},
    };
    open(100, 0);
    EXPECT_EQ(view.debt, "1,300");
    for (const Case& c : cases) {
        finances.select(c.shark);
        const std::string label = c.shark ? std::to_string(*c.shark) : "none";
        EXPECT_EQ(view.borrow, c.borrow) << label;
        EXPECT_EQ(view.repay, c.repay) << label;
        EXPECT_EQ(finances.borrowEnabled(), c.borrow) << label;
        EXPECT_EQ(finances.repayEnabled(), c.repay) << label;
        EXPECT_EQ(view.notice, c.notice) << label;
        EXPECT_EQ(finances.notice(), c.notice) << label;
    }
}

// The prompt's maximum is the borrow limit, 3 x 500 = 1,500, and the answer of 1,000 stays under
// it. Afterward the loan, its row, the balances, the buttons and the notice must all agree without
// another select().
TEST_F(FinancesBorrow, AsksUpToTheLimitAndLendsWithTheSettlementsFee)
{
    game.loans[2] = {0, 999, 7}; // leftovers of a loan repaid earlier
    answer = "1000";
    open(500, 0);
    finances.select(2);
    finances.borrow();

    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].caption, "Borrowing from Laughing Max");
    EXPECT_EQ(prompts[0].message, "Laughing Max will let you borrow up to $1,500 at 40% interest, compounded daily. "
                                  "You will have 4 days to repay the loan or Laughing Max and his boys will come "
                                  "looking for you");
    EXPECT_EQ(prompts[0].question, "How much to borrow?");
    EXPECT_EQ(prompts[0].maximum, 1500);

    EXPECT_EQ(game.state.cash, 1500);
    EXPECT_EQ(game.loans[2].debt, 1000);
    // The old loan's counters have to be replaced. Keeping 7 elapsed days would show 4 - 7 = -3
    // days left on a loan made today.
    EXPECT_EQ(game.loans[2].elapsed, 0);
    EXPECT_EQ(game.loans[2].penalty, 200); // 1,000 x 40 / 200
    EXPECT_EQ(view.rows[2].debt, "1,000");
    EXPECT_EQ(view.rows[2].daysLeft, "4");
    EXPECT_EQ(view.cash, "1,500");
    EXPECT_EQ(view.debt, "1,000");
    EXPECT_FALSE(view.borrow);
    EXPECT_TRUE(view.repay);
    EXPECT_EQ(view.notice, "Laughing Max will charge an early payment penalty of $200.");
    EXPECT_TRUE(ports.lines.empty());
}

// Shark 0 has a one-day term, so a loan repaid at once is still early. The fee is half the
// interest rate: 1,000 x 60 / 200 = 300, and cash goes 3,000 - 1,000 - 300 = 1,700.
TEST_F(FinancesBorrow, RepayingOnTheSameDayChargesTheFeeTheNoticeShows)
{
    answer = "1000";
    open(2000, 0);
    finances.select(0);
    finances.borrow();
    EXPECT_EQ(game.state.cash, 3000);
    EXPECT_EQ(view.rows[0].daysLeft, "1");
    EXPECT_EQ(view.notice, "Odd Lenny will charge an early payment penalty of $300.");

    finances.repay();
    EXPECT_EQ(game.state.cash, 1700);
    EXPECT_EQ(ports.take(), (std::vector<std::string>{
                                "sound 201",
                                "box You slap down the $1,000 and the $300 early-payment fee on Odd Lenny's desk.",
                            }));
}

// Two ways to back out. With 100 in cash the prompt is cancelled; with 0 the limit is 0, so the
// prompt still appears but the typed "1" is not accepted. Shark 4's multiplier is 1, which makes
// the maximum equal to the cash.
TEST_F(FinancesBorrow, CancellingOrANonPositiveLimitChangesNothing)
{
    for (const std::int32_t cash : {100, 0}) {
        FinancesPresenter presenter(game);
        FinancesRecorder shown;
        prompts.clear();
        answer = cash == 0 ? std::optional<std::string>("1") : std::nullopt;
        game.state.cash = cash;
        presenter.open(shown);
        presenter.select(4);
        // Selecting a row updates the buttons and notice, so the log is cleared after it and
        // before borrowing.
        shown.calls.clear();
        presenter.borrow();
        ASSERT_EQ(prompts.size(), 1u) << cash;
        EXPECT_EQ(prompts[0].maximum, cash) << cash;
        EXPECT_EQ(game.state.cash, cash);
        EXPECT_EQ(game.loans[4].debt, 0);
        EXPECT_TRUE(shown.calls.empty());
    }
}

// The answer is within the limit, so the prompt accepts it and the refusal comes from the later
// check on cash: 2,100,000,000 + 100,000,000 does not fit in 32 bits. Rank 5 is needed to raise
// the ceiling that far.
TEST_F(FinancesBorrow, ALoanThatCashCannotHoldIsRefused)
{
    game.state.rank = 5;
    answer = "100000000";
    open(2100000000, 0);
    finances.select(0);
    finances.borrow();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].maximum, 125000000);
    EXPECT_EQ(game.state.cash, 2100000000);
    EXPECT_EQ(game.loans[0].debt, 0);
    EXPECT_EQ(ports.take(), std::vector<std::string>{"box You can't carry that much more cash."});
}

// Borrowing is a way to get an enabled do-it button with no choice checked: the dialog opens with
// no money, then the loan brings in cash and the balances refresh. doIt() must then do nothing,
// even with a valid amount typed, because no direction is known.
TEST_F(FinancesDialog, WithNothingCheckedDoItMovesNothing)
{
    game.goods[0].held = 2; // worth 5,000 as collateral, with no money at all
    answer = "1000";
    open(0, 0);
    EXPECT_FALSE(finances.doItEnabled());
    finances.select(0);
    finances.borrow();
    ASSERT_TRUE(finances.doItEnabled());
    finances.amountTextChanged("500");
    finances.doIt();
    EXPECT_EQ(game.state.cash, 1000);
    EXPECT_EQ(game.state.bank, 0);
}

// Repayment draws on cash alone, so 10,000 in the bank does not help. Before the due day the fee
// is part of the price: 1,150 + 86 = 1,236 is just enough and 1,235 is refused. From the due day
// on, at 6 elapsed days or more, the debt alone is needed and a stored fee is ignored.
TEST_F(FinancesRepay, PaysFromCashWithTheFeeOnlyBeforeTheDueDay)
{
    struct Case {
        Loan loan;
        std::int32_t cash, bank;
        std::int32_t cashAfter;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{1150, 86, 1}, 2000, 0, 764,
         {"sound 201", "box You slap down the $1,150 and the $86 early-payment fee on Zezazuz's desk."}},
        {{1150, 86, 1}, 1236, 0, 0,
         {"sound 201", "box You slap down the $1,150 and the $86 early-payment fee on Zezazuz's desk."}},
        {{1150, 86, 1}, 1235, 0, 1235,
         {"box With the $86 early-payment penalty, you don't have enough to repay Zezazuz."}},
        {{500, 37, 1}, 100, 10000, 100,
         {"box With the $37 early-payment penalty, you don't have enough to repay Zezazuz."}},
        {{2000, 150, 6}, 2000, 0, 0, {"sound 201", "box You give Zezazuz the $2,000."}},
        {{2000, 150, 8}, 1999, 10000, 1999, {"box You don't have enough to repay Zezazuz!"}},
        // Debt and fee together pass 32 bits: still more than any cash.
        {{largest, 1000000, 0}, largest, 0, largest,
         {"box With the $1,000,000 early-payment penalty, you don't have enough to repay Zezazuz."}},
    };
    for (const Case& c : cases) {
        FinancesPresenter presenter(game);
        FinancesRecorder shown;
        game.loans[4] = c.loan;
        game.state.cash = c.cash;
        game.state.bank = c.bank;
        presenter.open(shown);
        presenter.select(4);
        // Drops whatever the ports have gathered so far, so that the lines compared below come
        // from repay().
        ports.take();
        presenter.repay();
        // A successful repayment leaves two lines, a sound and a box, while a refusal leaves just
        // the box. The line count therefore tells which debt to expect: 0 or the original.
        const bool paid = c.lines.size() == 2;
        EXPECT_EQ(game.state.cash, c.cashAfter) << c.cash;
        EXPECT_EQ(game.state.bank, c.bank) << c.cash;
        EXPECT_EQ(game.loans[4].debt, paid ? 0 : c.loan.debt) << c.cash;
        EXPECT_EQ(ports.take(), c.lines) << c.cash;
    }
}

// The selection stays on the repaid row, so its buttons switch from repay to borrow and the notice
// clears. The second loan is there to show that the total is recomputed, 2,500 becoming 500, and
// not simply blanked.
TEST_F(FinancesRepay, EmptiesTheRowAndRefreshesBothGroups)
{
    game.loans[4] = {2000, 150, 6};
    game.loans[1] = {500, 125, 1};
    open(2500, 0);
    finances.select(4);
    finances.repay();
    EXPECT_EQ(view.rows[4], plainRow(4, "Zezazuz", "1", "15", "6"));
    EXPECT_EQ(view.debt, "500");
    EXPECT_TRUE(view.borrow);
    EXPECT_FALSE(view.repay);
    EXPECT_EQ(view.notice, "");
    EXPECT_EQ(view.cash, "500");
}

// One gesture, three outcomes, depending on the selection and its debt: nothing without a selected
// row, repayment with a loan, borrowing without one. The loan is at its due day, so no fee applies
// and 1,500 - 1,000 leaves 500. No answer is set, so the final prompt is recorded and then
// cancelled.
TEST_F(FinancesDialog, DoubleClickRepaysOrBorrowsForTheSelectedRow)
{
    game.loans[4] = {1000, 0, 6};
    open(1500, 0);
    finances.doubleClick();
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(ports.lines.empty());

    finances.select(4);
    finances.doubleClick();
    EXPECT_EQ(game.loans[4].debt, 0);
    EXPECT_EQ(game.state.cash, 500);

    finances.doubleClick(); // the row now has no loan
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].caption, "Borrowing from Zezazuz");
}

// The hook acts as the dialog's whole lifetime: it opens the presenter it is handed and accepts
// the opening choice, which deposits the full 2,000. The single status refresh must come after the
// hook returns, or the status would still show the old bank balance.
TEST_F(FinancesDialog, OpeningFromTheMainWindowRefreshesTheStatusAfterward)
{
    ports.onFinances = [this](FinancesPresenter& presenter) {
        presenter.open(view);
        presenter.doIt();
    };
    game.state.cash = 2000;
    openFinances(game);
    EXPECT_EQ(game.state.bank, 2000);
    EXPECT_EQ(ports.statusRefreshes, 1);
    EXPECT_EQ(ports.status.bank, "2,000");
}

} // namespace zarvok::test
