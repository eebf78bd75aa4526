/*
 * Keeps the entries in one SQLite file, with a single connection for writing, a pool of them for
 * reading and one that only watches for commits. A submission goes through queue_ to write(),
 * which checks the file and lets enterAll work through SqliteWriter in one transaction. setHidden
 * shares that connection and its lock, without the queue. Both number their changes from
 * change_counter, and that number ties the reads together: visibleEntries returns it with the
 * table, and changesSince goes on from there. waitForChanges tells a follower when to ask again.
 */
#include "site/store/SqliteStore.h"

#include "site/store/EntryWriter.h"
#include "site/store/PlaceOrder.h"
#include "site/store/SqliteDatabase.h"
#include "site/store/SqliteSchema.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace zarvok::site {

namespace {

// Short, so that a server held up by another process answers "busy" while
// its client still waits.
constexpr std::chrono::milliseconds busyWait{1000};
// How long openForWriting goes on trying while other processes hold the file.
constexpr std::chrono::seconds startWait{10};
// How often a wait for changes asks the file whether another connection wrote.
constexpr std::chrono::milliseconds watchInterval{10};

// entryAt reads these by position, so the two change together, and afterEntry with them. An entry
// without a day gives an empty string instead of null.
constexpr std::string_view entryColumns = "id, score, name, rank, days, submitted, verified, coalesce(daily, '')";
// The columns after entryColumns.
constexpr int afterEntry = 8;

// Also for root, whom the system lets write anyway: the operator's
// withdrawn permission is what counts.
bool writable(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return false;
    // For a file of mode 0444, access() says yes to root, but no write bit is set, so the answer
    // is no. For other users access() decides whether the bits that are set apply to them.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0;
}

SqliteDatabase openForWriting(const std::string& path)
{
    // A missing file passes, because opening creates it.
    if (access(path.c_str(), F_OK) == 0 && !writable(path))
        throw StoreError("SQLite: the database file " + path + " is read-only");
    // Processes opening one file at once may meet changing its journal mode
    // or schema, where SQLite answers busy without waiting: they take turns.
    const auto until = std::chrono::steady_clock::now() + startWait;
    for (;;) {
        try {
            // Each attempt opens a new connection; the one that met a busy file is closed, and its
            // open transaction rolled back, before the next.
            SqliteDatabase database(path, SqliteDatabase::Missing::Create, busyWait);
            // FULL: a commit is on the disk, not only in the system's cache,
            // before the submission is acknowledged. Each batch changes pages
            // all over the game's index: they stay in memory, and go back to
            // the file from the log together, not after every few batches;
            // the log's file then shrinks back.
            database.execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA cache_size = -262144; "
                             "PRAGMA wal_autocheckpoint = 65536; PRAGMA journal_size_limit = 67108864;");
            upgradeSqliteSchema(database);
            return database;
        } catch (const SqliteBusy&) {
            // Looked at only after a failed attempt, so there is at least one, and the last may
            // run past the limit by its own busy wait.
            if (std::chrono::steady_clock::now() >= until)
                throw;
            std::this_thread::sleep_for(watchInterval);
        }
    }
}

// Reads entryColumns from the row's first columns.
Entry entryAt(const Statement::Run& row)
{
    return Entry{.id = row.integer(0),
                 .place = 0,
                 .score = static_cast<std::int32_t>(row.integer(1)),
                 .name = row.text(2),
                 .rank = row.text(3),
                 .days = static_cast<std::int32_t>(row.integer(4)),
                 .submitted = row.integer(5),
                 .verified = row.integer(6) != 0,
                 .daily = row.text(7)};
}

// Run it inside the caller's transaction if the number must agree with what is read or written
// next. The table holds one row, put there by the schema upgrade.
std::int64_t lastChange(Statement& read)
{
    Statement::Run row(read);
    row.step();
    return row.integer(0);
}

void setLastChange(Statement& write, std::int64_t sequence)
{
    Statement::Run(write).bind(sequence).step();
}

} // namespace

