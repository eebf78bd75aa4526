#include "site/Submissions.h"

#include "site/CodeValidator.h"
#include "site/RateLimiter.h"
#include "site/Timestamp.h"

namespace zarvok::site {

SubmissionAnswer Submissions::submit(std::string_view pasted, std::string_view client)
{
    if (!budget_.allow(budgetKey(client)))
        return TooMany{};
    auto checked = checkCode(pasted);
    if (auto* refusal = std::get_if<Refusal>(&checked))
        return NotTaken{std::move(refusal->reason)};
    auto& valid = std::get<ValidCode>(checked);
    const NewEntry entry{std::move(valid.code), std::move(valid.submission), secondsNow(), {}, {}};
    const SubmitResult result = store_.submit(std::span(&entry, 1)).front();
    if (result.outcome == SubmitOutcome::Hidden)
        return TakenOff{};
    table_.catchUp(result.sequence);
    auto placed = table_.entry(result.entry.id);
    // Hidden by the operator between the store's answer and now.
    if (!placed)
        return TakenOff{};
    return Placed{std::move(*placed), result.outcome == SubmitOutcome::Added};
}

} // namespace zarvok::site
