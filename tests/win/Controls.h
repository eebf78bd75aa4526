/*
 * Turns the controls of an open dialog into plain values that a test can compare, and selects or
 * double-clicks list rows by sending messages straight to the control. Looks are read by having a
 * control draw itself into a white in-memory Canvas, whose pixels are then counted or sampled.
 * List rows count from 0, and the dialog must stay open during a call.
 */
#pragma once

#include "win32/ListView.h"

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace zarvok::test {

using Rows = std::vector<std::vector<std::string>>;

// Every cell of a dialog's list view, row by row.
inline Rows listRows(HWND dialog, int list)
{
    const win32::ListView view(GetDlgItem(dialog, list));
    // The list's header control knows the number of columns, so it is asked in place of the list.
    const auto columns = static_cast<int>(
        SendMessageA(reinterpret_cast<HWND>(SendMessageA(view.window(), LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
    Rows rows;
    for (int row = 0; row < view.rowCount(); ++row) {
        rows.emplace_back();
        for (int column = 0; column < columns; ++column)
            rows.back().push_back(view.cellText(row, column));
    }
    return rows;
}

// Selects one row (or, with -1, clears every selection) as a click does.
inline void selectListRow(HWND dialog, int list, int row)
{
    LVITEMA state{};
    // The mask names the bits to change and state their new values: row 1 gains both, while -1
    // addresses all rows and, with state 0, takes both away.
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = row < 0 ? 0 : LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageA(dialog, list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

// The search starts before row 0, so that row is found too; the result is -1 when nothing is
// selected.
inline int selectedListRow(HWND dialog, int list)
{
    return static_cast<int>(SendDlgItemMessageA(dialog, list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

inline void doubleClickListRow(HWND dialog, int list, int row)
{
    const HWND view = GetDlgItem(dialog, list);
    // The left field goes in as the choice of rectangle and comes back as a coordinate.
    RECT bounds{LVIR_LABEL, 0, 0, 0};
    SendMessageA(view, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
    SendMessageA(view, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(bounds.left + 4, (bounds.top + bounds.bottom) / 2));
}

// A screen-compatible bitmap selected into a memory DC, to paint into.
class Canvas {
public:
    // The bitmap is made to match the screen, since a new memory DC holds a monochrome one and
    // would pass that on. Pixels a control leaves unpainted count as white.
    Canvas(int width, int height)
        : width_(width), height_(height), screen_(GetDC(nullptr)), dc_(CreateCompatibleDC(screen_)),
          bitmap_(CreateCompatibleBitmap(screen_, width, height)), old_(SelectObject(dc_, bitmap_))
    {
        const RECT all{0, 0, width, height};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas()
    {
        // A bitmap cannot be deleted while a DC holds it, so the old one goes back first.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
        ReleaseDC(nullptr, screen_);
    }

    HDC dc() const { return dc_; }

    std::vector<COLORREF> pixels() const
    {
        std::vector<COLORREF> all;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                all.push_back(GetPixel(dc_, x, y));
        return all;
    }

private:
    int width_;
    int height_;
    HDC screen_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// How many pixels of each colour a control paints.
inline std::map<COLORREF, int> paintedColours(HWND control)
{
    RECT client{};
    GetClientRect(control, &client);
    const Canvas canvas(client.right, client.bottom);
    SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT | PRF_ERASEBKGND);
    std::map<COLORREF, int> colours;
    for (const COLORREF pixel : canvas.pixels())
        ++colours[pixel];
    return colours;
}

// A progress bar as the player sees it: its position, and the colour it
// paints just inside its left end.
struct Bar {
    int position = 0;
    COLORREF colour = 0;
    friend bool operator==(const Bar&, const Bar&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Bar& bar)
    {
        return out << bar.position << " in " << GetRValue(bar.colour) << ',' << GetGValue(bar.colour) << ','
                   << GetBValue(bar.colour);
    }
};

inline Bar progressBar(HWND dialog, int id)
{
    const HWND bar = GetDlgItem(dialog, id);
    RECT client{};
    GetClientRect(bar, &client);
    const Canvas canvas(client.right, client.bottom);
    SendMessageA(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT | PRF_ERASEBKGND);
    // The sample lies 3 pixels in, so it shows the fill only once the bar has advanced far enough
    // to cover it.
    return {static_cast<int>(SendMessageA(bar, PBM_GETPOS, 0, 0)), GetPixel(canvas.dc(), 3, client.bottom / 2)};
}

} // namespace zarvok::test
