/*
 * Opens the listening socket, accepts connections, keeps a register of them and winds everything
 * down, with Server forwarding to ServerState. bind comes before run, which holds its caller until
 * the io_context is stopped. Accepting, its retry timer and the grace timer share acceptStrand_,
 * so their handlers never overlap; the register is reached from other threads too and is guarded
 * by connectionsMutex_. A stop ends run either when the last connection is forgotten or when the
 * grace runs out.
 */
#include "site/http/Server.h"

#include "site/http/Connection.h"
#include "site/http/ServerState.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>

#include <thread>
#include <vector>

namespace zarvok::site::http {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// How long accepting pauses when the system refuses (out of descriptors, say), instead of spinning.
constexpr std::chrono::milliseconds acceptPause{50};

// Tries the host as a literal address first, "[::1]" as "::1", and asks the resolver only for
// names, taking the first address found. The lookup blocks the caller. The port must already be
// within 0 to 65535, or the cast would wrap it.
std::optional<tcp::endpoint> endpointOf(std::string host, int port)
{
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    const auto portNumber = static_cast<unsigned short>(port);
    boost::system::error_code error;
    const net::ip::address address = net::ip::make_address(host, error);
    if (!error)
        return tcp::endpoint(address, portNumber);
    net::io_context resolving;
    tcp::resolver resolver(resolving);
    const auto found = resolver.resolve(host, std::to_string(port), error);
    if (error || found.empty())
        return std::nullopt;
    return found.begin()->endpoint();
}

} // namespace

// `options` has been moved from once options_ is set, so the members after it read options_, which
// is declared before them.
ServerState::ServerState(Router router, ServerOptions options)
    : router_(std::move(router)),
      options_(std::move(options)),
      proxies_(options_.trustedProxies),
      accessLog_(options_.accessLog),
      io_(static_cast<int>(std::max<std::size_t>(1, options_.threads))),
      acceptStrand_(net::make_strand(io_)),
      acceptor_(acceptStrand_),
      acceptRetry_(acceptStrand_),
      grace_(acceptStrand_),
      blockingPool_(std::max<std::size_t>(1, options_.blockingThreads))
{
}

ServerState::~ServerState()
{
    // Set before the members are destroyed, so that a connection ending along with them does not
    // call io_.stop() through forget.
    ended_ = true;
}

std::optional<int> ServerState::bind()
{
    if (options_.port < 0 || options_.port > 65535)
        return std::nullopt;
    const auto endpoint = endpointOf(options_.host, options_.port);
    if (!endpoint)
        return std::nullopt;
    boost::system::error_code error;
    // Each step runs only if those before it succeeded, so `error` keeps the first failure and one
    // check at the end closes the socket.
    acceptor_.open(endpoint->protocol(), error);
    if (!error)
        acceptor_.set_option(tcp::acceptor::reuse_address(true), error);
    // "::" takes IPv4 clients too.
    if (!error && endpoint->address().is_v6() && endpoint->address().is_unspecified())
        acceptor_.set_option(net::ip::v6_only(false), error);
    if (!error)
        acceptor_.bind(*endpoint, error);
    if (!error)
        acceptor_.listen(net::socket_base::max_listen_connections, error);
    if (error) {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        return std::nullopt;
    }
    // Asked of the socket, since with port 0 the system has chosen the number.
    return acceptor_.local_endpoint().port();
}

void ServerState::run()
{
    // Posted to the strand rather than called, as handlers there may already be running on other
    // threads by the time it is its turn.
    if (acceptor_.is_open())
        net::post(acceptStrand_, [this] { accept(); });
    // Keeps the threads running while no connection is open; the stop ends them with io_.stop().
    auto work = net::make_work_guard(io_);
    {
        std::vector<std::jthread> threads;
        // Counts from 1 because the calling thread runs the io_context too: 4 threads means three
        // started here, and 0 still leaves one. The jthreads join at the end of the block, so the
        // code after it runs alone.
        for (std::size_t i = 1; i < options_.threads; ++i)
            threads.emplace_back([this] { io_.run(); });
        io_.run();
    }
    // Past the grace: what is still queued closes the connections left, at once.
    io_.restart();
    // Runs what is ready without waiting for more; unless restarted first, a stopped io_context
    // would return at once.
    io_.poll();
    accessLog_.flush();
}

