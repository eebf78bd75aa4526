/*
 * Creates real history chart windows under a top-level host, changes them through HistoryChartPort
 * or raw messages, and checks painted pixels, menu lines, notifications and update regions. For
 * painting, a chart draws into a bitmap whose colours are read back, so expected coordinates
 * follow from integer arithmetic on client size, capacity and values. A chart's reports reach the
 * host as WM_COMMAND, and the host's procedure appends them to a vector in the fixture. Window
 * classes must be registered before their windows exist and outlive them, which the fixture's
 * member order ensures. The last tests run the modal viewer, with a script acting inside its loop.
 */
#include "controls/HistoryChart.h"
#include "controls/HistoryChartPort.h"
#include "controls/HistoryViewerDialog.h"
#include "resource.h"
#include "rules/Catalogue.h"
#include "win/DialogScript.h"
#include "win32/Handles.h"
#include "win32/Win32Module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zarvok::test {

namespace {

using win32::HistoryChartPort;

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF grey = RGB(128, 128, 128);
constexpr COLORREF amber = RGB(255, 204, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr int chartId = 7;

// A chart's client area, painted through WM_PRINTCLIENT into a bitmap.
class Pixels {
public:
    Pixels(HWND chart, COLORREF background)
    {
        RECT client{};
        GetClientRect(chart, &client);
        width_ = client.right;
        height_ = client.bottom;
        BITMAPINFO info{};
        // The negative height makes the bitmap top-down, so row 0 comes first in memory, and 32
        // bits per pixel leave no padding between rows. Together they put pixel (x, y) at index y
        // * width + x.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        const win32::MemoryDc dc;
        const win32::GdiObject bitmap(CreateDIBSection(dc.handle(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // Locals are destroyed in reverse order, so the selection ends before the bitmap goes, and
        // the bitmap goes before the device context.
        const win32::Selection selection(dc.handle(), bitmap.handle());
        const win32::GdiObject brush(CreateSolidBrush(background));
        // The fill gives pixels that the chart leaves alone a known colour. On a white fill, black
        // painted by the chart can be told from untouched background.
        FillRect(dc.handle(), &client, static_cast<HBRUSH>(brush.handle()));
        SendMessageA(chart, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.handle()), PRF_CLIENT);
        // GDI may batch drawing calls, so they must be flushed before the bitmap's memory is read
        // directly.
        GdiFlush();
        const auto* pixel = static_cast<const DWORD*>(bits);
        // A 32-bit bitmap pixel keeps blue in its low byte, while a COLORREF keeps red there. Pure
        // red is read as 0x00FF0000 and stored as 0x000000FF.
        for (int i = 0; i < width_ * height_; ++i)
            colours_.push_back(RGB((pixel[i] >> 16) & 255, (pixel[i] >> 8) & 255, pixel[i] & 255));
    }

    int width() const { return width_; }
    int height() const { return height_; }
    // The caller keeps x below the width and y below the height. On a 101-pixel row, (101, 0)
    // would give index 101, which is pixel (0, 1).
    COLORREF at(int x, int y) const { return colours_[static_cast<std::size_t>(y * width_ + x)]; }

    int count(COLORREF colour) const
    {
        return static_cast<int>(std::count(colours_.begin(), colours_.end(), colour));
    }

    // The smallest box holding every pixel of the colour, right and bottom excluded.
    RECT bounds(COLORREF colour) const
    {
        // The box starts inside out so that the first match sets all four edges. If the colour is
        // absent it comes back unchanged, for example {101, 51, 0, 0}, which inside() can accept.
        // Tests that use inside() therefore also check a pixel count or the box's width.
        RECT box{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (at(x, y) == colour)
                    box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                           std::max<LONG>(box.bottom, y + 1)};
            }
        }
        return box;
    }

    std::vector<COLORREF> row(int y) const
    {
        const auto start = colours_.begin() + y * width_;
        return {start, start + width_};
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> colours_;
};

bool allOf(const std::vector<COLORREF>& row, COLORREF colour)
{
    // An empty row passes.
    return std::all_of(row.begin(), row.end(), [&](COLORREF each) { return each == colour; });
}

bool inside(const RECT& inner, const RECT& outer)
{
    // Right and bottom are exclusive in both boxes, so touching edges still count as inside.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

struct Notification {
    int id;
    int code;
    HWND from;
    // Comparing member by member lets whole vectors be compared, so an extra, missing or reordered
    // report fails a test.
    friend bool operator==(const Notification&, const Notification&) = default;
};

// A top-level window that hosts charts and keeps what they report.
LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The log's address arrives as the creation parameter. A top-level window gets
    // WM_GETMINMAXINFO before this message, so the log can still be null below. The message goes
    // on to DefWindowProcA, whose nonzero answer lets creation continue.
    if (message == WM_NCCREATE)
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* log = reinterpret_cast<std::vector<Notification>*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_COMMAND && log) {
        // A control's WM_COMMAND carries its id in the low word, the notification code in the high
        // word and its window in lParam.
        log->push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

constexpr const char* hostClassName = "ZarvokChartHost";

struct HostClass {
    HostClass()
    {
        WNDCLASSA host{};
        host.lpfnWndProc = hostProcedure;
        host.hInstance = win32::module();
        host.lpszClassName = hostClassName;
        RegisterClassA(&host);
    }
    HostClass(const HostClass&) = delete;
    HostClass& operator=(const HostClass&) = delete;
    // Windows refuses to unregister a class while one of its windows exists, so the host window
    // has to be destroyed first.
    ~HostClass() { UnregisterClassA(hostClassName, win32::module()); }
};

struct Window {
    explicit Window(HWND handle) : handle(handle) {}
    // A copy would destroy the same window a second time.
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Destroying a window also destroys its children, so the host takes with it the charts that
    // tests never destroy themselves.
    ~Window() { DestroyWindow(handle); }
    HWND handle;
};

struct HistoryChartTest : ::testing::Test {
    HWND addChart(int width, int height, int id = chartId)
    {
        // The styles ask for no border or caption, so the client area has exactly the width and
        // height passed, which the pixel arithmetic relies on. For a child window the menu
        // argument is its control id, the one that comes back in notifications. The host owns the
        // result unless the caller wraps it in a Window.
        return CreateWindowExA(0, win32::historyChartClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                               host.handle, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), win32::module(),
                               nullptr);
    }

    // Members are built in this order and destroyed in reverse. The host and its charts go first,
    // then the vector they report to, then the two classes. Moving the host up would create it
    // before its class is registered.
    win32::HistoryChartClass chartClass = win32::RegisterHistoryChartClass();
    HostClass hostClass;
    std::vector<Notification> notifications;
    // The host starts hidden, which is enough for Pixels because it asks for painting by message.
    // Tests that need update regions or a popup menu show it first.
    Window host{CreateWindowExA(0, hostClassName, "Charts", WS_OVERLAPPEDWINDOW, 100, 100, 500, 420, nullptr,
                                nullptr, win32::module(), &notifications)};
};

const ChartData& dataOf(HWND chart)
{
    // This refers to the live data, which later messages change, so a test that needs an earlier
    // state must copy it. The handle must be a chart's, because historyChart() gives null for
    // other windows such as the host.
    return win32::historyChart(chart)->data;
}

int selected(HWND chart)
{
    return static_cast<int>(SendMessageA(chart, win32::HCM_GETSELECTED, 0, 0));
}

// Appends points with their marks.
void feed(HWND chart, int series, std::initializer_list<ChartPoint> points)
{
    HistoryChartPort port(chart);
    for (const ChartPoint& point : points) {
        port.addValue(series, point.value);
        // A mark lands on the newest point, so it has to be sent before the next value is added.
        // Zero is the state of an unmarked point and needs no message.
        if (point.mark != 0)
            port.markLast(series, point.mark);
    }
}

struct MenuLine {
    int id;
    std::string text;
    bool separator;
    friend bool operator==(const MenuLine&, const MenuLine&) = default;
};

std::vector<MenuLine> linesOf(HMENU menu)
{
    std::vector<MenuLine> lines;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[64] = {};
        // Text beyond 63 characters is cut. A separator has no text and leaves the buffer empty.
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const bool separator = (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
        lines.push_back({static_cast<int>(GetMenuItemID(menu, i)), text, separator});
    }
    return lines;
}

std::vector<MenuLine> menuOf(HWND chart)
{
    // The menu is built without being shown. The lines hold their own strings, so they stay valid
    // after the menu object is gone.
    const win32::PopupMenu menu = win32::chartMenu(dataOf(chart));
    return linesOf(menu.handle());
}

// Zoom has item id 1001, and a series has 100 plus its index. A separator reads back with id 0 and
// no text.
const MenuLine zoomLine{1001, "Zoom in...", false};
const MenuLine separatorLine{0, "", true};

} // namespace

TEST_F(HistoryChartTest, RangeLinesAndTheDottedAverage)
{
    // In the third case the extent is -20..0, because the high end is max(0, -10). The high line
    // is at 50 - 10 * 50 / 20 = 25. The average, -15, is at 50 - 5 * 50 / 20, where 12.5 is cut to
    // 12, giving row 38.
    struct Case {
        ChartRange range;
        int lowRow, highRow, averageRow; // averageRow -1: none
    };
    // Empty series on 101 x 51 pixels: the extent runs from the range's low
    // to max(0, its high), y(v) = 50 - (v - low) * 50 / (high - low).
    const Case cases[] = {
        {{0, 100, 1}, 50, 0, 25},
        {{-20, -10, 0}, 50, 25, -1},
        {{-20, -10, 1}, 50, 25, 38},
    };
    for (const Case& c : cases) {
        // The chart is destroyed at the end of each turn, so no range carries over into the next
        // case.
        const Window owned{addChart(101, 51)};
        const HWND chart = owned.handle;
        HistoryChartPort port(chart);
        port.setSize(1, 5);
        port.setRange(0, c.range);
        // On white, so that painted black gaps show.
        const Pixels pixels(chart, white);
        SCOPED_TRACE(testing::Message() << "range " << c.range.low << ".." << c.range.high << " average "
                                        << c.range.showAverage);
        for (int y = 0; y < pixels.height(); ++y) {
            const auto row = pixels.row(y);
            if (y == c.lowRow || y == c.highRow) {
                EXPECT_TRUE(allOf(row, grey)) << "row " << y;
            } else if (y == c.averageRow) {
                // The gaps between the dots are painted black, not left open, so grey and black
                // together fill the row and no white is left. The minimum of 10 leaves the exact
                // dot pattern open.
                EXPECT_GT(std::count(row.begin(), row.end(), grey), 10) << "row " << y;
                EXPECT_GT(std::count(row.begin(), row.end(), black), 10) << "row " << y;
                EXPECT_EQ(std::count(row.begin(), row.end(), grey) + std::count(row.begin(), row.end(), black),
                          pixels.width());
            } else {
                EXPECT_TRUE(allOf(row, white)) << "row " << y;
            }
        }
    }
}

TEST_F(HistoryChartTest, TheLineTheNewestCrossAndTheTradeCircles)
{
    const HWND chart = addChart(101, 51);
    HistoryChartPort port(chart);
    // Five points have four gaps between columns 0 and 100, hence the step of 25.
    port.setSize(1, 5);
    port.setRange(0, {0, 100, 0});
    // Extent 0..100: y(v) = 50 - v / 2; x(i) = 25 i.
    feed(chart, 0, {{0, 0}, {40, 1}, {80, 0}, {80, -1}, {20, 7}});
    const Pixels pixels(chart, black);

    // The vertices (0,50) (25,30) (50,10) (75,10) (100,40), a flat stretch
    // between the two 80s, and the newest point's cross, clipped on the right.
    const std::pair<int, int> lit[] = {{0, 50},  {25, 30}, {50, 10}, {60, 10}, {70, 10},  {75, 10},
                                       {96, 40}, {100, 40}, {100, 36}, {100, 43}};
    for (const auto& [x, y] : lit)
        EXPECT_EQ(pixels.at(x, y), amber) << x << "," << y;
    // The cross's arms run from 4 pixels before the point to 3 after it. Around (100, 40) that is
    // rows 36 to 43 and columns 96 to 103, of which the client area shows 96 to 100.
    const std::pair<int, int> beyondTheCross[] = {{95, 40}, {100, 35}, {100, 44}};
    for (const auto& [x, y] : beyondTheCross)
        EXPECT_EQ(pixels.at(x, y), black) << x << "," << y;

    // Bought (-1) in red, sold (+1) in green, hollow, in the 8 x 8 box
    // around the point; the mark 7 draws nothing.
    const RECT greenBox{21, 26, 29, 34};
    const RECT redBox{71, 6, 79, 14};
    EXPECT_GT(pixels.count(green), 10);
    EXPECT_GT(pixels.count(red), 10);
    EXPECT_TRUE(inside(pixels.bounds(green), greenBox));
    EXPECT_TRUE(inside(pixels.bounds(red), redBox));
    // inside() would also accept a smaller circle, so the left edges are pinned as well.
    EXPECT_EQ(pixels.bounds(green).left, greenBox.left);
    EXPECT_EQ(pixels.bounds(red).left, redBox.left);
    // The centre itself is covered by the amber line. One pixel right and down misses it, since
    // the line is near row 29 in column 26.
    EXPECT_EQ(pixels.at(26, 31), black) << "inside the green circle";
    // Pixel (0, 50) was amber above although it lies on the low line, so the series is painted
    // over the range lines.
    EXPECT_EQ(pixels.at(60, 0), grey) << "the range's high line";
    EXPECT_EQ(pixels.at(60, 50), grey) << "the range's low line";
}

TEST_F(HistoryChartTest, ASinglePointIsACrossOnTheLeftEdge)
{
    const HWND chart = addChart(101, 51);
    HistoryChartPort port(chart);
    port.setSize(1, 30);
    feed(chart, 0, {{10, 1}});
    // Widened to 9..11: y(10) = 50 - 50 / 2 = 25. The cross keeps columns
    // 0 to 3 of row 25 and rows 21 to 28 of column 0: 11 pixels, no circle.
    const Pixels pixels(chart, black);
    // The four pixels across and the eight down share (0, 25), so 4 + 8 - 1 = 11.
    EXPECT_EQ(pixels.count(amber), 11);
    for (const auto& [x, y] : {std::pair{0, 21}, {0, 28}, {3, 25}, {0, 25}})
        EXPECT_EQ(pixels.at(x, y), amber) << x << "," << y;
    // The point carries the mark +1, yet a lone point gets no circle.
    EXPECT_EQ(pixels.count(green), 0);
}

TEST_F(HistoryChartTest, EqualValuesAreWidenedBeforeTheRangeIsFoldedIn)
{
    const HWND chart = addChart(101, 51);
    HistoryChartPort port(chart);
    // With a capacity of three, the points stand in columns 0, 50 and 100, so the flat line spans
    // the whole width.
    port.setSize(3, 3);
    port.setRange(2, {0, 100, 0});
    feed(chart, 2, {{100, 0}, {100, 0}, {100, 0}});
    port.select(2);
    // Extent 0..101: y(100) = 50 - 5000 / 101 = 1, just below the top row.
    const Pixels pixels(chart, black);
    // The three 100s are first widened to 99..101, and the range then lowers the bottom to 0.
    // Folding the range in first would leave 0..100 and put the line on row 0. The range's high
    // line, also at 100, shares row 1 and is covered.
    EXPECT_TRUE(allOf(pixels.row(1), amber));
    const auto top = pixels.row(0);
    // The last five columns are left out because the newest point's cross at (100, 1) reaches up
    // into row 0.
    EXPECT_TRUE(allOf(std::vector<COLORREF>(top.begin(), top.begin() + 96), black));
    EXPECT_TRUE(allOf(pixels.row(50), grey));
}

TEST_F(HistoryChartTest, NegativeValuesKeepZeroOnTheTopRow)
{
    const HWND chart = addChart(101, 51);
    HistoryChartPort port(chart);
    port.setSize(1, 2);
    feed(chart, 0, {{-30, 0}, {-10, 0}});
    // Extent -30..0: y(-30) = 50, y(-10) = 50 - 20 * 50 / 30 = 17.
    const Pixels pixels(chart, black);
    EXPECT_EQ(pixels.at(0, 50), amber);
    // Zero stays in the extent although no value reaches it. Otherwise -10 would be the maximum
    // and lie on row 0.
    EXPECT_EQ(pixels.at(100, 17), amber);
    // The cross reaches 4 rows above its point, and 17 - 4 = 13.
    EXPECT_EQ(pixels.bounds(amber).top, 13) << "the top of the cross";
}

TEST_F(HistoryChartTest, TensOfMillionsLandOnTheirRows)
{
    const HWND chart = addChart(101, 301);
    HistoryChartPort port(chart);
    port.setSize(1, 3);
    // The product 25,000,000 * 300 is 7,500,000,000, more than a 32-bit int can hold, so the
    // middle point reaches row 50 only with wider arithmetic.
    feed(chart, 0, {{20'000'000, 0}, {45'000'000, 0}, {50'000'000, 0}});
    // y(45,000,000) = 300 - 25,000,000 * 300 / 30,000,000 = 50.
    const Pixels pixels(chart, black);
    EXPECT_EQ(pixels.at(0, 300), amber);
    EXPECT_EQ(pixels.at(50, 50), amber);
    EXPECT_EQ(pixels.at(100, 0), amber);
    EXPECT_EQ(pixels.bounds(amber).bottom, 301);
}

TEST_F(HistoryChartTest, TheCaptionIsTheShownSeriesNameAtTheBottomLeft)
{
    SIZE extent{};
    {
        const win32::MemoryDc dc;
        // The text is measured in the font the caption is expected to use. The 11 passed below is
        // the length of the string.
        const win32::Selection font(dc.handle(), GetStockObject(DEFAULT_GUI_FONT));
        GetTextExtentPoint32A(dc.handle(), "Your Health", 11, &extent);
    }
    struct Case {
        bool named, showCaption;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        const Window owned{addChart(160, 60)};
        const HWND chart = owned.handle;
        HistoryChartPort port(chart);
        port.setSize(3, 4);
        port.select(2);
        if (c.named)
            port.setName(2, "Your Health");
        // The option is set on the data itself, not by message. The Pixels below asks for a new
        // painting, so no invalidation is needed.
        win32::historyChart(chart)->data.setShowCaption(c.showCaption);
        const Pixels pixels(chart, black);
        SCOPED_TRACE(testing::Message() << "named " << c.named << ", caption " << c.showCaption);
        if (!(c.named && c.showCaption)) {
            // A missing name or a switched-off caption is each enough to leave the text out.
            EXPECT_EQ(pixels.count(green), 0);
            continue;
        }
        // Green glyphs on a transparent background, within the text's box
        // in the default GUI font, set on the bottom edge.
        const RECT textBox{0, 60 - extent.cy, extent.cx, 60};
        const RECT glyphs = pixels.bounds(green);
        EXPECT_TRUE(inside(glyphs, textBox)) << glyphs.left << "," << glyphs.top << "-" << glyphs.right << ","
                                             << glyphs.bottom << " in " << extent.cx << "x" << extent.cy;
        // With no green at all the box would be inside out and its width negative, so this check
        // catches a missing caption that inside() could let through.
        EXPECT_GT(glyphs.right - glyphs.left, extent.cx * 3 / 4);
        EXPECT_EQ(pixels.count(green) + pixels.count(black), 160 * 60) << "nothing else is painted";
    }
}

TEST_F(HistoryChartTest, TheMenuOffersZoomThenEveryNamedSeries)
{
    const HWND chart = addChart(64, 48);
    HistoryChartPort port(chart);
    port.setSize(5, 30);
    EXPECT_TRUE(menuOf(chart).empty()) << "nothing named yet";

    // The names are set out of order to show that the menu goes by series index. Series 1 and 4
    // have no name yet and are left out.
    port.setName(3, "Acid");
    port.setName(0, "Your Cash");
    port.setName(2, "Your Health");
    EXPECT_EQ(menuOf(chart), (std::vector<MenuLine>{zoomLine, separatorLine, {100, "Your Cash", false},
                                                    {102, "Your Health", false}, {103, "Acid", false}}));

    // A null text takes the name away, so series 2 drops out of the menu.
    SendMessageA(chart, win32::HCM_SETNAME, 2, 0);
    // Without the zoom item its separator goes too.
    win32::historyChart(chart)->data.setOfferZoom(false);
    port.setName(4, "Weed");
    EXPECT_EQ(menuOf(chart),
              (std::vector<MenuLine>{{100, "Your Cash", false}, {103, "Acid", false}, {104, "Weed", false}}));
}

TEST_F(HistoryChartTest, ChoosingFromTheMenu)
{
    const HWND chart = addChart(64, 48);
    HistoryChartPort port(chart);
    // Four series make the ids 100 to 103 valid, and choosing one works although none has a name.
    port.setSize(4, 30);
    struct Case {
        int item;
        LRESULT result;
        int shown;
        std::vector<Notification> sent;
    };
    // The cases share one chart, so the shown series carries over: zooming leaves the 0 chosen
    // just before it. Of the refused ids, 104 is one past the last series, 99 is just below the
    // first, and 2 is a bare index without the 100 added.
    const Case cases[] = {
        {102, 1, 2, {{chartId, win32::HCN_SELECTED, chart}}},
        {100, 1, 0, {{chartId, win32::HCN_SELECTED, chart}}},
        {1001, 1, 0, {{chartId, win32::HCN_ZOOM, chart}}},
        {104, 0, 0, {}},
        {99, 0, 0, {}},
        {2, 0, 0, {}},
    };
    for (const Case& c : cases) {
        notifications.clear();
        EXPECT_EQ(SendMessageA(chart, WM_COMMAND, MAKEWPARAM(c.item, 0), 0), c.result) << c.item;
        EXPECT_EQ(selected(chart), c.shown) << c.item;
        EXPECT_EQ(notifications, c.sent) << c.item;
    }
}

TEST_F(HistoryChartTest, AClickAsksForTheZoom)
{
    const HWND chart = addChart(64, 48);
    // Pressing the button is enough, with no release sent. The chart has not been given a size or
    // a point, so the zoom request does not depend on its data.
    SendMessageA(chart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(notifications, (std::vector<Notification>{{chartId, win32::HCN_ZOOM, chart}}));
}

TEST_F(HistoryChartTest, ResizingKeepsPointsAndMarksAndShowsSeriesZero)
{
    const HWND chart = addChart(64, 48);
    HistoryChartPort port(chart);
    port.setSize(20, 30);
    port.setName(4, "Acid");
    port.setRange(4, {500, 1500, 1});
    // Thirty days fill both series to their capacity, and the last acid value is 1000 - 29 = 971.
    for (int day = 0; day < 30; ++day) {
        port.addValue(0, day * 100);
        port.addValue(4, 1000 - day);
    }
    port.markLast(4, -1);
    port.select(4);
    // These are copies, not references, because setSize changes the very data that dataOf refers
    // to.
    const ChartSeries cash = dataOf(chart).series(0);
    const ChartSeries acid = dataOf(chart).series(4);
    ASSERT_EQ(acid.points.size(), 30u);

    port.setSize(20, 35);
    EXPECT_EQ(selected(chart), 0);
    EXPECT_EQ(dataOf(chart).capacity(), 35);
    EXPECT_EQ(dataOf(chart).series(0), cash);
    EXPECT_EQ(dataOf(chart).series(4), acid);
    EXPECT_EQ(dataOf(chart).series(4).points.back(), (ChartPoint{971, -1}));
    // The thirty-first point joins the older thirty only if the capacity has grown. At a limit of
    // 30 the count could not reach 31.
    port.addValue(4, 5);
    EXPECT_EQ(dataOf(chart).series(4).points.size(), 31u) << "room for five more days";
}

TEST_F(HistoryChartTest, ACopyTakesEverythingAndStaysASnapshot)
{
    const HWND source = addChart(64, 48, 1);
    const HWND copy = addChart(200, 150, 2);
    HistoryChartPort port(source);
    port.setSize(6, 10);
    const char* names[] = {"Your Cash", "Your Debt", "Your Health", "Acid", "Cocaine", "Hashish"};
    for (int s = 0; s < 6; ++s)
        port.setName(s, names[s]);
    port.setRange(3, {500, 1500, 1});
    feed(source, 3, {{900, 0}, {1100, -1}, {1000, 1}});
    port.select(3);
    // These two options stay with the window that has them. They are set before the copy to show
    // that it leaves them alone.
    win32::historyChart(copy)->data.setOfferZoom(false);
    win32::historyChart(copy)->data.setShowCaption(false);

    SendMessageA(copy, win32::HCM_COPY, reinterpret_cast<WPARAM>(source), 0);
    EXPECT_EQ(selected(copy), 3);
    EXPECT_EQ(dataOf(copy).capacity(), 10);
    ASSERT_EQ(dataOf(copy).seriesCount(), 6);
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(dataOf(copy).series(s), dataOf(source).series(s)) << s;
    std::vector<MenuLine> expected;
    for (int s = 0; s < 6; ++s)
        expected.push_back({100 + s, names[s], false});
    EXPECT_EQ(menuOf(copy), expected) << "the names in order, no zoom";
    EXPECT_FALSE(dataOf(copy).showCaption());

    // From here on only the source changes. If the two charts shared their data, the copy would
    // show a fourth point and the new name.
    port.addValue(3, 1200);
    port.setName(1, "Changed");
    port.select(0);
    EXPECT_EQ(dataOf(copy).series(3).points.size(), 3u);
    EXPECT_EQ(dataOf(copy).series(1).name, "Your Debt");
    EXPECT_EQ(selected(copy), 3);
}

TEST_F(HistoryChartTest, MessagesByNumberMatchThePort)
{
    // The same changes, once as numbered messages and once through the port.
    const HWND byNumber = addChart(64, 48, 1);
    const HWND byPort = addChart(64, 48, 2);
    const ChartRange range{-5, 50, 1};
    const auto send = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        return SendMessageA(byNumber, message, wParam, lParam);
    };
    // The numbers are written out so that renumbering a message fails here, while tests that use
    // the constants would still pass. The calls mirror the port calls below in the same order.
    send(1024, 3, 4);
    send(1025, 1, -7);
    send(1025, 1, 8);
    // The mark goes to the newest point of series 1, the 8, and leaves the -7 unmarked.
    send(1029, 1, -1);
    send(1025, 0, 3);
    send(1027, 2, reinterpret_cast<LPARAM>("Two"));
    send(1032, 2, reinterpret_cast<LPARAM>(&range));
    send(1026, 0, 0);
    send(1028, 1, 0);
    EXPECT_EQ(send(1031, 0, 0), 1);

    HistoryChartPort port(byPort);
    port.setSize(3, 4);
    port.addValue(1, -7);
    port.addValue(1, 8);
    port.markLast(1, -1);
    port.addValue(0, 3);
    port.setName(2, "Two");
    port.setRange(2, range);
    port.clear(0);
    port.select(1);

    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(dataOf(byNumber).series(s), dataOf(byPort).series(s)) << s;
    EXPECT_EQ(dataOf(byPort).series(1).points, (std::vector<ChartPoint>{{-7, 0}, {8, -1}}));
    EXPECT_EQ(dataOf(byPort).series(2).rangeMode, RangeMode::LinesAndAverage);
    EXPECT_EQ(dataOf(byPort).series(2).name, "Two");

    // A series of -1 clears them all, so series 1, which clear(0) did not touch, becomes empty.
    port.clear(-1);
    EXPECT_TRUE(dataOf(byPort).series(1).points.empty());
    // Until this copy the first chart still has two points in series 1, so the comparison holds
    // only if the empty series replaces them.
    send(1030, reinterpret_cast<WPARAM>(byPort), 0);
    EXPECT_EQ(dataOf(byNumber).series(1), dataOf(byPort).series(1));
}

TEST_F(HistoryChartTest, IgnoresWhatIsNotMeantForIt)
{
    const HWND chart = addChart(64, 48);
    HistoryChartPort port(chart);
    port.setSize(2, 5);
    port.setName(1, "One");
    feed(chart, 1, {{4, 1}});
    // The pair holds copies, so it keeps the state from before the messages below.
    const auto before = std::pair{dataOf(chart).series(0), dataOf(chart).series(1)};

    const WPARAM wide = (WPARAM{1} << 32) | 1; // series 1 only when cut to 32 bits
    SendMessageA(chart, win32::HCM_ADDVALUE, wide, 9);
    SendMessageA(chart, win32::HCM_MARKLAST, wide, -1);
    SendMessageA(chart, win32::HCM_SETNAME, wide, reinterpret_cast<LPARAM>("Wide"));
    SendMessageA(chart, win32::HCM_CLEAR, wide, 0);
    // A null range pointer must be ignored, not followed.
    SendMessageA(chart, win32::HCM_SETRANGE, 1, 0);
    // The host is a real window without chart data, and the next message names no window at all.
    SendMessageA(chart, win32::HCM_COPY, reinterpret_cast<WPARAM>(host.handle), 0);
    SendMessageA(chart, win32::HCM_COPY, 0, 0);
    // With two series, index 2 is one past the last.
    port.addValue(2, 9);
    port.markLast(0, 1); // empty
    // For select, -1 has no special meaning, unlike for clear, and series 0 stays shown.
    port.select(-1);
    EXPECT_EQ(std::pair(dataOf(chart).series(0), dataOf(chart).series(1)), before);
    EXPECT_EQ(dataOf(chart).seriesCount(), 2);
    EXPECT_EQ(selected(chart), 0);
    EXPECT_EQ(win32::historyChart(host.handle), nullptr);
}

TEST_F(HistoryChartTest, RepaintsWhenTheShownSeriesChanges)
{
    // A child of a hidden window gathers no update region, so without this the cases that expect a
    // repaint would fail.
    ShowWindow(host.handle, SW_SHOWNA);
    const HWND chart = addChart(64, 48);
    HistoryChartPort port(chart);
    port.setSize(3, 5);
    port.select(1);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool repaints;
    };
    // The order matters. Series 2 gets its point before it is marked and cleared, so those changes
    // take effect and still cause no repaint. Series 1 is shown until "select another" switches to
    // series 2, which is the one named and shown in the last two cases.
    const Case cases[] = {
        {"add to the shown series", [&] { port.addValue(1, 5); }, true},
        {"add to another", [&] { port.addValue(2, 5); }, false},
        {"mark the shown series", [&] { port.markLast(1, 1); }, true},
        {"mark another", [&] { port.markLast(2, 1); }, false},
        {"range of the shown series", [&] { port.setRange(1, {1, 2, 0}); }, true},
        {"range of another", [&] { port.setRange(0, {1, 2, 0}); }, false},
        {"clear another", [&] { port.clear(2); }, false},
        {"clear all", [&] { port.clear(-1); }, true},
        {"select the shown series", [&] { port.select(1); }, false},
        {"select another", [&] { port.select(2); }, true},
        {"name", [&] { port.setName(2, "Two"); }, false},
        {"resize", [&] { port.setSize(3, 6); }, true},
    };
    for (const Case& c : cases) {
        // This empties the update region, so whatever is found afterwards comes from the one
        // change under test.
        ValidateRect(chart, nullptr);
        c.change();
        RECT update{};
        // GetUpdateRect returns nonzero only when something is waiting to be painted. FALSE keeps
        // it from erasing the background.
        EXPECT_EQ(GetUpdateRect(chart, &update, FALSE) != FALSE, c.repaints) << c.what;
    }
}

TEST_F(HistoryChartTest, ARightClickOpensTheMenuAtThePointer)
{
    const HWND chart = addChart(64, 48);
    HistoryChartPort port(chart);
    port.setSize(3, 5);
    port.setName(0, "Your Cash");
    port.setName(2, "Your Health");
    ShowWindow(host.handle, SW_SHOWNA);

    struct Seen {
        std::vector<MenuLine> lines;
        POINT topLeft{};
    };
    // SetTimer takes a plain function pointer, so its lambda cannot capture and needs static
    // storage for its results. The reset below matters when the test runs more than once in a
    // process.
    static Seen seen;
    seen = {};
    // Inside the menu's own loop: read it, then pick its last item.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        // The timer would repeat, so its first call stops it.
        KillTimer(nullptr, id);
        const HWND popup = FindWindowA("#32768", nullptr);
        if (!popup) {
            // If no menu window is found, leaving menu mode keeps the test from waiting for a
            // choice that will not come.
            EndMenu();
            return;
        }
        const auto menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
        // The lines are read while the menu is open, since its handle is of no use once the menu
        // is destroyed.
        seen.lines = linesOf(menu);
        RECT frame{};
        GetWindowRect(popup, &frame);
        seen.topLeft = {frame.left, frame.top};
        // End moves to the last item and Return picks it. They are posted so that the menu's loop
        // handles them after this callback returns.
        PostMessageA(popup, WM_KEYDOWN, VK_END, 0);
        PostMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
    });
    // This call returns only after the menu has closed, which is why the timer has to do the
    // reading and choosing.
    SendMessageA(chart, WM_RBUTTONUP, 0, MAKELPARAM(10, 20));
    KillTimer(nullptr, timer);
    MSG message;
    // Messages still queued are dispatched before the checks, so a choice that was posted has
    // reached the chart by then.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);

    EXPECT_EQ(seen.lines,
              (std::vector<MenuLine>{zoomLine, separatorLine, {100, "Your Cash", false}, {102, "Your Health", false}}));
    POINT pointer{10, 20};
    // The click is given in client coordinates, while GetWindowRect reports the popup's place on
    // the screen.
    ClientToScreen(chart, &pointer);
    EXPECT_EQ(seen.topLeft.x, pointer.x);
    EXPECT_EQ(seen.topLeft.y, pointer.y);
    // The last item was "Your Health" with id 102, hence series 2.
    EXPECT_EQ(selected(chart), 2);
    EXPECT_EQ(notifications, (std::vector<Notification>{{chartId, win32::HCN_SELECTED, chart}}));
}

