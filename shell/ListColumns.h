#pragma once

#include "shell/ListView.h"

#include <array>
#include <tuple>

namespace zarvok::win32 {

// Adds the columns of a presenter's column table: a std::array of rows with
// a title, a width in pixels and whether the column is right-aligned.
template <typename Table>
void addColumns(const ListView& list, const Table& columns)
{
    std::apply(
        [&list](const auto&... column) {
            const std::array<ListColumn, sizeof...(column)> shown{{{column.title, column.width, column.rightAligned}...}};
            list.addColumns(shown);
        },
        columns);
}

} // namespace zarvok::win32
