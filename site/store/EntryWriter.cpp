#include "site/store/EntryWriter.h"

namespace zarvok::site {

namespace {

SubmitResult stored(EntryWriter& writer, const NewEntry& entry)
{
    std::optional<StoredEntry> holder = writer.holding(entry.record);
    // Only a code stored for another game conflicts without a holder; a code
    // decodes to one game, so the table itself is then at fault.
    if (!holder)
        throw StoreError("the code " + entry.code + " is stored for another game");
    return SubmitResult{holder->hidden ? SubmitOutcome::Hidden : SubmitOutcome::AlreadyThere,
                        std::move(holder->entry), holder->sequence};
}

} // namespace

std::vector<SubmitResult> enterAll(EntryWriter& writer, std::span<const NewEntry> entries,
                                   std::int64_t& lastSequence)
{
    std::vector<SubmitResult> results;
    results.reserve(entries.size());
    for (const NewEntry& entry : entries) {
        const std::optional<std::int64_t> id = writer.insert(entry, lastSequence + 1);
        if (!id) {
            results.push_back(stored(writer, entry));
            continue;
        }
        ++lastSequence;
        const Submission& record = entry.record;
        results.push_back(SubmitResult{SubmitOutcome::Added,
                                       Entry{.id = *id,
                                             .place = 0,
                                             .score = record.score,
                                             .name = record.name,
                                             .rank = record.rank,
                                             .days = record.days,
                                             .submitted = entry.submittedAt},
                                       lastSequence});
    }
    return results;
}

} // namespace zarvok::site
