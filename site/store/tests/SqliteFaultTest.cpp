/*
 * Puts an open SQLite store into states where writing cannot succeed and checks that it refuses
 * with StoreUnavailable and keeps nothing of the refused write. The fixture opens the store and
 * enters one game; the tests then disturb the file through its path, with a second connection or
 * with a process limit, and read the refusal's message through unavailable(). Where the trouble
 * can be undone, they mend it and send the same game again: Added shows that nothing had been
 * stored, as a stored game would answer AlreadyThere. The last test needs no store and checks how
 * status codes are sorted into the two kinds of error.
 */
#include "TestDatabase.h"
#include "site/store/SqliteDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace zarvok::site::test {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Name, rank and days are fixed, so the score alone tells these games apart: a second call with
// the same score is the same game, whatever its code.
NewEntry game(std::string code, std::int32_t score)
{
    return NewEntry{std::move(code), Submission{score, "Ann", "dealer", 30}, 1'700'000'000, {}, {}};
}

// A SQLite store on a fresh file with one entry on it.
class SqliteFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = database.open();
        submitOne(game("FIRST", 1));
    }

    SubmitOutcome submitOne(const NewEntry& entry) { return store->submit(std::span(&entry, 1)).front().outcome; }

    // The message of the StoreUnavailable that `call` throws, or "" when it throws none.
    template <class Call>
    static std::string unavailable(Call call)
    {
        // Any other exception passes through and fails the test, so a fault of the wrong kind is
        // not mistaken for a refusal.
        try {
            call();
        } catch (const StoreUnavailable& error) {
            return error.what();
        }
        return "";
    }

    // Declared before the store so that it is destroyed after it: the store closes its file while
    // the folder still exists.
    TestDatabase database{"sqlite"};
    std::unique_ptr<Store> store;
};

// Files may not grow past a limit for as long as it lives, which is what a
// full disk looks like to a writer.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The limit and the signal's handling belong to the whole process, so both are saved here
        // and put back by the destructor.
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Past the limit a write fails; the signal would end the process.
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays, since a process without privileges
        // could not raise it again.
        const rlimit limited{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        // The limit goes back first, while the signal is still ignored, so no write in between can
        // end the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousSignal_);
    }

private:
    rlimit saved_{};
    void (*previousSignal_)(int) = nullptr;
};

} // namespace

