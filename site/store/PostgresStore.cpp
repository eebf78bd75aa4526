/*
 * Keeps the entries in PostgreSQL and numbers every change to them. A submission goes through
 * queue_ to write(), which locks the change counter, lets enterAll work through PostgresWriter,
 * then stores the new counter value and sends the notice in the same transaction. setHidden does
 * the same for one entry without the queue. Readers start from visibleEntries, which returns the
 * counter with the table, and follow on with changesSince, using waitForChanges to learn when to
 * ask again.
 */
#include "site/store/PostgresStore.h"

#include "site/store/EntryWriter.h"
#include "site/store/PlaceOrder.h"
#include "site/store/PostgresAddress.h"
#include "site/store/PostgresArray.h"
#include "site/store/PostgresBudget.h"
#include "site/store/PostgresSchema.h"

#include <pqxx/pqxx>

namespace zarvok::site {

namespace {

// Rows of the whole table travel in slices of this many.
constexpr int visibleAtOnce = 10000;

// An entry's columns, as entryAt reads them.
constexpr std::string_view entryColumns = "id, score, name, rank, days, submitted, verified, coalesce(daily, '')";
// The columns after entryColumns.
constexpr int afterEntry = 8;

// Reads entryColumns from the row's first columns.
Entry entryAt(const pqxx::row& row)
{
    // The place is no column: it stays 0 here, since one row cannot tell where it stands among the
    // others.
    return Entry{.id = row[0].as<std::int64_t>(),
                 .place = 0,
                 .score = row[1].as<std::int32_t>(),
                 .name = row[2].as<std::string>(),
                 .rank = row[3].as<std::string>(),
                 .days = row[4].as<std::int32_t>(),
                 .submitted = row[5].as<std::int64_t>(),
                 .verified = row[6].as<bool>(),
                 .daily = row[7].as<std::string>()};
}

// A batch in two statements whatever its size: a trip to the server costs
// more than the work of a row.
class PostgresWriter : public EntryWriter {
public:
    // Borrows the transaction: committing is left to the caller, so a batch and its counter value
    // stand or fall together.
    explicit PostgresWriter(pqxx::work& transaction) : transaction_(transaction) {}

    std::vector<std::optional<std::int64_t>> insert(std::span<const NewEntry> entries,
                                                    std::int64_t firstSequence) override
    {
        std::vector<std::optional<std::int64_t>> ids(entries.size());
        if (entries.empty())
            return ids;
        // One array for each column, all filled in the same order, so that position i in each of
        // them belongs to entries[i].
        PostgresArray codes, scores, names, ranks, days, submitted, daily, replays;
        for (const NewEntry& entry : entries) {
            codes.add(entry.code);
            scores.add(entry.record.score);
            names.add(entry.record.name);
            ranks.add(entry.record.rank);
            days.add(entry.record.days);
            submitted.add(entry.submittedAt);
            daily.add(entry.daily);
            replays.add(entry.replay);
        }
        // The second column is the entry's position in the batch, counted from 1: a row with 3
        // there fills ids[2]. An entry for which no row comes back keeps its empty optional, and
        // at() throws on a position outside the batch.
        for (const pqxx::row& row : transaction_.exec_prepared("insert_entries", codes.text(), scores.text(),
                                                               names.text(), ranks.text(), days.text(),
                                                               submitted.text(), firstSequence, daily.text(),
                                                               replays.text()))
            ids.at(row[1].as<std::size_t>() - 1) = row[0].as<std::int64_t>();
        return ids;
    }

    std::vector<std::optional<StoredEntry>> holding(std::span<const Submission* const> records) override
    {
        std::vector<std::optional<StoredEntry>> holders(records.size());
        if (records.empty())
            return holders;
        PostgresArray scores, names, ranks, days;
        for (const Submission* record : records) {
            scores.add(record->score);
            names.add(record->name);
            ranks.add(record->rank);
            days.add(record->days);
        }
        // After the eight entry columns come a flag (8), a change number (9) and the record's
        // position counted from 1 (10). Rows may come in any order; a record without a row stays
        // empty.
        for (const pqxx::row& row :
             transaction_.exec_prepared("holding_games", scores.text(), names.text(), ranks.text(), days.text()))
            holders.at(row[afterEntry + 2].as<std::size_t>() - 1) =
                StoredEntry{entryAt(row), row[afterEntry].as<bool>(), row[afterEntry + 1].as<std::int64_t>()};
        return holders;
    }

