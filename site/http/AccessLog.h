#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace zarvok::site::http {

// What the access log keeps of one answered request.
struct AccessRecord {
    // When its first byte came.
    std::chrono::system_clock::time_point time;
    std::string_view client;
    // Both "-" when the request could not be read that far.
    std::string_view method;
    std::string_view target;
    int status = 0;
    // Header and body of the answer.
    std::size_t bytes = 0;
    // From its first byte to the last byte of its answer.
    std::chrono::steady_clock::duration duration{};
};

// "2024-05-01T13:45:00.123Z 203.0.113.5 GET /entries/7?x=1 200 5120 1.250\n": time in UTC, client, method,
// target, status, bytes sent, milliseconds taken. Bytes outside printable ASCII, '\' and '"' are written \xHH, so
// that a line cannot be forged or broken by what a client sends.
std::string accessLogLine(const AccessRecord& record);

// Collects lines in memory; a thread of its own writes them to the stream at least once a second, or sooner when
// a buffer's worth has gathered, so that serving threads never wait on the stream.
class AccessLog {
public:
    // Off when `out` is null.
    explicit AccessLog(std::ostream* out);
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;
    // Writes what is left.
    ~AccessLog();

    bool enabled() const { return out_ != nullptr; }
    void add(const AccessRecord& record);
    // Writes what has gathered, now.
    void flush();

private:
    void writeEverySecond(std::stop_token stopping);

    std::ostream* out_;
    std::mutex pendingMutex_;
    std::condition_variable_any pendingFull_;
    std::string pending_;
    // Lines left out while the stream lagged too far behind.
    std::size_t dropped_ = 0;
    // Keeps the lines in order when flush() and the thread write at once.
    std::mutex writeMutex_;
    std::jthread writer_;
};

} // namespace zarvok::site::http
