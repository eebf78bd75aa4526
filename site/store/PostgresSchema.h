#pragma once

#include <pqxx/connection>

namespace zarvok::site {

// Brings the database to the current schema (table schema_version) in one
// transaction: a new database gets the tables, one of an earlier version is
// upgraded with nothing lost, one of a later version is refused. Servers
// starting together take turns, so that one upgrades and the others find it done.
void upgradePostgresSchema(pqxx::connection& connection);

} // namespace zarvok::site
