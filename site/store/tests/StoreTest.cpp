/*
 * Holds the store to one contract on both SQLite and PostgreSQL. A game is known by its score,
 * name, rank and days, not by its code; sending it again yields the entry already stored. The
 * fixture opens a fresh database for the parameter's kind, and the tests write through submit and
 * setHidden and read back through visibleEntries, changesSince and replayOf. Sequence numbers tie
 * these together: a real change gets a higher number, a repeat reports the number already there,
 * and a reader asks for what came after the last number it saw. Several tests open a second store
 * on the same database to stand for another server.
 */
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <set>
#include <thread>

namespace zarvok::site::test {

namespace {

// A fixed time, so that whole entries can be compared with expected ones.
constexpr std::int64_t firstSecond = 1'700'000'000;

// The two empty fields at the end are the replay and the day, so this is a game entered by code
// alone and not verified.
NewEntry game(std::string code, std::int32_t score, std::string name, std::int64_t submittedAt = firstSecond)
{
    return NewEntry{std::move(code), Submission{score, std::move(name), "dealer", 30}, submittedAt, {}, {}};
}

// A game proved by a replay; `day` names the daily market it was played on, or is empty.
NewEntry replayed(std::int32_t score, std::string name, std::string replay, std::string day = {},
                  std::int64_t submittedAt = firstSecond)
{
    // The code is left empty, so several replayed games share an empty code and still must be
    // entered as separate games.
    return NewEntry{{}, Submission{score, std::move(name), "dealer", 30}, submittedAt, std::move(replay),
                    std::move(day)};
}

// Keeps the order, so one comparison checks both which entries are there and their places.
std::vector<std::string> namesOf(const std::vector<Entry>& entries)
{
    std::vector<std::string> names;
    for (const Entry& entry : entries)
        names.push_back(entry.name);
    return names;
}

// Returns once no notice of earlier writes is left to wake a wait.
void drainNotices(Store& store)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds quiet{100};
    for (;;) {
        const auto start = Clock::now();
        store.waitForChanges(quiet);
        // A wait that returns before its 100 ms are up was woken by a notice, and there may be
        // more; one that lasts the full time found none left. The start is taken anew for each
        // round, so earlier rounds do not count towards it.
        if (Clock::now() - start >= quiet)
            return;
    }
}

// The same cases run on each store: "sqlite", and "postgresql" when
// ZARVOK_TEST_POSTGRES holds a server's address.
class StoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // Built here because TestDatabase has no default constructor and its kind comes from the
        // parameter.
        database.emplace(GetParam());
        // Must come before opening, as there is no address without a server. The skip returns from
        // SetUp, leaving the store null, and the test's body is not run.
        if (!database->available())
            GTEST_SKIP() << "set " << TestDatabase::serverVariable << "=postgresql://... to run the PostgreSQL cases";
        store = database->open();
    }

    SubmitResult submitted(const NewEntry& entry)
    {
        return store->submit(std::span(&entry, 1)).front();
    }

    Entry added(const NewEntry& entry)
    {
        const SubmitResult result = submitted(entry);
        // An EXPECT, since the ASSERT forms return without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(result.outcome, SubmitOutcome::Added) << entry.code;
        return result.entry;
    }

    // Declared before the store so that the store's connections close first; the database's
    // destructor then drops the schema on PostgreSQL.
    std::optional<TestDatabase> database;
    std::unique_ptr<Store> store;
};

} // namespace

TEST_P(StoreTest, AddsANewGameAndKnowsItAgainByAnyOfItsCodes)
{
    const SubmitResult first = submitted(game("CODEA", 1234, "Ann", firstSecond + 1));
    EXPECT_EQ(first.outcome, SubmitOutcome::Added);
    EXPECT_GT(first.entry.id, 0);
    // Only the id is taken from the answer; the other fields are checked against what was sent.
    EXPECT_EQ(first.entry, (Entry{first.entry.id, 0, 1234, "Ann", "dealer", 30, firstSecond + 1, false, {}}));
    EXPECT_GT(first.sequence, 0);

    // The same code and then a new one, both eight seconds later than the first submission.
    // Neither the code nor the later time may alter the stored entry.
    for (const std::string code : {"CODEA", "OTHERCODE"}) {
        const SubmitResult again = submitted(game(code, 1234, "Ann", firstSecond + 9));
        EXPECT_EQ(again.outcome, SubmitOutcome::AlreadyThere) << code;
        EXPECT_EQ(again.entry, first.entry) << "the first submission's entry, time included";
        EXPECT_EQ(again.sequence, first.sequence) << "nothing changed";
    }
    // Another field of the record makes another game.
    for (const NewEntry& other : {game("B1", 1235, "Ann"), game("B2", 1234, "ann"),
                                  NewEntry{"B3", Submission{1234, "Ann", "captain", 30}, firstSecond, {}, {}},
                                  NewEntry{"B4", Submission{1234, "Ann", "dealer", 31}, firstSecond, {}, {}}})
        added(other);
    // The first game and four that differ from it in one field each: the score 1235, the name in
    // lower case, the rank, and 31 days.
    EXPECT_EQ(store->visibleEntries().visible.size(), 5u);
}

