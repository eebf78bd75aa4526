#pragma once

#include "win32/Win32Dialog.h"

namespace zarvok {
class NumberStore;
}

namespace zarvok::win32 {

// The one documentation window (dialog 116): modeless, owned by no window, so
// that it stays usable while the main window shows a modal dialog. It
// remembers its place and size in `store`.
class DocumentationWindow final : public Dialog {
public:
    explicit DocumentationWindow(NumberStore& store) : store_(store) {}
    ~DocumentationWindow() override { close(); }

    // Opens the window, or brings the open one to the top as it is.
    void show();
    void close();
    bool isOpen() const { return open_ != nullptr; }
    HWND handle() const { return open_; }

private:
    bool onInit() override;
    bool onCommand(int id, int code, HWND control) override;
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void layOut(int clientWidth, int clientHeight) const;

    NumberStore& store_;
    HWND open_ = nullptr;
};

} // namespace zarvok::win32
