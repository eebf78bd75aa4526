#pragma once

#include "site/Table.h"

#include <nlohmann/json.hpp>

namespace zarvok::site {

// {"id", "place", "score", "name", "rank", "days", "submitted"}.
nlohmann::json entryJson(const Entry& entry);

// {"total", "entries"}.
nlohmann::json pageJson(const TablePage& page);

} // namespace zarvok::site
