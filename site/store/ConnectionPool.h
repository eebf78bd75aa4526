#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace zarvok::site {

// Database connections shared by many threads, each used by one thread at a
// time. Connections are opened when first needed, up to `size`.
template <class Connection>
class ConnectionPool {
public:
    using Opener = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(std::size_t size, Opener open) : size_(size), open_(std::move(open)) {}

    // A connection on loan; it goes back to the pool when the lease ends,
    // unless it was found broken.
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        Lease(Lease&& other) noexcept
            : pool_(std::exchange(other.pool_, nullptr)), connection_(std::move(other.connection_)) {}
        Lease& operator=(Lease&&) = delete;
        ~Lease()
        {
            if (pool_)
                pool_->giveBack(std::move(connection_));
        }

        Connection& operator*() const { return *connection_; }
        Connection* operator->() const { return connection_.get(); }
        void discard() { connection_.reset(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> connection_;
    };

    // None when no connection came free within `atMost`. Opening one may throw.
    std::optional<Lease> lease(std::chrono::milliseconds atMost)
    {
        std::unique_lock lock(mutex_);
        if (!freed_.wait_for(lock, atMost, [&] { return !idle_.empty() || opened_ < size_; }))
            return std::nullopt;
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
        ++opened_;
        lock.unlock();
        try {
            return Lease(*this, open_());
        } catch (...) {
            giveBack(nullptr);
            throw;
        }
    }

    // Closes the idle connections, so that the next leases open fresh ones:
    // after one was found broken, the others most likely are too.
    void dropIdle()
    {
        std::vector<std::unique_ptr<Connection>> dropped;
        {
            std::lock_guard lock(mutex_);
            opened_ -= idle_.size();
            dropped.swap(idle_);
        }
        freed_.notify_all();
    }

private:
    void giveBack(std::unique_ptr<Connection> connection)
    {
        {
            std::lock_guard lock(mutex_);
            if (connection)
                idle_.push_back(std::move(connection));
            else
                --opened_;
        }
        freed_.notify_one();
    }

    std::size_t size_;
    Opener open_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::size_t opened_ = 0;
};

} // namespace zarvok::site