TEST_P(StoreTest, ABatchIsAnsweredInOrderAndKnowsItsOwnEarlierEntries)
{
    const Entry before = added(game("OLD", 50, "old"));
    // Places 2 and 4 repeat the game at place 0, once under a new code and once under the same
    // one; place 3 repeats the game stored before the batch.
    const std::vector<NewEntry> batch = {game("A", 10, "a"), game("B", 20, "b"), game("A2", 10, "a"),
                                         game("OLD2", 50, "old"), game("A", 10, "a")};
    const std::vector<SubmitResult> results = store->submit(batch);
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[0].outcome, SubmitOutcome::Added);
    EXPECT_EQ(results[1].outcome, SubmitOutcome::Added);
    EXPECT_EQ(results[0].entry.name, "a");
    EXPECT_EQ(results[1].entry.name, "b");
    EXPECT_NE(results[0].entry.id, results[1].entry.id);
    // Numbers are given in the batch's order, so a reader of the changes meets a before b.
    EXPECT_GT(results[1].sequence, results[0].sequence);
    // These must be found among the entries the same call has just added, not only among those
    // stored earlier.
    for (const std::size_t same : {2u, 4u}) {
        EXPECT_EQ(results[same].outcome, SubmitOutcome::AlreadyThere) << same;
        EXPECT_EQ(results[same].entry, results[0].entry) << same;
    }
    EXPECT_EQ(results[3].outcome, SubmitOutcome::AlreadyThere);
    EXPECT_EQ(results[3].entry, before);
    // An empty batch is allowed and gives no answers.
    EXPECT_TRUE(store->submit(std::vector<NewEntry>()).empty());
}

// 900 (b), 900 (e), 500 (a), 500 (c), 0 (d): equal scores in the order entered.
TEST_P(StoreTest, TheVisibleEntriesComeByScoreThenByEarlierEntry)
{
    added(game("A", 500, "a"));
    added(game("B", 900, "b"));
    added(game("C", 500, "c"));
    added(game("D", 0, "d"));
    const SubmitResult last = submitted(game("E", 900, "e"));

    const Snapshot snapshot = store->visibleEntries();
    EXPECT_EQ(namesOf(snapshot.visible), (std::vector<std::string>{"b", "e", "a", "c", "d"}));
    // The snapshot names the last change it contains, so a reader can continue from it with
    // changesSince without a gap or a repeat.
    EXPECT_EQ(snapshot.sequence, last.sequence);
    EXPECT_EQ(snapshot.visible[1], last.entry);
}

TEST_P(StoreTest, AHiddenGameStaysStoredAndAnswersHidden)
{
    added(game("A", 500, "a"));
    const Entry b = added(game("B", 900, "b"));
    added(game("C", 100, "c"));

    EXPECT_TRUE(store->setHidden(b.id, true));
    EXPECT_EQ(namesOf(store->visibleEntries().visible), (std::vector<std::string>{"a", "c"}));
    // A hidden game is recognised by its fields too, so a new code does not bring it back to the
    // table.
    for (const std::string code : {"B", "B-OTHER"}) {
        const SubmitResult again = submitted(game(code, 900, "b", firstSecond + 50));
        EXPECT_EQ(again.outcome, SubmitOutcome::Hidden) << code;
        // Equal to the entry as first added: hiding is told by the outcome, and the later time is
        // not taken over.
        EXPECT_EQ(again.entry, b) << code;
    }

    EXPECT_TRUE(store->setHidden(b.id, false));
    EXPECT_EQ(namesOf(store->visibleEntries().visible), (std::vector<std::string>{"b", "a", "c"}));
    // Showing the entry again also turns the answer back from Hidden to AlreadyThere.
    EXPECT_EQ(submitted(game("B", 900, "b")).outcome, SubmitOutcome::AlreadyThere);
    // An id that no entry has is reported by false, not by an exception.
    EXPECT_FALSE(store->setHidden(b.id + 1000, true));
}

