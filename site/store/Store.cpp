/*
 * Turns a database address into the store behind it: the prefix alone picks the kind, SQLite gets
 * the bare path ("sqlite:a.db" opens "a.db"), PostgreSQL gets the address whole, and other text
 * throws StoreError.
 */
#include "site/store/Store.h"

#include "site/store/PostgresStore.h"
#include "site/store/SqliteStore.h"

namespace zarvok::site {

std::unique_ptr<SubmitBudget> Store::sharedBudget(int)
{
    return nullptr;
}

std::unique_ptr<Store> openStore(std::string_view database, const StoreOptions& options)
{
    constexpr std::string_view sqlitePrefix = "sqlite:";
    if (database.starts_with(sqlitePrefix))
        return std::make_unique<SqliteStore>(std::string(database.substr(sqlitePrefix.size())), options);
    if (database.starts_with("postgresql://") || database.starts_with("postgres://"))
        return std::make_unique<PostgresStore>(std::string(database), options);
    throw StoreError("the database must be sqlite:PATH or a postgresql:// address");
}

} // namespace zarvok::site
