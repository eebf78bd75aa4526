#pragma once

#include "site/store/Store.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zarvok::site {

// A stored entry with its state on the table.
struct StoredEntry {
    Entry entry;
    bool hidden = false;
    std::int64_t sequence = 0;
};

// The statements of one write transaction that the submission rule runs on.
class EntryWriter {
public:
    virtual ~EntryWriter() = default;

    // Stores the entries in order, the i-th under change `firstSequence + i`, each unless its game is
    // stored already or earlier in the batch: the new ids, none where nothing was stored.
    virtual std::vector<std::optional<std::int64_t>> insert(std::span<const NewEntry> entries,
                                                            std::int64_t firstSequence) = 0;
    // The entries that hold these games on the table, in order; none for a game not stored.
    virtual std::vector<std::optional<StoredEntry>> holding(std::span<const Submission* const> records) = 0;
    // Gives entry `id` the mark, the replay and the day of `proof`, as change `sequence`.
    virtual void markVerified(std::int64_t id, const NewEntry& proof, std::int64_t sequence) = 0;
};

// Enters a batch inside the writer's transaction: a result for each entry, in
// order. A replay of a game entered by code before marks that entry verified
// (a hidden one stays as it is). The changes are numbered after
// `lastSequence`, which ends at the last number given.
std::vector<SubmitResult> enterAll(EntryWriter& writer, std::span<const NewEntry> entries,
                                   std::int64_t& lastSequence);

} // namespace zarvok::site
