/*
 * Callers put a batch and its promise on a locked deque and block on the future; the one writer
 * thread drains the deque, writes what it took, and settles the promises in queue order. The mutex
 * guards the deque alone and is free during a write, so batches that arrive meanwhile form the
 * next transaction.
 */
#include "site/store/WriteQueue.h"

#include <iterator>
#include <string>

namespace zarvok::site {

WriteQueue::WriteQueue(Write write, std::size_t cap)
    : write_(std::move(write)), cap_(cap), writer_([this](std::stop_token stop) { run(stop); })
{
}

std::vector<SubmitResult> WriteQueue::submit(std::span<const NewEntry> entries)
{
    return enqueue(std::vector<NewEntry>(entries.begin(), entries.end())).get();
}

void WriteQueue::probe(std::chrono::milliseconds within)
{
    // The empty batch queues behind those already waiting, so their writes count against `within`
    // too. After a timeout it stays queued and is still written.
    auto answer = enqueue({});
    if (answer.wait_for(within) != std::future_status::ready)
        throw StoreUnavailable("the database did not answer within " + std::to_string(within.count()) + " ms");
    answer.get();
}

std::future<std::vector<SubmitResult>> WriteQueue::enqueue(std::vector<NewEntry> entries)
{
    Batch batch{std::move(entries), {}};
    auto answer = batch.answer.get_future();
    {
        std::lock_guard lock(mutex_);
        batches_.push_back(std::move(batch));
    }
    queued_.notify_one();
    return answer;
}

void WriteQueue::run(std::stop_token stop)
{
    for (;;) {
        std::vector<Batch> taken;
        {
            std::unique_lock lock(mutex_);
            // A stop request ends the wait, but the thread returns only once the deque is empty,
            // so no queued promise goes unanswered.
            queued_.wait(lock, stop, [&] { return !batches_.empty(); });
            if (batches_.empty())
                return;
            std::size_t entries = 0;
            // The first batch is taken whatever its size. With a cap of 256, batches of 200, 50
            // and 10 give 250 now and leave the 10.
            do {
                entries += batches_.front().entries.size();
                taken.push_back(std::move(batches_.front()));
                batches_.pop_front();
            } while (!batches_.empty() && entries + batches_.front().entries.size() <= cap_);
        }
        writeTogether(taken);
    }
}

void WriteQueue::writeTogether(std::vector<Batch>& batches)
{
    std::vector<SubmitResult> results;
    try {
        if (batches.size() == 1) {
            results = write_(batches.front().entries);
        } else {
            std::vector<NewEntry> all;
            for (const Batch& batch : batches)
                all.insert(all.end(), batch.entries.begin(), batch.entries.end());
            results = write_(all);
        }
    } catch (...) {
        for (Batch& batch : batches)
            batch.answer.set_exception(std::current_exception());
        return;
    }
    // Results are cut by batch size, so write_ must return one for each entry, in order: sizes 2,
    // 0 and 3 get results 0-1, none and 2-4.
    auto next = results.begin();
    for (Batch& batch : batches) {
        const auto end = next + static_cast<std::ptrdiff_t>(batch.entries.size());
        batch.answer.set_value(std::vector<SubmitResult>(std::make_move_iterator(next), std::make_move_iterator(end)));
        next = end;
    }
}

} // namespace zarvok::site
