/*
 * Implements a window that shows underlined text and opens its target on a click. A LinkControl
 * record per window, made at WM_NCCREATE and freed at WM_NCDESTROY, holds what the LKM_ messages
 * set. The mouse capture serves as the hover state: onMouseMove takes it on the first move inside
 * and releases it outside, and a button release opens the target only while it is held.
 */
#include "controls/LinkControl.h"

#include "resource.h"
#include "win32/Handles.h"

#include <shellapi.h>

#include <memory>
#include <vector>

namespace zarvok::win32 {

namespace {

LinkControl* linkOf(HWND window)
{
    return reinterpret_cast<LinkControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Each letter at the advance that the font reports, so that the underline,
// which runs the text's reported width, ends where the letters do even with
// a font whose drawn letters are narrower than its metrics.
void drawUnderlinedText(HDC dc, const std::string& text, const RECT& client)
{
    const int length = static_cast<int>(text.size());
    std::vector<int> ends(text.size());
    SIZE size{};
    GetTextExtentExPointA(dc, text.c_str(), length, 0, nullptr, ends.data(), &size);
    std::vector<int> advances(text.size());
    // The reported ends are running totals, so neighbours are subtracted: ends 7, 12, 20 give
    // advances 7, 5, 8.
    for (std::size_t i = 0; i < ends.size(); ++i)
        advances[i] = ends[i] - (i == 0 ? 0 : ends[i - 1]);
    const int top = (client.top + client.bottom - size.cy) / 2;
    ExtTextOutA(dc, client.left, top, ETO_CLIPPED, &client, text.c_str(), static_cast<UINT>(length), advances.data());
}

void paintLink(const LinkControl& link, HDC dc)
{
    RECT client{};
    GetClientRect(link.window, &client);
    // Filled before the text is checked, so a link without text still shows the dialog colour.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (!link.text)
        return;
    LOGFONTA description{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    description.lfUnderline = TRUE;
    // Declared before the selection, so that it is destroyed after it, once the font is out of the
    // device context.
    const GdiObject font(CreateFontIndirectA(&description));
    const Selection selected(dc, font.handle());
    const SavedColours saved(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 128));
    drawUnderlinedText(dc, *link.text, client);
}

// The hand while the pointer is over the link: the capture tells the first
// move outside, which gives the arrow back.
void onMouseMove(LinkControl& link, LPARAM position)
{
    if (GetCapture() != link.window) {
        SetCursor(link.handCursor);
        // While the mouse is captured Windows sends no WM_SETCURSOR, so the hand set above stays,
        // and moves outside the window still arrive here.
        SetCapture(link.window);
        return;
    }
    RECT client{};
    GetClientRect(link.window, &client);
    // Captured moves can have negative coordinates; the cast to short reads 0xFFFF as -1 instead
    // of 65535.
    const POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    if (!PtInRect(&client, point)) {
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        ReleaseCapture();
    }
}

LRESULT handle(LinkControl& link, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LKM_SETTEXT:
        link.text = reinterpret_cast<const char*>(lParam);
        InvalidateRect(link.window, nullptr, TRUE);
        // Paints at once instead of waiting for the message queue to run empty.
        UpdateWindow(link.window);
        return 0;
    case LKM_SETTARGET:
        link.target = reinterpret_cast<const char*>(lParam);
        return 0;
    case WM_PAINT: {
        const PaintScope paint(link.window);
        paintLink(link, paint.dc());
        return 0;
    }
    case WM_PRINTCLIENT:
        paintLink(link, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(link, lParam);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == link.window && link.target)
            ShellExecuteA(link.window, nullptr, link.target->c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        return 0;
    default:
        return DefWindowProcA(link.window, message, wParam, lParam);
    }
}

LRESULT CALLBACK linkProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto link = std::make_unique<LinkControl>();
        link->window = window;
        link->handCursor = static_cast<HCURSOR>(
            LoadImageA(module(), MAKEINTRESOURCEA(IDR_HAND_CURSOR), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
        // The slot now owns the record; WM_NCDESTROY takes it back into a unique_ptr.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(link.release()));
    }
    LinkControl* link = linkOf(window);
    if (!link)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        const std::unique_ptr<LinkControl> owned(link);
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        // The cursor was loaded without LR_SHARED, so it belongs to this window and must be
        // destroyed with it.
        if (owned->handCursor)
            DestroyCursor(owned->handCursor);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    try {
        return handle(*link, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

} // namespace

WindowClass RegisterLinkClass()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = linkProcedure;
    windowClass.hInstance = module();
    // A class background may be a system colour index plus one in place of a real brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = linkClassName;
    return WindowClass(RegisterClassA(&windowClass));
}

} // namespace zarvok::win32
