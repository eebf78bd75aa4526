#include "site/store/EntryWriter.h"

namespace zarvok::site {

std::vector<SubmitResult> enterAll(EntryWriter& writer, std::span<const NewEntry> entries,
                                   std::int64_t& lastSequence)
{
    const std::int64_t first = lastSequence + 1;
    const std::vector<std::optional<std::int64_t>> ids = writer.insert(entries, first);
    std::vector<const Submission*> refused;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!ids[i])
            refused.push_back(&entries[i].record);
        else
            lastSequence = first + static_cast<std::int64_t>(i);
    }
    std::vector<std::optional<StoredEntry>> holders = writer.holding(refused);

    std::vector<SubmitResult> results;
    results.reserve(entries.size());
    auto holder = holders.begin();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const NewEntry& entry = entries[i];
        if (ids[i]) {
            const Submission& record = entry.record;
            results.push_back(SubmitResult{SubmitOutcome::Added,
                                           Entry{.id = *ids[i],
                                                 .place = 0,
                                                 .score = record.score,
                                                 .name = record.name,
                                                 .rank = record.rank,
                                                 .days = record.days,
                                                 .submitted = entry.submittedAt},
                                           first + static_cast<std::int64_t>(i)});
            continue;
        }
        // Only a game the table holds refuses an entry; without its holder
        // the table itself is at fault.
        std::optional<StoredEntry>& stored = *holder++;
        if (!stored)
            throw StoreError("the stored entry of a game refused as stored was not found");
        results.push_back(SubmitResult{stored->hidden ? SubmitOutcome::Hidden : SubmitOutcome::AlreadyThere,
                                       std::move(stored->entry), stored->sequence});
    }
    return results;
}

} // namespace zarvok::site
