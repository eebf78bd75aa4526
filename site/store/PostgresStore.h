#pragma once

#include "site/store/PostgresConnections.h"
#include "site/store/PostgresListener.h"
#include "site/store/Store.h"
#include "site/store/WriteQueue.h"

#include <mutex>
#include <string>

namespace zarvok::site {

// The store for a site that outgrows one machine: several servers, one
// PostgreSQL database. Writes take a one-row counter's lock, which numbers
// the changes in the order they commit, and notify the other servers. A
// password belongs in the environment (PGPASSWORD) or a password file, not
// in the address.
class PostgresStore : public Store {
public:
    PostgresStore(std::string_view address, const StoreOptions& options);
    ~PostgresStore() override;

    std::vector<SubmitResult> submit(std::span<const NewEntry> entries) override;
    Snapshot visibleEntries() override;
    std::vector<Change> changesSince(std::int64_t sequence, std::size_t limit) override;
    void waitForChanges(std::chrono::milliseconds atMost) override;
    bool setHidden(std::int64_t id, bool hidden) override;
    std::optional<std::string> replayOf(std::int64_t id) override;
    void checkReady(std::chrono::milliseconds within) override;
    std::unique_ptr<SubmitBudget> sharedBudget(int perMinute) override;

private:
    std::vector<SubmitResult> write(std::span<const NewEntry> entries);

    PostgresConnections connections_;
    std::mutex listening_;
    PostgresListener listener_;
    WriteQueue queue_; // last: its thread writes through the members above
};

} // namespace zarvok::site
