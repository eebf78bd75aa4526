#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace zarvok::site {

// `hide ID` or `unhide ID`: the operator's way to take an entry off the table.
struct Visibility {
    std::int64_t id = 0;
    bool hidden = true;
};

// zarvok-site [--listen HOST:PORT] [--database sqlite:PATH | postgresql://...]
//             [--submit-rate N] [hide ID | unhide ID]
struct SiteOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string database; // empty: the SQLite file in the user's data folder
    int submitRate = 10;
    std::optional<Visibility> visibility;
};

struct UsageError {
    std::string message;
};

std::variant<SiteOptions, UsageError> parseOptions(std::span<const std::string_view> arguments);

inline constexpr std::string_view usage =
    "usage: zarvok-site [--listen HOST:PORT] [--database sqlite:PATH | postgresql://...] [--submit-rate N]\n"
    "       zarvok-site [--database ...] hide ID | unhide ID\n";

} // namespace zarvok::site
