/*
 * Runs one set of cases against the SQLite and the PostgreSQL store, so that both keep the same
 * rules on duplicates, places, hiding and text. SetUp prepares an empty database, a new folder or
 * a new schema, and opens the store on it. The cases then work through the Store interface alone,
 * mostly by way of submitted(), which gives each submission a later time than the one before.
 * TearDown closes the store before its schema is dropped.
 */
#include "TempFolder.h"
#include "site/Store.h"

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <thread>

namespace zarvok::site::test {

namespace {

constexpr std::string_view postgresVariable = "ZARVOK_TEST_POSTGRES";

// Rank and days are fixed, as the cases here differ in code, score and name.
ValidCode codeOf(std::string code, std::int32_t score, std::string name)
{
    return ValidCode{std::move(code), Submission{score, std::move(name), "dealer", 30}};
}

// Name and place in one string, as "b@1", so that a single comparison checks both order and
// numbering.
std::vector<std::string> namesOf(const TablePage& page)
{
    std::vector<std::string> names;
    for (const Entry& entry : page.entries)
        names.push_back(entry.name + "@" + std::to_string(entry.place));
    return names;
}

// One schema per test, so that tests may run side by side on one server.
std::string schemaFor(const ::testing::TestInfo& test)
{
    // Characters other than letters and digits become '_', the slash before the parameter
    // included: "AddsANewCodeAndKnowsItAgain/postgresql" gives
    // "t_addsanewcodeandknowsitagain_postgresql".
    std::string name = "t_" + std::string(test.name());
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::isalnum(c) ? std::tolower(c) : '_'; });
    return name;
}

std::string withSearchPath(const std::string& address, const std::string& schema)
{
    // Makes the schema the default for the store's connections, so its unqualified table names
    // land there. %3D is the '=' inside the option's value, escaped because it stands in a URL.
    return address + (address.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
}

// The same cases run on each store: "sqlite", and "postgresql" when
// ZARVOK_TEST_POSTGRES holds a server's address.
class StoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (GetParam() == "sqlite") {
            folder_.emplace();
            database_ = "sqlite:" + (folder_->path() / "site.sqlite").string();
        } else {
            const char* address = std::getenv(postgresVariable.data());
            // The skip leaves schema_ empty, and TearDown, which still runs, then doesn't touch a
            // server.
            if (!address || !*address)
                GTEST_SKIP() << "set " << postgresVariable << "=postgresql://... to run the PostgreSQL store tests";
            schema_ = schemaFor(*::testing::UnitTest::GetInstance()->current_test_info());
            server_ = address;
            resetSchema(true);
            database_ = withSearchPath(server_, schema_);
        }
        reopen();
    }

    void TearDown() override
    {
        // Must come first: the store would otherwise outlive its schema, and its folder too, as
        // folder_ is declared later and destroyed earlier.
        store.reset();
        if (!schema_.empty())
            resetSchema(false);
    }

    void reopen()
    {
        // Closes the old store before opening the new one; assigning alone would have both open at
        // once.
        store.reset();
        store = openStore(database_, 4);
    }

    Entry submitted(const ValidCode& code, SubmitOutcome expected = SubmitOutcome::Added)
    {
        // The clock moves on before use, so the first submission has the time 1'700'000'001.
        const SubmitResult result = store->submit(code, ++clock_);
        EXPECT_EQ(result.outcome, expected) << code.code;
        return result.entry.value_or(Entry{});
    }

    std::unique_ptr<Store> store;

private:
    void resetSchema(bool create)
    {
        pqxx::connection connection(server_);
        pqxx::work transaction(connection);
        // Drops what an interrupted earlier run may have left. Drop and create are committed
        // together.
        transaction.exec("DROP SCHEMA IF EXISTS " + transaction.quote_name(schema_) + " CASCADE");
        if (create)
            transaction.exec("CREATE SCHEMA " + transaction.quote_name(schema_));
        transaction.commit();
    }

    std::optional<TempFolder> folder_;
    std::string database_;
    std::string server_;
    std::string schema_;
    std::int64_t clock_ = 1'700'000'000;
};

} // namespace

