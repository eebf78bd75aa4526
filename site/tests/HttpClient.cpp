/*
 * Sends one request at a time over a kept-alive connection and waits for the whole answer. The
 * public calls end in send, which builds the request and gives it to Connection::exchange; that
 * opens a stream when there is none and may try once more on a fresh one. The asynchronous
 * operations report into local variables, and running the io_context to its end after starting one
 * makes it a blocking step. An optional stream that is empty means the next request has to connect
 * first.
 */
#include "HttpClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <cctype>

namespace zarvok::site::test {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = net::ip::tcp;

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts are needed because std::tolower is undefined for negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string ClientResponse::header(std::string_view name) const
{
    for (const auto& [fieldName, value] : headers)
        if (sameName(fieldName, name))
            return value;
    return {};
}

// The socket and its buffer; each exchange runs the io_context until it is done or the timeout closes the socket.
class HttpClient::Connection {
public:
    Connection(std::string host, int port, std::chrono::milliseconds timeout)
        : host_(std::move(host)), port_(port), timeout_(timeout)
    {
    }

    std::optional<ClientResponse> exchange(const bhttp::request<bhttp::string_body>& request)
    {
        // Noted before the exchange, which opens or drops the stream itself.
        const bool reused = stream_.has_value();
        if (auto answer = exchangeOnce(request))
            return answer;
        // A kept-alive connection the server closed while it was idle: the request never reached it.
        if (reused && !answered_)
            return exchangeOnce(request);
        return std::nullopt;
    }

    std::string hostHeader() const { return host_ + ":" + std::to_string(port_); }

private:
    std::optional<ClientResponse> exchangeOnce(const bhttp::request<bhttp::string_body>& request)
    {
        answered_ = false;
        if (!stream_ && !open())
            return std::nullopt;
        beast::error_code written;
        // One deadline covers both the write and the read below, as it is not set again between
        // them.
        stream_->expires_after(timeout_);
        bhttp::async_write(*stream_, request, [&](beast::error_code error, std::size_t) { written = error; });
        runToEnd();
        // A server may answer (413, say) and close before taking the whole body; its answer is still there to read.
        bhttp::response_parser<bhttp::string_body> parser;
        // The parser's default limit would turn a very large body into an error.
        parser.body_limit(boost::none);
        // An answer to HEAD names the length of a body it does not send.
        parser.skip(request.method() == bhttp::verb::head);
        beast::error_code read;
        // buffer_ may keep bytes read beyond this answer, so it has to live as long as the stream
        // and not just for one call.
        bhttp::async_read(*stream_, buffer_, parser, [&](beast::error_code error, std::size_t bytes) {
            read = error;
            answered_ = bytes > 0;
        });
        runToEnd();
        // The stream is in an unknown state after a failed read, so it is dropped and the next
        // request starts on a new one.
        if (read) {
            stream_.reset();
            return std::nullopt;
        }
        const auto& message = parser.get();
        ClientResponse answer{static_cast<int>(message.result_int()), {}, message.body()};
        for (const auto& field : message)
            answer.headers.emplace_back(field.name_string(), field.value());
        // After a failed write the server may still expect the rest of the body, and a new request
        // would be taken for it.
        if (written || !message.keep_alive())
            stream_.reset();
        return answer;
    }

    bool open()
    {
        beast::error_code failed;
        tcp::resolver resolver(io_);
        const auto endpoints = resolver.resolve(host_, std::to_string(port_), failed);
        if (failed)
            return false;
        stream_.emplace(io_);
        // Bytes left from the old connection would be read as the start of the next answer.
        buffer_.clear();
        stream_->expires_after(timeout_);
        stream_->async_connect(endpoints, [&](beast::error_code error, const tcp::endpoint&) { failed = error; });
        runToEnd();
        if (failed) {
            stream_.reset();
            return false;
        }
        // Small requests go out at once instead of waiting to be joined with later data.
        stream_->socket().set_option(tcp::no_delay(true));
        return true;
    }

    void runToEnd()
    {
        // A run that ends for lack of work leaves the context stopped; without the restart the
        // next run would return at once and its handlers would not be called.
        io_.restart();
        io_.run();
    }

    std::string host_;
    int port_;
    std::chrono::milliseconds timeout_;
    // Declared before stream_, which uses it and must be destroyed first.
    net::io_context io_;
    std::optional<beast::tcp_stream> stream_;
    beast::flat_buffer buffer_;
    bool answered_ = false;
};

HttpClient::HttpClient(std::string host, int port, std::chrono::milliseconds timeout)
    : connection_(std::make_unique<Connection>(std::move(host), port, timeout))
{
}

// The moves and the destructor are defined here because unique_ptr needs the complete Connection
// to delete it. A client that was moved from has no connection and must not send until it is
// assigned a new one.
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;
HttpClient::~HttpClient() = default;

std::optional<ClientResponse> HttpClient::get(std::string_view target, const ClientHeaders& headers)
{
    return send("GET", target, {}, headers);
}

std::optional<ClientResponse> HttpClient::post(std::string_view target, std::string_view body,
                                               std::string_view contentType, const ClientHeaders& headers)
{
    ClientHeaders withType = headers;
    withType.emplace_back("Content-Type", std::string(contentType));
    return send("POST", target, body, withType);
}

std::optional<ClientResponse> HttpClient::send(std::string_view method, std::string_view target,
                                               std::string_view body, const ClientHeaders& headers)
{
    bhttp::request<bhttp::string_body> request;
    request.method_string(method);
    request.target(target);
    request.version(11);
    request.set(bhttp::field::host, connection_->hostHeader());
    // insert adds a field beside one of the same name, so a repeated header is sent as often as it
    // is listed.
    for (const auto& [name, value] : headers)
        request.insert(name, value);
    request.body() = std::string(body);
    // Sets the Content-Length. The three named methods get it even with an empty body, as a length
    // of 0, so the server need not guess whether a body follows.
    if (!body.empty() || method == "POST" || method == "PUT" || method == "PATCH")
        request.prepare_payload();
    return connection_->exchange(request);
}

} // namespace zarvok::site::test
