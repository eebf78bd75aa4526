#pragma once

#include "site/Table.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zarvok::site {

inline constexpr std::int64_t rowsPerPage = 50;

// The page of the table that holds a place (1-based), 1 for none.
std::int64_t pageOfPlace(std::int64_t place);

// How many pages a table of `total` entries fills: 1 when it is empty.
std::int64_t pageCount(std::int64_t total);

// The world table's page `number` (1-based, at most pageCount) with the form
// for a new code.
std::string tablePage(const TablePage& page, std::int64_t number);

// A page number past the end, with a link to the last of `pages`.
std::string pastEndPage(std::int64_t pages);

// An entry with the places around it, its own row highlighted.
std::string entryPage(const Entry& entry, const TablePage& around);

// A code that was not taken, the reason, and the form again with the code.
std::string refusedPage(std::string_view reason, std::string_view code);

// A short page with a heading and one paragraph.
std::string messagePage(std::string_view heading, std::string_view message);

} // namespace zarvok::site
