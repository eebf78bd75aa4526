/*
 * Turns client addresses into budget keys and limits how often each client may submit. allow maps
 * the address through budgetClient, then under the mutex finds that client's time in the current
 * generation, carrying it over from the previous one if needed, and moves it one interval later
 * when it lets the submission through. Memory stays bounded because a turn drops the whole
 * previous generation at once.
 */
#include "site/RateLimiter.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

namespace zarvok::site {

namespace {

constexpr auto minute = std::chrono::duration_cast<RateLimiter::Clock::duration>(std::chrono::minutes(1));

std::uint64_t bigEndian(const std::uint8_t* bytes, std::size_t count)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

void putBigEndian(std::uint64_t value, std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = count; i-- > 0; value >>= 8)
        bytes[i] = static_cast<std::uint8_t>(value);
}

} // namespace

BudgetClient budgetClient(std::string_view address)
{
    // A zone ("fe80::1%eth0") names the peer's link, not the peer.
    address = address.substr(0, address.find('%'));
    // inet_pton reads up to a NUL; the text must not end sooner than it says.
    std::array<char, 64> text{};
    // At least one zero byte must remain after the text, as inet_pton reads a C string; 63
    // characters are the most that fit.
    if (address.size() >= text.size() || address.find('\0') != std::string_view::npos)
        return {};
    std::copy(address.begin(), address.end(), text.begin());

    std::array<std::uint8_t, 4> v4{};
    if (inet_pton(AF_INET, text.data(), v4.data()) == 1)
        return {BudgetClient::Family::V4, bigEndian(v4.data(), v4.size())};
    std::array<std::uint8_t, 16> v6{};
    if (inet_pton(AF_INET6, text.data(), v6.data()) != 1)
        return {};
    constexpr std::array<std::uint8_t, 12> mappedPrefix{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    if (std::equal(mappedPrefix.begin(), mappedPrefix.end(), v6.begin()))
        return {BudgetClient::Family::V4, bigEndian(v6.data() + 12, 4)};
    return {BudgetClient::Family::V6, bigEndian(v6.data(), 8)};
}

std::string budgetKey(std::string_view address)
{
    const BudgetClient client = budgetClient(address);
    // Stays all zero for an unreadable address, which gives the key "".
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (client.family == BudgetClient::Family::V4) {
        std::array<std::uint8_t, 4> v4{};
        putBigEndian(client.bits, v4.data(), v4.size());
        inet_ntop(AF_INET, v4.data(), text.data(), text.size());
    } else if (client.family == BudgetClient::Family::V6) {
        std::array<std::uint8_t, 16> v6{};
        putBigEndian(client.bits, v6.data(), 8);
        inet_ntop(AF_INET6, v6.data(), text.data(), text.size());
    }
    return text.data();
}

std::size_t RateLimiter::ClientHash::operator()(const BudgetClient& client) const noexcept
{
    return std::hash<std::uint64_t>{}(client.bits) ^ static_cast<std::size_t>(client.family);
}

RateLimiter::RateLimiter(int perMinute, std::size_t clientsKept)
    : generationSize_(std::max<std::size_t>(clientsKept / 2, 1))
{
    if (perMinute > 0) {
        // For perMinute 3 the interval is 20 s and the burst 40 s. Three submissions at 0 s move
        // the client's time to 20, 40 and 60 s; a fourth finds it 60 s ahead and is refused, while
        // at 20 s it is 40 s ahead and one passes.
        interval_ = minute / perMinute;
        burst_ = interval_ * (perMinute - 1);
    }
}

bool RateLimiter::allow(std::string_view client)
{
    return allow(client, Clock::now());
}

bool RateLimiter::allow(std::string_view client, Clock::time_point now)
{
    if (interval_ == Clock::duration::zero())
        return true;
    const BudgetClient key = budgetClient(client);
    std::lock_guard lock(mutex_);
    // The turn comes before the insertion, so neither generation outgrows generationSize_.
    if (now - currentSince_ >= minute || current_.size() >= generationSize_) {
        previous_.clear();
        previous_.swap(current_);
        currentSince_ = now;
    }
    auto [item, added] = current_.try_emplace(key, now);
    if (added) {
        // Moved rather than copied, so that clientsHeld does not count the client twice.
        if (const auto before = previous_.find(key); before != previous_.end()) {
            item->second = before->second;
            previous_.erase(before);
        }
    }
    Clock::time_point& fullAgain = item->second;
    const Clock::time_point from = std::max(fullAgain, now);
    // A refusal leaves the client's time as it is, so repeated tries do not lengthen the wait.
    if (from - now > burst_)
        return false;
    fullAgain = from + interval_;
    return true;
}

std::size_t RateLimiter::clientsHeld() const
{
    std::lock_guard lock(mutex_);
    return current_.size() + previous_.size();
}

} // namespace zarvok::site
