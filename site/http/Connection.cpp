/*
 * Serves one client's HTTP/1 requests as a loop of asynchronous steps: wait for bytes, read and
 * route the header, collect a body if there is one, run the handler, write the answer, log it and
 * wait again. Each pending operation holds a shared_ptr to the connection, which keeps it alive
 * until the operation completes. close() can run while an operation is pending, so completions
 * look at phase_ before they go on. request_ fills up during one round and is emptied in
 * onWritten(), while readHeader() resets the rest of the per-request state.
 */
#include "site/http/Connection.h"

#include "site/http/ErrorAnswer.h"
#include "site/http/Framing.h"
#include "site/http/HttpDate.h"
#include "site/http/ServerState.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <iostream>
#include <vector>

namespace zarvok::site::http {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = net::ip::tcp;

namespace {

constexpr std::uint32_t headerLimit = 8 * 1024;
// Holds the largest header; pipelined requests past it wait in the socket.
constexpr std::size_t bufferLimit = 16 * 1024;
// Most requests fit; the parser's reads grow the buffer for those that do not. Idle connections hold no more.
constexpr std::size_t firstRead = 1024;
// An asynchronous write uses these bytes after the function that started it has returned, so they
// need static storage.
constexpr std::string_view continueLine = "HTTP/1.1 100 Continue\r\n\r\n";

IpAddress addressOf(const tcp::endpoint& endpoint)
{
    const net::ip::address address = endpoint.address();
    return address.is_v4() ? IpAddress::fromV4(address.to_v4().to_bytes())
                           : IpAddress::fromV6(address.to_v6().to_bytes());
}

// A request the parser refused, as opposed to a connection that ended or timed out.
bool isMalformed(const beast::error_code& error)
{
    // The whole category of parser errors counts as a refusal, save the two that mean the client
    // stopped sending, between messages or inside one. Timeouts and socket errors belong to other
    // categories.
    return error.category() == bhttp::make_error_code(bhttp::error::bad_target).category() &&
           error != bhttp::error::end_of_stream && error != bhttp::error::partial_message;
}

// Methods whose HTTP/1.0 request carries a body even without a length: it then runs to the client's end of sending.
bool carriesBody(Method method)
{
    return method == Method::Post || method == Method::Put || method == Method::Patch;
}

bool hasLineBreakOrNul(std::string_view text)
{
    // The length 3 is given because a view made from the bare literal would end before the NUL.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// What makes an answer unwritable; empty when nothing does.
std::string_view faultIn(const Response& answer)
{
    // A status below 200 is interim in HTTP: the client would go on waiting for the final answer.
    if (answer.status < 200 || answer.status > 599)
        return "its status is not from 200 to 599";
    if (hasLineBreakOrNul(answer.contentType))
        return "its content type holds a line break";
    // A line break inside a field would end it early and make the rest of its value read as
    // another header.
    for (const auto& [name, value] : answer.headers)
        if (name.empty() || hasLineBreakOrNul(name) || hasLineBreakOrNul(value))
            return "a header of it is empty or holds a line break";
    return {};
}

// Frees what `value` holds; assigning it an empty value would keep its strings' capacity.
template <typename Value>
void release(Value& value)
{
    const Value released = std::move(value);
    value = Value();
}

} // namespace

// bufferLimit is only the buffer's maximum size; nothing is allocated yet. A prepare() that would
// take the buffer past it throws.
Connection::Connection(ServerState& server, tcp::socket socket, std::uint64_t id)
    : server_(server), id_(id), stream_(std::move(socket)), buffer_(bufferLimit)
{
    beast::error_code ignored;
    // Answers go out whole at once; Nagle's delay would hold their last segment for the client's ack.
    stream_.socket().set_option(tcp::no_delay(true), ignored);
    peer_ = addressOf(stream_.socket().remote_endpoint(ignored));
    peerText_ = peer_.text();
}

Connection::~Connection()
{
    // Runs when the last shared_ptr is gone, so no operation is pending. The connection is named
    // by id_, as shared_from_this() no longer works in a destructor.
    server_.forget(id_);
}

void Connection::start()
{
    net::dispatch(executor(), [self = shared_from_this()] {
        // The first request's header deadline runs from the connection's opening.
        self->stream_.expires_after(self->server_.options().headerDeadline);
        // firstRequest_ is still true, so neither waitForRequest() nor readHeader() restarts the
        // deadline just set.
        self->waitForRequest();
    });
}

void Connection::refuse()
{
    // Goes straight to writing without reading a byte, so the log fields that readHeader() would
    // set are filled in here. request_ stays empty, which makes onWritten() log peerText_ as the
    // client.
    net::dispatch(executor(), [self = shared_from_this()] {
        self->startedAt_ = std::chrono::system_clock::now();
        self->started_ = std::chrono::steady_clock::now();
        self->logMethod_ = "-";
        self->logTarget_ = "-";
        self->answerAndClose(503, nullptr);
    });
}

void Connection::stopGracefully()
{
    // In Waiting no byte of a new request has been taken up, so closing cuts nothing off. While
    // reading or handling, respond() turns lastAnswer_ into "Connection: close". An answer already
    // being written has its keep-alive settled; after it, waitForRequest() checks
    // server_.stopping().
    if (phase_ == Phase::Waiting)
        return close();
    lastAnswer_ = true;
}

void Connection::waitForRequest()
{
    phase_ = Phase::Waiting;
    if (server_.stopping())
        return close();
    // Pipelined bytes may have come in with the previous request. Reading the socket first could
    // then wait for a client that has sent all it means to send.
    if (buffer_.size() > 0)
        return readHeader();
    if (!firstRequest_)
        stream_.expires_after(server_.options().idleTimeout);
    stream_.async_read_some(buffer_.prepare(firstRead),
                            [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                                self->buffer_.commit(bytes);
                                if (self->phase_ == Phase::Closed)
                                    return;
                                if (error)
                                    return self->close();
                                self->readHeader();
                            });
}

void Connection::readHeader()
{
    phase_ = Phase::Reading;
    // The wall clock gives the log its time of day; the steady clock measures the duration, which
    // a clock change must not bend. For a pipelined request both start here, once the answer
    // before it is out.
    startedAt_ = std::chrono::system_clock::now();
    started_ = std::chrono::steady_clock::now();
    logMethod_ = "-";
    logTarget_ = "-";
    match_ = {};
    version_ = 11;
    lastAnswer_ = false;
    // A parser reads a single message, so each request gets a new one.
    parser_.emplace();
    parser_->header_limit(headerLimit);
    // Judged against the route's limit once the header names the route.
    parser_->body_limit(boost::none);
    // Replaces the idle timeout, which was running until the first byte came.
    if (!firstRequest_)
        stream_.expires_after(server_.options().headerDeadline);
    firstRequest_ = false;
    bhttp::async_read_header(stream_, buffer_, *parser_,
                             [self = shared_from_this()](beast::error_code error, std::size_t) {
                                 self->onHeader(error);
                             });
}

void Connection::onHeader(beast::error_code error)
{
    if (phase_ == Phase::Closed)
        return;
    // Must come before isMalformed(), which would count this parser error too and answer 400.
    if (error == bhttp::error::header_limit)
        return answerAndClose(431, nullptr);
    if (error)
        return isMalformed(error) ? answerAndClose(400, nullptr) : close();

    const auto& header = parser_->get();
    version_ = header.version();
    logMethod_ = header.method_string();
    logTarget_ = header.target();
    request_.method = methodNamed(header.method_string());
    // onWritten() left request_ empty, so no field of an earlier request remains.
    for (const auto& field : header)
        request_.headers.emplace_back(field.name_string(), field.value());
    // Collected in a second loop because the views point into request_.headers: while that still
    // grows, its strings can move and leave views dangling. Repeated fields are kept in the order
    // sent.
    std::vector<std::string_view> forwardedFor;
    for (const auto& [name, value] : request_.headers)
        if (sameToken(name, "X-Forwarded-For"))
            forwardedFor.push_back(value);
    request_.client = forwardedFor.empty() ? peerText_ : server_.proxies().client(peer_, forwardedFor).text();
    // Only origin-form: an absolute URL or '*' names nothing served here.
    const std::string_view target = header.target();
    if (!target.starts_with('/'))
        return answerAndClose(400, &request_);
    // "/entries/7?x=1" has its '?' at 10, giving path "/entries/7" and query "x=1". Without a '?',
    // npos makes substr() take the whole target.
    const std::size_t question = target.find('?');
    request_.path = target.substr(0, question);
    if (question != std::string_view::npos)
        request_.query = target.substr(question + 1);

    // Routing comes before the body is judged, since the body limit belongs to the route.
    match_ = server_.router().match(request_.method, request_.path);
    const Framing framing = framingOf(request_.headers, version_);
    if (framing.kind == Framing::Kind::Ambiguous)
        return answerAndClose(400, &request_);
    // A declared length is refused before any body is read or "100 Continue" is sent. A chunked
    // body gives no length here; the parser's limit set below stops it as it arrives, and onBody()
    // answers 413.
    if (framing.kind == Framing::Kind::Length && framing.length > match_.options.bodyLimit)
        return answerAndClose(413, &request_);
    // Must precede is_done(), because the parser takes a request without a length to be complete.
    // The end of the stream marks the end of this body, so no further request can follow and the
    // answer is the last.
    if (framing.kind == Framing::Kind::None && version_ == 10 && carriesBody(request_.method)) {
        lastAnswer_ = true;
        stream_.expires_after(server_.options().bodyDeadline);
        return readToEnd();
    }
    if (parser_->is_done())
        return dispatch();
    parser_->body_limit(match_.options.bodyLimit);
    stream_.expires_after(server_.options().bodyDeadline);
    // Such a client may hold its body back until this line arrives, so the read starts only after
    // the write is done. HTTP/1.0 has no interim answers.
    if (version_ == 11 && sameToken(request_.header("Expect"), "100-continue")) {
        return net::async_write(stream_, net::buffer(continueLine),
                                [self = shared_from_this()](beast::error_code error, std::size_t) {
                                    if (self->phase_ == Phase::Closed)
                                        return;
                                    if (error)
                                        return self->close();
                                    self->readBody();
                                });
    }
    readBody();
}

void Connection::readBody()
{
    bhttp::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
        self->onBody(error);
    });
}

