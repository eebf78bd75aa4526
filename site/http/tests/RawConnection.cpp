/*
 * Implements a blocking test client on POSIX sockets, with poll supplying the time limits. Bytes
 * from the socket collect in one buffer, which readAnswer empties one answer at a time from the
 * front, so surplus bytes wait for the next call. closedWithin fills the same buffer while it
 * looks for the end of the stream. A failed construction leaves the descriptor at -1 instead of
 * throwing, so callers have to ask connected() or see send fail.
 */
#include "RawConnection.h"

#include "site/http/Header.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <utility>

namespace zarvok::site::http::test {

namespace {

// Takes numeric addresses only, trying IPv4 and then IPv6; host names are not resolved. If neither
// fits, the family stays zero and `length` is left as the caller set it.
sockaddr_storage addressOf(const char* host, int port, socklen_t& length)
{
    sockaddr_storage address{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    if (inet_pton(AF_INET, host, &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        length = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, host, &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        length = sizeof(sockaddr_in6);
    }
    return address;
}

} // namespace

// Walks the head line by line. A status line such as "HTTP/1.1 200 OK" has no colon and is passed
// over. For "Retry-After: 5" the value after the colon is " 5", and dropping the leading space
// gives "5".
std::string RawAnswer::header(std::string_view name) const
{
    std::string_view rest(head);
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && sameToken(line.substr(0, colon), name)) {
            std::string_view value = line.substr(colon + 1);
            while (value.starts_with(' '))
                value.remove_prefix(1);
            return std::string(value);
        }
    }
    return {};
}

RawConnection::RawConnection(int port, const char* host, const char* source)
{
    socklen_t length = 0;
    const sockaddr_storage address = addressOf(host, port, length);
    fd_ = socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return;
    if (source) {
        socklen_t sourceLength = 0;
        // Port 0 lets the system pick a free port on the source address.
        const sockaddr_storage from = addressOf(source, 0, sourceLength);
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&from), sourceLength) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// Leaves -1 in the moved-from object, so its destructor does not close the socket that now belongs
// to this one.
RawConnection::RawConnection(RawConnection&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), received_(std::move(other.received_))
{
}

RawConnection::~RawConnection()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RawConnection::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write
        // to a closed connection into an error return; otherwise SIGPIPE could end the test
        // process.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

void RawConnection::endSending()
{
    shutdown(fd_, SHUT_WR);
}

// Makes one read of at most 16 KiB, so callers loop until they have enough. The remaining time is
// cut to whole milliseconds, and less than one counts as expired.
bool RawConnection::receive(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd readable{fd_, POLLIN, 0};
    if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0)
        return false;
    char chunk[16384];
    const ssize_t got = recv(fd_, chunk, sizeof chunk, 0);
    if (got <= 0)
        return false;
    received_.append(chunk, static_cast<std::size_t>(got));
    return true;
}

std::optional<RawAnswer> RawConnection::readAnswer(std::chrono::milliseconds limit)
{
    // One deadline covers head and body together, so an answer that trickles in cannot stretch the
    // limit.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::size_t headEnd = std::string::npos;
    // The buffer is searched before the socket is read, so an answer that arrived along with an
    // earlier one is returned without waiting.
    while ((headEnd = received_.find("\r\n\r\n")) == std::string::npos)
        if (!receive(deadline))
            return std::nullopt;
    RawAnswer answer;
    // Keeps the CRLF of the last header line but not the blank line after it.
    answer.head = received_.substr(0, headEnd + 2);
    const std::size_t space = answer.head.find(' ');
    if (space == std::string::npos)
        return std::nullopt;
    // Parsing starts after the first space and stops at the first non-digit: in "HTTP/1.1 200 OK"
    // that is from index 9, giving 200. Without a number, status stays 0.
    std::from_chars(answer.head.data() + space + 1, answer.head.data() + answer.head.size(), answer.status);
    // A missing or unreadable length leaves 0, and the body is then empty.
    std::size_t length = 0;
    const std::string lengthText = answer.header("Content-Length");
    std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
    const std::size_t bodyStart = headEnd + 4;
    while (received_.size() < bodyStart + length)
        if (!receive(deadline))
            return std::nullopt;
    answer.body = received_.substr(bodyStart, length);
    answer.size = bodyStart + length;
    // Only a whole answer is removed. On the early returns above, what has come stays in the
    // buffer.
    received_.erase(0, answer.size);
    // Tests that hold many connections measure the server's memory, not theirs.
    received_.shrink_to_fit();
    return answer;
}

bool RawConnection::closedWithin(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd readable{fd_, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A negative timeout would make poll wait forever, so the remaining time is held at zero
        // or more.
        if (poll(&readable, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0)
            return false;
        char chunk[16384];
        const ssize_t got = recv(fd_, chunk, sizeof chunk, 0);
        // Zero is an orderly close and a negative value an error such as a reset; both count as
        // closed. Data sent before the close is read first, which is why the loop goes on after
        // each chunk.
        if (got <= 0)
            return true;
        received_.append(chunk, static_cast<std::size_t>(got));
    }
    return false;
}

std::size_t residentBytes()
{
    // On Linux the first two fields are the total and the resident size, counted in pages. If the
    // file cannot be read, the result is 0.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

} // namespace zarvok::site::http::test
