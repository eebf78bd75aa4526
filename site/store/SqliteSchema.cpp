#include "site/store/SqliteSchema.h"

#include "site/store/Store.h"

#include <array>
#include <string>

namespace zarvok::site {

namespace {

// Version 0: the table as the first site wrote it, one entry per code.
constexpr std::string_view firstTable = R"sql(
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

// Each brings the schema from its index's version to the next.
constexpr std::array<std::string_view, 1> upgrades = {
    // One entry per game, and a change sequence for servers that follow the
    // table. Of several entries of one game the earliest visible one stays;
    // the others stay stored, marked, out of the table.
    R"sql(
ALTER TABLE entries ADD COLUMN changed INTEGER NOT NULL DEFAULT 0;
ALTER TABLE entries ADD COLUMN duplicate_of INTEGER;
UPDATE entries SET changed = id;
UPDATE entries SET duplicate_of = holders.holder
FROM (SELECT id, first_value(id) OVER (PARTITION BY score, name, rank, days ORDER BY hidden, id) AS holder
      FROM entries) AS holders
WHERE entries.id = holders.id AND holders.holder <> holders.id;
DROP INDEX entries_by_place;
CREATE INDEX entries_by_place ON entries (score DESC, id) WHERE hidden = 0 AND duplicate_of IS NULL;
CREATE UNIQUE INDEX entries_by_game ON entries (score, name, rank, days) WHERE duplicate_of IS NULL;
CREATE INDEX entries_by_change ON entries (changed);
CREATE TABLE change_counter (last INTEGER NOT NULL);
INSERT INTO change_counter SELECT coalesce(max(changed), 0) FROM entries;
)sql",
};

} // namespace

void upgradeSqliteSchema(SqliteDatabase& database)
{
    Statement begin(database, "BEGIN IMMEDIATE");
    Statement commit(database, "COMMIT");
    Statement readVersion(database, "PRAGMA user_version");
    Transaction transaction(database, begin);
    std::int64_t version = 0;
    {
        Statement::Run read(readVersion);
        read.step();
        version = read.integer(0);
    }
    if (version > static_cast<std::int64_t>(upgrades.size()))
        throw StoreError("SQLite: the database has schema version " + std::to_string(version) +
                         ", newer than this program knows");
    if (version == static_cast<std::int64_t>(upgrades.size()))
        return;
    if (version == 0)
        database.execute(firstTable);
    for (auto step = static_cast<std::size_t>(version); step < upgrades.size(); ++step)
        database.execute(upgrades[step]);
    database.execute("PRAGMA user_version = " + std::to_string(upgrades.size()));
    transaction.commit(commit);
}

} // namespace zarvok::site
