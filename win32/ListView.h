#pragma once

#include "resources/ListColumns.h"

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <span>
#include <string_view>

namespace zarvok::win32 {

// A report-style list view whose rows carry a number (a good, an arms row, a
// key) as their item data; rows are found by it, never by position.
class ListView {
public:
    ListView() = default;
    explicit ListView(HWND window) : window_(window) {}
    HWND window() const { return window_; }

    void addColumns(std::span<const ListColumn> columns) const;
    void setFullRowSelect() const;
    // Appends a row (or inserts it at `position`) with its first cell's text
    // and image; the row's index.
    int insertRow(LPARAM data, std::string_view text, int image = -1, int position = -1) const;
    void setCell(int row, int column, std::string_view text) const;
    std::optional<int> findRow(LPARAM data) const;
    LPARAM rowData(int row) const;
    int rowCount() const;
    std::optional<int> selectedRow() const;
    std::string cellText(int row, int column) const;
    // Selects the row alone, with the focus; or clears every selection.
    void select(std::optional<int> row) const;
    void deleteRow(int row) const;
    void clear() const;

private:
    HWND window_ = nullptr;
};

} // namespace zarvok::win32
