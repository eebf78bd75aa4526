/*
 * Passes jobs from the accepting thread to the workers through one bounded queue, oldest first.
 * One mutex guards the queue and the stop flag; queued_ wakes workers when there is work, taken_
 * wakes an enqueue that waits for room.
 */
#include "site/WorkerPool.h"

namespace zarvok::site {

WorkerPool::WorkerPool(std::size_t workers, std::size_t queueLimit) : queueLimit_(queueLimit)
{
    for (std::size_t i = 0; i < workers; ++i)
        workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool()
{
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> job)
{
    {
        std::unique_lock lock(mutex_);
        taken_.wait(lock, [&] { return jobs_.size() < queueLimit_ || stopping_; });
        jobs_.push_back(std::move(job));
    }
    queued_.notify_one();
}

void WorkerPool::shutdown()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, or a worker that has just tested its condition could miss the
        // wake-up and sleep on.
        stopping_ = true;
    }
    queued_.notify_all();
    taken_.notify_all();
    for (auto& worker : workers_)
        if (worker.joinable())
            worker.join();
}

void WorkerPool::work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
            // Empty here means stopping; jobs still queued are run first.
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        taken_.notify_one();
        // Runs outside the lock, so that a long job holds up neither enqueue nor the other
        // workers.
        job();
    }
}

} // namespace zarvok::site
