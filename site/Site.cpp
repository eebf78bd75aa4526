#include "site/Site.h"

#include "site/CodeValidator.h"
#include "site/EmbeddedFiles.h"
#include "site/EntryJson.h"
#include "site/Pages.h"
#include "site/Timestamp.h"
#include "site/WorkerPool.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <thread>

namespace zarvok::site {

namespace {

constexpr std::size_t bodyLimit = 4096;
constexpr std::size_t queuedConnectionLimit = 256;
constexpr std::int64_t largestApiLimit = 100;
constexpr std::int64_t defaultApiLimit = 50;
constexpr std::int64_t placesAroundEntry = 5;

constexpr std::string_view htmlType = "text/html; charset=utf-8";
constexpr std::string_view jsonType = "application/json";

// Pages load nothing from elsewhere, run no script and post only here.
const httplib::Headers securityHeaders{
    {"Content-Security-Policy",
     "default-src 'none'; img-src 'self'; style-src 'self'; form-action 'self'; base-uri 'none'; "
     "frame-ancestors 'none'"},
    {"X-Content-Type-Options", "nosniff"},
    {"Referrer-Policy", "no-referrer"},
};

// A whole decimal number from 0 up, or none.
std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < 0)
        return std::nullopt;
    return value;
}

void sendJson(httplib::Response& response, int status, const nlohmann::json& body)
{
    response.status = status;
    response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), jsonType.data());
}

void sendError(httplib::Response& response, int status, std::string_view message)
{
    sendJson(response, status, {{"error", message}});
}

void sendHtml(httplib::Response& response, int status, const std::string& html)
{
    response.status = status;
    response.set_content(html, htmlType.data());
}

void sendFile(httplib::Response& response, std::string_view bytes, const char* type)
{
    response.set_header("Cache-Control", "public, max-age=86400");
    response.set_content(bytes.data(), bytes.size(), type);
}

std::optional<std::int64_t> idIn(const httplib::Request& request)
{
    return wholeNumber(request.matches[1].str());
}

std::string_view tooManyMessage()
{
    return "Too many submissions from your address; wait a minute and try again.";
}

std::string_view hiddenMessage()
{
    return "This code's entry has been taken off the table.";
}

std::string_view errorText(int status)
{
    switch (status) {
    case 404: return "There is nothing here.";
    case 413: return "The request is larger than 4 KiB.";
    case 500: return "Something went wrong on the server.";
    default: return "The request was not understood.";
    }
}

} // namespace

std::size_t workerCount()
{
    return std::max(16u, 8 * std::thread::hardware_concurrency());
}

Site::Site(Store& store, int submitRate) : store_(store), limiter_(submitRate)
{
    // The server owns the queue it is given.
    server_.new_task_queue = [] { return std::make_unique<WorkerPool>(workerCount(), queuedConnectionLimit).release(); };
    // Answers go out at once instead of waiting for the client's delayed ack.
    server_.set_tcp_nodelay(true);
    server_.set_payload_max_length(bodyLimit);
    server_.set_read_timeout(5);
    server_.set_write_timeout(5);
    server_.set_keep_alive_timeout(2);
    // A kept-alive connection holds its worker; a cap lets others take turns.
    server_.set_keep_alive_max_count(100);
    server_.set_default_headers(securityHeaders);
    addApi();
    addPages();
    addFiles();
    addGuards();
}

std::optional<int> Site::bind(const std::string& host, int port)
{
    if (port == 0) {
        const int bound = server_.bind_to_any_port(host);
        return bound > 0 ? std::optional<int>(bound) : std::nullopt;
    }
    return server_.bind_to_port(host, port) ? std::optional<int>(port) : std::nullopt;
}

bool Site::run()
{
    return server_.listen_after_bind();
}

void Site::stop()
{
    server_.stop();
}

bool Site::allowSubmission(const httplib::Request& request)
{
    return limiter_.allow(request.remote_addr, RateLimiter::Clock::now());
}

