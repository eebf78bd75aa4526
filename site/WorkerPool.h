#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zarvok::site {

// The server's threads: a fixed number of workers and a queue of accepted
// connections that holds at most `queueLimit`. When the queue is full the
// accepting thread waits, so that a flood waits in the system's backlog
// instead of in memory.
class WorkerPool : public httplib::TaskQueue {
public:
    WorkerPool(std::size_t workers, std::size_t queueLimit);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool() override;

    void enqueue(std::function<void()> job) override;
    // Runs what is queued, then stops the workers.
    void shutdown() override;

private:
    void work();

    std::size_t queueLimit_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable taken_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::jthread> workers_;
};

} // namespace zarvok::site
