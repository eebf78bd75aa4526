#pragma once

#include "site/http/Header.h"

#include <string>
#include <vector>

namespace zarvok::site::http {

// An answer. The server adds Content-Length, Date, Connection and the default headers (those the answer does
// not set itself); `headers` holds the rest, e.g. Location or Cache-Control.
struct Response {
    int status = 200;
    // None written when empty.
    std::string contentType;
    std::string body;
    std::vector<Header> headers;

    // Plain UTF-8 text.
    static Response text(int status, std::string body);
    static Response json(int status, std::string body);
    // An HTML page in UTF-8.
    static Response html(int status, std::string body);
};

} // namespace zarvok::site::http
