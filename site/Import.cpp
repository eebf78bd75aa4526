/*
 * Reads codes line by line, checks each with checkCode and stores the valid ones in batches.
 * Refused lines are reported and do not stop the import.
 */
#include "site/Import.h"

#include "site/CodeValidator.h"

#include <algorithm>
#include <cctype>

namespace zarvok::site {

namespace {

constexpr std::size_t batchSize = 1000;

void enter(Store& store, std::vector<NewEntry>& batch, ImportReport& report)
{
    if (batch.empty())
        return;
    // Any outcome other than Added counts as already there.
    for (const SubmitResult& result : store.submit(batch))
        ++(result.outcome == SubmitOutcome::Added ? report.taken : report.alreadyThere);
    batch.clear();
}

} // namespace

ImportReport importCodes(Store& store, std::istream& codes, std::int64_t submittedAt)
{
    ImportReport report;
    std::vector<NewEntry> batch;
    std::int64_t number = 0;
    for (std::string line; std::getline(codes, line);) {
        // Counted before the blank-line test, so that reported numbers match the lines of the
        // input.
        ++number;
        if (std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); }))
            continue;
        auto checked = checkCode(line);
        if (auto* refusal = std::get_if<Refusal>(&checked)) {
            report.refused.push_back({number, std::move(refusal->reason)});
            continue;
        }
        auto& valid = std::get<ValidCode>(checked);
        batch.push_back({std::move(valid.code), std::move(valid.submission), submittedAt, {}, {}});
        if (batch.size() == batchSize)
            enter(store, batch, report);
    }
    // Stores the last, partly filled batch; enter does nothing if it is empty.
    enter(store, batch, report);
    return report;
}

} // namespace zarvok::site
