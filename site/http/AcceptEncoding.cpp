/*
 * Decides from an Accept-Encoding header whether the client takes gzip. acceptsGzip splits the
 * list at commas, and weighsAboveZero judges each relevant coding by its q parameter. A coding
 * named outright outweighs "*", whichever comes first; with neither, the answer is no.
 */
#include "site/http/AcceptEncoding.h"

#include "site/http/Header.h"

#include <algorithm>
#include <optional>

namespace zarvok::site::http {

namespace {

// Whether a coding's parameters ("q=0.5") leave its weight above 0; a weight is "0" or "1" with up to three
// decimals, and a malformed one counts as 0 so that nothing is sent that the client may not read.
bool weighsAboveZero(std::string_view parameters)
{
    while (!parameters.empty()) {
        const std::size_t semicolon = parameters.find(';');
        const std::string_view parameter = trimmed(parameters.substr(0, semicolon));
        // Moves on before the parameter is judged, so that `continue` cannot loop on the same one.
        parameters = semicolon == std::string_view::npos ? std::string_view() : parameters.substr(semicolon + 1);
        const std::size_t equals = parameter.find('=');
        if (equals == std::string_view::npos || !sameToken(trimmed(parameter.substr(0, equals)), "q"))
            continue;
        const std::string_view weight = trimmed(parameter.substr(equals + 1));
        // Five characters hold the longest weight, such as "0.125".
        if (weight.empty() || (weight[0] != '0' && weight[0] != '1') || weight.size() > 5)
            return false;
        if (weight.size() > 1 && weight[1] != '.')
            return false;
        bool aboveZero = weight[0] == '1';
        // The min keeps substr from throwing on a bare "0" or "1", which has no position 2.
        // "0.001" ends above zero, "0.000" does not.
        for (const char c : weight.substr(std::min<std::size_t>(2, weight.size()))) {
            if (c < '0' || c > '9')
                return false;
            aboveZero = aboveZero || c != '0';
        }
        return aboveZero;
    }
    // Without a q the coding has full weight.
    return true;
}

} // namespace

bool acceptsGzip(std::string_view acceptEncoding)
{
    // Empty means not mentioned, which differs from refused: "gzip;q=0, *" sets this to false, and
    // the "*" cannot overrule it.
    std::optional<bool> named;
    std::optional<bool> any;
    while (!acceptEncoding.empty()) {
        const std::size_t comma = acceptEncoding.find(',');
        const std::string_view item = acceptEncoding.substr(0, comma);
        acceptEncoding = comma == std::string_view::npos ? std::string_view() : acceptEncoding.substr(comma + 1);
        const std::size_t semicolon = item.find(';');
        const std::string_view coding = trimmed(item.substr(0, semicolon));
        const std::string_view parameters =
            semicolon == std::string_view::npos ? std::string_view() : item.substr(semicolon + 1);
        // Both names count as one coding, and one acceptable mention is enough.
        if (sameToken(coding, "gzip") || sameToken(coding, "x-gzip"))
            named = named.value_or(false) || weighsAboveZero(parameters);
        else if (coding == "*")
            any = weighsAboveZero(parameters);
    }
    return named ? *named : any.value_or(false);
}

} // namespace zarvok::site::http