void Connection::onBody(beast::error_code error)
{
    if (phase_ == Phase::Closed)
        return;
    if (error == bhttp::error::body_limit)
        return answerAndClose(413, &request_);
    if (error)
        return isMalformed(error) ? answerAndClose(400, &request_) : close();
    // Only the body is moved out; dispatch() still asks the parser for keep_alive().
    request_.body = std::move(parser_->get().body());
    dispatch();
}

void Connection::readToEnd()
{
    // The first round takes body bytes that were read along with the header, later ones what the
    // last read brought. The deadline set in onHeader() is not renewed between rounds, so it
    // covers the whole body.
    const auto pending = buffer_.data();
    request_.body.append(static_cast<const char*>(pending.data()), pending.size());
    // The buffer must be empty before prepare(bufferLimit) below, which asks for its full maximum
    // size and would throw if anything were left in it.
    buffer_.consume(pending.size());
    if (request_.body.size() > match_.options.bodyLimit)
        return answerAndClose(413, &request_);
    stream_.async_read_some(buffer_.prepare(bufferLimit),
                            [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                                self->buffer_.commit(bytes);
                                if (self->phase_ == Phase::Closed)
                                    return;
                                // Here the end of the stream is the normal end of the body, not a
                                // broken request.
                                if (error == net::error::eof)
                                    return self->dispatch();
                                if (error)
                                    return self->close();
                                self->readToEnd();
                            });
}

