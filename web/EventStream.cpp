/*
 * Builds the JSON text of page events piece by piece in a string shared with the stream. An
 * event's constructor writes the opening brace and its kind, chained calls append fields, and the
 * destructor closes the line. An event must therefore be gone before the next one starts or the
 * text is taken.
 */
#include "web/EventStream.h"

namespace zarvok::web {

namespace {

void appendQuoted(std::string& out, std::string_view text)
{
    constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the control-byte
        // test below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string quoted;
    appendQuoted(quoted, text);
    return quoted;
}

EventStream::Event::Event(std::string& out, std::string_view kind) : out_(&out)
{
    out += "{\"e\":";
    appendQuoted(out, kind);
}

// The leading comma is right even for the first field, because the kind always precedes it.
EventStream::Event& EventStream::Event::key(std::string_view key)
{
    *out_ += ',';
    appendQuoted(*out_, key);
    *out_ += ':';
    return *this;
}

EventStream::Event& EventStream::Event::text(std::string_view name, std::string_view value)
{
    key(name);
    appendQuoted(*out_, value);
    return *this;
}

EventStream::Event& EventStream::Event::number(std::string_view name, std::int64_t value)
{
    key(name);
    *out_ += std::to_string(value);
    return *this;
}

EventStream::Event& EventStream::Event::flag(std::string_view name, bool value)
{
    key(name);
    *out_ += value ? "true" : "false";
    return *this;
}

} // namespace zarvok::web
