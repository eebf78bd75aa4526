#pragma once

#include "site/store/Store.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <span>
#include <stop_token>
#include <thread>
#include <vector>

namespace zarvok::site {

// The most entries of waiting callers that one transaction takes: enough for
// every writer of a busy server to share one flush of the disk, few enough
// that the first of them does not wait long for the last.
inline constexpr std::size_t entriesPerTransaction = 256;

// Group commit: the batches of many threads become few transactions. One
// thread takes everything queued, up to `cap` entries (a larger batch goes
// alone), hands it to `write` in one call, and answers each batch with its
// share of the results, or all of them with the call's exception. A commit
// costs a flush of the disk, whatever it holds. Destroyed, the queue writes
// what it holds, then stops.
class WriteQueue {
public:
    using Write = std::function<std::vector<SubmitResult>(std::span<const NewEntry>)>;

    WriteQueue(Write write, std::size_t cap);
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // Waits for the results of `entries`; throws what writing them threw.
    std::vector<SubmitResult> submit(std::span<const NewEntry> entries);
    // Throws StoreUnavailable unless an empty batch, which still runs a
    // transaction, is written within `within`.
    void probe(std::chrono::milliseconds within);

private:
    struct Batch {
        std::vector<NewEntry> entries;
        std::promise<std::vector<SubmitResult>> answer;
    };

    std::future<std::vector<SubmitResult>> enqueue(std::vector<NewEntry> entries);
    void run(std::stop_token stop);
    void writeTogether(std::vector<Batch>& batches);

    Write write_;
    std::size_t cap_;
    std::mutex mutex_;
    std::condition_variable_any queued_;
    std::deque<Batch> batches_;
    std::jthread writer_; // last: it runs on the members above
};

} // namespace zarvok::site
