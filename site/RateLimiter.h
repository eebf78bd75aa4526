#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zarvok::site {

// A budget of submissions per client address: `perMinute` at once, one more
// each minute / perMinute after that. A budget of 0 lets everything through.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(int perMinute);

    // Spends one submission of the address's budget; false when none is left.
    bool allow(std::string_view address, Clock::time_point now);

private:
    Clock::duration interval_{};
    Clock::duration burst_{};
    std::mutex mutex_;
    // When each address's budget is full again: a submission moves it one
    // interval later, and one is allowed while it lies less than a burst ahead.
    std::unordered_map<std::string, Clock::time_point> fullAgain_;
};

} // namespace zarvok::site
