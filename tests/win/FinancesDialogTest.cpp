/*
 * Runs the finances dialog on a prepared game and checks its bank and loan controls after each
 * action. The fixture sets cash and bank balance, a test may add loans, and run then opens the
 * dialog and plays the steps inside it until it closes. Bank and Loans each capture one group of
 * controls as a whole, so a single comparison also catches a control that changed when it should
 * not have. Later steps build on the balances left by earlier ones.
 */
#include "resource.h"
#include "support/GameSetup.h"
#include "trading/FinancesDialog.h"
#include "trading/FinancesPresenter.h"
#include "trading/QuantityPrompt.h"
#include "trading/QuantityPromptDialog.h"
#include "win/Controls.h"
#include "win/DialogKeys.h"
#include "win/DialogScript.h"

#include <gtest/gtest.h>

namespace zarvok::test {

namespace {

// Rows of the loan list, from 0. zezazuz also indexes game.loans, as the list keeps the order of
// that array.
constexpr int laughingMax = 2;
constexpr int zezazuz = 4;
// The order here is the order of the characters in Bank::choices: three for depositing, then three
// for withdrawing.
constexpr int choices[] = {
    IDC_DEPOSIT_SOME, IDC_DEPOSIT_ALL, IDC_DEPOSIT_ALL_BUT, IDC_WITHDRAW_SOME, IDC_WITHDRAW_ALL, IDC_WITHDRAW_ALL_BUT,
};

// The bank group as the player sees it: the balances, the enabled choices
// ("+" enabled, "-" greyed, "*" checked and enabled), Amount and Do it!.
struct Bank {
    std::string cash;
    std::string bank;
    std::string choices;
    std::string amount;
    bool amountEnabled;
    bool doItEnabled;
    friend bool operator==(const Bank&, const Bank&) = default;
    // A failed comparison prints the fields in order, such as "5,000 | 0 | *++--- | 5000 11",
    // where the last two digits are Amount and Do it!.
    friend std::ostream& operator<<(std::ostream& out, const Bank& b)
    {
        return out << b.cash << " | " << b.bank << " | " << b.choices << " | " << b.amount << ' ' << b.amountEnabled
                   << b.doItEnabled;
    }
};

Bank bankOf(HWND dialog)
{
    std::string shown;
    // The check mark is looked at before the enabled state, so six dashes also prove that no
    // choice is checked.
    for (const int id : choices)
        shown += IsDlgButtonChecked(dialog, id) ? '*' : isEnabled(dialog, id) ? '+' : '-';
    return {itemText(dialog, IDC_FINANCES_CASH), itemText(dialog, IDC_FINANCES_BANK), shown,
            itemText(dialog, IDC_AMOUNT), isEnabled(dialog, IDC_AMOUNT), isEnabled(dialog, IDC_DO_IT)};
}

// The loan controls: total debt, Borrow, Repay and the notice.
struct Loans {
    std::string debt;
    bool borrow;
    bool repay;
    std::string notice;
    friend bool operator==(const Loans&, const Loans&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Loans& l)
    {
        return out << l.debt << ' ' << l.borrow << l.repay << " \"" << l.notice << '"';
    }
};

Loans loansOf(HWND dialog)
{
    return {itemText(dialog, IDC_FINANCES_DEBT), isEnabled(dialog, IDC_BORROW), isEnabled(dialog, IDC_REPAY),
            itemText(dialog, IDC_PENALTY_NOTICE)};
}

struct FinancesFixture : GameFixture {
    FinancesFixture(std::int32_t cash, std::int32_t bank)
    {
        setUpRunningGame(game, 8, cash);
        game.state.bank = bank;
        // Lets Borrow open the real prompt. Using the same stack as the dialog makes the finances
        // window its owner.
        ports.onQuantity = [this](QuantityPromptPresenter& prompt) {
            return win32::runQuantityPromptDialog(stack, prompt);
        };
    }

    void run(std::deque<DialogScript::Step> steps)
    {
        FinancesPresenter finances(game);
        // Must be in place before the dialog opens, because the first step starts from the
        // dialog's activation.
        DialogScript script(std::move(steps));
        win32::runFinancesDialog(stack, finances);
        EXPECT_TRUE(script.finished());
    }