TEST_P(StoreTest, ChangesComeInTheOrderMadeEachEntryOnceAsItNowStands)
{
    const Entry a = added(game("A", 500, "a"));
    const Entry b = added(game("B", 900, "b"));
    const Entry c = added(game("C", 100, "c"));
    // Marks the point between the inserts and the hiding, for the last part of the test.
    const std::int64_t afterInserts = store->visibleEntries().sequence;
    ASSERT_TRUE(store->setHidden(a.id, true));
    ASSERT_TRUE(store->setHidden(c.id, true));
    ASSERT_TRUE(store->setHidden(a.id, false));

    // From the start: b as added, then c hidden, then a shown again.
    const std::vector<Change> all = store->changesSince(0, 100);
    // Six changes were made, but an entry is listed once, at its latest number. If the inserts
    // took 1, 2 and 3, the calls to setHidden took 4, 5 and 6: a moved from 1 to 4 to 6 and c from
    // 3 to 5, which leaves b at 2, c at 5 and a at 6.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].entry, b);
    EXPECT_TRUE(all[0].visible);
    EXPECT_EQ(all[1].entry, c);
    EXPECT_FALSE(all[1].visible);
    EXPECT_EQ(all[2].entry, a);
    EXPECT_TRUE(all[2].visible);
    EXPECT_LT(all[0].sequence, all[1].sequence);
    EXPECT_LT(all[1].sequence, all[2].sequence);
    // The feed and the snapshot agree on the last number, so a reader can switch from one to the
    // other.
    EXPECT_EQ(all[2].sequence, store->visibleEntries().sequence);

    // Read in slices, one at a time, they are the same.
    std::vector<Change> sliced;
    for (std::int64_t from = 0;;) {
        const std::vector<Change> slice = store->changesSince(from, 1);
        if (slice.empty())
            break;
        ASSERT_EQ(slice.size(), 1u);
        sliced.push_back(slice[0]);
        // The number passed in is itself excluded. Were it included, this loop would be given the
        // same change for ever.
        from = slice[0].sequence;
    }
    ASSERT_EQ(sliced.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sliced[i].sequence, all[i].sequence);

    // After the inserts: the two hidden and the one shown again.
    const std::vector<Change> later = store->changesSince(afterInserts, 100);
    // Though a was hidden and then shown after that point, it comes once, and b is left out as
    // unchanged.
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].entry.id, c.id);
    EXPECT_EQ(later[1].entry.id, a.id);
    // Asking from the newest number gives nothing, which is how a reader knows it has caught up.
    EXPECT_TRUE(store->changesSince(all[2].sequence, 100).empty());
}

TEST_P(StoreTest, AnotherServerOnTheSameDatabaseSeesTheChangesAndIsWokenByThem)
{
    const auto other = database->open();
    const Entry first = added(game("A", 500, "a"));
    // The second answer is for A2, the game that the first server stored: the other server must
    // find it in the shared database.
    const SubmitResult fromOther = other->submit(std::vector{game("B", 900, "b"), game("A2", 500, "a")})[1];
    EXPECT_EQ(fromOther.outcome, SubmitOutcome::AlreadyThere);
    EXPECT_EQ(fromOther.entry, first);

    const std::vector<Change> seen = store->changesSince(0, 100);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].entry.name, "b");
    const std::int64_t seenUpTo = seen[1].sequence;

    // The writes above may have left notices that would end the wait below at once. With them
    // gone, only the write of C can wake it.
    drainNotices(*store);
    using Clock = std::chrono::steady_clock;
    // Taken before the thread starts, so the time measured covers the whole sleep below and cannot
    // come out under 300 ms if the write is what wakes it.
    const auto start = Clock::now();
    auto waited = std::async(std::launch::async, [&] {
        store->waitForChanges(std::chrono::seconds(20));
        return Clock::now() - start;
    });
    // Gives the thread time to be waiting already when the write comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Entry c = other->submit(std::vector{game("C", 700, "c")})[0].entry;
    const auto woken = waited.get();
    EXPECT_GE(woken, std::chrono::milliseconds(300)) << "woken before the write";
    // Far below the 20 seconds of the wait, so one that merely ran out fails here.
    EXPECT_LT(woken, std::chrono::seconds(5));

    const std::vector<Change> next = store->changesSince(seenUpTo, 100);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].entry, c);
    // Hiding is shared as well: done through one server, it changes the table read through the
    // other.
    ASSERT_TRUE(other->setHidden(first.id, true));
    EXPECT_EQ(namesOf(store->visibleEntries().visible), (std::vector<std::string>{"b", "c"}));
}

