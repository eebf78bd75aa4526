/*
 * Picks the store's kind from the prefix of the database string alone; the caller owns the result
 * and reaches it through the Store interface.
 */
#include "site/Store.h"

#include "site/PostgresStore.h"
#include "site/SqliteStore.h"

namespace zarvok::site {

std::unique_ptr<Store> openStore(std::string_view database, std::size_t connections)
{
    constexpr std::string_view sqlitePrefix = "sqlite:";
    // Only the path is passed on: "sqlite:data/table.db" opens "data/table.db".
    if (database.starts_with(sqlitePrefix))
        return std::make_unique<SqliteStore>(std::string(database.substr(sqlitePrefix.size())), connections);
    // Here the scheme stays part of the address.
    if (database.starts_with("postgresql://") || database.starts_with("postgres://"))
        return std::make_unique<PostgresStore>(std::string(database), connections);
    throw StoreError("the database must be sqlite:PATH or a postgresql:// address");
}

} // namespace zarvok::site
