#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zarvok::site::http::test {

// One answer as it came over the wire.
struct RawAnswer {
    int status = 0;
    // Status line and header fields, up to the blank line.
    std::string head;
    std::string body;
    // Bytes of head and body together.
    std::size_t size = 0;

    // The first field named `name`, letter case aside; empty when absent.
    std::string header(std::string_view name) const;
};

// A plain TCP connection for sending what no HTTP client would: a header byte by byte, ambiguous framing,
// several requests in one write.
class RawConnection {
public:
    // To 127.0.0.1:port (or `host`), from `source` when given (another loopback address, say).
    explicit RawConnection(int port, const char* host = "127.0.0.1", const char* source = nullptr);
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    RawConnection(RawConnection&& other) noexcept;
    ~RawConnection();

    // False when the server refused the connection.
    bool connected() const { return fd_ >= 0; }
    // Sends all of `bytes`; false when the connection no longer takes them.
    bool send(std::string_view bytes);
    // Ends this side's sending; the server sees the end of the stream.
    void endSending();
    // One answer with a Content-Length body (or none), waiting at most `limit`; none when it did not come whole.
    std::optional<RawAnswer> readAnswer(std::chrono::milliseconds limit = std::chrono::seconds(2));
    // Whether the server closed the connection within `limit` (what it sent meanwhile is kept for readAnswer).
    bool closedWithin(std::chrono::milliseconds limit);
    // What has come and no readAnswer has taken.
    const std::string& received() const { return received_; }

private:
    // Reads what has come, waiting until `deadline`; false at the end of the stream, an error or the deadline.
    bool receive(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    std::string received_;
};

// AddressSanitizer keeps freed memory in quarantine, so there the process's
// size says nothing of what the server holds.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool residentSizeShowsWhatIsHeld = false;
#else
inline constexpr bool residentSizeShowsWhatIsHeld = true;
#endif

// The process's resident memory, in bytes.
std::size_t residentBytes();

} // namespace zarvok::site::http::test
