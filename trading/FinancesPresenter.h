#pragma once

#include "resource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvok {

class Game;

// The bank group's six choices are its radio buttons' control ids, IDC_DEPOSIT_SOME
// to IDC_WITHDRAW_ALL_BUT.

// Shown when a transfer would push cash or the bank balance out of 32 bits.
inline constexpr std::string_view transferTooLargeText = "The bank can't handle a transfer that large.";
// Shown when a loan would push cash out of 32 bits.
inline constexpr std::string_view loanTooLargeText = "You can't carry that much more cash.";

// Cash + bank + every good held at half today's price. Saturates at 32 bits.
std::int32_t collateral(const Game& game);

// What `shark` lends: his multiple of the collateral, capped at the rank's
// credit limit. Saturates at 32 bits, so a deep debt stays a negative limit.
std::int32_t borrowLimit(const Game& game, int shark);

// One row of the loan list as shown; the debt cells are empty without a loan.
struct LoanRow {
    int shark = 0;
    std::string name;
    std::string pays;
    std::string rate;
    std::string days;
    std::string debt;
    std::string daysLeft;
    friend bool operator==(const LoanRow&, const LoanRow&) = default;
};

// What the finances dialog (template 104) shows.
class FinancesView {
public:
    virtual ~FinancesView() = default;
    // Controls 112 and 113.
    virtual void showBalances(std::string_view cash, std::string_view bank) = 0;
    // The three deposit choices together, and the three withdraw choices.
    virtual void enableChoices(bool deposits, bool withdrawals) = 0;
    virtual void enableAmount(bool enabled) = 0;
    virtual void enableDoIt(bool enabled) = 0;
    // Checks one choice and clears the others; none clears all six.
    virtual void checkChoice(std::optional<int> choice) = 0;
    virtual void focusChoice(int choice) = 0;
    virtual void setAmountText(std::string_view text) = 0;
    // Rows are added once, in roster order, and then rewritten in place.
    virtual void addLoanRow(const LoanRow& row) = 0;
    virtual void updateLoanRow(const LoanRow& row) = 0;
    // Control 114.
    virtual void showDebt(std::string_view total) = 0;
    virtual void enableLoanButtons(bool borrow, bool repay) = 0;
    // The red penalty notice (115); empty hides it.
    virtual void setNotice(std::string_view text) = 0;
};

// The logic of the finances dialog. Actions change the game at once; the
// actions of disabled controls are ignored. Open it before anything else.
class FinancesPresenter {
public:
    explicit FinancesPresenter(Game& game) : game_(game) {}
    FinancesPresenter(const FinancesPresenter&) = delete;
    FinancesPresenter& operator=(const FinancesPresenter&) = delete;

    // Checks a choice to suit the balances, fills the list, shows everything.
    void open(FinancesView& view);
    // A click on one of the six radio buttons.
    void choose(int choice);
    // The player changed the Amount text.
    void amountTextChanged(std::string_view text);
    // "Do it!": moves money between cash and bank as the checked choice says.
    void doIt();
    // The loan list's selection became `shark` (none: nothing selected).
    void select(std::optional<int> shark);
    // "Borrow...": asks how much and lends it.
    void borrow();
    // "Repay": pays the selected shark from cash.
    void repay();
    // A double-click on the list: Repay or Borrow for the selected row.
    void doubleClick();

    bool choiceEnabled(int choice) const;
    bool amountEnabled() const { return amountEnabled_; }
    bool doItEnabled() const { return doItEnabled_; }
    bool borrowEnabled() const { return borrowEnabled_; }
    bool repayEnabled() const { return repayEnabled_; }
    std::optional<int> checkedChoice() const { return checked_; }
    const std::string& amountText() const { return amountText_; }
    std::optional<int> selection() const { return selection_; }
    const std::string& notice() const { return notice_; }

private:
    void check(std::optional<int> choice);
    void writeAmount(std::string text);
    void refreshBalances();
    void refreshLoanControls();
    LoanRow rowFor(int shark) const;

    Game& game_;
    FinancesView* view_ = nullptr;
    std::optional<int> checked_;
    std::string amountText_;
    std::optional<int> selection_;
    std::string notice_;
    bool deposits_ = false;
    bool withdrawals_ = false;
    bool amountEnabled_ = false;
    bool doItEnabled_ = false;
    bool borrowEnabled_ = false;
    bool repayEnabled_ = false;
};

// The Finances command: runs the dialog, then rewrites the status panel.
void openFinances(Game& game);

} // namespace zarvok