// The one connection that writes, with its statements prepared for good. `database` is declared
// first, so it is opened before the statements and closed after them. openForWriting has upgraded
// the schema by then; on an older one, preparing a statement that names `verified` or `replay`
// would fail.
class SqliteWriter : public EntryWriter {
public:
    explicit SqliteWriter(const std::string& path) : database(openForWriting(path)) {}

    // One statement an entry: in the process, a statement costs no trip.
    std::vector<std::optional<std::int64_t>> insert(std::span<const NewEntry> entries,
                                                    std::int64_t firstSequence) override
    {
        std::vector<std::optional<std::int64_t>> ids;
        ids.reserve(entries.size());
        std::int64_t sequence = firstSequence;
        for (const NewEntry& entry : entries) {
            Statement::Run run(insertEntry);
            const Submission& record = entry.record;
            run.bind(entry.code).bind(record.score).bind(record.name).bind(record.rank).bind(record.days);
            // Every entry uses up a number, even one that turns out to conflict: with
            // firstSequence 42 and the second of three refused, the stored ones have 42 and 44. An
            // entry counts as verified exactly when it brings a replay.
            run.bind(entry.submittedAt).bind(sequence++).bind(entry.replay.empty() ? 0 : 1);
            run.bind(entry.daily).bind(entry.replay);
            // One step does the whole insert and gives the new id. On a conflict nothing is
            // inserted and no row comes, which makes the empty optional.
            ids.push_back(run.step() ? std::optional(run.integer(0)) : std::nullopt);
        }
        return ids;
    }

    std::vector<std::optional<StoredEntry>> holding(std::span<const Submission* const> records) override
    {
        std::vector<std::optional<StoredEntry>> holders;
        holders.reserve(records.size());
        for (const Submission* record : records) {
            // The unique index entries_by_game allows one such row at most, so one step is enough.
            // A hidden entry holds its game too, and is returned with its flag set.
            Statement::Run row(byGame);
            row.bind(record->score).bind(record->name).bind(record->rank).bind(record->days);
            if (row.step())
                holders.push_back(StoredEntry{entryAt(row), row.integer(afterEntry) != 0, row.integer(afterEntry + 1)});
            else
                holders.push_back(std::nullopt);
        }
        return holders;
    }

    void markVerified(std::int64_t id, const NewEntry& proof, std::int64_t sequence) override
    {
        // The values are bound in the order of the question marks in `verify`, where the id comes
        // last.
        Statement::Run(verify).bind(proof.daily).bind(proof.replay).bind(sequence).bind(id).step();
    }

    SqliteDatabase database;
    Statement begin{database, "BEGIN IMMEDIATE"};
    Statement commit{database, "COMMIT"};
    Statement readLastChange{database, "SELECT last FROM change_counter"};
    Statement writeLastChange{database, "UPDATE change_counter SET last = ?"};
    Statement insertEntry{database, "INSERT INTO entries (code, score, name, rank, days, submitted, changed, "
                                    "verified, daily, replay) VALUES (?, ?, ?, ?, ?, ?, ?, ?, nullif(?, ''), "
                                    "nullif(?, '')) ON CONFLICT DO NOTHING RETURNING id"};
    // The condition on duplicate_of repeats that of the partial index entries_by_game; without it
    // SQLite could not use the index here.
    Statement byGame{database, "SELECT " + std::string(entryColumns) + ", hidden, changed FROM entries "
                               "WHERE score = ? AND name = ? AND rank = ? AND days = ? AND duplicate_of IS NULL"};
    Statement hide{database, "UPDATE entries SET hidden = ?, changed = ? WHERE id = ?"};
    Statement verify{database, "UPDATE entries SET verified = 1, daily = nullif(?, ''), replay = ?, changed = ? "
                               "WHERE id = ?"};
};

// A connection for reading, used by one lease holder at a time. It refuses to create a missing
// file: an empty new database would have none of the tables its statements name.
class SqliteReader {
public:
    explicit SqliteReader(const std::string& path) : database(path, SqliteDatabase::Missing::Refuse, busyWait) {}

