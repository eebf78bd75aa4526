/*
 * Checks how the write queue turns batches from many threads into calls of one write function. The
 * tests put a recording function in the store's place, which names each result after the entry's
 * code, so an answer handed to the wrong caller shows. Where call sizes are checked, the queue
 * lives in an inner scope and the sizes are read after it. Other tests make the function throw or
 * block, to see what reaches the callers.
 */
#include "site/store/WriteQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <numeric>
#include <thread>

namespace zarvok::site::test {

namespace {

NewEntry entryNamed(std::string code)
{
    return NewEntry{std::move(code), Submission{1, "x", "dealer", 30}, 0, {}, {}};
}

// Answers each entry with its own code as the entry's name, and notes how
// many entries each call held.
class RecordingWrite {
public:
    explicit RecordingWrite(std::chrono::milliseconds takes = {}) : takes_(takes) {}

    // Relies on the queue making one call at a time, as sizes_ grows without a lock. A code of BAD
    // throws after earlier results were built, so a failed call answers none of its entries.
    std::vector<SubmitResult> operator()(std::span<const NewEntry> entries)
    {
        sizes_.push_back(entries.size());
        std::this_thread::sleep_for(takes_);
        std::vector<SubmitResult> results;
        for (const NewEntry& entry : entries) {
            if (entry.code == "BAD")
                throw StoreUnavailable("the disk is full");
            SubmitResult result;
            result.entry.name = entry.code;
            results.push_back(std::move(result));
        }
        return results;
    }

    // Only read once the queue is gone.
    const std::vector<std::size_t>& sizes() const { return sizes_; }

private:
    std::chrono::milliseconds takes_;
    std::vector<std::size_t> sizes_;
};

} // namespace

TEST(WriteQueue, GathersWhatWaitsIntoOneCallAndAnswersEachCallerWithItsOwn)
{
    constexpr int threads = 16;
    constexpr int each = 5;
    RecordingWrite write(std::chrono::milliseconds(20));
    std::vector<std::vector<std::string>> answers(threads);
    {
        // std::ref makes the queue fill this very object, whose sizes are checked below. The
        // threads are declared after the queue, so they are joined before it is destroyed.
        WriteQueue queue(std::ref(write), 256);
        std::vector<std::jthread> callers;
        for (int t = 0; t < threads; ++t)
            callers.emplace_back([&, t] {
                for (int i = 0; i < each; ++i) {
                    const NewEntry entry = entryNamed(std::to_string(t) + "/" + std::to_string(i));
                    answers[t].push_back(queue.submit(std::span(&entry, 1)).at(0).entry.name);
                }
            });
    }
    for (int t = 0; t < threads; ++t)
        for (int i = 0; i < each; ++i)
            EXPECT_EQ(answers[t][i], std::to_string(t) + "/" + std::to_string(i));
    // A thread sends its next entry after the answer to its last, so at most 16 entries wait at
    // once. 80 entries in fewer than 20 calls means more than 4 a call on average.
    const auto& sizes = write.sizes();
    EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), std::size_t{0}), std::size_t{threads * each});
    // While one call takes 20 ms, the other threads' entries wait for the next.
    EXPECT_LT(sizes.size(), std::size_t{threads * each / 4});
}

TEST(WriteQueue, ACallHoldsNoMoreThanTheCapUnlessOneBatchAloneIsLarger)
{
    RecordingWrite write(std::chrono::milliseconds(30));
    {
        WriteQueue queue(std::ref(write), 4);
        std::vector<std::jthread> callers;
        for (int t = 0; t < 12; ++t)
            callers.emplace_back([&, t] {
                const std::vector<NewEntry> batch(t == 0 ? 10 : 1, entryNamed("e"));
                EXPECT_EQ(queue.submit(batch).size(), batch.size());
            });
    }
    const auto& sizes = write.sizes();
    // The batch of 10 is over the cap of 4 and must go through whole and alone. Had a single entry
    // joined it, the size would be 11 and both checks would fail.
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 10u), 1);
    EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(), [](std::size_t size) { return size <= 4 || size == 10; }));
}

TEST(WriteQueue, AFailedCallReachesItsCallersAndTheNextCallsStillRun)
{
    RecordingWrite write;
    WriteQueue queue(std::ref(write), 256);
    const std::vector<NewEntry> bad = {entryNamed("good"), entryNamed("BAD")};
    EXPECT_THROW(queue.submit(bad), StoreUnavailable);
    const NewEntry good = entryNamed("after");
    EXPECT_EQ(queue.submit(std::span(&good, 1)).at(0).entry.name, "after");
}

TEST(WriteQueue, AProbeFailsWhenTheWriterDoesNotAnswerInTime)
{
    // Holds the write call open until the test lets go. It is declared before the queue, so it
    // outlives the calls that wait on it.
    std::latch released(1);
    std::atomic<int> calls = 0;
    WriteQueue queue(
        [&](std::span<const NewEntry>) {
            ++calls;
            released.wait();
            return std::vector<SubmitResult>();
        },
        256);
    EXPECT_THROW(queue.probe(std::chrono::milliseconds(50)), StoreUnavailable);
    // Frees the call that the first probe gave up on; until then the second probe could get no
    // answer either.
    released.count_down();
    EXPECT_NO_THROW(queue.probe(std::chrono::seconds(5)));
    EXPECT_GE(calls.load(), 2) << "an empty batch still reaches the store";
}

} // namespace zarvok::site::test