TEST_P(StoreTest, KeepsTextExactlyThroughReopening)
{
    // Holds letters outside ASCII, quotes that would end an SQL string, a comment mark, and the
    // backslash, brace and NULL spellings that PostgreSQL's text formats treat specially. Text
    // pasted into a statement or not escaped would come back changed.
    const std::string name = "Zo\u00EB \u20AC'\"; DROP TABLE entries; -- \\N {a,\"b\"} NULL";
    const Entry entry = added(game("AB'C\"D", 77, name));
    store.reset();
    // A new store has to read the entry from the database, so nothing the old one held in memory
    // can answer.
    store = database->open();
    EXPECT_EQ(store->visibleEntries().visible, std::vector<Entry>{entry});
    // The match by name has to work on the stored text too, not just its reading back.
    EXPECT_EQ(submitted(game("OTHER", 77, name)).outcome, SubmitOutcome::AlreadyThere);
}

// Both servers write at once too: each change has a number of its own, so
// that a server following by number misses none.
TEST_P(StoreTest, OneGameFromManyThreadsAndTwoServersAtOnceIsOneEntry)
{
    const auto other = database->open();
    constexpr int threads = 8;
    // Sized beforehand so that each thread writes its own element; no lock is needed and nothing
    // is reallocated.
    std::vector<SubmitResult> results(threads);
    std::vector<std::int64_t> sequences(threads);
    {
        // The jthreads join when this block ends, so the results below are read after every sender
        // has finished.
        std::vector<std::jthread> senders;
        for (int i = 0; i < threads; ++i)
            senders.emplace_back([&, i] {
                // Even threads use one server and odd ones the other, so the same game races both
                // within a store and between two.
                Store& through = i % 2 ? *other : *store;
                // Eight codes but one game, as score and name are the same. The OWN games below
                // have scores from 20 to 27 and are all different.
                const NewEntry same = game("SAME" + std::to_string(i), 10, "x");
                results[i] = through.submit(std::span(&same, 1)).front();
                sequences[i] = through.submit(std::vector{game("OWN" + std::to_string(i), 20 + i, "y")})[0].sequence;
            });
    }
    const auto addedCount = std::count_if(results.begin(), results.end(),
                                          [](const SubmitResult& r) { return r.outcome == SubmitOutcome::Added; });
    EXPECT_EQ(addedCount, 1);
    for (const SubmitResult& result : results) {
        EXPECT_EQ(result.entry, results[0].entry);
        // Adds the shared game's number once per thread, so the set below gets 16 numbers: eight
        // different ones and eight that must be equal, 9 in all. Two writers given the same number
        // would make it smaller.
        sequences.push_back(result.sequence);
    }
    EXPECT_EQ(std::set<std::int64_t>(sequences.begin(), sequences.end()).size(), threads + 1u);
    EXPECT_EQ(store->visibleEntries().visible.size(), threads + 1u);
    // The feed must list all nine as well; an entry overwritten by a racing number would be
    // missing.
    EXPECT_EQ(other->changesSince(0, 100).size(), threads + 1u);
}

namespace {

// The thread's number comes first and the text parts it from the index added later, so codes
// cannot coincide: thread 1 with index 2 gives "1. writer2".
std::string writerName(int thread)
{
    return std::to_string(thread) + ". writer";
}

} // namespace

