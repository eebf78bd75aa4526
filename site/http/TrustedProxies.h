#pragma once

#include "site/http/IpAddress.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok::site::http {

// The networks of the proxies in front of the server, and through them the client's own address.
class TrustedProxies {
public:
    // Each a network "10.0.0.0/8", "2001:db8::/32", or a bare address (that host alone). Throws
    // std::invalid_argument naming the first malformed one, or one with bits set past its prefix.
    explicit TrustedProxies(const std::vector<std::string>& networks);

    bool contains(const IpAddress& address) const;

    // The client of a request from `peer` with these X-Forwarded-For fields (in their order, each a list of
    // addresses): `peer` itself unless it is trusted; else the rightmost listed address that is not trusted, or
    // the leftmost when all are. A field that is not a list of plain addresses leaves `peer`.
    IpAddress client(const IpAddress& peer, std::span<const std::string_view> forwardedFor) const;

private:
    struct Network {
        IpAddress base;
        // Leading bits that count, out of 128 (an IPv4 network's prefix counts 96 more).
        int bits = 0;
    };

    std::vector<Network> networks_;
};

} // namespace zarvok::site::http
