#pragma once

#include "site/store/PostgresConnections.h"

#include <chrono>
#include <memory>

namespace zarvok::site {

// A connection of its own that listens for the notices every write sends on
// commit. One thread at a time.
class PostgresListener {
public:
    explicit PostgresListener(const PostgresConnections& connections);

    // Returns on a notice, at once after reconnecting a lost connection (notices
    // may have gone by meanwhile), or after `atMost`.
    void wait(std::chrono::milliseconds atMost);

private:
    void listen();

    const PostgresConnections& connections_;
    std::unique_ptr<pqxx::connection> connection_;
};

} // namespace zarvok::site
