#pragma once

#include "site/store/ConnectionPool.h"
#include "site/store/PostgresFaults.h"
#include "site/store/Store.h"

#include <pqxx/connection>
#include <pqxx/except>

#include <string>

namespace zarvok::site {

// The SQL name of the channel on which writes to the tables in the current
// schema are announced: schemas share a database's channels, not their news.
inline constexpr std::string_view changeChannel = "'zarvok_' || md5(current_schema())";

// The pooled connections to one PostgreSQL database, each opened with the
// store's settings and statements.
class PostgresConnections {
public:
    // `address` already carries the store's settings (withStoreSettings).
    PostgresConnections(std::string address, const StoreOptions& options);

    // Runs `work` on a leased connection. A connection found broken is dropped
    // with the idle ones and `work` runs once more on a fresh one, so that a
    // restarted server costs no call. Faults throw StoreUnavailable or StoreError.
    template <class Work>
    auto run(Work work);

    // A connection of its own, outside the pool, with the same settings.
    std::unique_ptr<pqxx::connection> open() const;

private:
    ConnectionPool<pqxx::connection>::Lease lease();
    void dropBroken(ConnectionPool<pqxx::connection>::Lease& connection);

    std::string address_;
    std::chrono::milliseconds statementTimeout_;
    std::chrono::milliseconds leaseWait_;
    ConnectionPool<pqxx::connection> pool_;
};

template <class Work>
auto PostgresConnections::run(Work work)
{
    for (bool retried = false;; retried = true) {
        auto connection = lease();
        try {
            return work(*connection);
        } catch (const pqxx::in_doubt_error&) {
            dropBroken(connection);
            throw StoreUnavailable("PostgreSQL: the connection was lost while committing; "
                                   "the write may or may not be stored");
        } catch (const pqxx::broken_connection& error) {
            dropBroken(connection);
            if (retried)
                throw StoreUnavailable("PostgreSQL: the connection was lost: " + messageOf(error));
        } catch (const pqxx::sql_error& error) {
            if (!lostConnection(error))
                throwPostgresFault(error, statementTimeout_);
            dropBroken(connection);
            if (retried)
                throw StoreUnavailable("PostgreSQL: the connection was lost: " + messageOf(error));
        } catch (const pqxx::failure& error) {
            throw StoreError("PostgreSQL: " + messageOf(error));
        }
    }
}

} // namespace zarvok::site
