/*
 * Checks that opening a database laid out by the first schema brings it up to date without losing
 * a row. SetUp writes the old tables and seven entries directly in SQL, before any store exists,
 * so the first open in a test is the one that upgrades. The tests then look at the result through
 * the store, and count rows or alter the recorded version through connections of their own. They
 * cover which of several entries for one game is kept, opening again, refusing a newer version and
 * two servers starting at once.
 */
#include "TestDatabase.h"
#include "site/store/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <future>

namespace zarvok::site::test {

namespace {

// The tables exactly as the first site made them (schema version 0).
constexpr std::string_view firstSqliteSchema = R"sql(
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

constexpr std::string_view firstPostgresSchema = R"sql(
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

// Ids 1 to 7, one entry per code as the first site allowed, several of one
// game: ann (1, 3), bob (2 hidden, 4), cid (5 and 6, both hidden), dan (7).
constexpr std::string_view oldEntries = R"sql(
INSERT INTO entries (code, score, name, rank, days, submitted, hidden) VALUES
    ('C1', 500, 'ann', 'dealer', 30, 1001, FALSE),
    ('C2', 700, 'bob', 'dealer', 30, 1002, TRUE),
    ('C3', 500, 'ann', 'dealer', 30, 1003, FALSE),
    ('C4', 700, 'bob', 'dealer', 30, 1004, FALSE),
    ('C5', 300, 'cid', 'dealer', 30, 1005, TRUE),
    ('C6', 300, 'cid', 'dealer', 30, 1006, TRUE),
    ('C7', 900, 'dan', 'dealer', 30, 1007, FALSE);
)sql";

// The time follows from the id, as in the rows above: entry 4 was submitted at 1004.
Entry oldEntry(std::int64_t id, std::int32_t score, std::string name)
{
    return Entry{id, 0, score, std::move(name), "dealer", 30, 1000 + id, false, {}};
}

// Submitted at 2000, later than all the old entries, so an answer that took over the new time
// would not equal the stored entry.
NewEntry game(std::string code, std::int32_t score, std::string name)
{
    return NewEntry{std::move(code), Submission{score, std::move(name), "dealer", 30}, 2000, {}, {}};
}

class UpgradeTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        database.emplace(GetParam());
        if (!database->available())
            GTEST_SKIP() << "set " << TestDatabase::serverVariable << "=postgresql://... to run the PostgreSQL cases";
        // Creates the tables and fills them in one go; the ids 1 to 7 come from the order of the
        // rows.
        run(std::string(database->isSqlite() ? firstSqliteSchema : firstPostgresSchema) + std::string(oldEntries));
    }

    // Runs SQL on a connection of the test's own.
    void run(const std::string& sql)
    {
        if (database->isSqlite()) {
            // A temporary that closes at the end of the statement, so it holds no lock when a
            // store opens the file. Create is needed because the first call comes before the file
            // exists.
            SqliteDatabase(database->file(), SqliteDatabase::Missing::Create, std::chrono::seconds(1)).execute(sql);
        } else {
            pqxx::connection connection = database->connect();
            pqxx::work transaction(connection);
            transaction.exec(sql);
            transaction.commit();
        }
    }

    std::int64_t storedRows()
    {
        if (database->isSqlite()) {
            // Refuse, since the file must be there by now; creating an empty one would hide a
            // mistake in the path.
            SqliteDatabase connection(database->file(), SqliteDatabase::Missing::Refuse, std::chrono::seconds(1));
            Statement count(connection, "SELECT COUNT(*) FROM entries");
            Statement::Run row(count);
            // The count can be read only after stepping to the row.
            row.step();
            return row.integer(0);
        }
        pqxx::connection connection = database->connect();
        pqxx::work transaction(connection);
        return transaction.exec1("SELECT COUNT(*) FROM entries")[0].as<std::int64_t>();
    }

    SubmitResult submitted(const NewEntry& entry, Store& store)
    {
        return store.submit(std::span(&entry, 1)).front();
    }

    std::optional<TestDatabase> database;
};

} // namespace

