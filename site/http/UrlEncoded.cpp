/*
 * Turns query strings and form bodies into plain text and finds a named value in them. The lookup
 * walks the pairs from left to right and decodes names and values through the same decoder.
 */
#include "site/http/UrlEncoded.h"

namespace zarvok::site::http {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string urlDecoded(std::string_view encoded)
{
    std::string decoded;
    decoded.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%' && i + 2 < encoded.size() && hexDigit(encoded[i + 1]) >= 0 &&
                   hexDigit(encoded[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, 'A'.
            decoded += static_cast<char>(hexDigit(encoded[i + 1]) * 16 + hexDigit(encoded[i + 2]));
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

std::optional<std::string> urlEncodedValue(std::string_view encoded, std::string_view name)
{
    while (!encoded.empty()) {
        const std::size_t end = encoded.find('&');
        const std::string_view pair = encoded.substr(0, end);
        // Advancing before the comparison guarantees that the loop ends, even on empty pairs as in
        // "a=1&&b=2".
        encoded = end == std::string_view::npos ? std::string_view() : encoded.substr(end + 1);
        const std::size_t equals = pair.find('=');
        // The pair is split before decoding, so an encoded "%3D" or "%26" cannot act as a
        // separator.
        if (urlDecoded(pair.substr(0, equals)) == name)
            return equals == std::string_view::npos ? std::string() : urlDecoded(pair.substr(equals + 1));
    }
    return std::nullopt;
}

} // namespace zarvok::site::http