void Connection::dispatch()
{
    phase_ = Phase::Handling;
    // Only ever sets the flag, so a stop request or a body read to the stream's end keeps its
    // effect.
    if (!parser_->get().keep_alive())
        lastAnswer_ = true;
    if (const Handler* handler = match_.handler) {
        if (!match_.options.blocking)
            return respond(invoke(*handler));
        // The request and match stay untouched until the answer is posted back to this strand.
        net::post(server_.blockingPool(), [self = shared_from_this(), handler, executor = executor()] {
            Response answer = self->invoke(*handler);
            // phase_ and stream_ belong to the strand, so the pool thread leaves them alone. If
            // the connection was closed meanwhile, the answer is dropped and no log line is
            // written.
            net::post(executor, [self, answer = std::move(answer)]() mutable {
                if (self->phase_ != Phase::Closed)
                    self->respond(std::move(answer));
            });
        });
        return;
    }
    // An empty allow list means 404; otherwise the path exists for other methods, and HTTP
    // requires a 405 to list them in Allow.
    if (match_.allow.empty())
        return respond(errorAnswer(server_.options(), 404, &request_));
    Response answer = errorAnswer(server_.options(), 405, &request_);
    answer.headers.emplace_back("Allow", match_.allow);
    respond(std::move(answer));
}

