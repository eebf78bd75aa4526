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
constexpr std::array<std::string_view, 2> upgrades = {
    // One entry per game, and a change sequence for servers that follow the
    // table. Of several entries of one game the earliest visible one stays;
    // the others stay stored, marked, out of the table. A code decodes to one
    // game, so the game's index alone keeps codes apart; the table is read
    // whole and put in place order in memory. The table is rebuilt to lose
    // the code's and the place's indexes, which every entry would otherwise
    // pay for at a random spot of the file.
    R"sql(
CREATE TABLE entries_v1 (
    id INTEGER PRIMARY KEY,
    code TEXT NOT NULL,
    score INTEGER NOT NULL,
    name TEXT NOT NULL,
    rank TEXT NOT NULL,
    days INTEGER NOT NULL,
    submitted INTEGER NOT NULL,
    hidden INTEGER NOT NULL DEFAULT 0,
    changed INTEGER NOT NULL,
    duplicate_of INTEGER
);
INSERT INTO entries_v1 (id, code, score, name, rank, days, submitted, hidden, changed, duplicate_of)
SELECT id, code, score, name, rank, days, submitted, hidden, id,
       nullif(first_value(id) OVER (PARTITION BY score, name, rank, days ORDER BY hidden, id), id)
FROM entries ORDER BY id;
DROP TABLE entries;
ALTER TABLE entries_v1 RENAME TO entries;
CREATE UNIQUE INDEX entries_by_game ON entries (score, name, rank, days) WHERE duplicate_of IS NULL;
CREATE INDEX entries_by_change ON entries (changed);
CREATE TABLE change_counter (last INTEGER NOT NULL);
INSERT INTO change_counter SELECT coalesce(max(changed), 0) FROM entries;
)sql",
    // Games proved by their replays: the mark, the replay in its compact
    // form and the day whose market it was played on. An entry entered by a
    // replay alone has an empty code.
    R"sql(
ALTER TABLE entries ADD COLUMN verified INTEGER NOT NULL DEFAULT 0;
ALTER TABLE entries ADD COLUMN daily TEXT;
ALTER TABLE entries ADD COLUMN replay TEXT;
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
