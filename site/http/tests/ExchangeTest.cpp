/*
 * Checks whole exchanges over raw connections: which answer a request gets, in what order, with
 * which headers, and whether the connection stays open afterwards. A small set of routes covers
 * plain answers, a slow one, a throwing one and one with an invalid header. The server is
 * configured with default headers and its own error pages, so the tests can tell a route's answer
 * from one the server made itself. Most tests share a fixture that starts a new server for each
 * test; those that need other options build their own.
 */
#include "RawConnection.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <thread>

namespace zarvok::site::http::test {

namespace {

using namespace std::chrono_literals;

// The site's way of dressing the server's own answers: a default header on every answer, JSON under /api/.
ServerOptions dressedOptions()
{
    ServerOptions options = quickOptions();
    options.defaultHeaders = {{"X-Frame-Options", "DENY"}, {"Cache-Control", "no-store"}};
    // The request is passed as a pointer and may be null, so it is tested before its path is read;
    // without a request the HTML form is used.
    options.errorResponse = [](int status, const Request* partial) {
        if (partial && partial->path.starts_with("/api/"))
            return Response::json(status, "{\"error\":" + std::to_string(status) + "}");
        return Response::html(status, "<p>" + std::to_string(status) + "</p>");
    };
    return options;
}

Router exchangeRoutes()
{
    Router router;
    router.add(Method::Get, "/thing", [](const Request&) { return Response::text(200, "thing"); });
    router.add(Method::Post, "/thing", [](const Request& request) { return Response::text(200, "posted " + request.body); });
    router.add(Method::Get, "/api/thing", [](const Request&) { return Response::json(200, "{}"); });
    router.add(
        Method::Get, "/slow",
        [](const Request&) {
            // The delay gives the requests pipelined behind this one time to overtake it if the
            // server did not keep their order.
            std::this_thread::sleep_for(100ms);
            return Response::text(200, "slow");
        },
        {.blocking = true});
    router.add(Method::Get, "/cached", [](const Request&) {
        // The name is in lower case while the default is "Cache-Control", so the default is left
        // out only if names are compared without regard to case.
        return Response{200, "text/plain", "cached", {{"cache-control", "max-age=60"}}};
    });
    // The return type is spelled out because the body has no return statement and would otherwise
    // be deduced as void.
    router.add(Method::Get, "/boom", [](const Request&) -> Response { throw std::runtime_error("the handler broke"); });
    router.add(Method::Get, "/split", [](const Request&) {
        // Written out as it is, the line break in the value would end the header and start a
        // second one, Set-Cookie. The tests expect a 500 instead.
        return Response{200, "text/plain", "x", {{"X-Injected", "a\r\nSet-Cookie: b"}}};
    });
    router.add(Method::Get, "/query", [](const Request& request) {
        // Shows the path, the raw query and one decoded parameter side by side; "-" marks a
        // parameter that is missing.
        return Response::text(200, request.path + "|" + request.query + "|" + request.parameter("q").value_or("-"));
    });
    return router;
}

class ExchangeTest : public ::testing::Test {
protected:
    ExchangeTest() : server_(exchangeRoutes(), dressedOptions()) {}

    // Sends one request on a connection of its own. A failed send is not reported here; it shows
    // up as a missing answer, which the callers check.
    std::optional<RawAnswer> exchange(std::string_view request)
    {
        RawConnection connection(server_.port());
        connection.send(request);
        return connection.readAnswer();
    }

