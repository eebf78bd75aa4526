#pragma once

#include "site/store/SqliteDatabase.h"

namespace zarvok::site {

// Brings the file to the current schema (PRAGMA user_version) in one write
// transaction: a new file gets the tables, a file of an earlier version is
// upgraded with nothing lost, a file of a later version is refused.
void upgradeSqliteSchema(SqliteDatabase& database);

} // namespace zarvok::site
