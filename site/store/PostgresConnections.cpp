#include "site/store/PostgresConnections.h"

#include "site/store/PostgresAddress.h"

#include <poll.h>

#include <array>
#include <utility>

namespace zarvok::site {

namespace {

// Every statement the store and its budget run, by name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> statements = {{
    {"lock_counter", "SELECT last FROM change_counter FOR UPDATE"},
    {"set_counter", "UPDATE change_counter SET last = $1"},
    // A batch in one statement, one array a column: its rows are entered in
    // the batch's order, the n-th (from 1) under change $7 + n - 1; those it
    // stored come back by position.
    {"insert_entries",
     "INSERT INTO entries (code, score, name, rank, days, submitted, changed, verified, daily, replay) "
     "SELECT code, score, name, rank, days, submitted, $7::bigint + position - 1, replay <> '', "
     "nullif(daily, ''), nullif(replay, '') "
     "FROM unnest($1::text[], $2::integer[], $3::text[], $4::text[], $5::integer[], $6::bigint[], $8::text[], "
     "$9::text[]) WITH ORDINALITY AS batch (code, score, name, rank, days, submitted, daily, replay, position) "
     "ORDER BY position ON CONFLICT DO NOTHING RETURNING id, changed - $7::bigint + 1"},
    {"holding_games",
     "SELECT entries.id, entries.score, entries.name, entries.rank, entries.days, entries.submitted, "
     "entries.verified, coalesce(entries.daily, ''), entries.hidden, entries.changed, batch.position "
     "FROM unnest($1::integer[], $2::text[], $3::text[], $4::integer[]) "
     "WITH ORDINALITY AS batch (score, name, rank, days, position) "
     "JOIN entries ON entries.score = batch.score AND entries.name = batch.name AND entries.rank = batch.rank "
     "AND entries.days = batch.days AND entries.duplicate_of IS NULL"},
    {"hide", "UPDATE entries SET hidden = $1, changed = $2 WHERE id = $3"},
    {"verify", "UPDATE entries SET verified = TRUE, daily = nullif($1, ''), replay = $2, changed = $3 WHERE id = $4"},
    {"changes", "SELECT id, score, name, rank, days, submitted, verified, coalesce(daily, ''), changed, "
                "NOT hidden AND duplicate_of IS NULL FROM entries WHERE changed > $1 ORDER BY changed LIMIT $2"},
    {"replay", "SELECT replay FROM entries WHERE id = $1 AND replay IS NOT NULL"},
    // A client's budget is full again at `full_again`; a submission moves it
    // one interval ($2 µs) later, and is allowed while it lies at most a burst
    // ($3 µs) ahead. No row returned: none left.
    {"spend_budget",
     "INSERT INTO submit_budget AS budget (client, full_again) "
     "VALUES ($1, now() + $2::bigint * interval '1 microsecond') "
     "ON CONFLICT (client) DO UPDATE "
     "SET full_again = greatest(budget.full_again, now()) + $2::bigint * interval '1 microsecond' "
     "WHERE greatest(budget.full_again, now()) - now() <= $3::bigint * interval '1 microsecond' RETURNING true"},
    {"forget_full_budgets", "DELETE FROM submit_budget WHERE full_again < now()"},
}};

// An idle connection has nothing to read unless its server said goodbye
// (restarted, or ended it): it is replaced before a statement is sent on it.
bool endedByServer(const pqxx::connection& connection)
{
    pollfd socket{connection.sock(), POLLIN, 0};
    return socket.fd < 0 || poll(&socket, 1, 0) != 0;
}

} // namespace

PostgresConnections::PostgresConnections(std::string address, const StoreOptions& options)
    : address_(std::move(address)),
      statementTimeout_(options.statementTimeout),
      leaseWait_(options.leaseWait),
      pool_(options.connections, [this] {
          auto connection = open();
          for (const auto& [name, sql] : statements)
              connection->prepare(std::string(name), std::string(sql));
          connection->prepare("notify", "SELECT pg_notify(" + std::string(changeChannel) + ", '')");
          return connection;
      })
{
}

std::unique_ptr<pqxx::connection> PostgresConnections::open() const
{
    try {
        return std::make_unique<pqxx::connection>(address_);
    } catch (const pqxx::broken_connection& error) {
        throw StoreUnavailable("PostgreSQL: cannot connect: " + withoutPassword(messageOf(error), address_));
    }
}

ConnectionPool<pqxx::connection>::Lease PostgresConnections::lease()
{
    for (;;) {
        auto lease = pool_.lease(leaseWait_);
        if (!lease)
            throw StoreUnavailable("the database is busy");
        if (!endedByServer(**lease))
            return std::move(*lease);
        dropBroken(*lease);
    }
}

void PostgresConnections::dropBroken(ConnectionPool<pqxx::connection>::Lease& connection)
{
    connection.discard();
    pool_.dropIdle();
}

} // namespace zarvok::site
