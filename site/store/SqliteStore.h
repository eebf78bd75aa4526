#pragma once

#include "site/store/ConnectionPool.h"
#include "site/store/Store.h"
#include "site/store/WriteQueue.h"

#include <memory>
#include <mutex>
#include <string>

namespace zarvok::site {

class SqliteReader;
class SqliteWatcher;
class SqliteWriter;

// The embedded store: one SQLite file in write-ahead-log mode. One writer
// connection takes the batches of every thread in turn; readers run beside
// it on connections of their own. Other processes on the same file are seen
// through the file's own change counter.
class SqliteStore : public Store {
public:
    // Refuses (StoreError) a file that cannot be written or was written by a newer program.
    SqliteStore(std::string path, const StoreOptions& options);
    ~SqliteStore() override;

    std::vector<SubmitResult> submit(std::span<const NewEntry> entries) override;
    Snapshot visibleEntries() override;
    std::vector<Change> changesSince(std::int64_t sequence, std::size_t limit) override;
    void waitForChanges(std::chrono::milliseconds atMost) override;
    bool setHidden(std::int64_t id, bool hidden) override;
    std::optional<std::string> replayOf(std::int64_t id) override;
    void checkReady(std::chrono::milliseconds within) override;

private:
    std::vector<SubmitResult> write(std::span<const NewEntry> entries);
    void checkWritable() const;
    ConnectionPool<SqliteReader>::Lease reader();

    std::string path_;
    std::chrono::milliseconds leaseWait_;
    std::mutex writing_;
    std::unique_ptr<SqliteWriter> writer_;
    ConnectionPool<SqliteReader> readers_;
    std::mutex watching_;
    std::unique_ptr<SqliteWatcher> watcher_;
    WriteQueue queue_; // last: its thread writes through the members above
};

} // namespace zarvok::site
