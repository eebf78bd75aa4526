/*
 * Edits a PostgreSQL address as plain text, to add the store's settings to its query and to keep
 * its passwords out of messages. Both cut the address at the first '?' and split what follows with
 * parametersOf. Nothing is percent-decoded, so keys and values are compared and written back just
 * as the address spells them.
 */
#include "site/store/PostgresAddress.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zarvok::site {

namespace {

using Parameter = std::pair<std::string, std::string>;

// Skips empty items and gives an item without '=' an empty value: "a=1&&b" yields a with "1" and b
// with "".
std::vector<Parameter> parametersOf(std::string_view query)
{
    std::vector<Parameter> parameters;
    while (!query.empty()) {
        const std::string_view item = query.substr(0, query.find('&'));
        // The last item has no '&' after it, hence the minimum.
        query.remove_prefix(std::min(item.size() + 1, query.size()));
        if (item.empty())
            continue;
        const std::size_t equals = item.find('=');
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1);
        parameters.emplace_back(std::string(item.substr(0, equals)), std::string(value));
    }
    return parameters;
}

std::string_view passwordAfterUser(std::string_view address)
{
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos)
        return {};
    const std::string_view authority = address.substr(scheme + 3, address.find_first_of("/?", scheme + 3) - scheme - 3);
    const std::size_t at = authority.rfind('@');
    if (at == std::string_view::npos)
        return {};
    const std::size_t colon = authority.substr(0, at).find(':');
    return colon == std::string_view::npos ? std::string_view() : authority.substr(colon + 1, at - colon - 1);
}

} // namespace

std::string withoutPassword(std::string message, std::string_view address)
{
    const std::size_t question = address.find('?');
    std::vector<std::string> passwords{std::string(passwordAfterUser(address.substr(0, question)))};
    if (question != std::string_view::npos)
        for (const auto& [key, value] : parametersOf(address.substr(question + 1)))
            if (key == "password")
                passwords.push_back(value);
    for (const std::string& password : passwords) {
        // An empty password would match at every position and the loop below would never end.
        if (password.empty())
            continue;
        // The search resumes after the three stars, so a password made of stars does not match its
        // own replacement.
        for (std::size_t at = message.find(password); at != std::string::npos; at = message.find(password, at + 3))
            message.replace(at, password.size(), "***");
    }
    return message;
}

std::string withStoreSettings(std::string_view address, const StoreOptions& options)
{
    const std::size_t question = address.find('?');
    std::vector<Parameter> parameters =
        question == std::string_view::npos ? std::vector<Parameter>() : parametersOf(address.substr(question + 1));
    const auto find = [&](std::string_view key) {
        return std::find_if(parameters.begin(), parameters.end(), [&](const Parameter& p) { return p.first == key; });
    };

    // libpq counts whole seconds, and takes 1 as 2.
    const auto connectSeconds = std::max<long long>(2, (options.connectTimeout.count() + 999) / 1000);
    // Serves both tcp_user_timeout and statement_timeout, which count in milliseconds.
    const std::string timeout = std::to_string(options.statementTimeout.count());
    const Parameter settings[] = {
        {"connect_timeout", std::to_string(connectSeconds)},
        // A server that vanished without closing is noticed within seconds.
        {"keepalives", "1"},
        {"keepalives_idle", "10"},
        {"keepalives_interval", "3"},
        {"keepalives_count", "3"},
        {"tcp_user_timeout", timeout},
    };
    for (const Parameter& setting : settings)
        if (find(setting.first) == parameters.end())
            parameters.push_back(setting);
    // The value sits inside a URI query, so '=' is written %3D and the space before the caller's
    // options %20.
    const std::string statementTimeout = "-cstatement_timeout%3D" + timeout;
    if (auto own = find("options"); own != parameters.end())
        own->second = statementTimeout + "%20" + own->second;
    else
        parameters.emplace_back("options", statementTimeout);

    // Without a '?' this is the whole address.
    std::string result(address.substr(0, question));
    char separator = '?';
    for (const auto& [key, value] : parameters) {
        result += separator + key + '=' + value;
        separator = '&';
    }
    return result;
}

} // namespace zarvok::site
