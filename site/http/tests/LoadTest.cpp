/*
 * Puts the server under many or slow connections and checks its limits from the client side: the
 * connection cap, the memory kept for idle connections, and the separation of blocking handlers
 * from quick ones. Each test builds its own server with adjusted options. Server and test share
 * one process, so the memory figures include both sides.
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

TEST(Load, PastTheConnectionCapANewConnectionIs503AtOnce)
{
    Router router;
    router.add(Method::Get, "/", [](const Request&) { return Response::text(200, "hello"); });
    ServerOptions options = quickOptions();
    options.maxConnections = 4;
    // The four connections sit idle while the cap is tested, so the timeout must be long enough
    // not to free their places early.
    options.idleTimeout = 5s;
    options.errorResponse = [](int status, const Request*) { return Response::text(status, "busy"); };
    options.defaultHeaders = {{"Retry-After", "5"}};
    TestServer server(std::move(router), options);
    const std::string request = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";

    std::vector<RawConnection> open;
    // Reading each answer before opening the next connection makes sure that the server has
    // already taken this one and counts it. When the vector grows, RawConnection's move hands the
    // socket over without closing it.
    for (int i = 0; i < 4; ++i) {
        open.emplace_back(server.port());
        ASSERT_TRUE(open.back().send(request));
        ASSERT_EQ(open.back().readAnswer()->status, 200) << i;
    }
    RawConnection extra(server.port());
    const auto refused = extra.readAnswer(200ms);
    ASSERT_TRUE(refused) << "answered without being asked";
    EXPECT_EQ(refused->status, 503);
    EXPECT_EQ(refused->body, "busy");
    EXPECT_EQ(refused->header("Retry-After"), "5");
    EXPECT_TRUE(extra.closedWithin(1s));

    // Destroying the last connection closes its socket and frees one of the four places.
    open.pop_back();
    // The server notices the close on its next read; a moment later the place is free again.
    std::this_thread::sleep_for(100ms);
    RawConnection next(server.port());
    ASSERT_TRUE(next.send(request));
    const auto served = next.readAnswer();
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    for (RawConnection& connection : open) {
        ASSERT_TRUE(connection.send(request));
        EXPECT_EQ(connection.readAnswer()->status, 200) << "kept-alive connections go on";
    }
}

TEST(Load, KeptAliveConnectionsHoldNothingOfTheirLastExchange)
{
    constexpr std::size_t answerSize = 100 * 1024;
    constexpr int connections = 300;
    Router router;
    router.add(Method::Post, "/", [](const Request&) { return Response::text(200, std::string(answerSize, 'a')); });
    ServerOptions options = quickOptions();
    options.idleTimeout = 10s;
    TestServer server(std::move(router), options);
    const std::string request = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 4000\r\n\r\n" + std::string(4000, 'b');
    std::vector<RawConnection> open;
    // Room for the warm-up connection and all the others, so the vector does not reallocate during
    // the measurement.
    open.reserve(connections + 1);
    // One full exchange before the baseline, so that memory first needed by any exchange is not
    // charged to the idle connections.
    open.emplace_back(server.port());
    ASSERT_TRUE(open.back().send(request) && open.back().readAnswer());
    const std::size_t memoryBefore = residentBytes();
    for (int i = 0; i < connections; ++i) {
        open.emplace_back(server.port());
        ASSERT_TRUE(open.back().send(request));
        const auto answer = open.back().readAnswer();
        ASSERT_TRUE(answer) << i;
        ASSERT_EQ(answer->body.size(), answerSize);
    }
    // Holding each answer and request would take 30 MB.
    if (residentSizeShowsWhatIsHeld) {
        // 300 connections times 102400 + 4000 bytes is 31920000 bytes, about three times the 10
        // MiB allowed here. The bound leaves each connection about 35 kB.
        EXPECT_LT(residentBytes(), memoryBefore + 10 * 1024 * 1024);
    }
}

TEST(Load, ABlockingHandlerDoesNotHoldUpQuickOnes)
{
    Router router;
    router.add(
        Method::Get, "/slow",
        [](const Request&) {
            std::this_thread::sleep_for(2s);
            return Response::text(200, "slow");
        },
        {.blocking = true});
    router.add(Method::Get, "/quick", [](const Request&) { return Response::text(200, "quick"); });
    ServerOptions options = quickOptions();
    // With a single ordinary thread, a slow handler run on it would delay each quick request past
    // its 500 ms limit.
    options.threads = 1;
    options.blockingThreads = 1;
    // Both deadlines outlast the 2 s handler, so neither can cut the slow answer short.
    options.bodyDeadline = 5s;
    options.writeDeadline = 5s;
    TestServer server(std::move(router), options);

    const auto started = Clock::now();
    RawConnection slow(server.port());
    ASSERT_TRUE(slow.send("GET /slow HTTP/1.1\r\nHost: x\r\n\r\n"));
    // Gives the slow request time to reach its handler before the quick ones start.
    std::this_thread::sleep_for(100ms);
    for (int i = 0; i < 20; ++i) {
        RawConnection quick(server.port());
        ASSERT_TRUE(quick.send("GET /quick HTTP/1.1\r\nHost: x\r\n\r\n"));
        const auto answer = quick.readAnswer(500ms);
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->body, "quick");
    }
    EXPECT_LT(Clock::now() - started, 1s) << "twenty quick answers while the slow one waits";
    const auto slowAnswer = slow.readAnswer(3s);
    ASSERT_TRUE(slowAnswer);
    EXPECT_EQ(slowAnswer->body, "slow");
    // The clock started before the slow request was sent, so less than 2 s would mean that its
    // handler had not slept in full.
    EXPECT_GE(Clock::now() - started, 2s);
}

} // namespace

} // namespace zarvok::site::http::test
