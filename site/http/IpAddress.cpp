/*
 * Converts addresses between text and a single 16-byte form. IPv4 input passes through fromV4(),
 * which puts the mapped prefix in front, and isV4() looks for that prefix to choose how text()
 * prints.
 */
#include "site/http/IpAddress.h"

#include <arpa/inet.h>

#include <algorithm>

namespace zarvok::site::http {

namespace {

constexpr std::array<std::uint8_t, 12> v4MappedPrefix{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

} // namespace

std::optional<IpAddress> IpAddress::parse(std::string_view text)
{
    // inet_pton reads a terminated string; no address is longer than INET6_ADDRSTRLEN.
    std::array<char, INET6_ADDRSTRLEN> terminated{};
    // INET6_ADDRSTRLEN counts the terminator, so a text of that size would leave no room for the
    // closing zero.
    if (text.empty() || text.size() >= terminated.size())
        return std::nullopt;
    std::ranges::copy(text, terminated.begin());
    std::array<std::uint8_t, 4> v4{};
    if (inet_pton(AF_INET, terminated.data(), v4.data()) == 1)
        return fromV4(v4);
    Bytes v6{};
    if (inet_pton(AF_INET6, terminated.data(), v6.data()) == 1)
        return fromV6(v6);
    return std::nullopt;
}

IpAddress IpAddress::fromV4(const std::array<std::uint8_t, 4>& bytes)
{
    IpAddress address;
    std::ranges::copy(v4MappedPrefix, address.bytes_.begin());
    std::ranges::copy(bytes, address.bytes_.begin() + v4MappedPrefix.size());
    return address;
}

IpAddress IpAddress::fromV6(const Bytes& bytes)
{
    IpAddress address;
    address.bytes_ = bytes;
    return address;
}

bool IpAddress::isV4() const
{
    return std::equal(v4MappedPrefix.begin(), v4MappedPrefix.end(), bytes_.begin());
}

std::string IpAddress::text() const
{
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (isV4())
        inet_ntop(AF_INET, bytes_.data() + v4MappedPrefix.size(), text.data(), text.size());
    else
        inet_ntop(AF_INET6, bytes_.data(), text.data(), text.size());
    return text.data();
}

} // namespace zarvok::site::http
