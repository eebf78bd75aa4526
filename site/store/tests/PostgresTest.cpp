/*
 * Runs stores against a live PostgreSQL server and brings about trouble from outside: sessions cut
 * off, a row lock held elsewhere, a pool with nothing free, a budget spent through two stores.
 * Tests open stores through the fixture's database and use plain pqxx connections beside them to
 * cause the trouble or look into the tables. Short sleeps let a background call reach the point
 * where it blocks, and the time limits are loose enough to tell a prompt answer from a timeout.
 */
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace zarvok::site::test {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Everything but code and score is fixed, and a game is known by its record, so tests need
// different scores to get different entries.
NewEntry game(std::string code, std::int32_t score)
{
    return NewEntry{std::move(code), Submission{score, "Ann", "dealer", 30}, 1'700'000'000, {}, {}};
}

// The cases only PostgreSQL has: several servers, a network between them and
// the database, and a database others may lock.
class PostgresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the tests need no check of their
        // own.
        if (!database.available())
            GTEST_SKIP() << "set " << TestDatabase::serverVariable << "=postgresql://... to run the PostgreSQL cases";
    }

    static SubmitOutcome submitOne(Store& store, const NewEntry& entry)
    {
        return store.submit(std::span(&entry, 1)).front().outcome;
    }

    // Ends every connection the test's stores hold, as a restarted server
    // would, and returns once they are gone.
    void terminateStoreConnections()
    {
        pqxx::connection connection = database.connect();
        // Outside a transaction each poll sees fresh activity; within one, PostgreSQL would keep
        // showing the first snapshot.
        pqxx::nontransaction statements(connection);
        // Picks the sessions that share this connection's application name, except this one, which
        // must live to do the polling.
        const std::string others = "FROM pg_stat_activity WHERE application_name = current_setting('application_name') "
                                   "AND pid <> pg_backend_pid()";
        statements.exec("SELECT pg_terminate_backend(pid) " + others);
        // pg_terminate_backend only signals a session and may return before it has ended.
        while (statements.exec1("SELECT COUNT(*) " + others)[0].as<int>() > 0)
            std::this_thread::sleep_for(milliseconds(10));
    }

    // Another session holding the change counter, as a long transaction would.
    struct CounterHeld {
        explicit CounterHeld(const TestDatabase& database) : connection(database.connect()), transaction(connection)
        {
            // The row stays locked until the transaction ends. It is never committed, so
            // destroying the struct rolls it back and frees the row.
            transaction.exec("SELECT last FROM change_counter FOR UPDATE");
        }
        // Declared before the transaction, which is built on it and must be destroyed first.
        pqxx::connection connection;
        pqxx::work transaction;
    };

    TestDatabase database{"postgresql"};
};

} // namespace

TEST_F(PostgresTest, ConnectionsEndedByTheServerAreReplacedWithoutAFailedCall)
{
    const auto store = database.open(StoreOptions{.connections = 2});
    ASSERT_EQ(submitOne(*store, game("A", 1)), SubmitOutcome::Added);
    ASSERT_EQ(store->changesSince(0, 10).size(), 1u);

    terminateStoreConnections();
    // The pooled connections are dead by now, so this passes only if the store replaces one within
    // the call.
    EXPECT_EQ(submitOne(*store, game("B", 2)), SubmitOutcome::Added);
    EXPECT_EQ(store->changesSince(0, 10).size(), 2u);
    EXPECT_EQ(store->visibleEntries().visible.size(), 2u);
    EXPECT_NO_THROW(store->checkReady(milliseconds(2000)));

    // The listener reconnects too and is woken by the next write again.
    terminateStoreConnections();
    // Gives the store time to notice the lost listener before the measured wait; whether this
    // returns early or after the full 2 seconds does not matter.
    store->waitForChanges(milliseconds(2000));
    const auto other = database.open();
    auto waited = std::async(std::launch::async, [&] {
        const auto start = Clock::now();
        store->waitForChanges(std::chrono::seconds(20));
        return Clock::now() - start;
    });
    // Lets the other thread enter its wait before the write that should wake it.
    std::this_thread::sleep_for(milliseconds(300));
    submitOne(*other, game("C", 3));
    // Far below the 20 seconds asked for, so the write ended the wait and not the timeout.
    EXPECT_LT(waited.get(), std::chrono::seconds(5));
}

