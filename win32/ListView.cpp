/*
 * Wraps the messages of a list view control. The object holds just the window handle and the rows
 * live in the control, which is why even the changing methods are const. Texts are copied into a
 * std::string before they are sent, since a string_view need not end in a zero and the structures
 * want a writable pointer; SendMessageA returns only after the message is handled, so a local copy
 * lives long enough.
 */
#include "win32/ListView.h"

#include <string>

namespace zarvok::win32 {

void ListView::addColumns(std::span<const ListColumn> columns) const
{
    int index = 0;
    for (const ListColumn& column : columns) {
        std::string title(column.title);
        LVCOLUMNA item{};
        item.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        item.fmt = column.rightAligned ? LVCFMT_RIGHT : LVCFMT_LEFT;
        item.cx = column.width;
        item.pszText = title.data();
        item.iSubItem = index;
        SendMessageA(window_, LVM_INSERTCOLUMNA, index++, reinterpret_cast<LPARAM>(&item));
    }
}

void ListView::setFullRowSelect() const
{
    SendMessageA(window_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
}

// A negative image leaves LVIF_IMAGE out of the mask, so iImage is ignored. A negative position
// becomes the row count: with 4 rows the new one goes in at index 4, the end.
int ListView::insertRow(LPARAM data, std::string_view text, int image, int position) const
{
    std::string copy(text);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
    item.iItem = position >= 0 ? position : rowCount();
    item.pszText = copy.data();
    item.iImage = image;
    item.lParam = data;
    return static_cast<int>(SendMessageA(window_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

void ListView::setCell(int row, int column, std::string_view text) const
{
    std::string copy(text);
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = copy.data();
    SendMessageA(window_, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

// Starting at -1 searches from the first row. If several rows carry the same data, the first is
// found.
std::optional<int> ListView::findRow(LPARAM data) const
{
    LVFINDINFOA find{};
    find.flags = LVFI_PARAM;
    find.lParam = data;
    const auto row = static_cast<int>(SendMessageA(window_, LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(&find)));
    return row < 0 ? std::nullopt : std::optional<int>(row);
}

// The item starts zeroed, so a row that does not exist gives 0, the same as a row whose data is 0.
LPARAM ListView::rowData(int row) const
{
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageA(window_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return item.lParam;
}

int ListView::rowCount() const
{
    return static_cast<int>(SendMessageA(window_, LVM_GETITEMCOUNT, 0, 0));
}

std::optional<int> ListView::selectedRow() const
{
    const auto row = static_cast<int>(SendMessageA(window_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return row < 0 ? std::nullopt : std::optional<int>(row);
}

// Longer text is cut to 255 characters and the closing zero; the zeroed buffer makes a failed read
// an empty string.
std::string ListView::cellText(int row, int column) const
{
    char text[256] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(window_, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

void ListView::select(std::optional<int> row) const
{
    // The mask names the states to change, so cut and drop highlights are cleared too, though they
    // are never set here.
    constexpr UINT states = LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | LVIS_DROPHILITED;
    LVITEMA item{};
    item.stateMask = states;
    item.state = 0;
    if (!row) {
        // Index -1 applies the cleared states to all rows.
        SendMessageA(window_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
        return;
    }
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(window_, LVM_SETITEMSTATE, *row, reinterpret_cast<LPARAM>(&item));
    SendMessageA(window_, LVM_ENSUREVISIBLE, *row, FALSE);
}

void ListView::deleteRow(int row) const
{
    SendMessageA(window_, LVM_DELETEITEM, row, 0);
}

void ListView::clear() const
{
    SendMessageA(window_, LVM_DELETEALLITEMS, 0, 0);
}

} // namespace zarvok::win32
