#include "site/store/PostgresListener.h"

#include <pqxx/notification>

#include <thread>

namespace zarvok::site {

// The notice carries nothing: that one came is enough to read the changes.
class PostgresListener::Receiver : public pqxx::notification_receiver {
public:
    explicit Receiver(pqxx::connection& connection) : notification_receiver(connection, "zarvok_entries") {}
    void operator()(const std::string&, int) override {}
};

PostgresListener::PostgresListener(const PostgresConnections& connections) : connections_(connections)
{
    listen();
}

PostgresListener::~PostgresListener()
{
    drop();
}

void PostgresListener::listen()
{
    connection_ = connections_.open();
    receiver_ = std::make_unique<Receiver>(*connection_);
}

void PostgresListener::drop()
{
    receiver_.reset();
    connection_.reset();
}

void PostgresListener::wait(std::chrono::milliseconds atMost)
{
    if (!connection_ || !connection_->is_open()) {
        drop();
        try {
            listen();
        } catch (const StoreError&) {
            std::this_thread::sleep_for(atMost);
        }
        return;
    }
    const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(atMost).count();
    try {
        connection_->await_notification(wait / 1'000'000, wait % 1'000'000);
    } catch (const pqxx::broken_connection&) {
        drop();
    }
}

} // namespace zarvok::site