    win32::ModalStack stack;
};

} // namespace

TEST(FinancesDialog, OpensOnTheCashWithEveryShark)
{
    FinancesFixture fixture(5000, 0);
    // A debt of 1,150, an early payment penalty of 86, and 1 day gone: of the 6 days this shark
    // allows, the list shows 5 left.
    fixture.game.loans[zezazuz] = {1150, 86, 1};
    fixture.run({[](HWND dialog) {
        EXPECT_EQ(windowText(dialog), "Dialog");
        // An empty bank leaves nothing to withdraw, so the last three choices are greyed. Amount
        // starts at the whole cash, written without the comma that the balances have.
        EXPECT_EQ(bankOf(dialog), (Bank{"5,000", "0", "*++---", "5000", true, true}));
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_DEPOSIT_SOME));
        // The columns are name, how many times the player's worth is lent, daily interest in
        // percent, days allowed, debt, and days left. The last two stay blank without a loan.
        EXPECT_EQ(listRows(dialog, IDC_LOAN_LIST), (Rows{
                                                       {"Odd Lenny", "5", "60", "1", "", ""},
                                                       {"One-eyed Wilbur", "4", "50", "3", "", ""},
                                                       {"Laughing Max", "3", "40", "4", "", ""},
                                                       {"Strange ear Leonard", "2", "30", "5", "", ""},
                                                       {"Zezazuz", "1", "15", "6", "1,150", "5"},
                                                   }));
        EXPECT_EQ(loansOf(dialog), (Loans{"1,150", false, false, ""}));

        // A shark who is owed money can only be repaid, one who is owed nothing can only lend, and
        // with no row selected neither button works. The total debt stays the same through all
        // three.
        selectListRow(dialog, IDC_LOAN_LIST, zezazuz);
        EXPECT_EQ(loansOf(dialog),
                  (Loans{"1,150", false, true, "Zezazuz will charge an early payment penalty of $86."}));
        // The text of the notice says nothing about its colour, so the control is painted and
        // searched for red on the button face.
        const auto colours = paintedColours(GetDlgItem(dialog, IDC_PENALTY_NOTICE));
        EXPECT_GT(colours.count(RGB(255, 0, 0)), 0u) << "the notice is not red";
        EXPECT_GT(colours.count(GetSysColor(COLOR_BTNFACE)), 0u) << "the notice is not on the button face";

        selectListRow(dialog, IDC_LOAN_LIST, 0);
        EXPECT_EQ(loansOf(dialog), (Loans{"1,150", true, false, ""}));
        selectListRow(dialog, IDC_LOAN_LIST, -1);
        EXPECT_EQ(loansOf(dialog), (Loans{"1,150", false, false, ""}));
        press(dialog, IDCANCEL);
    }});
}

TEST(FinancesDialog, WithNothingInHandOrBankTheBankGroupIsGreyed)
{
    FinancesFixture fixture(0, 0);
    fixture.run({[](HWND dialog) {
        EXPECT_EQ(bankOf(dialog), (Bank{"0", "0", "------", "", false, false}));
        // The bank group is greyed and cannot take the focus, so it starts on the list, where
        // Enter closes the dialog.
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_LOAN_LIST));
        typeKey(dialog, VK_RETURN);
    }});
}

TEST(FinancesDialog, EnterAndEscapeInAmountDoItElsewhereTheyClose)
{
    FinancesFixture fixture(1000, 0);
    fixture.run({[](HWND dialog) {
        // Choosing an option rewrites Amount, here from the whole cash to 0, so a number must be
        // entered after the choice and not before.
        press(dialog, IDC_DEPOSIT_ALL_BUT);
        EXPECT_EQ(bankOf(dialog), (Bank{"1,000", "0", "++*---", "0", true, true}));
        SetFocus(GetDlgItem(dialog, IDC_AMOUNT));
        SetDlgItemTextA(dialog, IDC_AMOUNT, "200");
        typeKey(dialog, VK_RETURN);
        // All but 200 of the 1,000 went to the bank. With money on both sides all six choices are
        // now enabled.
        EXPECT_EQ(bankOf(dialog), (Bank{"200", "800", "++*+++", "200", true, true}));

        press(dialog, IDC_WITHDRAW_SOME);
        EXPECT_EQ(bankOf(dialog), (Bank{"200", "800", "+++*++", "800", true, true}));
        SetFocus(GetDlgItem(dialog, IDC_AMOUNT));
        SetDlgItemTextA(dialog, IDC_AMOUNT, "300");
        // Escape in Amount carries out the withdrawal and leaves the dialog open: 200 + 300 = 500
        // in cash and 800 - 300 = 500 in the bank.
        typeKey(dialog, VK_ESCAPE);
        EXPECT_EQ(bankOf(dialog), (Bank{"500", "500", "+++*++", "300", true, true}));

        // Withdrawing everything leaves no number to enter, so Amount shows the 500 but is greyed.
        press(dialog, IDC_WITHDRAW_ALL);
        EXPECT_EQ(bankOf(dialog), (Bank{"500", "500", "++++*+", "500", false, true}));
        press(dialog, IDC_DO_IT);
        // The emptied bank greys the withdrawals, so the check mark falls back to the first
        // deposit choice. Amount is enabled again but keeps its 500.
        EXPECT_EQ(bankOf(dialog), (Bank{"1,000", "0", "*++---", "500", true, true}));

        // The focus must leave Amount first, or Escape would carry out another deposit in place of
        // closing.
        SetFocus(GetDlgItem(dialog, IDC_LOAN_LIST));
        typeKey(dialog, VK_ESCAPE);
    }});
    EXPECT_EQ(fixture.game.state.cash, 1000);
}

