// site-http-bench: serves a fixed 20 KB HTML page at "/" on the HTTP layer
// alone, to be measured with wrk beside a static server. It runs until
// killed.
//
//     site-http-bench [PORT] [THREADS]
#include "site/http/Server.h"

#include <charconv>
#include <iostream>
#include <string>

namespace {

using namespace zarvok::site;

constexpr std::size_t pageSize = 20 * 1024;

// Rows of a table, as the site's pages are, cut to exactly pageSize bytes.
std::string page()
{
    std::string html = "<!DOCTYPE html>\n<html><head><title>Bench</title></head><body><table>\n";
    for (int row = 1; html.size() < pageSize; ++row)
        html += "<tr><td>" + std::to_string(row) + "</td><td>Name " + std::to_string(row * 7) +
                "</td><td>trader</td><td>30</td></tr>\n";
    constexpr std::string_view end = "\n</table></body></html>\n";
    html.resize(pageSize - end.size());
    return html += end;
}

int number(const char* text, int otherwise)
{
    int value = otherwise;
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    http::ServerOptions options;
    options.port = argc > 1 ? number(argv[1], 8090) : 8090;
    if (argc > 2)
        options.threads = static_cast<std::size_t>(number(argv[2], 1));
    http::Router router;
    router.add(http::Method::Get, "/",
               [body = page()](const http::Request&) { return http::Response::html(200, body); });
    http::Server server(std::move(router), options);
    const auto port = server.bind();
    if (!port) {
        std::cerr << "site-http-bench: cannot listen on port " << options.port << "\n";
        return 1;
    }
    std::cout << "site-http-bench: serving http://127.0.0.1:" << *port << "/ with " << options.threads
              << " threads" << std::endl;
    server.run();
    return 0;
}