    void markVerified(std::int64_t id, const NewEntry& proof, std::int64_t sequence) override
    {
        transaction_.exec_prepared("verify", proof.daily, proof.replay, sequence, id);
    }

private:
    pqxx::work& transaction_;
};

// Takes the counter's lock: the writes that take it commit in the order of
// the numbers they give.
std::int64_t lockCounter(pqxx::work& transaction)
{
    return transaction.exec_prepared1("lock_counter")[0].as<std::int64_t>();
}

// Call it with the counter's lock held and before the commit: PostgreSQL delivers a transaction's
// notices only once it commits, so whoever wakes up finds the changes there.
void recordChanges(pqxx::work& transaction, std::int64_t last)
{
    transaction.exec_prepared("set_counter", last);
    transaction.exec_prepared("notify");
}

} // namespace

// connections_ comes first because the listener opens its connection from it at once. The schema
// is upgraded in the body, before any caller has a store to submit to.
PostgresStore::PostgresStore(std::string_view address, const StoreOptions& options)
    : connections_(withStoreSettings(address, options), options),
      listener_(connections_),
      queue_([this](std::span<const NewEntry> entries) { return write(entries); }, entriesPerTransaction)
{
    connections_.run([](pqxx::connection& connection) {
        upgradePostgresSchema(connection);
        return true;
    });
}

PostgresStore::~PostgresStore() = default;

std::vector<SubmitResult> PostgresStore::submit(std::span<const NewEntry> entries)
{
    return queue_.submit(entries);
}

void PostgresStore::checkReady(std::chrono::milliseconds within)
{
    queue_.probe(within);
}

// The queue's callback. The results are handed back only after the commit, so no submission is
// acknowledged that a failed commit would lose.
std::vector<SubmitResult> PostgresStore::write(std::span<const NewEntry> entries)
{
    return connections_.run([&](pqxx::connection& connection) {
        pqxx::work transaction(connection);
        // The lock is held until the commit. Without it number 43 could become visible before 42,
        // and a server that had read up to 43 would not see 42 any more.
        std::int64_t last = lockCounter(transaction);
        const std::int64_t before = last;
        PostgresWriter writer(transaction);
        // enterAll moves `last` on as it uses numbers: from 41 to 43 after two changes, say, and
        // 43 is then stored. If it stays at 41, the counter is left alone and no one is woken.
        std::vector<SubmitResult> results = enterAll(writer, entries, last);
        if (last != before)
            recordChanges(transaction, last);
        transaction.commit();
        return results;
    });
}

bool PostgresStore::setHidden(std::int64_t id, bool hidden)
{
    return connections_.run([&](pqxx::connection& connection) {
        pqxx::work transaction(connection);
        const std::int64_t sequence = lockCounter(transaction) + 1;
        // No such entry: leaving without a commit rolls back, so the number taken is free for the
        // next write.
        if (transaction.exec_prepared("hide", hidden, sequence, id).affected_rows() == 0)
            return false;
        recordChanges(transaction, sequence);
        transaction.commit();
        return true;
    });
}

Snapshot PostgresStore::visibleEntries()
{
    return connections_.run([](pqxx::connection& connection) {
        // Repeatable read gives the counter and every slice the same view of the table. With a
        // view for each statement, a change committed in between could be in the entries but not
        // in the sequence.
        pqxx::transaction<pqxx::repeatable_read, pqxx::read_only> transaction(connection);
        Snapshot snapshot;
        snapshot.sequence = transaction.exec1("SELECT last FROM change_counter")[0].as<std::int64_t>();
        transaction.exec("DECLARE visible NO SCROLL CURSOR FOR SELECT " + std::string(entryColumns) +
                         " FROM entries WHERE NOT hidden AND duplicate_of IS NULL");
        const std::string fetch = "FETCH " + std::to_string(visibleAtOnce) + " FROM visible";
        for (;;) {
            const pqxx::result rows = transaction.exec(fetch);
            for (const pqxx::row& row : rows)
                snapshot.visible.push_back(entryAt(row));
            // A short slice is the last: 25000 rows come as 10000, 10000 and 5000, while 20000
            // rows take a third, empty fetch to end the loop. The cursor goes with the
            // transaction.
            if (rows.size() < visibleAtOnce)
                break;
        }
        // The query has no ORDER BY, so the rows arrive in whatever order the server reads them.
        sortByPlace(snapshot.visible);
        return snapshot;
    });
}

std::vector<Change> PostgresStore::changesSince(std::int64_t sequence, std::size_t limit)
{
    return connections_.run([&](pqxx::connection& connection) {
        // A single statement sees one state of the table by itself, so it needs no transaction
        // around it.
        pqxx::nontransaction statement(connection);
        std::vector<Change> changes;
        for (const pqxx::row& row : statement.exec_prepared("changes", sequence, static_cast<std::int64_t>(limit)))
            changes.push_back(Change{row[afterEntry].as<std::int64_t>(), entryAt(row), row[afterEntry + 1].as<bool>()});
        return changes;
    });
}

std::optional<std::string> PostgresStore::replayOf(std::int64_t id)
{
    return connections_.run([&](pqxx::connection& connection) -> std::optional<std::string> {
        pqxx::nontransaction statement(connection);
        const pqxx::result rows = statement.exec_prepared("replay", id);
        if (rows.empty())
            return std::nullopt;
        // Reading a null as a string throws, so the statement has to leave out rows without a
        // replay rather than return null.
        return rows[0][0].as<std::string>();
    });
}

void PostgresStore::waitForChanges(std::chrono::milliseconds atMost)
{
    // The listener serves one thread at a time; further callers queue here before their own wait
    // begins.
    std::lock_guard lock(listening_);
    listener_.wait(atMost);
}

std::unique_ptr<SubmitBudget> PostgresStore::sharedBudget(int perMinute)
{
    return std::make_unique<PostgresBudget>(connections_, perMinute);
}

} // namespace zarvok::site
