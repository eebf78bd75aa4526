/*
 * Holds the finances dialog's state apart from its controls and applies transfers, loans and
 * repayments directly to the Game. open stores the view and has to come first, since the other
 * actions write through it. Choosing a radio button sets the Amount text, doIt reads that text to
 * move money, and select sets the shark that borrow and repay act on. After a change,
 * refreshBalances and refreshLoanControls work out the enabled flags afresh from the game and send
 * them to the view, and the same flags guard the actions.
 */
#include "trading/FinancesPresenter.h"

#include "ports/DialogPort.h"
#include "ports/MessageBoxPort.h"
#include "ports/SoundPort.h"
#include "rules/Format.h"
#include "rules/Game.h"
#include "rules/LoanSharks.h"
#include "rules/Status.h"
#include "trading/LoanSettlement.h"
#include "trading/QuantityPrompt.h"

#include <algorithm>
#include <array>

namespace zarvok {

namespace {

enum class AmountShown { Cash, Bank, Zero };

// What clicking each radio button writes into Amount, and whether Amount can
// then be edited.
struct ChoiceEffect {
    int choice;
    AmountShown shown;
    bool amountEnabled;
};

constexpr std::array<ChoiceEffect, 6> choiceEffects{{
    {IDC_DEPOSIT_SOME, AmountShown::Cash, true},
    {IDC_DEPOSIT_ALL, AmountShown::Cash, false},
    {IDC_DEPOSIT_ALL_BUT, AmountShown::Zero, true},
    {IDC_WITHDRAW_SOME, AmountShown::Bank, true},
    {IDC_WITHDRAW_ALL, AmountShown::Bank, false},
    {IDC_WITHDRAW_ALL_BUT, AmountShown::Zero, true},
}};

bool isDepositChoice(int choice)
{
    return choice >= IDC_DEPOSIT_SOME && choice <= IDC_DEPOSIT_ALL_BUT;
}

bool isWithdrawChoice(int choice)
{
    return choice >= IDC_WITHDRAW_ALL && choice <= IDC_WITHDRAW_ALL_BUT;
}

bool fitsInt32(std::int64_t value)
{
    // Clamping leaves a value in range unchanged, so a difference means it did not fit:
    // 2,147,483,648 clamps to 2,147,483,647 and fails.
    return value == clampToInt32(value);
}

void inform(Game& game, std::string_view text)
{
    game.ports.boxes.show(text, BoxButtons::Ok, BoxIcon::Information);
}

} // namespace

std::int32_t collateral(const Game& game)
{
    // Widened before adding, since two balances of 2,000,000,000 already pass 32 bits; that sum of
    // 4,000,000,000 is clamped only at the end.
    std::int64_t total = std::int64_t{game.state.cash} + game.state.bank;
    for (const GoodState& good : game.goods) {
        // Each good's worth is capped at 32 bits so that seventeen of them
        // cannot overflow the 64-bit sum.
        total += clampToInt32(std::int64_t{good.held} * (good.price / 2));
    }
    return clampToInt32(total);
}

std::int32_t borrowLimit(const Game& game, int shark)
{
    const std::int64_t base = std::min(collateral(game), game.rank().creditLimit);
    // The 64-bit base keeps the product from overflowing before the clamp: 5 times 1,000,000,000
    // comes back as 2,147,483,647.
    return clampToInt32(loanSharks[shark].pays * base);
}

// Cash is looked at first, then the bank. With both at zero no choice is checked or focused, and
// refreshBalances then disables the choices, Amount and "Do it!". The rows are added before the
// refreshes, which work on a complete list.
void FinancesPresenter::open(FinancesView& view)
{
    view_ = &view;
    const GameState& state = game_.state;
    if (state.cash != 0) {
        check(IDC_DEPOSIT_SOME);
        view.focusChoice(IDC_DEPOSIT_SOME);
        writeAmount(std::to_string(state.cash));
    } else if (state.bank != 0) {
        check(IDC_WITHDRAW_ALL);
        view.focusChoice(IDC_WITHDRAW_ALL);
        writeAmount(std::to_string(state.bank));
    } else {
        check(std::nullopt);
    }
    for (int shark = 0; shark < sharkCount; ++shark)
        view.addLoanRow(rowFor(shark));
    refreshBalances();
    refreshLoanControls();
}

bool FinancesPresenter::choiceEnabled(int choice) const
{
    return (isDepositChoice(choice) && deposits_) || (isWithdrawChoice(choice) && withdrawals_);
}

void FinancesPresenter::choose(int choice)
{
    const auto effect = std::find_if(choiceEffects.begin(), choiceEffects.end(),
                                     [choice](const ChoiceEffect& effect) { return effect.choice == choice; });
    // An unknown id or a disabled choice leaves the checked button and the Amount text as they
    // were.
    if (effect == choiceEffects.end() || !choiceEnabled(choice))
        return;
    check(choice);
    switch (effect->shown) {
    case AmountShown::Cash:
        writeAmount(std::to_string(game_.state.cash));
        break;
    case AmountShown::Bank:
        writeAmount(std::to_string(game_.state.bank));
        break;
    case AmountShown::Zero:
        writeAmount("0");
        break;
    }
    amountEnabled_ = effect->amountEnabled;
    view_->enableAmount(amountEnabled_);
}

void FinancesPresenter::amountTextChanged(std::string_view text)
{
    // While Amount is disabled its text belongs to the program, so an edit notification must not
    // replace it.
    if (amountEnabled_)
        amountText_ = text;
}

// Works out both balances in 64 bits and stores them only if both fit, so a refused transfer
// changes nothing. The Amount text stays as it is afterwards, even when the checked choice
// switches sides.
void FinancesPresenter::doIt()
{
    if (!doItEnabled_ || !checked_)
        return;
    const std::int64_t amount = parseInt32(amountText_);
    std::int64_t cash = game_.state.cash;
    std::int64_t bank = game_.state.bank;
    std::optional<int> next = checked_;
    switch (*checked_) {
    case IDC_DEPOSIT_SOME:
    case IDC_DEPOSIT_ALL:
        cash -= amount;
        bank += amount;
        // An emptied side has nothing more to give, so the choice moves to the other direction.
        // Depositing 500 of 500 leaves cash at 0 and checks the withdraw choice with 500 still in
        // Amount.
        if (cash == 0)
            next = IDC_WITHDRAW_SOME;
        break;
    case IDC_DEPOSIT_ALL_BUT:
        // Here Amount is what stays in cash: with cash 500, bank 100 and Amount 50, the bank
        // becomes 550 and cash 50. The bank must be worked out first, as it needs the old cash.
        bank += cash - amount;
        cash = amount;
        if (amount == 0)
            next = IDC_WITHDRAW_SOME;
        break;
    case IDC_WITHDRAW_SOME:
    case IDC_WITHDRAW_ALL:
        cash += amount;
        bank -= amount;
        if (bank == 0)
            next = IDC_DEPOSIT_SOME;
        break;
    case IDC_WITHDRAW_ALL_BUT:
        // The mirror case, where Amount stays in the bank: with cash 200, bank 1000 and Amount
        // 300, cash becomes 900 and the bank 300.
        cash += bank - amount;
        bank = amount;
        if (amount == 0)
            next = IDC_DEPOSIT_SOME;
        break;
    }
    if (!fitsInt32(cash) || !fitsInt32(bank)) {
        inform(game_, transferTooLargeText);
        return;
    }
    game_.state.cash = static_cast<std::int32_t>(cash);
    game_.state.bank = static_cast<std::int32_t>(bank);
    if (next != checked_)
        check(next);
    refreshBalances();
}

void FinancesPresenter::select(std::optional<int> shark)
{
    // An index outside the roster is ignored and the earlier selection stays; an empty value
    // clears it.
    if (shark && (*shark < 0 || *shark >= sharkCount))
        return;
    selection_ = shark;
    refreshLoanControls();
}

void FinancesPresenter::borrow()
{
    if (!borrowEnabled_)
        return;
    // borrowEnabled_ is true only with a row selected, because select refreshes the flags whenever
    // it changes selection_.
    const int position = *selection_;
    const LoanShark& shark = loanSharks[position];
    const std::int32_t limit = borrowLimit(game_, position);
    const auto amount = askQuantity(
        game_, {format("Borrowing from %s", {shark.name}),
                format("%s will let you borrow up to $%s at %d%% interest, compounded daily. You will have %d days to "
                       "repay the loan or %s and his boys will come looking for you",
                       {shark.name, formatMoney(limit), shark.rate, shark.days, shark.name}),
                "How much to borrow?", limit});
    if (!amount)
        return;
    // Checked before the loan is touched, so a refusal leaves both the debt and the cash
    // unchanged.
    const std::int64_t cash = std::int64_t{game_.state.cash} + *amount;
    if (!fitsInt32(cash)) {
        inform(game_, loanTooLargeText);
        return;
    }
    Loan& loan = game_.loans[position];
    loan.debt = *amount;
    loan.elapsed = 0;
    // Set now, so a repayment on the day of the loan charges what the notice says.
    loan.penalty = earlyPaymentFee(*amount, shark.rate);
    game_.state.cash = static_cast<std::int32_t>(cash);
    refreshBalances();
    view_->updateLoanRow(rowFor(position));
    refreshLoanControls();
}

void FinancesPresenter::repay()
{
    if (!repayEnabled_)
        return;
    const int position = *selection_;
    const LoanShark& shark = loanSharks[position];
    Loan& loan = game_.loans[position];
    // The fee applies only before the term is up: for a term of 10 days it is charged at 9 days
    // elapsed but not at 10.
    const bool early = loan.elapsed < shark.days;
    const std::int64_t due = std::int64_t{loan.debt} + (early ? loan.penalty : 0);
    // The fee counts towards what is due: a debt of 1000 with a penalty of 100 is refused at 1050
    // in cash while early, yet accepted once the term has passed.
    if (game_.state.cash < due) {
        inform(game_, early ? format("With the $%s early-payment penalty, you don't have enough to repay %s.",
                                     {formatMoney(loan.penalty), shark.name})
                            : format("You don't have enough to repay %s!", {shark.name}));
        return;
    }
    game_.ports.sound.play(Sound::Money);
    inform(game_, early ? format("You slap down the $%s and the $%s early-payment fee on %s's desk.",
                                 {formatMoney(loan.debt), formatMoney(loan.penalty), shark.name})
                        : format("You give %s the $%s.", {shark.name, formatMoney(loan.debt)}));
    game_.state.cash = clampToInt32(game_.state.cash - due);
    // A zero debt is what marks the shark as having no loan, so the row and buttons are refreshed
    // after this.
    loan.debt = 0;
    view_->updateLoanRow(rowFor(position));
    refreshLoanControls();
    refreshBalances();
}

void FinancesPresenter::doubleClick()
{
    if (!selection_)
        return;
    if (game_.loans[*selection_].debt != 0)
        repay();
    else
        borrow();
}

void FinancesPresenter::check(std::optional<int> choice)
{
    checked_ = choice;
    view_->checkChoice(choice);
}

void FinancesPresenter::writeAmount(std::string text)
{
    // Stored here without waiting for the edit notification, which amountTextChanged drops while
    // Amount is disabled, as it is during open. The view is then given the stored copy.
    amountText_ = std::move(text);
    view_->setAmountText(amountText_);
}

void FinancesPresenter::refreshBalances()
{
    const GameState& state = game_.state;
    // The test is for nonzero, so a negative balance also enables its choices.
    deposits_ = state.cash != 0;
    withdrawals_ = state.bank != 0;
    amountEnabled_ = deposits_ || withdrawals_;
    doItEnabled_ = amountEnabled_;
    view_->showBalances(formatMoney(state.cash), formatMoney(state.bank));
    view_->enableChoices(deposits_, withdrawals_);
    view_->enableAmount(amountEnabled_);
    view_->enableDoIt(doItEnabled_);
}

void FinancesPresenter::refreshLoanControls()
{
    view_->showDebt(formatMoney(totalDebt(game_)));
    const Loan* loan = selection_ ? &game_.loans[*selection_] : nullptr;
    // With a row selected exactly one of the two is enabled, depending on whether there is a debt;
    // without one, both are off.
    borrowEnabled_ = loan && loan->debt == 0;
    repayEnabled_ = loan && loan->debt != 0;
    view_->enableLoanButtons(borrowEnabled_, repayEnabled_);
    notice_.clear();
    // repayEnabled_ implies that loan is not null, so it has to be tested first. The notice was
    // cleared above and therefore stays empty for a loan past its term.
    if (repayEnabled_ && loan->elapsed < loanSharks[*selection_].days) {
        notice_ = format("%s will charge an early payment penalty of $%s.",
                         {loanSharks[*selection_].name, formatMoney(loan->penalty)});
    }
    view_->setNotice(notice_);
}

LoanRow FinancesPresenter::rowFor(int shark) const
{
    const LoanShark& row = loanSharks[shark];
    const Loan& loan = game_.loans[shark];
    LoanRow shown{shark, std::string(row.name), std::to_string(row.pays), std::to_string(row.rate),
                  std::to_string(row.days), {}, {}};
    if (loan.debt != 0) {
        shown.debt = formatMoney(loan.debt);
        // Goes negative when the loan is overdue: a term of 10 days with 12 elapsed shows -2.
        shown.daysLeft = std::to_string(std::int64_t{row.days} - loan.elapsed);
    }
    return shown;
}

void openFinances(Game& game)
{
    // The presenter lives only for this one run, so selection and Amount start afresh each time
    // the command is used.
    FinancesPresenter finances(game);
    game.ports.dialogs.runFinances(finances);
    refreshStatus(game);
}

} // namespace zarvok
