#pragma once

#include "site/http/Server.h"
#include "site/tests/HttpClient.h"

#include <chrono>
#include <future>
#include <thread>

namespace zarvok::site::http::test {

// Deadlines short enough for tests to watch them pass: tenths of a second.
ServerOptions quickOptions();

// A Server on a free loopback port, running on a thread of its own until stop() or the end.
class TestServer {
public:
    explicit TestServer(Router router, ServerOptions options = quickOptions());
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;
    ~TestServer();

    int port() const { return port_; }
    site::test::HttpClient client() const;
    void stop() { server_.stop(); }
    // Whether run() has returned within `limit`.
    bool endsWithin(std::chrono::milliseconds limit);

private:
    Server server_;
    int port_ = 0;
    std::future<void> ended_;
    std::jthread runner_;
};

} // namespace zarvok::site::http::test
