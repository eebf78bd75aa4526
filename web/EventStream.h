#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace zarvok::web {

// `text` as a JSON string: the game's bytes as they are, with quotes,
// backslashes and control bytes escaped.
std::string jsonString(std::string_view text);

// What the page is told, one JSON object a line: {"e":KIND, ...}. Strings carry
// the game's 8-bit bytes as they are (the page reads the stream a byte a
// character), with quotes, backslashes and control bytes escaped.
class EventStream {
public:
    // An event being written; its fields follow, and it ends when it goes.
    class Event {
    public:
        Event(std::string& out, std::string_view kind);
        Event(Event&& other) noexcept : out_(std::exchange(other.out_, nullptr)) {}
        Event& operator=(Event&&) = delete;
        ~Event()
        {
            if (out_)
                *out_ += "}\n";
        }
        Event& text(std::string_view key, std::string_view value);
        Event& number(std::string_view key, std::int64_t value);
        Event& flag(std::string_view key, bool value);

    private:
        Event& key(std::string_view key);
        std::string* out_;
    };

    Event event(std::string_view kind) { return Event(text_, kind); }
    // The events written since the last call.
    std::string take() { return std::exchange(text_, {}); }

private:
    std::string text_;
};

} // namespace zarvok::web
