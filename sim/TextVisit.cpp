/*
 * Runs a loan visit, printing its title and story, and returns the button that ended it. The
 * presenter says which of the three buttons are enabled; pressing an enabled one ends the visit at
 * once, and what follows from it is left to the caller.
 */
#include "sim/Runner.h"

#include "resource.h"
#include "sim/QuietViews.h"
#include "trading/LoanVisit.h"

namespace zarvok::sim {

namespace {

// The visit's title and story.
class VisitText : public TextView<QuietVisit> {
public:
    using TextView::TextView;
    void setTitle(std::string_view title) override { dialogOpened(out_, IDD_VISIT, title); }
    void setStory(std::string_view story) override { out_.line("story ", story); }
};

} // namespace

VisitEnd Runner::runVisit(VisitPresenter& visit)
{
    VisitText view(out_);
    opened(IDD_VISIT);
    Mirrored<VisitView> shown(view, mirror_ ? &mirror_->visit() : nullptr);
    visit.open(shown);
    // The dialog's results are the values of VisitEnd, so the cast at the end turns them back.
    // Closed also stands in when there is no result.
    constexpr int closed = static_cast<int>(VisitEnd::Closed);
    const auto ended = converse(IDD_VISIT, Window::Visit, closed, [&](const Command& command) -> std::optional<int> {
        const std::string& word = command.word;
        const bool enabled = word == "repay"     ? visit.repayEnabled()
                             : word == "dontpay" ? visit.dontPayEnabled()
                                                 : visit.closeEnabled();
        if (!enabled) {
            refuse("that button is disabled");
            return std::nullopt;
        }
        // Must sort the words as the check above does, with anything but repay and dontpay taken
        // as close, or the wrong button would be tested.
        const VisitEnd pressed = word == "repay" ? VisitEnd::Repay : word == "dontpay" ? VisitEnd::DontPay : VisitEnd::Closed;
        return static_cast<int>(pressed);
    });
    return static_cast<VisitEnd>(ended.value_or(closed));
}

} // namespace zarvok::sim
