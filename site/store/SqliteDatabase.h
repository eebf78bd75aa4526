#pragma once

#include "site/store/Store.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zarvok::site {

// Another connection holds the file.
class SqliteBusy : public StoreUnavailable {
public:
    SqliteBusy() : StoreUnavailable("the database is busy") {}
};

// Throws for a failed SQLite call: StoreUnavailable for what the operator or
// time can mend (disk full, read-only, busy, the file unreadable), StoreError
// for the rest.
[[noreturn]] void throwSqliteFault(sqlite3* database, int status, std::string_view doing);

// One open SQLite connection in write-ahead-log mode, every commit flushed to
// the disk before it returns.
class SqliteDatabase {
public:
    enum class Missing { Create, Refuse };

    SqliteDatabase(const std::string& path, Missing missing, std::chrono::milliseconds busyWait);

    sqlite3* raw() const { return database_.get(); }
    // Runs statements that take no parameters and return no rows.
    void execute(std::string_view sql);

private:
    struct Close {
        void operator()(sqlite3* database) const;
    };
    std::unique_ptr<sqlite3, Close> database_;
};

// A prepared statement, reset and cleared when a use of it ends.
class Statement {
public:
    Statement(const SqliteDatabase& database, std::string_view sql);

    // One run of the statement: binds parameters 1, 2, ... in order.
    class Run {
    public:
        explicit Run(Statement& statement) : statement_(statement) {}
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        ~Run();

        Run& bind(std::int64_t value);
        Run& bind(std::string_view text);
        // True while a row is there to read.
        bool step();
        std::int64_t integer(int column) const;
        std::string text(int column) const;

    private:
        sqlite3_stmt* raw() const { return statement_.statement_.get(); }

        Statement& statement_;
        int bound_ = 0;
    };

private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    sqlite3* database_;
    std::unique_ptr<sqlite3_stmt, Finalize> statement_;
};

// Rolls back unless committed.
class Transaction {
public:
    // `begin` is "BEGIN" for a consistent read, "BEGIN IMMEDIATE" to write.
    Transaction(SqliteDatabase& database, Statement& begin);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit(Statement& commit);

private:
    SqliteDatabase& database_;
};

} // namespace zarvok::site