// Cash 500 and nothing else at the lowest rank: Laughing Max lends 3 x 500.
// The fee on the day of the loan is half a day's interest: 1,000 x 40 / 200.
TEST(FinancesDialog, ADoubleClickBorrowsThroughThePromptAndRepayPays)
{
    FinancesFixture fixture(500, 0);
    // Filled in by the first step, so that the second can check who owns the prompt.
    HWND finances = nullptr;
    fixture.run({
        [&](HWND dialog) {
            finances = dialog;
            selectListRow(dialog, IDC_LOAN_LIST, laughingMax);
            doubleClickListRow(dialog, IDC_LOAN_LIST, laughingMax);
        },
        [&](HWND prompt) {
            EXPECT_EQ(GetWindow(prompt, GW_OWNER), finances);
            EXPECT_EQ(windowText(prompt), "Borrowing from Laughing Max");
            EXPECT_EQ(itemText(prompt, IDC_PROMPT_MESSAGE),
                      "Laughing Max will let you borrow up to $1,500 at 40% interest, compounded daily. You will have "
                      "4 days to repay the loan or Laughing Max and his boys will come looking for you");
            EXPECT_EQ(itemText(prompt, IDC_PROMPT_QUESTION), "How much to borrow?");
            // The prompt starts with the most that can be borrowed, 3 x 500.
            EXPECT_EQ(itemText(prompt, IDC_PROMPT_NUMBER), "1500");
            SetDlgItemTextA(prompt, IDC_PROMPT_NUMBER, "1000");
            press(prompt, IDOK);
        },
        [](HWND dialog) {
            EXPECT_EQ(listRows(dialog, IDC_LOAN_LIST)[laughingMax],
                      (std::vector<std::string>{"Laughing Max", "3", "40", "4", "1,000", "4"}));
            // The 500 in hand plus the 1,000 borrowed.
            EXPECT_EQ(bankOf(dialog).cash, "1,500");
            EXPECT_EQ(loansOf(dialog),
                      (Loans{"1,000", false, true, "Laughing Max will charge an early payment penalty of $200."}));
            // press leaves the focus alone, so it is put on Repay first. Repaying greys that
            // button, and the focus has to move on to the list.
            SetFocus(GetDlgItem(dialog, IDC_REPAY));
            press(dialog, IDC_REPAY);
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_LOAN_LIST)) << "the focus stayed on the greyed Repay";
            EXPECT_EQ(listRows(dialog, IDC_LOAN_LIST)[laughingMax],
                      (std::vector<std::string>{"Laughing Max", "3", "40", "4", "", ""}));
            // Debt and fee are both paid from cash: 1,500 - 1,000 - 200 = 300.
            EXPECT_EQ(bankOf(dialog).cash, "300");
            EXPECT_EQ(loansOf(dialog), (Loans{"0", true, false, ""}));
            press(dialog, IDCANCEL);
        },
    });
    // The message goes to the fixture's ports, which record it as a line, so no window opens and
    // no step is needed for it.
    EXPECT_EQ(fixture.ports.linesStartingWith("box "),
              (std::vector<std::string>{
                  "box You slap down the $1,000 and the $200 early-payment fee on Laughing Max's desk."}));
}

} // namespace zarvok::test

namespace zarvok::test {

TEST(FinancesDialog, TheSelectedLoanStaysVisibleWhileAButtonHasTheFocus)
{
    FinancesFixture fixture(5000, 0);
    fixture.game.loans[zezazuz] = {1150, 86, 1};
    // Filled inside the step, while the list still exists, and checked after the dialog has
    // closed. A colour that was not painted counts as 0, and asking for more than 200 pixels keeps
    // a few stray ones from passing as a marked row.
    std::map<COLORREF, int> colours;
    fixture.run({[&](HWND dialog) {
        selectListRow(dialog, IDC_LOAN_LIST, zezazuz);
        // Taking the focus from the list is the point of the test: a list view can hide its
        // selection when it loses the focus.
        SetFocus(GetDlgItem(dialog, IDC_REPAY));
        colours = paintedColours(GetDlgItem(dialog, IDC_LOAN_LIST));
        press(dialog, IDCANCEL);
    }});
    // Without the focus the list marks its selection in the button face's grey.
    EXPECT_GT(colours[GetSysColor(COLOR_BTNFACE)], 200);
}

} // namespace zarvok::test
