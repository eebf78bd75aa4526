/*
 * Checks that a request body is held to its route's limit however its length is announced: by
 * Content-Length, in chunks, or by the end of sending. The handlers answer with the number of
 * bytes they received, so a 200 also proves that the body arrived whole. Raw connections let the
 * tests stop partway through a request and see whether the 413 comes without the rest. One test
 * offers far more than the limit and watches how much the server takes in.
 */
#include "RawConnection.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace zarvok::site::http::test {

namespace {

// Answers with the size of the body it was given: "/small" takes 4096 bytes, "/large" 100,000.
class BodyLimitTest : public ::testing::Test {
protected:
    BodyLimitTest() : server_(routes()) {}

    static Router routes()
    {
        const auto size = [](const Request& request) { return Response::text(200, std::to_string(request.body.size())); };
        Router router;
        router.add(Method::Post, "/small", size);
        router.add(Method::Post, "/large", size, {.bodyLimit = 100'000});
        return router;
    }

    // The answer to a chunked body of `chunks` chunks of `chunkSize` bytes.
    std::optional<RawAnswer> postChunked(std::string_view path, int chunks, std::size_t chunkSize)
    {
        RawConnection connection(server_.port());
        std::string request = "POST " + std::string(path) + " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
        char size[32];
        // Chunk sizes are hexadecimal on the wire: 1024 becomes "400", 4096 becomes "1000".
        std::snprintf(size, sizeof size, "%zx\r\n", chunkSize);
        for (int chunk = 0; chunk < chunks; ++chunk)
            request += size + std::string(chunkSize, 'c') + "\r\n";
        // The result of send is not checked, because a server that refuses the body may close
        // before all of it is sent; the answer decides the test.
        connection.send(request + "0\r\n\r\n");
        return connection.readAnswer();
    }

    TestServer server_;
};

TEST_F(BodyLimitTest, AContentLengthOverTheLimitIsRefusedBeforeTheBodyIsSent)
{
    struct Case {
        std::string_view path;
        std::size_t length;
        int status;
    };
    // Each limit is tried exactly and one byte over. The length of 2^62 could never be sent, so it
    // has to be refused from the header alone.
    const Case cases[] = {
        {"/small", 4096, 200}, {"/small", 4097, 413}, {"/large", 100'000, 200}, {"/large", 100'001, 413},
        {"/small", 1ull << 62, 413},
    };
    for (const Case& c : cases) {
        RawConnection connection(server_.port());
        const std::string head = "POST " + std::string(c.path) + " HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                                 std::to_string(c.length) + "\r\n\r\n";
        ASSERT_TRUE(connection.send(head));
        if (c.status == 413) {
            // No byte of the body has been sent at this point, so an answer within 300 ms can rest
            // on the announced length alone.
            const auto answer = connection.readAnswer(std::chrono::milliseconds(300));
            ASSERT_TRUE(answer) << c.length << ": answered before any byte of the body";
            EXPECT_EQ(answer->status, 413) << c.length;
            EXPECT_TRUE(connection.closedWithin(std::chrono::seconds(1))) << c.length;
        } else {
            ASSERT_TRUE(connection.send(std::string(c.length, 'b')));
            const auto answer = connection.readAnswer();
            ASSERT_TRUE(answer) << c.length;
            EXPECT_EQ(answer->status, 200);
            EXPECT_EQ(answer->body, std::to_string(c.length));
        }
    }
}

TEST_F(BodyLimitTest, AChunkedBodyIsHeldToTheSameLimit)
{
    // The limit applies to the sum of the chunks: 4 * 1024 = 4096 just fits, while 4097 chunks of
    // one byte are refused although none is large itself. For "/large", 100 * 1000 fits and 101 *
    // 1000 does not.
    EXPECT_EQ(postChunked("/small", 4, 1024)->body, "4096");
    EXPECT_EQ(postChunked("/small", 4097, 1)->status, 413);
    EXPECT_EQ(postChunked("/small", 1, 4097)->status, 413);
    EXPECT_EQ(postChunked("/large", 100, 1000)->body, "100000");
    EXPECT_EQ(postChunked("/large", 101, 1000)->status, 413);
}

TEST_F(BodyLimitTest, AnEndlessChunkedBodyIsCutOffEarlyWithoutTheServerHoldingIt)
{
    constexpr std::size_t chunkSize = 64 * 1024;
    constexpr std::size_t offered = 256 * 1024 * 1024;
    // Measured before the connection opens, so that the later comparison covers what this request
    // made the process hold.
    const std::size_t memoryBefore = residentBytes();
    RawConnection connection(server_.port());
    ASSERT_TRUE(connection.send("POST /small HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"));
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", chunkSize);
    const std::string chunk = size + std::string(chunkSize, 'c') + "\r\n";
    std::size_t sent = 0;
    // Normally ends when a send fails because the server has closed; the 256 MB bound stops the
    // loop if the server never refuses.
    while (sent < offered && connection.send(chunk))
        sent += chunk.size();
    const auto answer = connection.readAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 413);
    // What the sockets' buffers took before the server closed: a few megabytes at most.
    EXPECT_LT(sent, offered / 8);
    if (residentSizeShowsWhatIsHeld) {
        EXPECT_LT(residentBytes(), memoryBefore + 16 * 1024 * 1024);
    }
}

TEST_F(BodyLimitTest, AnHttp10BodyWithoutALengthRunsToTheEndOfSendingWithinTheLimit)
{
    RawConnection within(server_.port());
    ASSERT_TRUE(within.send("POST /small HTTP/1.0\r\nHost: x\r\n\r\n" + std::string(4096, 'b')));
    // Without a length or chunks, the end of sending is the one sign that the body is complete, so
    // the 200 cannot come before it.
    within.endSending();
    const auto taken = within.readAnswer();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->status, 200);
    EXPECT_EQ(taken->body, "4096");
    EXPECT_TRUE(within.closedWithin(std::chrono::seconds(1)));

    RawConnection over(server_.port());
    ASSERT_TRUE(over.send("POST /small HTTP/1.0\r\nHost: x\r\n\r\n" + std::string(2000, 'b')));
    // 2000 + 2097 = 4097, one byte over. This client does not end its sending, so the refusal must
    // come from counting the bytes as they arrive.
    ASSERT_TRUE(over.send(std::string(2097, 'b')));
    const auto refused = over.readAnswer(std::chrono::milliseconds(300));
    ASSERT_TRUE(refused) << "answered while the client still sends";
    EXPECT_EQ(refused->status, 413);
    EXPECT_TRUE(over.closedWithin(std::chrono::seconds(1)));
}

} // namespace

} // namespace zarvok::site::http::test