// Runs on the strand or on a pool thread. Whether the handler throws or returns an answer that
// cannot be written, the reason goes to stderr and the client gets a 500, so respond() is reached
// either way.
Response Connection::invoke(const Handler& handler)
{
    std::string failure;
    try {
        Response answer = handler(request_);
        const std::string_view fault = faultIn(answer);
        if (fault.empty())
            return answer;
        failure = "its answer cannot be sent: " + std::string(fault);
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "an exception of an unknown type";
    }
    std::cerr << "http: " + logMethod_ + " " + request_.path + ": " + failure + "\n";
    return errorAnswer(server_.options(), 500, &request_);
}

// After a refusal, unread parts of the request may still be on their way, and they would be taken
// for the next request if the connection stayed open. `partial` is null when no usable header was
// read.
void Connection::answerAndClose(int status, const Request* partial)
{
    lastAnswer_ = true;
    respond(errorAnswer(server_.options(), status, partial));
}

void Connection::respond(Response answer)
{
    phase_ = Phase::Writing;
    response_ = {};
    response_.version(version_);
    response_.result(static_cast<unsigned>(answer.status));
    // A default header is left out when the answer brings one of the same name, in any letter
    // case, or a content type of its own.
    const auto setByAnswer = [&](std::string_view name) {
        if (sameToken(name, "Content-Type") && !answer.contentType.empty())
            return true;
        return std::ranges::any_of(answer.headers, [&](const Header& header) { return sameToken(header.first, name); });
    };
    for (const auto& [name, value] : server_.options().defaultHeaders)
        if (!setByAnswer(name))
            response_.insert(name, value);
    // insert() keeps repeated names, such as two Set-Cookie fields. The set() calls below replace
    // instead, so contentType wins over a Content-Type in the headers, and Date is the server's
    // own.
    for (const auto& [name, value] : answer.headers)
        response_.insert(name, value);
    if (!answer.contentType.empty())
        response_.set(bhttp::field::content_type, answer.contentType);
    response_.set(bhttp::field::date, httpDateNow());
    response_.keep_alive(!lastAnswer_ && !server_.stopping());
    const bool bodiless = answer.status == 204 || answer.status == 304;
    // HEAD announces the length without the bytes: a 5120-byte body gives "Content-Length: 5120"
    // and nothing after the header. 204 and 304 go out with neither, even if the handler filled in
    // a body.
    if (request_.method == Method::Head && !bodiless) {
        response_.content_length(answer.body.size());
    } else if (!bodiless) {
        response_.body() = std::move(answer.body);
        response_.prepare_payload();
    }
    stream_.expires_after(server_.options().writeDeadline);
    bhttp::async_write(stream_, response_, [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
        self->onWritten(error, bytes);
    });
}

void Connection::onWritten(beast::error_code error, std::size_t bytes)
{
    // Logged even when the write failed or the connection was closed, with the bytes that did go
    // out. It must come before the release below, as the client and status are read from request_
    // and response_.
    if (server_.accessLog().enabled())
        server_.accessLog().add({startedAt_, request_.client.empty() ? peerText_ : request_.client, logMethod_,
                                 logTarget_, static_cast<int>(response_.result_int()), bytes,
                                 std::chrono::steady_clock::now() - started_});
    const bool keepAlive = response_.keep_alive();
    // A connection kept alive holds nothing of the request it has answered.
    release(request_);
    release(response_);
    parser_.reset();
    if (phase_ == Phase::Closed)
        return;
    if (error || !keepAlive)
        return close();
    waitForRequest();
}

void Connection::close()
{
    if (phase_ == Phase::Closed)
        return;
    // Set before the socket is closed, so that the completions this aborts find Closed and stop.
    // It also makes a second close() do nothing.
    phase_ = Phase::Closed;
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
}

} // namespace zarvok::site::http
