#pragma once

#include "site/ConnectionPool.h"
#include "site/Store.h"

#include <mutex>
#include <string>

namespace zarvok::site {

class SqliteConnection;

// The embedded store: one SQLite file in write-ahead-log mode. Readers run
// side by side; writers of this process take turns.
class SqliteStore : public Store {
public:
    SqliteStore(std::string path, std::size_t connections);
    ~SqliteStore() override;

    SubmitResult submit(const ValidCode& code, std::int64_t submittedAt) override;
    TablePage page(std::int64_t offset, std::int64_t limit) override;
    std::optional<Entry> entry(std::int64_t id) override;
    bool setHidden(std::int64_t id, bool hidden) override;

private:
    ConnectionPool<SqliteConnection> pool_;
    std::mutex writing_;
};

} // namespace zarvok::site
