#include "site/RateLimiter.h"

#include <gtest/gtest.h>

namespace zarvok::site::test {

using namespace std::chrono_literals;

// Three a minute: three at once, then one more every 20 seconds.
TEST(RateLimiter, SpendsTheBudgetThenRefillsItEvenly)
{
    RateLimiter limiter(3);
    const auto start = RateLimiter::Clock::time_point{} + 1h;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.allow("10.0.0.1", start)) << i;
    EXPECT_FALSE(limiter.allow("10.0.0.1", start + 19s));
    EXPECT_TRUE(limiter.allow("10.0.0.1", start + 20s));
    EXPECT_FALSE(limiter.allow("10.0.0.1", start + 20s));
    EXPECT_TRUE(limiter.allow("10.0.0.2", start + 20s)) << "another address has its own budget";
    // A long pause refills the budget to three, never beyond.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.allow("10.0.0.1", start + 1h)) << i;
    EXPECT_FALSE(limiter.allow("10.0.0.1", start + 1h));
}

TEST(RateLimiter, ZeroLetsEverythingThrough)
{
    RateLimiter limiter(0);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(limiter.allow("10.0.0.1", RateLimiter::Clock::time_point{}));
}

} // namespace zarvok::site::test