TEST_P(StoreTest, AddsANewCodeAndKnowsItAgain)
{
    const Entry added = submitted(codeOf("CODEA", 1234, "Ann"));
    EXPECT_GT(added.id, 0);
    EXPECT_EQ(added, (Entry{added.id, 1, 1234, "Ann", "dealer", 30, 1'700'000'001}));

    // Sent one second later by the clock, yet the entry keeps the first time.
    const Entry again = submitted(codeOf("CODEA", 1234, "Ann"), SubmitOutcome::AlreadyThere);
    EXPECT_EQ(again, added) << "the first submission's entry, time included";
    EXPECT_EQ(store->entry(added.id), added);
    EXPECT_EQ(store->page(0, 10).total, 1);
}

// 900 (b), 900 (e), 500 (a), 500 (c), 0 (d): equal scores in the order sent.
TEST_P(StoreTest, PlacesByScoreThenByEarlierSubmission)
{
    EXPECT_EQ(submitted(codeOf("A", 500, "a")).place, 1);
    EXPECT_EQ(submitted(codeOf("B", 900, "b")).place, 1);
    EXPECT_EQ(submitted(codeOf("C", 500, "c")).place, 3);
    // Place 4 when added, but 5 at the end, because "e" enters above it: places follow the table
    // as it stands.
    const Entry d = submitted(codeOf("D", 0, "d"));
    EXPECT_EQ(d.place, 4);
    EXPECT_EQ(submitted(codeOf("E", 900, "e")).place, 2);

    EXPECT_EQ(namesOf(store->page(0, 10)), (std::vector<std::string>{"b@1", "e@2", "a@3", "c@4", "d@5"}));
    // Skips one entry and takes two; the places still count from the top of the table.
    const TablePage middle = store->page(1, 2);
    EXPECT_EQ(middle.total, 5);
    EXPECT_EQ(namesOf(middle), (std::vector<std::string>{"e@2", "a@3"}));
    EXPECT_TRUE(store->page(5, 10).entries.empty());
    EXPECT_EQ(store->entry(d.id)->place, 5);
    EXPECT_EQ(store->entry(d.id + 1000), std::nullopt);
}

TEST_P(StoreTest, HiddenEntriesHaveNoPlaceUntilShownAgain)
{
    submitted(codeOf("A", 500, "a"));
    const Entry b = submitted(codeOf("B", 900, "b"));
    const Entry c = submitted(codeOf("C", 100, "c"));

    EXPECT_TRUE(store->setHidden(b.id, true));
    EXPECT_EQ(store->entry(b.id), std::nullopt);
    EXPECT_EQ(namesOf(store->page(0, 10)), (std::vector<std::string>{"a@1", "c@2"}));
    EXPECT_EQ(store->page(0, 10).total, 2);
    EXPECT_EQ(store->entry(c.id)->place, 2);
    // A hidden code stays known: sending it again neither adds an entry nor brings the old one
    // back.
    const SubmitResult again = store->submit(codeOf("B", 900, "b"), 1'800'000'000);
    EXPECT_EQ(again.outcome, SubmitOutcome::Hidden);
    EXPECT_EQ(again.entry, std::nullopt);

    EXPECT_TRUE(store->setHidden(b.id, false));
    EXPECT_EQ(store->entry(b.id), b);
    EXPECT_EQ(store->entry(c.id)->place, 3);
    EXPECT_FALSE(store->setHidden(c.id + 1000, true));
}

TEST_P(StoreTest, KeepsTextExactlyThroughReopening)
{
    // Quotes and SQL in the name and the code must be kept as plain data.
    const std::string name = "Zo\u00EB \u20AC'\"; DROP TABLE entries; --";
    const Entry added = submitted(codeOf("AB'C\"D", 77, name));
    reopen();
    const auto read = store->entry(added.id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, name);
    EXPECT_EQ(*read, added);
    submitted(codeOf("AB'C\"D", 77, name), SubmitOutcome::AlreadyThere);
}

TEST_P(StoreTest, SameCodeFromManyThreadsAtOnceIsOneEntry)
{
    constexpr int threads = 8;
    // Sized beforehand, so each thread writes its own element and needs no lock.
    std::vector<SubmitResult> results(threads);
    {
        // The jthreads join at the end of this block, so the results are complete before they are
        // read.
        std::vector<std::jthread> senders;
        for (int i = 0; i < threads; ++i)
            senders.emplace_back([&, i] {
                results[i] = store->submit(codeOf("SAME", 10, "x"), 1);
                store->submit(codeOf("OWN" + std::to_string(i), 20 + i, "y"), 2);
            });
    }
    const auto added = std::count_if(results.begin(), results.end(),
                                     [](const SubmitResult& r) { return r.outcome == SubmitOutcome::Added; });
    EXPECT_EQ(added, 1);
    for (const SubmitResult& result : results)
        EXPECT_EQ(result.entry->id, results[0].entry->id);
    // Eight codes of the threads' own and the shared one make 9.
    EXPECT_EQ(store->page(0, 100).total, threads + 1);
}

// Names the runs by store instead of by number.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace zarvok::site::test
