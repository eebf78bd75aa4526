/*
 * Parses the trusted networks once, in the constructor, and then tells from them which address a
 * request counts as coming from. Both IP versions are compared in one 128-bit form, an IPv4 prefix
 * being counted 96 bits further in, so a single prefix comparison serves contains for either.
 * client builds on contains, first for the peer and then for the forwarded hops.
 */
#include "site/http/TrustedProxies.h"

#include "site/http/Header.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace zarvok::site::http {

namespace {

constexpr int v4MappedBits = 96;

// Compares whole bytes first, then the leading bits of the next one. An IPv4 /12 gives 108 bits:
// 13 whole bytes and a rest of 4, for which the mask is 0xf0.
bool samePrefix(const IpAddress::Bytes& a, const IpAddress::Bytes& b, int bits)
{
    const auto wholeBytes = static_cast<std::size_t>(bits / 8);
    if (!std::equal(a.begin(), a.begin() + wholeBytes, b.begin()))
        return false;
    const int rest = bits % 8;
    // Also keeps the comparison below within the array: at 128 bits wholeBytes is 16, one past the
    // last byte.
    if (rest == 0)
        return true;
    const auto mask = static_cast<std::uint8_t>(0xff << (8 - rest));
    return (a[wholeBytes] & mask) == (b[wholeBytes] & mask);
}

// Whether any bit from the `first` one on is set.
bool anyBitFrom(const IpAddress::Bytes& bytes, int first)
{
    // Bits count from each byte's highest one down. From 128 on there are none, so a bare address
    // passes.
    for (int bit = first; bit < 128; ++bit)
        if (bytes[static_cast<std::size_t>(bit / 8)] & (0x80 >> (bit % 8)))
            return true;
    return false;
}

} // namespace

TrustedProxies::TrustedProxies(const std::vector<std::string>& networks)
{
    for (const std::string& text : networks) {
        const auto malformed = [&](std::string_view why) {
            return std::invalid_argument("trusted proxy \"" + text + "\": " + std::string(why));
        };
        const std::size_t slash = text.find('/');
        const auto base = IpAddress::parse(std::string_view(text).substr(0, slash));
        if (!base)
            throw malformed("not an IPv4 or IPv6 address or network");
        const int width = base->isV4() ? 32 : 128;
        int prefix = width;
        if (slash != std::string::npos) {
            const std::string_view digits = std::string_view(text).substr(slash + 1);
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), prefix);
            // `end` must reach the end of the digits, or "8x" would pass as 8.
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || prefix < 0 ||
                prefix > width)
                throw malformed("the prefix length must be a number from 0 to " + std::to_string(width));
        }
        const int bits = prefix + (base->isV4() ? v4MappedBits : 0);
        if (anyBitFrom(base->bytes(), bits))
            throw malformed("the address has bits set past its /" + std::to_string(prefix) + " prefix");
        networks_.push_back({*base, bits});
    }
}

bool TrustedProxies::contains(const IpAddress& address) const
{
    return std::ranges::any_of(networks_, [&](const Network& network) {
        return samePrefix(network.base.bytes(), address.bytes(), network.bits);
    });
}

IpAddress TrustedProxies::client(const IpAddress& peer, std::span<const std::string_view> forwardedFor) const
{
    if (forwardedFor.empty() || !contains(peer))
        return peer;
    std::vector<IpAddress> hops;
    for (std::string_view field : forwardedFor) {
        while (true) {
            const std::size_t comma = field.find(',');
            const auto hop = IpAddress::parse(trimmed(field.substr(0, comma)));
            // One unreadable hop discards the whole list, including hops already read.
            if (!hop)
                return peer;
            hops.push_back(*hop);
            if (comma == std::string_view::npos)
                break;
            field.remove_prefix(comma + 1);
        }
    }
    // Searched from the right because each proxy appends the address it saw, while entries further
    // left may be the client's own invention. In "A, B, C" with only C trusted the answer is B.
    // hops cannot be empty here: there is at least one field, and each one adds a hop or returns.
    const auto untrusted = std::find_if(hops.rbegin(), hops.rend(), [&](const IpAddress& hop) { return !contains(hop); });
    return untrusted != hops.rend() ? *untrusted : hops.front();
}

} // namespace zarvok::site::http
