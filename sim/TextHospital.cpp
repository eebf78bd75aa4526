/*
 * Runs the hospital dialog: slide moves the slider, cancel ends with 2, and any other word ends
 * with 1 if the presenter has OK enabled. The caller gets true for 1 alone, so an end without a
 * result counts like a cancel.
 */
#include "sim/Runner.h"

#include "combat/HospitalPresenter.h"
#include "resource.h"
#include "sim/QuietViews.h"

#include <algorithm>

namespace zarvok::sim {

namespace {

// Only the cost speaks.
class HospitalText : public QuietHospital {
public:
    explicit HospitalText(Transcript& out) : cost_(out, "cost") {}
    void setCost(std::string_view cost) override { cost_.set(cost); }

private:
    ContentLine cost_;
};

} // namespace

bool Runner::runHospital(HospitalPresenter& hospital)
{
    dialogOpened(out_, IDD_HOSPITAL, "Hospital");
    HospitalText view(out_);
    opened(IDD_HOSPITAL);
    Mirrored<HospitalView> shown(view, mirror_ ? &mirror_->hospital() : nullptr);
    hospital.open(shown);
    const auto ended = converse(IDD_HOSPITAL, Window::Hospital, 2, [&](const Command& command) -> std::optional<int> {
        const std::string& word = command.word;
        if (word == "cancel")
            return 2;
        // The clamp works on 64 bits before the cast to int, so 250 becomes 100, -5 becomes 0 and
        // a huge number cannot wrap.
        if (word == "slide")
            hospital.slide(static_cast<int>(std::clamp<std::int64_t>(*command.number, 0, 100)));
        else if (!hospital.okEnabled())
            refuse("OK is disabled");
        else
            return 1;
        return std::nullopt;
    });
    return ended == 1;
}

} // namespace zarvok::sim
