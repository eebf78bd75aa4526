/*
 * Enters a batch of games through an EntryWriter and builds the result for each. All entries are
 * offered to insert at once, the refused games are then looked up together, and a last pass in
 * batch order joins both answers. In that pass a replay can turn an entry already stored into a
 * verified one. lastSequence runs through both steps, so marks are numbered after the inserts.
 */
#include "site/store/EntryWriter.h"

#include <map>

namespace zarvok::site {

std::vector<SubmitResult> enterAll(EntryWriter& writer, std::span<const NewEntry> entries,
                                   std::int64_t& lastSequence)
{
    const std::int64_t first = lastSequence + 1;
    const std::vector<std::optional<std::int64_t>> ids = writer.insert(entries, first);
    std::vector<const Submission*> refused;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A refused entry leaves a gap in the numbers: from lastSequence 10, three entries with
        // the second refused take 11 and 13, and lastSequence ends at 13.
        if (!ids[i])
            refused.push_back(&entries[i].record);
        else
            lastSequence = first + static_cast<std::int64_t>(i);
    }
    std::vector<std::optional<StoredEntry>> holders = writer.holding(refused);

    // Entries marked verified by this batch, as they now stand: a second
    // replay of the same game finds its mark.
    std::map<std::int64_t, StoredEntry> marked;
    std::vector<SubmitResult> results;
    results.reserve(entries.size());
    // Moves on only at refused entries, which keeps it in step with the order of `refused`.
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
                                                 .submitted = entry.submittedAt,
                                                 .verified = !entry.replay.empty(),
                                                 .daily = entry.daily},
                                           first + static_cast<std::int64_t>(i)});
            continue;
        }
        // Only a game the table holds refuses an entry; without its holder
        // the table itself is at fault.
        std::optional<StoredEntry>& stored = *holder++;
        if (!stored)
            throw StoreError("the stored entry of a game refused as stored was not found");
        // The holders were read before any mark was made, so a game that comes twice in the batch
        // would otherwise show its old state and be marked again.
        if (const auto earlier = marked.find(stored->entry.id); earlier != marked.end())
            stored = earlier->second;
        if (!entry.replay.empty() && !stored->hidden && !stored->entry.verified) {
            stored->sequence = ++lastSequence;
            stored->entry.verified = true;
            stored->entry.daily = entry.daily;
            writer.markVerified(stored->entry.id, entry, stored->sequence);
            // Copied here because the entry is moved into the result below.
            marked.insert_or_assign(stored->entry.id, *stored);
        }
        results.push_back(SubmitResult{stored->hidden ? SubmitOutcome::Hidden : SubmitOutcome::AlreadyThere,
                                       std::move(stored->entry), stored->sequence});
    }
    return results;
}

} // namespace zarvok::site
