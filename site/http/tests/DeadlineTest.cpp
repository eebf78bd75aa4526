/*
 * Checks the time limits on a connection: for receiving the header, for receiving the body, and
 * for idling between requests. Slow clients send single bytes with pauses, and the tests measure
 * when the server cuts them off and whether ordinary clients are still answered quickly. The
 * bounds sit on both sides of the 500 ms deadlines, so closing too early fails as well as closing
 * too late.
 */
#include "RawConnection.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace zarvok::site::http::test {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

Router helloRoutes()
{
    Router router;
    router.add(Method::Get, "/", [](const Request&) { return Response::text(200, "hello"); });
    router.add(Method::Post, "/", [](const Request& request) { return Response::text(200, request.body); });
    return router;
}

// How long after `from` the connection was closed, sending `drip` one byte at a time every `pause` meanwhile.
Clock::duration closedAfterDripping(RawConnection& connection, std::string_view drip, Clock::duration pause,
                                    Clock::time_point from)
{
    // The wait for a close doubles as the pause between bytes, so a close is noticed at once
    // rather than after the next byte. A failed send counts as a close too.
    for (const char byte : drip) {
        if (connection.closedWithin(std::chrono::duration_cast<std::chrono::milliseconds>(pause)))
            return Clock::now() - from;
        if (!connection.send(std::string_view(&byte, 1)))
            return Clock::now() - from;
    }
    // The whole drip went through without a close; the largest duration fails the callers' upper
    // bound.
    return Clock::duration::max();
}

TEST(Deadlines, AHeaderDrippedByteByByteIsCutOffAtTheHeaderDeadline)
{
    TestServer server(helloRoutes());
    const auto opened = Clock::now();
    RawConnection dripping(server.port());
    // Far more bytes than the deadline leaves time for: every one of them restarts no clock.
    const std::string header = "GET / HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(200, 'a') + "\r\n\r\n";
    // Starts 100 ms into the drip, well before the cut-off, so both clients are connected at once.
    // Declared after the server, the thread is joined before the server is destroyed.
    std::jthread normal([&] {
        std::this_thread::sleep_for(100ms);
        const auto started = Clock::now();
        RawConnection normal(server.port());
        normal.send("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
        const auto answer = normal.readAnswer();
        EXPECT_TRUE(answer && answer->body == "hello");
        EXPECT_LT(Clock::now() - started, 100ms) << "answered while the slow client drips";
    });
    // The header has over 200 bytes, so at 20 ms each it would take more than 4 s; a deadline
    // renewed by each byte would miss the 900 ms bound by far.
    const auto closedAfter = closedAfterDripping(dripping, header, 20ms, opened);
    EXPECT_GE(closedAfter, 450ms);
    EXPECT_LT(closedAfter, 900ms) << "the header deadline is 500 ms";
}

TEST(Deadlines, TwoHundredDrippingClientsLeaveANormalRequestFast)
{
    ServerOptions options = quickOptions();
    // Long enough that the slow clients are not cut off while the normal requests are being timed.
    options.headerDeadline = 10s;
    TestServer server(helloRoutes(), options);
    std::vector<RawConnection> dripping;
    for (int i = 0; i < 200; ++i) {
        dripping.emplace_back(server.port());
        // Just the request line is sent; the header stays unfinished, and the dripper adds to it
        // without ever ending it.
        ASSERT_TRUE(dripping.back().send("GET / HTTP/1.1\r\n"));
    }
    std::atomic<bool> done = false;
    std::jthread dripper([&] {
        while (!done) {
            for (RawConnection& connection : dripping)
                connection.send("X");
            std::this_thread::sleep_for(50ms);
        }
    });
    for (int i = 0; i < 5; ++i) {
        const auto started = Clock::now();
        RawConnection normal(server.port());
        ASSERT_TRUE(normal.send("GET / HTTP/1.1\r\nHost: x\r\n\r\n"));
        const auto answer = normal.readAnswer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, "hello");
        EXPECT_LT(Clock::now() - started, 100ms) << "connected and answered";
        std::this_thread::sleep_for(20ms);
    }
    // The dripper's loop ends on this flag alone. The jthread's destructor joins the thread, so
    // without the flag the test would never finish.
    done = true;
}

TEST(Deadlines, AnIdleKeptAliveConnectionIsClosedAfterTheIdleTimeout)
{
    TestServer server(helloRoutes());
    RawConnection connection(server.port());
    const std::string request = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_TRUE(connection.send(request));
    ASSERT_TRUE(connection.readAnswer());
    // A next request inside the timeout is served, and starts the wait anew.
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(connection.send(request));
    ASSERT_TRUE(connection.readAnswer());
    const auto answered = Clock::now();
    // Now 400 ms after the second answer but at least 700 ms after the first: a timeout still
    // counted from the first answer would have closed the connection already.
    EXPECT_FALSE(connection.closedWithin(400ms));
    EXPECT_TRUE(connection.closedWithin(500ms));
    EXPECT_GE(Clock::now() - answered, 450ms);
}

TEST(Deadlines, AConnectionThatSendsNothingIsClosedAtTheHeaderDeadline)
{
    TestServer server(helloRoutes());
    RawConnection silent(server.port());
    // Still open after 400 ms and closed within the next 500 ms, which brackets the deadline
    // without a single byte having been sent.
    EXPECT_FALSE(silent.closedWithin(400ms));
    EXPECT_TRUE(silent.closedWithin(500ms));
}

TEST(Deadlines, ABodyDrippedByteByByteIsCutOffAtTheBodyDeadline)
{
    TestServer server(helloRoutes());
    RawConnection connection(server.port());
    // The header is complete, so from here on the body's deadline applies. The 100 bytes at 20 ms
    // each would take 2 s, four times the 500 ms allowed.
    ASSERT_TRUE(connection.send("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n"));
    const auto headerSent = Clock::now();
    const auto closedAfter = closedAfterDripping(connection, std::string(100, 'b'), 20ms, headerSent);
    EXPECT_GE(closedAfter, 450ms);
    EXPECT_LT(closedAfter, 900ms) << "the body deadline is 500 ms";
}

} // namespace

} // namespace zarvok::site::http::test
