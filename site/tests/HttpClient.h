#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvok::site::test {

using ClientHeaders = std::vector<std::pair<std::string, std::string>>;

struct ClientResponse {
    int status = 0;
    ClientHeaders headers;
    std::string body;

    // The first header field named `name`, letter case aside; empty when absent.
    std::string header(std::string_view name) const;
};

// A synchronous HTTP/1.1 client for tests. It keeps one connection to host:port alive, opening it on first use and
// again when the server has closed it. Each call waits at most `timeout`; none when no answer came (refused,
// closed, timed out or unreadable).
class HttpClient {
public:
    HttpClient(std::string host, int port, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    HttpClient(HttpClient&&) noexcept;
    HttpClient& operator=(HttpClient&&) noexcept;
    ~HttpClient();

    std::optional<ClientResponse> get(std::string_view target, const ClientHeaders& headers = {});
    std::optional<ClientResponse> post(std::string_view target, std::string_view body, std::string_view contentType,
                                       const ClientHeaders& headers = {});
    // Any method, e.g. "PUT" or "DELETE"; a Content-Type goes among `headers`.
    std::optional<ClientResponse> send(std::string_view method, std::string_view target, std::string_view body = {},
                                       const ClientHeaders& headers = {});

private:
    class Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace zarvok::site::test