TEST_P(UpgradeTest, KeepsTheEarliestVisibleEntryOfEachGameAndStoresTheOthersAside)
{
    const auto store = database->open();
    // The earliest visible entry of a game is kept: 1 rather than 3 for ann, and 4 for bob because
    // 2 is hidden. For cid both are hidden, so the earlier one, 5, is kept and stays hidden.
    const Entry ann = oldEntry(1, 500, "ann");
    const Entry bob = oldEntry(4, 700, "bob");
    const Entry cid = oldEntry(5, 300, "cid");
    const Entry dan = oldEntry(7, 900, "dan");
    EXPECT_EQ(store->visibleEntries().visible, (std::vector<Entry>{dan, bob, ann}));

    // Every old row is numbered, in id order, and only the kept visible ones are on the table.
    const std::vector<Change> changes = store->changesSince(0, 100);
    ASSERT_EQ(changes.size(), 7u);
    // By id: 3 is set aside in favour of 1, 2 is hidden and set aside, 5 is kept but hidden, 6 is
    // set aside. That leaves 1, 4 and 7.
    const bool visible[] = {true, false, false, true, false, false, true};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].entry.id, static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(changes[i].visible, visible[i]) << "entry " << i + 1;
        if (i > 0) {
            EXPECT_LT(changes[i - 1].sequence, changes[i].sequence);
        }
    }

    // A game is answered by its kept entry, whichever code comes.
    const struct {
        NewEntry entry;
        SubmitOutcome outcome;
        Entry stored;
    } answers[] = {
        {game("NEW1", 500, "ann"), SubmitOutcome::AlreadyThere, ann},
        {game("C3", 500, "ann"), SubmitOutcome::AlreadyThere, ann},
        {game("C2", 700, "bob"), SubmitOutcome::AlreadyThere, bob},
        {game("NEW3", 300, "cid"), SubmitOutcome::Hidden, cid},
    };
    for (const auto& [entry, outcome, stored] : answers) {
        // C2 is the code of the hidden entry 2 and C3 that of entry 3, which was set aside; both
        // must lead to the kept entry of their game and not to the row that holds the code.
        const SubmitResult result = submitted(entry, *store);
        EXPECT_EQ(result.outcome, outcome) << entry.code;
        EXPECT_EQ(result.entry, stored) << entry.code;
    }
    // An old entry is proved by a replay like any other.
    Entry provedDan = dan;
    provedDan.verified = true;
    provedDan.daily = "2026-12-15";
    const NewEntry danReplay{{}, Submission{900, "dan", "dealer", 30}, 2000, "REPLAY", "2026-12-15"};
    // The replay adds the mark and the day, while the id and the old time 1007 remain.
    EXPECT_EQ(submitted(danReplay, *store).entry, provedDan);
    EXPECT_EQ(store->replayOf(dan.id), "REPLAY");

    const SubmitResult eve = submitted(game("NEW4", 100, "eve"), *store);
    EXPECT_EQ(eve.outcome, SubmitOutcome::Added);
    // New changes are numbered after those given to the old rows, so a reader who has seen all
    // seven does not miss this one.
    EXPECT_GT(eve.sequence, changes.back().sequence);

    // An entry set aside stays off the table even when shown again.
    EXPECT_TRUE(store->setHidden(3, false));
    // Dan, bob, ann and the new eve. Entry 3 is found by setHidden but would put ann on the table
    // twice.
    EXPECT_EQ(store->visibleEntries().visible.size(), 4u);
    // The seven old rows and eve, counted in the table itself because the store does not show
    // those set aside.
    EXPECT_EQ(storedRows(), 8) << "nothing deleted";
}

TEST_P(UpgradeTest, UpgradesOnceAndReopensAsUpgraded)
{
    // Upgrades and closes again; the second open has to recognise the new version. Another pass
    // over the entries could number them anew or set others aside.
    database->open().reset();
    const auto store = database->open();
    EXPECT_EQ(store->visibleEntries().visible.size(), 3u);
    EXPECT_EQ(store->changesSince(0, 100).size(), 7u);
}

TEST_P(UpgradeTest, ADatabaseOfANewerVersionIsRefused)
{
    // The upgrade has to run first: on PostgreSQL the table changed below is not among those of
    // the first schema.
    database->open().reset();
    run(database->isSqlite() ? "PRAGMA user_version = 99" : "UPDATE schema_version SET version = 99");
    try {
        database->open();
        FAIL() << "a newer schema was opened";
    } catch (const StoreError& error) {
        // The message must tell the operator that the database is newer, not merely that opening
        // failed.
        EXPECT_NE(std::string(error.what()).find("newer"), std::string::npos) << error.what();
    }
}

TEST_P(UpgradeTest, ServersStartingTogetherUpgradeOnce)
{
    // Both threads may find the old version at the same moment, so one has to wait for the other
    // and then see that the work is done.
    auto first = std::async(std::launch::async, [&] { return database->open(); });
    auto second = std::async(std::launch::async, [&] { return database->open(); });
    // An exception thrown while opening is rethrown by get and fails the test.
    const auto one = first.get();
    const auto other = second.get();
    EXPECT_EQ(one->visibleEntries().visible, other->visibleEntries().visible);
    EXPECT_EQ(one->changesSince(0, 100).size(), 7u);
    // The old rows took 1 to 7, so the next change is 8. An upgrade run twice could have moved the
    // counter further.
    EXPECT_EQ(submitted(game("NEW", 1, "fay"), *one).sequence, 8) << "one counter, taken on from the old ids";
}

INSTANTIATE_TEST_SUITE_P(Stores, UpgradeTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace zarvok::site::test
