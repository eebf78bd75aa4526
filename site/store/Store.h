#pragma once

#include "site/CodeValidator.h"
#include "site/Entry.h"
#include "site/SubmitBudget.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok::site {

// A checked code, or a verified replay, on its way to the table.
struct NewEntry {
    std::string code;
    Submission record; // the game: two codes of one record are one entry
    std::int64_t submittedAt = 0;
    std::string replay; // compact form; empty for a High Score Code. A replay marks the entry verified.
    std::string daily;  // "YYYY-MM-DD" for a replay of that day's market, else empty
};

enum class SubmitOutcome {
    Added,
    AlreadyThere, // the game was on the table before; a replay of a game entered by code marks it verified
    Hidden,       // the game's entry was taken off the table; nothing changed
};

struct SubmitResult {
    SubmitOutcome outcome = SubmitOutcome::Added;
    Entry entry;                // as stored, place 0; also when hidden
    std::int64_t sequence = 0;  // the change sequence at which this result can be read
};

// An entry as of its last insert, hide, unhide or verification.
struct Change {
    std::int64_t sequence = 0;
    Entry entry; // place 0
    bool visible = false;
};

struct Snapshot {
    std::vector<Entry> visible; // by score, highest first, then by id; place 0
    std::int64_t sequence = 0;  // every change up to this one is in `visible`
};

// The durable record of the world table. Every call may run on any thread at
// the same time as others; a submission is on the disk before it returns.
// Faults the operator or time can mend throw StoreUnavailable, others StoreError.
class Store {
public:
    virtual ~Store() = default;

    // One transaction for the whole batch; a result for each entry, in order. A game already stored, or
    // earlier in the batch, is AlreadyThere (Hidden if taken off the table) with the stored entry.
    virtual std::vector<SubmitResult> submit(std::span<const NewEntry> entries) = 0;
    // The table as it stands, for loading an index at start.
    virtual Snapshot visibleEntries() = 0;
    // Up to `limit` entries whose last change came after `sequence`, oldest change first.
    virtual std::vector<Change> changesSince(std::int64_t sequence, std::size_t limit) = 0;
    // Returns when another process may have changed the table, at the latest after `atMost`.
    virtual void waitForChanges(std::chrono::milliseconds atMost) = 0;
    // Takes an entry off the table or puts it back; false when there is no such entry.
    virtual bool setHidden(std::int64_t id, bool hidden) = 0;
    // The compact replay of a verified entry, hidden or not; none for an entry entered by code or unknown.
    virtual std::optional<std::string> replayOf(std::int64_t id) = 0;
    // Throws StoreUnavailable unless the store answers within `within` and can take a write.
    virtual void checkReady(std::chrono::milliseconds within) = 0;
    // A submission budget shared by every server on this database, or none (nullptr) when the
    // store serves one process and the server's own budget is enough.
    virtual std::unique_ptr<SubmitBudget> sharedBudget(int perMinute);
};

// A database that cannot be opened or used; the message names no secret.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A fault the operator or time can mend (disk full, file read-only or gone, database busy, down or
// slow): the request may be retried later.
class StoreUnavailable : public StoreError {
public:
    using StoreError::StoreError;
};

struct StoreOptions {
    std::size_t connections = 4; // read connections (PostgreSQL: all connections) open at once
    std::chrono::milliseconds statementTimeout{5000};
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds leaseWait{2000}; // the longest a call waits for a free connection
};

// "sqlite:PATH" or a "postgresql://" (or "postgres://") connection address.
std::unique_ptr<Store> openStore(std::string_view database, const StoreOptions& options);

} // namespace zarvok::site
