/*
 * Turns answered requests into text lines, gathers them in memory and writes them to a stream in
 * batches. add() formats its line before taking pendingMutex_ and appends under it; flush() swaps
 * the gathered text out and then writes it holding only writeMutex_. A slow stream therefore holds
 * up other flushes but not add(). With a null stream no thread starts and both calls return at
 * once.
 */
#include "site/http/AccessLog.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <ostream>

namespace zarvok::site::http {

namespace {

constexpr std::size_t flushSize = 64 * 1024;
// A stream that blocks (a full pipe) must not make the server's memory grow without end.
constexpr std::size_t pendingLimit = 16 * 1024 * 1024;

// A space is escaped too, as \x20, since plain spaces separate the fields of a line. The unsigned
// byte matters: 0xE9 picks the hex digits at 14 and 9, while a negative char would index outside
// `hex`.
void appendEscaped(std::string& line, std::string_view text)
{
    constexpr std::string_view hex = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > ' ' && byte < 0x7f && c != '\\' && c != '"') {
            line += c;
        } else {
            line += "\\x";
            line += hex[byte >> 4];
            line += hex[byte & 0xf];
        }
    }
}

std::string isoUtcMilliseconds(std::chrono::system_clock::time_point time)
{
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    // 1714571100123 ms splits into 1714571100 s for the calendar fields and 123 for the fraction.
    const auto seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    std::array<char, 40> text{};
    const int length = std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ",
                                     parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                                     parts.tm_min, parts.tm_sec, static_cast<int>(milliseconds % 1000));
    return std::string(text.data(), static_cast<std::size_t>(length));
}

} // namespace

std::string accessLogLine(const AccessRecord& record)
{
    std::string line = isoUtcMilliseconds(record.time);
    line += ' ';
    appendEscaped(line, record.client);
    line += ' ';
    appendEscaped(line, record.method);
    line += ' ';
    appendEscaped(line, record.target);
    const double milliseconds = std::chrono::duration<double, std::milli>(record.duration).count();
    std::array<char, 64> numbers{};
    const int length =
        std::snprintf(numbers.data(), numbers.size(), " %d %zu %.3f\n", record.status, record.bytes, milliseconds);
    line.append(numbers.data(), static_cast<std::size_t>(length));
    return line;
}

AccessLog::AccessLog(std::ostream* out) : out_(out)
{
    if (out_)
        writer_ = std::jthread([this](std::stop_token stopping) { writeEverySecond(stopping); });
}

AccessLog::~AccessLog()
{
    // The stop request also ends the wait in writeEverySecond(), so the join need not sit out its
    // second. The flush() after it picks up lines added since the thread's last write.
    if (writer_.joinable()) {
        writer_.request_stop();
        writer_.join();
    }
    flush();
}

void AccessLog::add(const AccessRecord& record)
{
    if (!out_)
        return;
    const std::string line = accessLogLine(record);
    std::lock_guard lock(pendingMutex_);
    // The line is dropped whole, not cut. Text that flush() has already swapped out does not count
    // towards the limit.
    if (pending_.size() + line.size() > pendingLimit) {
        ++dropped_;
        return;
    }
    pending_ += line;
    if (pending_.size() >= flushSize)
        pendingFull_.notify_one();
}

void AccessLog::flush()
{
    if (!out_)
        return;
    // Taken before the swap: were it taken after, two flushes could swap in one order and write in
    // the other.
    std::lock_guard writing(writeMutex_);
    std::string lines;
    std::size_t dropped = 0;
    {
        std::lock_guard lock(pendingMutex_);
        lines.swap(pending_);
        std::swap(dropped, dropped_);
    }
    if (dropped > 0)
        lines += "access log: " + std::to_string(dropped) + " lines left out while the log lagged behind\n";
    if (lines.empty())
        return;
    out_->write(lines.data(), static_cast<std::streamsize>(lines.size()));
    out_->flush();
}

void AccessLog::writeEverySecond(std::stop_token stopping)
{
    while (!stopping.stop_requested()) {
        {
            // This lock must end before flush(), which locks pendingMutex_ itself.
            std::unique_lock lock(pendingMutex_);
            pendingFull_.wait_for(lock, stopping, std::chrono::seconds(1),
                                  [this] { return pending_.size() >= flushSize; });
        }
        flush();
    }
}

} // namespace zarvok::site::http
