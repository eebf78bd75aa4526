/*
 * Implements the chart window: its procedure turns HCM_ messages into ChartData edits and paints
 * what pictureOf computes. Each window owns a HistoryChart record, created at WM_NCCREATE, reached
 * through the user-data slot and freed at WM_NCDESTROY. Edits that return a flag invalidate the
 * window only when it is true, and the drawing itself follows with WM_PAINT. Clicks and menu
 * choices go to the parent as WM_COMMAND notifications. The class must be registered before a
 * chart window can be created.
 */
#include "controls/HistoryChart.h"

#include "win32/Handles.h"
#include "win32/Win32Module.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zarvok::win32 {

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF grey = RGB(128, 128, 128);
constexpr COLORREF amber = RGB(255, 204, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr int reach = 4; // half the cross and the circles' radius

// A pen made for one drawing step: deselected, then deleted, after it.
class StepPen {
public:
    StepPen(HDC dc, int style, COLORREF colour)
        : pen_(CreatePen(style, 1, colour)), selection_(dc, pen_.handle())
    {
    }

private:
    // The order of these two members matters: the selection is destroyed first, so the pen is out
    // of the device context when it is deleted. GDI does not delete a pen that is still selected.
    GdiObject pen_;
    Selection selection_;
};

// Draws in pixel coordinates of the client rectangle.
class Canvas {
public:
    Canvas(HDC dc, const RECT& client) : dc_(dc), client_(client) {}

    void line(int x0, int y0, int x1, int y1) const
    {
        MoveToEx(dc_, client_.left + x0, client_.top + y0, nullptr);
        LineTo(dc_, client_.left + x1, client_.top + y1);
    }

    // LineTo leaves out its end pixel, so ending at the width still fills the last column.
    void rowAcross(int y) const { line(0, y, client_.right - client_.left, y); }

    void cross(PixelPoint at) const
    {
        // As the end pixel is not drawn, each stroke covers 4 pixels before the point and 3 after
        // it.
        line(at.x - reach, at.y, at.x + reach, at.y);
        line(at.x, at.y - reach, at.x, at.y + reach);
    }

    void polyline(const std::vector<PixelPoint>& points) const
    {
        std::vector<POINT> vertices;
        for (const PixelPoint& point : points)
            vertices.push_back({client_.left + point.x, client_.top + point.y});
        // Polyline needs at least two vertices; pictureOf fills the line only from two points on.
        Polyline(dc_, vertices.data(), static_cast<int>(vertices.size()));
    }

    void circle(PixelPoint at) const
    {
        const int x = client_.left + at.x;
        const int y = client_.top + at.y;
        Ellipse(dc_, x - reach, y - reach, x + reach, y + reach);
    }

private:
    HDC dc_;
    RECT client_;
};

void circles(HDC dc, const Canvas& canvas, const std::vector<PixelPoint>& points, COLORREF colour)
{
    if (points.empty())
        return;
    const StepPen pen(dc, PS_SOLID, colour);
    // Ellipse fills its inside with the selected brush; the null brush keeps the line visible
    // within the circle.
    const Selection hollow(dc, GetStockObject(NULL_BRUSH));
    for (const PixelPoint& point : points)
        canvas.circle(point);
}

// Serves both WM_PAINT and WM_PRINTCLIENT, so it relies only on the given device context and
// rectangle. Later steps draw over earlier ones: range rows, cross, line, circles and finally the
// caption.
void paintContent(const HistoryChart& chart, HDC dc, const RECT& client)
{
    const auto picture = pictureOf(chart.data, client.right - client.left, client.bottom - client.top);
    if (!picture)
        return;
    const SavedColours colours(dc);
    const Canvas canvas(dc, client);
    if (picture->lowRow && picture->highRow) {
        const StepPen pen(dc, PS_SOLID, grey);
        canvas.rowAcross(*picture->lowRow);
        canvas.rowAcross(*picture->highRow);
    }
    if (picture->averageRow) {
        const StepPen pen(dc, PS_DOT, grey);
        // The gaps between the dots are painted, black.
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, black);
        canvas.rowAcross(*picture->averageRow);
    }
    if (picture->cross) {
        const StepPen pen(dc, PS_SOLID, amber);
        canvas.cross(*picture->cross);
    }
    if (!picture->line.empty()) {
        const StepPen pen(dc, PS_SOLID, amber);
        canvas.polyline(picture->line);
    }
    circles(dc, canvas, picture->gains, green);
    circles(dc, canvas, picture->losses, red);
    if (picture->caption) {
        const Selection font(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetTextColor(dc, green);
        // The average row may have left the mode OPAQUE, which would put a black box behind the
        // letters.
        SetBkMode(dc, TRANSPARENT);
        RECT box = client;
        // DT_NOPREFIX prints an ampersand in a series name as it is instead of underlining the
        // next letter.
        DrawTextA(dc, picture->caption->c_str(), -1, &box, DT_SINGLELINE | DT_BOTTOM | DT_LEFT | DT_NOPREFIX);
    }
}

void repaint(HWND window)
{
    // TRUE has the background erased with the class's black brush before the next paint, which
    // removes the old picture.
    InvalidateRect(window, nullptr, TRUE);
}

void repaintIf(bool changed, HWND window)
{
    if (changed)
        repaint(window);
}

void notifyParent(HWND window, int code)
{
    // The control id goes in the low word and the code in the high word. The call returns only
    // after the parent has handled it, so the parent can query the chart from within its handler.
    SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code),
                 reinterpret_cast<LPARAM>(window));
}

