#pragma once

#include "site/ConnectionPool.h"
#include "site/Store.h"

#include <pqxx/connection>

#include <string>

namespace zarvok::site {

// The store for a site that outgrows one machine: several servers, one
// PostgreSQL database. A password belongs in the environment (PGPASSWORD)
// or a password file, not in the address.
class PostgresStore : public Store {
public:
    using Connection = pqxx::connection;

    PostgresStore(std::string address, std::size_t connections);
    ~PostgresStore() override;

    SubmitResult submit(const ValidCode& code, std::int64_t submittedAt) override;
    TablePage page(std::int64_t offset, std::int64_t limit) override;
    std::optional<Entry> entry(std::int64_t id) override;
    bool setHidden(std::int64_t id, bool hidden) override;

private:
    template <class Work>
    auto withConnection(Work work);

    ConnectionPool<Connection> pool_;
};

} // namespace zarvok::site
