#pragma once

#include "site/http/Router.h"
#include "site/http/ServerOptions.h"

#include <memory>
#include <optional>

namespace zarvok::site::http {

class ServerState;

// An HTTP/1.1 server: a few threads serve every connection, each read and written without blocking, within the
// options' deadlines and limits; blocking routes run on a pool of their own.
class Server {
public:
    // Throws std::invalid_argument naming a malformed trusted proxy network.
    Server(Router router, ServerOptions options);
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    // After run() has returned, or without it.
    ~Server();

    // The port now listened on; none when the host cannot be resolved or bound.
    std::optional<int> bind();
    // Serves until stop(), then returns once the requests in flight have finished or the shutdown grace has passed.
    void run();
    // Safe from any thread, before or during run(): stops accepting, closes idle connections at once, and lets the
    // requests in flight finish within the grace.
    void stop();

private:
    std::unique_ptr<ServerState> state_;
};

} // namespace zarvok::site::http
