/*
 * Decides from the header fields how a request's body ends, in one pass that finds the two framing
 * fields and a second step that weighs them against each other and the HTTP version.
 */
#include "site/http/Framing.h"

#include "site/http/Header.h"

#include <charconv>
#include <string_view>

namespace zarvok::site::http {

Framing framingOf(const std::vector<Header>& headers, unsigned version)
{
    const Header* length = nullptr;
    const Header* encoding = nullptr;
    for (const Header& header : headers) {
        const bool isLength = sameToken(header.first, "Content-Length");
        const bool isEncoding = sameToken(header.first, "Transfer-Encoding");
        if ((isLength && length) || (isEncoding && encoding))
            return {Framing::Kind::Ambiguous};
        if (isLength)
            length = &header;
        if (isEncoding)
            encoding = &header;
    }
    if (encoding) {
        if (length || version < 11 || !sameToken(trimmed(encoding->second), "chunked"))
            return {Framing::Kind::Ambiguous};
        return {Framing::Kind::Chunked};
    }
    if (!length)
        return {Framing::Kind::None};
    const std::string_view digits = trimmed(length->second);
    std::uint64_t value = 0;
    // The number must fill the whole value: "12, 12" stops at the comma, "+5" and "-1" do not
    // start, and 2^64 is out of range, so all four are Ambiguous.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return {Framing::Kind::Ambiguous};
    return {Framing::Kind::Length, value};
}

} // namespace zarvok::site::http
