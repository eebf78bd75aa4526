#include "site/RateLimiter.h"

#include <algorithm>

namespace zarvok::site {

namespace {

// Above this many addresses, those whose budget is full again are forgotten,
// so that the table cannot grow without end.
constexpr std::size_t addressesKept = 10000;

} // namespace

RateLimiter::RateLimiter(int perMinute)
{
    if (perMinute > 0) {
        interval_ = std::chrono::duration_cast<Clock::duration>(std::chrono::minutes(1)) / perMinute;
        burst_ = interval_ * (perMinute - 1);
    }
}

bool RateLimiter::allow(std::string_view address, Clock::time_point now)
{
    if (interval_ == Clock::duration::zero())
        return true;
    std::lock_guard lock(mutex_);
    if (fullAgain_.size() >= addressesKept)
        std::erase_if(fullAgain_, [&](const auto& item) { return item.second <= now; });
    auto [item, added] = fullAgain_.try_emplace(std::string(address), now);
    Clock::time_point& fullAgain = item->second;
    const Clock::time_point from = std::max(fullAgain, now);
    if (from - now > burst_)
        return false;
    fullAgain = from + interval_;
    return true;
}

} // namespace zarvok::site
