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

    // Stores a new entry under change `sequence`: its id, or none when its game (or code) is stored already.
    virtual std::optional<std::int64_t> insert(const NewEntry& entry, std::int64_t sequence) = 0;
    // The entry that holds the game on the table, if any.
    virtual std::optional<StoredEntry> holding(const Submission& record) = 0;
};

// Enters a batch in order inside the writer's transaction, numbering each new
// entry after `lastSequence`, which ends at the last number given.
std::vector<SubmitResult> enterAll(EntryWriter& writer, std::span<const NewEntry> entries,
                                   std::int64_t& lastSequence);

} // namespace zarvok::site