// Many threads, one entry each at a time, as a server's writers send them:
// each is answered with its own entry, however the batches fell.
TEST_P(StoreTest, ManyWritersAtOnceEachGetTheirOwnAnswer)
{
    constexpr int threads = 32;
    constexpr int each = 10;
    std::vector<std::vector<SubmitResult>> results(threads);
    {
        std::vector<std::jthread> senders;
        for (int t = 0; t < threads; ++t)
            senders.emplace_back([&, t] {
                // Thread 3 sends the scores 3000, 3000, 3002, 3002 and so on up to 3008, 3008. Its
                // own repeat is sent only after the first was answered, so the outcomes are
                // certain whatever the other threads do.
                for (int i = 0; i < each; ++i) {
                    // Every thread's odd submissions repeat its previous game.
                    const int score = t * 1000 + i - i % 2;
                    const NewEntry entry = game(writerName(t) + std::to_string(i), score, writerName(t));
                    results[t].push_back(store->submit(std::span(&entry, 1)).front());
                }
            });
    }
    std::set<std::int64_t> ids;
    std::set<std::int64_t> sequences;
    for (int t = 0; t < threads; ++t) {
        for (int i = 0; i < each; ++i) {
            const SubmitResult& result = results[t][i];
            // Score and name together identify the thread and the pair, so an answer handed to the
            // wrong caller is caught.
            EXPECT_EQ(result.entry.score, t * 1000 + i - i % 2);
            EXPECT_EQ(result.entry.name, writerName(t));
            if (i % 2) {
                EXPECT_EQ(result.outcome, SubmitOutcome::AlreadyThere);
                EXPECT_EQ(result.entry, results[t][i - 1].entry);
            } else {
                EXPECT_EQ(result.outcome, SubmitOutcome::Added);
                ids.insert(result.entry.id);
                sequences.insert(result.sequence);
            }
        }
    }
    // 32 threads with five different games each make 160 entries, with as many ids and sequence
    // numbers.
    EXPECT_EQ(ids.size(), threads * each / 2u);
    EXPECT_EQ(sequences.size(), threads * each / 2u);
    EXPECT_EQ(store->visibleEntries().visible.size(), threads * each / 2u);
}

TEST_P(StoreTest, AReplayEntersVerifiedWithItsDayAndKeepsItsReplay)
{
    // A replay alone makes the entry verified; the day is kept with it.
    const SubmitResult daily = submitted(replayed(700, "Ann", "REPLAY-A", "2026-12-15"));
    EXPECT_EQ(daily.outcome, SubmitOutcome::Added);
    EXPECT_EQ(daily.entry, (Entry{daily.entry.id, 0, 700, "Ann", "dealer", 30, firstSecond, true, "2026-12-15"}));
    const Entry own = added(replayed(500, "Bob", "REPLAY-B"));
    EXPECT_TRUE(own.verified);
    // Being verified does not depend on a day: a replay without one leaves it empty.
    EXPECT_EQ(own.daily, "");
    const Entry code = added(game("CODE-C", 600, "Cid"));
    EXPECT_FALSE(code.verified);

    EXPECT_EQ(store->replayOf(daily.entry.id), "REPLAY-A");
    EXPECT_EQ(store->replayOf(own.id), "REPLAY-B");
    // An entry without a replay and an id that does not exist are both answered by nullopt.
    EXPECT_EQ(store->replayOf(code.id), std::nullopt);
    EXPECT_EQ(store->replayOf(own.id + 1000), std::nullopt);

    // The same game again, by code or by another replay, is the verified entry as it was.
    for (const NewEntry& again : {game("CODE-A", 700, "Ann"), replayed(700, "Ann", "REPLAY-A2", "2026-12-16")}) {
        const SubmitResult result = submitted(again);
        EXPECT_EQ(result.outcome, SubmitOutcome::AlreadyThere) << again.replay;
        EXPECT_EQ(result.entry, daily.entry) << again.replay;
        EXPECT_EQ(result.sequence, daily.sequence) << again.replay;
    }
    // The first replay stays, as does its day; REPLAY-A2 and its later day were not taken.
    EXPECT_EQ(store->replayOf(daily.entry.id), "REPLAY-A");

    // Through reopening and to a server that follows the changes.
    store.reset();
    store = database->open();
    // By score here, 700, 600 and 500, while the changes below come in the order entered, with the
    // code's game last.
    EXPECT_EQ(store->visibleEntries().visible, (std::vector<Entry>{daily.entry, code, own}));
    const std::vector<Change> changes = store->changesSince(0, 100);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].entry, daily.entry);
    EXPECT_EQ(changes[1].entry, own);
}

