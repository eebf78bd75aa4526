// Measures a store: entering a large table in batches, reading it whole as a
// server does at start, and the submissions a second that many writers at
// once reach through group commit.
//
//     site-store-bench DATABASE [ENTRIES [WRITERS [SECONDS]]]
//
// DATABASE as for zarvok-site, best a fresh one; defaults 1000000 entries,
// 64 writers, 5 seconds.

#include "site/store/Store.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using namespace zarvok::site;

namespace {

using Clock = std::chrono::steady_clock;

// Every entry is made from a running number: the fill takes 0 up to ENTRIES, and the writer
// threads draw the numbers after that from one shared counter, so no game is submitted twice
// within a run. Each phase restarts the same steady clock. The last one divides the accepted count
// by the time until every thread has joined. A StoreError on the main thread ends the run with
// status 1.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Scores and codes in no order, as players send them.
std::uint64_t mixed(std::int64_t number)
{
    // Unsigned arithmetic wraps by definition, where a signed product this large would overflow.
    // An odd factor keeps different numbers different.
    auto bits = static_cast<std::uint64_t>(number) * 0x9E37'79B9'7F4A'7C15u;
    // Folds the high bits into the low ones; this step can be undone as well, so results stay
    // distinct.
    return bits ^ (bits >> 31);
}

// A distinct game for every number.
NewEntry entryNumbered(std::int64_t number)
{
    static constexpr const char* ranks[] = {"dealer", "broker", "captain", "baron"};
    // The number in the name keeps games distinct even where two scores agree. The modulus holds
    // the score below the 32-bit limit. Number 57 becomes "Player 57", a broker (57 % 4 = 1), with
    // 3 (1 + 57 % 55) as the last value.
    return NewEntry{std::to_string(mixed(number)) + "CODE" + std::to_string(number),
                    Submission{static_cast<std::int32_t>(mixed(number) % 2'000'000'000),
                               "Player " + std::to_string(number), ranks[number % 4],
                               static_cast<std::int32_t>(1 + number % 55)},
                    1'700'000'000 + number, {}, {}};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: site-store-bench DATABASE [ENTRIES [WRITERS [SECONDS]]]\n");
        return 2;
    }
    const std::int64_t entries = argc > 2 ? std::stoll(argv[2]) : 1'000'000;
    const int writers = argc > 3 ? std::stoi(argv[3]) : 64;
    const int seconds = argc > 4 ? std::stoi(argv[4]) : 5;
    try {
        const auto store = openStore(argv[1], StoreOptions{.connections = 4});

        constexpr std::int64_t batchSize = 1000;
        auto start = Clock::now();
        std::int64_t added = 0;
        for (std::int64_t first = 0; first < entries; first += batchSize) {
            std::vector<NewEntry> batch;
            // The last batch may be short: 2500 entries go in as 1000, 1000 and 500.
            for (std::int64_t n = first; n < std::min(entries, first + batchSize); ++n)
                batch.push_back(entryNumbered(n));
            // Equal numbers give equal games, so a second run on the same database finds them
            // AlreadyThere and counts fewer as new.
            for (const SubmitResult& result : store->submit(batch))
                added += result.outcome == SubmitOutcome::Added;
        }
        std::printf("entered %lld entries (%lld new) in batches of %lld: %.2f s\n", static_cast<long long>(entries),
                    static_cast<long long>(added), static_cast<long long>(batchSize), secondsSince(start));

        start = Clock::now();
        const Snapshot snapshot = store->visibleEntries();
        std::printf("read the %zu visible entries: %.2f s\n", snapshot.visible.size(), secondsSince(start));

        std::atomic<std::int64_t> next = entries;
        std::atomic<std::int64_t> accepted = 0;
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        start = Clock::now();
        {
            // Leaving this block joins every writer, so the count is final when it is printed.
            std::vector<std::jthread> threads;
            for (int w = 0; w < writers; ++w)
                threads.emplace_back([&] {
                    // The deadline is checked between submissions only; one under way at that
                    // moment still finishes, and both its count and its time enter the rate.
                    while (Clock::now() < until) {
                        const NewEntry entry = entryNumbered(next++);
                        store->submit(std::span(&entry, 1));
                        ++accepted;
                    }
                });
        }
        std::printf("%d writers, one entry each at a time: %.0f accepted submissions a second\n", writers,
                    static_cast<double>(accepted) / secondsSince(start));
    } catch (const StoreError& error) {
        std::fprintf(stderr, "site-store-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
