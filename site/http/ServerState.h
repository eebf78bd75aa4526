#pragma once

#include "site/http/AccessLog.h"
#include "site/http/Router.h"
#include "site/http/ServerOptions.h"
#include "site/http/TrustedProxies.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace zarvok::site::http {

class Connection;

// A server's whole state: its routes and options, its threads, its listening socket, and the open connections
// that a stop walks through.
class ServerState {
public:
    ServerState(Router router, ServerOptions options);
    ServerState(const ServerState&) = delete;
    ServerState& operator=(const ServerState&) = delete;
    ~ServerState();

    std::optional<int> bind();
    void run();
    void stop();

    const Router& router() const { return router_; }
    const ServerOptions& options() const { return options_; }
    const TrustedProxies& proxies() const { return proxies_; }
    AccessLog& accessLog() { return accessLog_; }
    boost::asio::thread_pool& blockingPool() { return blockingPool_; }
    bool stopping() const { return stopping_; }
    // Called as a connection ends, from any thread.
    void forget(std::uint64_t id);

private:
    using Strand = boost::asio::strand<boost::asio::io_context::executor_type>;

    struct Enrolled {
        std::weak_ptr<Connection> connection;
        // Whether it counts toward maxConnections: those refused with 503 do not.
        bool counted = false;
    };

    void accept();
    void onAccept(boost::system::error_code error, boost::asio::ip::tcp::socket socket);
    // Whether the connection is served; it is refused past maxConnections.
    bool enroll(const std::shared_ptr<Connection>& connection);
    void beginStop();
    // Calls `action` with each open connection, on that connection's strand.
    template <typename Action>
    void forEachConnection(Action action);

    const Router router_;
    const ServerOptions options_;
    const TrustedProxies proxies_;
    AccessLog accessLog_;

    std::mutex connectionsMutex_;
    std::unordered_map<std::uint64_t, Enrolled> connections_;
    std::size_t counted_ = 0;
    std::uint64_t nextId_ = 0;
    std::atomic<bool> stopping_ = false;
    // Set once no thread runs the io_context any more: connections ending then must not touch it.
    std::atomic<bool> ended_ = false;

    // Declared after what connections use, so that connections still held by handlers end before it.
    boost::asio::io_context io_;
    Strand acceptStrand_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer acceptRetry_;
    boost::asio::steady_timer grace_;
    // Last: its threads are joined first, while everything their jobs touch still exists.
    boost::asio::thread_pool blockingPool_;
};

} // namespace zarvok::site::http
