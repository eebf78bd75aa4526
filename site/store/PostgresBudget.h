#pragma once

#include "site/SubmitBudget.h"
#include "site/store/PostgresConnections.h"

#include <atomic>
#include <chrono>

namespace zarvok::site {

// The submission budget of every server on one database, by the same rule as
// RateLimiter: `perMinute` at once, one more each minute / perMinute; 0 lets
// everything through. One statement a call; now and then rows whose budget
// is full again, which say no more than a missing row, are deleted. Throws
// StoreUnavailable when the database cannot answer. Lives no longer than
// the connections.
class PostgresBudget : public SubmitBudget {
public:
    PostgresBudget(PostgresConnections& connections, int perMinute);

    bool allow(std::string_view client) override;

private:
    PostgresConnections& connections_;
    std::chrono::microseconds interval_{};
    std::chrono::microseconds burst_{};
    std::atomic<std::chrono::steady_clock::rep> nextSweep_;
};

} // namespace zarvok::site