    SqliteDatabase database;
    Statement begin{database, "BEGIN"};
    Statement readLastChange{database, "SELECT last FROM change_counter"};
    Statement storedCount{database, "SELECT COUNT(*) FROM entries"};
    // In id order: front to back through the table, never by way of an index.
    Statement visible{database, "SELECT " + std::string(entryColumns) + " FROM entries "
                                "WHERE hidden = 0 AND duplicate_of IS NULL ORDER BY id"};
    // Hidden entries and duplicates are not filtered out but marked by the last column, so that a
    // follower learns which entries to take off its table.
    Statement changes{database, "SELECT " + std::string(entryColumns) + ", changed, "
                                "hidden = 0 AND duplicate_of IS NULL FROM entries "
                                "WHERE changed > ? ORDER BY changed LIMIT ?"};
    Statement replay{database, "SELECT replay FROM entries WHERE id = ? AND replay IS NOT NULL"};
};

class SqliteWatcher {
public:
    explicit SqliteWatcher(const std::string& path)
        : database(path, SqliteDatabase::Missing::Refuse, busyWait), seen(version()) {}

    // Moves whenever another connection commits to the file.
    std::int64_t version()
    {
        Statement::Run row(dataVersion);
        row.step();
        return row.integer(0);
    }

    SqliteDatabase database;
    Statement dataVersion{database, "PRAGMA data_version"};
    std::int64_t seen;
};

// The writer must come before the readers and the watcher: it creates the file and its tables,
// which they expect to find. The queue comes last because its callback uses the writer.
SqliteStore::SqliteStore(std::string path, const StoreOptions& options)
    : path_(std::move(path)),
      leaseWait_(options.leaseWait),
      writer_(std::make_unique<SqliteWriter>(path_)),
      readers_(options.connections, [this] { return std::make_unique<SqliteReader>(path_); }),
      watcher_(std::make_unique<SqliteWatcher>(path_)),
      queue_([this](std::span<const NewEntry> entries) { return write(entries); }, entriesPerTransaction)
{
}

// Defined here, where the writer and watcher are complete types, as deleting them requires.
SqliteStore::~SqliteStore() = default;

std::vector<SubmitResult> SqliteStore::submit(std::span<const NewEntry> entries)
{
    return queue_.submit(entries);
}

void SqliteStore::checkReady(std::chrono::milliseconds within)
{
    queue_.probe(within);
}

