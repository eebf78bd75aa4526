#pragma once

#include "site/http/IpAddress.h"
#include "site/http/Request.h"
#include "site/http/Response.h"
#include "site/http/Router.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zarvok::site::http {

class ServerState;

// One client's connection. It reads one request at a time (pipelined ones wait in its buffer), each within the
// header and body deadlines and its route's body limit, answers it, and waits for the next within the idle timeout.
// Everything it does runs on its own strand: stopGracefully() and close() are posted there.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(ServerState& server, boost::asio::ip::tcp::socket socket, std::uint64_t id);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    std::uint64_t id() const { return id_; }
    boost::asio::any_io_executor executor() { return stream_.get_executor(); }

    // Serves its requests.
    void start();
    // Answers 503 at once and closes: the server is full.
    void refuse();
    // Closes now when waiting for a request; else lets the request being served finish, as the last.
    void stopGracefully();
    // Closes at once, whatever it is doing.
    void close();

private:
    enum class Phase { Waiting, Reading, Handling, Writing, Closed };
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    void waitForRequest();
    void readHeader();
    void onHeader(boost::beast::error_code error);
    void readBody();
    void onBody(boost::beast::error_code error);
    void readToEnd();
    void dispatch();
    Response invoke(const Handler& handler);
    void answerAndClose(int status, const Request* partial);
    void respond(Response answer);
    void onWritten(boost::beast::error_code error, std::size_t bytes);

    ServerState& server_;
    const std::uint64_t id_;
    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    Phase phase_ = Phase::Waiting;
    bool firstRequest_ = true;
    // The answer being made is the last on this connection.
    bool lastAnswer_ = false;
    IpAddress peer_;
    std::string peerText_;

    // The request being served.
    Request request_;
    Router::Match match_;
    unsigned version_ = 11;
    std::chrono::system_clock::time_point startedAt_;
    std::chrono::steady_clock::time_point started_;
    std::string logMethod_;
    std::string logTarget_;
};

} // namespace zarvok::site::http