void ServerState::stop()
{
    // Only the first call posts beginStop. One made before run() waits in the queue until run()
    // starts the threads.
    if (stopping_.exchange(true))
        return;
    net::post(acceptStrand_, [this] { beginStop(); });
}

void ServerState::accept()
{
    // The new socket gets a strand of its own: its handlers do not overlap one another, yet run
    // beside those of other connections.
    acceptor_.async_accept(net::make_strand(io_), [this](boost::system::error_code error, tcp::socket socket) {
        onAccept(error, std::move(socket));
    });
}

void ServerState::onAccept(boost::system::error_code error, tcp::socket socket)
{
    if (stopping_ || error == net::error::operation_aborted)
        return;
    if (error) {
        acceptRetry_.expires_after(acceptPause);
        acceptRetry_.async_wait([this](boost::system::error_code waited) {
            if (!waited && !stopping_)
                accept();
        });
        return;
    }
    // nextId_ needs no lock, being used only here, on acceptStrand_.
    auto connection = std::make_shared<Connection>(*this, std::move(socket), nextId_++);
    if (enroll(connection))
        connection->start();
    else
        connection->refuse();
    accept();
}

bool ServerState::enroll(const std::shared_ptr<Connection>& connection)
{
    std::lock_guard lock(connectionsMutex_);
    const bool counted = counted_ < options_.maxConnections;
    if (counted)
        ++counted_;
    // A refused connection is registered too, uncounted, so that a stop reaches it and waits for
    // it as for the others.
    connections_.emplace(connection->id(), Enrolled{connection, counted});
    return counted;
}

void ServerState::forget(std::uint64_t id)
{
    std::lock_guard lock(connectionsMutex_);
    const auto enrolled = connections_.find(id);
    // A second call for the same id ends here, so counted_ drops once per connection.
    if (enrolled == connections_.end())
        return;
    if (enrolled->second.counted)
        --counted_;
    connections_.erase(enrolled);
    if (connections_.empty() && stopping_ && !ended_)
        io_.stop();
}

template <typename Action>
void ServerState::forEachConnection(Action action)
{
    // Strong references are gathered under the lock and the jobs posted after its release. Each
    // job holds its connection, which thus lives until `action` has run.
    std::vector<std::shared_ptr<Connection>> open;
    {
        std::lock_guard lock(connectionsMutex_);
        for (const auto& [id, enrolled] : connections_)
            if (auto connection = enrolled.connection.lock())
                open.push_back(std::move(connection));
    }
    for (auto& connection : open)
        net::post(connection->executor(), [connection, action] { action(*connection); });
}

void ServerState::beginStop()
{
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    acceptRetry_.cancel();
    {
        // The lock must end with this block, as forEachConnection takes the same mutex. With no
        // connection open no forget would follow to stop the io_context, so it is stopped here.
        std::lock_guard lock(connectionsMutex_);
        if (connections_.empty()) {
            io_.stop();
            return;
        }
    }
    forEachConnection([](Connection& connection) { connection.stopGracefully(); });
    grace_.expires_after(options_.shutdownGrace);
    grace_.async_wait([this](boost::system::error_code error) {
        if (error)
            return;
        // These closes are only posted, and io_.stop() may overtake them; run() then carries them
        // out in its final poll.
        forEachConnection([](Connection& connection) { connection.close(); });
        io_.stop();
    });
}

Server::Server(Router router, ServerOptions options)
    : state_(std::make_unique<ServerState>(std::move(router), std::move(options)))
{
}

// Defined here, where ServerState is a complete type, as the unique_ptr needs to delete it.
Server::~Server() = default;

std::optional<int> Server::bind()
{
    return state_->bind();
}

void Server::run()
{
    state_->run();
}

void Server::stop()
{
    state_->stop();
}

} // namespace zarvok::site::http
