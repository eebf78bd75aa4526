#include "site/PlayRoutes.h"

#include "site/Pages.h"
#include "site/http/AcceptEncoding.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zarvok::site {

namespace {

using http::Header;
using http::Method;
using http::Request;
using http::Response;

constexpr std::string_view indexName = "index.html";
constexpr std::string_view revalidate = "no-cache";
constexpr std::string_view aYearUnchanged = "public, max-age=31536000, immutable";

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> fileTypes{{
    {".js", "text/javascript"},
    {".wasm", "application/wasm"},
    {".css", "text/css"},
    {".wav", "audio/wav"},
    {".png", "image/png"},
    {".bmp", "image/bmp"},
    {".ico", "image/x-icon"},
    {".json", "application/json"},
    {".html", "text/html; charset=utf-8"},
}};

Response withPolicy(Response response)
{
    response.headers.emplace_back("Content-Security-Policy", std::string(playPolicy));
    return response;
}

// Whether If-None-Match names `etag`, weak or strong, or is "*".
bool noneMatchHas(std::string_view ifNoneMatch, std::string_view etag)
{
    while (!ifNoneMatch.empty()) {
        const std::size_t comma = ifNoneMatch.find(',');
        std::string_view tag = http::trimmed(ifNoneMatch.substr(0, comma));
        ifNoneMatch = comma == std::string_view::npos ? std::string_view() : ifNoneMatch.substr(comma + 1);
        if (tag.starts_with("W/"))
            tag.remove_prefix(2);
        if (tag == "*" || tag == etag)
            return true;
    }
    return false;
}

// A file of the folder, or its gzip sibling for a client that takes gzip.
Response fileAnswer(const PlayFolder& folder, std::string_view name, std::string_view caching, const Request& request)
{
    const PlayFile* plain = folder.find(name);
    if (!plain)
        return withPolicy(Response::html(404, messagePage("Sorry", "There is nothing here.")));
    const PlayFile* gzipped = folder.find(std::string(name) + ".gz");
    const bool sendGzipped = gzipped && http::acceptsGzip(request.header("Accept-Encoding"));
    const PlayFile& chosen = sendGzipped ? *gzipped : *plain;
    std::vector<Header> headers{{"Cache-Control", std::string(caching)}, {"ETag", chosen.etag}};
    if (gzipped)
        headers.emplace_back("Vary", "Accept-Encoding");
    if (sendGzipped)
        headers.emplace_back("Content-Encoding", "gzip");
    if (noneMatchHas(request.header("If-None-Match"), chosen.etag))
        return withPolicy(Response{304, "", "", std::move(headers)});
    return withPolicy(Response{200, std::string(playFileType(name)), chosen.bytes, std::move(headers)});
}

} // namespace

std::string_view playFileType(std::string_view name)
{
    for (const auto& [extension, type] : fileTypes)
        if (name.ends_with(extension))
            return type;
    return "application/octet-stream";
}

void addPlayRoutes(http::Router& router, const PlayFolder* folder)
{
    if (!folder) {
        const auto notInstalled = [](const Request&) {
            return withPolicy(Response::html(
                404, messagePage("Not installed here",
                                 "The browser edition of Zarvok is not installed on this server.")));
        };
        router.add(Method::Get, "/play", notInstalled);
        router.add(Method::Get, "/play/*", notInstalled);
        return;
    }
    // The page names its files relative to itself, and a policy without base-uri gives it no <base>:
    // it is served at /play/ only, the query (?daily, ?watch=ID) kept, which the page reads itself.
    router.add(Method::Get, "/play", [](const Request& request) {
        Response moved = withPolicy(Response::html(301, ""));
        moved.headers.emplace_back("Location", "/play/" + (request.query.empty() ? "" : "?" + request.query));
        return moved;
    });
    // Flat: a name with a '/', a leading dot or any byte outside [A-Za-z0-9._-] (a '%' among them) is no file here.
    router.add(Method::Get, "/play/*", [folder](const Request& request) {
        const std::string_view name = std::string_view(request.path).substr(std::string_view("/play/").size());
        if (name.empty() || name == indexName)
            return fileAnswer(*folder, indexName, revalidate, request);
        if (!servableName(name))
            return withPolicy(Response::html(404, messagePage("Sorry", "There is nothing here.")));
        return fileAnswer(*folder, name, aYearUnchanged, request);
    });
}

} // namespace zarvok::site
