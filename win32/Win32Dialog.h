#pragma once

#include <windows.h>

#include <vector>

namespace zarvok::win32 {

// The modal dialogs open right now, innermost last: the owner of the next one.
class ModalStack {
public:
    HWND top() const { return windows_.empty() ? nullptr : windows_.back(); }
    void push(HWND window) { windows_.push_back(window); }
    void pop(HWND window) { std::erase(windows_, window); }

private:
    std::vector<HWND> windows_;
};

// A modal dialog from a template: the procedure routes messages to small
// handlers and lets no exception cross into the system.
class Dialog {
public:
    Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    virtual ~Dialog() = default;

    // Runs template `id` modally over the innermost open dialog.
    INT_PTR run(ModalStack& stack, int id);
    // Creates template `id` modeless, a top-level window of its own; the
    // owner destroys it.
    HWND create(int id);
    HWND window() const { return window_; }
    HWND item(int id) const { return GetDlgItem(window_, id); }

protected:
    void end(INT_PTR result) { EndDialog(window_, result); }
    void enable(int id, bool enabled) { EnableWindow(item(id), enabled ? TRUE : FALSE); }
    void setText(int id, const char* text) { SetDlgItemTextA(window_, id, text); }

    // The return value says whether the dialog manager should set the focus.
    virtual bool onInit() { return true; }
    virtual bool onCommand(int id, int code, HWND control);
    // A close request (the title bar's box, the system menu, Alt+F4): by
    // default what Cancel does. Escape arrives as IDCANCEL instead, so a
    // dialog that tells the two apart overrides this.
    virtual void onClose() { onCommand(IDCANCEL, BN_CLICKED, item(IDCANCEL)); }
    virtual bool onNotify(const NMHDR&) { return false; }
    // Any other message: true when handled, with the result in `result`.
    virtual bool onMessage(UINT, WPARAM, LPARAM, INT_PTR& result) { return (void)result, false; }

private:
    static INT_PTR CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    ModalStack* stack_ = nullptr;
};

} // namespace zarvok::win32
