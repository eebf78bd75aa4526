#pragma once

#include "site/store/Store.h"
#include "site/tests/TempFolder.h"

#include <pqxx/pqxx>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zarvok::site::test {

// A fresh, empty database for one test: a SQLite file in a folder of its
// own, or a schema of its own on the PostgreSQL server that
// ZARVOK_TEST_POSTGRES names, so that tests may run side by side there.
class TestDatabase {
public:
    static constexpr std::string_view serverVariable = "ZARVOK_TEST_POSTGRES";

    // `kind` is "sqlite" or "postgresql".
    explicit TestDatabase(std::string_view kind);
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;
    ~TestDatabase();

    // False for PostgreSQL when no server is named.
    bool available() const { return !address_.empty(); }
    bool isSqlite() const { return sqliteFile_.has_value(); }
    // For openStore.
    const std::string& address() const { return address_; }
    std::unique_ptr<Store> open(const StoreOptions& options = {}) const { return openStore(address_, options); }
    // The SQLite file's path.
    const std::string& file() const { return *sqliteFile_; }
    // A plain connection to the test's PostgreSQL schema, for what the store does not offer.
    pqxx::connection connect() const { return pqxx::connection(address_); }

private:
    void resetSchema(bool create) const;

    std::optional<TempFolder> folder_;
    std::optional<std::string> sqliteFile_;
    std::string server_;
    std::string schema_;
    std::string address_;
};

} // namespace zarvok::site::test