// A game entered by code and later proved by its replay keeps its entry, its
// place among equal scores and its time, and gains the mark, the replay and
// the day as a change of its own.
TEST_P(StoreTest, AReplayOfAGameEnteredByCodeMarksThatEntryVerified)
{
    const SubmitResult code = submitted(game("CODE-A", 700, "Ann"));
    const Entry hidden = added(game("CODE-H", 800, "Hal"));
    ASSERT_TRUE(store->setHidden(hidden.id, true));
    // Taken after the hiding, so that the only change beyond it is the mark.
    const std::int64_t before = store->visibleEntries().sequence;

    const SubmitResult proved = submitted(replayed(700, "Ann", "REPLAY-A", "2026-12-15", firstSecond + 60));
    // The outcome says that the game was known, even though its entry has just changed; the raised
    // sequence number is what shows the change.
    EXPECT_EQ(proved.outcome, SubmitOutcome::AlreadyThere);
    // Copied from the first answer with just the mark and the day altered, so the comparison also
    // proves that the id and the time stayed, though the replay came 60 seconds later.
    Entry marked = code.entry;
    marked.verified = true;
    marked.daily = "2026-12-15";
    EXPECT_EQ(proved.entry, marked);
    EXPECT_GT(proved.sequence, before);
    EXPECT_EQ(store->replayOf(code.entry.id), "REPLAY-A");
    const std::vector<Change> changes = store->changesSince(before, 100);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].entry, marked);
    EXPECT_TRUE(changes[0].visible);
    EXPECT_EQ(changes[0].sequence, proved.sequence);

    // A second replay changes nothing more; a hidden entry is not marked.
    const SubmitResult again = submitted(replayed(700, "Ann", "REPLAY-A2"));
    // This replay names no day, and it must not clear the one already stored.
    EXPECT_EQ(again.entry, marked);
    EXPECT_EQ(again.sequence, proved.sequence);
    const SubmitResult offTable = submitted(replayed(800, "Hal", "REPLAY-H"));
    EXPECT_EQ(offTable.outcome, SubmitOutcome::Hidden);
    EXPECT_FALSE(offTable.entry.verified);
    EXPECT_EQ(store->replayOf(hidden.id), std::nullopt);
    // Neither the second replay nor the one for the hidden game used up a number or sent readers a
    // change.
    EXPECT_EQ(store->visibleEntries().sequence, proved.sequence);
}

// In one batch: a code, then two replays of its game; the first replay marks
// the code's entry, the second finds it marked.
TEST_P(StoreTest, ABatchMarksAGameOnceWhateverComesAfter)
{
    const std::vector<SubmitResult> results = store->submit(std::vector{
        game("CODE-A", 700, "Ann"), replayed(700, "Ann", "REPLAY-1", "2026-12-15"), replayed(700, "Ann", "REPLAY-2"),
        game("CODE-A2", 700, "Ann")});
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].outcome, SubmitOutcome::Added);
    // The answer shows the entry as it stood at that place in the batch, before the replay after
    // it set the mark.
    EXPECT_FALSE(results[0].entry.verified);
    for (std::size_t later = 1; later < 4; ++later) {
        EXPECT_EQ(results[later].outcome, SubmitOutcome::AlreadyThere) << later;
        EXPECT_EQ(results[later].entry.id, results[0].entry.id) << later;
        EXPECT_TRUE(results[later].entry.verified) << later;
        EXPECT_EQ(results[later].entry.daily, "2026-12-15") << later;
        // If the code took number 1, the first replay's mark takes 2, and the last two answers
        // report 2 as well because they change nothing.
        EXPECT_EQ(results[later].sequence, results[1].sequence) << later;
    }
    EXPECT_GT(results[1].sequence, results[0].sequence);
    EXPECT_EQ(store->replayOf(results[0].entry.id), "REPLAY-1");
    EXPECT_EQ(store->visibleEntries().sequence, results[1].sequence);
}

TEST_P(StoreTest, IsReadyWhenItCanWrite)
{
    EXPECT_NO_THROW(store->checkReady(std::chrono::seconds(2)));
}

// The parameter itself becomes the end of the test's name. GoogleTest allows only letters, digits
// and underscores there, which a further kind of store must keep to.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace zarvok::site::test
