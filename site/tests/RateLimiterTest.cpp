/*
 * Checks RateLimiter and budgetKey with times passed in by hand, so no test waits and each refill
 * can be worked out exactly. Calls to allow spend from the budget of the address's key, so the
 * order of calls within a test matters, and its times never move back. The later tests cover how
 * addresses become keys and how many clients are held.
 */
#include "site/RateLimiter.h"

#include <gtest/gtest.h>

namespace zarvok::site::test {

using namespace std::chrono_literals;

namespace {

const auto start = RateLimiter::Clock::time_point{} + 1h;

// How many submissions `client` gets through at `now`, trying `tries` times.
int allowed(RateLimiter& limiter, std::string_view client, RateLimiter::Clock::time_point now, int tries = 10)
{
    // The tries really spend the budget. The default of 10 is more than the budgets of 2 and 3 it
    // is used with, so the count is all that was left.
    int count = 0;
    for (int i = 0; i < tries; ++i)
        count += limiter.allow(client, now) ? 1 : 0;
    return count;
}

std::string v4Address(std::uint32_t n)
{
    return std::to_string(n >> 24) + "." + std::to_string((n >> 16) & 0xFF) + "." + std::to_string((n >> 8) & 0xFF) +
           "." + std::to_string(n & 0xFF);
}

} // namespace

// Three a minute: three at once, then one more every 20 seconds.
TEST(RateLimiter, SpendsTheBudgetThenRefillsItEvenly)
{
    RateLimiter limiter(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.allow("10.0.0.1", start)) << i;
    EXPECT_FALSE(limiter.allow("10.0.0.1", start + 19s));
    EXPECT_TRUE(limiter.allow("10.0.0.1", start + 20s));
    EXPECT_FALSE(limiter.allow("10.0.0.1", start + 20s));
    EXPECT_TRUE(limiter.allow("10.0.0.2", start + 20s)) << "another address has its own budget";
    EXPECT_EQ(allowed(limiter, "10.0.0.1", start + 60s), 2) << "40 s after the last one, two are back";
    EXPECT_EQ(allowed(limiter, "10.0.0.1", start + 1h), 3) << "a long pause refills the budget to three, never beyond";
}

TEST(RateLimiter, ABudgetSpentJustBeforeTheMinuteTurnsStaysSpentAfterIt)
{
    RateLimiter limiter(3);
    // Sets the first minute going at start, so that the turn falls between the calls at 50 s and
    // 70 s.
    ASSERT_TRUE(limiter.allow("10.0.0.9", start));
    EXPECT_EQ(allowed(limiter, "10.0.0.1", start + 50s), 3);
    // A minute after the first call the generations turn; 20 s after
    // spending everything, one submission is back, not three.
    EXPECT_EQ(allowed(limiter, "10.0.0.1", start + 70s), 1);
    // The submission at 70 s put off the first address's full budget from 110 s to 130 s, just
    // before the next turn. This one has only 6 s to refill by then, and one submission takes 20.
    EXPECT_EQ(allowed(limiter, "10.0.0.2", start + 125s), 3);
    // The next turn, a minute after the last, forgets only full budgets.
    EXPECT_EQ(allowed(limiter, "10.0.0.2", start + 131s), 0) << "full again at 185 s";
    EXPECT_EQ(allowed(limiter, "10.0.0.1", start + 131s), 3) << "full again at 130 s";
}

TEST(RateLimiter, ZeroLetsEverythingThroughAndKeepsNothing)
{
    RateLimiter limiter(0);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(limiter.allow("10.0.0.1", start));
    EXPECT_EQ(limiter.clientsHeld(), 0u);
}

TEST(RateLimiter, AnIpv6ClientIsItsSlash64AndAMappedAddressItsIpv4)
{
    RateLimiter limiter(2);
    // The first call empties the budget, so a later 0 shows the same key and a 2 a new one.
    EXPECT_EQ(allowed(limiter, "2001:db8:1:2::1", start), 2);
    EXPECT_EQ(allowed(limiter, "2001:db8:1:2:ffff:ffff:ffff:ffff", start), 0) << "the same /64";
    EXPECT_EQ(allowed(limiter, "2001:DB8:1:2:0:0:0:77", start), 0) << "the same /64, written otherwise";
    EXPECT_EQ(allowed(limiter, "2001:db8:1:3::1", start), 2) << "the next /64";
    EXPECT_EQ(allowed(limiter, "2001:db8:1:2::", start), 0) << "its own budget key";

    EXPECT_EQ(allowed(limiter, "192.0.2.7", start), 2);
    EXPECT_EQ(allowed(limiter, "::ffff:192.0.2.7", start), 0);
    EXPECT_EQ(allowed(limiter, "::ffff:c000:207", start), 0);
    EXPECT_EQ(allowed(limiter, "::c000:207", start), 2) << "an IPv4-compatible address is plain IPv6, in ::/64";
}

TEST(RateLimiter, BudgetKeyReadsTheAddressNotTheText)
{
    struct Case {
        std::string address;
        std::string key;
    };
    // An address that cannot be read gives an empty key. In the case with a zero byte a valid
    // address comes first, so reading must not stop there; the length 12 keeps the rest in the
    // string.
    const Case cases[] = {
        {"192.0.2.7", "192.0.2.7"},
        {"::ffff:192.0.2.7", "192.0.2.7"},
        {"::FFFF:C000:0207", "192.0.2.7"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::"},
        {"2001:0DB8:0001:0002::9", "2001:db8:1:2::"},
        {"2001:db8::", "2001:db8::"},
        {"::1", "::"},
        {"fe80::1%eth0", "fe80::"},
        {"", ""},
        {"localhost", ""},
        {"192.0.2.7:8080", ""},
        {"[2001:db8::1]", ""},
        {"1.2.3.4.5", ""},
        {"256.0.0.1", ""},
        {" 192.0.2.7", ""},
        {std::string("192.0.2.7\0.9", 12), ""},
        {std::string(200, '1'), ""},
        {std::string(30, ':'), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(budgetKey(c.address), c.key) << c.address;
        EXPECT_EQ(budgetKey(c.key), c.key) << "a key is its own key: " << c.key;
    }
}

TEST(RateLimiter, UnreadableAddressesShareOneBudgetAndBreakNothing)
{
    RateLimiter limiter(2);
    const std::string unreadable[] = {"", "garbage", std::string(5000, 'x'), "::ffff:999.1.1.1",
                                      std::string("\0\xff", 2)};
    // The first address takes both submissions and the other four get none.
    int through = 0;
    for (const std::string& address : unreadable)
        through += allowed(limiter, address, start);
    EXPECT_EQ(through, 2);
    EXPECT_EQ(allowed(limiter, "192.0.2.7", start), 2);
}

TEST(RateLimiter, HoldsABoundedNumberOfClientsWhateverComes)
{
    struct Case {
        std::uint32_t clients;
        std::chrono::milliseconds apart;
        std::size_t mostHeld;
    };
    // In the first case everything comes at one moment, so no client is forgotten by age and only
    // the cap holds the number down.
    const Case cases[] = {
        {1'000'000, 0ms, RateLimiter::defaultClientsKept},
        {100'000, 100ms, 1200}, // 600 a minute, two minutes at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.apart.count()) + " ms apart");
        RateLimiter limiter(10);
        auto now = start;
        std::size_t most = 0;
        for (std::uint32_t n = 0; n < c.clients; ++n, now += c.apart) {
            ASSERT_TRUE(limiter.allow(v4Address(0x0A000000 + n), now));
            if (n % 1000 == 0)
                most = std::max(most, limiter.clientsHeld());
        }
        EXPECT_LE(std::max(most, limiter.clientsHeld()), c.mostHeld);
        // The last client has used one of its 10, and at most 100 ms have passed where one refill
        // takes 6 s. Had it been forgotten, it would get 10.
        EXPECT_EQ(allowed(limiter, v4Address(0x0A000000 + c.clients - 1), now, 20), 9) << "the latest still count";
    }
}

TEST(RateLimiter, AClientFloodForgetsTheOldestFirst)
{
    // One a minute, with at most 10 clients kept. Time stands still at start, so a second
    // submission can only succeed once the client has been forgotten.
    RateLimiter limiter(1, 10);
    ASSERT_TRUE(limiter.allow("198.51.100.1", start));
    for (std::uint32_t n = 0; n < 4; ++n)
        ASSERT_TRUE(limiter.allow(v4Address(0x0A000000 + n), start));
    EXPECT_FALSE(limiter.allow("198.51.100.1", start)) << "five clients: all kept";
    for (std::uint32_t n = 4; n < 14; ++n)
        ASSERT_TRUE(limiter.allow(v4Address(0x0A000000 + n), start));
    EXPECT_LE(limiter.clientsHeld(), 10u);
    EXPECT_TRUE(limiter.allow("198.51.100.1", start)) << "ten newer clients: forgotten, full again";
}

} // namespace zarvok::site::test