    TestServer server_;
};

TEST_F(ExchangeTest, PipelinedRequestsAreAnsweredInTheirOrder)
{
    RawConnection connection(server_.port());
    // All three requests go out in one send. The Content-Length of 3 is what separates "abc" from
    // the GET that follows it directly.
    ASSERT_TRUE(connection.send("GET /slow HTTP/1.1\r\nHost: x\r\n\r\n"
                                "POST /thing HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc"
                                "GET /thing HTTP/1.1\r\nHost: x\r\n\r\n"));
    for (const std::string_view expected : {"slow", "posted abc", "thing"}) {
        const auto answer = connection.readAnswer();
        ASSERT_TRUE(answer) << expected;
        EXPECT_EQ(answer->body, expected);
    }
}

TEST_F(ExchangeTest, AKnownPathWithAnotherMethodIs405WithAllow)
{
    RawConnection connection(server_.port());
    for (const std::string_view method : {"PUT", "DELETE", "PATCH", "OPTIONS", "BREW"}) {
        // The two bytes of body have to be consumed even though the method is refused: the
        // connection is reused, and a leftover "hi" would become the start of the next request
        // line. "BREW" stands for a method no standard route knows.
        ASSERT_TRUE(connection.send(std::string(method) + " /thing HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nhi"));
        const auto answer = connection.readAnswer();
        ASSERT_TRUE(answer) << method;
        EXPECT_EQ(answer->status, 405) << method;
        // HEAD is listed although no route was added for it, because the GET route answers it.
        EXPECT_EQ(answer->header("Allow"), "GET, HEAD, POST") << method;
        EXPECT_EQ(answer->body, "<p>405</p>");
    }
    ASSERT_TRUE(connection.send("GET /thing HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_EQ(connection.readAnswer()->body, "thing") << "the connection goes on after a 405";
}

TEST_F(ExchangeTest, HeadIsAnsweredByTheGetRouteWithoutItsBody)
{
    RawConnection connection(server_.port());
    // Asking for a close makes the end of the received bytes final, so the check below that
    // nothing follows the header cannot pass too early.
    ASSERT_TRUE(connection.send("HEAD /thing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    ASSERT_TRUE(connection.closedWithin(1s));
    const std::string sent = connection.received();
    EXPECT_TRUE(sent.starts_with("HTTP/1.1 200 OK\r\n")) << sent;
    // The length is that of "thing", the body a GET would have got, although no body is sent.
    EXPECT_NE(sent.find("\r\nContent-Length: 5\r\n"), std::string::npos) << sent;
    EXPECT_TRUE(sent.ends_with("\r\n\r\n")) << "no body after the header: " << sent;
}

TEST_F(ExchangeTest, TheServersOwnAnswersAreDressedLikeTheSites)
{
    struct Case {
        std::string request;
        int status;
        std::string_view body;
    };
    // The cases take in routing errors with and without "/api/", a body over the limit, two
    // failing handlers and two contradicting lengths. The last is an ordinary 200, to show that
    // the default headers are not limited to errors.
    const Case cases[] = {
        {"GET /nowhere HTTP/1.1\r\nHost: x\r\n\r\n", 404, "<p>404</p>"},
        {"GET /api/nowhere HTTP/1.1\r\nHost: x\r\n\r\n", 404, "{\"error\":404}"},
        {"DELETE /api/thing HTTP/1.1\r\nHost: x\r\n\r\n", 405, "{\"error\":405}"},
        {"POST /thing HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n", 413, "<p>413</p>"},
        {"GET /boom HTTP/1.1\r\nHost: x\r\n\r\n", 500, "<p>500</p>"},
        {"GET /split HTTP/1.1\r\nHost: x\r\n\r\n", 500, "<p>500</p>"},
        {"GET /x HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400, "<p>400</p>"},
        {"GET /thing HTTP/1.1\r\nHost: x\r\n\r\n", 200, "thing"},
    };
    // The two failing handlers report to stderr. The capture keeps that out of the test's output
    // and lets the text be checked after the loop.
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        const auto answer = exchange(c.request);
        ASSERT_TRUE(answer) << c.request;
        EXPECT_EQ(answer->status, c.status) << c.request;
        EXPECT_EQ(answer->body, c.body) << c.request;
        EXPECT_EQ(answer->header("X-Frame-Options"), "DENY") << c.request;
        EXPECT_EQ(answer->header("Cache-Control"), "no-store") << c.request;
        // An empty string means here that the answer has no such header: neither the rejected
        // header nor the one hidden in its value may reach the client.
        EXPECT_EQ(answer->header("X-Injected"), "") << c.request;
        EXPECT_EQ(answer->header("Set-Cookie"), "") << c.request;
        EXPECT_NE(answer->header("Date"), "") << c.request;
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("GET /boom: the handler broke"), std::string::npos) << errors;
    EXPECT_NE(errors.find("GET /split: "), std::string::npos) << errors;

    const auto cached = exchange("GET /cached HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->header("Cache-Control"), "max-age=60") << "an answer's own header wins over the default";
    // Searching the whole head also rules out that the default was sent as a second Cache-Control
    // line.
    EXPECT_EQ(cached->head.find("no-store"), std::string::npos);
}

TEST_F(ExchangeTest, AFailingHandlerLeavesTheConnectionServing)
{
    testing::internal::CaptureStderr();
    RawConnection connection(server_.port());
    // The second request is already on its way when the handler throws, so it must survive the
    // failure of the first.
    ASSERT_TRUE(connection.send("GET /boom HTTP/1.1\r\nHost: x\r\n\r\nGET /thing HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_EQ(connection.readAnswer()->status, 500);
    EXPECT_EQ(connection.readAnswer()->body, "thing");
    // Ends the capture; the text is dropped, as another test checks it.
    testing::internal::GetCapturedStderr();
}

TEST_F(ExchangeTest, ConnectionCloseAndHttp10AreHonoured)
{
    struct Case {
        std::string request;
        std::string_view connectionHeader;
        bool kept;
    };
    // HTTP/1.1 keeps the connection unless asked to close it, and HTTP/1.0 closes it unless asked
    // to keep it. The answer names the choice just where the request did.
    const Case cases[] = {
        {"GET /thing HTTP/1.1\r\nHost: x\r\n\r\n", "", true},
        {"GET /thing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "close", false},
        {"GET /thing HTTP/1.0\r\n\r\n", "", false},
        {"GET /thing HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", "keep-alive", true},
    };
    for (const Case& c : cases) {
        RawConnection connection(server_.port());
        ASSERT_TRUE(connection.send(c.request));
        const auto answer = connection.readAnswer();
        ASSERT_TRUE(answer) << c.request;
        EXPECT_EQ(answer->body, "thing");
        EXPECT_EQ(answer->header("Connection"), c.connectionHeader) << c.request;
        EXPECT_EQ(answer->head.starts_with("HTTP/1.0"), c.request.find("HTTP/1.0") != std::string::npos);
        // A kept connection must stay open for the whole 200 ms, and is then proved usable by a
        // second request.
        EXPECT_EQ(connection.closedWithin(200ms), !c.kept) << c.request;
        if (c.kept) {
            ASSERT_TRUE(connection.send(c.request));
            EXPECT_EQ(connection.readAnswer()->body, "thing") << c.request;
        }
    }
}

TEST_F(ExchangeTest, AClientThatExpectsContinueIsAskedForItsBody)
{
    RawConnection connection(server_.port());
    // The body is held back until the interim answer arrives; a server that waited silently for it
    // would fail at the next read.
    ASSERT_TRUE(connection.send("POST /thing HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nExpect: 100-continue\r\n\r\n"));
    const auto interim = connection.readAnswer();
    ASSERT_TRUE(interim);
    EXPECT_EQ(interim->status, 100);
    ASSERT_TRUE(connection.send("abc"));
    EXPECT_EQ(connection.readAnswer()->body, "posted abc");
}

TEST_F(ExchangeTest, ThePathAndQueryReachTheHandlerAsSent)
{
    // "%2F" is not turned into '/', nor is the path cut at it, so "/query%2Fx" matches no route.
    const auto answer = exchange("GET /query%2Fx?q=a+b%26c&r=1 HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404) << "the path is matched undecoded";
    const auto query = exchange("GET /query?q=a+b%26c&r=1 HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(query);
    // The query arrives undecoded, while the parameter is split off first and then decoded:
    // "a+b%26c" becomes "a b&c", and its encoded '&' does not end the value.
    EXPECT_EQ(query->body, "/query|q=a+b%26c&r=1|a b&c");
}

TEST(Server, ServesOverIpv6)
{
    Router router;
    router.add(Method::Get, "/", [](const Request& request) { return Response::text(200, request.client); });
    ServerOptions options = quickOptions();
    options.host = "::1";
    TestServer server(std::move(router), options);
    RawConnection connection(server.port(), "::1");
    ASSERT_TRUE(connection.connected());
    ASSERT_TRUE(connection.send("GET / HTTP/1.1\r\nHost: x\r\n\r\n"));
    const auto answer = connection.readAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "::1");
}

TEST(Server, BindFailsOnAnAddressNotOfThisHost)
{
    ServerOptions options = quickOptions();
    // An address from a block reserved for documentation, so no ordinary host has it on an
    // interface. The failure is reported as an empty result, not as an exception.
    options.host = "192.0.2.1";
    Server server(Router{}, options);
    EXPECT_EQ(server.bind(), std::nullopt);
}

} // namespace

} // namespace zarvok::site::http::test
