/*
 * Keeps the entries in a SQLite file. Each operation leases a connection from the pool; the
 * connection carries its statements already prepared, so a call only binds, steps and reads
 * through a short-lived Run. Writers also take turns on a mutex, while page and entry read inside
 * a transaction that is rolled back at the end. Places aren't stored: they follow from the order
 * by score, highest first, then by id. A failed open, bind or step is thrown as StoreError.
 */
#include "site/SqliteStore.h"

#include <sqlite3.h>

#include <utility>

namespace zarvok::site {

namespace {

// UNIQUE on code lets the insert itself notice a repeated submission. The index holds visible rows
// alone, in the order the table is shown. A table already in the file is left as it is, so a
// column changed here doesn't reach an existing database.
constexpr std::string_view schema = R"sql(
CREATE TABLE IF NOT EXISTS entries (
    id INTEGER PRIMARY KEY,
    code TEXT NOT NULL UNIQUE,
    score INTEGER NOT NULL,
    name TEXT NOT NULL,
    rank TEXT NOT NULL,
    days INTEGER NOT NULL,
    submitted INTEGER NOT NULL,
    hidden INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS entries_by_place ON entries (score DESC, id) WHERE hidden = 0;
)sql";

constexpr int busyWaitMilliseconds = 5000;

struct CloseDatabase {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

} // namespace

// A prepared statement, reset and cleared when a use of it ends.
class Statement {
public:
    Statement(sqlite3* database, std::string_view sql) : database_(database)
    {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &prepared, nullptr) != SQLITE_OK)
            fail("cannot prepare a statement");
        statement_.reset(prepared);
    }

    // One run of the statement: binds parameters 1, 2, ... in order.
    class Run {
    public:
        explicit Run(Statement& statement) : statement_(statement) {}
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        // Clearing keeps a bound value from reaching the next use. As the reset acts on the shared
        // statement, a statement can serve only one Run at a time.
        ~Run()
        {
            sqlite3_reset(raw());
            sqlite3_clear_bindings(raw());
        }

        Run& bind(std::int64_t value)
        {
            check(sqlite3_bind_int64(raw(), ++bound_, value));
            return *this;
        }
        Run& bind(std::string_view text)
        {
            // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer needn't
            // last until the step.
            check(sqlite3_bind_text(raw(), ++bound_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
            return *this;
        }
        // True while a row is there to read.
        bool step()
        {
            const int status = sqlite3_step(raw());
            if (status == SQLITE_ROW)
                return true;
            if (status != SQLITE_DONE)
                statement_.fail("a statement failed");
            return false;
        }
        std::int64_t integer(int column) const { return sqlite3_column_int64(raw(), column); }
        std::string text(int column) const
        {
            // The text is fetched before its byte count, since fetching may convert the value and
            // change the count. A NULL column reads as an empty string.
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(raw(), column));
            return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(raw(), column)))
                         : std::string();
        }

    private:
        sqlite3_stmt* raw() const { return statement_.statement_.get(); }
        void check(int status) const
        {
            if (status != SQLITE_OK)
                statement_.fail("cannot bind a value");
        }

        Statement& statement_;
        int bound_ = 0;
    };

    [[noreturn]] void fail(std::string_view what) const
    {
        throw StoreError(std::string("SQLite: ") + std::string(what) + ": " + sqlite3_errmsg(database_));
    }

private:
    sqlite3* database_;
    std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement_;
};

namespace {

// An open file with the pragmas and the table in place.
class Database {
public:
    explicit Database(const std::string& path)
    {
        sqlite3* opened = nullptr;
        const int status = sqlite3_open_v2(path.c_str(), &opened,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // Owned before the status is checked: SQLite usually hands back a handle even when opening
        // fails, and that handle must be closed too.
        database_.reset(opened);
        if (status != SQLITE_OK)
            throw StoreError("SQLite: cannot open " + path + ": " +
                             (opened ? sqlite3_errmsg(opened) : sqlite3_errstr(status)));
        sqlite3_busy_timeout(raw(), busyWaitMilliseconds);
        // FULL: a commit is on the disk, not only in the system's cache,
        // before the submission is acknowledged.
        execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;");
        execute(schema);
    }

    sqlite3* raw() const { return database_.get(); }

private:
    void execute(std::string_view sql)
    {
        if (sqlite3_exec(raw(), std::string(sql).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(raw()));
    }

    std::unique_ptr<sqlite3, CloseDatabase> database_;
};

} // namespace

// Members are built in the order written, so the file is open and its table exists before the
// statements that name it are prepared.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::string& path) : database_(path) {}

