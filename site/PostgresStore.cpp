/*
 * Keeps the table of entries in PostgreSQL, where a place follows from the score, then from the
 * lower id. Each public method hands a lambda to withConnection, which leases a pooled connection,
 * runs the lambda's transaction and turns libpqxx's errors into StoreError. connect prepares the
 * statements by name on each new connection, so a method can use them on whichever one it gets.
 * Hidden entries stay in the database and keep their codes taken, but are left out of rows, totals
 * and places.
 */
#include "site/PostgresStore.h"

#include <pqxx/pqxx>

namespace zarvok::site {

namespace {

// Any number; it only keeps two servers from creating the table at once.
constexpr std::int64_t schemaLock = 0x5a61'7276'6f6b;

// The index repeats the order and the filter of the "table" statement, and "place" counts by the
// same order; a change to one needs the others to follow.
constexpr std::string_view schema = R"sql(
CREATE TABLE IF NOT EXISTS entries (
    id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    code TEXT NOT NULL UNIQUE,
    score INTEGER NOT NULL,
    name TEXT NOT NULL,
    rank TEXT NOT NULL,
    days INTEGER NOT NULL,
    submitted BIGINT NOT NULL,
    hidden BOOLEAN NOT NULL DEFAULT FALSE
);
CREATE INDEX IF NOT EXISTS entries_by_place ON entries (score DESC, id) WHERE NOT hidden;
)sql";

// entryAt reads these columns by position, so their order here and the indexes there go together.
constexpr std::string_view entryColumns = "id, score, name, rank, days, submitted";

// Counts and rows read from one snapshot.
using Snapshot = pqxx::transaction<pqxx::repeatable_read, pqxx::read_only>;

std::unique_ptr<PostgresStore::Connection> connect(const std::string& address)
{
    try {
        auto connection = std::make_unique<PostgresStore::Connection>(address);
        const std::string columns(entryColumns);
        // A code already there inserts nothing and returns no row, which is how submit tells a new
        // game from a repeated one.
        connection->prepare("insert", "INSERT INTO entries (code, score, name, rank, days, submitted) "
                                      "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (code) DO NOTHING RETURNING id");
        connection->prepare("by_code", "SELECT id, hidden FROM entries WHERE code = $1");
        connection->prepare("by_id", "SELECT " + columns + " FROM entries WHERE id = $1 AND NOT hidden");
        connection->prepare("place", "SELECT COUNT(*) FROM entries WHERE NOT hidden "
                                     "AND (score > $1 OR (score = $1 AND id < $2))");
        connection->prepare("total", "SELECT COUNT(*) FROM entries WHERE NOT hidden");
        connection->prepare("table", "SELECT " + columns + " FROM entries WHERE NOT hidden "
                                     "ORDER BY score DESC, id LIMIT $1 OFFSET $2");
        connection->prepare("hide", "UPDATE entries SET hidden = $1 WHERE id = $2");
        return connection;
    } catch (const pqxx::broken_connection& error) {
        throw StoreError(std::string("PostgreSQL: cannot connect: ") + error.what());
    }
}

Entry entryAt(const pqxx::row& row)
{
    // A row does not hold its place: visibleEntry and page fill it in afterwards.
    return Entry{.id = row[0].as<std::int64_t>(),
                 .place = 0,
                 .score = row[1].as<std::int32_t>(),
                 .name = row[2].as<std::string>(),
                 .rank = row[3].as<std::string>(),
                 .days = row[4].as<std::int32_t>(),
                 .submitted = row[5].as<std::int64_t>()};
}

std::optional<Entry> visibleEntry(pqxx::transaction_base& transaction, std::int64_t id)
{
    const pqxx::result rows = transaction.exec_prepared("by_id", id);
    if (rows.empty())
        return std::nullopt;
    Entry found = entryAt(rows[0]);
    // The count is of visible entries ahead, by a higher score or by the same score and a lower
    // id: with three ahead the place is 4.
    found.place = transaction.exec_prepared1("place", found.score, found.id)[0].as<std::int64_t>() + 1;
    return found;
}

} // namespace

