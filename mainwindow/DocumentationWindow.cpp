#include "mainwindow/DocumentationWindow.h"

#include "mainwindow/Placement.h"
#include "mainwindow/ScreenPlacement.h"
#include "ports/NumberStore.h"
#include "resource.h"
#include "win32/RichText.h"

#include <commctrl.h>
#include <richedit.h>

namespace zarvok::win32 {

namespace {

// Pixels between the text and the edges of its box.
constexpr int textMargin = 6;

// The text's lines start and end a margin away from its box, whose size
// sets where they do.
void keepMargin(HWND text)
{
    RECT format{};
    GetClientRect(text, &format);
    InflateRect(&format, -textMargin, -textMargin / 2);
    SendMessageA(text, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
}

// The text is only read: its focus lets the keys scroll it, but no caret
// blinks in it. The control makes a new caret whenever the old one moves.
LRESULT CALLBACK withoutCaret(HWND text, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    const LRESULT result = DefSubclassProc(text, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(text, withoutCaret, 0);
    else if (GetFocus() == text)
        HideCaret(text);
    return result;
}

} // namespace

void DocumentationWindow::show()
{
    if (open_) {
        SetWindowPos(open_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetActiveWindow(open_);
        return;
    }
    open_ = create(IDD_DOCS);
    if (open_)
        ShowWindow(open_, SW_SHOWNORMAL);
}

void DocumentationWindow::close()
{
    if (open_)
        DestroyWindow(open_);
}

bool DocumentationWindow::onInit()
{
    loadRtfResource(item(IDC_DOC_TEXT), IDR_DOCS);
    // The stream leaves the caret after the last line: a reader starts at the top.
    SendDlgItemMessageA(window(), IDC_DOC_TEXT, EM_SETSEL, 0, 0);
    SendDlgItemMessageA(window(), IDC_DOC_TEXT, EM_SCROLLCARET, 0, 0);
    keepMargin(item(IDC_DOC_TEXT));
    SetWindowSubclass(item(IDC_DOC_TEXT), withoutCaret, 0, 0);
    SetFocus(item(IDC_DOC_TEXT));
    if (const auto saved = loadDocumentPlacement(store_)) {
        const ScreenRect placed = withinWorkArea(*saved);
        SetWindowPos(window(), nullptr, placed.left, placed.top, placed.width, placed.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return false;
}

bool DocumentationWindow::onCommand(int id, int, HWND)
{
    if (id != IDCANCEL)
        return false;
    DestroyWindow(window());
    return true;
}

void DocumentationWindow::layOut(int clientWidth, int clientHeight) const
{
    const HWND close = item(IDCANCEL);
    const HWND text = item(IDC_DOC_TEXT);
    if (!close || !text)
        return;
    const ScreenRect button = windowRect(close);
    const DocumentLayout layout = layoutDocument(clientWidth, clientHeight, button.width, button.height);
    MoveWindow(close, layout.close.left, layout.close.top, layout.close.width, layout.close.height, TRUE);
    MoveWindow(text, layout.text.left, layout.text.top, layout.text.width, layout.text.height, TRUE);
    keepMargin(text);
    // Moving a child leaves parts of its old and new places unpainted: the
    // whole window, children included, is drawn again.
    RedrawWindow(window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool DocumentationWindow::onMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR&)
{
    switch (message) {
    case WM_SIZE:
        layOut(LOWORD(lParam), HIWORD(lParam));
        return true;
    case WM_DESTROY:
        open_ = nullptr;
        saveDocumentPlacement(store_, windowRect(window()));
        return true;
    default:
        return false;
    }
}

} // namespace zarvok::win32
