/*
 * Checks the access log from the formatting of one record up to the lines a running server writes.
 * The server tests hand the server a stream over an in-memory buffer, send it requests, and then
 * read the buffer's text back. The server writes from its own thread while the test reads, so the
 * buffer guards its text and flush count with one mutex. The checks cover escaping, the fields for
 * served and refused clients, and how soon and in how many flushes lines arrive.
 */
#include "RawConnection.h"
#include "TestServer.h"

#include "site/http/AccessLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <ostream>
#include <regex>
#include <streambuf>
#include <thread>

namespace zarvok::site::http::test {

namespace {

using namespace std::chrono_literals;

// A stream the test may read while the log's thread writes; it counts the flushes.
class WatchedLog : public std::streambuf {
public:
    // Returns a copy made under the lock, so the caller can search it while the log goes on
    // growing.
    std::string text() const
    {
        std::lock_guard lock(mutex_);
        return text_;
    }
    int flushes() const
    {
        std::lock_guard lock(mutex_);
        return flushes_;
    }

protected:
    // The buffer sets no put area, so blocks of characters come here and single characters go to
    // overflow; both must append, or text would be lost.
    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        std::lock_guard lock(mutex_);
        text_.append(bytes, static_cast<std::size_t>(count));
        return count;
    }
    int_type overflow(int_type c) override
    {
        if (c != traits_type::eof()) {
            std::lock_guard lock(mutex_);
            text_ += traits_type::to_char_type(c);
        }
        return c;
    }
    // Flushing the stream ends up here, which is what makes the flushes countable.
    int sync() override
    {
        std::lock_guard lock(mutex_);
        ++flushes_;
        return 0;
    }

private:
    mutable std::mutex mutex_;
    std::string text_;
    int flushes_ = 0;
};

TEST(AccessLog, ALineHoldsEachFieldWithWhatAClientSentEscaped)
{
    // 366 days after the epoch is 1971-01-02, as 1970 has 365 days; the other 3,723,004 ms are 1
    // h, 2 min, 3 s and 4 ms. The duration of 1250 microseconds is printed as 1.250 milliseconds.
    const auto time = std::chrono::system_clock::time_point(std::chrono::milliseconds(86'400'000LL * 366 + 3'723'004));
    const AccessRecord record{time, "2001:db8::1", "GET", "/caf\xC3\xA9 \"x\"\\\x01\n\x7f?q=1", 404, 5120,
                              std::chrono::microseconds(1250)};
    EXPECT_EQ(accessLogLine(record), "1971-01-02T01:02:03.004Z 2001:db8::1 GET "
                                     "/caf\\xC3\\xA9\\x20\\x22x\\x22\\x5C\\x01\\x0A\\x7F?q=1 404 5120 1.250\n");
}

TEST(AccessLog, EachRequestIsLoggedWithTheBytesSentAndItsDuration)
{
    WatchedLog log;
    std::ostream stream(&log);
    Router router;
    router.add(Method::Get, "/*", [](const Request&) {
        // The sleep gives the logged duration a known lower bound of 30 ms.
        std::this_thread::sleep_for(30ms);
        return Response::text(200, "logged");
    });
    ServerOptions options = quickOptions();
    options.accessLog = &stream;
    // With room for a single connection, the second one opened below is turned away with a 503.
    options.maxConnections = 1;
    const auto before = std::chrono::system_clock::now();
    std::size_t answered = 0;
    {
        // The inner block destroys the server before the log is read, and the stream and its
        // buffer, declared outside, outlive it.
        TestServer server(std::move(router), options);
        RawConnection connection(server.port());
        ASSERT_TRUE(connection.send("GET /caf\xC3\xA9?q=\x80 HTTP/1.1\r\nHost: x\r\n\r\n"));
        const auto answer = connection.readAnswer();
        ASSERT_TRUE(answer);
        answered = answer->size;
        RawConnection refused(server.port());
        EXPECT_TRUE(refused.closedWithin(1s));
        ASSERT_TRUE(connection.send("POST /big HTTP/1.1\r\nContent-Length: 5000\r\n\r\n"));
        EXPECT_TRUE(connection.closedWithin(1s));
    }
    const auto after = std::chrono::system_clock::now();

    const std::string text = log.text();
    const std::regex line(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)\.(\d{3})Z (\S+) (\S+) (\S+) (\d+) (\d+) (\d+\.\d{3})\n)");
    // By status: a line is written once its answer is, which may be after the client has read it.
    std::map<std::string, std::smatch> lines;
    // Groups 1 to 7 are the time, 8 the client, 9 the method, 10 the target, 11 the status, 12 the
    // bytes and 13 the milliseconds.
    for (auto match = std::sregex_iterator(text.begin(), text.end(), line); match != std::sregex_iterator(); ++match)
        lines[(*match)[11]] = *match;
    ASSERT_EQ(lines.size(), 3u) << text;

    const std::smatch& first = lines["200"];
    std::tm parts{};
    parts.tm_year = std::stoi(first[1]) - 1900;
    parts.tm_mon = std::stoi(first[2]) - 1;
    parts.tm_mday = std::stoi(first[3]);
    parts.tm_hour = std::stoi(first[4]);
    parts.tm_min = std::stoi(first[5]);
    parts.tm_sec = std::stoi(first[6]);
    // timegm reads the parts as UTC, as the line's 'Z' demands; mktime would shift them by the
    // local time zone.
    const auto logged = std::chrono::system_clock::from_time_t(timegm(&parts)) + std::chrono::milliseconds(std::stoi(first[7]));
    // The log keeps whole milliseconds, so the start is cut to them too; otherwise a request
    // logged within the same millisecond would seem to precede it.
    EXPECT_GE(logged, std::chrono::time_point_cast<std::chrono::milliseconds>(before));
    EXPECT_LE(logged, after);
    EXPECT_EQ(first[8], "127.0.0.1");
    EXPECT_EQ(first[9], "GET");
    EXPECT_EQ(first[10], "/caf\\xC3\\xA9?q=\\x80");
    EXPECT_EQ(first[12], std::to_string(answered));
    EXPECT_GE(std::stod(first[13]), 30.0);
    EXPECT_LT(std::stod(first[13]), 1000.0);

    const std::smatch& refused = lines["503"];
    EXPECT_EQ(refused[8], "127.0.0.1");
    EXPECT_EQ(refused[9], "-") << "the server was full: no request was read";
    EXPECT_EQ(refused[10], "-");
    const std::smatch& tooLarge = lines["413"];
    EXPECT_EQ(tooLarge[9], "POST");
    EXPECT_EQ(tooLarge[10], "/big");
}

TEST(AccessLog, LinesAreWrittenInBatchesWithinASecond)
{
    WatchedLog log;
    std::ostream stream(&log);
    Router router;
    router.add(Method::Get, "/", [](const Request&) { return Response::text(200, "x"); });
    ServerOptions options = quickOptions();
    options.accessLog = &stream;
    TestServer server(std::move(router), options);
    auto client = server.client();
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(client.get("/"));
    const auto countLines = [&] {
        const std::string text = log.text();
        return std::count(text.begin(), text.end(), '\n');
    };
    const auto waited = std::chrono::steady_clock::now();
    // Polls rather than sleeping for a fixed time, and gives up after 1.5 s so that a missing line
    // fails the test instead of hanging it.
    while (countLines() < 50 && std::chrono::steady_clock::now() - waited < 1500ms)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(countLines(), 50) << "all written within a second, the server still running";
    EXPECT_LE(log.flushes(), 3) << "in batches, not a flush a line";
}

} // namespace

} // namespace zarvok::site::http::test