// Runs `work` on a pooled connection; a connection found broken is dropped,
// so that the next call opens a fresh one.
template <class Work>
auto PostgresStore::withConnection(Work work)
{
    auto connection = pool_.lease();
    try {
        return work(*connection);
    } catch (const pqxx::broken_connection& error) {
        connection.discard();
        throw StoreError(std::string("PostgreSQL: connection lost: ") + error.what());
    } catch (const pqxx::sql_error& error) {
        // A failed statement does not mean a lost connection, so this one is not discarded; the
        // transaction inside `work` was rolled back as the exception left it.
        throw StoreError(std::string("PostgreSQL: ") + error.what());
    }
}

// The factory keeps its own copy of the address, since the pool may call it after the constructor
// has returned.
PostgresStore::PostgresStore(std::string address, std::size_t connections)
    : pool_(connections, [address] { return connect(address); })
{
    withConnection([](Connection& connection) {
        pqxx::work transaction(connection);
        // Held until the commit, so a second server starting at the same time waits here and then
        // finds the table made.
        transaction.exec_params("SELECT pg_advisory_xact_lock($1)", schemaLock);
        transaction.exec(std::string(schema));
        transaction.commit();
        return true;
    });
}

PostgresStore::~PostgresStore() = default;

SubmitResult PostgresStore::submit(const ValidCode& code, std::int64_t submittedAt)
{
    return withConnection([&](Connection& connection) {
        pqxx::work transaction(connection);
        const Submission& entry = code.submission;
        const pqxx::result inserted = transaction.exec_prepared("insert", code.code, entry.score, entry.name,
                                                                entry.rank, entry.days, submittedAt);
        SubmitResult result;
        std::int64_t id = 0;
        if (!inserted.empty()) {
            id = inserted[0][0].as<std::int64_t>();
        } else {
            // The conflict shows that the code has a row, so one row is expected; exec_prepared1
            // throws on any other count.
            const pqxx::row existing = transaction.exec_prepared1("by_code", code.code);
            id = existing[0].as<std::int64_t>();
            result.outcome = existing[1].as<bool>() ? SubmitOutcome::Hidden : SubmitOutcome::AlreadyThere;
        }
        // A hidden entry's result carries the outcome alone, without an entry.
        if (result.outcome != SubmitOutcome::Hidden)
            result.entry = visibleEntry(transaction, id);
        transaction.commit();
        return result;
    });
}

TablePage PostgresStore::page(std::int64_t offset, std::int64_t limit)
{
    return withConnection([&](Connection& connection) {
        Snapshot transaction(connection);
        TablePage page;
        page.total = transaction.exec_prepared1("total")[0].as<std::int64_t>();
        // Rows come in place order, so places follow from the offset: at offset 50 the first row
        // is place 51. An offset past the end gives no rows, but still the total.
        std::int64_t place = offset;
        for (const pqxx::row& row : transaction.exec_prepared("table", limit, offset)) {
            page.entries.push_back(entryAt(row));
            page.entries.back().place = ++place;
        }
        return page;
    });
}

std::optional<Entry> PostgresStore::entry(std::int64_t id)
{
    return withConnection([&](Connection& connection) {
        // The entry and the count behind its place come from one snapshot, so a game submitted in
        // between cannot shift one against the other.
        Snapshot transaction(connection);
        return visibleEntry(transaction, id);
    });
}

bool PostgresStore::setHidden(std::int64_t id, bool hidden)
{
    return withConnection([&](Connection& connection) {
        pqxx::work transaction(connection);
        const pqxx::result updated = transaction.exec_prepared("hide", hidden, id);
        transaction.commit();
        // Counts rows matched, not values changed: hiding an entry already hidden still gives
        // true, and false means that no entry has this id.
        return updated.affected_rows() > 0;
    });
}

} // namespace zarvok::site
