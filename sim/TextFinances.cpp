/*
 * Plays the finances dialog from commands and prints its notice to the transcript. The presenter
 * is opened on a Mirrored tee, so what it shows reaches the text view and the mirror, if there is
 * one. The handler given to converse then turns each command into a presenter call, first asking
 * whether the choice, box or button is enabled; select has no such check.
 */
#include "sim/Runner.h"

#include "resource.h"
#include "sim/QuietViews.h"
#include "trading/FinancesPresenter.h"

namespace zarvok::sim {

namespace {

// Only the penalty notice speaks.
class FinancesText : public QuietFinances {
public:
    explicit FinancesText(Transcript& out) : notice_(out, "notice") {}
    void setNotice(std::string_view notice) override { notice_.set(notice); }

private:
    ContentLine notice_;
};

} // namespace

void Runner::runFinances(FinancesPresenter& finances)
{
    dialogOpened(out_, IDD_FINANCES, "Dialog");
    FinancesText view(out_);
    opened(IDD_FINANCES);
    // The tee refers to `view` and does not copy it, so `view` has to be declared first. A null
    // mirror leaves the text view alone.
    Mirrored<FinancesView> shown(view, mirror_ ? &mirror_->finances() : nullptr);
    finances.open(shown);
    converse(IDD_FINANCES, Window::Finances, 2, [&](const Command& command) -> std::optional<int> {
        const std::string& word = command.word;
        if (word == "done") {
            return 2;
        } else if (word == "select") {
            finances.select(static_cast<int>(*command.number));
        } else if (word == "choose") {
            const int choice = static_cast<int>(*command.number);
            if (!finances.choiceEnabled(choice))
                refuse("that choice is disabled");
            else
                finances.choose(choice);
        } else if (word == "amount") {
            if (!finances.amountEnabled())
                refuse("the Amount box is disabled");
            else
                finances.amountTextChanged(*command.text);
        } else if (word == "doit") {
            if (!finances.doItEnabled())
                refuse("Do it! is disabled");
            else
                finances.doIt();
        } else if (word == "borrow") {
            if (!finances.borrowEnabled())
                refuse("Borrow is disabled");
            else
                finances.borrow();
        } else if (!finances.repayEnabled()) {
            // The last two branches take whatever word is left, so a new command for this window
            // needs its own branch above them or it would repay.
            refuse("Repay is disabled");
        } else {
            finances.repay();
        }
        // A command other than done gives no result, whether it was carried out or refused.
        return std::nullopt;
    });
}

} // namespace zarvok::sim
