/*
 * Cuts one named part out of a multipart body held in memory, and single parameters out of header
 * values. multipartValue walks the body from delimiter to delimiter; it hands each part's header
 * lines to partName, which finds Content-Disposition and has headerParameter read the name. The
 * walk ends at the first match. Where the body breaks the format it ends with none, though a part
 * before that point can still match.
 */
#include "site/http/Multipart.h"

#include "site/http/Header.h"

namespace zarvok::site::http {

namespace {

constexpr std::string_view lineEnd = "\r\n";

// The name its Content-Disposition gives a part whose header lines are `headers`.
std::optional<std::string> partName(std::string_view headers)
{
    while (!headers.empty()) {
        // A line without a line end makes find return npos; the minimum turns that into the rest
        // of the text, as the one below keeps remove_prefix within bounds.
        const std::size_t end = std::min(headers.find(lineEnd), headers.size());
        const std::string_view line = headers.substr(0, end);
        headers.remove_prefix(std::min(end + lineEnd.size(), headers.size()));
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && sameToken(trimmed(line.substr(0, colon)), "Content-Disposition"))
            return headerParameter(line.substr(colon + 1), "name");
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> headerParameter(std::string_view value, std::string_view name)
{
    // The first ';' ends the value itself; each one after it a parameter.
    for (std::size_t at = value.find(';'); at != std::string_view::npos;) {
        const std::size_t next = value.find(';', at + 1);
        const std::string_view parameter = value.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
        // Moved on before the checks, so that `continue` goes to the next parameter.
        at = next;
        const std::size_t equals = parameter.find('=');
        if (equals == std::string_view::npos || !sameToken(trimmed(parameter.substr(0, equals)), name))
            continue;
        const std::string_view given = trimmed(parameter.substr(equals + 1));
        // At least two characters, or a lone quote would count as both the opening and the closing
        // one.
        if (given.size() >= 2 && given.front() == '"' && given.back() == '"')
            return std::string(given.substr(1, given.size() - 2));
        return std::string(given);
    }
    return std::nullopt;
}

std::optional<std::string> multipartValue(std::string_view body, std::string_view boundary, std::string_view name)
{
    // With an empty boundary the delimiter would be a bare "--", which content may well hold.
    if (boundary.empty())
        return std::nullopt;
    const std::string delimiter = "--" + std::string(boundary);
    const std::string between = std::string(lineEnd) + delimiter;
    std::size_t at = body.find(delimiter);
    while (at != std::string_view::npos) {
        at += delimiter.size();
        // "--" after a delimiter closes the body; anything but a line end is no delimiter.
        if (body.substr(at, lineEnd.size()) != lineEnd)
            return std::nullopt;
        at += lineEnd.size();
        // A part's header lines, then a blank line; a part may have none.
        const std::size_t headersEnd =
            body.substr(at).starts_with(lineEnd) ? at : body.find(std::string(lineEnd) + std::string(lineEnd), at);
        if (headersEnd == std::string_view::npos)
            return std::nullopt;
        // Without header lines there is one line end to skip, otherwise two: in "A: b\r\n\r\nx"
        // with `at` 0, headersEnd is 4 and the content starts at 8.
        const std::size_t contentStart = headersEnd + (headersEnd == at ? lineEnd.size() : 2 * lineEnd.size());
        const std::size_t contentEnd = body.find(between, contentStart);
        if (contentEnd == std::string_view::npos)
            return std::nullopt;
        // A part without a name gives an empty optional, which equals no name, not even an empty
        // one.
        if (partName(body.substr(at, headersEnd - at)) == name)
            return std::string(body.substr(contentStart, contentEnd - contentStart));
        // Steps over the line end only, leaving `at` on the delimiter that closed this part, where
        // the loop expects it.
        at = contentEnd + lineEnd.size();
    }
    return std::nullopt;
}

} // namespace zarvok::site::http
