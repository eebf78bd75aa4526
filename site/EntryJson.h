#pragma once

#include "site/Table.h"

#include <nlohmann/json.hpp>

namespace zarvok::site {

// {"id", "place", "score", "name", "rank", "days", "submitted", "verified", "daily"}: "daily" is the date of
// the day's market the game was played on, or null.
nlohmann::json entryJson(const Entry& entry);

// {"total", "entries"}.
nlohmann::json pageJson(const TablePage& page);

} // namespace zarvok::site
