#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zarvok::site {

// `hide ID` or `unhide ID`: the operator's way to take an entry off the table.
struct Visibility {
    std::int64_t id = 0;
    bool hidden = true;
};

// `import FILE`: High Score Codes, one a line, entered as submissions.
struct Import {
    std::string file;
};

struct Serve {};

// zarvok-site [--listen HOST:PORT] [--database sqlite:PATH | postgresql://...] [--submit-rate N]
//             [--workers N] [--db-connections N] [--trusted-proxy CIDR]... [--access-log FILE] [--play DIR]
//             [hide ID | unhide ID | import FILE]
struct SiteOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string database; // empty: the SQLite file in the user's data folder
    int submitRate = 10;
    int workers = 0;       // threads serving connections; 0: one a core
    int dbConnections = 4; // per server: a few servers stay far below PostgreSQL's 100 connections
    std::vector<std::string> trustedProxies;
    std::string accessLog = "-"; // "-": standard output; empty: none
    std::string play;            // the browser edition's folder; empty: not served
    std::variant<Serve, Visibility, Import> command;
};

struct UsageError {
    std::string message;
};

std::variant<SiteOptions, UsageError> parseOptions(std::span<const std::string_view> arguments);

inline constexpr std::string_view usage =
    "usage: zarvok-site [--listen HOST:PORT] [--database sqlite:PATH | postgresql://...] [--submit-rate N]\n"
    "                   [--workers N] [--db-connections N] [--trusted-proxy CIDR]... [--access-log FILE|-]\n"
    "                   [--play DIR]\n"
    "       zarvok-site [--database ...] hide ID | unhide ID | import FILE\n";

} // namespace zarvok::site
