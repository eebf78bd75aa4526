/*
 * Packs bytes into URL-safe text and back in two layers: zlib shrinks them, base64url spells them
 * in 64 plain characters. Packing runs deflate() and then toBase64Url(); unpacking runs
 * fromBase64Url() and then inflate(), whose output is capped so that a small input cannot grow
 * without end. Both decoders answer malformed input with nothing, though inflate() tests its cap
 * before it judges the data.
 */
#include "replay/Compact.h"

#include <array>
#include <zlib.h>

namespace zarvok::replay {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int sextet(char c)
{
    const std::size_t at = alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// An inflating zlib stream, ended however the reading ends.
class Inflater {
public:
    // The zeroed stream_ selects zlib's default allocators; ready_ keeps the destructor from
    // ending a stream that never began.
    Inflater() { ready_ = inflateInit(&stream_) == Z_OK; }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater()
    {
        if (ready_)
            inflateEnd(&stream_);
    }
    bool ready() const { return ready_; }
    z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
    bool ready_ = false;
};

} // namespace

std::string deflate(std::string_view text)
{
    // The worst-case size goes in and compress2() replaces it with the bytes used, hence the
    // resize below.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string data(size, '\0');
    compress2(reinterpret_cast<Bytef*>(data.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), Z_BEST_COMPRESSION);
    data.resize(size);
    return data;
}

std::optional<std::string> inflate(std::string_view data, std::size_t most)
{
    Inflater inflater;
    if (!inflater.ready())
        return std::nullopt;
    z_stream& stream = inflater.stream();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string text;
    std::array<char, 16384> chunk;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        const int status = ::inflate(&stream, Z_NO_FLUSH);
        text.append(chunk.data(), chunk.size() - stream.avail_out);
        // Tested before the status, so data that passes the cap is cut to most + 1 bytes even if
        // it is broken further on.
        if (text.size() > most) {
            text.resize(most + 1);
            return text;
        }
        if (status == Z_STREAM_END)
            return stream.avail_in == 0 ? std::optional(text) : std::nullopt;
        // Data that stops short also ends here: with no input left zlib reports Z_BUF_ERROR, so
        // the loop cannot spin.
        if (status != Z_OK)
            return std::nullopt;
    }
}

std::string toBase64Url(std::string_view bytes)
{
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char byte : bytes) {
        bits = bits << 8 | static_cast<unsigned char>(byte);
        held += 8;
        while (held >= 6) {
            held -= 6;
            text += alphabet[(bits >> held) & 63];
        }
    }
    // Left-over bits fill the top of a last sextet: byte 0x4D gives 010011 (T), then 01 padded to
    // 010000 (Q).
    if (held > 0)
        text += alphabet[(bits << (6 - held)) & 63];
    return text;
}

std::optional<std::string> fromBase64Url(std::string_view text)
{
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : text) {
        const int value = sextet(c);
        if (value < 0)
            return std::nullopt;
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        held += 6;
        // At most 7 bits wait before a sextet joins them, so one byte at most is complete and no
        // loop is needed.
        if (held >= 8) {
            held -= 8;
            bytes += static_cast<char>((bits >> held) & 0xff);
        }
    }
    // The bits past the last byte are zero in the one encoding of the bytes.
    if ((bits & ((1u << held) - 1)) != 0)
        return std::nullopt;
    return bytes;
}

} // namespace zarvok::replay
