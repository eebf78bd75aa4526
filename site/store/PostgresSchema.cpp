#include "site/store/PostgresSchema.h"

#include "site/store/Store.h"

#include <pqxx/transaction>

#include <array>
#include <string>

namespace zarvok::site {

namespace {

// Any number; it only keeps two servers from changing the schema at once.
constexpr std::int64_t schemaLock = 0x5a61'7276'6f6b;

// Version 0: the table as the first site wrote it, one entry per code.
constexpr std::string_view firstTable = R"sql(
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

// Each brings the schema from its index's version to the next.
constexpr std::array<std::string_view, 2> upgrades = {
    // One entry per game, a change sequence for servers that follow the
    // table, and the shared submission budget. Of several entries of one game
    // the earliest visible one stays; the others stay stored, marked, out of
    // the table. A code decodes to one game, so the game's index alone keeps
    // codes apart; the table is read whole and put in place order in memory,
    // so no index of places is paid for at every entry.
    R"sql(
ALTER TABLE entries DROP CONSTRAINT entries_code_key,
    ADD COLUMN changed BIGINT NOT NULL DEFAULT 0, ADD COLUMN duplicate_of BIGINT;
UPDATE entries SET changed = id;
UPDATE entries SET duplicate_of = holders.holder
FROM (SELECT id, first_value(id) OVER (PARTITION BY score, name, rank, days ORDER BY hidden, id) AS holder
      FROM entries) AS holders
WHERE entries.id = holders.id AND holders.holder <> holders.id;
DROP INDEX entries_by_place;
CREATE UNIQUE INDEX entries_by_game ON entries (score, name, rank, days) WHERE duplicate_of IS NULL;
CREATE INDEX entries_by_change ON entries (changed);
CREATE TABLE change_counter (last BIGINT NOT NULL);
INSERT INTO change_counter SELECT coalesce(max(changed), 0) FROM entries;
CREATE TABLE submit_budget (client TEXT PRIMARY KEY, full_again TIMESTAMPTZ NOT NULL);
)sql",
    // Games proved by their replays: the mark, the replay in its compact
    // form and the day whose market it was played on. An entry entered by a
    // replay alone has an empty code.
    R"sql(
ALTER TABLE entries ADD COLUMN verified BOOLEAN NOT NULL DEFAULT FALSE, ADD COLUMN daily TEXT, ADD COLUMN replay TEXT;
)sql",
};

} // namespace

void upgradePostgresSchema(pqxx::connection& connection)
{
    pqxx::work transaction(connection);
    transaction.exec_params("SELECT pg_advisory_xact_lock($1)", schemaLock);
    transaction.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const auto version =
        transaction.exec1("SELECT coalesce(max(version), 0) FROM schema_version")[0].as<std::int64_t>();
    if (version > static_cast<std::int64_t>(upgrades.size()))
        throw StoreError("PostgreSQL: the database has schema version " + std::to_string(version) +
                         ", newer than this program knows");
    if (version == static_cast<std::int64_t>(upgrades.size()))
        return;
    if (version == 0)
        transaction.exec(std::string(firstTable));
    for (auto step = static_cast<std::size_t>(version); step < upgrades.size(); ++step)
        transaction.exec(std::string(upgrades[step]));
    transaction.exec("DELETE FROM schema_version");
    transaction.exec_params("INSERT INTO schema_version (version) VALUES ($1)", static_cast<int>(upgrades.size()));
    transaction.commit();
}

} // namespace zarvok::site
