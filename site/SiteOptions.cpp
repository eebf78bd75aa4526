/*
 * Turns the command-line arguments into filled options or the first usage error met, in one pass
 * from left to right. Whatever isn't named keeps its default, and a repeated option overwrites its
 * earlier value, save --trusted-proxy, whose values add up. Numbers go through one strict reader
 * that checks form and range together. A hide, unhide or import command has to come last.
 */
#include "site/SiteOptions.h"

#include <charconv>
#include <limits>
#include <optional>

namespace zarvok::site {

namespace {

// Accepts the text only if the whole of it is one number within the bounds, both included.
// from_chars stops at the first character that doesn't fit: for "80x", end points at the x, short
// of the text's end, so nothing is returned. A number too large for the type is reported through
// error.
template <class Number>
std::optional<Number> numberIn(std::string_view text, Number lowest, Number highest)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// "HOST:PORT", the host of an IPv6 address in brackets.
bool readListen(std::string_view text, SiteOptions& options)
{
    // An IPv6 address has colons of its own, so the last one divides host from port: in
    // "[::1]:8080" it is at index 5, and the host "[::1]" becomes "::1".
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    std::string_view host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    const auto port = numberIn<int>(text.substr(colon + 1), 0, 65535);
    if (!port)
        return false;
    // Written only once the port has passed, so a refused value leaves options untouched.
    options.host = std::string(host);
    options.port = *port;
    return true;
}

} // namespace

std::variant<SiteOptions, UsageError> parseOptions(std::span<const std::string_view> arguments)
{
    SiteOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // An option that needs a value but stands last matches no branch below and is refused as
        // unexpected.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--listen" && hasValue) {
            if (!readListen(arguments[++i], options))
                return UsageError{"--listen takes HOST:PORT, the port from 0 to 65535"};
        } else if (argument == "--database" && hasValue) {
            options.database = std::string(arguments[++i]);
        } else if (argument == "--submit-rate" && hasValue) {
            const auto rate = numberIn<int>(arguments[++i], 0, 1'000'000);
            if (!rate)
                return UsageError{"--submit-rate takes a number of submissions a minute, 0 for no limit"};
            options.submitRate = *rate;
        } else if (argument == "--workers" && hasValue) {
            const auto workers = numberIn<int>(arguments[++i], 1, 256);
            if (!workers)
                return UsageError{"--workers takes a number of threads from 1 to 256"};
            options.workers = *workers;
        } else if (argument == "--db-connections" && hasValue) {
            const auto connections = numberIn<int>(arguments[++i], 1, 1000);
            if (!connections)
                return UsageError{"--db-connections takes a number of connections from 1 to 1000"};
            options.dbConnections = *connections;
        } else if (argument == "--trusted-proxy" && hasValue) {
            options.trustedProxies.emplace_back(arguments[++i]);
        } else if (argument == "--access-log" && hasValue) {
            options.accessLog = std::string(arguments[++i]);
        } else if (argument == "--play" && hasValue) {
            options.play = std::string(arguments[++i]);
            if (options.play.empty())
                return UsageError{"--play takes the browser edition's folder"};
        } else if ((argument == "hide" || argument == "unhide") && i + 2 == arguments.size()) {
            const auto id = numberIn<std::int64_t>(arguments[++i], 1, std::numeric_limits<std::int64_t>::max());
            if (!id)
                return UsageError{"the entry to hide or unhide is given by its id, a number from 1 up"};
            options.command = Visibility{*id, argument == "hide"};
        } else if (argument == "import" && i + 2 == arguments.size()) {
            options.command = Import{std::string(arguments[++i])};
        } else {
            return UsageError{"unexpected argument: " + std::string(argument)};
        }
    }
    return options;
}

} // namespace zarvok::site
