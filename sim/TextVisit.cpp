#include "sim/Runner.h"

#include "resource.h"
#include "sim/QuietViews.h"
#include "trading/LoanVisit.h"

namespace zarvok::sim {

namespace {

// The visit's title and story.
class VisitText : public QuietVisit {
public:
    explicit VisitText(Transcript& out) : out_(out) {}
    void setTitle(std::string_view title) override { dialogOpened(out_, IDD_VISIT, title); }
    void setStory(std::string_view story) override { out_.line("story ", story); }

private:
    Transcript& out_;
};

} // namespace

VisitEnd Runner::runVisit(VisitPresenter& visit)
{
    VisitText view(out_);
    visit.open(view);
    while (const auto command = nextFor(Window::Visit)) {
        const std::string& word = command->word;
        const bool enabled = word == "repay"     ? visit.repayEnabled()
                             : word == "dontpay" ? visit.dontPayEnabled()
                                                 : visit.closeEnabled();
        if (!enabled) {
            refuse("that button is disabled");
            continue;
        }
        const VisitEnd ended = word == "repay" ? VisitEnd::Repay : word == "dontpay" ? VisitEnd::DontPay : VisitEnd::Closed;
        end(IDD_VISIT, static_cast<int>(ended));
        return ended;
    }
    end(IDD_VISIT, static_cast<int>(VisitEnd::Closed));
    return VisitEnd::Closed;
}

} // namespace zarvok::sim
