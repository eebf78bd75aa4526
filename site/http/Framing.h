#pragma once

#include "site/http/Header.h"

#include <cstdint>
#include <vector>

namespace zarvok::site::http {

// How a request's body is delimited, judged from its header alone.
struct Framing {
    enum class Kind {
        // No length given: no body in HTTP/1.1; up to the client's end of sending in HTTP/1.0.
        None,
        Length,
        Chunked,
        // Two readers could split the stream into requests differently, so it must be refused: Content-Length
        // twice or as a list, or beside Transfer-Encoding; a Transfer-Encoding other than one "chunked", or any
        // in HTTP/1.0.
        Ambiguous,
    };
    Kind kind = Kind::None;
    std::uint64_t length = 0;
};

// `version`: 10 for HTTP/1.0, 11 for HTTP/1.1.
Framing framingOf(const std::vector<Header>& headers, unsigned version);

} // namespace zarvok::site::http
