#include "site/store/PostgresListener.h"

#include <pqxx/nontransaction>

#include <thread>

namespace zarvok::site {

PostgresListener::PostgresListener(const PostgresConnections& connections) : connections_(connections)
{
    listen();
}

// The connection is replaced, not restored, when lost: it listens from the
// start, and the caller learns that notices may have been missed.
void PostgresListener::listen()
{
    connection_ = connections_.open();
    pqxx::nontransaction statements(*connection_);
    const auto channel = statements.exec1("SELECT " + std::string(changeChannel))[0].as<std::string>();
    statements.exec("LISTEN " + statements.quote_name(channel));
}

void PostgresListener::wait(std::chrono::milliseconds atMost)
{
    if (!connection_ || !connection_->is_open()) {
        connection_.reset();
        try {
            listen();
        } catch (const StoreError&) {
            std::this_thread::sleep_for(atMost);
        } catch (const pqxx::failure&) {
            connection_.reset();
            std::this_thread::sleep_for(atMost);
        }
        return;
    }
    const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(atMost).count();
    try {
        connection_->await_notification(wait / 1'000'000, wait % 1'000'000);
    } catch (const pqxx::broken_connection&) {
        connection_.reset();
    }
}

} // namespace zarvok::site
