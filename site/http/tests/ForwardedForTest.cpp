/*
 * Checks how the client's address is determined when requests come through proxies. The first
 * tests work on the list of trusted networks alone: which addresses it contains, which entries it
 * refuses, and which client it picks from a peer and its X-Forwarded-For values. The last two go
 * through a server, to show that the list in its options is applied to real connections and that a
 * malformed entry prevents its construction.
 */
#include "RawConnection.h"
#include "TestServer.h"

#include "site/http/TrustedProxies.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zarvok::site::http::test {

namespace {

// Throws on text that is not an address, so a typing error in a table fails the test rather than
// reading an empty optional.
IpAddress address(std::string_view text)
{
    const auto parsed = IpAddress::parse(text);
    if (!parsed)
        throw std::invalid_argument(std::string(text));
    return *parsed;
}

TEST(TrustedProxies, TakesNetworksAndBareAddressesOfBothFamilies)
{
    const TrustedProxies proxies({"10.0.0.0/8", "192.168.1.7", "2001:db8::/32", "::1/128", "172.16.0.0/12"});
    struct Case {
        std::string_view address;
        bool trusted;
    };
    const Case cases[] = {
        {"10.0.0.0", true},         {"10.255.255.255", true}, {"11.0.0.0", false},     {"9.255.255.255", false},
        {"192.168.1.7", true},      {"192.168.1.6", false},   {"192.168.1.8", false},  {"172.31.255.255", true},
        {"172.32.0.0", false},      {"2001:db8::1", true},    {"2001:db8:ffff::", true}, {"2001:db9::", false},
        {"::1", true},              {"::2", false},           {"::ffff:10.1.2.3", true}, {"::a01:203", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proxies.contains(address(c.address)), c.trusted) << c.address;
    EXPECT_FALSE(TrustedProxies({}).contains(address("127.0.0.1")));
    EXPECT_TRUE(TrustedProxies({"0.0.0.0/0"}).contains(address("203.0.113.9")));
    EXPECT_FALSE(TrustedProxies({"0.0.0.0/0"}).contains(address("2001:db8::1"))) << "IPv4's everything is not IPv6's";
}

TEST(TrustedProxies, RefusesMalformedNetworksByName)
{
    const std::string_view malformed[] = {
        "10.0.0.0/33", "10.0.0.0/", "10.0.0.0/x", "10.0.0.0/-1", "10.0.0.0/8/8", "10.0.0.1/8", "::1/129",
        "2001:db8::1/32", "abc", "", "10.0.0", "1.2.3.4:80", "[::1]", " 10.0.0.0/8", "fe80::1%eth0",
    };
    for (const std::string_view network : malformed) {
        try {
            // The valid entry in front makes sure that the message names the entry at fault and
            // not simply the first one.
            TrustedProxies proxies({"127.0.0.1", std::string(network)});
            ADD_FAILURE() << "taken: " << network;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("\"" + std::string(network) + "\""), std::string::npos)
                << error.what();
        }
    }
}

TEST(TrustedProxies, TheClientIsTheRightmostAddressNoTrustedProxyAdded)
{
    const TrustedProxies proxies({"10.0.0.0/8", "192.168.1.7", "::1"});
    struct Case {
        std::string_view peer;
        std::vector<std::string_view> forwardedFor;
        std::string_view client;
    };
    const Case cases[] = {
        {"203.0.113.9", {"198.51.100.1"}, "203.0.113.9"},
        {"192.168.1.8", {"198.51.100.1"}, "192.168.1.8"},
        {"10.1.2.3", {}, "10.1.2.3"},
        {"10.1.2.3", {"198.51.100.1"}, "198.51.100.1"},
        {"10.1.2.3", {"198.51.100.1, 203.0.113.7"}, "203.0.113.7"},
        {"10.1.2.3", {"198.51.100.1,10.9.9.9 ,\t192.168.1.7"}, "198.51.100.1"},
        {"10.1.2.3", {"198.51.100.1", "203.0.113.7, 10.0.0.5"}, "203.0.113.7"},
        {"10.1.2.3", {"10.0.0.5, 192.168.1.7"}, "10.0.0.5"},
        {"10.1.2.3", {"198.51.100.1, unknown"}, "10.1.2.3"},
        {"10.1.2.3", {"198.51.100.1", ""}, "10.1.2.3"},
        {"10.1.2.3", {"198.51.100.1,"}, "10.1.2.3"},
        {"10.1.2.3", {"198.51.100.1:4711"}, "10.1.2.3"},
        {"10.1.2.3", {"[2001:db8::1]"}, "10.1.2.3"},
        {"::1", {"2001:DB8:0:0::1"}, "2001:db8::1"},
        {"::ffff:10.1.2.3", {"198.51.100.1"}, "198.51.100.1"},
        {"::1", {"::ffff:198.51.100.1"}, "198.51.100.1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proxies.client(address(c.peer), c.forwardedFor).text(), c.client)
            << c.peer << " " << (c.forwardedFor.empty() ? "" : c.forwardedFor.back());
}

TEST(TrustedProxies, TheServerBelievesTheHeaderOnlyFromATrustedPeer)
{
    Router router;
    router.add(Method::Get, "/who", [](const Request& request) { return Response::text(200, request.client); });
    ServerOptions options = quickOptions();
    options.trustedProxies = {"127.0.0.1"};
    TestServer server(std::move(router), options);
    const std::string request = "GET /who HTTP/1.1\r\nHost: x\r\nX-Forwarded-For: 198.51.100.1\r\n\r\n";

    RawConnection trusted(server.port());
    ASSERT_TRUE(trusted.send(request));
    const auto forwarded = trusted.readAnswer();
    ASSERT_TRUE(forwarded);
    EXPECT_EQ(forwarded->body, "198.51.100.1");

    RawConnection stranger(server.port(), "127.0.0.1", "127.0.0.2");
    ASSERT_TRUE(stranger.connected());
    ASSERT_TRUE(stranger.send(request));
    const auto direct = stranger.readAnswer();
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->body, "127.0.0.2");

    // Reuses the trusted connection without the header: the client is worked out per request, and
    // the address forwarded earlier must not stick.
    ASSERT_TRUE(trusted.send("GET /who HTTP/1.1\r\nHost: x\r\n\r\n"));
    const auto unforwarded = trusted.readAnswer();
    ASSERT_TRUE(unforwarded);
    EXPECT_EQ(unforwarded->body, "127.0.0.1");
}

TEST(TrustedProxies, AMalformedNetworkStopsTheServerAtItsStart)
{
    ServerOptions options = quickOptions();
    options.trustedProxies = {"10.0.0.0/8", "10.0.0.0/40"};
    // A prefix of 40 exceeds IPv4's 32 bits. The constructor itself throws, before any call to
    // bind or run.
    EXPECT_THROW(Server server(Router{}, options), std::invalid_argument);
}

} // namespace

} // namespace zarvok::site::http::test