void Site::addApi()
{
    server_.Post("/api/codes", [this](const httplib::Request& request, httplib::Response& response) {
        if (!allowSubmission(request))
            return sendError(response, 429, tooManyMessage());
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_discarded())
            return sendError(response, 400, "The body is not JSON.");
        if (!body.is_object() || !body.contains("code") || !body["code"].is_string())
            return sendError(response, 400, "The body needs a \"code\" text.");
        const auto checked = checkCode(body["code"].get<std::string>());
        if (const auto* refusal = std::get_if<Refusal>(&checked))
            return sendError(response, 400, refusal->reason);
        const SubmitResult result = store_.submit(std::get<ValidCode>(checked), secondsNow());
        if (result.outcome == SubmitOutcome::Hidden)
            return sendError(response, 403, hiddenMessage());
        sendJson(response, result.outcome == SubmitOutcome::Added ? 201 : 200, entryJson(*result.entry));
    });

    server_.Get("/api/scores", [this](const httplib::Request& request, httplib::Response& response) {
        const auto offset = request.has_param("offset") ? wholeNumber(request.get_param_value("offset"))
                                                        : std::optional<std::int64_t>(0);
        const auto limit = request.has_param("limit") ? wholeNumber(request.get_param_value("limit"))
                                                      : std::optional<std::int64_t>(defaultApiLimit);
        if (!offset)
            return sendError(response, 400, "The offset must be a whole number from 0 up.");
        if (!limit || *limit > largestApiLimit)
            return sendError(response, 400, "The limit must be a whole number from 0 to 100.");
        sendJson(response, 200, pageJson(store_.page(*offset, *limit)));
    });

    server_.Get(R"(/api/entries/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        const auto id = idIn(request);
        const auto entry = id ? store_.entry(*id) : std::nullopt;
        if (!entry)
            return sendError(response, 404, "There is no such entry on the table.");
        sendJson(response, 200, entryJson(*entry));
    });

    server_.Get("/healthz", [this](const httplib::Request&, httplib::Response& response) {
        try {
            store_.page(0, 0);
            response.set_content("ok\n", "text/plain");
        } catch (const StoreError& error) {
            std::cerr << "zarvok-site: health check: " << error.what() << "\n";
            response.status = 503;
            response.set_content("database unavailable\n", "text/plain");
        }
    });
}

void Site::addPages()
{
    server_.Get("/", [this](const httplib::Request& request, httplib::Response& response) {
        const auto asked = wholeNumber(request.get_param_value("page"));
        const std::int64_t number = asked && *asked >= 1 && *asked < (std::int64_t{1} << 40) ? *asked : 1;
        sendHtml(response, 200, tablePage(store_.page((number - 1) * rowsPerPage, rowsPerPage), number));
    });

    server_.Get(R"(/entries/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        const auto id = idIn(request);
        const auto entry = id ? store_.entry(*id) : std::nullopt;
        if (!entry)
            return sendHtml(response, 404, messagePage("No such entry", "There is no such entry on the table."));
        const std::int64_t first = std::max<std::int64_t>(0, entry->place - 1 - placesAroundEntry);
        sendHtml(response, 200, entryPage(*entry, store_.page(first, 2 * placesAroundEntry + 1)));
    });

    server_.Post("/submit", [this](const httplib::Request& request, httplib::Response& response) {
        if (!allowSubmission(request))
            return sendHtml(response, 429, messagePage("Slow down", tooManyMessage()));
        const std::string pasted = request.get_param_value("code");
        const auto checked = checkCode(pasted);
        if (const auto* refusal = std::get_if<Refusal>(&checked))
            return sendHtml(response, 400, refusedPage(refusal->reason, pasted));
        const SubmitResult result = store_.submit(std::get<ValidCode>(checked), secondsNow());
        if (result.outcome == SubmitOutcome::Hidden)
            return sendHtml(response, 403, messagePage("Taken off the table", hiddenMessage()));
        response.status = 303;
        response.set_header("Location", "/entries/" + std::to_string(result.entry->id));
    });
}

void Site::addFiles()
{
    server_.Get("/site.css", [](const httplib::Request&, httplib::Response& response) {
        sendFile(response, stylesheet(), "text/css; charset=utf-8");
    });
    server_.Get("/banner.bmp", [](const httplib::Request&, httplib::Response& response) {
        sendFile(response, bannerBitmap(), "image/bmp");
    });
    server_.Get("/favicon.ico", [](const httplib::Request&, httplib::Response& response) {
        sendFile(response, appIcon(), "image/x-icon");
    });
}

void Site::addGuards()
{
    // Fills the answers that the library makes itself (404, 413) and those
    // of a failed handler; an answer with a body keeps it.
    server_.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request& request, httplib::Response& response) {
            if (!response.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            if (request.path.starts_with("/api/"))
                sendError(response, response.status, errorText(response.status));
            else
                sendHtml(response, response.status, messagePage("Sorry", errorText(response.status)));
            return httplib::Server::HandlerResponse::Handled;
        }));
    server_.set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, std::exception_ptr failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                std::cerr << "zarvok-site: " << request.method << " " << request.path << ": " << error.what()
                          << "\n";
            } catch (...) {
                std::cerr << "zarvok-site: " << request.method << " " << request.path << ": unknown failure\n";
            }
            response.status = 500;
            response.body.clear();
        });
}

} // namespace zarvok::site
