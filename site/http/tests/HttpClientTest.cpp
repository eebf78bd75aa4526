/*
 * Runs the HTTP client against a live server whose handlers send back what they received, so one
 * look at the answer checks both the request as sent and the response as parsed. The other tests
 * cover what happens between requests: a kept connection that the server has dropped, and a port
 * where the server is gone.
 */
#include "TestServer.h"

#include <gtest/gtest.h>

#include <thread>

namespace zarvok::site::http::test {

namespace {

using namespace std::chrono_literals;

// A "|" separates the echoed parts, so an empty one still shows. There is no DELETE route for
// /echo, which the 405 check relies on.
Router echoRoutes()
{
    Router router;
    router.add(Method::Post, "/echo", [](const Request& request) {
        Response answer = Response::text(201, std::string(request.header("Content-Type")) + "|" + request.body);
        answer.headers.emplace_back("X-Asked", std::string(request.header("X-Ask")));
        return answer;
    });
    router.add(Method::Get, "/echo", [](const Request& request) {
        return Response::text(200, request.query + "|" + std::string(request.header("X-Ask")));
    });
    router.add(Method::Put, "/echo", [](const Request& request) { return Response::text(200, "put " + request.body); });
    return router;
}

TEST(HttpClient, SendsEachMethodWithItsHeadersAndReadsTheAnswer)
{
    TestServer server(echoRoutes());
    auto client = server.client();
    const auto posted = client.post("/echo", "a body", "text/x-test", {{"X-Ask", "please"}});
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 201);
    EXPECT_EQ(posted->body, "text/x-test|a body");
    // The handler sends the name as X-Asked, so this lookup also shows that letter case is
    // ignored.
    EXPECT_EQ(posted->header("x-asked"), "please");
    EXPECT_EQ(posted->header("Content-Type"), "text/plain; charset=utf-8");
    EXPECT_EQ(posted->header("X-Missing"), "");

    const auto got = client.get("/echo?x=1", {{"X-Ask", "again"}});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->body, "x=1|again");
    const auto put = client.send("PUT", "/echo", "it");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->body, "put it");
    const auto deleted = client.send("DELETE", "/echo");
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->status, 405);
}

TEST(HttpClient, OpensAFreshConnectionWhenTheServerClosedTheIdleOne)
{
    TestServer server(echoRoutes());
    auto client = server.client();
    ASSERT_TRUE(client.get("/echo"));
    // The sleep must outlast the idle timeout of the test server, or the second request would
    // simply reuse the open connection.
    std::this_thread::sleep_for(700ms);
    const auto again = client.get("/echo?after=idle");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, "after=idle|");
}

TEST(HttpClient, NoAnswerFromAClosedPort)
{
    // The inner scope destroys the server and leaves only its port number, so the client connects
    // to a port that was just given up.
    int port = 0;
    {
        TestServer server(echoRoutes());
        port = server.port();
    }
    site::test::HttpClient client("127.0.0.1", port, 1s);
    EXPECT_EQ(client.get("/echo"), std::nullopt);
}

} // namespace

} // namespace zarvok::site::http::test
