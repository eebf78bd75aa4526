#pragma once

#include "controls/ChartData.h"
#include "win32/Handles.h"

#include <windows.h>

#include <utility>

namespace zarvok::win32 {

// Messages a host sends to a history chart (all synchronous).
inline constexpr UINT HCM_SETSIZE = WM_USER + 0;     // wParam series, lParam points per series
inline constexpr UINT HCM_ADDVALUE = WM_USER + 1;    // wParam series, lParam the value
inline constexpr UINT HCM_CLEAR = WM_USER + 2;       // wParam series, or -1 for all
inline constexpr UINT HCM_SETNAME = WM_USER + 3;     // wParam series, lParam text or null
inline constexpr UINT HCM_SELECT = WM_USER + 4;      // wParam series
inline constexpr UINT HCM_MARKLAST = WM_USER + 5;    // wParam series, lParam the mark
inline constexpr UINT HCM_COPY = WM_USER + 6;        // wParam another chart's window
inline constexpr UINT HCM_GETSELECTED = WM_USER + 7; // returns the series shown
inline constexpr UINT HCM_SETRANGE = WM_USER + 8;    // wParam series, lParam const ChartRange*

// Notification codes, in the high word of the WM_COMMAND sent to the parent.
inline constexpr int HCN_SELECTED = 0;
inline constexpr int HCN_ZOOM = 1;

inline constexpr const char* historyChartClassName = "moxhistoryview";

// The per-window record, attached to the window's user-data slot.
struct HistoryChart {
    HWND window = nullptr;
    ChartData data;
};

// The record of a history chart of this process; null for any other window.
HistoryChart* historyChart(HWND window);

using HistoryChartClass = WindowClass;

[[nodiscard]] HistoryChartClass RegisterHistoryChartClass();

// The menu that a right click on the chart opens.
PopupMenu chartMenu(const ChartData& chart);

} // namespace zarvok::win32