    sqlite3* raw() const { return database_.raw(); }

private:
    // First, so that the statements below are finalized before it closes.
    Database database_;

public:
    Statement begin{raw(), "BEGIN"};
    // Takes the write lock at the start, where the busy wait applies. A plain BEGIN that read
    // first and wrote later could be refused at once if another connection had written in between.
    Statement beginWrite{raw(), "BEGIN IMMEDIATE"};
    Statement commit{raw(), "COMMIT"};
    Statement insert{raw(), "INSERT INTO entries (code, score, name, rank, days, submitted) VALUES (?, ?, ?, ?, ?, ?) "
                            "ON CONFLICT (code) DO NOTHING RETURNING id"};
    Statement byCode{raw(), "SELECT id, hidden FROM entries WHERE code = ?"};
    Statement byId{raw(), "SELECT id, score, name, rank, days, submitted FROM entries WHERE id = ? AND hidden = 0"};
    Statement place{raw(), "SELECT COUNT(*) FROM entries WHERE hidden = 0 AND (score > ? OR (score = ? AND id < ?))"};
    Statement total{raw(), "SELECT COUNT(*) FROM entries WHERE hidden = 0"};
    Statement table{raw(), "SELECT id, score, name, rank, days, submitted FROM entries WHERE hidden = 0 "
                           "ORDER BY score DESC, id LIMIT ? OFFSET ?"};
    Statement hide{raw(), "UPDATE entries SET hidden = ? WHERE id = ?"};
};

namespace {

// Rolls back unless committed.
class Transaction {
public:
    Transaction(SqliteConnection& connection, Statement& begin) : connection_(connection)
    {
        Statement::Run(begin).step();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction()
    {
        if (open_)
            sqlite3_exec(connection_.raw(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit()
    {
        Statement::Run(connection_.commit).step();
        // Reached only when COMMIT went through; if it throws, the destructor still rolls back.
        open_ = false;
    }

private:
    SqliteConnection& connection_;
    bool open_ = true;
};

// Reads id, score, name, rank, days, submitted; the place is filled in later.
Entry entryAt(const Statement::Run& row)
{
    return Entry{.id = row.integer(0),
                 .place = 0,
                 .score = static_cast<std::int32_t>(row.integer(1)),
                 .name = row.text(2),
                 .rank = row.text(3),
                 .days = static_cast<std::int32_t>(row.integer(4)),
                 .submitted = row.integer(5)};
}

// Counts the visible entries ahead of this one and adds 1. With scores 900 (id 1), 700 (id 2) and
// 700 (id 5), entry 5 has two ahead, one by score and one by its lower id, so its place is 3.
std::int64_t placeOf(SqliteConnection& connection, const Entry& entry)
{
    Statement::Run count(connection.place);
    count.bind(entry.score).bind(entry.score).bind(entry.id).step();
    return count.integer(0) + 1;
}

std::optional<Entry> visibleEntry(SqliteConnection& connection, std::int64_t id)
{
    Statement::Run row(connection.byId);
    if (!row.bind(id).step())
        return std::nullopt;
    Entry found = entryAt(row);
    found.place = placeOf(connection, found);
    return found;
}

} // namespace

SqliteStore::SqliteStore(std::string path, std::size_t connections)
    : pool_(connections, [path] { return std::make_unique<SqliteConnection>(path); })
{
    // Opens the file at once, so that a bad path is reported at start-up.
    pool_.lease();
}

SqliteStore::~SqliteStore() = default;

SubmitResult SqliteStore::submit(const ValidCode& code, std::int64_t submittedAt)
{
    auto connection = pool_.lease();
    // Locked after the lease, so a writer waiting for a connection doesn't hold up the others.
    // Locals are destroyed in reverse, so the transaction ends before the mutex is released.
    std::lock_guard lock(writing_);
    Transaction transaction(*connection, connection->beginWrite);
    std::int64_t id = 0;
    SubmitOutcome outcome = SubmitOutcome::Added;
    {
        Statement::Run insert(connection->insert);
        const Submission& entry = code.submission;
        insert.bind(code.code).bind(entry.score).bind(entry.name).bind(entry.rank).bind(entry.days).bind(submittedAt);
        if (insert.step()) {
            id = insert.integer(0);
            insert.step();
        }
    }
    // Ids assigned by SQLite start at 1 here, so 0 means the insert found the code taken. The
    // write lock keeps that row in place until it is read.
    if (id == 0) {
        Statement::Run existing(connection->byCode);
        existing.bind(code.code).step();
        id = existing.integer(0);
        outcome = existing.integer(1) != 0 ? SubmitOutcome::Hidden : SubmitOutcome::AlreadyThere;
    }
    SubmitResult result{outcome, std::nullopt};
    if (outcome != SubmitOutcome::Hidden)
        result.entry = visibleEntry(*connection, id);
    transaction.commit();
    return result;
}

TablePage SqliteStore::page(std::int64_t offset, std::int64_t limit)
{
    auto connection = pool_.lease();
    // One read transaction keeps the total and the rows consistent even if a submission lands
    // between the two queries. Nothing is written, so the rollback loses nothing.
    Transaction transaction(*connection, connection->begin);
    TablePage page;
    {
        Statement::Run total(connection->total);
        total.step();
        page.total = total.integer(0);
    }
    Statement::Run rows(connection->table);
    rows.bind(limit).bind(offset);
    // Rows arrive in table order, so counting on from the offset agrees with placeOf: offset 20
    // gives the first row place 21.
    for (std::int64_t place = offset + 1; rows.step(); ++place) {
        page.entries.push_back(entryAt(rows));
        page.entries.back().place = place;
    }
    return page;
}

std::optional<Entry> SqliteStore::entry(std::int64_t id)
{
    auto connection = pool_.lease();
    Transaction transaction(*connection, connection->begin);
    return visibleEntry(*connection, id);
}

bool SqliteStore::setHidden(std::int64_t id, bool hidden)
{
    auto connection = pool_.lease();
    std::lock_guard lock(writing_);
    Statement::Run update(connection->hide);
    update.bind(hidden ? 1 : 0).bind(id).step();
    // SQLite counts a matched row as changed even if its value stays the same, so hiding an entry
    // twice gives true both times; false means that no entry has this id.
    return sqlite3_changes(connection->raw()) > 0;
}

} // namespace zarvok::site
