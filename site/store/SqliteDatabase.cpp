/*
 * Wraps SQLite's C interface in objects that own its handles and turn its status codes into
 * exceptions. Statements are prepared once on a SqliteDatabase and used through a short-lived Run,
 * which binds, steps and reads, and makes the statement ready for the next use when it ends.
 * Transaction runs its BEGIN and COMMIT through such statements too. A database must outlive its
 * statements and transactions, which keep its raw handle or a reference to it.
 */
#include "site/store/SqliteDatabase.h"

#include <sqlite3.h>

namespace zarvok::site {

void throwSqliteFault(sqlite3* database, int status, std::string_view doing)
{
    // The connection's message describes its latest call, so it is copied before anything else
    // uses the connection. Without a connection only the code's general text is left.
    const std::string detail = database ? sqlite3_errmsg(database) : sqlite3_errstr(status);
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    switch (status & 0xff) {
    case SQLITE_FULL:
        throw StoreUnavailable("SQLite: the disk is full");
    case SQLITE_READONLY:
        throw StoreUnavailable("SQLite: the database is read-only: " + detail);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw SqliteBusy();
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        throw StoreUnavailable("SQLite: cannot use the database file: " + detail);
    default:
        throw StoreError("SQLite: " + std::string(doing) + ": " + detail);
    }
}

void SqliteDatabase::Close::operator()(sqlite3* database) const
{
    sqlite3_close_v2(database);
}

SqliteDatabase::SqliteDatabase(const std::string& path, Missing missing, std::chrono::milliseconds busyWait)
{
    // NOMUTEX drops SQLite's own locking of the connection: callers must keep it and its
    // statements to one thread at a time.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (missing == Missing::Create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
    // SQLite usually hands out a handle even when opening fails. Owned before the check, it is
    // closed when the exception leaves the constructor.
    database_.reset(opened);
    if (status != SQLITE_OK)
        throwSqliteFault(opened, status, "cannot open " + path);
    sqlite3_extended_result_codes(raw(), 1);
    sqlite3_busy_timeout(raw(), static_cast<int>(busyWait.count()));
}

void SqliteDatabase::execute(std::string_view sql)
{
    const int status = sqlite3_exec(raw(), std::string(sql).c_str(), nullptr, nullptr, nullptr);
    if (status != SQLITE_OK)
        throwSqliteFault(raw(), status, "a statement failed");
}

void Statement::Finalize::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

Statement::Statement(const SqliteDatabase& database, std::string_view sql) : database_(database.raw())
{
    sqlite3_stmt* prepared = nullptr;
    const int status = sqlite3_prepare_v3(database_, sql.data(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    statement_.reset(prepared);
    if (status != SQLITE_OK)
        throwSqliteFault(database_, status, "cannot prepare a statement");
}

// A statement that has been stepped takes no new bindings until it is reset, and an unfinished
// SELECT would keep its read open. A failure of the run was already thrown by step().
Statement::Run::~Run()
{
    sqlite3_reset(raw());
    sqlite3_clear_bindings(raw());
}

Statement::Run& Statement::Run::bind(std::int64_t value)
{
    const int status = sqlite3_bind_int64(raw(), ++bound_, value);
    if (status != SQLITE_OK)
        throwSqliteFault(statement_.database_, status, "cannot bind a value");
    return *this;
}

Statement::Run& Statement::Run::bind(std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so it need not live until step().
    const int status = sqlite3_bind_text(raw(), ++bound_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (status != SQLITE_OK)
        throwSqliteFault(statement_.database_, status, "cannot bind a value");
    return *this;
}

bool Statement::Run::step()
{
    const int status = sqlite3_step(raw());
    if (status == SQLITE_ROW)
        return true;
    if (status != SQLITE_DONE)
        throwSqliteFault(statement_.database_, status, "a statement failed");
    return false;
}

std::int64_t Statement::Run::integer(int column) const
{
    return sqlite3_column_int64(raw(), column);
}

std::string Statement::Run::text(int column) const
{
    // Null reads as an empty string. The byte count is asked after the text, since fetching the
    // text may convert the value.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(raw(), column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(raw(), column))) : std::string();
}

// If BEGIN fails, the constructor throws and the destructor does not run: there is nothing to roll
// back.
Transaction::Transaction(SqliteDatabase& database, Statement& begin) : database_(database)
{
    Statement::Run(begin).step();
}

Transaction::~Transaction()
{
    // A failed statement may have ended the transaction already.
    if (!sqlite3_get_autocommit(database_.raw()))
        sqlite3_exec(database_.raw(), "ROLLBACK", nullptr, nullptr, nullptr);
}

// If COMMIT fails with the transaction still open, the destructor rolls it back.
void Transaction::commit(Statement& commit)
{
    Statement::Run(commit).step();
}

} // namespace zarvok::site