TEST_F(PostgresTest, AStatementThatWaitsPastItsTimeoutIsUnavailableAndStoresNothing)
{
    const auto store = database.open(StoreOptions{.statementTimeout = milliseconds(300)});
    {
        const CounterHeld held(database);
        const auto start = Clock::now();
        try {
            submitOne(*store, game("A", 1));
            ADD_FAILURE() << "the write went through a held lock";
        } catch (const StoreUnavailable& error) {
            EXPECT_NE(std::string(error.what()).find("did not answer within 300 ms"), std::string::npos)
                << error.what();
        }
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
        // Readiness includes being able to write, so it fails too while the counter is locked.
        EXPECT_THROW(store->checkReady(milliseconds(2000)), StoreUnavailable);
    }
    // Added, not AlreadyThere, proves that the timed-out attempt left nothing behind.
    EXPECT_EQ(submitOne(*store, game("A", 1)), SubmitOutcome::Added);
}

TEST_F(PostgresTest, ACallThatFindsNoFreeConnectionInTimeIsBusy)
{
    // The lease wait of 200 ms is far below the statement timeout of 5000 ms, so the read gives up
    // while the blocked write lives on.
    const auto store = database.open(
        StoreOptions{.connections = 1, .statementTimeout = milliseconds(5000), .leaseWait = milliseconds(200)});
    // Declared outside the block because a future from std::async waits in its destructor; inside,
    // it would wait for a write the lock still holds up.
    std::future<SubmitOutcome> writing;
    {
        const CounterHeld held(database);
        // The only connection waits on the held counter.
        writing = std::async(std::launch::async, [&] { return submitOne(*store, game("A", 1)); });
        std::this_thread::sleep_for(milliseconds(300));
        const auto start = Clock::now();
        try {
            store->changesSince(0, 10);
            ADD_FAILURE() << "a second connection was found";
        } catch (const StoreUnavailable& error) {
            EXPECT_EQ(std::string(error.what()), "the database is busy");
        }
        EXPECT_LT(Clock::now() - start, milliseconds(1500));
    }
    EXPECT_EQ(writing.get(), SubmitOutcome::Added);
}

TEST_F(PostgresTest, TheBudgetIsOneForEveryServerOnTheDatabase)
{
    const auto one = database.open();
    const auto other = database.open();
    // 3 a minute: three at once, then one every 20 seconds.
    const auto here = one->sharedBudget(3);
    const auto there = other->sharedBudget(3);
    ASSERT_TRUE(here && there);
    // The calls alternate between the stores but draw on one allowance: the fourth is refused by
    // either store, while another client still has its own.
    EXPECT_TRUE(here->allow("192.0.2.1"));
    EXPECT_TRUE(there->allow("192.0.2.1"));
    EXPECT_TRUE(here->allow("192.0.2.1"));
    EXPECT_FALSE(there->allow("192.0.2.1"));
    EXPECT_FALSE(here->allow("192.0.2.1"));
    EXPECT_TRUE(there->allow("2001:db8::"));

    // Twenty seconds on, one more.
    {
        pqxx::connection connection = database.connect();
        // Moving full_again back 20 seconds has the effect of that time passing: at 3 a minute, 60
        // / 3 = 20 seconds buy one call, and the next is refused again.
        pqxx::nontransaction(connection).exec(
            "UPDATE submit_budget SET full_again = full_again - interval '20 seconds' WHERE client = '192.0.2.1'");
    }
    EXPECT_TRUE(there->allow("192.0.2.1"));
    EXPECT_FALSE(here->allow("192.0.2.1"));

    // Zero means no limit, even for the client just refused.
    const auto unlimited = one->sharedBudget(0);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(unlimited->allow("192.0.2.1"));
}

// A row whose budget is full again says no more than no row; the first call
// of a budget clears them away.
TEST_F(PostgresTest, BudgetsFullAgainAreForgotten)
{
    const auto store = database.open();
    pqxx::connection connection = database.connect();
    pqxx::nontransaction statements(connection);
    // One row was full again a second ago, the other will be in a minute; only the second should
    // survive.
    statements.exec("INSERT INTO submit_budget VALUES ('192.0.2.9', now() - interval '1 second'), "
                    "('192.0.2.8', now() + interval '1 minute')");
    EXPECT_TRUE(store->sharedBudget(10)->allow("192.0.2.1"));
    const pqxx::row clients = statements.exec1("SELECT string_agg(client, ' ' ORDER BY client) FROM submit_budget");
    EXPECT_EQ(clients[0].as<std::string>(), "192.0.2.1 192.0.2.8");
}

} // namespace zarvok::site::test
