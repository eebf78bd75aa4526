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
    hospital.open(view);
    while (const auto command = nextFor(Window::Hospital)) {
        const std::string& word = command->word;
        if (word == "slide") {
            hospital.slide(static_cast<int>(std::clamp<std::int64_t>(*command->number, 0, 100)));
        } else if (word == "cancel") {
            break;
        } else if (!hospital.okEnabled()) {
            refuse("OK is disabled");
        } else {
            end(IDD_HOSPITAL, 1);
            return true;
        }
    }
    end(IDD_HOSPITAL, 2);
    return false;
}

} // namespace zarvok::sim