// Tests run as root, whom the system lets write anyway: the store goes by the
// permission bits the operator took away.
TEST_F(SqliteFaultTest, AFileMadeReadOnlyWhileServingRefusesWritesUntilWritableAgain)
{
    fs::permissions(database.file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_NE(unavailable([&] { submitOne(game("LATER", 2)); }).find("read-only"), std::string::npos);
    EXPECT_NE(unavailable([&] { store->setHidden(1, true); }), "");
    EXPECT_NE(unavailable([&] { store->checkReady(std::chrono::seconds(2)); }), "");

    // The open store must notice the returned permission by itself; it is not reopened here.
    fs::permissions(database.file(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(submitOne(game("LATER", 2)), SubmitOutcome::Added) << "the refused write was not stored";
    EXPECT_NO_THROW(store->checkReady(std::chrono::seconds(2)));
}

TEST_F(SqliteFaultTest, AFileDeletedOrMovedWhileServingRefusesWrites)
{
    // An open descriptor follows a renamed file, so writing could still succeed there while the
    // path leads nowhere. The store has to compare the two to refuse.
    const fs::path moved = database.file() + ".moved";
    fs::rename(database.file(), moved);
    const std::string message = unavailable([&] { submitOne(game("LATER", 2)); });
    EXPECT_NE(message.find("deleted or moved"), std::string::npos) << message;
    EXPECT_NE(message.find(database.file()), std::string::npos) << message;
    EXPECT_NE(unavailable([&] { store->checkReady(std::chrono::seconds(2)); }), "");

    // Put back, the same file takes writes again; the refused one was not stored.
    fs::rename(moved, database.file());
    EXPECT_EQ(submitOne(game("LATER", 2)), SubmitOutcome::Added);

    fs::remove(database.file());
    EXPECT_NE(unavailable([&] { submitOne(game("GONE", 3)); }).find("deleted or moved"), std::string::npos);
}

TEST_F(SqliteFaultTest, AReadOnlyFileIsRefusedAtStartByName)
{
    // Closed first, so that the open below is a start on a file that already holds the tables and
    // an entry.
    store.reset();
    fs::permissions(database.file(), fs::perms::owner_read);
    // Here the wider StoreError is caught, as what matters is that the message names the file to
    // the operator.
    try {
        database.open();
        FAIL() << "a read-only file was opened";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find(database.file()), std::string::npos) << error.what();
    }
}

TEST_F(SqliteFaultTest, AnotherWriterHoldingTheFileMakesItBusyAfterAShortWait)
{
    SqliteDatabase other(database.file(), SqliteDatabase::Missing::Refuse, std::chrono::milliseconds(0));
    // IMMEDIATE takes the write lock at once, without having to write anything, so the store's own
    // write finds the file locked.
    other.execute("BEGIN IMMEDIATE");
    const auto start = Clock::now();
    EXPECT_NE(unavailable([&] { submitOne(game("LATER", 2)); }).find("busy"), std::string::npos);
    // Bounds the time a caller is kept waiting, since the lock is not released until after this
    // check.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    other.execute("COMMIT");
    EXPECT_EQ(submitOne(game("LATER", 2)), SubmitOutcome::Added);
}

TEST_F(SqliteFaultTest, AWriteThatFindsNoRoomIsUnavailableAndStoresNothing)
{
    std::vector<NewEntry> batch;
    // 2000 codes of more than 200 characters come to over 400,000 bytes, well past the 65,536
    // allowed below. The scores 100 to 2099 make each a game of its own, apart from the fixture's
    // score of 1.
    for (int i = 0; i < 2000; ++i)
        batch.push_back(game("CODE" + std::to_string(i) + std::string(200, 'X'), 100 + i));
    {
        const FileSizeLimit limit(64 * 1024);
        EXPECT_NE(unavailable([&] { store->submit(batch); }), "");
    }
    // The limit ended with the block above. Had even one entry of the failed batch been kept, it
    // would answer AlreadyThere here.
    const std::vector<SubmitResult> results = store->submit(batch);
    EXPECT_TRUE(std::all_of(results.begin(), results.end(),
                            [](const SubmitResult& r) { return r.outcome == SubmitOutcome::Added; }));
    // The 2000 of the batch and the fixture's one.
    EXPECT_EQ(store->visibleEntries().visible.size(), 2001u);
}

TEST(SqliteFaults, WhatTheOperatorOrTimeCanMendIsUnavailable)
{
    // Extended codes such as SQLITE_BUSY_SNAPSHOT stand beside primary ones such as SQLITE_BUSY,
    // so the sorting must hold for both forms.
    const int mendable[] = {SQLITE_FULL, SQLITE_IOERR_WRITE, SQLITE_IOERR_FSYNC, SQLITE_READONLY,
                            SQLITE_READONLY_DBMOVED, SQLITE_BUSY, SQLITE_BUSY_SNAPSHOT, SQLITE_LOCKED, SQLITE_CANTOPEN};
    for (const int status : mendable)
        EXPECT_THROW(throwSqliteFault(nullptr, status, "writing"), StoreUnavailable) << status;
    for (const int status : {SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_MISMATCH, SQLITE_ERROR}) {
        try {
            throwSqliteFault(nullptr, status, "writing");
        } catch (const StoreUnavailable&) {
            ADD_FAILURE() << status << " is no fault that time mends";
        } catch (const StoreError&) {
        }
    }
}

} // namespace zarvok::site::test
