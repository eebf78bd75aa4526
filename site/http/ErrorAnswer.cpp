/*
 * Makes the answers the server gives on its own behalf, such as 404 or 500. errorAnswer() tries
 * the renderer from the options first and falls back to plainAnswer() when there is none or it
 * throws, so an exception from the renderer does not reach the caller.
 */
#include "site/http/ErrorAnswer.h"

#include <array>
#include <iostream>
#include <string_view>

namespace zarvok::site::http {

namespace {

struct StatusText {
    int status;
    std::string_view text;
};

constexpr std::array<StatusText, 7> statusTexts{{
    {400, "Bad Request"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {413, "Content Too Large"},
    {431, "Request Header Fields Too Large"},
    {500, "Internal Server Error"},
    {503, "Service Unavailable"},
}};

Response plainAnswer(int status)
{
    std::string text = std::to_string(status);
    // 404 gives "404 Not Found\n"; a status missing from the table gives just its number.
    for (const StatusText& known : statusTexts) {
        if (known.status == status) {
            text += ' ';
            text += known.text;
        }
    }
    text += '\n';
    return Response::text(status, std::move(text));
}

} // namespace

Response errorAnswer(const ServerOptions& options, int status, const Request* partial)
{
    if (!options.errorResponse)
        return plainAnswer(status);
    try {
        Response answer = options.errorResponse(status, partial);
        // Overrides the renderer's own status, so an error page built with 200 still goes out as
        // the error it stands for.
        answer.status = status;
        return answer;
    } catch (const std::exception& error) {
        std::cerr << "http: rendering the answer " + std::to_string(status) + " failed: " + error.what() + "\n";
    } catch (...) {
        std::cerr << "http: rendering the answer " + std::to_string(status) + " failed\n";
    }
    return plainAnswer(status);
}

} // namespace zarvok::site::http