// Before each write: the file must still be where the operator looks for it
// and writable, or the acknowledged writes would go where no one reads them.
void SqliteStore::checkWritable() const
{
    int moved = 0;
    // A file that was deleted or renamed can still be written through an open descriptor, and
    // another file may stand at the path by now. So SQLite is asked about the file it has open,
    // not only the path.
    sqlite3_file_control(writer_->database.raw(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (moved)
        throw StoreUnavailable("SQLite: the database file " + path_ + " was deleted or moved");
    // Permissions withdrawn after the file was opened do not stop writes through the open
    // descriptor either.
    if (!writable(path_))
        throw StoreUnavailable("SQLite: the database file " + path_ + " is read-only");
}

std::vector<SubmitResult> SqliteStore::write(std::span<const NewEntry> entries)
{
    // The queue's callback and setHidden share one connection, opened without SQLite's own
    // locking. The lock is declared before the transaction, so a rollback ends before the next
    // writer gets in.
    std::lock_guard lock(writing_);
    checkWritable();
    SqliteWriter& writer = *writer_;
    // BEGIN IMMEDIATE takes the file's write lock before the counter is read, so no other process
    // can hand out the same numbers.
    Transaction transaction(writer.database, writer.begin);
    std::int64_t last = lastChange(writer.readLastChange);
    const std::int64_t before = last;
    // enterAll moves `last` on for the numbers it uses: from 41 to 44, say, and 44 is stored. If
    // nothing changed, the counter is not written.
    std::vector<SubmitResult> results = enterAll(writer, entries, last);
    if (last != before)
        setLastChange(writer.writeLastChange, last);
    transaction.commit(writer.commit);
    return results;
}

bool SqliteStore::setHidden(std::int64_t id, bool hidden)
{
    std::lock_guard lock(writing_);
    checkWritable();
    SqliteWriter& writer = *writer_;
    Transaction transaction(writer.database, writer.begin);
    const std::int64_t sequence = lastChange(writer.readLastChange) + 1;
    Statement::Run(writer.hide).bind(hidden ? 1 : 0).bind(sequence).bind(id).step();
    // Must be asked before the counter is written, whose UPDATE would replace the count. Zero
    // means an unknown id, and the transaction rolls back. Setting the value an entry already has
    // still matches its row and takes a new number.
    if (sqlite3_changes(writer.database.raw()) == 0)
        return false;
    setLastChange(writer.writeLastChange, sequence);
    transaction.commit(writer.commit);
    return true;
}

// Gives up after leaseWait_ when no connection comes free. The connection is the caller's for as
// long as it keeps the lease.
ConnectionPool<SqliteReader>::Lease SqliteStore::reader()
{
    auto lease = readers_.lease(leaseWait_);
    if (!lease)
        throw StoreUnavailable("the database is busy");
    return std::move(*lease);
}

Snapshot SqliteStore::visibleEntries()
{
    // Declared first, so it goes last: the statements are reset and the transaction is rolled back
    // before the connection can serve another reader.
    auto connection = reader();
    Transaction transaction(connection->database, connection->begin);
    Snapshot snapshot;
    // A plain BEGIN fixes no view of the file yet; this first read does, and the count and the
    // rows below then see the same state as the sequence.
    snapshot.sequence = lastChange(connection->readLastChange);
    {
        // A million entries moved once instead of twenty times as the vector grows.
        Statement::Run count(connection->storedCount);
        // Hidden entries and duplicates are counted too, so the reserved room is at least what the
        // rows need.
        count.step();
        snapshot.visible.reserve(static_cast<std::size_t>(count.integer(0)));
    }
    Statement::Run rows(connection->visible);
    while (rows.step())
        snapshot.visible.push_back(entryAt(rows));
    // The rows come by id, which keeps the reading quick; their places are worked out only here.
    sortByPlace(snapshot.visible);
    return snapshot;
}

// An entry changed several times comes once, under its latest number, because the row keeps only
// that. When the limit cuts the list short, the last number in it is where the next call goes on.
std::vector<Change> SqliteStore::changesSince(std::int64_t sequence, std::size_t limit)
{
    auto connection = reader();
    Statement::Run rows(connection->changes);
    rows.bind(sequence).bind(static_cast<std::int64_t>(limit));
    std::vector<Change> changes;
    while (rows.step())
        changes.push_back(Change{rows.integer(afterEntry), entryAt(rows), rows.integer(afterEntry + 1) != 0});
    return changes;
}

std::optional<std::string> SqliteStore::replayOf(std::int64_t id)
{
    auto connection = reader();
    Statement::Run row(connection->replay);
    row.bind(id);
    // No row means an unknown id or an entry without a replay; the caller cannot tell which.
    if (!row.step())
        return std::nullopt;
    return row.text(0);
}

void SqliteStore::waitForChanges(std::chrono::milliseconds atMost)
{
    std::lock_guard lock(watching_);
    const auto until = std::chrono::steady_clock::now() + atMost;
    for (;;) {
        // Looked at before any sleep, so a commit made since the previous call returns at once,
        // and a wait of zero is a plain check. Any commit to the file counts, even one that
        // changes no entry.
        const std::int64_t version = watcher_->version();
        if (version != watcher_->seen) {
            watcher_->seen = version;
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= until)
            return;
        // The last sleep is cut to the time left: with 4 ms to go it sleeps 4, not 10, and then
        // looks once more.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(watchInterval, until - now));
    }
}

} // namespace zarvok::site
