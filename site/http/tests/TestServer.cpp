/*
 * Runs a real Server inside the test process. The constructor binds before it starts the thread,
 * so the port is known to clients at once, and a promise fulfilled after run() returns lets
 * endsWithin wait with a limit where a join would block.
 */
#include "TestServer.h"

#include <stdexcept>

namespace zarvok::site::http::test {

ServerOptions quickOptions()
{
    ServerOptions options;
    options.threads = 2;
    options.blockingThreads = 2;
    options.headerDeadline = std::chrono::milliseconds(500);
    options.bodyDeadline = std::chrono::milliseconds(500);
    options.idleTimeout = std::chrono::milliseconds(500);
    options.writeDeadline = std::chrono::milliseconds(500);
    options.shutdownGrace = std::chrono::milliseconds(2000);
    return options;
}

TestServer::TestServer(Router router, ServerOptions options) : server_(std::move(router), std::move(options))
{
    const auto port = server_.bind();
    if (!port)
        throw std::runtime_error("the test server cannot listen");
    port_ = *port;
    std::promise<void> ended;
    ended_ = ended.get_future();
    runner_ = std::jthread([this, ended = std::move(ended)]() mutable {
        server_.run();
        ended.set_value();
    });
}

TestServer::~TestServer()
{
    // The lambda takes no stop token, so the stop request of a jthread would not reach run(); the
    // server must be told to stop before the join.
    server_.stop();
    runner_.join();
}

site::test::HttpClient TestServer::client() const
{
    return site::test::HttpClient("127.0.0.1", port_, std::chrono::seconds(5));
}

bool TestServer::endsWithin(std::chrono::milliseconds limit)
{
    return ended_.wait_for(limit) == std::future_status::ready;
}

} // namespace zarvok::site::http::test
