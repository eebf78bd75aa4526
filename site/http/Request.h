#pragma once

#include "site/http/Header.h"
#include "site/http/Method.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok::site::http {

// A request as its handler sees it: the whole body, within its route's limit.
struct Request {
    Method method = Method::Other;
    // The target up to its '?', as sent (not percent-decoded); always starts with '/'.
    std::string path;
    // The target after its '?', as sent; empty without one.
    std::string query;
    std::vector<Header> headers;
    std::string body;
    // The peer's address or, when the peer is a trusted proxy, the client it forwarded for.
    std::string client;

    // The first query parameter named `name`, percent-decoded with '+' as a blank; none when absent.
    std::optional<std::string> parameter(std::string_view name) const;
    // The same from an application/x-www-form-urlencoded body, or a multipart/form-data part's content as sent (a
    // file's bytes); none when absent or the body is of another type.
    std::optional<std::string> formField(std::string_view name) const;
    // The first header field named `name`, letter case aside; empty when absent.
    std::string_view header(std::string_view name) const;
};

} // namespace zarvok::site::http
