/*
 * Sends hand-written requests to a live server over raw TCP and checks which are answered and
 * which are refused before a handler runs. The routes share one handler that raises a counter and
 * echoes the path and body, so a test can compare both the status on the wire and the number of
 * requests that got through. The fixture owns the counter and the server, while each request
 * sequence opens its own connection, since a refusal closes it. GoogleTest builds a fresh fixture
 * for each test, so the counter starts at zero every time.
 */
#include "RawConnection.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <atomic>

namespace zarvok::site::http::test {

namespace {

// A server whose handlers count their calls: a request the server refuses must reach none.
class FramingTest : public ::testing::Test {
protected:
    FramingTest() : server_(routes()) {}

    // Runs while server_ is being initialised. The handlers keep `this`, so the fixture must
    // outlive the server that calls them.
    Router routes()
    {
        Router router;
        const auto counted = [this](const Request& request) {
            ++handled_;
            // The space stays even when the body is empty, so a bare GET of /smuggled is echoed as
            // "/smuggled " with a trailing blank.
            return Response::text(200, request.path + " " + request.body);
        };
        router.add(Method::Post, "/echo", counted);
        // The catch-all GET makes sure that a smuggled request, if it were parsed as one, would
        // reach a handler and be counted.
        router.add(Method::Get, "/*", counted);
        return router;
    }

    // Declared before server_, so it is initialised before the server can call a handler and
    // destroyed only after the server is gone. Atomic because handlers may run on another thread
    // than the test that reads it.
    std::atomic<int> handled_ = 0;
    TestServer server_;
};

TEST_F(FramingTest, AmbiguousFramingIsRefusedAndTheConnectionClosed)
{
    // Each body, read by its own rule, would leave "GET /smuggled" as a second request.
    const std::string smuggled = "GET /smuggled HTTP/1.1\r\nHost: x\r\n\r\n";
    struct Case {
        std::string_view what;
        std::string head;
        std::string body;
        int status;
    };
    // The last two rows are the controls: one plain length, and one chunked coding spelled with a
    // capital, which must still be accepted.
    const Case cases[] = {
        {"two lengths that differ", "Content-Length: 5\r\nContent-Length: 45\r\n", "hello", 400},
        {"one length twice", "Content-Length: 5\r\nContent-Length: 5\r\n", "hello", 400},
        {"a list of lengths", "Content-Length: 5, 5\r\n", "hello", 400},
        {"a length beside chunked", "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n", "5\r\nhello\r\n0\r\n\r\n", 400},
        {"chunked beside a length", "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n", "5\r\nhello\r\n0\r\n\r\n", 400},
        {"another coding", "Transfer-Encoding: gzip\r\n", "hello", 400},
        {"chunked after another coding", "Transfer-Encoding: gzip, chunked\r\n", "5\r\nhello\r\n0\r\n\r\n", 400},
        {"chunked twice", "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", "5\r\nhello\r\n0\r\n\r\n", 400},
        {"chunked in a second field", "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", "5\r\nhello\r\n0\r\n\r\n", 400},
        {"a negative length", "Content-Length: -5\r\n", "hello", 400},
        {"a length with a sign", "Content-Length: +5\r\n", "hello", 400},
        {"a length and junk", "Content-Length: 5x\r\n", "hello", 400},
        {"a bad chunk size", "Transfer-Encoding: chunked\r\n", "zz\r\nhello\r\n0\r\n\r\n", 400},
        {"one length", "Content-Length: 5\r\n", "hello", 200},
        {"chunked in capitals", "Transfer-Encoding: Chunked\r\n", "5\r\nhello\r\n0\r\n\r\n", 200},
    };
    for (const Case& c : cases) {
        // The rows share one fixture and an accepted row adds two calls, so each refusal is
        // measured against the count just before it.
        const int before = handled_;
        RawConnection connection(server_.port());
        // The header lines in c.head each end in CRLF, so the extra "\r\n" forms the blank line.
        // The smuggled request goes out in the same send, right behind the body.
        ASSERT_TRUE(connection.send("POST /echo HTTP/1.1\r\nHost: x\r\n" + c.head + "\r\n" + c.body + smuggled));
        const auto answer = connection.readAnswer();
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, c.status) << c.what;
        if (c.status == 400) {
            // Waiting for the close comes before reading the counter: a second request taken from
            // the same connection would have been counted by then.
            EXPECT_TRUE(connection.closedWithin(std::chrono::seconds(1))) << c.what;
            EXPECT_EQ(handled_, before) << c.what;
        } else {
            EXPECT_EQ(answer->body, "/echo hello") << c.what;
            const auto next = connection.readAnswer();
            ASSERT_TRUE(next) << c.what;
            EXPECT_EQ(next->body, "/smuggled ") << c.what << ": with one reading, the next request is a request";
        }
    }
}

// The chunked body is well formed, and much the same request is accepted as HTTP/1.1 in the table
// above; only the version makes it a refusal here.
TEST_F(FramingTest, TransferEncodingIsRefusedInHttp10)
{
    RawConnection connection(server_.port());
    ASSERT_TRUE(connection.send("POST /echo HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"));
    const auto answer = connection.readAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400);
    EXPECT_TRUE(connection.closedWithin(std::chrono::seconds(1)));
    EXPECT_EQ(handled_, 0);
}

TEST_F(FramingTest, AHeaderOverEightKibibytesIsRefused)
{
    // Returns the status, or 0 when no answer came, and whether the connection was closed. The 300
    // ms must stay shorter than the server's idle timeout, or the accepted request would look
    // closed too.
    const auto sendHeader = [&](std::size_t fieldSize) {
        RawConnection connection(server_.port());
        connection.send("GET /big HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(fieldSize, 'a') + "\r\n\r\n");
        auto answer = connection.readAnswer();
        const bool closed = connection.closedWithin(std::chrono::milliseconds(300));
        return std::pair(answer ? answer->status : 0, closed);
    };
    // The rest of the request adds 39 bytes to the field, so the two sizes make 7039 and 9039
    // bytes, on either side of 8192.
    EXPECT_EQ(sendHeader(7000), std::pair(200, false));
    EXPECT_EQ(sendHeader(9000), std::pair(431, true));
    EXPECT_EQ(handled_, 1);
}

TEST_F(FramingTest, OnlyOriginFormTargetsAndHttp1AreServed)
{
    struct Case {
        std::string request;
        int status;
    };
    // The space after \x01 also ends the hex escape, which would otherwise take in any hex digits
    // that followed it.
    const Case cases[] = {
        {"GET http://example.com/x HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"OPTIONS * HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"GET x HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"GET /a b HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"GET /\x01 HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"HELLO\r\n\r\n", 400},
        {"GET / HTTP/2.0\r\nHost: x\r\n\r\n", 400},
        {"GET / HTTP/1.2\r\nHost: x\r\n\r\n", 400},
        {"GET /fine?q=1 HTTP/1.1\r\nHost: x\r\n\r\n", 200},
    };
    for (const Case& c : cases) {
        RawConnection connection(server_.port());
        ASSERT_TRUE(connection.send(c.request));
        const auto answer = connection.readAnswer();
        ASSERT_TRUE(answer) << c.request;
        EXPECT_EQ(answer->status, c.status) << c.request;
    }
    // Only the last of the nine rows may reach a handler; the eight refusals leave the counter
    // alone.
    EXPECT_EQ(handled_, 1);
}

} // namespace

} // namespace zarvok::site::http::test