// A series index as the host meant it: wParam carries a signed int.
std::optional<int> seriesIndex(WPARAM wParam)
{
    const auto index = static_cast<INT_PTR>(wParam);
    // On 64-bit Windows a plain cast would cut off the upper half, turning 0x100000000 into series
    // 0. Negative values pass, since -1 has a meaning for HCM_CLEAR.
    if (index < INT_MIN || index > INT_MAX)
        return std::nullopt;
    return static_cast<int>(index);
}

int sizeArgument(INT_PTR value)
{
    return static_cast<int>(std::clamp<INT_PTR>(value, 0, INT_MAX));
}

void showMenu(const HistoryChart& chart, LPARAM pointer)
{
    POINT at{GET_X_LPARAM(pointer), GET_Y_LPARAM(pointer)};
    ClientToScreen(chart.window, &at);
    const PopupMenu menu = chartMenu(chart.data);
    // Without TPM_RETURNCMD the chosen item arrives as a WM_COMMAND to the chart window, where
    // onMenuCommand takes it up.
    TrackPopupMenu(menu.handle(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, chart.window,
                   nullptr);
}

LRESULT onMenuCommand(HistoryChart& chart, int itemId)
{
    // For a series item choose() has already switched the series, so the parent sees the new one
    // when notified. Picking the series already shown repaints and notifies as well.
    const auto choice = chart.data.choose(itemId);
    if (!choice)
        return 0;
    if (*choice == ChartMenuChoice::Series) {
        repaint(chart.window);
        notifyParent(chart.window, HCN_SELECTED);
    } else {
        notifyParent(chart.window, HCN_ZOOM);
    }
    return 1;
}

LRESULT handle(HistoryChart& chart, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND window = chart.window;
    ChartData& data = chart.data;
    // Computed for every message, but used only in the cases where wParam is a series index.
    const auto series = seriesIndex(wParam);
    switch (message) {
    case HCM_SETSIZE:
        // Here wParam is the number of series, not an index, so it is clamped instead of rejected:
        // a negative count becomes 0.
        data.resize(sizeArgument(static_cast<INT_PTR>(wParam)), sizeArgument(lParam));
        repaint(window);
        return 0;
    case HCM_ADDVALUE:
        if (series)
            repaintIf(data.addValue(*series, static_cast<std::int32_t>(lParam)), window);
        return 0;
    case HCM_CLEAR:
        if (series)
            repaintIf(data.clear(*series), window);
        return 0;
    case HCM_SETNAME:
        if (series) {
            const auto* text = reinterpret_cast<const char*>(lParam);
            // Null removes the name. setName copies the text, so the sender's buffer need only
            // last until the message returns.
            data.setName(*series, text ? std::optional<std::string_view>(text) : std::nullopt);
        }
        return 0;
    case HCM_SELECT:
        if (series)
            repaintIf(data.select(*series), window);
        return 0;
    case HCM_MARKLAST:
        if (series)
            repaintIf(data.markLast(*series, static_cast<std::int32_t>(lParam)), window);
        return 0;
    case HCM_COPY:
        // The lookup yields null for a window that is not a chart of this process, and the message
        // then changes nothing.
        if (const HistoryChart* source = historyChart(reinterpret_cast<HWND>(wParam))) {
            data.copyFrom(source->data);
            repaint(window);
        }
        return 0;
    case HCM_GETSELECTED:
        return data.current();
    case HCM_SETRANGE:
        if (series && lParam)
            repaintIf(data.setRange(*series, *reinterpret_cast<const ChartRange*>(lParam)), window);
        return 0;
    case WM_PAINT: {
        const PaintScope paint(window);
        RECT client{};
        GetClientRect(window, &client);
        paintContent(chart, paint.dc(), client);
        return 0;
    }
    // The caller supplies the device context here, so there is no paint scope.
    case WM_PRINTCLIENT: {
        RECT client{};
        GetClientRect(window, &client);
        paintContent(chart, reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_LBUTTONDOWN:
        notifyParent(window, HCN_ZOOM);
        break;
    case WM_RBUTTONUP:
        showMenu(chart, lParam);
        return 0;
    case WM_COMMAND:
        return onMenuCommand(chart, LOWORD(wParam));
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK chartProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // An exception must not unwind into the system code that calls this procedure. Answering 0 to
    // WM_NCCREATE, for instance when the record cannot be allocated, makes the window creation
    // fail.
    try {
        if (message == WM_NCCREATE) {
            auto record = std::make_unique<HistoryChart>();
            record->window = window;
            // From here the slot owns the record, until WM_NCDESTROY takes it back.
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record.release()));
        }
        auto* chart = reinterpret_cast<HistoryChart*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        // Windows can send messages such as WM_GETMINMAXINFO before WM_NCCREATE, when there is no
        // record yet.
        if (!chart)
            return DefWindowProcA(window, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            const std::unique_ptr<HistoryChart> released(chart);
            // Clearing the slot before the record is freed keeps historyChart and later messages
            // from finding a dangling pointer.
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            return DefWindowProcA(window, message, wParam, lParam);
        }
        return handle(*chart, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

} // namespace

HistoryChart* historyChart(HWND window)
{
    DWORD process = 0;
    // The slot of another process's window would hold an address that means nothing here, so the
    // process is compared before the slot is read.
    if (!window || !GetWindowThreadProcessId(window, &process) || process != GetCurrentProcessId())
        return nullptr;
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    // Window class names ignore case, and so does this comparison. It also guards the cast below,
    // since other classes keep different data in the slot.
    if (lstrcmpiA(name, historyChartClassName) != 0)
        return nullptr;
    return reinterpret_cast<HistoryChart*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

HistoryChartClass RegisterHistoryChartClass()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = chartProcedure;
    windowClass.hInstance = module();
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = historyChartClassName;
    return HistoryChartClass(RegisterClassA(&windowClass));
}

// Items carry the ids that ChartData::choose understands, as they come back unchanged in
// WM_COMMAND. The menu is empty until a series is named or a chart copied.
PopupMenu chartMenu(const ChartData& chart)
{
    PopupMenu menu;
    for (const ChartMenuItem& item : chart.menu()) {
        if (item.id == 0)
            AppendMenuA(menu.handle(), MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuA(menu.handle(), MF_STRING, static_cast<UINT_PTR>(item.id), item.text.c_str());
    }
    return menu;
}

} // namespace zarvok::win32
