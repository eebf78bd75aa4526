#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvok::site::http {

// An IPv4 or IPv6 address. IPv4 ones are held as IPv4-mapped IPv6 ones (::ffff:a.b.c.d), so that a peer seen
// through a dual-stack socket and one seen through an IPv4 socket are the same address.
class IpAddress {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    // Dotted IPv4 or IPv6 text and nothing else: no port, brackets or zone.
    static std::optional<IpAddress> parse(std::string_view text);
    static IpAddress fromV4(const std::array<std::uint8_t, 4>& bytes);
    static IpAddress fromV6(const Bytes& bytes);

    bool isV4() const;
    const Bytes& bytes() const { return bytes_; }
    // Dotted for IPv4, the shortest form for IPv6.
    std::string text() const;

    friend bool operator==(const IpAddress&, const IpAddress&) = default;

private:
    Bytes bytes_{};
};

} // namespace zarvok::site::http
