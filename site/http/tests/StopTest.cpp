/*
 * Checks how the server shuts down while connections are in different states: idle, waiting for a
 * slow handler, or halfway through sending a header. A short pause lets the requests arrive before
 * stop() is called, and the tests then measure when connections close and when run() returns. The
 * last test calls stop() before run().
 */
#include "RawConnection.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <thread>

namespace zarvok::site::http::test {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The duration is copied into the handler, which outlives this call. The slow route is marked
// blocking, so its sleep does not hold up the other connections.
Router routesTaking(std::chrono::milliseconds slowness)
{
    Router router;
    router.add(Method::Get, "/", [](const Request&) { return Response::text(200, "quick"); });
    router.add(
        Method::Get, "/slow",
        [slowness](const Request&) {
            std::this_thread::sleep_for(slowness);
            return Response::text(200, "slow");
        },
        {.blocking = true});
    return router;
}

TEST(Stop, RequestsInFlightFinishIdleConnectionsCloseAndNoneAreTaken)
{
    ServerOptions options = quickOptions();
    // Far longer than the 200 ms checked below, so a close in that time comes from stop() and not
    // from the idle timeout.
    options.idleTimeout = 5s;
    options.shutdownGrace = 3s;
    TestServer server(routesTaking(500ms), options);
    RawConnection idle(server.port());
    ASSERT_TRUE(idle.send("GET / HTTP/1.1\r\nHost: x\r\n\r\n"));
    ASSERT_TRUE(idle.readAnswer());
    RawConnection busy(server.port());
    ASSERT_TRUE(busy.send("GET /slow HTTP/1.1\r\nHost: x\r\n\r\n"));
    std::this_thread::sleep_for(100ms);

    const auto stopped = Clock::now();
    server.stop();
    EXPECT_TRUE(idle.closedWithin(200ms)) << "an idle kept-alive connection closes at once";
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(RawConnection(server.port()).connected()) << "no new connection is taken";
    // About 150 ms after the slow request was sent, its 500 ms handler is still asleep, so run()
    // must not have ended.
    EXPECT_FALSE(server.endsWithin(0ms)) << "run() waits for the request in flight";

    const auto answer = busy.readAnswer(2s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "slow");
    EXPECT_EQ(answer->header("Connection"), "close");
    EXPECT_TRUE(busy.closedWithin(500ms));
    EXPECT_TRUE(server.endsWithin(500ms));
    EXPECT_LT(Clock::now() - stopped, 1500ms) << "well within the grace of 3 s";
}

TEST(Stop, RunReturnsAtTheEndOfTheGraceWhateverIsStillRunning)
{
    ServerOptions options = quickOptions();
    // The grace runs out long before the 1500 ms handler finishes, so run() can meet the 700 ms
    // limit below only by not waiting for it.
    options.shutdownGrace = 300ms;
    options.writeDeadline = 5s;
    TestServer server(routesTaking(1500ms), options);
    RawConnection busy(server.port());
    ASSERT_TRUE(busy.send("GET /slow HTTP/1.1\r\nHost: x\r\n\r\n"));
    RawConnection dripping(server.port());
    // The header has no closing blank line, so this connection is neither idle nor being handled
    // when the stop comes.
    ASSERT_TRUE(dripping.send("GET / HTTP/1.1\r\n"));
    std::this_thread::sleep_for(100ms);

    const auto stopped = Clock::now();
    server.stop();
    EXPECT_TRUE(server.endsWithin(700ms));
    // Shows that run() used its grace and did not drop the work at once; 50 ms are left for timing
    // differences.
    EXPECT_GE(Clock::now() - stopped, 250ms);
    EXPECT_TRUE(busy.closedWithin(200ms)) << "the connections left are closed as run() returns";
    EXPECT_TRUE(dripping.closedWithin(200ms));
}

TEST(Stop, AStopBeforeRunEndsItAtOnce)
{
    Server server(routesTaking(0ms), quickOptions());
    ASSERT_TRUE(server.bind());
    // The stop has to be remembered until run() starts. run() is called on the test's own thread,
    // so a forgotten stop would leave the test hanging here.
    server.stop();
    const auto started = Clock::now();
    server.run();
    EXPECT_LT(Clock::now() - started, 100ms);
}

} // namespace

} // namespace zarvok::site::http::test
