#pragma once

#include "site/http/Header.h"
#include "site/http/Request.h"
#include "site/http/Response.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <thread>
#include <vector>

namespace zarvok::site::http {

// Renders the server's own answers (400, 404, 405, 413, 431, 500, 503). `partial` is the request as far as it was
// read (its body empty), or none when not even its header could be read.
using ErrorRenderer = std::function<Response(int status, const Request* partial)>;

struct ServerOptions {
    // An IPv4 or IPv6 address (brackets allowed) or a host name.
    std::string host = "127.0.0.1";
    // 0: any free port.
    int port = 0;
    // Threads serving connections.
    std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
    // Threads for blocking routes.
    std::size_t blockingThreads = 16;
    // Past this many open connections, a new one is answered 503 and closed.
    std::size_t maxConnections = 10'000;
    // From a request's first byte (a connection's opening for its first request) to the end of its header.
    std::chrono::milliseconds headerDeadline{10'000};
    // From the end of a header to the end of its body.
    std::chrono::milliseconds bodyDeadline{10'000};
    // Between the answer to one request and the first byte of the next.
    std::chrono::milliseconds idleTimeout{5'000};
    // For writing one answer.
    std::chrono::milliseconds writeDeadline{10'000};
    // How long stop() lets requests in flight finish.
    std::chrono::milliseconds shutdownGrace{5'000};
    // Networks whose peers' X-Forwarded-For is believed: "10.0.0.0/8", "::1/128", or a bare address.
    std::vector<std::string> trustedProxies;
    // Added to every answer, the server's own included, unless the answer sets the same header.
    std::vector<Header> defaultHeaders;
    // Empty: plain-text answers.
    ErrorRenderer errorResponse;
    // One line per request; none when null. Must outlive the server.
    std::ostream* accessLog = nullptr;
};

} // namespace zarvok::site::http
