#pragma once

#include "site/SubmitBudget.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zarvok::site {

// A client as the budgets tell clients apart: an IPv4 address as itself, an
// IPv6 address by its /64 (one player holds a whole /64), an IPv4-mapped IPv6
// address (::ffff:a.b.c.d) as its IPv4 address. Every unreadable address is
// one and the same client.
struct BudgetClient {
    enum class Family : std::uint8_t { Unreadable, V4, V6 };
    Family family = Family::Unreadable;
    std::uint64_t bits = 0; // the IPv4 address, or the first 64 bits of the IPv6 one
    friend bool operator==(const BudgetClient&, const BudgetClient&) = default;
};
BudgetClient budgetClient(std::string_view address);

// The client as text, to keep a budget under: "192.0.2.7", the /64 with the
// rest zero ("2001:db8:1:2::"), or "" for an unreadable address. A key is its
// own key.
std::string budgetKey(std::string_view address);

// The budget kept in this process: `perMinute` submissions at once, one more
// each minute / perMinute after that; 0 lets everything through. Past
// `clientsKept` clients within a minute, those seen longest ago are forgotten
// early and start again with a full budget. Every call is O(1).
class RateLimiter : public SubmitBudget {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t defaultClientsKept = 100'000;

    explicit RateLimiter(int perMinute, std::size_t clientsKept = defaultClientsKept);

    // `client` is an address or its budgetKey.
    bool allow(std::string_view client) override;
    bool allow(std::string_view client, Clock::time_point now);
    // How many clients' budgets are kept now.
    std::size_t clientsHeld() const;

private:
    struct ClientHash {
        std::size_t operator()(const BudgetClient& client) const noexcept;
    };
    // When each client's budget is full again: a submission moves it one
    // interval later, and one is allowed while it lies at most a burst ahead.
    using FullAgain = std::unordered_map<BudgetClient, Clock::time_point, ClientHash>;

    Clock::duration interval_{};
    Clock::duration burst_{};
    std::size_t generationSize_ = 0;
    mutable std::mutex mutex_;
    // Clients seen since currentSince_, and in the generation before. They
    // turn once the current one is a minute old, so a client in neither was
    // last seen over a minute ago and its budget is full again; or earlier,
    // once the current one holds generationSize_ clients.
    FullAgain current_;
    FullAgain previous_;
    Clock::time_point currentSince_{};
};

} // namespace zarvok::site