// The viewer over a small chart as the main window prepares and feeds it.
struct HistoryViewerTest : HistoryChartTest {
    // The base's host and the member `small` are initialised before this body runs, so the port
    // has a chart to work on.
    HistoryViewerTest()
    {
        HistoryChartPort port(small);
        port.setSize(chartSeriesCount, 30);
        port.setName(cashSeries, "Your Cash");
        port.setName(debtSeries, "Your Debt");
        port.setName(healthSeries, "Your Health");
        port.setRange(healthSeries, {0, 100, 0});
        for (int good = 0; good < goodCount; ++good)
            port.setName(priceSeries(good), drugs[good].name);
    }

    // The name is optional and dereferenced unchecked, so the series must have one. The
    // constructor names those the tests ask for.
    std::string nameOf(int series) const { return *dataOf(small).series(series).name; }

    HWND small = addChart(96, 72, IDC_CHART);
    win32::ModalStack stack;
};

std::vector<std::string> listRows(HWND list)
{
    std::vector<std::string> rows;
    const auto count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (int row = 0; row < count; ++row) {
        char text[64] = {};
        // LB_GETTEXT is not told the buffer's size, so a row must fit in 63 characters and the
        // terminator.
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
        rows.emplace_back(text);
    }
    return rows;
}

TEST_F(HistoryViewerTest, ShowsACopyAndPicksSeriesWithoutTouchingTheSmallChart)
{
    feed(small, healthSeries, {{100, 0}, {95, 0}, {97, 0}});
    HistoryChartPort(small).select(healthSeries);
    std::vector<std::string> names;
    for (int s = 0; s < chartSeriesCount; ++s)
        names.push_back(nameOf(s));

    // The checks are a lambda of their own because a failed ASSERT returns from the function
    // around it. The script step then still presses Cancel, and the modal loop ends.
    const auto check = [&](HWND viewer) {
        const HWND list = GetDlgItem(viewer, IDC_HISTORY_LIST);
        const HWND large = GetDlgItem(viewer, IDC_HISTORY_CHART);
        EXPECT_EQ(windowText(viewer), "Viewing History");
        EXPECT_EQ(listRows(list), names);
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), healthSeries);
        EXPECT_EQ(selected(large), healthSeries);
        EXPECT_EQ(dataOf(large).series(healthSeries), dataOf(small).series(healthSeries));

        // Health, drawn without a caption; the menu lists the series alone.
        const Pixels pixels(large, black);
        EXPECT_GT(pixels.count(amber), 0);
        EXPECT_EQ(pixels.count(green), 0);
        const auto menu = menuOf(large);
        // Twenty series with neither zoom item nor separator give exactly 20 lines, with ids 100
        // to 119.
        ASSERT_EQ(menu.size(), 20u);
        EXPECT_EQ(menu.front(), (MenuLine{100, "Your Cash", false}));
        EXPECT_EQ(menu.back(), (MenuLine{119, names[19], false}));

        // LB_SETCURSEL does not notify the parent, so the test sends the LBN_SELCHANGE that a
        // user's click would cause.
        SendMessageA(list, LB_SETCURSEL, 5, 0);
        SendMessageA(viewer, WM_COMMAND, MAKEWPARAM(IDC_HISTORY_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        EXPECT_EQ(selected(large), 5);

        // The other direction: item 107 chosen in the large chart's menu must move the list to row
        // 7.
        SendMessageA(large, WM_COMMAND, MAKEWPARAM(100 + 7, 0), 0);
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 7);
        EXPECT_EQ(selected(large), 7);

        // On the small chart a click asks for the viewer. Here it must neither close the viewer
        // nor change the small chart.
        SendMessageA(large, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
        EXPECT_TRUE(IsWindowVisible(viewer));
        EXPECT_EQ(selected(small), healthSeries);
    };
    // The script has to exist before the viewer runs, because runHistoryViewer returns only once
    // the dialog has closed.
    DialogScript script({[&](HWND viewer) {
        check(viewer);
        press(viewer, IDCANCEL);
    }});
    win32::runHistoryViewer(stack, small);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(selected(small), healthSeries);
    EXPECT_TRUE(notifications.empty()) << "nothing from the viewer reaches the small chart's host";
}

TEST_F(HistoryViewerTest, BeforeTheFirstGameThenAFreshCopyEachTime)
{
    HistoryChartPort(small).select(healthSeries);
    const auto look = [&](bool expectLine) {
        // The step runs after look() has returned, so expectLine must be captured by value.
        return [this, expectLine](HWND viewer) {
            const Pixels pixels(GetDlgItem(viewer, IDC_HISTORY_CHART), black);
            EXPECT_EQ(pixels.count(amber) > 0, expectLine);
            EXPECT_TRUE(allOf(pixels.row(pixels.height() - 1), grey)) << "health's low line at 0";
            SendMessageA(viewer, WM_CLOSE, 0, 0);
        };
    };
    {
        // The inner scope ends the first script before the second one is made.
        DialogScript script({look(false)});
        win32::runHistoryViewer(stack, small);
        EXPECT_TRUE(script.finished());
    }
    // The points are added between the two runs, so the line appears only if the viewer copies the
    // small chart again on opening.
    feed(small, healthSeries, {{100, 0}, {60, 0}});
    DialogScript script({look(true)});
    win32::runHistoryViewer(stack, small);
    EXPECT_TRUE(script.finished());
}

} // namespace zarvok::test
